# The peer encoder runs side by side with ours.
find_library(QDX_ZINT_LIB zint REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE ${QDX_ZINT_LIB})
