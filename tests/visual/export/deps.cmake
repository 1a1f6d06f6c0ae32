# The XPS tests read the package back with QuaZip, found globally by the visual library.
target_link_libraries(${TEST_TARGET} PRIVATE QuaZip::QuaZip)
