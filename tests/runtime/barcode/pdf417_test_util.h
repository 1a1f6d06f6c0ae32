#pragma once

#include "runtime/barcode/pdf417.h"
#include "zxing_decode.h"

namespace qdx::test {

// The modules of a symbol as drawn: start, left row indicator, the data columns, right row
// indicator and stop in each row, every row aRowHeight modules high.
inline ModuleRows Pdf417Rows(const TPdf417Symbol& aSymbol, int aRowHeight = 3) {
    const int cols = aSymbol.XCount, rows = aSymbol.YCount;
    const int r = rows - 1, c = cols - 1, level = aSymbol.ErrorLevel;
    ModuleRows out;
    for (int i = 0; i < rows; ++i) {
        const int cluster = i % 3, k = 30 * (i / 3);
        const auto& table = cluster == 0 ? PDF417_A : cluster == 1 ? PDF417_B : PDF417_C;
        const int left = k + (cluster == 0 ? r / 3 : cluster == 1 ? r % 3 + 3 * level : c);
        const int right = k + (cluster == 0 ? c : cluster == 1 ? r / 3 : r % 3 + 3 * level);
        std::vector<bool> line;
        const auto put = [&line](const auto& aWidths) {
            bool dark = true;
            for (int w : aWidths) {
                line.insert(line.end(), static_cast<size_t>(w), dark);
                dark = !dark;
            }
        };
        put(StartPat);
        put(table[left]);
        for (int j = 0; j < cols; ++j)
            put(table[aSymbol.CodeWords[i * cols + j]]);
        put(table[right]);
        put(StopPat);
        for (int h = 0; h < aRowHeight; ++h)
            out.push_back(line);
    }
    return out;
}

} // namespace qdx::test
