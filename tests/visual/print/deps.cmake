# The printed PDFs' barcodes are read back by ZXing-C++ with the barcode tests' helper.
if(NOT TARGET ZXing::ZXing)
  find_package(ZXing REQUIRED)
endif()
target_sources(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/barcode/zxing_decode.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/barcode")
target_link_libraries(${TEST_TARGET} PRIVATE ZXing::ZXing)
