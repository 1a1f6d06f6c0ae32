# The item tests reuse the model tests' label and item fixtures.
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/model")
# SVG is rendered by librsvg, the images read by QtGui and barcodes read back by ZXing-C++, as the
# describe tests do.
include("${PROJECT_SOURCE_DIR}/tests/runtime/describe/deps.cmake")
# The item tests run longest by far: four shards spread them over the cores.
set(TEST_SHARDS 4)
