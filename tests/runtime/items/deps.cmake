# The item tests reuse the model tests' label and item fixtures.
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/model")
# The document differential test reads the fuzz seeds and every golden document of the tree.
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
