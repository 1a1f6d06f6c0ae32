# README.md shows the lines of SOURCE between its "// README:begin" and "// README:end" lines
# in the code block after the comment naming SOURCE ("<!-- examples/host_quickstart.cpp -->").
# Fails unless the block holds exactly those lines. Takes README and SOURCE.
cmake_minimum_required(VERSION 3.25)

# The text of aText after the first aBegin and before the next aEnd; fails naming aWhat when
# either is missing.
function(between text begin end what out)
  string(FIND "${text}" "${begin}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${what}: no \"${begin}\"")
  endif()
  string(LENGTH "${begin}" length)
  math(EXPR start "${start} + ${length}")
  string(SUBSTRING "${text}" ${start} -1 rest)
  string(FIND "${rest}" "${end}" stop)
  if(stop EQUAL -1)
    message(FATAL_ERROR "${what}: no \"${end}\" after \"${begin}\"")
  endif()
  string(SUBSTRING "${rest}" 0 ${stop} found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

get_filename_component(readme_folder "${README}" DIRECTORY)
file(RELATIVE_PATH shown "${readme_folder}" "${SOURCE}")
file(READ "${SOURCE}" source_text)
file(READ "${README}" readme_text)
between("${source_text}" "// README:begin\n" "// README:end\n" "${shown}" code)
between("${readme_text}" "<!-- ${shown} -->\n```cpp\n" "```\n" "README.md" block)
if(NOT "${block}" STREQUAL "${code}")
  message(FATAL_ERROR "README.md's code block differs from the lines between the README "
                      "markers of ${shown}; they read:\n${code}")
endif()
