# The table renderer prints with the visual library.
target_link_libraries(${BENCH_TARGET} PRIVATE qdx-vcl)
