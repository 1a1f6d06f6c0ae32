# Fails when an include or a link runs against the direction of the layers:
# - the document model and the areas below it never include a header of an item kind (kinds are
#   reached only through the kind table and the capability interfaces);
# - the areas below the document model (the editing engine among them) never include it;
# - runtime/core includes nothing outside itself;
# - neither runtime/ nor visual/ includes design/;
# - in visual/, the render context includes no other visual area, the renderers only the render
#   context, the controls the plug-in publishes only the render context, and the dialogs never
#   the editor (the editor owns its settings dialog);
# - the runtime library links neither Qt Gui nor Qt Widgets;
# - the model and the editing engine name item types in few lines (see max_kind_lines).
#   cmake -DSOURCE_DIR=<repo> -DRTL_LINKS=<a|b|c> -P check_dependencies.cmake

cmake_policy(SET CMP0057 NEW)

set(below_model core geometry describe barcode data symbols editing)

# Includes the public interface forces, each with its reason.
#   symbols/library.cpp: a symbol library is loaded, listed and drawn for a label, which its
#   operations take as their argument.
set(allowed
    "runtime/symbols/library.cpp: #include \"runtime/model/label.h\"")

set(failures "")

# Appends to failures each include of aSource whose path starts with one of the folders that
# follow (runtime/model/, runtime/items/, ...), unless the allow list names it.
function(check_includes aSource)
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${aSource}")
  file(STRINGS "${aSource}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    string(STRIP "${line}" line)
    string(REGEX REPLACE "^#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" path "${line}")
    foreach(folder ${ARGN})
      string(FIND "${path}" "${folder}" at)
      if(at EQUAL 0 AND NOT "${name}: #include \"${path}\"" IN_LIST allowed)
        list(APPEND failures "${name}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(sources_of aArea aOut)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/runtime/${aArea}/*.h" "${SOURCE_DIR}/runtime/${aArea}/*.cpp")
  set(${aOut} "${sources}" PARENT_SCOPE)
endfunction()

foreach(area model ${below_model})
  sources_of(${area} sources)
  foreach(source ${sources})
    check_includes("${source}" runtime/items/)
  endforeach()
endforeach()

foreach(area ${below_model})
  sources_of(${area} sources)
  foreach(source ${sources})
    check_includes("${source}" runtime/model/)
  endforeach()
endforeach()

file(GLOB runtime_areas LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/runtime" "${SOURCE_DIR}/runtime/*")
set(above_core "")
foreach(area ${runtime_areas})
  if(IS_DIRECTORY "${SOURCE_DIR}/runtime/${area}" AND NOT area STREQUAL "core")
    list(APPEND above_core "runtime/${area}/")
  endif()
endforeach()
sources_of(core sources)
foreach(source ${sources})
  check_includes("${source}" ${above_core} visual/ design/)
endforeach()

# The design-time code sits on top: nothing of the libraries includes it.
file(GLOB_RECURSE library_sources "${SOURCE_DIR}/runtime/*.h" "${SOURCE_DIR}/runtime/*.cpp"
     "${SOURCE_DIR}/visual/*.h" "${SOURCE_DIR}/visual/*.cpp")
foreach(source ${library_sources})
  check_includes("${source}" design/)
endforeach()

# The visual library's layers: render <- renderers <- component, and dialogs below the editor.
file(GLOB visual_areas LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/visual" "${SOURCE_DIR}/visual/*")
# Appends to failures each include of a visual/ area other than those aArea may use.
function(check_visual_area aArea)
  set(forbidden "")
  foreach(area ${visual_areas})
    if(IS_DIRECTORY "${SOURCE_DIR}/visual/${area}" AND NOT area IN_LIST ARGN)
      list(APPEND forbidden "visual/${area}/")
    endif()
  endforeach()
  file(GLOB_RECURSE sources "${SOURCE_DIR}/visual/${aArea}/*.h" "${SOURCE_DIR}/visual/${aArea}/*.cpp")
  foreach(source ${sources})
    check_includes("${source}" ${forbidden})
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()
check_visual_area(render render)
check_visual_area(renderers render renderers)
check_visual_area(controls render controls)
file(GLOB_RECURSE dialog_sources "${SOURCE_DIR}/visual/dialogs/*.h" "${SOURCE_DIR}/visual/dialogs/*.cpp")
foreach(source ${dialog_sources})
  check_includes("${source}" visual/editor/)
endforeach()

# Kind facts live in the kind table and in the kinds: outside the property dispatcher
# (runtime/model/update_prop*.cpp) the model and the editing engine name an item type only in a
# per-kind algorithm that says so in a comment, in no more lines than this.
set(max_kind_lines 20)
file(READ "${SOURCE_DIR}/runtime/core/types.h" types)
string(REGEX MATCH "enum class TQDXItemType[^{]*{([^}]*)}" kind_enum "${types}")
string(REGEX MATCHALL "it[A-Z][A-Za-z0-9]*" kind_names "${CMAKE_MATCH_1}")
list(JOIN kind_names "|" kind_pattern)
set(kind_lines "")
foreach(area model editing)
  sources_of(${area} sources)
  foreach(source ${sources})
    if(source MATCHES "/update_prop[^/]*$")
      continue()
    endif()
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    file(READ "${source}" text)
    # One list entry per line: the semicolons of the code would split it.
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "(^|[^A-Za-z0-9_])(${kind_pattern})([^A-Za-z0-9_]|$)")
        string(STRIP "${line}" line)
        list(APPEND kind_lines "${name}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
list(LENGTH kind_lines kind_count)
if(kind_count GREATER max_kind_lines)
  list(JOIN kind_lines "\n    " text)
  list(APPEND failures "${kind_count} lines of runtime/model and runtime/editing name an item type "
       "(at most ${max_kind_lines}: ask the kind table or give the kind a member):\n    ${text}")
endif()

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
