# Barcode tests decode our symbols with ZXing-C++ and compare with zint, libdmtx and libqrencode.
find_package(ZXing REQUIRED)
find_library(QDX_ZINT_LIB zint REQUIRED)
find_library(QDX_DMTX_LIB dmtx REQUIRED)
find_library(QDX_QRENCODE_LIB qrencode REQUIRED)
target_link_libraries(${TEST_TARGET} PRIVATE ZXing::ZXing ${QDX_ZINT_LIB} ${QDX_DMTX_LIB} ${QDX_QRENCODE_LIB})
