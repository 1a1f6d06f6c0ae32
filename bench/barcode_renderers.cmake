# The renderers paint with the visual library; zint rasterises the same symbols side by side.
target_link_libraries(${BENCH_TARGET} PRIVATE qdx-vcl)
find_library(QDX_BENCH_ZINT_LIB zint REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE ${QDX_BENCH_ZINT_LIB})
