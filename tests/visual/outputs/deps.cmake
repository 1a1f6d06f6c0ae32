# Every case draws its page through Qt's PDF printer, a CUPS queue and the exports, and reads
# them back with poppler's pdftoppm, librsvg and libgxps: under ThreadSanitizer in a process of
# their own.
# The program's pages take minutes under AddressSanitizer on two cores: three shards, so that it
# does not hold one core alone while the others are done.
set(TEST_SHARDS 3)
set(TEST_TOOL_CASES
  Shapes/Outputs.*
  Shapes/OutputsAt300.*
  Dashes/DashOutputs.*
  FarDashOutputs.*
  Symbols/SymbolOutputs.*
  SymbolLibraryOutputs.*
  Contents/ContentOutputs.*
  ContentVariants.*
  ContentSmallBoxes.*
  ContentTables.*)
