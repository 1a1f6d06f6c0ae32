# The printed PDFs' barcodes are read back by ZXing-C++ with the barcode tests' helper.
include("${PROJECT_SOURCE_DIR}/tests/runtime/barcode/zxing_decode.cmake")
# Every kind's SVG is rendered by librsvg next to its print and its export.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_RSVG_CONVERT="${RSVG_CONVERT}")
# The longest program of the suite (printing through CUPS, poppler and librsvg at every route):
# two shards, so that it does not hold the last core alone while the others are done.
set(TEST_SHARDS 2)
# Cases that print through CUPS or read the print back with poppler's tools or librsvg's: under
# ThreadSanitizer in a process of their own (sharded as well).
set(TEST_TOOL_CASES
  ArrowLinePrintTest.*
  Kinds/EveryRoute.*
  Kinds/RouteLook.*
  PackageSheetTest.*
  PolyTextSheetTest.*
  PrintCupsTest.*
  PrintJobTest.EditsWhileTwentyPagesPrintChangeNothingPrinted
  PrintJobTest.PrintsEachLabelOnceWhateverTheCopiesAndLeavesTheDesignWhereItStood
  PrintJobTest.TheDesignsUserAnswersTheJobsQuestionsAndTheDesignKeepsTheAnswers
  RichTextJobTest.*
  Routes/PendingCalcs.TheRouteCalculatesAChangeMadeBetweenBatches/print
  Routes/PrintPositionTest.*
  TablePrintTest.*)
