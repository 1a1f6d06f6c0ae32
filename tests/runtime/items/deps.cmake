# The item tests reuse the model tests' label and item fixtures.
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/model")
# The document differential test reads the fuzz seeds and every golden document of the tree.
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The open and closed point kinds are rendered by librsvg and the images read by QtGui.
find_package(Qt6 REQUIRED COMPONENTS Gui)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Gui)
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_RSVG_CONVERT="${RSVG_CONVERT}")
