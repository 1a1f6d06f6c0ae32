# The crossing benchmark's label takes its unused operations from the tests' support folder.
target_include_directories(${BENCH_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
