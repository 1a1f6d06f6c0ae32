/*
 * Lays out QR symbols: the fixed patterns, the format and version bits, and the data bits under a
 * mask. The steps are tied together by which cells are still empty: patterns detect overlaps by
 * it, and data goes to whatever is left, so everything else must be placed first. BuildMatrix runs
 * the full sequence for one mask, while BuildLayout runs it without data and records the result as
 * bit lines and cell lists, which Layout keeps per version. The embedding steps report trouble
 * through FMatrixUtilError, not through a return value.
 */
#include "runtime/barcode/qr_matrix.h"

#include <mutex>

namespace qdx {

// Row aVersion - 1 lists the centre coordinates of the alignment patterns, used for both x and y;
// -1 fills unused places.
const std::array<std::array<int32_t, 7>, 40> POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE = {{
    {-1, -1, -1, -1, -1, -1, -1},   {6, 18, -1, -1, -1, -1, -1},    {6, 22, -1, -1, -1, -1, -1},
    {6, 26, -1, -1, -1, -1, -1},    {6, 30, -1, -1, -1, -1, -1},    {6, 34, -1, -1, -1, -1, -1},
    {6, 22, 38, -1, -1, -1, -1},    {6, 24, 42, -1, -1, -1, -1},    {6, 26, 46, -1, -1, -1, -1},
    {6, 28, 50, -1, -1, -1, -1},    {6, 30, 54, -1, -1, -1, -1},    {6, 32, 58, -1, -1, -1, -1},
    {6, 34, 62, -1, -1, -1, -1},    {6, 26, 46, 66, -1, -1, -1},    {6, 26, 48, 70, -1, -1, -1},
    {6, 26, 50, 74, -1, -1, -1},    {6, 30, 54, 78, -1, -1, -1},    {6, 30, 56, 82, -1, -1, -1},
    {6, 30, 58, 86, -1, -1, -1},    {6, 34, 62, 90, -1, -1, -1},    {6, 28, 50, 72, 94, -1, -1},
    {6, 26, 50, 74, 98, -1, -1},    {6, 30, 54, 78, 102, -1, -1},   {6, 28, 54, 80, 106, -1, -1},
    {6, 32, 58, 84, 110, -1, -1},   {6, 30, 58, 86, 114, -1, -1},   {6, 34, 62, 90, 118, -1, -1},
    {6, 26, 50, 74, 98, 122, -1},   {6, 30, 54, 78, 102, 126, -1},  {6, 26, 52, 78, 104, 130, -1},
    {6, 30, 56, 82, 108, 134, -1},  {6, 34, 60, 86, 112, 138, -1},  {6, 30, 58, 86, 114, 142, -1},
    {6, 34, 62, 90, 118, 146, -1},  {6, 30, 54, 78, 102, 126, 150}, {6, 24, 50, 76, 102, 128, 154},
    {6, 28, 54, 80, 106, 132, 158}, {6, 32, 58, 84, 110, 136, 162}, {6, 26, 54, 82, 110, 138, 166},
    {6, 30, 58, 86, 114, 142, 170},
}};

namespace {

constexpr uint8_t POSITION_DETECTION_PATTERN[7][7] = {
    {1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 1}, {1, 0, 1, 1, 1, 0, 1}, {1, 0, 1, 1, 1, 0, 1},
    {1, 0, 1, 1, 1, 0, 1}, {1, 0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1, 1},
};

constexpr uint8_t POSITION_ADJUSTMENT_PATTERN[5][5] = {
    {1, 1, 1, 1, 1}, {1, 0, 0, 0, 1}, {1, 0, 1, 0, 1}, {1, 0, 0, 0, 1}, {1, 1, 1, 1, 1},
};

constexpr int32_t HORIZONTAL_SEPARATION_LENGTH = 8;
constexpr int32_t VERTICAL_SEPARATION_LENGTH = 7;

// Places of bit 0 to bit 14 of the first copy of the format information.
constexpr int32_t TYPE_INFO_COORDINATES[15][2] = {
    {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
    {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8},
};

// A polynomial of 13 bits leaves a remainder of at most 12, the width MakeVersionInfoBits appends;
// the 11 bits of TYPE_INFO_POLY likewise give 10.
constexpr int32_t VERSION_INFO_POLY = 0x1F25;
constexpr int32_t TYPE_INFO_POLY = 0x537;
constexpr int32_t TYPE_INFO_MASK_PATTERN = 0x5412;

// BuildMatrix clears cells to 255 and relies on Get to report such a cell as -1.
bool IsEmpty(int32_t aValue) {
    return aValue == -1;
}

// The two places of format bit aK: (x, y) of the first copy, then of the second.
std::array<std::array<int32_t, 2>, 2> FormatBitPlaces(int32_t aK, int32_t aWidth, int32_t aHeight) {
    // Bits 0 to 7 run leftwards from the right edge in row 8, bits 8 to 14 down column 8 to the
    // bottom edge. With a side of 21, bit 7 lands on (13, 8), bit 8 on (8, 14) and bit 14 on (8,
    // 20); (8, 13) stays free for the dark dot.
    const std::array<int32_t, 2> second = aK < 8 ? std::array<int32_t, 2>{aWidth - 1 - aK, 8}
                                                 : std::array<int32_t, 2>{8, aHeight - 15 + aK};
    return {{{TYPE_INFO_COORDINATES[aK][0], TYPE_INFO_COORDINATES[aK][1]}, second}};
}

// Visits the cells still empty in placement order: column pairs from the right edge, up and
// down in turn, skipping the vertical timing column.
template <typename Visit> void ForEachEmptyCell(const TByteMatrix& aMatrix, Visit&& aVisit) {
    int32_t direction = -1;
    int32_t x = aMatrix.Width() - 1;
    int32_t y = aMatrix.Height() - 1;
    while (x > 0) {
        // Moving one column left here shifts the later pairs too: with a width of 21, the
        // right-hand columns are 20, 18 and so on down to 8, then 5, 3 and 1.
        if (x == 6) x -= 1;
        while (y >= 0 && y < aMatrix.Height()) {
            for (int32_t i = 0; i < 2; ++i)
                if (IsEmpty(aMatrix.Get(x - i, y))) aVisit(x - i, y);
            y += direction;
        }
        // y has just left the matrix by one row; turning round and stepping once brings it back to
        // the edge row for the next pair.
        direction = -direction;
        y += direction;
        x -= 2;
    }
}

} // namespace

// True means the module at column aX, row aY is inverted. A pattern outside 0 to 7 inverts
// nothing.
bool TMaskUtil::GetDataMaskBit(int32_t aMaskPattern, int32_t aX, int32_t aY) {
    switch (aMaskPattern) {
    case 0:
        return (aX + aY) % 2 == 0;
    case 1:
        return aY % 2 == 0;
    case 2:
        return aX % 3 == 0;
    case 3:
        return (aX + aY) % 3 == 0;
    case 4:
        return (aY / 2 + aX / 3) % 2 == 0;
    case 5:
        return (aX * aY) % 2 + (aX * aY) % 3 == 0;
    case 6:
        return ((aX * aY) % 2 + (aX * aY) % 3) % 2 == 0;
    case 7:
        return ((aX + aY) % 2 + (aX * aY) % 3) % 2 == 0;
    default:
        return false;
    }
}

// Gives the length of the value in bits: 0x537 gives 11 and 0 gives 0. The unsigned copy makes the
// shifting end for negative values as well.
int32_t TMatrixUtil::FindMSBSet(int32_t aValue) {
    int32_t position = 0;
    for (uint32_t v = static_cast<uint32_t>(aValue); v != 0; v >>= 1)
        ++position;
    return position;
}

// Remainder of aValue, shifted left by the polynomial's degree, in a division where subtraction is
// XOR. For version 7 and 0x1F25 the value starts as 7 << 12 = 0x7000, 15 bits long; XOR with
// 0x1F25 << 2 = 0x7C94 leaves 0xC94, which has 12 bits and ends the loop.
int32_t TMatrixUtil::CalculateBCHCode(int32_t aValue, int32_t aPoly) {
    const int32_t msbSetInPoly = FindMSBSet(aPoly);
    // A zero polynomial would make the shift below negative.
    if (msbSetInPoly == 0) return 0;
    int32_t value = aValue << (msbSetInPoly - 1);
    while (FindMSBSet(value) >= msbSetInPoly)
        value ^= aPoly << (FindMSBSet(value) - msbSetInPoly);
    return value;
}

bool TMatrixUtil::MakeTypeInfoBits(const TErrorCorrectionLevel& aECLevel, int32_t aMaskPattern,
                                   TBitArray& aBits) {
    if (aMaskPattern < 0 || aMaskPattern > 7) return false;
    const int32_t typeInfo = (aECLevel.Bits() << 3) | aMaskPattern;
    TBitArray bits;
    bits.AppendBits(static_cast<uint32_t>(typeInfo), 5);
    bits.AppendBits(static_cast<uint32_t>(CalculateBCHCode(typeInfo, TYPE_INFO_POLY)), 10);
    TBitArray maskBits;
    maskBits.AppendBits(TYPE_INFO_MASK_PATTERN, 15);
    // A typeInfo of zero has a zero remainder too; the XOR keeps that case from giving fifteen
    // light modules.
    bits.XorOperation(maskBits);
    if (bits.GetSize() != 15) return false;
    aBits.AppendBitArray(bits);
    return true;
}

bool TMatrixUtil::MakeVersionInfoBits(int32_t aVersion, TBitArray& aBits) {
    TBitArray bits;
    bits.AppendBits(static_cast<uint32_t>(aVersion), 6);
    bits.AppendBits(static_cast<uint32_t>(CalculateBCHCode(aVersion, VERSION_INFO_POLY)), 12);
    if (bits.GetSize() != 18) return false;
    aBits.AppendBitArray(bits);
    return true;
}

void TMatrixUtil::SetEmpty(int32_t aX, int32_t aY, bool aValue, TByteMatrix& aMatrix) {
    // An overlap is only flagged; the new value is written all the same.
    if (!IsEmpty(aMatrix.Get(aX, aY))) FMatrixUtilError = true;
    aMatrix.SetBoolean(aX, aY, aValue);
}

void TMatrixUtil::EmbedPattern(const uint8_t* aPattern, int32_t aSize, int32_t aXStart,
                               int32_t aYStart, TByteMatrix& aMatrix) {
    for (int32_t y = 0; y < aSize; ++y)
        for (int32_t x = 0; x < aSize; ++x)
            SetEmpty(aXStart + x, aYStart + y, aPattern[y * aSize + x] != 0, aMatrix);
}

void TMatrixUtil::EmbedPositionDetectionPatternsAndSeparators(TByteMatrix& aMatrix) {
    const int32_t pdpWidth = 7;
    const int32_t width = aMatrix.Width();
    const int32_t height = aMatrix.Height();
    EmbedPattern(&POSITION_DETECTION_PATTERN[0][0], pdpWidth, 0, 0, aMatrix);
    EmbedPattern(&POSITION_DETECTION_PATTERN[0][0], pdpWidth, width - pdpWidth, 0, aMatrix);
    EmbedPattern(&POSITION_DETECTION_PATTERN[0][0], pdpWidth, 0, width - pdpWidth, aMatrix);

    const int32_t hspWidth = HORIZONTAL_SEPARATION_LENGTH;
    for (int32_t x = 0; x < hspWidth; ++x) {
        SetEmpty(x, hspWidth - 1, false, aMatrix);
        SetEmpty(width - hspWidth + x, hspWidth - 1, false, aMatrix);
        SetEmpty(x, width - hspWidth, false, aMatrix);
    }
    // The horizontal strips of 8 already cover the corner cells, so the vertical ones stop at 7;
    // one cell more would count as an overlap.
    const int32_t vspSize = VERTICAL_SEPARATION_LENGTH;
    for (int32_t y = 0; y < vspSize; ++y) {
        SetEmpty(vspSize, y, false, aMatrix);
        SetEmpty(height - vspSize - 1, y, false, aMatrix);
        SetEmpty(vspSize, height - vspSize + y, false, aMatrix);
    }
}

void TMatrixUtil::EmbedDarkDotAtLeftBottomCorner(TByteMatrix& aMatrix) {
    const int32_t y = aMatrix.Height() - 8;
    // Unset or dark is accepted; a light cell means another pattern took the place. The cell lies
    // just above the column run of the second format copy, so the format bits do not overwrite it.
    if (aMatrix.Get(8, y) == 0) FMatrixUtilError = true;
    aMatrix.SetInteger(8, y, 1);
}

void TMatrixUtil::EmbedPositionAdjustmentPatterns(int32_t aVersion, TByteMatrix& aMatrix) {
    if (aVersion < 2 || aVersion > 40) return;
    const auto& coordinates =
        POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE[static_cast<size_t>(aVersion - 1)];
    for (const int32_t y : coordinates) {
        for (const int32_t x : coordinates) {
            if (y == -1 || x == -1) continue;
            // Centres inside a finder pattern are already taken and skipped.
            if (IsEmpty(aMatrix.Get(x, y)))
                EmbedPattern(&POSITION_ADJUSTMENT_PATTERN[0][0], 5, x - 2, y - 2, aMatrix);
        }
    }
}

void TMatrixUtil::EmbedTimingPatterns(TByteMatrix& aMatrix) {
    for (int32_t i = 8; i < aMatrix.Width() - 8; ++i) {
        const bool dark = i % 2 == 0;
        if (IsEmpty(aMatrix.Get(i, 6))) aMatrix.SetBoolean(i, 6, dark);
        if (IsEmpty(aMatrix.Get(6, i))) aMatrix.SetBoolean(6, i, dark);
    }
}

void TMatrixUtil::EmbedBasicPatterns(int32_t aVersion, TByteMatrix& aMatrix) {
    EmbedPositionDetectionPatternsAndSeparators(aMatrix);
    EmbedDarkDotAtLeftBottomCorner(aMatrix);
    // Must precede the timing patterns: in version 7 the centre (6, 22) lies on the timing column
    // and would be found taken, dropping the whole pattern. The timing step in turn fills only the
    // cells still empty.
    EmbedPositionAdjustmentPatterns(aVersion, aMatrix);
    EmbedTimingPatterns(aMatrix);
}

void TMatrixUtil::EmbedTypeInfo(const TErrorCorrectionLevel& aECLevel, int32_t aMaskPattern,
                                TByteMatrix& aMatrix) {
    TBitArray typeInfoBits;
    if (!MakeTypeInfoBits(aECLevel, aMaskPattern, typeInfoBits)) {
        FMatrixUtilError = true;
        return;
    }
    for (int32_t k = 0; k < typeInfoBits.GetSize(); ++k) {
        // Bit k counted from the least significant end.
        const bool bit = typeInfoBits.Get(typeInfoBits.GetSize() - 1 - k);
        for (const auto& [x, y] : FormatBitPlaces(k, aMatrix.Width(), aMatrix.Height()))
            aMatrix.SetBoolean(x, y, bit);
    }
}

void TMatrixUtil::MaybeEmbedVersionInfo(int32_t aVersion, TByteMatrix& aMatrix) {
    if (aVersion < 7) return;
    TBitArray versionInfoBits;
    if (!MakeVersionInfoBits(aVersion, versionInfoBits)) {
        FMatrixUtilError = true;
        return;
    }
    const int32_t height = aMatrix.Height();
    // The two blocks mirror each other across the diagonal, bit 0 being the least significant.
    // With a side of 45, bit 0 goes to (0, 34) and (34, 0), bit 17 to (5, 36) and (36, 5).
    for (int32_t k = 0; k < 18; ++k) {
        const bool bit = versionInfoBits.Get(17 - k);
        aMatrix.SetBoolean(k / 3, height - 11 + k % 3, bit);
        aMatrix.SetBoolean(height - 11 + k % 3, k / 3, bit);
    }
}

void TMatrixUtil::EmbedDataBits(const TBitArray& aDataBits, int32_t aMaskPattern,
                                TByteMatrix& aMatrix) {
    int32_t bitIndex = 0;
    ForEachEmptyCell(aMatrix, [&](int32_t aX, int32_t aY) {
        // Once the data has run out, the remaining cells count as 0 but are still masked.
        bool bit = false;
        if (bitIndex < aDataBits.GetSize()) bit = aDataBits.Get(bitIndex++);
        if (TMaskUtil::GetDataMaskBit(aMaskPattern, aX, aY)) bit = !bit;
        aMatrix.SetBoolean(aX, aY, bit);
    });
    // Leftover bits mean the data did not fit into the symbol.
    if (bitIndex != aDataBits.GetSize()) FMatrixUtilError = true;
}

void TMatrixUtil::BuildMatrix(const TBitArray& aDataBits, const TErrorCorrectionLevel& aECLevel,
                              int32_t aVersion, int32_t aMaskPattern, TByteMatrix& aMatrix) {
    // The steps write at fixed places of the version's size; any other matrix would be
    // written outside its cells.
    const TVersion* version = TVersion::GetVersionForNumber(aVersion);
    if (!version || aMatrix.Width() != version->GetDimensionForVersion() ||
        aMatrix.Height() != aMatrix.Width()) {
        FMatrixUtilError = true;
        return;
    }
    aMatrix.Clear(255);
    EmbedBasicPatterns(aVersion, aMatrix);
    EmbedTypeInfo(aECLevel, aMaskPattern, aMatrix);
    MaybeEmbedVersionInfo(aVersion, aMatrix);
    EmbedDataBits(aDataBits, aMaskPattern, aMatrix);
}

TSymbolLayout TMatrixUtil::BuildLayout(int32_t aVersion) {
    TSymbolLayout layout;
    const int32_t d = TVersion::GetVersionForNumber(aVersion)->GetDimensionForVersion();
    layout.Dimension = d;
    TByteMatrix matrix(d, d);
    matrix.Clear(255);
    TMatrixUtil builder;
    builder.EmbedBasicPatterns(aVersion, matrix);
    // Any mask reserves the format cells; their bits are written per mask.
    builder.EmbedTypeInfo(TErrorCorrectionLevel(), 0, matrix);
    builder.MaybeEmbedVersionInfo(aVersion, matrix);

    layout.Rows.assign(static_cast<size_t>(d), {});
    layout.Columns.assign(static_cast<size_t>(d), {});
    for (auto& lines : layout.MaskRows)
        lines.assign(static_cast<size_t>(d), {});
    for (auto& lines : layout.MaskColumns)
        lines.assign(static_cast<size_t>(d), {});
    for (int32_t y = 0; y < d; ++y)
        for (int32_t x = 0; x < d; ++x)
            if (matrix.Get(x, y) == 1) {
                layout.Rows[static_cast<size_t>(y)].set(static_cast<size_t>(x));
                layout.Columns[static_cast<size_t>(x)].set(static_cast<size_t>(y));
            }
    // Order matters: the index in DataCells is the index of the data bit placed there. The mask
    // lines hold bits for data cells only, so XORing one onto a symbol leaves the fixed patterns
    // alone.
    ForEachEmptyCell(matrix, [&](int32_t aX, int32_t aY) {
        layout.DataCells.push_back(aY * d + aX);
        for (size_t mask = 0; mask < 8; ++mask)
            if (TMaskUtil::GetDataMaskBit(static_cast<int32_t>(mask), aX, aY)) {
                layout.MaskRows[mask][static_cast<size_t>(aY)].set(static_cast<size_t>(aX));
                layout.MaskColumns[mask][static_cast<size_t>(aX)].set(static_cast<size_t>(aY));
            }
    });
    // The mask 0 bits were written only to keep data out of these cells; clearing them leaves
    // neutral lines on which ChooseAmongMasks sets the bits of each mask. Cells are numbered y * d
    // + x, as in DataCells.
    for (int32_t k = 0; k < 15; ++k) {
        const auto places = FormatBitPlaces(k, d, d);
        for (size_t copy = 0; copy < 2; ++copy) {
            const auto [x, y] = places[copy];
            layout.FormatCells[static_cast<size_t>(k)][copy] = y * d + x;
            layout.Rows[static_cast<size_t>(y)].reset(static_cast<size_t>(x));
            layout.Columns[static_cast<size_t>(x)].reset(static_cast<size_t>(y));
        }
    }
    return layout;
}

const TSymbolLayout& TMatrixUtil::Layout(int32_t aVersion) {
    static std::array<std::once_flag, 40> built;
    static std::array<TSymbolLayout, 40> layouts;
    const size_t index = static_cast<size_t>(aVersion - 1);
    // Different versions can be built at the same time, while threads asking for the same one wait
    // for its single build. The layout is not changed afterwards, so the returned reference can be
    // read without a lock.
    std::call_once(built[index], [&] { layouts[index] = BuildLayout(aVersion); });
    return layouts[index];
}

} // namespace qdx
