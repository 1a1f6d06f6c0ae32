# The editor paints, exports and prints with the visual library.
target_link_libraries(${BENCH_TARGET} PRIVATE qdx-vcl)
