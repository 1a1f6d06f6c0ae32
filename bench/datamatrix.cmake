# The peer encoder runs side by side with ours.
find_library(QDX_DMTX_LIB dmtx REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE ${QDX_DMTX_LIB})
