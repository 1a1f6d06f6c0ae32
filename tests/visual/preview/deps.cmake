# The window is driven through its controls with QTest, its modal dialogs answered by the
# dialog tests' watch; what it prints and saves is read back with poppler's tools (the print
# tests' helpers), ZXing-C++ and giflib.
find_package(Qt6 REQUIRED COMPONENTS Test)
if(NOT TARGET GIF::GIF)
  find_package(GIF REQUIRED)
endif()
target_sources(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs/modal_watch.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/dialogs"
                                                  "${PROJECT_SOURCE_DIR}/tests/visual/print")
target_link_libraries(${TEST_TARGET} PRIVATE Qt6::Test GIF::GIF)
include("${PROJECT_SOURCE_DIR}/tests/runtime/barcode/zxing_decode.cmake")
# Cases that read what the window printed or saved with poppler's tools: under ThreadSanitizer
# in a process of their own.
set(TEST_TOOL_CASES
  PreviewPaper.*
  PreviewSave.EachFormatSavesThePageWithItsExtensionAndSettings
  PreviewWindow.AfterPrintingThePageShownReturnsWithinTheRenewedRun
  PreviewWindow.ClosingTheWindowWhileTwentyPagesPrintIsClean
  SingleLabelSheet.*)
# The session tests type into the inspector as its own tests do.
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/visual/inspector")
