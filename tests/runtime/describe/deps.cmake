# The barcode SVG is rendered by librsvg and read back by ZXing-C++ with the barcode tests' helper.
# Another folder's deps.cmake may have imported the package already.
if(NOT TARGET ZXing::ZXing)
  find_package(ZXing REQUIRED)
endif()
find_package(Qt6 REQUIRED COMPONENTS Gui)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
target_sources(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/barcode/zxing_decode.cpp")
target_include_directories(${TEST_TARGET} PRIVATE "${PROJECT_SOURCE_DIR}/tests/runtime/barcode")
target_link_libraries(${TEST_TARGET} PRIVATE ZXing::ZXing Qt6::Gui)
target_compile_definitions(${TEST_TARGET} PRIVATE QDX_RSVG_CONVERT="${RSVG_CONVERT}")
# Cases that start librsvg's or the locale tools: under ThreadSanitizer in a process of their own.
set(TEST_TOOL_CASES
  SvgBarcode.RenderedSymbolsDecodeInEveryTurn
  SvgFragments.SameTextsUnderADecimalCommaLocale)
