# zint encodes the same symbols side by side with ours.
find_library(QDX_BENCH_ZINT_LIB zint REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE ${QDX_BENCH_ZINT_LIB})
