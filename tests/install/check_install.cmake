# Installs the build into a fresh prefix, builds tests/install/host against it alone and runs it
# on the designed form. Takes BUILD_DIR, SOURCE_DIR, WORK_DIR, FORM, GENERATOR, CXX, LAUNCHER.
set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${prefix}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}")
  endif()
endfunction()

run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
# The compiler cache only, when there is one: the build's own launcher is a command list.
set(launcher)
if(LAUNCHER)
  set(launcher "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}")
endif()
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/tests/install/host" -B "${WORK_DIR}/host" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX}" ${launcher}
    "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_BUILD_TYPE=Release)
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/host")
run("${WORK_DIR}/host/qdx_host" "${prefix}/${PLUGIN_DIR}" "${FORM}")
