/*
 * Supplies the constant data behind Data Matrix symbols: the attributes of each symbol size, and
 * the GF(256) products and Reed-Solomon generators for their error correction. MulSlow computes a
 * product bit by bit and is the source of both the multiplication table, which GFMul reads, and
 * the packed generators, which Generator slices. The generators lie in one flat array without an
 * index, so TotalLength, MakeGenerators and Generator must all walk kDegrees in the same order. A
 * size with a new block error length therefore needs its degree added to kDegrees.
 */
#include "runtime/barcode/datamatrix_tables.h"
#include "runtime/barcode/datamatrix.h"

namespace qdx {

using enum TECC200Size;

// Symbol attributes of every ECC 200 size: Rows, Cols, RegionRows, RegionCols, RegionVCount,
// RegionHCount, MappingMatrixRows, MappingMatrixCols, DataLength, ErrorLength, BlockDataLength,
// BlockErrorLength, BlockCount. In 144x144 two of the ten blocks hold one data codeword less.
const std::array<TECC200SymbolParam, 31> ECC200SymbolParams = {{
    {ecc200_Autosize, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {ecc200_10x10, 10, 10, 8, 8, 1, 1, 8, 8, 3, 5, 3, 5, 1},
    {ecc200_12x12, 12, 12, 10, 10, 1, 1, 10, 10, 5, 7, 5, 7, 1},
    {ecc200_14x14, 14, 14, 12, 12, 1, 1, 12, 12, 8, 10, 8, 10, 1},
    {ecc200_16x16, 16, 16, 14, 14, 1, 1, 14, 14, 12, 12, 12, 12, 1},
    {ecc200_18x18, 18, 18, 16, 16, 1, 1, 16, 16, 18, 14, 18, 14, 1},
    {ecc200_20x20, 20, 20, 18, 18, 1, 1, 18, 18, 22, 18, 22, 18, 1},
    {ecc200_22x22, 22, 22, 20, 20, 1, 1, 20, 20, 30, 20, 30, 20, 1},
    {ecc200_24x24, 24, 24, 22, 22, 1, 1, 22, 22, 36, 24, 36, 24, 1},
    {ecc200_26x26, 26, 26, 24, 24, 1, 1, 24, 24, 44, 28, 44, 28, 1},
    {ecc200_32x32, 32, 32, 14, 14, 2, 2, 28, 28, 62, 36, 62, 36, 1},
    {ecc200_36x36, 36, 36, 16, 16, 2, 2, 32, 32, 86, 42, 86, 42, 1},
    {ecc200_40x40, 40, 40, 18, 18, 2, 2, 36, 36, 114, 48, 114, 48, 1},
    {ecc200_44x44, 44, 44, 20, 20, 2, 2, 40, 40, 144, 56, 144, 56, 1},
    {ecc200_48x48, 48, 48, 22, 22, 2, 2, 44, 44, 174, 68, 174, 68, 1},
    {ecc200_52x52, 52, 52, 24, 24, 2, 2, 48, 48, 204, 84, 102, 42, 2},
    {ecc200_64x64, 64, 64, 14, 14, 4, 4, 56, 56, 280, 112, 140, 56, 2},
    {ecc200_72x72, 72, 72, 16, 16, 4, 4, 64, 64, 368, 144, 92, 36, 4},
    {ecc200_80x80, 80, 80, 18, 18, 4, 4, 72, 72, 456, 192, 114, 48, 4},
    {ecc200_88x88, 88, 88, 20, 20, 4, 4, 80, 80, 576, 224, 144, 56, 4},
    {ecc200_96x96, 96, 96, 22, 22, 4, 4, 88, 88, 696, 272, 174, 68, 4},
    {ecc200_104x104, 104, 104, 24, 24, 4, 4, 96, 96, 816, 336, 136, 56, 6},
    {ecc200_120x120, 120, 120, 18, 18, 6, 6, 108, 108, 1050, 408, 175, 68, 6},
    {ecc200_132x132, 132, 132, 20, 20, 6, 6, 120, 120, 1304, 496, 163, 62, 8},
    {ecc200_144x144, 144, 144, 22, 22, 6, 6, 132, 132, 1558, 620, 156, 62, 10},
    {ecc200_8x18, 8, 18, 6, 16, 1, 1, 6, 16, 5, 7, 5, 7, 1},
    {ecc200_8x32, 8, 32, 6, 14, 1, 2, 6, 28, 10, 11, 10, 11, 1},
    {ecc200_12x26, 12, 26, 10, 24, 1, 1, 10, 24, 16, 14, 16, 14, 1},
    {ecc200_12x36, 12, 36, 10, 16, 1, 2, 10, 32, 22, 18, 22, 18, 1},
    {ecc200_16x36, 16, 36, 14, 16, 1, 2, 14, 32, 32, 24, 32, 24, 1},
    {ecc200_16x48, 16, 48, 14, 22, 1, 2, 14, 44, 49, 28, 49, 28, 1},
}};

namespace ecc200 {
namespace {

// Bit 8 is part of the constant, so the XOR in MulSlow clears the overflow bit and folds the rest
// back into a byte.
constexpr int kFieldPoly = 0x12D;

// Shift-and-add multiplication without carries: x is a times the power of two that belongs to the
// current bit of b. For 0x80 times 2, x becomes 0x100, is reduced to 0x2D, and the second bit of b
// adds that to the result.
constexpr uint8_t MulSlow(uint8_t a, uint8_t b) {
    int result = 0;
    int x = a;
    for (int y = b; y != 0; y >>= 1) {
        if (y & 1) result ^= x;
        x <<= 1;
        if (x & 0x100) x ^= kFieldPoly;
    }
    return static_cast<uint8_t>(result);
}

// Takes 64 KB, but a lookup needs no special case for zero, whose row and column are simply 0.
constexpr std::array<std::array<uint8_t, 256>, 256> MakeMulTable() {
    std::array<std::array<uint8_t, 256>, 256> table{};
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            table[a][b] = MulSlow(static_cast<uint8_t>(a), static_cast<uint8_t>(b));
    return table;
}

// Being const and not constexpr, this table cannot be read in constant expressions, so
// MakeGenerators has to call MulSlow itself.
const auto kMul = MakeMulTable();

// Every block error length the size table uses.
constexpr std::array<int, 16> kDegrees = {5,  7,  10, 11, 12, 14, 18, 20,
                                          24, 28, 36, 42, 48, 56, 62, 68};

// Coefficients of all generators one after the other, each degree + 1 long, in kDegrees order.
constexpr int TotalLength() {
    // The extra 1 is for the leading coefficient; the sixteen degrees add up to 461, so the array
    // has 477 entries.
    int total = 0;
    for (int degree : kDegrees)
        total += degree + 1;
    return total;
}

constexpr std::array<uint8_t, TotalLength()> MakeGenerators() {
    std::array<uint8_t, TotalLength()> all{};
    int offset = 0;
    for (int degree : kDegrees) {
        // Multiply (x - 2^i) in, i = 1..degree; subtraction is addition in GF(2^8).
        std::array<uint8_t, 69> poly{};
        // Starts from the constant polynomial 1. The 69 entries are enough for the largest degree,
        // 68, and its leading 1.
        poly[0] = 1;
        uint8_t root = 1;
        for (int i = 1; i <= degree; ++i) {
            root = MulSlow(root, 2);
            // Runs downwards because poly[k - 1] must still hold its value from before this
            // factor. Degree 1 gives {2, 1}; the factor for 4 then gives {8, 6, 1}, that is x^2 +
            // 6x + 8.
            for (int k = i; k > 0; --k)
                poly[k] = poly[k - 1] ^ MulSlow(poly[k], root);
            poly[0] = MulSlow(poly[0], root);
        }
        for (int k = 0; k <= degree; ++k)
            all[offset + k] = poly[k];
        offset += degree + 1;
    }
    return all;
}

constexpr auto kGenerators = MakeGenerators();

} // namespace

uint8_t GFMul(uint8_t a, uint8_t b) {
    return kMul[a][b];
}

// Skips the generators of the degrees before the wanted one: degree 10 starts at 6 + 8 = 14 and
// spans 11 entries. The span points into static storage, so it stays valid.
std::span<const uint8_t> Generator(int aDegree) {
    int offset = 0;
    for (int degree : kDegrees) {
        if (degree == aDegree)
            return std::span<const uint8_t>(kGenerators).subspan(offset, degree + 1);
        offset += degree + 1;
    }
    return {};
}

} // namespace ecc200
} // namespace qdx
