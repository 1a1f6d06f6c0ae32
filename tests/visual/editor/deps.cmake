# The editor is driven through its controls with QTest.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test)
# The editor's picture of a design is laid over librsvg's picture of the design's SVG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_RSVG_CONVERT="${RSVG_CONVERT}")
# A refusal reaching the user is a message box, answered by the dialog tests' watch.
target_sources(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs/modal_watch.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs")
# The case that starts librsvg's program: under ThreadSanitizer in a process of its own.
set(TEST_TOOL_CASES EditorPaintTest.SheetMatchesLibrsvgsPictureOfTheDesignsSvg)
