# The seeds of the configuration folder: the sample configuration, copied into the bundle as it is,
# and the three geo databases, gzip-compressed into "<name>.gz" resources. The databases in
# resources/config/geo are small placeholders, not real geo data (see README.md).
set(config_folder_outputs)

set(sample_config ${FERNWICK_BUNDLE_DIR}/sampleConfig.yaml)
add_custom_command(
  OUTPUT ${sample_config}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/config/sampleConfig.yaml ${sample_config}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/config/sampleConfig.yaml
  COMMENT "Copying the sample configuration"
  VERBATIM)
list(APPEND config_folder_outputs ${sample_config})

foreach(database country.mmdb geosite.dat geoip.dat)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/config/geo/${database})
  set(output ${FERNWICK_BUNDLE_DIR}/${database}.gz)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${output}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/config/GzipResource.cmake
    DEPENDS ${source} ${CMAKE_CURRENT_SOURCE_DIR}/config/GzipResource.cmake
    COMMENT "Compressing the placeholder ${database}"
    VERBATIM)
  list(APPEND config_folder_outputs ${output})
endforeach()

add_custom_target(fernwick_config_folder_resources DEPENDS ${config_folder_outputs})
add_dependencies(fernwick_resources fernwick_config_folder_resources)
