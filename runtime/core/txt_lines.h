#pragma once

// The lines a text is broken into, as the text renderers lay them out and draw them.

#include <cstdint>
#include <vector>

namespace qdx {

struct TQDXTxtInf {
    // 1-based index of the line's first character and its number of characters; the range runs
    // up to the next line's first character (trailing spaces and break characters included).
    int32_t txF = 0;
    int32_t txT = 0;
    // Left and top of the line relative to the top left of its box, in the caller's unit.
    int64_t bX = 0;
    int64_t bY = 0;
};

using TxtLines = std::vector<TQDXTxtInf>;

} // namespace qdx
