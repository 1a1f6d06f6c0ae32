/*
 * Pins down the Data Matrix encoder stage by stage: data bytes become codewords, these are padded
 * and extended with error correction, and the result is drawn as a module matrix. The first stages
 * are compared with literal codewords, while error correction is checked algebraically, by
 * evaluating blocks as polynomials over GF(256) at the roots they must have. The symbol tests go
 * through CalcECC200 and look at sizes, corner modules and refusals. The size table has a
 * consistency test of its own, and the last test compares parallel encodings with sequential ones.
 */
#include "datamatrix_test_util.h"
#include "runtime/barcode/datamatrix.h"
#include "runtime/barcode/datamatrix_tables.h"
#include "runtime/core/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace qdx;
using qdx::test::MatrixRows;

namespace {

// The iterator constructor converts the ints to bytes, so expected codewords can be written as
// plain numbers; a value outside 0 to 255 would wrap.
std::vector<uint8_t> Words(std::initializer_list<int> aValues) {
    return std::vector<uint8_t>(aValues.begin(), aValues.end());
}

// A count of 0 gives an empty array, which the threads test uses for its first text.
QByteArray Repeated(char aByte, int aCount) {
    return QByteArray(aCount, aByte);
}

// Indexes by enum value, so it is right only while the table keeps the enum's order; the Size
// check in SizesAreConsistent guards that from entry 1 on.
const TECC200SymbolParam& Param(TECC200Size aSize) {
    return ECC200SymbolParams[static_cast<size_t>(aSize)];
}

// Evaluates the polynomial (first coefficient the highest power) at aX in GF(256).
uint8_t Evaluate(const std::vector<uint8_t>& aPoly, uint8_t aX) {
    uint8_t value = 0;
    // Horner's scheme, with XOR as the addition of GF(256): {1, 3} at 2 gives 1, then 2 ^ 3 = 1.
    // An empty polynomial gives 0.
    for (uint8_t c : aPoly)
        value = ecc200::GFMul(value, aX) ^ c;
    return value;
}

} // namespace

TEST(DataMatrixCodewords, EncodesDigitPairsShiftsAndBase256Runs) {
    struct Case {
        QByteArray data;
        std::vector<uint8_t> codewords;
    };
    // A digit pair becomes its value plus 130 (12 gives 142), another ASCII character its code
    // plus 1 ('A', 65, gives 66). A lone 200 takes the shift 235 and 200 - 127 = 73. After the
    // latch, a codeword at position p gains (149 * p) % 255 + 1, modulo 256: the length 3 at
    // position 2 gains 44 and becomes 47, the first 200 at position 3 gains 193 and becomes 137.
    const Case cases[] = {
        {"", {}},
        {"123456", Words({142, 164, 186})},
        {"1A", Words({50, 66})},
        {"A1", Words({66, 50})},
        {Repeated(char(200), 1), Words({235, 73})},
        // latch, then length 3 and the three bytes, each randomised by stream position
        {Repeated(char(200), 3), Words({231, 47, 137, 31, 180})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ECC200Codewords(c.data), c.codewords) << c.data.toHex().toStdString();
}

TEST(DataMatrixCodewords, PadsWithTheRandomisedPadSequence) {
    // This size holds three data codewords, so empty data shows pads alone. The first is a plain
    // 129; a later one at position p gains (149 * p) % 253 + 1, less 254 if the sum passes 254:
    // 129 + 46 = 175, then 129 + 195 - 254 = 70.
    const auto empty = ECC200AddErrorCorrection({}, Param(TECC200Size::ecc200_10x10));
    EXPECT_EQ(std::vector<uint8_t>(empty.begin(), empty.begin() + 3), Words({129, 175, 70}));

    // Two data codewords leave one pad, at position 3. It is 129 and not 70, because the first pad
    // stays unrandomised wherever it falls.
    const auto oneA =
        ECC200AddErrorCorrection(ECC200Codewords("1A"), Param(TECC200Size::ecc200_10x10));
    EXPECT_EQ(std::vector<uint8_t>(oneA.begin(), oneA.begin() + 3), Words({50, 66, 129}));
}

TEST(DataMatrixCodewords, LongBase256RunsTakeATwoCodewordLength) {
    // 1555 bytes fill the largest symbol exactly: latch, two length codewords, the bytes.
    const auto words = ECC200Codewords(Repeated(char(0xC8), 1555));
    ASSERT_EQ(words.size(), 1558u);
    EXPECT_EQ(words[0], 231);
    // Undoes the Base 256 randomising. Positions count from 1, so words[1] is position 2. The
    // difference can fall to -255 and % keeps the sign, hence the + 256 before the second modulo.
    const auto unrandomise = [](int value, int position) {
        return ((value - (149 * position) % 255 - 1) % 256 + 256) % 256;
    };
    // A length of 250 or more is split in two: 1555 gives 6 + 249 = 255 and the remainder 55.
    EXPECT_EQ(unrandomise(words[1], 2), 1555 / 250 + 249);
    EXPECT_EQ(unrandomise(words[2], 3), 1555 % 250);
}

TEST(DataMatrixSymbol, ChoosesTheSmallestSizeOfTheShape) {
    struct Case {
        QByteArray data;
        TECC200Size size;
        TECC200Shape shape;
        int rows, cols;
    };
    const QByteArray fifty = Repeated('a', 50); // 50 ASCII codewords
    // Three codewords just fill 10x10. Fifty pass the 44 of 26x26 and so need 32x32; six letters
    // pass the 5 of 8x18 and so need 8x32.
    const Case cases[] = {
        {"", TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square, 10, 10},
        {"123456", TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square, 10, 10},
        {fifty, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square, 32, 32},
        {"ABCDEF", TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Rectangle, 8, 32},
        // a given size wins over the shape
        {"A", TECC200Size::ecc200_16x48, TECC200Shape::ecc200_Square, 16, 48},
        {"A", TECC200Size::ecc200_144x144, TECC200Shape::ecc200_Rectangle, 144, 144},
    };
    for (const auto& c : cases) {
        QByteArray matrix;
        int16_t cols = 0, rows = 0;
        CalcECC200(c.data, c.size, c.shape, matrix, cols, rows);
        EXPECT_EQ(rows, c.rows) << c.data.toStdString();
        EXPECT_EQ(cols, c.cols) << c.data.toStdString();
        ASSERT_EQ(matrix.size(), qsizetype(rows) * cols);
        // The top border alternates from dark at the left, so an even number of columns ends it
        // light; a mirrored matrix fails here.
        EXPECT_EQ(matrix[0], 1) << "top-left module is dark";
        EXPECT_EQ(matrix[cols - 1], 0) << "top-right module is light";
    }
}

TEST(DataMatrixSymbol, RefusesDataThatDoesNotFitAndKeepsTheOutputs) {
    struct Case {
        QByteArray data;
        TECC200Size size;
        TECC200Shape shape;
        const char* error;
    };
    // The limits are passed by one where possible: 1559 letters against 1558 codewords, and 1556
    // high bytes, which need 1559 with the latch and the two length codewords.
    const Case cases[] = {
        // the largest rectangle holds 49 codewords
        {Repeated('a', 50), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Rectangle,
         "MakeCodeword Error"},
        // a given size that is too small fails although 12x12 would hold it
        {"ABCD", TECC200Size::ecc200_10x10, TECC200Shape::ecc200_Square, "MakeCodeword Error"},
        {Repeated('a', 1559), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square,
         "MakeCodeword Error"},
        // far past the codeword buffer
        {Repeated('a', 20000), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square,
         "MakeCodeword Error"},
        {Repeated(char(0xC8), 1556), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square,
         "Base256_Encode Error"},
        {Repeated(char(0xC8), 4000), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square,
         "Base256_Encode Error"},
    };
    for (const auto& c : cases) {
        // The outputs start with recognisable values, so that anything written before the throw
        // shows up below.
        QByteArray matrix("previous");
        int16_t cols = 7, rows = 9;
        try {
            CalcECC200(c.data, c.size, c.shape, matrix, cols, rows);
            // Does not end the test, so the outputs are still compared; an exception of another
            // type escapes and fails the test.
            ADD_FAILURE() << "no error for " << c.data.size() << " bytes";
        } catch (const EQDXError& e) {
            EXPECT_EQ(e.Text(), QString::fromLatin1(c.error));
        }
        EXPECT_EQ(matrix, QByteArray("previous"));
        EXPECT_EQ(cols, 7);
        EXPECT_EQ(rows, 9);
    }
}

TEST(DataMatrixErrorCorrection, EveryBlockOf144x144VanishesAtTheGeneratorRoots) {
    const auto& p = Param(TECC200Size::ecc200_144x144);
    // 1500 letters take one codeword each, which leaves 58 pads, so the blocks cover padding as
    // well.
    QByteArray data;
    for (int i = 0; i < 1500; ++i)
        data.append(char('A' + i % 26));
    const auto words = ECC200AddErrorCorrection(ECC200Codewords(data), p);
    ASSERT_EQ(words.size(), 1558u + 620u);

    // Blocks take positions p mod 10 over both parts: blocks 0..7 carry 156 data codewords,
    // 8 and 9 carry 155, and the first error codeword (1558) belongs to block 8.
    for (int b = 0; b < p.BlockCount; ++b) {
        std::vector<uint8_t> block;
        for (int pos = b; pos < 1558; pos += 10)
            block.push_back(words[pos]);
        EXPECT_EQ(block.size(), b < 8 ? 156u : 155u);
        // 1558 % 10 is 8, so block 8 finds its first error codeword at 1558, block 9 at 1559 and
        // block 0 only at 1560. Starting at 1558 + b would mix the blocks.
        int firstError = 1558;
        while (firstError % 10 != b)
            ++firstError;
        for (int pos = firstError; pos < 1558 + 620; pos += 10)
            block.push_back(words[pos]);
        ASSERT_EQ(block.size(), (b < 8 ? 156u : 155u) + 62u);
        // Data followed by its error codewords is a multiple of the generator, hence zero at 2^1
        // to 2^62. The root is multiplied before use, so 1 itself is not tried.
        uint8_t root = 1;
        for (int i = 1; i <= 62; ++i) {
            root = ecc200::GFMul(root, 2);
            EXPECT_EQ(Evaluate(block, root), 0) << "block " << b << " root " << i;
        }
    }
}

TEST(DataMatrixErrorCorrection, GeneratorsHaveTheirRootsAtPowersOfTwo) {
    for (int degree : {5, 7, 10, 11, 12, 14, 18, 20, 24, 28, 36, 42, 48, 56, 62, 68}) {
        const auto gen = ecc200::Generator(degree);
        ASSERT_EQ(gen.size(), size_t(degree) + 1);
        EXPECT_EQ(gen.back(), 1);
        // Generator puts the constant term first and the leading 1 last, while Evaluate wants the
        // highest power first.
        const std::vector<uint8_t> highFirst(gen.rbegin(), gen.rend());
        uint8_t root = 1;
        // Goes one power past the degree: a polynomial of degree n has at most n roots, so the
        // next power must not vanish.
        for (int i = 1; i <= degree + 1; ++i) {
            root = ecc200::GFMul(root, 2);
            if (i <= degree) {
                EXPECT_EQ(Evaluate(highFirst, root), 0) << degree << "/" << i;
            } else {
                EXPECT_NE(Evaluate(highFirst, root), 0) << degree;
            }
        }
    }
    // A degree without a generator gives an empty vector.
    EXPECT_TRUE(ecc200::Generator(6).empty());
}

TEST(DataMatrixTable, SizesAreConsistent) {
    for (size_t i = 1; i < ECC200SymbolParams.size(); ++i) {
        const auto& p = ECC200SymbolParams[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<size_t>(p.Size), i);
        // The + 2 is the one-module border on both sides of a region; the mapping matrix is what
        // remains without borders. For 10x10 that is 8x8, or 64 / 8 = 8 codewords.
        EXPECT_EQ(p.Rows, (p.RegionRows + 2) * p.RegionVCount);
        EXPECT_EQ(p.Cols, (p.RegionCols + 2) * p.RegionHCount);
        EXPECT_EQ(p.MappingMatrixRows, p.RegionRows * p.RegionVCount);
        EXPECT_EQ(p.MappingMatrixCols, p.RegionCols * p.RegionHCount);
        // every codeword has its eight modules; at most a 2x2 corner is left over
        EXPECT_EQ(p.DataLength + p.ErrorLength, p.MappingMatrixRows * p.MappingMatrixCols / 8);
        EXPECT_EQ(p.ErrorLength, p.BlockErrorLength * p.BlockCount);
        // 144x144 has blocks of 156 and of 155 data codewords, so no single length times ten gives
        // 1558.
        if (p.Size != TECC200Size::ecc200_144x144) {
            EXPECT_EQ(p.DataLength, p.BlockDataLength * p.BlockCount);
        }
    }
}

TEST(DataMatrixThreads, ConcurrentEncodingsGiveTheSequentialResults) {
    std::vector<QByteArray> texts;
    for (int i = 0; i < 8; ++i)
        texts.push_back(QByteArray("Thread ") + QByteArray::number(i * 7919) +
                        Repeated(char(0xC0 + i), i * 5));
    std::vector<QByteArray> expected(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        int16_t cols = 0, rows = 0;
        CalcECC200(texts[i], TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square, expected[i],
                   cols, rows);
    }
    // Sized before the threads start, so no element moves while they run, and each thread writes
    // only its own. The index is captured by value because the loop variable changes meanwhile.
    std::vector<QByteArray> results(texts.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < texts.size(); ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < 20; ++round) {
                int16_t cols = 0, rows = 0;
                QByteArray matrix;
                CalcECC200(texts[i], TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square,
                           matrix, cols, rows);
                if (round == 0 || matrix != results[i]) results[i] = matrix;
            }
        });
    // The results may be read only after the joins, and destroying a thread that is still joinable
    // would terminate the program.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(results, expected);
}
