# The barcode renderers' images are read back by ZXing-C++ with the barcode tests' helper.
include("${PROJECT_SOURCE_DIR}/tests/runtime/barcode/zxing_decode.cmake")
# The rating-mark and Nutri-Score drawings are laid over librsvg's pictures of the items' SVG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_RSVG_CONVERT="${RSVG_CONVERT}")
# Under the sanitizers the renderers' program is the second longest: two shards.
set(TEST_SHARDS 2)
# Cases that start librsvg's program: under ThreadSanitizer in a process of their own.
set(TEST_TOOL_CASES
  ArrowLineTest.ScreenPaperAndSvgAgree
  DimTest.ScreenPaperAndSvgAgree
  FlowTest.EachScreenOutlineCoversTheSvgPicture
  Kinds/SvgTextPositionTest.*
  NutriTest.DrawingCoversTheSvgShapes
  RankTest.DrawingCoversTheSvgPicture
  SymbolTest.PlacementMatchesTheModelOnBothTargetsAndTheSvg)
