# Fails when the document model or the editing engine includes a header of an item kind, or
# when the runtime library links Qt Gui or Qt Widgets: the arrows point one way, and kinds are
# reached only through the kind table and the capability interfaces.
#   cmake -DSOURCE_DIR=<repo> -DRTL_LINKS=<a|b|c> -P check_dependencies.cmake

set(failures "")
foreach(area model editing)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/runtime/${area}/*.h" "${SOURCE_DIR}/runtime/${area}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]runtime/items/")
    foreach(line ${includes})
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
      string(STRIP "${line}" line)
      list(APPEND failures "${name}: ${line}")
    endforeach()
  endforeach()
endforeach()

string(REPLACE "|" ";" links "${RTL_LINKS}")
foreach(library ${links})
  if(library MATCHES "Gui|Widgets")
    list(APPEND failures "qdx-rtl links ${library}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Dependencies against the direction of the layers:\n  ${text}")
endif()
