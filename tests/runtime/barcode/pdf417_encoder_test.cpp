#include "pdf417_test_util.h"
#include "runtime/barcode/pdf417.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace qdx;

namespace {

struct Encoded {
    TPdf417Status status;
    std::vector<int> words; // from index 1, as many as were written
};

Encoded EncodeText(const QByteArray& aText, bool aEscapes = false) {
    TCodeWords words;
    words.fill(900);
    const auto result = TPDF417::Encode(words, aText, aEscapes);
    return {result.Status, std::vector<int>(words.begin() + 1, words.begin() + result.UsedCWords)};
}

// The codewords, first the highest power, evaluated at aX over GF(929).
int Evaluate(const TCodeWords& aWords, int aCount, int aX) {
    long long value = 0;
    for (int i = 0; i < aCount; ++i)
        value = (value * aX + aWords[i]) % 929;
    return static_cast<int>(value);
}

} // namespace

TEST(Pdf417Encode, TextAndNumericCompaction) {
    struct Case {
        QByteArray text;
        std::vector<int> words;
    };
    const Case cases[] = {
        // "C" between lower-case letters goes by the Alpha shift
        {"PdfCode", {477, 95, 812, 423, 149}},
        // characters outside 32..126 are dropped first
        {"\x01Pdf\x7F"
         "Co\x80"
         "de\n",
         {477, 95, 812, 423, 149}},
        {"A", {29}},
        {"12345678901234", {902, 171, 209, 269, 12, 434}},
        // thirteen digits stay in text: latch to Mixed, then the digits
        {"1234567890123", {841, 63, 125, 187, 249, 1, 63}},
        {"AB12345678901234567C", {1, 902, 190, 232, 498, 813, 782, 767, 900, 89}},
        // punctuation: a shift for a lone character, a latch when more follow
        {"A;B", {0 * 30 + 29, 0 * 30 + 1}},
        {"A;;;B", {0 * 30 + 28, 25 * 30 + 0, 0 * 30 + 0, 29 * 30 + 1}},
        // 45 digits: one group of 44 and one of a single digit ("19" = 19)
        {QByteArray(45, '9'),
         {902, 874, 223, 532, 264, 888, 236, 358, 185, 93, 795, 72, 289, 146, 822, 199, 19}},
    };
    for (const auto& c : cases) {
        const auto result = EncodeText(c.text);
        EXPECT_EQ(result.status, TPdf417Status::psOk) << c.text.toStdString();
        EXPECT_EQ(result.words, c.words) << c.text.toStdString();
    }
}

TEST(Pdf417Encode, TextWithoutPrintableCharactersIsEmpty) {
    for (const QByteArray& text : {QByteArray(), QByteArray("\x01\x1F\x7F\x80\xFF")}) {
        TCodeWords words;
        words.fill(900);
        const auto result = TPDF417::Encode(words, text);
        EXPECT_EQ(result.Status, TPdf417Status::psEmpty);
        EXPECT_EQ(result.UsedCWords, 1);
        EXPECT_EQ(words[1], 900);
    }
}

TEST(Pdf417Encode, EscapesOnlyWhenAskedFor) {
    struct Case {
        QByteArray text;
        std::vector<int> withEscapes;
        QByteArray plainEquivalent; // what the text means without escapes
    };
    const Case cases[] = {
        {"\\\\", EncodeText("\\").words, "\\\\"},
        {"\\065", EncodeText("A").words, "\\065"},
        {"\\x41\\x62", EncodeText("Ab").words, "\\x41\\x62"},
        {"\\C900", {900}, "\\C900"},
        {"A\\C065B", {29, 65, 59}, "A\\C065B"},
        {"\\G000003", {927, 3}, "\\G000003"},
        {"\\G000900", {926, 0, 0}, "\\G000900"},
        {"\\G811799", {925, 899}, "\\G811799"},
        // a backslash before anything else, or last, is itself
        {"a\\q", EncodeText("a\\q").words, "a\\q"},
        {"ab\\", EncodeText("ab\\").words, "ab\\"},
    };
    for (const auto& c : cases) {
        const auto escaped = EncodeText(c.text, true);
        EXPECT_EQ(escaped.status, TPdf417Status::psOk) << c.text.toStdString();
        EXPECT_EQ(escaped.words, c.withEscapes) << c.text.toStdString();
        EXPECT_EQ(EncodeText(c.text).words, EncodeText(c.plainEquivalent).words);
    }
    // a merged value cannot program the reader: without escapes the backslash is text
    EXPECT_EQ(EncodeText("\\C900\\G000003").words.front(), 28 * 30 + 25);
}

TEST(Pdf417Encode, RefusesMalformedEscapesAndValuesWithoutAPattern) {
    const QByteArray texts[] = {
        "\\G12345",  // fewer than six digits
        "\\G12x456", // not a number
        "\\G811800", // no ECI of that number
        "\\C929",    // above the highest codeword
        "\\C9x",     // not a number
        "\\x7F",     // character without a text value
        "\\x80",     "\\xZZ", "\\001", "\\999", "\\9z9",
    };
    for (const auto& text : texts) {
        EXPECT_EQ(EncodeText(text, true).status, TPdf417Status::psBadEscape) << text.toStdString();
        EXPECT_EQ(EncodeText(text, false).status, TPdf417Status::psOk) << text.toStdString();
    }
}

TEST(Pdf417Encode, RefusesTextsBeyondTheLengthDescriptor) {
    struct Case {
        QByteArray text;
        TPdf417Status status;
    };
    QByteArray fits, letters, digits;
    for (int i = 0; i < 2 * 927; ++i)
        fits.append(char('A' + i % 26));
    for (int i = 0; i < 5000; ++i)
        letters.append(char('A' + i % 26));
    for (int i = 0; i < 4000; ++i)
        digits.append(char('0' + i % 10));
    const Case cases[] = {
        {fits, TPdf417Status::psOk}, // 927 codewords and the descriptor
        {fits + "AB", TPdf417Status::psDoesNotFit},
        {letters, TPdf417Status::psDoesNotFit},
        {digits, TPdf417Status::psDoesNotFit},
    };
    for (const auto& c : cases) {
        TCodeWords words;
        words.fill(900);
        const auto result = TPDF417::Encode(words, c.text);
        EXPECT_EQ(result.Status, c.status) << c.text.size();
        EXPECT_LE(result.UsedCWords, 928);
    }
}

TEST(Pdf417Level, AutoFollowsTheCodewordCount) {
    struct Case {
        TQDXPdf417CorrectionLevel level;
        int used, expected;
    };
    using L = TQDXPdf417CorrectionLevel;
    const Case cases[] = {
        {L::Auto, 1, 2},     {L::Auto, 40, 2},  {L::Auto, 41, 3},  {L::Auto, 160, 3},
        {L::Auto, 161, 4},   {L::Auto, 320, 4}, {L::Auto, 321, 5}, {L::Auto, 928, 5},
        {L::Level0, 500, 0}, {L::Level8, 5, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPDF417::GetCorrecLevel(c.level, c.used), c.expected) << c.used;
}

TEST(Pdf417Size, AdjustSizeChoosesColumnsAndRows) {
    struct Case {
        int errors, used;
        int16_t cols, rows;
        int x, y;
    };
    const Case cases[] = {
        {8, 6, 0, 0, 3, 5},
        // 2 x 7 - 8 = 6 does not exceed 6
        {8, 6, 2, 0, 2, 8},
        {8, 6, 0, 10, 2, 10},
        {8, 6, 4, 4, 4, 4},
        {2, 1, 0, 0, 1, 3},
        // the free search stops at the first size that holds the codewords exactly
        {8, 7, 0, 0, 3, 5},
        // nothing holds it: the searches stop at their bounds
        {64, 2700, 0, 0, 30, 90},
        {64, 2700, 0, 5, 30, 5},
        {64, 2700, 3, 0, 3, 90},
    };
    for (const auto& c : cases) {
        uint16_t x = 99, y = 99;
        TPDF417::AdjustSize(x, y, c.errors, c.used, c.cols, c.rows);
        EXPECT_EQ(x, c.x) << c.errors << "/" << c.used << "/" << c.cols << "/" << c.rows;
        EXPECT_EQ(y, c.y) << c.errors << "/" << c.used << "/" << c.cols << "/" << c.rows;
    }
}

TEST(Pdf417Symbol, PdfCodeAtTheDefaultSettings) {
    const auto s = TPDF417::MakeSymbol("PdfCode", TQDXPdf417CorrectionLevel::Auto, 0, 0);
    ASSERT_EQ(s.Status, TPdf417Status::psOk);
    EXPECT_EQ(s.XCount, 3);
    EXPECT_EQ(s.YCount, 5);
    EXPECT_EQ(s.ErrorLevel, 2);
    EXPECT_EQ(s.NumErrorCWords, 8);
    EXPECT_EQ(s.UsedCWords, 6);
    // descriptor, data, one pad, and the error correction as libzint computes it
    const std::vector<int> expected = {7,   477, 95,  812, 423, 149, 900, 127,
                                       233, 827, 227, 710, 388, 402, 162};
    EXPECT_EQ(std::vector<int>(s.CodeWords.begin(), s.CodeWords.begin() + 15), expected);
}

TEST(Pdf417Symbol, ErrorCorrectionVanishesAtThePowersOfThree) {
    for (int level = 0; level <= 8; ++level) {
        const auto s = TPDF417::MakeSymbol("Error correction level " + QByteArray::number(level),
                                           static_cast<TQDXPdf417CorrectionLevel>(level), 0, 0);
        ASSERT_EQ(s.Status, TPdf417Status::psOk) << level;
        const int total = s.XCount * s.YCount;
        EXPECT_EQ(s.NumErrorCWords, 2 << level);
        EXPECT_EQ(s.CodeWords[0], total - s.NumErrorCWords);
        int root = 1;
        for (int i = 1; i <= s.NumErrorCWords; ++i) {
            root = root * 3 % 929;
            ASSERT_EQ(Evaluate(s.CodeWords, total, root), 0) << "level " << level << " root " << i;
        }
        // nothing of an earlier, larger symbol is left behind the error correction
        for (size_t i = total; i < s.CodeWords.size(); ++i)
            ASSERT_EQ(s.CodeWords[i], 900);
    }
}

TEST(Pdf417Symbol, EveryChangeOfSettingsRebuildsTheWholeSymbol) {
    using L = TQDXPdf417CorrectionLevel;
    struct Settings {
        L level;
        int16_t cols, rows;
    };
    const Settings steps[] = {{L::Level5, 0, 0},
                              {L::Level2, 0, 0},
                              {L::Level2, 6, 0},
                              {L::Level2, 0, 20},
                              {L::Auto, 4, 12}};
    for (const auto& step : steps) {
        const auto s = TPDF417::MakeSymbol("Settings change", step.level, step.cols, step.rows);
        ASSERT_EQ(s.Status, TPdf417Status::psOk);
        const int total = s.XCount * s.YCount;
        // the descriptor matches the size and the whole symbol is a codeword of the level
        EXPECT_EQ(s.CodeWords[0], total - s.NumErrorCWords);
        int root = 1;
        for (int i = 1; i <= s.NumErrorCWords; ++i) {
            root = root * 3 % 929;
            EXPECT_EQ(Evaluate(s.CodeWords, total, root), 0);
        }
    }
}

TEST(Pdf417Symbol, RefusesSizesThatCannotCarryTheText) {
    using L = TQDXPdf417CorrectionLevel;
    struct Case {
        QByteArray text;
        L level;
        int16_t cols, rows;
        TPdf417Status status;
    };
    QByteArray big;
    for (int i = 0; i < 1852; ++i)
        big.append(char('A' + i % 26));
    const Case cases[] = {
        {"PdfCode", L::Level2, 2, 3, TPdf417Status::psDoesNotFit},
        // the length descriptor would pass 928
        {"PdfCode", L::Level0, 30, 90, TPdf417Status::psDoesNotFit},
        // 927 codewords and 64 for the level: the first size that holds them, 30 x 34, would
        // need a descriptor of 956
        {big, L::Auto, 0, 0, TPdf417Status::psDoesNotFit},
        // 926 data codewords and 64 for the level: 990 in all, more than a symbol holds
        {QByteArray(1850, 'A'), L::Auto, 0, 0, TPdf417Status::psDoesNotFit},
        {"PdfCode", L::Level2, 30, 31, TPdf417Status::psDoesNotFit},
        {"PdfCode", L::Level2, 0, 2, TPdf417Status::psDoesNotFit},
        {"", L::Auto, 0, 0, TPdf417Status::psEmpty},
        {"\\Gxyz", L::Auto, 0, 0, TPdf417Status::psOk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPDF417::MakeSymbol(c.text, c.level, c.cols, c.rows).Status, c.status)
            << c.text.left(10).toStdString();
    EXPECT_EQ(TPDF417::MakeSymbol("\\Gxyz", L::Auto, 0, 0, true).Status,
              TPdf417Status::psBadEscape);
}

TEST(Pdf417Tables, TextValuesCoverPrintableAsciiAndTheControls) {
    for (int code = 0; code < 128; ++code) {
        const bool present = (code >= 32 && code <= 126) || code == 9 || code == 10 || code == 13;
        const auto& entry = TQDDF417TextValues[code];
        EXPECT_EQ(entry.Value >= 0, present) << code;
        EXPECT_EQ(entry.Mode != 0, present) << code;
        EXPECT_LE(entry.Value, 29);
    }
    const auto modes = [](char c) { return TQDDF417TextValues[static_cast<uint8_t>(c)].Mode; };
    const auto bit = Pdf417ModeBit;
    using M = TQDXPdf417TextMode;
    EXPECT_EQ(modes(' '), bit(M::tmAlpha) | bit(M::tmLower) | bit(M::tmMixed));
    for (char c : {'\t', '\r', ',', ':', '-', '.', '$', '/', '*'})
        EXPECT_EQ(modes(c), bit(M::tmMixed) | bit(M::tmPunct)) << int(c);
    EXPECT_EQ(modes('\n'), bit(M::tmPunct));
}

TEST(Pdf417Tables, PatternsFollowTheClusterRules) {
    const std::array<const std::array<TPdf417Pattern, 929>*, 3> tables = {&PDF417_A, &PDF417_B,
                                                                          &PDF417_C};
    for (int cluster = 0; cluster < 3; ++cluster) {
        std::set<TPdf417Pattern> seen;
        for (const auto& p : *tables[cluster]) {
            int sum = 0;
            for (int w : p) {
                EXPECT_GE(w, 1);
                EXPECT_LE(w, 6);
                sum += w;
            }
            EXPECT_EQ(sum, 17);
            // bars b1..b4: (b1 - b2 + b3 - b4 + 9) mod 9 is the cluster number 0, 3 or 6
            EXPECT_EQ((p[0] - p[2] + p[4] - p[6] + 9) % 9, 3 * cluster);
            seen.insert(p);
        }
        EXPECT_EQ(seen.size(), 929u);
    }
    EXPECT_EQ(PDF417_A[0], (TPdf417Pattern{3, 1, 1, 1, 1, 1, 3, 6}));
    EXPECT_EQ(PDF417_B[0], (TPdf417Pattern{5, 1, 1, 1, 1, 1, 2, 5}));
    EXPECT_EQ(PDF417_C[0], (TPdf417Pattern{2, 1, 1, 1, 1, 1, 5, 5}));
}
