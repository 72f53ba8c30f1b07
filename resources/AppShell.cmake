# The application shell's resources: the desktop entry that makes the application the handler of "clash"
# links (build/share/applications/com.fernwick.desktop.desktop, pointing at this build's binary; an
# installed copy would name plain "fernwick"). Its icon is the logo that Icons.cmake puts in the bundle.
set(FERNWICK_EXEC ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fernwick)
set(FERNWICK_ICON ${FERNWICK_BUNDLE_DIR}/icons/logo.svg)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/app/com.fernwick.desktop.desktop.in
               ${CMAKE_BINARY_DIR}/share/applications/com.fernwick.desktop.desktop @ONLY)

# The connect-road test and benchmark run the application, the helper and the stand-in backend as
# processes; the targets that build them are known once every folder has been read.
function(fernwick_app_shell_link_programs)
  foreach(consumer test_integration bench_ConnectRoadBench)
    if(TARGET ${consumer})
      add_dependencies(${consumer} fernwick fernwick_resources)
      foreach(program com.fernwick.desktop.proxyconfighelper fernwick-standin-backend fernwick-standin-core
                      fernwick_core_bundle)
        if(TARGET ${program})
          add_dependencies(${consumer} ${program})
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL fernwick_app_shell_link_programs)
