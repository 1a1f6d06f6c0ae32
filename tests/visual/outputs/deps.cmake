# Every case draws its page through Qt's PDF printer, a CUPS queue and the exports, and reads
# them back with poppler's pdftoppm, librsvg and libgxps: under ThreadSanitizer in a process of
# their own.
set(TEST_TOOL_CASES
  Shapes/Outputs.*
  Shapes/OutputsAt300.*
  Symbols/SymbolOutputs.*
  SymbolLibraryOutputs.*
  Contents/ContentOutputs.*
  ContentVariants.*
  ContentSmallBoxes.*
  ContentTables.*)
