# The QR Code benchmark runs libqrencode and zint side by side with our encoder.
find_library(QDX_QRENCODE_LIB qrencode REQUIRED)
find_library(QDX_QR_ZINT_LIB zint REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE ${QDX_QRENCODE_LIB} ${QDX_QR_ZINT_LIB})
