# The 2D item benchmark takes its label's unused operations from the tests' support folder and
# runs zint's vector output beside ours.
target_include_directories(${BENCH_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
find_library(QDX_2D_ZINT_LIB zint REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE ${QDX_2D_ZINT_LIB})
