#include "runtime/barcode/qr_encoder.h"
#include "runtime/barcode/qr_matrix.h"

#include <cstdlib>
#include <limits>

namespace qdx {

namespace {

// Penalty weights of the four rules.
constexpr int32_t N1 = 3;
constexpr int32_t N2 = 3;
constexpr int32_t N3 = 40;
constexpr int32_t N4 = 10;

// The cell along a row (aIsHorizontal) or a column: line aLine, position aPos.
int32_t Cell(const TByteMatrix& aMatrix, bool aIsHorizontal, int32_t aLine, int32_t aPos) {
    return aIsHorizontal ? aMatrix.Get(aPos, aLine) : aMatrix.Get(aLine, aPos);
}

// Whether positions aFrom to aTo - 1 of the line all lie inside it and are light.
bool IsLightRun(const TByteMatrix& aMatrix, bool aIsHorizontal, int32_t aLine, int32_t aFrom,
                int32_t aTo, int32_t aLength) {
    if (aFrom < 0 || aTo > aLength) return false;
    for (int32_t p = aFrom; p < aTo; ++p)
        if (Cell(aMatrix, aIsHorizontal, aLine, p) != 0) return false;
    return true;
}

int32_t Rule3Lines(const TByteMatrix& aMatrix, bool aIsHorizontal) {
    static constexpr int32_t Finder[7] = {1, 0, 1, 1, 1, 0, 1};
    const int32_t lines = aIsHorizontal ? aMatrix.Height() : aMatrix.Width();
    const int32_t length = aIsHorizontal ? aMatrix.Width() : aMatrix.Height();
    int32_t penalty = 0;
    for (int32_t line = 0; line < lines; ++line) {
        for (int32_t c = 0; c + 6 < length; ++c) {
            bool match = true;
            for (int32_t k = 0; k < 7 && match; ++k)
                match = Cell(aMatrix, aIsHorizontal, line, c + k) == Finder[k];
            if (match && (IsLightRun(aMatrix, aIsHorizontal, line, c + 7, c + 11, length) ||
                          IsLightRun(aMatrix, aIsHorizontal, line, c - 4, c, length)))
                penalty += N3;
        }
    }
    return penalty;
}

} // namespace

int32_t TEncoder::ApplyMaskPenaltyRule1Internal(const TByteMatrix& aMatrix, bool aIsHorizontal) {
    const int32_t lines = aIsHorizontal ? aMatrix.Height() : aMatrix.Width();
    const int32_t length = aIsHorizontal ? aMatrix.Width() : aMatrix.Height();
    int32_t penalty = 0;
    for (int32_t line = 0; line < lines; ++line) {
        int32_t run = 0;
        int32_t previous = -2;
        for (int32_t p = 0; p < length; ++p) {
            const int32_t cell = Cell(aMatrix, aIsHorizontal, line, p);
            if (cell == previous) {
                ++run;
                continue;
            }
            if (run >= 5) penalty += N1 + (run - 5);
            run = 1;
            previous = cell;
        }
        if (run >= 5) penalty += N1 + (run - 5);
    }
    return penalty;
}

int32_t TEncoder::ApplyMaskPenaltyRule1(const TByteMatrix& aMatrix) {
    return ApplyMaskPenaltyRule1Internal(aMatrix, true) +
           ApplyMaskPenaltyRule1Internal(aMatrix, false);
}

int32_t TEncoder::ApplyMaskPenaltyRule2(const TByteMatrix& aMatrix) {
    int32_t penalty = 0;
    for (int32_t y = 0; y + 1 < aMatrix.Height(); ++y)
        for (int32_t x = 0; x + 1 < aMatrix.Width(); ++x) {
            const int32_t value = aMatrix.Get(x, y);
            if (value == aMatrix.Get(x + 1, y) && value == aMatrix.Get(x, y + 1) &&
                value == aMatrix.Get(x + 1, y + 1))
                penalty += N2;
        }
    return penalty;
}

int32_t TEncoder::ApplyMaskPenaltyRule3(const TByteMatrix& aMatrix) {
    return Rule3Lines(aMatrix, true) + Rule3Lines(aMatrix, false);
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
