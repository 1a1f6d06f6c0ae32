# The printed PDFs' barcodes are read back by ZXing-C++ with the barcode tests' helper.
include("${PROJECT_SOURCE_DIR}/tests/runtime/barcode/zxing_decode.cmake")
# Every kind's SVG is rendered by librsvg next to its print and its export.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_RSVG_CONVERT="${RSVG_CONVERT}")
# The longest program of the suite (printing through CUPS, poppler and librsvg at every route):
# two shards, so that it does not hold the last core alone while the others are done.
set(TEST_SHARDS 2)
