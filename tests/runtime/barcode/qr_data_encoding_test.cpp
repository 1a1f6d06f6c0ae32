/*
 * The bit stream of a QR symbol is checked stage by stage, before any module is drawn: choice of
 * mode, filtering, mode indicator, count, data bits, terminator and padding. Segment runs the
 * TEncoder steps in their required order and returns the bits as text, which is compared with
 * hand-written groups that Expected expands. Other tests call single steps directly, or
 * EncodeCodewords for the whole chain up to the finished codewords. The last one pins the bit
 * order of TBitArray, on which all the other expectations rest.
 */
#include "runtime/barcode/qrcode.h"

#include <gtest/gtest.h>

#include <string>

namespace qdx {
namespace {

// Reads from aFrom up to but not including aTo; a negative aTo means the end of the array.
// BitString(bits, 71, 80) gives nine characters.
std::string BitString(const TBitArray& aBits, int aFrom = 0, int aTo = -1) {
    std::string s;
    for (int i = aFrom; i < (aTo < 0 ? aBits.GetSize() : aTo); ++i)
        s += aBits.Get(i) ? '1' : '0';
    return s;
}

// Expected bits written as groups of bits and "xHH" bytes; spaces only for reading.
std::string Expected(const std::string& aGroups) {
    std::string bits;
    for (size_t i = 0; i < aGroups.size(); ++i) {
        if (aGroups[i] == 'x') {
            const int byte = std::stoi(aGroups.substr(i + 1, 2), nullptr, 16);
            for (int b = 7; b >= 0; --b)
                bits += (byte >> b) & 1 ? '1' : '0';
            // Steps over the two hex digits, which would otherwise be read again as bits: the 3 of
            // x31 would be ignored, but its 1 would add a stray bit.
            i += 2;
        } else if (aGroups[i] == '0' || aGroups[i] == '1') {
            bits += aGroups[i];
        }
    }
    return bits;
}

// Mode indicator, count and data bits of the text's segment at version 1.
std::string Segment(const QString& aText, int aOption) {
    // ChooseMode may rewrite the option, and the later steps need the rewritten value: "abc" goes
    // in with 0 and is filtered and written with 3.
    int option = aOption;
    const TMode mode = TEncoder::ChooseMode(aText, option);
    const QString filtered = TEncoder::FilterContent(aText, mode, option);
    // The data is built in an array of its own first, because the count that precedes it in the
    // segment depends on its size in byte mode.
    TBitArray data;
    EXPECT_TRUE(TEncoder::AppendBytes(filtered, mode, data, option));
    TBitArray segment;
    TEncoder::AppendModeInfo(mode, segment);
    // Byte mode counts the bytes written, byte order mark included, while the other modes count
    // characters. U+00E9 under option 5 is one character but counts 2, and ten digits under option
    // 4 count 13.
    const int count =
        mode == TMode::qmByte ? data.GetSizeInBytes() : static_cast<int>(filtered.size());
    EXPECT_TRUE(TEncoder::AppendLengthInfo(count, 1, mode, segment));
    segment.AppendBitArray(data);
    return BitString(segment);
}

struct SegmentCase {
    const char16_t* text;
    int option;
    const char* bits;
};

TEST(QRDataEncoding, SegmentBitsUnderEachOption) {
    // Option 0 picks the mode from the text; 1 forces digits, 2 alphanumeric, 3 ISO-8859-1 bytes,
    // 4 UTF-8 behind a byte order mark and 5 plain UTF-8. A forced mode drops what it cannot hold
    // instead of failing, so "AC-42" under 1 is just 42, and "abc" leaves a count of zero. In
    // "AC-42" under 0, A and C give 45 x 10 + 12 = 462, "-" and 4 give 45 x 41 + 4 = 1849, and the
    // 2 stands alone.
    const SegmentCase cases[] = {
        // Groups of three digits in 10 bits, a last single digit in 4.
        {u"0123456789", 0, "0001 0000001010 0000001100 0101011001 1010100110 1001"},
        {u"0123456789", 1, "0001 0000001010 0000001100 0101011001 1010100110 1001"},
        {u"0123456789", 2,
         "0010 000001010 00000000001 00001011101 00010111001 00100010101 00101110001"},
        {u"0123456789", 3, "0100 00001010 x30 x31 x32 x33 x34 x35 x36 x37 x38 x39"},
        {u"0123456789", 4, "0100 00001101 xEF xBB xBF x30 x31 x32 x33 x34 x35 x36 x37 x38 x39"},
        {u"0123456789", 5, "0100 00001010 x30 x31 x32 x33 x34 x35 x36 x37 x38 x39"},
        // Pairs as 45 x first + second in 11 bits, a last single character in 6.
        {u"AC-42", 0, "0010 000000101 00111001110 11100111001 000010"},
        {u"AC-42", 1, "0001 0000000010 0101010"},
        {u"AC-42", 2, "0010 000000101 00111001110 11100111001 000010"},
        {u"AC-42", 3, "0100 00000101 x41 x43 x2D x34 x32"},
        {u"AC-42", 4, "0100 00001000 xEF xBB xBF x41 x43 x2D x34 x32"},
        {u"AC-42", 5, "0100 00000101 x41 x43 x2D x34 x32"},
        {u"abc", 0, "0100 00000011 x61 x62 x63"},
        {u"abc", 1, "0001 0000000000"},
        {u"abc", 2, "0010 000000000"},
        {u"abc", 3, "0100 00000011 x61 x62 x63"},
        {u"abc", 4, "0100 00000110 xEF xBB xBF x61 x62 x63"},
        {u"abc", 5, "0100 00000011 x61 x62 x63"},
        {u"\u00E9", 0, "0100 00000001 xE9"},
        {u"\u00E9", 1, "0001 0000000000"},
        {u"\u00E9", 2, "0010 000000000"},
        {u"\u00E9", 3, "0100 00000001 xE9"},
        {u"\u00E9", 4, "0100 00000101 xEF xBB xBF xC3 xA9"},
        {u"\u00E9", 5, "0100 00000010 xC3 xA9"},
        // Beyond ISO-8859-1 the automatic choice writes the byte order mark.
        {u"\u20AC", 0, "0100 00000110 xEF xBB xBF xE2 x82 xAC"},
        {u"\u20AC", 1, "0001 0000000000"},
        {u"\u20AC", 2, "0010 000000000"},
        {u"\u20AC", 3, "0100 00000000"},
        {u"\u20AC", 4, "0100 00000110 xEF xBB xBF xE2 x82 xAC"},
        {u"\u20AC", 5, "0100 00000011 xE2 x82 xAC"},
        // The digit 0 has the alphanumeric value 0 and stays.
        {u"A0", 0, "0010 000000010 00111000010"},
        {u"", 0, "0100 00000011 xEF xBB xBF"},
        {u"A1B2", 1, "0001 0000000010 0001100"},
        {u"ab12", 2, "0010 000000010 00000101111"},
        // A character outside the basic plane is one four-byte UTF-8 sequence.
        {u"\U0001F600", 5, "0100 00000100 xF0 x9F x98 x80"},
        // Unknown options write an empty byte segment.
        {u"abc", 6, "0100 00000000"},
        {u"abc", -1, "0100 00000000"},
    };
    for (const SegmentCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " option " + std::to_string(c.option));
        EXPECT_EQ(Segment(text, c.option), Expected(c.bits));
    }
}

// The option is both input and output. With 0 a byte text gets 3 up to U+00FF and 4 from U+0100
// on, and empty text gets 4 as well. A nonzero option comes back unchanged, even the unknown 9,
// which still selects byte mode.
TEST(QRDataEncoding, AutomaticModeStoresTheByteOptionItChose) {
    struct Case {
        const char16_t* text;
        int option;
        TMode mode;
        int optionAfter;
    } const cases[] = {
        {u"42", 0, TMode::qmNumeric, 0},  {u"A-1", 0, TMode::qmAlphanumeric, 0},
        {u"abc", 0, TMode::qmByte, 3},    {u"\u00FF", 0, TMode::qmByte, 3},
        {u"\u0100", 0, TMode::qmByte, 4}, {u"", 0, TMode::qmByte, 4},
        {u"abc", 5, TMode::qmByte, 5},    {u"abc", 9, TMode::qmByte, 9},
        {u"abc", 1, TMode::qmNumeric, 1}, {u"42", 2, TMode::qmAlphanumeric, 2},
    };
    for (const Case& c : cases) {
        int option = c.option;
        EXPECT_EQ(TEncoder::ChooseMode(QString::fromUtf16(c.text), option), c.mode);
        EXPECT_EQ(option, c.optionAfter);
    }
}

TEST(QRDataEncoding, AlphanumericValues) {
    // The 45 values run from 0 to 44. Characters without one answer -1, which includes lower case
    // letters and codes beyond ASCII such as 0xC9.
    const std::pair<int, int> cases[] = {{'0', 0},  {'9', 9},  {'A', 10}, {'Z', 35}, {' ', 36},
                                         {'$', 37}, {'%', 38}, {'*', 39}, {'+', 40}, {'-', 41},
                                         {'.', 42}, {'/', 43}, {':', 44}, {'a', -1}, {'#', -1},
                                         {95, -1},  {96, -1},  {0xC9, -1}};
    for (const auto& [code, value] : cases)
        EXPECT_EQ(TEncoder::GetAlphanumericCode(code), value) << code;
}

TEST(QRDataEncoding, LargestContentsFitVersion40AndOneMoreFails) {
    // The default level is L, where version 40 has 2956 data codewords, or 23648 bits. Mode, count
    // and data of 7089 digits take 4 + 14 + 23630 and fill them exactly, leaving no room for a
    // terminator; 2953 bytes take 4 + 16 + 23624 = 23644.
    const TErrorCorrectionLevel level;
    struct Case {
        QString text;
        int option;
    } const cases[] = {
        {QString(7089, u'7'), 0},
        {QString(4296, u'A'), 0},
        {QString(2953, u'a'), 0},
        // The byte order mark takes three of the 2953 bytes.
        {QString(2950, u'a'), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        const auto fits = TEncoder::EncodeCodewords(c.text, c.option, level);
        ASSERT_TRUE(fits.has_value());
        EXPECT_EQ(fits->Version, 40);
        // Error correction is included here: 2956 data codewords and 750 for correction.
        EXPECT_EQ(fits->Bits.GetSizeInBytes(), 3706);
        // Repeating the first character keeps the text in the same mode, so length alone causes
        // the failure.
        EXPECT_FALSE(TEncoder::EncodeCodewords(c.text + c.text[0], c.option, level).has_value());
    }
}

TEST(QRDataEncoding, SeventeenDigitsAreTerminatedAndPaddedInVersion1) {
    const auto codewords =
        TEncoder::EncodeCodewords(QStringLiteral("01234567890123456"), 0, TErrorCorrectionLevel());
    ASSERT_TRUE(codewords.has_value());
    // Seventeen digits make 4 mode bits, 10 count bits, five groups of 10 bits and a last pair in
    // 7, which is 71 in total.
    EXPECT_EQ(codewords->Version, 1);
    // 71 bits of segment, the four terminator bits and the fill bits up to 80.
    EXPECT_EQ(BitString(codewords->Bits, 71, 80), "000000000");
    // Version 1 is one block: the 19 data codewords lead.
    std::vector<uint8_t> bytes(26);
    codewords->Bits.ToBytes(0, bytes, 0, 26);
    // The first 80 bits fill bytes 0 to 9, so padding covers bytes 10 to 18 and starts with 0xEC;
    // bytes 19 to 25 are error correction.
    const std::vector<uint8_t> pads(bytes.begin() + 10, bytes.begin() + 19);
    EXPECT_EQ(pads, (std::vector<uint8_t>{0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC}));
}

TEST(QRDataEncoding, TerminatorFillBitsAndPadCodewords) {
    struct Case {
        int bits;         // dark bits in the stream before terminating
        int numDataBytes; // capacity in codewords
        const char* tail; // what terminating appends
    } const cases[] = {
        {6, 2, "0000 000000"},
        {14, 2, "00"}, // the terminator is cut short at the capacity
        {16, 2, ""},
        {8, 3, "0000 0000 xEC"},
        // Ending on a byte boundary, the pad codewords follow the terminator directly.
        {4, 4, "0000 xEC x11 xEC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        TBitArray bits;
        for (int i = 0; i < c.bits; ++i)
            bits.AppendBit(true);
        ASSERT_TRUE(TEncoder::TerminateBits(c.numDataBytes, bits));
        // Reading from the old end to the new one pins the final length along with the added bits:
        // 6 bits and a tail of 10 give exactly two codewords.
        EXPECT_EQ(BitString(bits, c.bits), Expected(c.tail));
    }
}

TEST(QRDataEncoding, FailuresAppendNothing) {
    TBitArray bits;
    bits.AppendBits(0, 17);
    EXPECT_FALSE(TEncoder::TerminateBits(2, bits)); // 17 bits exceed two codewords
    EXPECT_EQ(bits.GetSize(), 17);

    TBitArray count;
    // Ten bits hold counts up to 1023, so 1024 is refused before anything is written.
    EXPECT_FALSE(TEncoder::AppendLengthInfo(1024, 1, TMode::qmNumeric, count)); // 10-bit field
    EXPECT_EQ(count.GetSize(), 0);
    EXPECT_TRUE(TEncoder::AppendLengthInfo(1023, 1, TMode::qmNumeric, count));
    EXPECT_EQ(count.GetSize(), 10);

    TBitArray data;
    // The two modes differ in their answer, false for qmECI and true for qmKanji, but neither
    // writes bits. Both calls share one array, so the size check below covers both.
    EXPECT_FALSE(TEncoder::AppendBytes(QStringLiteral("AB"), TMode::qmECI, data, 0));
    EXPECT_TRUE(TEncoder::AppendBytes(QStringLiteral("AB"), TMode::qmKanji, data, 0));
    EXPECT_EQ(data.GetSize(), 0);
}

TEST(QRDataEncoding, BitArrayReadsInAppendOrderMostSignificantFirst) {
    TBitArray bits;
    bits.AppendBits(0b101, 3);
    bits.AppendBit(true);
    bits.AppendBits(0x0F0F0F0F, 32); // crosses a storage word
    EXPECT_EQ(bits.GetSize(), 36);
    EXPECT_EQ(bits.GetSizeInBytes(), 5);
    EXPECT_EQ(BitString(bits, 0, 12), "101100001111");
    // Filled with 0xAA so that untouched bits would show. The 36 bits end in the middle of the
    // fifth byte, and its low half has to come out as zeros.
    std::vector<uint8_t> bytes(5, 0xAA);
    bits.ToBytes(0, bytes, 0, 5);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xB0, 0xF0, 0xF0, 0xF0, 0xF0}));

    TBitArray other;
    other.AppendBits(0xFFF, 12);
    // Works on a copy, so that other still has its twelve ones for the XOR that does take place
    // below.
    TBitArray shorter = other;
    shorter.XorOperation(bits); // lengths differ: unchanged
    EXPECT_EQ(BitString(shorter), "111111111111");
    TBitArray same;
    same.AppendBits(0b101100001111, 12);
    other.XorOperation(same);
    EXPECT_EQ(BitString(other), "010011110000");
}

} // namespace
} // namespace qdx
