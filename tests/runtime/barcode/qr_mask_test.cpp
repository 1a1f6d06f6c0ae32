#include "runtime/barcode/qr_matrix.h"
#include "runtime/barcode/qrcode.h"

#include <gtest/gtest.h>

#include <string>

namespace qdx {
namespace {

// A matrix from rows of '1' (dark) and '0'.
TByteMatrix FromRows(const std::vector<std::string>& aRows) {
    TByteMatrix m(static_cast<int>(aRows[0].size()), static_cast<int>(aRows.size()));
    for (size_t y = 0; y < aRows.size(); ++y)
        for (size_t x = 0; x < aRows[y].size(); ++x)
            m.SetBoolean(static_cast<int>(x), static_cast<int>(y), aRows[y][x] == '1');
    return m;
}

// The same modules as one column instead of one row.
TByteMatrix Column(const std::string& aRow) {
    std::vector<std::string> rows;
    for (char c : aRow)
        rows.emplace_back(1, c);
    return FromRows(rows);
}

struct LineCase {
    const char* modules;
    int penalty;
};

TEST(QRMaskPenalty, Rule1RunsOfFiveOrMore) {
    const LineCase cases[] = {
        {"00000000000", 9}, // 3 + (11 - 5)
        {"0000", 0},        {"10000", 0}, {"00000", 3}, {"111110000001", 3 + 4},
        {"1010111111", 4}, // the run ends at the end of the row
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule1(FromRows({c.modules})), c.penalty) << c.modules;
        EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule1(Column(c.modules)), c.penalty) << c.modules;
    }
}

TEST(QRMaskPenalty, Rule2EveryBlockOfFourCounts) {
    EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule2(FromRows({"111", "111", "111"})), 4 * 3);
    EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule2(FromRows({"110", "110", "001"})), 3);
    EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule2(FromRows({"10", "01"})), 0);
}

TEST(QRMaskPenalty, Rule3FinderLikePatternWithFourLightModulesInside) {
    const LineCase cases[] = {
        {"10111010000", 40},     // at the row start, light after
        {"00001011101", 40},     // at the row end, light before
        {"0001011101", 0},       // at the row end, only three light modules before
        {"1011101000", 0},       // three light modules after and nothing before
        {"000010111010000", 40}, // light on both sides counts once
        {"10111011011101", 0},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule3(FromRows({c.modules})), c.penalty) << c.modules;
        EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule3(Column(c.modules)), c.penalty) << c.modules;
    }
}

TEST(QRMaskPenalty, Rule4DarkShare) {
    struct Case {
        int width, height, dark, penalty;
    } const cases[] = {
        {10, 10, 61, 20}, // 61 %: two whole steps of 5 %
        {40, 25, 549, 0}, // 54.9 %
        {40, 25, 550, 10}, {10, 10, 50, 0}, {10, 10, 45, 10}, {10, 10, 100, 100}, {10, 10, 0, 100},
    };
    for (const Case& c : cases) {
        TByteMatrix m(c.width, c.height);
        for (int i = 0; i < c.dark; ++i)
            m.SetBoolean(i % c.width, i / c.width, true);
        EXPECT_EQ(TEncoder::ApplyMaskPenaltyRule4(m), c.penalty) << c.dark;
    }
}

TEST(QRMaskPenalty, EqualPenaltiesKeepTheLowerMask) {
    struct Case {
        const char16_t* text;
        std::vector<int> tied; // masks with the same lowest penalty, lowest first
    } const cases[] = {{u"348", {0, 3, 6}}, {u"294", {1, 7}}};
    const TErrorCorrectionLevel level;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto codewords = TEncoder::EncodeCodewords(text, 0, level);
        ASSERT_TRUE(codewords.has_value());
        const int dimension = 17 + 4 * codewords->Version;
        std::vector<int> penalties;
        for (int mask = 0; mask < 8; ++mask) {
            TByteMatrix m(dimension, dimension);
            TMatrixUtil().BuildMatrix(codewords->Bits, level, codewords->Version, mask, m);
            penalties.push_back(TEncoder::CalculateMaskPenalty(m));
        }
        const int lowest = *std::min_element(penalties.begin(), penalties.end());
        std::vector<int> tied;
        for (int mask = 0; mask < 8; ++mask)
            if (penalties[static_cast<size_t>(mask)] == lowest) tied.push_back(mask);
        ASSERT_EQ(tied, c.tied);

        TByteMatrix work(dimension, dimension);
        EXPECT_EQ(TEncoder::ChooseMaskPattern(codewords->Bits, level, codewords->Version, work),
                  c.tied.front());
        TQRCode qr;
        ASSERT_TRUE(TEncoder::Encode(text, 0, level, qr));
        EXPECT_EQ(qr.MaskPattern(), c.tied.front());
    }
}

// The mask choice draws the eight symbols from one placement; each must be the symbol that
// building it from scratch gives, so the same mask wins and the same matrix comes out.
TEST(QRMaskPenalty, TheChoiceAndItsSymbolEqualAFullBuildOfEveryMask) {
    struct Case {
        QString text;
        int version;
    } const cases[] = {
        {QStringLiteral("HELLO WORLD"), 1},
        {QString(60, u'7'), 2},
        {QString(140, u'x'), 7},
        {QString(600, u'Q') + QStringLiteral("q"), 17},
        {QString(2900, u'z'), 40},
    };
    const TErrorCorrectionLevel level;
    for (const Case& c : cases) {
        const auto codewords = TEncoder::EncodeCodewords(c.text, 0, level);
        ASSERT_TRUE(codewords.has_value());
        ASSERT_EQ(codewords->Version, c.version);
        const int dimension = 17 + 4 * c.version;
        int bestMask = -1;
        int bestPenalty = 0;
        TByteMatrix best(dimension, dimension);
        for (int mask = 0; mask < 8; ++mask) {
            TByteMatrix m(dimension, dimension);
            TMatrixUtil().BuildMatrix(codewords->Bits, level, c.version, mask, m);
            const int penalty = TEncoder::CalculateMaskPenalty(m);
            if (bestMask < 0 || penalty < bestPenalty) {
                bestMask = mask;
                bestPenalty = penalty;
                best = m;
            }
        }
        TByteMatrix work(dimension, dimension);
        EXPECT_EQ(TEncoder::ChooseMaskPattern(codewords->Bits, level, c.version, work), bestMask)
            << c.version;
        EXPECT_TRUE(work == best) << c.version;
    }
}

} // namespace
} // namespace qdx
