# The poly text benchmark runs libqrencode beside our encoder on the same text; its label's unused
# operations come from the tests' support folder.
find_library(QDX_POLY_QRENCODE_LIB qrencode REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE ${QDX_POLY_QRENCODE_LIB})
target_include_directories(${BENCH_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
