/*
 * Holds the fixed tables of QR Code symbols and answers lookups by mode and by version. The mode
 * functions index two small arrays with the enum value. The version records are built together on
 * the first request, each from four block structures in the order L, M, Q, H, and are then handed
 * out by pointer. Constructing a record also works out its total of codewords, so that number is
 * not stored in the table.
 */
#include "runtime/barcode/qr_version.h"

#include <array>

namespace qdx {

namespace {

// Mode indicators and count-field widths (versions 1-9, 10-26, 27-40) by mode.
constexpr std::array<int32_t, 10> ModeBits = {0x0, 0x1, 0x2, 0x3, 0x4, 0x7, 0x8, 0x5, 0x9, 0xD};
// The rows follow the order of TMode, as do the entries of ModeBits, so a mode added or moved
// there needs the same change in both arrays. A width of 0 stands for a mode without a character
// count.
constexpr std::array<std::array<int32_t, 3>, 10> ModeCharacterCountBits = {{
    {0, 0, 0},    // terminator
    {10, 12, 14}, // numeric
    {9, 11, 13},  // alphanumeric
    {0, 0, 0},    // structured append
    {8, 16, 16},  // byte
    {0, 0, 0},    // ECI
    {8, 10, 12},  // Kanji
    {0, 0, 0},    // FNC1 first position
    {0, 0, 0},    // FNC1 second position
    {8, 10, 12},  // Hanzi
}};

// Shorthand for the table below: EC codewords per block, then the number of blocks and the data
// codewords in each.
TECBlocks B(int32_t aEC, int32_t aCount, int32_t aData) {
    return TECBlocks(aEC, {aCount, aData});
}
// The same with a second group. In the table its blocks hold one data codeword more than those of
// the first group.
TECBlocks B(int32_t aEC, int32_t aCount1, int32_t aData1, int32_t aCount2, int32_t aData2) {
    return TECBlocks(aEC, {aCount1, aData1}, {aCount2, aData2});
}

// ISO/IEC 18004 Table 9: EC codewords per block and block groups at L, M, Q and H.
std::vector<TVersion> BuildVersions() {
    std::vector<TVersion> v;
    // Room for all 40 records up front, so that no record is moved while the list grows.
    v.reserve(40);
    // The four levels split the same space differently. Version 1 has 26 codewords: 19 + 7 at L,
    // 16 + 10 at M, 13 + 13 at Q and 9 + 17 at H. The same sum checks any edited row.
    v.emplace_back(1, B(7, 1, 19), B(10, 1, 16), B(13, 1, 13), B(17, 1, 9));
    v.emplace_back(2, B(10, 1, 34), B(16, 1, 28), B(22, 1, 22), B(28, 1, 16));
    v.emplace_back(3, B(15, 1, 55), B(26, 1, 44), B(18, 2, 17), B(22, 2, 13));
    v.emplace_back(4, B(20, 1, 80), B(18, 2, 32), B(26, 2, 24), B(16, 4, 9));
    // With two groups the sum runs over both. Version 5 at Q has 2 blocks of 15 + 18 and 2 of 16 +
    // 18, which is 66 + 68 = 134, the same as 108 + 26 at L.
    v.emplace_back(5, B(26, 1, 108), B(24, 2, 43), B(18, 2, 15, 2, 16), B(22, 2, 11, 2, 12));
    v.emplace_back(6, B(18, 2, 68), B(16, 4, 27), B(24, 4, 19), B(28, 4, 15));
    v.emplace_back(7, B(20, 2, 78), B(18, 4, 31), B(18, 2, 14, 4, 15), B(26, 4, 13, 1, 14));
    v.emplace_back(8, B(24, 2, 97), B(22, 2, 38, 2, 39), B(22, 4, 18, 2, 19), B(26, 4, 14, 2, 15));
    v.emplace_back(9, B(30, 2, 116), B(22, 3, 36, 2, 37), B(20, 4, 16, 4, 17), B(24, 4, 12, 4, 13));
    v.emplace_back(10, B(18, 2, 68, 2, 69), B(26, 4, 43, 1, 44), B(24, 6, 19, 2, 20),
                   B(28, 6, 15, 2, 16));
    v.emplace_back(11, B(20, 4, 81), B(30, 1, 50, 4, 51), B(28, 4, 22, 4, 23), B(24, 3, 12, 8, 13));
    v.emplace_back(12, B(24, 2, 92, 2, 93), B(22, 6, 36, 2, 37), B(26, 4, 20, 6, 21),
                   B(28, 7, 14, 4, 15));
    v.emplace_back(13, B(26, 4, 107), B(22, 8, 37, 1, 38), B(24, 8, 20, 4, 21),
                   B(22, 12, 11, 4, 12));
    v.emplace_back(14, B(30, 3, 115, 1, 116), B(24, 4, 40, 5, 41), B(20, 11, 16, 5, 17),
                   B(24, 11, 12, 5, 13));
    v.emplace_back(15, B(22, 5, 87, 1, 88), B(24, 5, 41, 5, 42), B(30, 5, 24, 7, 25),
                   B(24, 11, 12, 7, 13));
    v.emplace_back(16, B(24, 5, 98, 1, 99), B(28, 7, 45, 3, 46), B(24, 15, 19, 2, 20),
                   B(30, 3, 15, 13, 16));
    v.emplace_back(17, B(28, 1, 107, 5, 108), B(28, 10, 46, 1, 47), B(28, 1, 22, 15, 23),
                   B(28, 2, 14, 17, 15));
    v.emplace_back(18, B(30, 5, 120, 1, 121), B(26, 9, 43, 4, 44), B(28, 17, 22, 1, 23),
                   B(28, 2, 14, 19, 15));
    v.emplace_back(19, B(28, 3, 113, 4, 114), B(26, 3, 44, 11, 45), B(26, 17, 21, 4, 22),
                   B(26, 9, 13, 16, 14));
    v.emplace_back(20, B(28, 3, 107, 5, 108), B(26, 3, 41, 13, 42), B(30, 15, 24, 5, 25),
                   B(28, 15, 15, 10, 16));
    v.emplace_back(21, B(28, 4, 116, 4, 117), B(26, 17, 42), B(28, 17, 22, 6, 23),
                   B(30, 19, 16, 6, 17));
    v.emplace_back(22, B(28, 2, 111, 7, 112), B(28, 17, 46), B(30, 7, 24, 16, 25), B(24, 34, 13));
    v.emplace_back(23, B(30, 4, 121, 5, 122), B(28, 4, 47, 14, 48), B(30, 11, 24, 14, 25),
                   B(30, 16, 15, 14, 16));
    v.emplace_back(24, B(30, 6, 117, 4, 118), B(28, 6, 45, 14, 46), B(30, 11, 24, 16, 25),
                   B(30, 30, 16, 2, 17));
    v.emplace_back(25, B(26, 8, 106, 4, 107), B(28, 8, 47, 13, 48), B(30, 7, 24, 22, 25),
                   B(30, 22, 15, 13, 16));
    v.emplace_back(26, B(28, 10, 114, 2, 115), B(28, 19, 46, 4, 47), B(28, 28, 22, 6, 23),
                   B(30, 33, 16, 4, 17));
    v.emplace_back(27, B(30, 8, 122, 4, 123), B(28, 22, 45, 3, 46), B(30, 8, 23, 26, 24),
                   B(30, 12, 15, 28, 16));
    v.emplace_back(28, B(30, 3, 117, 10, 118), B(28, 3, 45, 23, 46), B(30, 4, 24, 31, 25),
                   B(30, 11, 15, 31, 16));
    v.emplace_back(29, B(30, 7, 116, 7, 117), B(28, 21, 45, 7, 46), B(30, 1, 23, 37, 24),
                   B(30, 19, 15, 26, 16));
    v.emplace_back(30, B(30, 5, 115, 10, 116), B(28, 19, 47, 10, 48), B(30, 15, 24, 25, 25),
                   B(30, 23, 15, 25, 16));
    v.emplace_back(31, B(30, 13, 115, 3, 116), B(28, 2, 46, 29, 47), B(30, 42, 24, 1, 25),
                   B(30, 23, 15, 28, 16));
    v.emplace_back(32, B(30, 17, 115), B(28, 10, 46, 23, 47), B(30, 10, 24, 35, 25),
                   B(30, 19, 15, 35, 16));
    v.emplace_back(33, B(30, 17, 115, 1, 116), B(28, 14, 46, 21, 47), B(30, 29, 24, 19, 25),
                   B(30, 11, 15, 46, 16));
    v.emplace_back(34, B(30, 13, 115, 6, 116), B(28, 14, 46, 23, 47), B(30, 44, 24, 7, 25),
                   B(30, 59, 16, 1, 17));
    v.emplace_back(35, B(30, 12, 121, 7, 122), B(28, 12, 47, 26, 48), B(30, 39, 24, 14, 25),
                   B(30, 22, 15, 41, 16));
    v.emplace_back(36, B(30, 6, 121, 14, 122), B(28, 6, 47, 34, 48), B(30, 46, 24, 10, 25),
                   B(30, 2, 15, 64, 16));
    v.emplace_back(37, B(30, 17, 122, 4, 123), B(28, 29, 46, 14, 47), B(30, 49, 24, 10, 25),
                   B(30, 24, 15, 46, 16));
    v.emplace_back(38, B(30, 4, 122, 18, 123), B(28, 13, 46, 32, 47), B(30, 48, 24, 14, 25),
                   B(30, 42, 15, 32, 16));
    v.emplace_back(39, B(30, 20, 117, 4, 118), B(28, 40, 47, 7, 48), B(30, 43, 24, 22, 25),
                   B(30, 10, 15, 67, 16));
    // The largest symbol: at L, 19 * (118 + 30) + 6 * (119 + 30) = 3706 codewords, and at M, 18 *
    // (47 + 28) + 31 * (48 + 28) = 3706 as well.
    v.emplace_back(40, B(30, 19, 118, 6, 119), B(28, 18, 47, 31, 48), B(30, 34, 24, 34, 25),
                   B(30, 20, 15, 61, 16));
    return v;
}

} // namespace

int32_t ModeIndicator(TMode aMode) {
    // The indicator differs from the enum number for some modes: qmKanji is entry 6 and yields
    // 0x8. The index is not checked, so aMode has to be one of the declared values.
    return ModeBits[static_cast<size_t>(aMode)];
}

int32_t CountFieldWidth(TMode aMode, int32_t aVersion) {
    // Versions 9, 10, 26 and 27 give brackets 0, 1, 1 and 2, so a numeric count takes 10, 12, 12
    // and 14 bits. Widths change at these limits, so the version must be settled before the header
    // is measured.
    const size_t bracket = aVersion <= 9 ? 0 : (aVersion <= 26 ? 1 : 2);
    return ModeCharacterCountBits[static_cast<size_t>(aMode)][bracket];
}

// One group gives a list of one entry rather than a second group of zero blocks, so code that
// walks the groups meets no empty one.
TECBlocks::TECBlocks(int32_t aECCodewordsPerBlock, TECB aGroup1)
    : ECCodewordsPerBlock(aECCodewordsPerBlock), ECBlocks{aGroup1} {}

TECBlocks::TECBlocks(int32_t aECCodewordsPerBlock, TECB aGroup1, TECB aGroup2)
    : ECCodewordsPerBlock(aECCodewordsPerBlock), ECBlocks{aGroup1, aGroup2} {}

int32_t TECBlocks::GetNumBlocks() const {
    // Version 5 at Q has groups of 2 and 2 blocks, so 4 in all; GetTotalECCodewords multiplies
    // that by 18 to get 72.
    int32_t total = 0;
    for (const TECB& group : ECBlocks)
        total += group.Count;
    return total;
}

TVersion::TVersion(int32_t aVersionNumber, TECBlocks aL, TECBlocks aM, TECBlocks aQ, TECBlocks aH)
    : VersionNumber(aVersionNumber), ECBlocks{aL, aM, aQ, aH}, TotalCodewords(0) {
    // Level L serves for the sum because a version's total does not depend on the level. Version 5
    // gives 1 * (108 + 26) = 134. The list is already filled here, since members are initialised
    // before the constructor body runs.
    const TECBlocks& l = ECBlocks[0];
    for (const TECB& group : l.GetECBlocks())
        TotalCodewords += group.Count * (group.DataCodewords + l.GetECCodewordsPerBlock());
}

const TVersion* TVersion::GetVersionForNumber(int32_t aVersionNumber) {
    // A local static is initialised once even when several threads arrive together. The list is
    // not changed afterwards, so the returned pointers hold until the program ends.
    static const std::vector<TVersion> versions = BuildVersions();
    if (aVersionNumber < 1 || aVersionNumber > 40) return nullptr;
    // Version 1 sits at index 0, which is why the rows in BuildVersions must stay in ascending
    // order without gaps.
    return &versions[static_cast<size_t>(aVersionNumber - 1)];
}

} // namespace qdx
