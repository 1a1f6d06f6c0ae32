# The inspector is a widget of the visual library.
target_link_libraries(${BENCH_TARGET} PRIVATE qdx-vcl)
