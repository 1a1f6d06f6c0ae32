# Gives ${TEST_TARGET} the ZXing-C++ reading helper of zxing_decode.h, for tests of other
# folders that read back the barcodes they draw or print.
if(NOT TARGET ZXing::ZXing)
  find_package(ZXing REQUIRED)
endif()
target_sources(${TEST_TARGET} PRIVATE "${CMAKE_CURRENT_LIST_DIR}/zxing_decode.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(${TEST_TARGET} PRIVATE ZXing::ZXing)
