# The property dispatcher's tests edit real item kinds through the item tests' kinds fixture,
# which includes this folder's label and item fixtures by their plain names.
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/items"
                                                  "${PROJECT_SOURCE_DIR}/tests/runtime/model")
