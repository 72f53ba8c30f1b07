# Translations: resources/translations/<language>/<table>.ts -> ${FERNWICK_BUNDLE_DIR}/translations/<language>/<table>.qm
# A language folder may hold several tables (one per area of the application); Localization asks them all.
file(GLOB translation_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/translations/*/*.ts)
set(translation_outputs)
foreach(source IN LISTS translation_sources)
  get_filename_component(table ${source} NAME_WE)
  get_filename_component(language_dir ${source} DIRECTORY)
  get_filename_component(language ${language_dir} NAME)
  set(output ${FERNWICK_BUNDLE_DIR}/translations/${language}/${table}.qm)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FERNWICK_BUNDLE_DIR}/translations/${language}
    COMMAND Qt6::lrelease -silent ${source} -qm ${output}
    DEPENDS ${source}
    COMMENT "Compiling translation ${language}/${table}"
    VERBATIM)
  list(APPEND translation_outputs ${output})
endforeach()
if(translation_outputs)
  add_custom_target(fernwick_translations DEPENDS ${translation_outputs})
  add_dependencies(fernwick_resources fernwick_translations)
endif()
