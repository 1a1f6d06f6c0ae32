# The XPS tests read the package back with QuaZip, found globally by the visual library; the
# GIF exports are read back with giflib.
if(NOT TARGET GIF::GIF)
  find_package(GIF REQUIRED)
endif()
target_link_libraries(${TEST_TARGET} PRIVATE QuaZip::QuaZip GIF::GIF)
# The fit exports' symbols are read back by ZXing-C++ with the barcode tests' helper.
include("${PROJECT_SOURCE_DIR}/tests/runtime/barcode/zxing_decode.cmake")
# Cases that read the files back with poppler's, libgxps's or ImageMagick's tools: under
# ThreadSanitizer in a process of their own.
set(TEST_TOOL_CASES
  Documents/OutputOrders.*
  OutputOrdersOfData.*
  ExportData.*
  ExportDocument.*
  ExportPicture.DocumentsOfThatSizeAreNotPicturesAndAreWritten
  ExportPicture.EachPictureDeclaresTheResolutionItWasDrawnAt
  ExportRaster.JpegCarriesTheQualityAsked
  ExportSize.AFitModePdfPageIsTheExtentInPoints
  ExportSize.APdfPageIsThePaperTimesTheScaleInPoints
  Turns/ExportFitTurned.TheReaderFindsTheWholeSymbol/*Pdf
  XpsRenderTest.*)
