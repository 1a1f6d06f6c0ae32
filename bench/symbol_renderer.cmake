# The symbol interpreter and the library view paint with the visual library; the view's label
# takes its unused operations from the tests' support folder.
target_link_libraries(${BENCH_TARGET} PRIVATE qdx-vcl)
target_include_directories(${BENCH_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
