# The item tests reuse the model tests' label and item fixtures.
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/model")
