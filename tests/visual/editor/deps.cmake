# The editor is driven through its controls with QTest.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test)
