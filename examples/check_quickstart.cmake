# Runs host_quickstart on RECORDS into OUT and checks what it wrote: one A4 page of the PDF for
# every ten records, each record's name and the EAN-13 digits of its number (check digit
# included) on its own page, and page 1 as a PNG of A4 at 96 dpi. Takes PROGRAM, RECORDS, OUT.
find_program(PDFINFO pdfinfo REQUIRED)
find_program(PDFTOTEXT pdftotext REQUIRED)
set(labels_per_page 10)

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${PROGRAM}" "${RECORDS}" "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "host_quickstart failed (${result})")
endif()

set(failures "")
# One list entry a record, its fields apart by "|".
file(READ "${RECORDS}" content)
string(STRIP "${content}" content)
string(REPLACE ";" "|" content "${content}")
string(REPLACE "\n" ";" lines "${content}")
list(POP_FRONT lines)
list(LENGTH lines records)
math(EXPR pages "(${records} + ${labels_per_page} - 1) / ${labels_per_page}")

execute_process(COMMAND "${PDFINFO}" "${OUT}/labels.pdf" OUTPUT_VARIABLE info)
if(NOT info MATCHES "Pages: +${pages}\n" OR NOT info MATCHES "Page size: +595.276 x 841.89 pts")
  list(APPEND failures "labels.pdf is not ${pages} A4 pages:\n${info}")
endif()

# The EAN-13 prints its last six digits, the check digit last, as one group.
function(ean_right_half twelve out)
  set(sum 0)
  foreach(i RANGE 11)
    string(SUBSTRING "${twelve}" ${i} 1 digit)
    math(EXPR sum "${sum} + ${digit} * (1 + 2 * (${i} % 2))")
  endforeach()
  math(EXPR check "(10 - ${sum} % 10) % 10")
  string(SUBSTRING "${twelve}" 7 5 digits)
  set(${out} "${digits}${check}" PARENT_SCOPE)
endfunction()

set(number 0)
foreach(line IN LISTS lines)
  math(EXPR page "${number} / ${labels_per_page} + 1")
  math(EXPR number "${number} + 1")
  string(FIND "${line}" "|" separator)
  string(SUBSTRING "${line}" 0 ${separator} name)
  math(EXPR separator "${separator} + 1")
  string(SUBSTRING "${line}" ${separator} -1 twelve)
  ean_right_half("${twelve}" digits)
  if(NOT DEFINED text_${page})
    execute_process(COMMAND "${PDFTOTEXT}" -f ${page} -l ${page} "${OUT}/labels.pdf" -
                    OUTPUT_VARIABLE text_${page})
  endif()
  foreach(expected "${name}" "${digits}")
    string(FIND "${text_${page}}" "${expected}" found)
    if(found EQUAL -1)
      list(APPEND failures "record ${number}: \"${expected}\" is not on page ${page}")
    endif()
  endforeach()
endforeach()

# Bytes 16 to 23 of a PNG are its width and height.
file(READ "${OUT}/page1.png" header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a" OR NOT header MATCHES "0000031a00000463$")
  list(APPEND failures "page1.png is no PNG of 794 x 1123 pixels (${header})")
endif()

if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
