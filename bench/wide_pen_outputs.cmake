# The editor paints with the visual library.
target_link_libraries(${BENCH_TARGET} PRIVATE qdx-vcl)
