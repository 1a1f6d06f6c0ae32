# Every case draws its page through Qt's PDF printer and the exports, and reads them back with
# poppler's pdftoppm and librsvg: under ThreadSanitizer in a process of their own.
set(TEST_TOOL_CASES
  Shapes/Outputs.*
  Contents/ContentOutputs.*
  ContentVariants.*)
