# The outline-drag benchmark takes its label's unused operations from the tests' support folder.
target_include_directories(${BENCH_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
