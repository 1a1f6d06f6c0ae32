#include "runtime/barcode/qr_encoder.h"
#include "runtime/barcode/qr_matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>

namespace qdx {

namespace {

// Penalty weights of the four rules.
constexpr int32_t N1 = 3;
constexpr int32_t N2 = 3;
constexpr int32_t N3 = 40;
constexpr int32_t N4 = 10;

// Rows of cells; the column rules run on the transposed matrix. Cells are compared as stored
// bytes (0 light, 1 dark, 255 not set), which keeps Get's meaning and is much faster.
T2DByteArray Transposed(const TByteMatrix& aMatrix) {
    T2DByteArray columns(static_cast<size_t>(aMatrix.Width()),
                         std::vector<uint8_t>(static_cast<size_t>(aMatrix.Height())));
    const T2DByteArray& rows = aMatrix.GetArray();
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            columns[x][y] = rows[y][x];
    return columns;
}

int32_t Rule1Lines(const T2DByteArray& aLines) {
    int32_t penalty = 0;
    for (const std::vector<uint8_t>& line : aLines) {
        size_t run = 0;
        for (size_t p = 0; p < line.size(); ++p) {
            if (p > 0 && line[p] == line[p - 1]) {
                ++run;
                continue;
            }
            if (run >= 5) penalty += N1 + static_cast<int32_t>(run - 5);
            run = 1;
        }
        if (run >= 5) penalty += N1 + static_cast<int32_t>(run - 5);
    }
    return penalty;
}

// Whether positions aFrom to aTo - 1 all lie inside the line and are light.
bool IsLightRun(const std::vector<uint8_t>& aLine, ptrdiff_t aFrom, ptrdiff_t aTo) {
    if (aFrom < 0 || aTo > static_cast<ptrdiff_t>(aLine.size())) return false;
    for (ptrdiff_t p = aFrom; p < aTo; ++p)
        if (aLine[static_cast<size_t>(p)] != 0) return false;
    return true;
}

int32_t Rule3Lines(const T2DByteArray& aLines) {
    static constexpr uint8_t Finder[7] = {1, 0, 1, 1, 1, 0, 1};
    int32_t penalty = 0;
    for (const std::vector<uint8_t>& line : aLines) {
        const ptrdiff_t length = static_cast<ptrdiff_t>(line.size());
        for (ptrdiff_t c = 0; c + 6 < length; ++c) {
            if (!std::equal(Finder, Finder + 7, line.begin() + c)) continue;
            if (IsLightRun(line, c + 7, c + 11) || IsLightRun(line, c - 4, c)) penalty += N3;
        }
    }
    return penalty;
}

} // namespace

int32_t TEncoder::ApplyMaskPenaltyRule1Internal(const TByteMatrix& aMatrix, bool aIsHorizontal) {
    return aIsHorizontal ? Rule1Lines(aMatrix.GetArray()) : Rule1Lines(Transposed(aMatrix));
}

int32_t TEncoder::ApplyMaskPenaltyRule1(const TByteMatrix& aMatrix) {
    return ApplyMaskPenaltyRule1Internal(aMatrix, true) +
           ApplyMaskPenaltyRule1Internal(aMatrix, false);
}

int32_t TEncoder::ApplyMaskPenaltyRule2(const TByteMatrix& aMatrix) {
    const T2DByteArray& rows = aMatrix.GetArray();
    int32_t penalty = 0;
    for (size_t y = 0; y + 1 < rows.size(); ++y) {
        const std::vector<uint8_t>& top = rows[y];
        const std::vector<uint8_t>& bottom = rows[y + 1];
        for (size_t x = 0; x + 1 < top.size(); ++x) {
            const uint8_t value = top[x];
            if (value == top[x + 1] && value == bottom[x] && value == bottom[x + 1]) penalty += N2;
        }
    }
    return penalty;
}

int32_t TEncoder::ApplyMaskPenaltyRule3(const TByteMatrix& aMatrix) {
    return Rule3Lines(aMatrix.GetArray()) + Rule3Lines(Transposed(aMatrix));
}

int32_t TEncoder::ApplyMaskPenaltyRule4(const TByteMatrix& aMatrix) {
    int64_t dark = 0;
    for (int32_t y = 0; y < aMatrix.Height(); ++y)
        for (int32_t x = 0; x < aMatrix.Width(); ++x)
            if (aMatrix.Get(x, y) == 1) ++dark;
    const int64_t total = static_cast<int64_t>(aMatrix.Width()) * aMatrix.Height();
    if (total == 0) return 0;
    // floor(|100 * dark / total - 50| / 5), in integers so that exact steps stay exact.
    const int64_t steps = std::llabs(2 * dark - total) * 10 / total;
    return static_cast<int32_t>(steps) * N4;
}

int32_t TEncoder::CalculateMaskPenalty(const TByteMatrix& aMatrix) {
    return ApplyMaskPenaltyRule1(aMatrix) + ApplyMaskPenaltyRule2(aMatrix) +
           ApplyMaskPenaltyRule3(aMatrix) + ApplyMaskPenaltyRule4(aMatrix);
}

int32_t TEncoder::ChooseMaskPattern(const TBitArray& aDataBits,
                                    const TErrorCorrectionLevel& aECLevel, int32_t aVersion,
                                    TByteMatrix& aMatrix) {
    int32_t minPenalty = std::numeric_limits<int32_t>::max();
    int32_t bestMaskPattern = -1;
    for (int32_t maskPattern = 0; maskPattern < 8; ++maskPattern) {
        TMatrixUtil builder;
        builder.BuildMatrix(aDataBits, aECLevel, aVersion, maskPattern, aMatrix);
        const int32_t penalty = CalculateMaskPenalty(aMatrix);
        // Strictly lower only: of equal penalties the lower mask number stays.
        if (penalty < minPenalty) {
            minPenalty = penalty;
            bestMaskPattern = maskPattern;
        }
    }
    return bestMaskPattern;
}

} // namespace qdx
