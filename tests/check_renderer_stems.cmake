# Fails when a renderer's files are not named after its kind: every file directly in
# visual/renderers/ besides the common base and the renderer table has a kind header of the same
# stem in runtime/items/, or is a part file of one (package_print.cpp of package.h). What several
# renderers share lives in visual/renderers/shared/.
#   cmake -DSOURCE_DIR=<repo> -P check_renderer_stems.cmake

file(GLOB files RELATIVE "${SOURCE_DIR}/visual/renderers"
     "${SOURCE_DIR}/visual/renderers/*.h" "${SOURCE_DIR}/visual/renderers/*.cpp")
set(failures "")
foreach(file ${files})
  get_filename_component(stem "${file}" NAME_WE)
  if(stem STREQUAL "renderer" OR stem STREQUAL "renderer_table")
    continue()
  endif()
  set(kind "${stem}")
  while(NOT EXISTS "${SOURCE_DIR}/runtime/items/${kind}.h" AND kind MATCHES "_")
    string(REGEX REPLACE "_[^_]*$" "" kind "${kind}")
  endwhile()
  if(NOT EXISTS "${SOURCE_DIR}/runtime/items/${kind}.h")
    list(APPEND failures "visual/renderers/${file}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Renderer files without a kind of the same stem in runtime/items "
                      "(shared helpers go to visual/renderers/shared/):\n  ${text}")
endif()
