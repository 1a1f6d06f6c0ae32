# The dialogs are driven through their controls with QTest.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test)
# The map dialog's tests read its own files.
target_compile_definitions(${TEST_TARGET} PRIVATE
  QDX_DIALOGS_DIR="${PROJECT_SOURCE_DIR}/visual/dialogs")
# Cases that read printed PDFs with poppler's tools: under ThreadSanitizer in a process of
# their own.
set(TEST_TOOL_CASES
  EntryPoints.PrintedSheetStepsItsColumnsByTheTypedGap
  PromptDialogs.CancelledPromptInAPrintJobKeepsThePreviousAnswer)
