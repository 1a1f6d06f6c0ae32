# The inspector is driven with QTest; the dialogs it opens are answered through the dialogs'
# modal watch.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test)
target_sources(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs/modal_watch.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs")
# With the design sessions on whole sheets the second longest program under AddressSanitizer: two
# shards, so that it spreads over both cores of a CI machine.
set(TEST_SHARDS 2)
