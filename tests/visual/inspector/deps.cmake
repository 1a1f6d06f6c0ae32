# The inspector is driven with QTest; the dialogs it opens are answered through the dialogs'
# modal watch.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test)
target_sources(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs/modal_watch.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs")
# With the design sessions on whole sheets and the session walk, which checks each step against a
# reloaded host, the longest program under AddressSanitizer: three shards, so that no one of them
# holds a core of a CI machine long after the others.
set(TEST_SHARDS 3)
