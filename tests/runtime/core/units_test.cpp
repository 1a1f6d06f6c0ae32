/*
 * Pins down the numeric rules of the runtime core: rounding, conversion between units and base
 * units, screen scaling, grid snapping, angles, distances, medians and number parsing. Lengths are
 * kept as whole thousandths of a millimetre in 64-bit integers, and the conversions tested against
 * a range raise an error beyond it instead of clamping. The helpers differ in how they treat
 * halves and negative values, so the cases use such values on purpose, and swapping one rounding
 * helper for another would change results. Each test stands alone and runs a local table of cases.
 */
#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"
#include "runtime/core/units.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include <vector>

using namespace qdx;

struct RoundingCase {
    double value;
    int64_t halfEven, qdRound, mathRound, trunc;
};

TEST(Rounding, FourRulesOnHalvesAndNegatives) {
    // The negative rows separate the rules. QDRound gives what adding a half and cutting the
    // fraction gives: -2.7 becomes -2.2 and then -2. MathRound sends halves away from zero, so
    // -2.5 becomes -3, while RoundHalfEven takes the even -2.
    const RoundingCase cases[] = {
        {2.5, 2, 3, 3, 2},      {3.5, 4, 4, 4, 3}, {-2.5, -2, -2, -3, -2},
        {-2.7, -3, -2, -3, -2}, {1.5, 2, 2, 2, 1}, {0.49, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.halfEven);
        EXPECT_EQ(QDRound(static_cast<float>(c.value)), c.qdRound);
        EXPECT_EQ(MathRound(c.value), c.mathRound);
        EXPECT_EQ(Trunc(c.value), c.trunc);
    }
}

TEST(Rounding, OutOfRangeSaturatesInsteadOfOverflowing) {
    // Casting such a double straight to a 64-bit integer is undefined in C++, so the limits, and 0
    // for no number, have to be chosen before the cast.
    EXPECT_EQ(RoundHalfEven(1e300), INT64_MAX);
    EXPECT_EQ(RoundHalfEven(-1e300), INT64_MIN);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(Units, SetValueAndGetValuePerUnit) {
    struct Case {
        TQDXUnits unit;
        int64_t oneUnit;
    };
    const Case cases[] = {
        {TQDXUnits::unMM, 1000},   {TQDXUnits::unINCH, 25400}, {TQDXUnits::unCM, 10000},
        {TQDXUnits::unDM, 100000}, {TQDXUnits::unM, 1000000},  {TQDXUnits::unFt, 304800},
        {TQDXUnits::unYd, 914000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Ord(c.unit));
        EXPECT_EQ(SetValue(1.0f, c.unit), c.oneUnit);
        EXPECT_EQ(GetValue(c.oneUnit, c.unit), 1.0f);
    }
    EXPECT_EQ(GetValue(1, TQDXUnits::unMM), 0.001f);
}

TEST(Units, UnitOutsideTheEnumerationCountsAsMillimetres) {
    // A cast can put a value into the enumeration type that no enumerator names, so the
    // conversions need a fallback: 2.5 becomes 2500, as for millimetres.
    const auto bogus = static_cast<TQDXUnits>(42);
    EXPECT_EQ(GetValue(12345, bogus), GetValue(12345, TQDXUnits::unMM));
    EXPECT_EQ(SetValue(2.5f, bogus), 2500);
    EXPECT_EQ(SymUnit(bogus, false), "mm");
}

// Every conversion of a length takes what the document keeps and refuses the rest, no number
// and the infinities with the catalogue's range message naming the property and the range in
// the unit given.
TEST(Units, LengthsBeyondTheRangeAreRefusedWithTheRange) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct TCase {
        const char* name;
        std::function<int64_t(float)> convert;
        // A value still accepted at the edge of the range, with its exact result in endBase;
        // beyond is a float slightly past the limit.
        float end;
        int64_t endBase;
        float beyond;
        const char* refusal;
    };
    // Two ranges are in play: the coordinate conversions go up to kMaxCoord, while MMToBase and
    // LengthToBase stop at 2147483647 base units, the largest 32-bit integer. In inches the
    // message rounds that limit to 84546.6, yet the float nearest to -84546.6 is -84546.6015625,
    // about 2147483680 base units, and so is refused. A conversion without a name argument reports
    // "Length", and "PenWidth" is shown as two words.
    const TCase cases[] = {
        {"SetValue in millimetres", [](float v) { return SetValue(v, TQDXUnits::unMM); }, 1e9f,
         kMaxCoord, 1.0000001e9f, "Length must be between -1000000000 and 1000000000"},
        {"SetValue in metres", [](float v) { return SetValue(v, TQDXUnits::unM); }, 1e6f, kMaxCoord,
         1.0000001e6f, "Length must be between -1000000 and 1000000"},
        {"SetBaseValue", [](float v) { return SetBaseValue(v); }, -1e9f, -kMaxCoord, -1.0000001e9f,
         "Length must be between -1000000000 and 1000000000"},
        {"CoordToBase", [](float v) { return CoordToBase(v, TQDXUnits::unCM, "X1"); }, 1e8f,
         kMaxCoord, 1.0000001e8f, "X1 must be between -100000000 and 100000000"},
        {"MMToBase", [](float v) { return MMToBase(v, "PenWidth"); }, 2147483.5f, 2147483500,
         2147483.75f, "Pen Width must be between -2147483.647 and 2147483.647"},
        {"LengthToBase in inches",
         [](float v) { return LengthToBase(v, TQDXUnits::unINCH, "Radio"); }, -84546.5f,
         -2147481100, -84546.6f, "Radio must be between -84546.6 and 84546.6"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.convert(0), 0);
        // A millionth of a metre is a base unit; of the smaller units, none.
        EXPECT_EQ(c.convert(1e-6f), std::string(c.name) == "SetValue in metres" ? 1 : 0);
        EXPECT_EQ(c.convert(c.end), c.endBase);
        // NaN compares false with everything, so a check written only as "below the minimum or
        // above the maximum" would let it through.
        for (const float refused : {c.beyond, 1e20f, -1e20f, 3.4e38f, kInf, -kInf, kNaN}) {
            SCOPED_TRACE(refused);
            try {
                c.convert(refused);
                // Records the failure and goes on with the next value, where FAIL would leave the
                // whole test.
                ADD_FAILURE() << "taken";
            } catch (const EArgumentOutOfRangeException& e) {
                EXPECT_EQ(e.Text().toStdString(), c.refusal);
            }
        }
    }
}

TEST(Units, MillimetreConversionsRoundToNearestBaseUnit) {
    EXPECT_EQ(SetValue(0.0025f, TQDXUnits::unMM), 2); // the float is just below 2.5 units
    EXPECT_EQ(SetBaseValue(-0.0027f), -3);
    EXPECT_EQ(SetBaseValue(12.345f), 12345);
    EXPECT_EQ(GetBaseValue(12345), 12.345f);
}

TEST(Units, SymUnitFullAndShortList) {
    struct Case {
        TQDXUnits unit;
        const char* full;
        const char* shortList;
    };
    // The short list knows only mm, inch and cm; the other units are shown as "mm" there.
    const Case cases[] = {
        {TQDXUnits::unMM, "mm", "mm"}, {TQDXUnits::unINCH, "inch", "inch"},
        {TQDXUnits::unCM, "cm", "cm"}, {TQDXUnits::unDM, "dm", "mm"},
        {TQDXUnits::unM, "m", "mm"},   {TQDXUnits::unFt, "ft", "mm"},
        {TQDXUnits::unYd, "yd", "mm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SymUnit(c.unit, false), c.full);
        EXPECT_EQ(SymUnit(c.unit, true), c.shortList);
    }
}

TEST(ScalePos, IntegerFormRoundsHalvesToEven) {
    struct Case {
        int32_t size, dpi, expected;
    };
    // The scale is dpi / 96. At 144 dpi, 1 gives 1.5 and goes to 2, 3 gives 4.5 and goes to 4, and
    // -3 gives -4.5 and goes to -4.
    const Case cases[] = {{1, 144, 2},   {3, 144, 4}, {5, 144, 8},
                          {10, 120, 12}, {7, 96, 7},  {-3, 144, -4}};
    for (const auto& c : cases)
        EXPECT_EQ(ScalePos(c.size, c.dpi), c.expected) << c.size << " at " << c.dpi;
}

TEST(ScalePos, FloatFormAndReverse) {
    // The float argument selects the overload that keeps the fraction, where the integer form
    // would give 4.
    EXPECT_FLOAT_EQ(ScalePos(3.0f, 144), 4.5f);
    EXPECT_EQ(ScalePos(2.25f, 96), 2.25f);
    EXPECT_EQ(RevScalePos(4, 144), 3); // 384 / 144 = 2.67
    EXPECT_EQ(RevScalePos(3, 192), 2); // 1.5 goes to the even 2
    EXPECT_EQ(RevScalePos(5, 192), 2); // 2.5 goes to the even 2
    EXPECT_EQ(RevScalePos(9, 96), 9);
}

TEST(ScalePos, RevScalePosAtZeroDpiKeepsTheSize) {
    // The reverse form divides by the dpi, so zero needs an answer of its own.
    EXPECT_EQ(RevScalePos(17, 0), 17);
}

TEST(AdjustGrid, NearestForm) {
    struct Case {
        int64_t value;
        int32_t step;
        int64_t expected;
    };
    // The remainder decides: 15 has exactly half a step and stays at 10, while 16 goes up to 20.
    // Negative values are cut toward zero first, so -17 gives -10 and -7 gives 0.
    const Case cases[] = {
        {14, 10, 10}, {15, 10, 10},   {16, 10, 20}, {3, 5, 5},   {0, 10, 0},
        {-7, 10, 0},  {-17, 10, -10}, {20, 10, 20}, {25, 1, 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdjustGrid(c.value, c.step), c.expected) << c.value << " step " << c.step;
}

TEST(AdjustGrid, SteppingForm) {
    struct Case {
        int64_t value;
        int32_t step;
        bool up;
        int64_t expected;
    };
    // A value on the grid moves a whole step, 20 to 30 or to 10, while 23 only goes to the next
    // line on the chosen side, 30 or 20. Stepping down from 0 stays at 0.
    const Case cases[] = {
        {20, 10, true, 30}, {20, 10, false, 10}, {23, 10, false, 20}, {23, 10, true, 30},
        {5, 10, false, 0},  {0, 10, false, 0},   {-5, 10, true, 10},  {-15, 10, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdjustGrid(c.value, c.step, c.up), c.expected)
            << c.value << " step " << c.step << (c.up ? " up" : " down");
}

TEST(AdjustGrid, StepBelowOneLeavesTheValue) {
    // A step of 0 cannot be divided by, so steps below 1 switch the grid off in both forms.
    EXPECT_EQ(AdjustGrid(1234, 0), 1234);
    EXPECT_EQ(AdjustGrid(1234, 0, true), 1234);
    EXPECT_EQ(AdjustGrid(-9, -5, false), -9);
}

TEST(MulDiv, RoundsHalvesAwayFromZeroAndAnswersMinusOneForZeroDivisor) {
    struct Case {
        int32_t a, b, c, expected;
    };
    // The last row needs a product of 10,000,000,000 before the division, more than 32 bits hold.
    // The -1 for a zero divisor looks the same as a true result of -1, so callers who care must
    // check the divisor themselves.
    const Case cases[] = {{5, 3, 2, 8},
                          {-5, 3, 2, -8},
                          {1, 1, 0, -1},
                          {7, 1, 2, 4},
                          {100000, 100000, 100000, 100000}};
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(QuarterTurns, DegAndPrintAngles) {
    EXPECT_EQ(DegAngle(TQDXAngle::ag0), 0.0f);
    EXPECT_EQ(DegAngle(TQDXAngle::ag90), -90.0f);
    EXPECT_EQ(DegAngle(TQDXAngle::ag180), -180.0f);
    EXPECT_EQ(DegAngle(TQDXAngle::ag270), -270.0f);
    EXPECT_EQ(DegAngle(static_cast<TQDXAngle>(7)), 0.0f);
    // The same negative quarter turns as in DegAngle, in radians; a value outside the enumeration
    // counts as no turn in both.
    EXPECT_EQ(PrintAngle(TQDXAngle::ag90), -1.5707964f);
    EXPECT_EQ(PrintAngle(TQDXAngle::ag180), -3.1415927f);
    EXPECT_EQ(PrintAngle(TQDXAngle::ag270), -4.712389f);
    EXPECT_EQ(PrintAngle(static_cast<TQDXAngle>(-1)), 0.0f);
}

TEST(Distance, IntegerAndFloatKinds) {
    // The braces select the integer overload, which returns whole units: the diagonal of a unit
    // square, 1.41, comes back as 1.
    EXPECT_EQ(Distance(int64_t{0}, int64_t{0}, int64_t{3}, int64_t{4}), 5);
    EXPECT_EQ(Distance(int64_t{0}, int64_t{0}, int64_t{1}, int64_t{1}), 1);
    EXPECT_EQ(Distance(int64_t{0}, int64_t{0}, int64_t{0}, int64_t{-7}), 7);
    EXPECT_EQ(Distance(int64_t{5}, int64_t{5}, int64_t{5}, int64_t{5}), 0);
    // Points kilometres apart within the coordinate range, whose squares pass 63 bits.
    EXPECT_EQ(Distance(int64_t{0}, int64_t{0}, int64_t{3'000'000'000}, int64_t{4'000'000'000}),
              5'000'000'000);
    // The longest distance inside the coordinate range, corner to corner: each side is
    // 2,000,000,000,000, and the sum of the squares, 8e24, is far beyond any 64-bit integer.
    EXPECT_EQ(Distance(-kMaxCoord, -kMaxCoord, kMaxCoord, kMaxCoord), 2'828'427'124'746);
    EXPECT_EQ(Distance(0.0f, 0.0f, 1.0f, 1.0f), 1.4142135f);
    EXPECT_EQ(Distance(0.0f, 0.0f, 0.0f, -7.0f), 7.0f);
    EXPECT_EQ(Distance(2.5f, 1.0f, 2.5f, 1.0f), 0.0f);
}

TEST(NumericHelpers, ValInRangeAndSamePoint) {
    // The bounds may come in either order and both belong to the range.
    EXPECT_TRUE(ValInRange(5, 10, 0));
    EXPECT_TRUE(ValInRange(10, 10, 10));
    EXPECT_FALSE(ValInRange(11, 10, 10));
    EXPECT_TRUE(ValInRange(0, 0, 10));
    EXPECT_FALSE(ValInRange(-1, 10, 0));
    // The tolerance lies between 0.00005 and 0.0002, so points need not be identical to count as
    // the same.
    EXPECT_TRUE(SamePoint(1.0f, 1.00005f));
    EXPECT_FALSE(SamePoint(1.0f, 1.0002f));
}

TEST(Median, SortsInPlaceAndTakesTheMiddle) {
    std::vector<double> odd{3, 1, 2};
    EXPECT_EQ(Median(odd), 2.0);
    // The caller's array is left sorted, so code that still needs the original order has to pass a
    // copy.
    EXPECT_EQ(odd, (std::vector<double>{1, 2, 3}));
    std::vector<double> even{4, 1, 3, 2};
    // With an even count the two middle values are averaged: (2 + 3) / 2.
    EXPECT_EQ(Median(even), 2.5);
    std::vector<double> one{-8.5};
    EXPECT_EQ(Median(one), -8.5);
}

TEST(Median, EmptyArrayGivesZero) {
    // An empty array has no middle element to read; the 0 returned cannot be told from a real
    // median of 0.
    std::vector<double> none;
    EXPECT_EQ(Median(none), 0.0);
}

TEST(StrToCardinal, ParsesUpTo32BitsAndRaisesBeyond) {
    EXPECT_EQ(StrToCardinal("4294967295"), 4294967295u);
    EXPECT_EQ(StrToCardinal("0"), 0u);
    try {
        StrToCardinal("4294967296");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Text(), "StrToCardinal invalid value");
    }
    // "-1" must not wrap round to a large unsigned value, "12x" must not be read as 12, and the
    // long number is too big even for 64 bits.
    for (const char* text : {"", "abc", "-1", "12x", "99999999999999999999999"})
        EXPECT_THROW(StrToCardinal(text), EConvertError) << text;
}
