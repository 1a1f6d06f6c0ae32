/*
 * Builds QR symbols with TMatrixUtil and checks their cells against values of the QR standard.
 * Build makes a finished symbol from uniform codewords, so tests can compare an all-zero symbol
 * with an all-one symbol of the same mask: cells that agree do not depend on the data. Other tests
 * take the bit makers, the mask conditions, the byte matrix and the result record on their own.
 * Coordinates are column first, then row, except in the raw array.
 */
#include "runtime/barcode/qr_matrix.h"
#include "runtime/barcode/qrcode.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace qdx {
namespace {

// Index 0 becomes the leftmost character, so the text reads in the order in which the bits were
// appended.
std::string MatrixBitString(const TBitArray& aBits) {
    std::string s;
    for (int i = 0; i < aBits.GetSize(); ++i)
        s += aBits.Get(i) ? '1' : '0';
    return s;
}

// A symbol of the version whose codewords are all zero bits (aOnes false) or all one bits.
TByteMatrix Build(int aVersion, int aMask, bool aOnes = false) {
    // Version 1 gives 21 modules a side and version 7 gives 45. BuildMatrix refuses a matrix of
    // another size.
    const int dimension = 17 + 4 * aVersion;
    TBitArray bits;
    // The bit count must match the version's capacity in whole codewords, for example 26 x 8 = 208
    // bits for version 1.
    for (int i = 0; i < 8 * TVersion::GetVersionForNumber(aVersion)->GetTotalCodewords(); ++i)
        bits.AppendBit(aOnes);
    TByteMatrix matrix(dimension, dimension);
    TMatrixUtil builder;
    builder.BuildMatrix(bits, TErrorCorrectionLevel(), aVersion, aMask, matrix);
    EXPECT_FALSE(builder.MatrixUtilError());
    return matrix;
}

TEST(QRMatrix, FormatInformationOfLevelL) {
    const std::pair<int, const char*> cases[] = {{0, "111011111000100"}, {7, "110100101110110"}};
    for (const auto& [mask, expected] : cases) {
        TBitArray bits;
        ASSERT_TRUE(TMatrixUtil::MakeTypeInfoBits(TErrorCorrectionLevel(), mask, bits));
        EXPECT_EQ(MatrixBitString(bits), expected);

        // Both copies in the symbol, bit 0 the least significant.
        const TByteMatrix m = Build(1, mask);
        // Column and row of bits 0 to 14 around the top left finder. The list skips row 6 and
        // column 6, which belong to the timing patterns.
        const int places[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                                   {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
        for (int k = 0; k < 15; ++k) {
            // The text starts with bit 14, so bit k stands at index 14 - k.
            const int bit = expected[14 - k] - '0';
            // The second copy is split: bits 0 to 7 run left from column 20 in row 8, and bits 8
            // to 14 run down column 8 from row 14 to row 20.
            EXPECT_EQ(m.Get(places[k][0], places[k][1]), bit) << k;
            if (k < 8)
                EXPECT_EQ(m.Get(20 - k, 8), bit) << k;
            else
                EXPECT_EQ(m.Get(8, 21 - 15 + k), bit) << k;
        }
    }
    // Masks are 0 to 7, so 8 must fail and leave the array empty.
    TBitArray none;
    EXPECT_FALSE(TMatrixUtil::MakeTypeInfoBits(TErrorCorrectionLevel(), 8, none));
    EXPECT_EQ(none.GetSize(), 0);
}

// The 18 bits are the version in six bits, 000111, followed by the twelve-bit BCH remainder 0xC94,
// which gives 0x07C94.
TEST(QRMatrix, VersionInformationOfVersion7) {
    TBitArray bits;
    ASSERT_TRUE(TMatrixUtil::MakeVersionInfoBits(7, bits));
    EXPECT_EQ(MatrixBitString(bits), "000111110010010100");
    EXPECT_EQ(TMatrixUtil::CalculateBCHCode(7, 0x1F25), 0xC94);

    const TByteMatrix m = Build(7, 3);
    for (int k = 0; k < 18; ++k) {
        const int bit = (0x07C94 >> k) & 1;
        // Bit k goes to column k / 3 and row 34 + k % 3 at the bottom left, and to the transposed
        // cell at the top right. Bit 17, for instance, lands at (5, 36) and (36, 5).
        EXPECT_EQ(m.Get(k / 3, 45 - 11 + k % 3), bit) << k;
        EXPECT_EQ(m.Get(45 - 11 + k % 3, k / 3), bit) << k;
    }
}

TEST(QRMatrix, Version1SizeAndTimingPattern) {
    const TByteMatrix m = Build(1, 0);
    EXPECT_EQ(m.Width(), 21);
    EXPECT_EQ(m.Height(), 21);
    // In a 21-module symbol the finders and their separators take 0 to 7 and 13 to 20, which
    // leaves 8 to 12 for the timing pattern.
    for (int i = 8; i <= 12; ++i) {
        EXPECT_EQ(m.Get(i, 6), i % 2 == 0 ? 1 : 0) << i;
        EXPECT_EQ(m.Get(6, i), i % 2 == 0 ? 1 : 0) << i;
    }
    EXPECT_EQ(m.Get(8, 21 - 8), 1); // the dark module
}

TEST(QRMatrix, Version7AlignmentPatterns) {
    // Opposite codewords under the same mask show that data never overwrites an alignment pattern:
    // the expected cells must hold in both symbols.
    const TByteMatrix zeros = Build(7, 0, false);
    const TByteMatrix ones = Build(7, 0, true);
    const std::pair<int, int> centres[] = {{22, 6},  {6, 22},  {22, 22},
                                           {38, 22}, {22, 38}, {38, 38}};
    for (const auto& [cx, cy] : centres)
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                // The larger of the two distances numbers the square rings: 0 is the dark centre,
                // 1 the light ring, 2 the dark border.
                const int ring = std::max(std::abs(dx), std::abs(dy));
                const int expected = ring == 1 ? 0 : 1;
                EXPECT_EQ(zeros.Get(cx + dx, cy + dy), expected) << cx << "," << cy;
                EXPECT_EQ(ones.Get(cx + dx, cy + dy), expected) << cx << "," << cy;
            }
    // (6, 6), (38, 6) and (6, 38) are finder cores, not alignment patterns.
    for (const auto& [cx, cy] : {std::pair{6 - 3, 6 - 3}, {38 + 3, 6 - 3}, {6 - 3, 38 + 3}})
        EXPECT_EQ(zeros.Get(cx, cy), 1);
}

// The cells that do not follow the codewords are the function patterns and the remainder
// bits: exactly dimension^2 - 8 x total codewords in every version.
TEST(QRMatrix, DataTakesExactlyTheCellsLeftByTheFunctionPatterns) {
    for (int version = 1; version <= 40; ++version) {
        // Both symbols use mask 5, so the mask inverts a data cell in both or in neither, and the
        // two values still differ. Only cells independent of the codewords compare equal.
        const TByteMatrix zeros = Build(version, 5, false);
        const TByteMatrix ones = Build(version, 5, true);
        int fixed = 0;
        for (int y = 0; y < zeros.Height(); ++y)
            for (int x = 0; x < zeros.Width(); ++x) {
                // A cell left at -1 in both symbols would compare equal and be counted as fixed.
                ASSERT_NE(zeros.Get(x, y), -1);
                fixed += zeros.Get(x, y) == ones.Get(x, y);
            }
        const int dimension = 17 + 4 * version;
        // Version 1 gives 441 - 8 x 26 = 233 fixed cells.
        EXPECT_EQ(fixed, dimension * dimension -
                             8 * TVersion::GetVersionForNumber(version)->GetTotalCodewords())
            << version;
    }
}

TEST(QRMatrix, MatrixOfAnotherSizeIsRefused) {
    // The list varies width and height separately: version 2 has the right width of 25 but a
    // height of 21. Version 41 comes with the size the formula gives, 17 + 4 x 41 = 181, so
    // comparing sizes alone would not refuse it.
    const std::tuple<int, int, int> cases[] = {
        {1, 20, 20}, {1, 25, 25}, {2, 25, 21}, {0, 13, 13}, {41, 181, 181}};
    for (const auto& [version, width, height] : cases) {
        TByteMatrix m(width, height);
        TMatrixUtil builder;
        builder.BuildMatrix(TBitArray(), TErrorCorrectionLevel(), version, 0, m);
        EXPECT_TRUE(builder.MatrixUtilError()) << version << " " << width;
        // A new matrix is all zeros, so a refusal has to come before the first cell is written or
        // cleared.
        EXPECT_EQ(m.Get(0, 0), 0); // untouched
    }
}

// Many points give another answer when x and y are swapped. Mask 2 inverts where x is a multiple
// of 3, so (3, 1) is inverted and (1, 3) is not. Mask numbers outside 0 to 7 invert nothing.
TEST(QRMatrix, DataMaskConditionsUseColumnXAndRowY) {
    struct Case {
        int mask, x, y;
        bool inverted;
    } const cases[] = {
        {0, 1, 1, true},  {0, 1, 0, false}, {1, 3, 0, true},  {1, 0, 1, false},  {2, 3, 1, true},
        {2, 1, 3, false}, {3, 1, 2, true},  {3, 1, 1, false}, {4, 3, 0, false},  {4, 0, 2, false},
        {4, 6, 1, true},  {5, 2, 3, true},  {5, 1, 5, false}, {6, 1, 1, true},   {6, 1, 3, false},
        {7, 1, 1, false}, {7, 2, 2, false}, {7, 1, 3, true},  {-1, 0, 0, false}, {8, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMaskUtil::GetDataMaskBit(c.mask, c.x, c.y), c.inverted)
            << c.mask << " " << c.x << " " << c.y;
}

TEST(QRMatrix, ByteMatrixCells) {
    TByteMatrix m(3, 2);
    EXPECT_EQ(m.Width(), 3);
    EXPECT_EQ(m.Height(), 2);
    EXPECT_EQ(m.Get(2, 1), 0);
    // A cell is one byte: -1 is stored as 255 and Get reads it back as signed, which is also why
    // Clear(255) gives -1.
    m.SetInteger(2, 1, -1);
    EXPECT_EQ(m.Get(2, 1), -1);
    EXPECT_EQ(m.GetArray()[1][2], 255); // row first
    m.SetBoolean(2, 1, true);
    EXPECT_EQ(m.Get(2, 1), 1);
    m.Clear(255);
    EXPECT_EQ(m.Get(0, 0), -1);
}

TEST(QRMatrix, ResultRecord) {
    TQRCode qr;
    EXPECT_EQ(qr.Mode(), TMode::qmTerminator);
    EXPECT_EQ(qr.Version(), -1);
    EXPECT_EQ(qr.Matrix(), nullptr);
    EXPECT_EQ(qr.At(0, 0), -1); // no matrix: an error, not a crash
    EXPECT_TRUE(qr.QRCodeError());

    ASSERT_TRUE(TEncoder::Encode(QStringLiteral("QR"), 0, TErrorCorrectionLevel(), qr));
    EXPECT_EQ(qr.Mode(), TMode::qmAlphanumeric);
    ASSERT_NE(qr.ECLevel(), nullptr);
    EXPECT_EQ(qr.ECLevel()->Bits(), 1);
    EXPECT_FALSE(qr.IsValid()); // the counts are not part of an encoding
    // The counts have to add up: 19 + 7 = 26 is valid, while 19 + 6 = 25 is not.
    qr.SetAll(1, 26, 19, 1, 7, 21);
    EXPECT_TRUE(qr.IsValid());
    qr.SetAll(1, 26, 19, 1, 6, 21);
    EXPECT_FALSE(qr.IsValid());
    for (int m : {-1, 8})
        EXPECT_FALSE(TQRCode::IsValidMaskPattern(m));
}

} // namespace
} // namespace qdx
