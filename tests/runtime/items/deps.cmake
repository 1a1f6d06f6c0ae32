# The item tests reuse the model tests' label and item fixtures.
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/model")
# SVG is rendered by librsvg, the images read by QtGui and barcodes read back by ZXing-C++, as the
# describe tests do.
include("${PROJECT_SOURCE_DIR}/tests/runtime/describe/deps.cmake")
# The item tests run longest by far: four shards spread them over the cores.
set(TEST_SHARDS 4)
# Cases that start librsvg's or xmllint's program: under ThreadSanitizer in a process of their own.
set(TEST_TOOL_CASES
  ArrowLine.SampleRendersWithAGapAroundItsText
  ArrowLine.SvgTextVariants
  Barcode.RenderedSvgDecodesToThePreparedText
  Barcode2D.RenderedSvgDecodesToTheCode
  Bezier.SampleRendersWithInk
  Bezier.SvgPathOpenOrClosed
  Dim.AngleSvg
  Dim.LinearSvgCountsAndTexts
  Dim.RadialTextTurnsToReadFromTheLeft
  Dim.ShownTextIsEscaped
  Flow.AllShapesRenderAndTheDisplayUnitDoesNotMoveThem
  Image.AHostileFileNameStillGivesWellFormedSvg
  Image.RenderedPictureShowsItsColoursAndGreyUnderTheFilter
  Image.TurnedPictureIsCroppedByTheOvalOfItsPlace
  Image.TurnedPictureTurnsInsideItsBox
  Level.RenderedHorizontalFluidFillsTheBottomQuarter
  LinkSvg.ArcBeyondAHalfTurnIsDrawnThroughItsMiddlePoint
  Nutri.RenderedPanelShowsTheGradeColourInItsGrownCell
  PDF417Item.LayoutSettersEncodeAtOnce
  PDF417Item.MergedValueKeepsItsBackslashes
  PackageSvg.DrillsLandOnThePartCorners
  PackageSvg.ElementCountsPerStyle
  PolyLine.RenderedEndArrowSitsBehindTheEndPoint
  PolyLine.SampleRendersWithInk
  PolyTextReaders.*
  Polygon.SvgFillOrNone
  RoundInk.*
  SymbolSvg.RenderedTurnedAndScaledInkLandsAtTheLinkPoint
  Text.SvgRendersWithLibrsvg)
