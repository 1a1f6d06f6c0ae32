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

// A matrix as one block of cells, row by row, and the same cells column by column, so that
// the row and the column passes of rules 1 and 3 both read contiguous lines. Cells are
// compared as stored bytes (0 light, 1 dark, 255 not set), which keeps Get's meaning.
struct TFlatMatrix {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Rows;
    std::vector<uint8_t> Columns;

    explicit TFlatMatrix(const TByteMatrix& aMatrix)
        : Width(aMatrix.Width()), Height(aMatrix.Height()),
          Rows(static_cast<size_t>(Width) * static_cast<size_t>(Height)), Columns(Rows.size()) {
        const T2DByteArray& rows = aMatrix.GetArray();
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x)
                Set(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    }
    void Set(int32_t aX, int32_t aY, uint8_t aValue) {
        Rows[static_cast<size_t>(aY) * static_cast<size_t>(Width) + static_cast<size_t>(aX)] =
            aValue;
        Columns[static_cast<size_t>(aX) * static_cast<size_t>(Height) + static_cast<size_t>(aY)] =
            aValue;
    }
};

// Calls aLine(first cell, length) for every row and then every column.
template <typename Line> int32_t SumLines(const TFlatMatrix& aMatrix, bool aRows, Line&& aLine) {
    const std::vector<uint8_t>& cells = aRows ? aMatrix.Rows : aMatrix.Columns;
    const int32_t count = aRows ? aMatrix.Height : aMatrix.Width;
    const int32_t length = aRows ? aMatrix.Width : aMatrix.Height;
    int32_t penalty = 0;
    for (int32_t i = 0; i < count; ++i)
        penalty +=
            aLine(cells.data() + static_cast<size_t>(i) * static_cast<size_t>(length), length);
    return penalty;
}

int32_t Rule1Line(const uint8_t* aLine, int32_t aLength) {
    int32_t penalty = 0;
    int32_t run = 1;
    for (int32_t p = 1; p < aLength; ++p) {
        if (aLine[p] == aLine[p - 1]) {
            ++run;
            continue;
        }
        if (run >= 5) penalty += N1 + run - 5;
        run = 1;
    }
    if (aLength > 0 && run >= 5) penalty += N1 + run - 5;
    return penalty;
}

// Whether positions aFrom to aTo - 1 all lie inside the line and are light.
bool IsLightRun(const uint8_t* aLine, int32_t aLength, int32_t aFrom, int32_t aTo) {
    if (aFrom < 0 || aTo > aLength) return false;
    return std::all_of(aLine + aFrom, aLine + aTo, [](uint8_t aCell) { return aCell == 0; });
}

int32_t Rule3Line(const uint8_t* aLine, int32_t aLength) {
    static constexpr uint8_t Finder[7] = {1, 0, 1, 1, 1, 0, 1};
    int32_t penalty = 0;
    // The last seven cells as bits, dark = 1; a match is confirmed on the bytes themselves,
    // since a cell not set must match neither colour.
    uint32_t window = 0;
    for (int32_t p = 0; p < aLength; ++p) {
        window = ((window << 1) | (aLine[p] == 1 ? 1u : 0u)) & 0x7Fu;
        if (p < 6 || window != 0x5Du) continue;
        const int32_t c = p - 6;
        if (!std::equal(Finder, Finder + 7, aLine + c)) continue;
        if (IsLightRun(aLine, aLength, c + 7, c + 11) || IsLightRun(aLine, aLength, c - 4, c))
            penalty += N3;
    }
    return penalty;
}

int32_t Rule1(const TFlatMatrix& aMatrix, bool aRows) {
    return SumLines(aMatrix, aRows, Rule1Line);
}

int32_t Rule2(const TFlatMatrix& aMatrix) {
    const size_t width = static_cast<size_t>(aMatrix.Width);
    int32_t penalty = 0;
    for (int32_t y = 0; y + 1 < aMatrix.Height; ++y) {
        const uint8_t* top = aMatrix.Rows.data() + static_cast<size_t>(y) * width;
        const uint8_t* bottom = top + width;
        for (size_t x = 0; x + 1 < width; ++x) {
            const uint8_t value = top[x];
            if (value == top[x + 1] && value == bottom[x] && value == bottom[x + 1]) penalty += N2;
        }
    }
    return penalty;
}

int32_t Rule3(const TFlatMatrix& aMatrix) {
    return SumLines(aMatrix, true, Rule3Line) + SumLines(aMatrix, false, Rule3Line);
}

int32_t DarkSharePenalty(int64_t aDark, int64_t aTotal) {
    if (aTotal == 0) return 0;
    // floor(|100 * dark / total - 50| / 5), in integers so that exact steps stay exact.
    const int64_t steps = std::llabs(2 * aDark - aTotal) * 10 / aTotal;
    return static_cast<int32_t>(steps) * N4;
}

int32_t Rule4(const TFlatMatrix& aMatrix) {
    return DarkSharePenalty(std::count(aMatrix.Rows.begin(), aMatrix.Rows.end(), uint8_t{1}),
                            static_cast<int64_t>(aMatrix.Rows.size()));
}

int32_t Penalty(const TFlatMatrix& aMatrix) {
    return Rule1(aMatrix, true) + Rule1(aMatrix, false) + Rule2(aMatrix) + Rule3(aMatrix) +
           Rule4(aMatrix);
}

// The 15 format bits of the level and mask, bit 0 the least significant.
uint32_t FormatBits(const TErrorCorrectionLevel& aECLevel, int32_t aMaskPattern) {
    TBitArray bits;
    TMatrixUtil::MakeTypeInfoBits(aECLevel, aMaskPattern, bits);
    uint32_t value = 0;
    for (int32_t i = 0; i < bits.GetSize(); ++i)
        value = (value << 1) | (bits.Get(i) ? 1u : 0u);
    return value;
}

// The same four rules on a symbol of light and dark modules held as bit lines, many modules
// per step. Positions outside the line are cleared from every result by the masks below.
template <size_t N> class TBitPenalty {
public:
    using TLine = TModuleBits<N>;

    explicit TBitPenalty(int32_t aLength) : fLength(aLength) {
        for (int32_t i = 0; i < aLength; ++i) {
            if (i + 1 < aLength) fPairs.set(static_cast<size_t>(i));
            if (i + 6 < aLength) fPattern.set(static_cast<size_t>(i));
            if (i + 10 < aLength) fLightAfter.set(static_cast<size_t>(i));
            if (i >= 4 && i + 6 < aLength) fLightBefore.set(static_cast<size_t>(i));
        }
    }

    int32_t Lines(const std::vector<TLine>& aLines) const {
        int32_t penalty = 0;
        for (const TLine& line : aLines)
            penalty += Rule1(line) + Rule3(line);
        return penalty;
    }

    int32_t Rule2(const std::vector<TLine>& aRows) const {
        int32_t penalty = 0;
        for (size_t y = 0; y + 1 < aRows.size(); ++y) {
            const TLine vertical = ~(aRows[y] ^ aRows[y + 1]);
            const TLine horizontal = ~(aRows[y] ^ (aRows[y] >> 1));
            penalty += N2 * static_cast<int32_t>(
                                (vertical & (vertical >> 1) & horizontal & fPairs).count());
        }
        return penalty;
    }

    int32_t Rule4(const std::vector<TLine>& aRows) const {
        int64_t dark = 0;
        for (const TLine& row : aRows)
            dark += static_cast<int64_t>(row.count());
        return DarkSharePenalty(dark, int64_t{fLength} * fLength);
    }

private:
    // A run of n >= 5 holds n - 4 starts of five equal modules and scores (n - 4) + 2.
    int32_t Rule1(const TLine& aLine) const {
        const TLine equal = ~(aLine ^ (aLine >> 1)) & fPairs;
        const TLine five = equal & (equal >> 1) & (equal >> 2) & (equal >> 3);
        const TLine runStarts = five & ~(equal << 1);
        return static_cast<int32_t>(five.count()) + 2 * static_cast<int32_t>(runStarts.count());
    }

    int32_t Rule3(const TLine& aLine) const {
        const TLine finder = aLine & ~(aLine >> 1) & (aLine >> 2) & (aLine >> 3) & (aLine >> 4) &
                             ~(aLine >> 5) & (aLine >> 6) & fPattern;
        if (finder.none()) return 0;
        const TLine light4 = ~(aLine | (aLine >> 1) | (aLine >> 2) | (aLine >> 3));
        const TLine scored =
            finder & (((light4 >> 7) & fLightAfter) | ((light4 << 4) & fLightBefore));
        return N3 * static_cast<int32_t>(scored.count());
    }

    int32_t fLength;
    TLine fPairs;
    TLine fPattern;
    TLine fLightAfter;
    TLine fLightBefore;
};

} // namespace

int32_t TEncoder::ApplyMaskPenaltyRule1Internal(const TByteMatrix& aMatrix, bool aIsHorizontal) {
    return Rule1(TFlatMatrix(aMatrix), aIsHorizontal);
}

int32_t TEncoder::ApplyMaskPenaltyRule1(const TByteMatrix& aMatrix) {
    const TFlatMatrix flat(aMatrix);
    return Rule1(flat, true) + Rule1(flat, false);
}

int32_t TEncoder::ApplyMaskPenaltyRule2(const TByteMatrix& aMatrix) {
    return Rule2(TFlatMatrix(aMatrix));
}

int32_t TEncoder::ApplyMaskPenaltyRule3(const TByteMatrix& aMatrix) {
    return Rule3(TFlatMatrix(aMatrix));
}

int32_t TEncoder::ApplyMaskPenaltyRule4(const TByteMatrix& aMatrix) {
    return Rule4(TFlatMatrix(aMatrix));
}

int32_t TEncoder::CalculateMaskPenalty(const TByteMatrix& aMatrix) {
    return Penalty(TFlatMatrix(aMatrix));
}

namespace {

// Scores the eight masks of one symbol held in N-word lines; answers the best mask and leaves
// its rows in aBest.
template <size_t N>
int32_t ChooseAmongMasks(const TSymbolLayout& aLayout, const std::vector<TModuleLine>& aRows,
                         const std::vector<TModuleLine>& aColumns,
                         const TErrorCorrectionLevel& aECLevel, std::vector<TModuleLine>& aBest) {
    using TLine = TModuleBits<N>;
    const size_t d = static_cast<size_t>(aLayout.Dimension);
    const TBitPenalty<N> rules(aLayout.Dimension);
    std::vector<TLine> rows(d), columns(d), best(d);
    int32_t minPenalty = std::numeric_limits<int32_t>::max();
    int32_t bestMaskPattern = -1;
    for (size_t mask = 0; mask < 8; ++mask) {
        for (size_t i = 0; i < d; ++i) {
            rows[i] = (aRows[i] ^ aLayout.MaskRows[mask][i]).template First<N>();
            columns[i] = (aColumns[i] ^ aLayout.MaskColumns[mask][i]).template First<N>();
        }
        const uint32_t format = FormatBits(aECLevel, static_cast<int32_t>(mask));
        for (size_t k = 0; k < 15; ++k)
            for (const int32_t cell : aLayout.FormatCells[k]) {
                const bool dark = (format >> k) & 1u;
                rows[static_cast<size_t>(cell) / d].set(static_cast<size_t>(cell) % d, dark);
                columns[static_cast<size_t>(cell) % d].set(static_cast<size_t>(cell) / d, dark);
            }
        const int32_t penalty =
            rules.Lines(rows) + rules.Lines(columns) + rules.Rule2(rows) + rules.Rule4(rows);
        // Strictly lower only: of equal penalties the lower mask number stays.
        if (penalty < minPenalty) {
            minPenalty = penalty;
            bestMaskPattern = static_cast<int32_t>(mask);
            std::swap(best, rows);
        }
    }
    aBest.assign(d, {});
    for (size_t i = 0; i < d; ++i)
        for (size_t w = 0; w < N; ++w)
            aBest[i].fWords[w] = best[i].fWords[w];
    return bestMaskPattern;
}

} // namespace

// The data bits are placed once, unmasked, into the version's shared layout; each mask then
// only inverts its data modules and writes its format bits. The symbol scored is the one
// BuildMatrix makes for that mask, so the choice is the same.
int32_t TEncoder::ChooseMaskPattern(const TBitArray& aDataBits,
                                    const TErrorCorrectionLevel& aECLevel, int32_t aVersion,
                                    TByteMatrix& aMatrix) {
    if (aVersion < 1 || aVersion > 40) return -1;
    const TSymbolLayout& layout = TMatrixUtil::Layout(aVersion);
    const int32_t d = layout.Dimension;
    std::vector<TModuleLine> rows = layout.Rows;
    std::vector<TModuleLine> columns = layout.Columns;
    const size_t placed =
        std::min(static_cast<size_t>(std::max(aDataBits.GetSize(), 0)), layout.DataCells.size());
    for (size_t i = 0; i < placed; ++i) {
        if (!aDataBits.Get(static_cast<int32_t>(i))) continue;
        const int32_t cell = layout.DataCells[i];
        rows[static_cast<size_t>(cell / d)].set(static_cast<size_t>(cell % d));
        columns[static_cast<size_t>(cell % d)].set(static_cast<size_t>(cell / d));
    }

    std::vector<TModuleLine> best;
    const int32_t mask = d <= 64    ? ChooseAmongMasks<1>(layout, rows, columns, aECLevel, best)
                         : d <= 128 ? ChooseAmongMasks<2>(layout, rows, columns, aECLevel, best)
                                    : ChooseAmongMasks<3>(layout, rows, columns, aECLevel, best);
    if (aMatrix.Width() == d && aMatrix.Height() == d) {
        for (int32_t y = 0; y < d; ++y)
            for (int32_t x = 0; x < d; ++x)
                aMatrix.SetBoolean(x, y, best[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    }
    return mask;
}

} // namespace qdx
