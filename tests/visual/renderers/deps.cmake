# The barcode renderers' images are read back by ZXing-C++ with the barcode tests' helper.
include("${PROJECT_SOURCE_DIR}/tests/runtime/barcode/zxing_decode.cmake")
