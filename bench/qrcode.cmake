# The QR Code benchmark runs libqrencode side by side with our encoder.
find_library(QDX_QRENCODE_LIB qrencode REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE ${QDX_QRENCODE_LIB})
