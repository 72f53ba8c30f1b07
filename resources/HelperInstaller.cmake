# The helper's installer: helper/install/fernwick-helper-installer.in with the unit template and the
# helper's SHA-256 written in -> ${FERNWICK_BUNDLE_DIR}/helper/fernwick-helper-installer. Regenerated
# whenever the helper is relinked, so the digest always names the helper next to the application.
if(TARGET com.fernwick.desktop.proxyconfighelper)
  set(HELPER_INSTALL_SOURCES ${PROJECT_SOURCE_DIR}/helper/install)
  set(HELPER_INSTALLER ${FERNWICK_BUNDLE_DIR}/helper/fernwick-helper-installer)
  add_custom_command(
    OUTPUT ${HELPER_INSTALLER}
    COMMAND ${CMAKE_COMMAND}
      -DTEMPLATE=${HELPER_INSTALL_SOURCES}/fernwick-helper-installer.in
      -DUNIT=${HELPER_INSTALL_SOURCES}/com.fernwick.desktop.proxyconfighelper.service.in
      -DHELPER=$<TARGET_FILE:com.fernwick.desktop.proxyconfighelper>
      -DOUTPUT=${HELPER_INSTALLER}
      -P ${HELPER_INSTALL_SOURCES}/GenerateInstaller.cmake
    DEPENDS com.fernwick.desktop.proxyconfighelper
      ${HELPER_INSTALL_SOURCES}/fernwick-helper-installer.in
      ${HELPER_INSTALL_SOURCES}/com.fernwick.desktop.proxyconfighelper.service.in
      ${HELPER_INSTALL_SOURCES}/GenerateInstaller.cmake
    COMMENT "Writing the helper's installer"
    VERBATIM)
  add_custom_target(fernwick_helper_installer DEPENDS ${HELPER_INSTALLER})
  add_dependencies(fernwick_resources fernwick_helper_installer)

  # The installer and manager tests run the generated script; test_integration is made by tests/,
  # which comes later.
  function(fernwick_helper_installer_link_tests)
    if(TARGET test_integration)
      add_dependencies(test_integration fernwick_helper_installer)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL fernwick_helper_installer_link_tests)
endif()
