/*
 * The error correction of QR symbols is checked from the arithmetic upwards: field tables,
 * polynomials, the generator, block sizes and finally the interleaved codewords.
 * TReedSolomonEncoder works in place on an array of data followed by free slots, while
 * TEncoder::GenerateECBytes returns the same codewords by another route, and the last test holds
 * the two against each other. Bytes and BitsOf convert between TBitArray and byte vectors, since
 * InterleaveWithECBytes takes and fills bit arrays. Expected values come from worked examples, the
 * version table and direct division.
 */
#include "runtime/barcode/galois.h"
#include "runtime/barcode/qrcode.h"

#include <gtest/gtest.h>

namespace qdx {
namespace {

std::vector<uint8_t> Bytes(const TBitArray& aBits) {
    std::vector<uint8_t> bytes(static_cast<size_t>(aBits.GetSizeInBytes()));
    aBits.ToBytes(0, bytes, 0, aBits.GetSizeInBytes());
    return bytes;
}

TBitArray BitsOf(const std::vector<uint8_t>& aBytes) {
    TBitArray bits;
    for (uint8_t b : aBytes)
        bits.AppendBits(b, 8);
    return bits;
}

TEST(QRErrorCorrection, FieldTables) {
    const TGenericGF& field = TGenericGF::QRCodeField256();
    // Powers of 2: after 128 the doubling leaves the byte range and is reduced by 0x11D, so 256
    // becomes 29.
    const int expStart[] = {1, 2, 4, 8, 16, 32, 64, 128, 29};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(field.Exp(i), expStart[i]) << i;
    // The 255 non-zero elements form one cycle, so exponent 255 is back at 1.
    EXPECT_EQ(field.Exp(255), 1);
    EXPECT_EQ(field.Log(2), 1);
    // Every non-zero element times its inverse is 1.
    for (int a = 1; a < 256; ++a)
        EXPECT_EQ(field.Multiply(a, field.Inverse(a)), 1) << a;
    // Zero has no inverse; the answer 0 marks that case, and a caller has to rule it out
    // beforehand.
    EXPECT_EQ(field.Inverse(0), 0);
    EXPECT_EQ(field.Multiply(0, 7), 0);
}

TEST(QRErrorCorrection, GeneratorOfDegree7) {
    const TGenericGF& field = TGenericGF::QRCodeField256();
    TReedSolomonEncoder encoder(field);
    const TGenericGFPoly& generator = encoder.BuildGenerator(7);
    // Degree 7 has eight coefficients, highest power first. The generator is the product of x -
    // 2^i for i = 0 to 6, so the constant term is 2 to the power 0 + 1 + ... + 6 = 21, which is
    // 117.
    EXPECT_EQ(generator.GetCoefficients(),
              (std::vector<int32_t>{1, 127, 122, 154, 164, 11, 68, 117}));
    std::vector<int32_t> exponents;
    for (int32_t c : generator.GetCoefficients())
        exponents.push_back(field.Log(c));
    EXPECT_EQ(exponents, (std::vector<int32_t>{0, 87, 229, 146, 149, 238, 102, 21}));
}

TEST(QRErrorCorrection, PolynomialOperationsThatCannotBeDoneAnswerNothing) {
    const TGenericGF& field = TGenericGF::QRCodeField256();
    // The arithmetic is the same as in the shared field, but it is a separate object. Polynomials
    // over the two are still refused as operands of one operation.
    const TGenericGF other(0x11D, 256, 0);
    const TGenericGFPoly p(field, {0, 0, 3, 1}); // leading zeros dropped
    EXPECT_EQ(p.GetDegree(), 1);
    EXPECT_TRUE(TGenericGFPoly(field, {0, 0}).IsZero());
    EXPECT_FALSE(p.Divide(field.GetZero()).has_value());
    EXPECT_FALSE(p.AddOrSubtract(TGenericGFPoly(other, {1})).has_value());
    EXPECT_FALSE(p.Multiply(TGenericGFPoly(other, {1})).has_value());
    EXPECT_FALSE(p.MultiplyByMonomial(-1, 1).has_value());
    EXPECT_FALSE(field.BuildMonomial(-1, 1).has_value());
    // (3x + 1) / (x + 1): quotient 3, remainder 1 + 3 = 2.
    const auto qr = p.Divide(TGenericGFPoly(field, {1, 1}));
    ASSERT_TRUE(qr.has_value());
    EXPECT_EQ(qr->first.GetCoefficients(), (std::vector<int32_t>{3}));
    EXPECT_EQ(qr->second.GetCoefficients(), (std::vector<int32_t>{2}));
}

TEST(QRErrorCorrection, EncodeLeavesArraysWithoutRoomAlone) {
    TReedSolomonEncoder encoder(TGenericGF::QRCodeField256());
    const std::vector<int32_t> original = {5, 6, 7};
    // Counts of 0 and -1 ask for nothing. With 3 the correction would take up the whole array and
    // leave no data codeword, and 4 is longer than the array.
    for (int ecBytes : {0, -1, 3, 4}) {
        std::vector<int32_t> block = original;
        encoder.Encode(block, ecBytes);
        EXPECT_EQ(block, original) << ecBytes;
    }
}

struct BlockCase {
    // The inputs: codewords in the symbol, data codewords among them, number of blocks, and the
    // block asked for, counted from 0.
    int total, data, blocks, id;
    int dataInBlock, ecInBlock;
};

TEST(QRErrorCorrection, BlockSizes) {
    // For version 10, 346 / 4 gives 86 codewords a block and 274 / 4 gives 68 data codewords. The
    // two longer blocks have 87 and 69, so all four are left with 18 for correction.
    const BlockCase cases[] = {
        {26, 19, 1, 0, 19, 7},     // version 1
        {134, 108, 1, 0, 108, 26}, // version 5
        {346, 274, 4, 0, 68, 18},  // version 10: 346 mod 4 = 2 longer blocks at the end
        {346, 274, 4, 1, 68, 18},  {346, 274, 4, 2, 69, 18}, {346, 274, 4, 3, 69, 18},
    };
    for (const BlockCase& c : cases) {
        int dataInBlock = 0;
        int ecInBlock = 0;
        ASSERT_TRUE(TEncoder::GetNumDataBytesAndNumECBytesForBlockID(c.total, c.data, c.blocks,
                                                                     c.id, dataInBlock, ecInBlock));
        EXPECT_EQ(dataInBlock, c.dataInBlock) << c.total << " " << c.id;
        EXPECT_EQ(ecInBlock, c.ecInBlock) << c.total << " " << c.id;
    }
    int dataInBlock = 0;
    int ecInBlock = 0;
    // Four blocks have the ids 0 to 3, so 4 is refused.
    EXPECT_FALSE(
        TEncoder::GetNumDataBytesAndNumECBytesForBlockID(346, 274, 4, 4, dataInBlock, ecInBlock));
}

TEST(QRErrorCorrection, BlockSizesFollowTheVersionTableEverywhere) {
    for (int number = 1; number <= 40; ++number) {
        const TVersion* version = TVersion::GetVersionForNumber(number);
        ASSERT_NE(version, nullptr);
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(std::to_string(number) + "/" + std::to_string(level));
            const TECBlocks& blocks = version->GetECBlocksForOrdinal(level);
            const int total = version->GetTotalCodewords();
            const int data = total - blocks.GetTotalECCodewords();
            int checkTotal = 0;
            // Runs on across the groups of a level, because block ids number the whole symbol and
            // not a single group.
            int id = 0;
            for (const TECB& group : blocks.GetECBlocks()) {
                checkTotal += group.Count * (group.DataCodewords + blocks.GetECCodewordsPerBlock());
                for (int i = 0; i < group.Count; ++i, ++id) {
                    int dataInBlock = 0;
                    int ecInBlock = 0;
                    ASSERT_TRUE(TEncoder::GetNumDataBytesAndNumECBytesForBlockID(
                        total, data, blocks.GetNumBlocks(), id, dataInBlock, ecInBlock));
                    EXPECT_EQ(dataInBlock, group.DataCodewords);
                    EXPECT_EQ(ecInBlock, blocks.GetECCodewordsPerBlock());
                }
            }
            EXPECT_EQ(checkTotal, total); // the same sum at every level
        }
    }
    EXPECT_EQ(TVersion::GetVersionForNumber(0), nullptr);
    EXPECT_EQ(TVersion::GetVersionForNumber(41), nullptr);
}

TEST(QRErrorCorrection, Version10InterleavesColumnsAcrossTheBlocks) {
    // Each codeword holds its own index modulo 256, so the output shows where a value came from:
    // 272 appears as 16.
    std::vector<uint8_t> data(274);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);
    TBitArray result;
    ASSERT_TRUE(TEncoder::InterleaveWithECBytes(BitsOf(data), 346, 274, 4, result));
    const std::vector<uint8_t> out = Bytes(result);
    ASSERT_EQ(out.size(), 346u);
    // Blocks start at data codewords 0, 68, 136 and 205.
    EXPECT_EQ((std::vector<uint8_t>(out.begin(), out.begin() + 4)),
              (std::vector<uint8_t>{0, 68, 136, 205}));
    // The 68th codewords of all four blocks, then the 69th of blocks 2 and 3 alone.
    EXPECT_EQ((std::vector<uint8_t>(out.begin() + 268, out.begin() + 274)),
              (std::vector<uint8_t>{67, 135, 203, 272 & 0xFF, 204, 273 & 0xFF}));
    // Correction codewords follow the 274 data codewords and are interleaved as well. The first
    // belongs to block 0, and the last, at 274 + 17 x 4 + 3 = 345, is the eighteenth of block 3.
    const std::vector<uint8_t> block0(data.begin(), data.begin() + 68);
    const std::vector<uint8_t> block3(data.begin() + 205, data.end());
    EXPECT_EQ(out[274], TEncoder::GenerateECBytes(block0, 18)[0]);
    EXPECT_EQ(out[345], TEncoder::GenerateECBytes(block3, 18)[17]);
}

TEST(QRErrorCorrection, StreamOneByteShortAppendsNothing) {
    TBitArray result;
    // One bit is already there, so the size check also shows that a failed call keeps earlier
    // content.
    result.AppendBit(true);
    EXPECT_FALSE(
        TEncoder::InterleaveWithECBytes(BitsOf(std::vector<uint8_t>(18)), 26, 19, 1, result));
    EXPECT_EQ(result.GetSize(), 1);
}

// ISO/IEC 18004 Annex I: "01234567" as a 1-M symbol (16 data, 10 EC codewords in one block).
TEST(QRErrorCorrection, Annex1Example) {
    TBitArray stream;
    TEncoder::AppendModeInfo(TMode::qmNumeric, stream);
    ASSERT_TRUE(TEncoder::AppendLengthInfo(8, 1, TMode::qmNumeric, stream));
    ASSERT_TRUE(TEncoder::AppendBytes(QStringLiteral("01234567"), TMode::qmNumeric, stream, 0));
    // Mode, count and digits take 4 + 10 + 27 = 41 bits. The terminator and three fill bits bring
    // them to 48, or six codewords, and ten pads complete the 16.
    ASSERT_TRUE(TEncoder::TerminateBits(16, stream));
    EXPECT_EQ(Bytes(stream),
              (std::vector<uint8_t>{0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11,
                                    0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11}));
    TBitArray codewords;
    ASSERT_TRUE(TEncoder::InterleaveWithECBytes(stream, 26, 16, 1, codewords));
    // With a single block interleaving changes no order, so the ten correction codewords start
    // right at index 16.
    const std::vector<uint8_t> all = Bytes(codewords);
    EXPECT_EQ((std::vector<uint8_t>(all.begin() + 16, all.end())),
              (std::vector<uint8_t>{0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));
}

// The block codewords come from a shift register over tables; they must be the remainder of
// the polynomial division for every block size, long or short.
TEST(QRErrorCorrection, BlockCodewordsEqualThePolynomialDivision) {
    struct Case {
        size_t data;
        // The sizes go to the edges: with no data at all Encode leaves its array alone, so seven
        // zeros are expected, and 15 + 30 has more correction than data.
        int32_t ec;
    } const cases[] = {{0, 7}, {1, 1}, {19, 7}, {15, 30}, {122, 30}, {40, 68}, {3, 255}};
    for (const Case& c : cases) {
        std::vector<uint8_t> data(c.data);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>(i * 37 + 11);
        std::vector<int32_t> toEncode(data.begin(), data.end());
        // Encode needs the free slots at the end and overwrites them with the remainder; the data
        // in front is skipped when the expected bytes are taken.
        toEncode.resize(c.data + static_cast<size_t>(c.ec), 0);
        TReedSolomonEncoder(TGenericGF::QRCodeField256()).Encode(toEncode, c.ec);
        const std::vector<uint8_t> expected(toEncode.begin() + static_cast<ptrdiff_t>(c.data),
                                            toEncode.end());
        EXPECT_EQ(TEncoder::GenerateECBytes(data, c.ec), expected) << c.data << "+" << c.ec;
    }
}

} // namespace
} // namespace qdx
