# The item tests reuse the model tests' label and item fixtures.
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/model")
# The document differential test reads the fuzz seeds and every golden document of the tree.
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# SVG is rendered by librsvg, the images read by QtGui and barcodes read back by ZXing-C++, as the
# describe tests do.
include("${PROJECT_SOURCE_DIR}/tests/runtime/describe/deps.cmake")
