# fernwick_warnings(<target>): the project's warning set; errors unless FERNWICK_WERROR is off.
function(fernwick_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local -Wno-missing-field-initializers)
  if(FERNWICK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# fernwick_sources(<var> <dir>...): every C++ source and header below the given folders. New files are
# picked up at the next build (CONFIGURE_DEPENDS), so adding a class never means editing CMake.
function(fernwick_sources var)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE part CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND found ${part})
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# fernwick_library(<name> <sources> <deps>...): a static library of the given sources linking <deps>
# publicly; an interface library while its folders hold no sources yet.
function(fernwick_library name sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    fernwick_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# fernwick_optional_subdirectories(<dir>...): adds each folder that has a CMakeLists.txt, so programs
# and resource sets can be added side by side without editing a shared list.
function(fernwick_optional_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
