/*
 * Checks the bar pattern notation and the geometry computed from it. Patterns are strings with one
 * character per element, bars and spaces in turn, and the tests compare them with fixed strings,
 * measure them, and locate the digit groups in them. Widths come from the module width and a
 * factor for wide elements, and CheckFactor limits that factor first. The helpers from
 * barcode1d_peers.h read the notation independently of TBarcode, so the two readings are held
 * against each other.
 */
#include "barcode1d_peers.h"

#include "runtime/barcode/barcode1d.h"
#include "runtime/barcode/barcode1d_tables.h"

#include <gtest/gtest.h>

using namespace qdx;
using T = TQDXBarType;
using P = TQDX128AutoType;

namespace {

// Fixes the plan at at128None, so it does not serve btCODE128AUTO, which gives no pattern under
// that plan. With aShowN false the '9' guard bars become plain 'N' bars.
QByteArray Pattern(T aType, const QByteArray& aPrepared, bool aShowN = true) {
    return TBarcode::FillBarPattern(aPrepared, aType, P::at128None, aShowN);
}

TEST(Barcode1dPattern, Ean13WorkedExample) {
    const QByteArray expected = "9193N1D1N2T1D2D2N2D1W1N2T1N19191D2D1D1D2N4N1N1T2N2T1N3N2919";
    // 59 elements are 3 for the left guard, 6 digits of 4, 5 for the centre, 6 digits of 4 and 3
    // for the right guard. The first digit has no bars of its own; it selects the parities of the
    // left half.
    ASSERT_EQ(expected.size(), 59);
    EXPECT_EQ(Pattern(T::btEAN13, "5901234123457"), expected);

    QByteArray plainGuards = expected;
    // These are the guard bars: two at the left, two in the centre, which starts with a space at
    // 27, and two at the right.
    for (int i : {0, 2, 28, 30, 56, 58})
        plainGuards[i] = 'N';
    EXPECT_EQ(Pattern(T::btEAN13, "5901234123457", false), plainGuards);
    // In modules this is 3 + 42 + 5 + 42 + 3 = 95; a '9' is as wide as an 'N', only longer.
    EXPECT_EQ(TBarcode::BarCodeWidth(expected, 1, 3, true), 95);
}

TEST(Barcode1dPattern, FixedExamples) {
    struct Case {
        T type;
        QByteArray prepared;
        QByteArray pattern;
    };
    // An empty Code 39 text still gives the start and stop characters with a narrow space between
    // them. Interleaved 2 of 5 encodes digits in pairs, so the unpaired 3 of "123" is left out;
    // PrepareBarcode normally prevents this by padding. A type outside the enumeration gives an
    // empty pattern.
    const Case cases[] = {
        {T::btCODE39, "AB", "N6N1M1M1N1M1N1N6N1M1N1M1N6N1M1N6N1M1M1N"},
        {T::btCODE39, "", "N6N1M1M1N1N6N1M1M1N"},
        // UPC-E: check digit 5 selects the parities EOOEEO for the digits 1 to 6.
        {T::btUPCE0, "01234565", "9191D2D2N2D1W1N2T1N1T2N1N1W191919"},
        {T::btINTER_25, "123", Pattern(T::btINTER_25, "12")},
        {T::btCODE11, "1-", "M6D2M6D6M6D6M6D6M6M6D2M"},
        {T::btMSI, "5", "D6M2D6M2D6M2M"},
        {T::btPOSTNET, "0", "N6N6N6A6A6A6N"},
        {T::btMATRIX_25, "0", "F1N1N1N1M6N1F1N1N"},
        {static_cast<T>(23), "123", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pattern(c.type, c.prepared), c.pattern) << static_cast<int>(c.type);
}

TEST(Barcode1dPattern, EveryElementAlternatesBarAndSpace) {
    // Any text, valid or not, gives a pattern in the notation that starts with a bar and
    // alternates, and nothing is read outside the tables.
    const QByteArray texts[] = {"", "0123456789", "AZ-$ az", QByteArray("\x00\x7F\xFF\xA0(1)", 7)};
    // The last text is built with its length of 7 because it begins with a zero byte, which would
    // otherwise end it.
    for (int type = 0; type <= 22; ++type)
        for (const QByteArray& text : texts)
            for (int plan = 0; plan <= 9; ++plan) {
                const QByteArray p = TBarcode::FillBarPattern(text, static_cast<T>(type),
                                                              static_cast<P>(plan), true);
                // An empty pattern is allowed, as many of these combinations have no encodation.
                // For a non-empty one, PatternWidths returns nothing as soon as a bar or space is
                // out of turn.
                if (!p.isEmpty()) {
                    EXPECT_FALSE(test::PatternWidths(p, 2).empty())
                        << type << " " << plan << " " << p.toStdString();
                }
            }
}

TEST(Barcode1dPattern, FillBarDataMapsTheNotation) {
    using W = TQDXDrawWidth;
    using B = TQDXDrawBar;
    struct Case {
        char c;
        W width;
        B bar;
    };
    const Case cases[] = {
        {'N', W::dw1, B::dbB},  {'M', W::dw1F, B::dbB},  {'D', W::dw2, B::dbB},
        {'T', W::dw3, B::dbB},  {'W', W::dw4, B::dbB},   {'F', W::dw32, B::dbB},
        {'A', W::dw1, B::dbB2}, {'B', W::dw1F, B::dbB2}, {'C', W::dw2, B::dbB2},
        {'9', W::dw1, B::dbEB}, {'1', W::dw1, B::dbW},   {'5', W::dw1, B::dbW},
        {'6', W::dw1F, B::dbW}, {'2', W::dw2, B::dbW},   {'3', W::dw3, B::dbW},
        {'8', W::dw3, B::dbW},  {'7', W::dw32, B::dbW},  {'4', W::dw4, B::dbEW},
        {'e', W::dw1, B::dbEW},
    };
    for (const Case& c : cases) {
        W width = W::dw4;
        B bar = B::dbEB;
        // The width must start on a value other than the expected one, or a call that left it
        // alone would pass; for 'W' and '4', which expect dw4, that is dw1.
        if (c.width == W::dw4) width = W::dw1;
        TBarcode::FillBarData(c.c, width, bar);
        EXPECT_EQ(width, c.width) << c.c;
        EXPECT_EQ(bar, c.bar) << c.c;
    }
    // A character outside the notation changes neither output, so callers keep what they had.
    W width = W::dw3;
    B bar = B::dbEW;
    TBarcode::FillBarData('x', width, bar);
    EXPECT_EQ(width, W::dw3);
    EXPECT_EQ(bar, B::dbEW);
}

TEST(Barcode1dPattern, BarCodeWidthRules) {
    struct Case {
        QByteArray pattern;
        int32_t barWidth;
        float factor;
        bool valid;
        int32_t width;
    };
    // An invalid code gets the fixed width 18000 whatever its pattern. Otherwise each element is
    // sized on its own and then added: at 301 and 2.5 an 'M' is 752.5, rounded to 752, and three
    // of them give 2256, not the rounded sum of 2257.5. 'F' drops its fraction instead, so 301 *
    // 1.5 = 451.5 gives 451. An unknown character adds nothing.
    const Case cases[] = {
        {"N1N", 300, 3, false, 18000},   {"", 300, 3, false, 18000},
        {"", 300, 3, true, 0},           {"M", 300, 2.5f, true, 750},
        {"6", 300, 2.5f, true, 750},     {"M6B", 301, 2.5f, true, 3 * 752}, // 752.5 rounds to even
        {"M", 303, 2.5f, true, 758},                                        // 757.5 rounds to even
        {"F", 301, 2.5f, true, 451},     {"7", 300, 2.5f, true, 450},
        {"NA95", 300, 2.5f, true, 1200}, {"D2T38W4", 100, 2.5f, true, 2100},
        {"x", 300, 2.5f, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TBarcode::BarCodeWidth(c.pattern, c.barWidth, c.factor, c.valid), c.width)
            << c.pattern.toStdString() << " " << c.barWidth;
}

TEST(Barcode1dPattern, DigitGroupPositions) {
    const QByteArray ean13 = Pattern(T::btEAN13, "5901234123457");
    float t1 = -1, t2 = -1, t3 = -1;
    TBarcode::Ean13Pos(ean13, 1, 3, t1, t2);
    // The positions are the centres of the two printed digit groups: 3 + 21 = 24 and 3 + 42 + 5 +
    // 21 = 71 modules.
    EXPECT_FLOAT_EQ(t1, 24);
    EXPECT_FLOAT_EQ(t2, 71);

    TBarcode::Ean8Pos(Pattern(T::btEAN8, "96385074"), 2, 3, t1, t2);
    // EAN-8 has four digits a side: 3 + 14 = 17 and 3 + 28 + 5 + 14 = 50 modules, times the bar
    // width of 2.
    EXPECT_FLOAT_EQ(t1, 2 * 17);
    EXPECT_FLOAT_EQ(t2, 2 * 50);

    TBarcode::UPCAPos(Pattern(T::btUPCA, "036000291452"), 1, 3, t1, t2, t3);
    EXPECT_FLOAT_EQ(t1, 24);
    EXPECT_FLOAT_EQ(t2, 71);
    // The third position is the full symbol width, where the last digit is printed outside the
    // bars.
    EXPECT_FLOAT_EQ(t3, 95);

    TBarcode::UPCEPos(Pattern(T::btUPCE0, "01234565"), 1, 3, t1, t2);
    EXPECT_FLOAT_EQ(t1, 24);
    // UPC-E has one group of six digits, so the second position is the end of the symbol: 3 + 42 +
    // 6 = 51.
    EXPECT_FLOAT_EQ(t2, 51);

    // Wide and one-and-a-half characters count unrounded.
    TBarcode::Ean13Pos("MMMMMMMMMMMMMMF", 2, 2.25f, t1, t2);
    // The first position is the width of 15 elements, here 14 of 2 * 2.25 and one of 2 * 1.5,
    // together 66.
    EXPECT_FLOAT_EQ(t1, 14 * 4.5f + 3);

    // Counts the pattern does not reach leave their outputs as they were.
    t1 = -1, t2 = -1, t3 = -1;
    // Fifty elements cover the counts behind the first two positions, 15 and 44, but not the 59 of
    // the third.
    TBarcode::UPCAPos(ean13.left(50), 1, 3, t1, t2, t3);
    EXPECT_FLOAT_EQ(t1, 24);
    EXPECT_FLOAT_EQ(t2, 71);
    EXPECT_FLOAT_EQ(t3, -1);
    TBarcode::Ean8Pos("N1N", 1, 3, t1, t2);
    // Still the value from the UPC-A call, as three elements are too few for EAN-8.
    EXPECT_FLOAT_EQ(t1, 24);
}

TEST(Barcode1dPattern, FactorStaysInsideEachSymbologysRange) {
    struct Case {
        T type;
        float factor;
        float clamped;
    };
    // Out-of-range factors move to the nearest limit: 1.5 rises to 2 for EAN-13, 3.5 falls to 3
    // for Code 39, 7 falls to 6 for Code 128. Code 11 and MSI come back as 1 for both 2.5 and 3.
    const Case cases[] = {
        {T::btEAN13, 1.5f, 2},      {T::btCODE39, 3.5f, 3}, {T::btINTER_25, 2.5f, 2.5f},
        {T::btMATRIX_25, 2, 2.25f}, {T::btCODE128B, 7, 6},  {T::btCODE93, 0.5f, 1},
        {T::btUPCE0, 5, 5},         {T::btCODE11, 2.5f, 1}, {T::btMSI, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TBarcode::CheckFactor(c.type, c.factor), c.clamped)
            << static_cast<int>(c.type);
}

TEST(Barcode1dPattern, Code11AndMsiNarrowElementsStayNarrowerThanWideOnes) {
    // In these two symbologies the factor sizes the narrow elements against wide ones of two
    // modules; whatever factor the item holds, a narrow element must stay the narrower.
    for (T type : {T::btCODE11, T::btMSI})
        for (float factor : {1.0f, 1.9f, 2.0f, 3.0f, 6.0f})
            for (int32_t bar : {120, 300, 301}) {
                // Without this step a factor of 3 at a bar width of 300 would make 'M' 900 wide
                // against 600 for 'D'.
                const float f = TBarcode::CheckFactor(type, factor);
                EXPECT_LT(TBarcode::BarCodeWidth("M", bar, f, true),
                          TBarcode::BarCodeWidth("D", bar, f, true));
                EXPECT_LT(TBarcode::BarCodeWidth("6", bar, f, true),
                          TBarcode::BarCodeWidth("2", bar, f, true));
            }
}

TEST(Barcode1dPattern, Code128TableRowsAreElevenModules) {
    for (const TCode128& row : Code128Table) {
        const std::vector<double> widths = test::PatternWidths(
            QByteArray(row.data.data(), static_cast<qsizetype>(row.data.size())), 1);
        // Also catches a row that does not alternate, since it comes back empty. The stop pattern,
        // with seven elements and 13 modules, cannot be a row of this table.
        ASSERT_EQ(widths.size(), 6u) << row.data;
        double sum = 0;
        for (double w : widths)
            sum += w;
        EXPECT_EQ(sum, 11) << row.data;
    }
}

} // namespace
