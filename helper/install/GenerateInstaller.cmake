# Script mode: writes the installer the application ships (OUTPUT) from its template (TEMPLATE), with
# the systemd unit template (UNIT) and the SHA-256 of the helper binary it installs (HELPER) written
# into it, so the one file that runs as root carries everything it trusts.
foreach(var TEMPLATE UNIT HELPER OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "GenerateInstaller.cmake: ${var} is not set")
  endif()
endforeach()

file(SHA256 ${HELPER} digest)
string(TOLOWER "${digest}" digest)
file(READ ${TEMPLATE} script)
file(READ ${UNIT} unit)
string(STRIP "${unit}" unit)
if(unit MATCHES "(^|\n)UNIT(\n|$)")
  message(FATAL_ERROR "GenerateInstaller.cmake: the unit template may not hold a line UNIT")
endif()
string(REPLACE "@UNIT_TEMPLATE@" "${unit}" script "${script}")
string(REPLACE "@HELPER_SHA256@" "${digest}" script "${script}")

get_filename_component(dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${OUTPUT}.tmp "${script}")
file(CHMOD ${OUTPUT}.tmp PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
