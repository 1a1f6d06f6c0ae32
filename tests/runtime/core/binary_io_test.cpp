/*
 * Pins the byte format of TBinaryWriter and reads it back with TBinaryReader. Writer tests compare
 * hex text, so a change of byte order or length prefix shows even if both classes change together.
 * Reader tests cover round trips and the EReadError raised when the input is too short or a length
 * is impossible.
 */
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "support/hex.h"

#include <gtest/gtest.h>

using namespace qdx;
using qdx::test::ToHex;

TEST(BinaryWriter, FixedWidthsAreLittleEndian) {
    QByteArray out;
    TBinaryWriter w(out);
    w.WriteBool(true);
    w.WriteInt16(-2);
    w.WriteInt32(3100);
    w.WriteInt64(0x0102030405060708);
    w.WriteSingle(1.0f);
    w.WriteDouble(-2.0);
    // 3100 is 0x0C1C and so comes out as 1C 0C 00 00; 1.0f is 0x3F800000 and ends in 80 3F.
    EXPECT_EQ(ToHex(out), "01 FE FF 1C 0C 00 00 08 07 06 05 04 03 02 01 00 00 80 3F "
                          "00 00 00 00 00 00 00 C0");
}

struct StringCase {
    qsizetype bytes;
    const char* prefix;
};

class StringLength : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringLength, PrefixIsSevenBitEncodedByteCount) {
    const auto [bytes, prefix] = GetParam();
    QByteArray out;
    TBinaryWriter(out).WriteString(QString(bytes, QLatin1Char('a')));
    const std::string expected = prefix;
    // A prefix of n bytes is 3n - 1 characters of hex text, so (size + 1) / 3 recovers n: "80 01"
    // has 5 characters and gives 2.
    ASSERT_EQ(out.size(), bytes + qsizetype((expected.size() + 1) / 3));
    EXPECT_EQ(ToHex(out.left((expected.size() + 1) / 3)), expected);
    EXPECT_EQ(TBinaryReader(out).ReadString().size(), bytes);
}

// The lengths sit at the edges of the seven-bit groups: 127 is the last to fit one byte, 128 needs
// two and 16384 needs three.
INSTANTIATE_TEST_SUITE_P(Lengths, StringLength,
                         ::testing::Values(StringCase{0, "00"}, StringCase{127, "7F"},
                                           StringCase{128, "80 01"}, StringCase{16384, "80 80 01"}),
                         [](const auto& info) {
                             return "bytes" + std::to_string(info.param.bytes);
                         });

TEST(BinaryWriter, StringLengthCountsUtf8BytesNotCharacters) {
    QByteArray out;
    TBinaryWriter(out).WriteString(QString::fromUtf8("\xC3\xA9\xE2\x82\xAC")); // é€
    EXPECT_EQ(ToHex(out), "05 C3 A9 E2 82 AC");
    EXPECT_EQ(TBinaryReader(out).ReadString(), QString::fromUtf8("\xC3\xA9\xE2\x82\xAC"));
}

TEST(BinaryReader, RoundTripsEveryWidth) {
    QByteArray out;
    TBinaryWriter w(out);
    w.WriteBool(false);
    w.WriteByte(200);
    w.WriteUInt16(65535);
    w.WriteInt32(-7);
    // Above the signed 32-bit range, so a reader that went through a signed type would return a
    // negative number.
    w.WriteUInt32(4000000000u);
    w.WriteInt64(-1234567890123);
    w.WriteSingle(0.1f);
    w.WriteDouble(3.25);
    TBinaryReader r(out);
    EXPECT_FALSE(r.ReadBool());
    EXPECT_EQ(r.ReadByte(), 200);
    EXPECT_EQ(r.ReadUInt16(), 65535);
    EXPECT_EQ(r.ReadInt32(), -7);
    EXPECT_EQ(r.ReadUInt32(), 4000000000u);
    EXPECT_EQ(r.ReadInt64(), -1234567890123);
    EXPECT_EQ(r.ReadSingle(), 0.1f);
    EXPECT_EQ(r.ReadDouble(), 3.25);
    EXPECT_TRUE(r.AtEnd());
}

TEST(BinaryReader, RefusesWhatRunsPastTheEnd) {
    // A string claiming 16384 bytes with three behind it, a 32-bit value with two bytes left, a
    // length prefix that never ends, and one whose fifth byte overflows 32 bits.
    for (const char* hex : {"80 80 01 61 62 63", "01 02", "FF FF FF FF FF FF", "FF FF FF FF 7F"}) {
        const QByteArray bytes = qdx::test::FromHex(hex);
        TBinaryReader r(bytes);
        // Only the two-byte input is read as an integer; the others are read as strings. The casts
        // to void give both branches one type.
        EXPECT_THROW(bytes.size() == 2 ? (void)r.ReadInt32() : (void)r.ReadString(), EReadError)
            << hex;
    }
}

TEST(BinaryReader, CheckCountBoundsCountsByTheBytesLeft) {
    const QByteArray bytes(16, '\0');
    TBinaryReader r(bytes);
    // Four items of four bytes use exactly the 16 bytes left; five would need 20.
    EXPECT_EQ(r.CheckCount(4, 4), 4);
    EXPECT_THROW(r.CheckCount(5, 4), EReadError);
    EXPECT_THROW(r.CheckCount(-1, 1), EReadError);
    // The low 32 bits of this count are zero, so it must be checked before any narrowing.
    EXPECT_THROW(r.CheckCount(int64_t(1) << 40, 1), EReadError);
}
