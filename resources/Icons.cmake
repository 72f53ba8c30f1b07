# Icons: resources/icons/<symbol>.svg -> ${FERNWICK_BUNDLE_DIR}/icons/<symbol>.svg, the fallbacks of the
# icon table (src/views/style/Icons.cpp), the tray icon "menu_icon" and the logo.
file(GLOB icon_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/icons/*.svg)
set(icon_outputs)
foreach(source IN LISTS icon_sources)
  get_filename_component(name ${source} NAME)
  set(output ${FERNWICK_BUNDLE_DIR}/icons/${name})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source}
    COMMENT "Copying icon ${name}"
    VERBATIM)
  list(APPEND icon_outputs ${output})
endforeach()
add_custom_target(fernwick_icons DEPENDS ${icon_outputs})
add_dependencies(fernwick_resources fernwick_icons)
