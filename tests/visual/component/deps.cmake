# The image dialogs are answered by the dialog tests' watch; map tiles come from a server on
# 127.0.0.1 that the tests run.
find_package(Qt6 REQUIRED COMPONENTS Test Network)
target_sources(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs/modal_watch.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs")
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test Qt6::Network)
# The case that makes its certificate with openssl: under ThreadSanitizer in a process of its own.
set(TEST_TOOL_CASES MapCompose.ATileServerWithASelfSignedCertificateFailsEveryTile)
