# The case that rasters a PDF with poppler's pdftoppm: under ThreadSanitizer in a process of
# its own.
set(TEST_TOOL_CASES MarksFill.PdfMarksInGridCellsDrawTheSamePicture)
