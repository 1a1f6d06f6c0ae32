# The image dialogs are answered by the dialog tests' watch; map tiles come from a server on
# 127.0.0.1 that the tests run.
find_package(Qt6 REQUIRED COMPONENTS Test Network)
target_sources(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs/modal_watch.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs")
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test Qt6::Network)
# The self-signed certificate of the TLS tile server is made here, once: a case that started
# openssl itself would run the composition's threads after a child process, which
# ThreadSanitizer does not follow.
find_program(OPENSSL_PROGRAM openssl REQUIRED)
set(QDX_SELF_SIGNED "${CMAKE_CURRENT_BINARY_DIR}/${TEST_TARGET}-self-signed")
if(NOT EXISTS "${QDX_SELF_SIGNED}.pem")
  execute_process(
    COMMAND "${OPENSSL_PROGRAM}" req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes
            -subj /CN=127.0.0.1 -days 36500 -keyout "${QDX_SELF_SIGNED}.key"
            -out "${QDX_SELF_SIGNED}.crt"
    RESULT_VARIABLE failed ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "openssl could not make the tile server's certificate: ${said}")
  endif()
  file(READ "${QDX_SELF_SIGNED}.key" key)
  file(READ "${QDX_SELF_SIGNED}.crt" certificate)
  file(WRITE "${QDX_SELF_SIGNED}.pem" "${key}${certificate}")
endif()
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_SELF_SIGNED_PEM="${QDX_SELF_SIGNED}.pem")
