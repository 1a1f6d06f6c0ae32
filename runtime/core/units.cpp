/*
 * Turns lengths in display units into whole base units and back, and holds the rounding, grid,
 * angle and distance arithmetic that goes with them. Conversions into base units all end in
 * BaseInRange, which scales by the unit's factor, rounds, and hands a value outside the limits to
 * RefuseLength, which throws. The rounding functions for doubles go through ToInt64, so a huge
 * value or NaN never reaches an undefined cast. Nothing is stored between calls.
 */
#include "runtime/core/units.h"

#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace qdx {

namespace {

// A 32-bit product that wraps as 32-bit integer arithmetic does, without signed overflow.
int32_t Mul32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Whole-number double to int64, saturating instead of overflowing; NaN gives 0.
int64_t ToInt64(double aWhole) {
    if (std::isnan(aWhole)) return 0;
    // The literal is not representable as a double and becomes 2^63, the first value too large for
    // int64, so the test must be >= and not >.
    if (aWhole >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (aWhole <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(aWhole);
}

} // namespace

bool IsValidUnit(TQDXUnits aUnit) {
    // Relies on the units being numbered without gaps from unMM to unYd; a unit added after unYd
    // must replace it here and get its own case in UnitFactor and SymUnit.
    return Ord(aUnit) >= Ord(TQDXUnits::unMM) && Ord(aUnit) <= Ord(TQDXUnits::unYd);
}

int64_t UnitFactor(TQDXUnits aUnit) {
    switch (aUnit) {
    case TQDXUnits::unMM:
        return 1000;
    case TQDXUnits::unINCH:
        return 25400;
    case TQDXUnits::unCM:
        return 10000;
    case TQDXUnits::unDM:
        return 100000;
    case TQDXUnits::unM:
        return 1000000;
    case TQDXUnits::unFt:
        return 304800;
    case TQDXUnits::unYd:
        return 914000;
    }
    // Reached when an integer outside the enumeration was cast to TQDXUnits.
    return 1000;
}

// nearbyint follows the default rounding mode, which sends exact halves to the even neighbour.
int64_t RoundHalfEven(double aValue) {
    return ToInt64(std::nearbyint(aValue));
}

int64_t Trunc(double aValue) {
    return ToInt64(std::trunc(aValue));
}

float GetValue(int64_t aBase, TQDXUnits aUnit) {
    // The division is done in double and narrowed once at the end: 12700 base units in inches give
    // 12700 / 25400 = 0.5.
    return static_cast<float>(static_cast<double>(aBase) / static_cast<double>(UnitFactor(aUnit)));
}

int64_t SetValue(float aValue, TQDXUnits aUnit) {
    return CoordToBase(aValue, aUnit, "Length");
}

float GetBaseValue(int64_t aBase) {
    return static_cast<float>(static_cast<double>(aBase) / 1000.0);
}

int64_t SetBaseValue(float aMM) {
    return BaseInRange(aMM, BaseUnitsPerMM, -kMaxCoord, kMaxCoord, "Length");
}

QString LengthText(int64_t aBase, int64_t aPerUnit) {
    QString text =
        QString::number(static_cast<double>(aBase) / static_cast<double>(aPerUnit), 'f', 3);
    // Three decimals are always written, so the loop stops at the point at the latest and cannot
    // eat zeros of the whole part: "100.000" becomes "100." and then "100".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

void RefuseLength(const QString& aName, int64_t aLow, int64_t aHigh, int64_t aPerUnit) {
    // The three texts go into one arg call, so a percent sequence inside the property name is not
    // taken for a placeholder.
    throw EArgumentOutOfRangeException(
        TQDXMsg::GetErrorValue(QStringLiteral("ValueRange"))
            .arg(aName, LengthText(aLow, aPerUnit), LengthText(aHigh, aPerUnit)));
}

int64_t BaseInRange(double aValue, int64_t aPerUnit, int64_t aMin, int64_t aMax,
                    const char* aProp) {
    // Rounding comes before the range test, so a value that rounds onto a limit is accepted. With
    // 1000 units per mm, 0.0625 gives 62.5 and rounds to 62, the even neighbour. RoundHalfEven
    // would not do here: it turns NaN into 0, which could then pass the test.
    const double base = std::nearbyint(aValue * static_cast<double>(aPerUnit));
    // Compared as doubles, so that no number and the infinities fail the test too.
    if (!(base >= static_cast<double>(aMin) && base <= static_cast<double>(aMax)))
        RefuseLength(TQDXMsg::GetPropValue(QString::fromLatin1(aProp)), aMin, aMax, aPerUnit);
    return static_cast<int64_t>(base);
}

int64_t CoordToBase(float aValue, TQDXUnits aUnit, const char* aProp) {
    return BaseInRange(aValue, UnitFactor(aUnit), -kMaxCoord, kMaxCoord, aProp);
}

int32_t LengthToBase(float aValue, TQDXUnits aUnit, const char* aProp) {
    // The narrowing loses nothing as long as kMaxLength itself fits 32 bits.
    return static_cast<int32_t>(
        BaseInRange(aValue, UnitFactor(aUnit), -kMaxLength, kMaxLength, aProp));
}

QString SymUnit(TQDXUnits aUnit, bool aShortList) {
    // These three units form the short list; with aShortList set, every other unit reads as mm.
    switch (aUnit) {
    case TQDXUnits::unINCH:
        return QStringLiteral("inch");
    case TQDXUnits::unCM:
        return QStringLiteral("cm");
    case TQDXUnits::unMM:
        return QStringLiteral("mm");
    default:
        break;
    }
    if (aShortList || !IsValidUnit(aUnit)) return QStringLiteral("mm");
    switch (aUnit) {
    case TQDXUnits::unDM:
        return QStringLiteral("dm");
    case TQDXUnits::unM:
        return QStringLiteral("m");
    case TQDXUnits::unFt:
        return QStringLiteral("ft");
    case TQDXUnits::unYd:
        return QStringLiteral("yd");
    default:
        return QStringLiteral("mm");
    }
}

int32_t ScalePos(int32_t aSize, int32_t aDpi) {
    if (aDpi == 96) return aSize;
    // At 144 dpi a size of 3 gives 432 / 96 = 4.5 and so 4, while 5 gives 7.5 and so 8.
    return static_cast<int32_t>(RoundHalfEven(Mul32(aSize, aDpi) / 96.0));
}

float ScalePos(float aSize, int32_t aDpi) {
    if (aDpi == 96) return aSize;
    return static_cast<float>(static_cast<double>(aSize) * aDpi / 96.0);
}

int32_t RevScalePos(int32_t aSize, int32_t aDpi) {
    // An unknown resolution (0) leaves the size as designed rather than dividing by zero.
    if (aDpi == 96 || aDpi == 0) return aSize;
    // The inverse of ScalePos up to rounding: at 144 dpi, 4 gives 384 / 144 = 2.67 and so 3.
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(Mul32(aSize, 96)) / aDpi));
}

// A step below 1 means no grid: the value stays where it is.
int64_t AdjustGrid(int64_t aValue, int32_t aStep) {
    if (aStep < 1) return aValue;
    const int64_t q = aValue / aStep;
    const int64_t r = aValue % aStep;
    const int64_t h = aStep / 2;
    // With a step of 10, 15 leaves r = 5, which is not above h = 5, and falls to 10, while 16
    // rises to 20. A negative value has a remainder of 0 or less, so it keeps the truncated
    // quotient: -17 becomes -10.
    return r > h ? aStep * (q + 1) : aStep * q;
}

int64_t AdjustGrid(int64_t aValue, int32_t aStep, bool aUp) {
    if (aStep < 1) return aValue;
    int64_t q = aValue / aStep;
    const int64_t r = aValue % aStep;
    // A value between grid lines moves to the next line in the chosen direction, and a value on a
    // line moves a full step. With a step of 10, 23 goes up to 30 or down to 20, and 20 goes up to
    // 30 or down to 10.
    if (aUp)
        ++q;
    else if (r == 0)
        --q;
    if (q < 0) q = 0;
    return aStep * q;
}

int32_t QDRound(float aValue) {
    const double x = aValue;
    const double t = std::trunc(x);
    int64_t result = ToInt64(t);
    // 2.5 becomes 3, but -2.7 stays at -2 because the fraction counts only for values from zero
    // up.
    if (x >= 0 && x - t >= 0.5) ++result;
    return static_cast<int32_t>(result);
}

int64_t MathRound(double aValue) {
    // 2.5 becomes 3 and -2.5 becomes -3. NaN fails the comparison, takes the second branch and
    // ends as 0 in ToInt64.
    return aValue >= 0 ? ToInt64(std::trunc(aValue + 0.5)) : ToInt64(std::trunc(aValue - 0.5));
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    // A zero divisor is answered with -1, which a caller cannot tell from a genuine result of -1.
    if (c == 0) return -1;
    // Widening before multiplying keeps the product of two 32-bit values exact; 7 * 3 / 2 = 10.5
    // then rounds to 11.
    const int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>(MathRound(static_cast<double>(product) / c));
}

// Counter-clockwise quarter turns come out as negative degrees, from 0 down to -270, and are not
// normalised to a positive angle.
float DegAngle(TQDXAngle aAngle) {
    switch (aAngle) {
    case TQDXAngle::ag0:
        return 0.0f;
    case TQDXAngle::ag90:
        return -90.0f;
    case TQDXAngle::ag180:
        return -180.0f;
    case TQDXAngle::ag270:
        return -270.0f;
    }
    return 0.0f;
}

// The same turns and signs as DegAngle, in radians; the two must change together.
float PrintAngle(TQDXAngle aAngle) {
    switch (aAngle) {
    case TQDXAngle::ag0:
        return 0.0f;
    case TQDXAngle::ag90:
        return static_cast<float>(-std::numbers::pi / 2);
    case TQDXAngle::ag180:
        return static_cast<float>(-std::numbers::pi);
    case TQDXAngle::ag270:
        return static_cast<float>(-3 * std::numbers::pi / 2);
    }
    return 0.0f;
}

int64_t Distance(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    // Equal points and lines parallel to an axis are answered by subtraction, which stays exact
    // and needs no square root.
    if (x1 == x2 && y1 == y2) return 0;
    if (x1 == x2) return y2 > y1 ? y2 - y1 : y1 - y2;
    if (y1 == y2) return x2 > x1 ? x2 - x1 : x1 - x2;
    // The operands are widened before subtracting, so neither the differences nor their squares
    // overflow.
    const __int128 dx = __int128{x2} - x1, dy = __int128{y2} - y1;
    const __int128 sum = dx * dx + dy * dy;
    // Points kilometres apart, which the coordinate range holds, square beyond 63 bits.
    if (sum > std::numeric_limits<int64_t>::max())
        return RoundHalfEven(static_cast<double>(std::sqrt(static_cast<long double>(sum))));
    // Differences of 3 and 4 give a sum of 25 and a distance of 5.
    return RoundHalfEven(std::sqrt(static_cast<double>(static_cast<int64_t>(sum))));
}

float Distance(float x1, float y1, float x2, float y2) {
    // Subtracting in double avoids a further float rounding before the squares are taken.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    if (dx == 0 && dy == 0) return 0.0f;
    if (dx == 0) return static_cast<float>(std::fabs(dy));
    if (dy == 0) return static_cast<float>(std::fabs(dx));
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool ValInRange(int64_t aValue, int64_t aBound1, int64_t aBound2) {
    // The bounds may come in either order and both belong to the range: 5 lies within 10 and 1.
    return aValue >= std::min(aBound1, aBound2) && aValue <= std::max(aBound1, aBound2);
}

bool SamePoint(float a, float b) {
    // Compares a single coordinate, so a test of two points needs one call per axis. NaN equals
    // nothing here.
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) < 0.0001;
}

// The median footer asks for this over a detail that may have no records: answer 0.
double Median(std::vector<double>& aValues) {
    if (aValues.empty()) return 0.0;
    std::sort(aValues.begin(), aValues.end());
    const size_t n = aValues.size();
    if (n % 2 == 1) return aValues[n / 2];
    // With an even count the two middle values are averaged: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and
    // gives 2.5.
    return (aValues[n / 2 - 1] + aValues[n / 2]) / 2.0;
}

uint32_t StrToCardinal(const QString& aText) {
    bool ok = false;
    // Parsing in 64 bits lets 4294967296 be read and then refused by the range test below, instead
    // of failing as malformed text.
    const qulonglong value = aText.trimmed().toULongLong(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(aText));
    if (value > 4294967295ULL) throw EConvertError(QStringLiteral("StrToCardinal invalid value"));
    return static_cast<uint32_t>(value);
}

bool IsFMX() {
    return false;
}

int32_t ClampToInt32(int64_t aValue) {
    // Clamping happens in 64 bits before the cast; the explicit template argument is needed
    // because the limits are 32-bit values.
    return static_cast<int32_t>(std::clamp<int64_t>(aValue, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t MMToBase(float aMM, const char* aProp) {
    return static_cast<int32_t>(BaseInRange(aMM, BaseUnitsPerMM, -kMaxLength, kMaxLength, aProp));
}

} // namespace qdx
