# The pointer tests build on the model tests' selection label, which includes the item tests'
# text fixture by its plain name.
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/items"
                                                  "${PROJECT_SOURCE_DIR}/tests/runtime/model")
