# Script mode: writes INPUT gzip-compressed (one raw gzip member, as gzip(1) makes it) to OUTPUT,
# through a temporary file so an interrupted build leaves no half-written resource behind.
foreach(var INPUT OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "GzipResource.cmake: ${var} is not set")
  endif()
endforeach()
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
file(REMOVE ${OUTPUT}.tmp)
file(ARCHIVE_CREATE OUTPUT ${OUTPUT}.tmp PATHS ${INPUT} FORMAT raw COMPRESSION GZip)
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
