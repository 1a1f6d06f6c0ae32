# The item tests reuse the model tests' label and item fixtures.
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/model")
# The text tests read their golden record from the source tree and render their SVG by librsvg.
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_RSVG_CONVERT="${RSVG_CONVERT}")
