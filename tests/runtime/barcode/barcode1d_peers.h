#pragma once

// Test helpers of the one-dimensional encoder: bar patterns as element widths, the same symbol
// drawn by zint, and ZXing reading with the options a symbology needs.

#include "zxing_decode.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

namespace qdx::test {

// Element widths in modules, bar first, wide elements aFactor modules and 'F'/'7' one and a
// half. Empty when the pattern does not alternate bar and space.
std::vector<double> PatternWidths(const QByteArray& aPattern, double aFactor);
// The same rounded to whole modules, for rasterising (every width must be whole).
std::vector<int> PatternModules(const QByteArray& aPattern, int aFactor);
// 'T' for a full-height bar and 'S' for a short one, per bar of the pattern.
std::string PatternBarHeights(const QByteArray& aPattern);

struct ZintBars {
    int error = 0;              // zint's return code (0 ok, below 5 a warning)
    std::vector<double> widths; // element widths in modules, bar first
    std::string heights;        // 'T'/'S' per bar: dark in the first row or only further down
};
ZintBars ZintEncode(int aSymbology, const QByteArray& aData, int aOption2 = 0);

struct ReadOptions {
    bool code39Extended = false;
    bool code39CheckSum = false;
};
std::optional<Decoded> ReadBars(const std::vector<int>& aModules, ZXing::BarcodeFormat aFormat,
                                const ReadOptions& aOptions);

// The symbol values of a Code 128 pattern: start, the characters and the check character.
std::vector<int> Code128Values(const QByteArray& aPattern);

} // namespace qdx::test
