/*
 * Does the arithmetic of the point, rectangle, marker and drawing-state records, whose geometry is
 * kept in whole base units, 1000 to the millimetre and so 25400 to the inch. Values come in as
 * display units or device pixels and are stored as integers; they go out as screen, print or
 * display coordinates, with scale and resolution taken from the TQDXBaseDraw passed in. Records
 * share no state, but two depend on call order: TQDXRef needs its point set before FindRef, and
 * TQDLink::SetPos relies on the -1 that Reset stores.
 */
#include "runtime/core/records.h"

#include "runtime/core/draw_convert.h"
#include "runtime/core/draw_target.h"
#include "runtime/core/units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qdx {

using namespace detail;

// --- TQDXPto

TQDXPto TQDXPto::Define(float x, float y, TQDXUnits aUnit) {
    const double f = static_cast<double>(UnitFactor(aUnit));
    return DefineBase(RoundHalfEven(x * f), RoundHalfEven(y * f));
}

TQDXPto TQDXPto::DefineBase(int64_t x, int64_t y) {
    TQDXPto p;
    p.SetBase(x, y);
    return p;
}

int32_t TQDXPto::GetDraw(int32_t aLength, int32_t aDpi) {
    // Multiplying as unsigned makes an overflow wrap instead of being undefined. A length of 25400
    // at 96 dpi gives 2438400 and so 96 pixels; at that resolution lengths above 22369621 wrap to
    // a negative product.
    const auto product =
        static_cast<int32_t>(static_cast<uint32_t>(aLength) * static_cast<uint32_t>(aDpi));
    return static_cast<int32_t>(RoundHalfEven(product / 25400.0));
}

float TQDXPto::DrawX(const TQDXBaseDraw& d) const {
    return ScreenFromBase(fbX, d.DrawScale(), d.Dpix());
}
float TQDXPto::DrawY(const TQDXBaseDraw& d) const {
    return ScreenFromBase(fbY, d.DrawScale(), d.Dpiy());
}

// The gap is in base units and is added before the conversion, so it grows and shrinks with the
// drawing scale.
float TQDXPto::DrawGapX(int32_t aGap, const TQDXBaseDraw& d) const {
    return ScreenFromBase(fbX + aGap, d.DrawScale(), d.Dpix());
}
float TQDXPto::DrawGapY(int32_t aGap, const TQDXBaseDraw& d) const {
    return ScreenFromBase(fbY + aGap, d.DrawScale(), d.Dpiy());
}

int64_t TQDXPto::PrintX(const TQDXBaseDraw& d) const {
    return PrintFromBaseX(fbX, d);
}
int64_t TQDXPto::PrintY(const TQDXBaseDraw& d) const {
    return PrintFromBaseY(fbY, d);
}

float TQDXPto::GetX(TQDXUnits aUnit) const {
    return GetValue(fbX, aUnit);
}
float TQDXPto::GetY(TQDXUnits aUnit) const {
    return GetValue(fbY, aUnit);
}

void TQDXPto::SetX(float x, TQDXUnits aUnit) {
    // An unknown unit leaves the coordinate as it was. The qdx:: prefix is needed because the
    // member SetValue hides the namespace function.
    if (IsValidUnit(aUnit)) fbX = qdx::SetValue(x, aUnit);
}

void TQDXPto::SetY(float y, TQDXUnits aUnit) {
    if (IsValidUnit(aUnit)) fbY = qdx::SetValue(y, aUnit);
}

void TQDXPto::SetValues(float x, float y, TQDXUnits aUnit) {
    SetX(x, aUnit);
    SetY(y, aUnit);
}

void TQDXPto::Move(float x, float y, TQDXUnits aUnit) {
    if (!IsValidUnit(aUnit)) return;
    fbX += qdx::SetValue(x, aUnit);
    fbY += qdx::SetValue(y, aUnit);
}

void TQDXPto::BaseMove(int64_t dx, int64_t dy) {
    fbX += dx;
    fbY += dy;
}

void TQDXPto::SetBase(int64_t x, int64_t y) {
    fbX = x;
    fbY = y;
}

// A resolution of 0 cannot be converted back; the coordinate is kept.
int64_t TQDXPto::SetDpIBaseX(float aPixels, int32_t aDpi) {
    // The inverse of drawing at scale 1: 48 pixels at 96 dpi become 12700 base units.
    if (aDpi != 0) fbX = RoundHalfEven(static_cast<double>(aPixels) * 25400.0 / aDpi);
    return fbX;
}

int64_t TQDXPto::SetDpIBaseY(float aPixels, int32_t aDpi) {
    if (aDpi != 0) fbY = RoundHalfEven(static_cast<double>(aPixels) * 25400.0 / aDpi);
    return fbY;
}

// --- TQDXPto64

bool TQDXPto64::PointInCircle(const TQDXPto64& aPoint, const TQDXPto64& aCentre, int64_t aRadius) {
    // A point exactly on the circle counts as inside; a negative radius contains nothing.
    return aPoint.Distance(aCentre) <= static_cast<double>(aRadius);
}

double TQDXPto64::Distance(const TQDXPto64& p) const {
    // Widening before subtracting keeps far-apart coordinates and their squares from overflowing
    // 64-bit integers.
    const double dx = static_cast<double>(p.X) - static_cast<double>(X);
    const double dy = static_cast<double>(p.Y) - static_cast<double>(Y);
    return std::sqrt(dx * dx + dy * dy);
}

// With y growing downward, a point straight below p gives about +1.57. Two equal points give 0.
float TQDXPto64::Angle(const TQDXPto64& p) const {
    return static_cast<float>(
        std::atan2(static_cast<double>(Y - p.Y), static_cast<double>(X - p.X)));
}

// --- TQDXRect

bool TQDXRect::IntersectRect(TQDXRect& aResult, const TQDXRect& r1, const TQDXRect& r2) {
    aResult = {std::max(r1.Left, r2.Left), std::max(r1.Top, r2.Top), std::min(r1.Right, r2.Right),
               std::min(r1.Bottom, r2.Bottom)};
    // Rectangles that only touch do not intersect: spans 0..10 and 10..20 leave Left = Right = 10,
    // so the result becomes all zeros.
    if (aResult.IsEmpty()) {
        aResult = Empty();
        return false;
    }
    return true;
}

bool TQDXRect::UnionRect(TQDXRect& aResult, const TQDXRect& r1, const TQDXRect& r2) {
    // Working on a copy lets aResult be r1 or r2 itself. An all-zero r1 joined with (10, 10, 20,
    // 20) gives (0, 0, 20, 20), because only r2 is tested for emptiness.
    TQDXRect r = r1;
    if (!r2.IsEmpty()) {
        r.Left = std::min(r1.Left, r2.Left);
        r.Top = std::min(r1.Top, r2.Top);
        r.Right = std::max(r1.Right, r2.Right);
        r.Bottom = std::max(r1.Bottom, r2.Bottom);
    }
    if (r.IsEmpty()) {
        aResult = Empty();
        return false;
    }
    aResult = r;
    return true;
}

// The success flag can be dropped here, since a failed intersection already yields the zero
// rectangle.
TQDXRect TQDXRect::Intersect(const TQDXRect& r1, const TQDXRect& r2) {
    TQDXRect r;
    IntersectRect(r, r1, r2);
    return r;
}

TQDXRect TQDXRect::Union(const TQDXRect& r1, const TQDXRect& r2) {
    TQDXRect r;
    UnionRect(r, r1, r2);
    return r;
}

void TQDXRect::NormalizeRect() {
    if (Top > Bottom) std::swap(Top, Bottom);
    if (Left > Right) std::swap(Left, Right);
}

// --- TQDXBPoint

TQDXBPoint TQDXBPoint::operator+(const TQDXBPoint& p) const {
    return {X + p.X, Y + p.Y, IsValid && p.IsValid};
}

TQDXBPoint TQDXBPoint::operator-(const TQDXBPoint& p) const {
    return {X - p.X, Y - p.Y, IsValid && p.IsValid};
}

TQDXBPoint TQDXBPoint::operator-() const {
    return {-X, -Y, IsValid};
}

TQDXBPoint TQDXBPoint::operator*(float f) const {
    // Halves go to the even neighbour: 5 * 0.5 gives 2, while 7 * 0.5 gives 4.
    return {RoundHalfEven(static_cast<double>(X) * f), RoundHalfEven(static_cast<double>(Y) * f),
            IsValid};
}

TQDXBPoint TQDXBPoint::operator/(float f) const {
    if (f == 0) return *this;
    const float reciprocal = 1.0f / f;
    return {RoundHalfEven(static_cast<double>(X) * reciprocal),
            RoundHalfEven(static_cast<double>(Y) * reciprocal), IsValid};
}

namespace {

bool SameValue(double a, double b) {
    // The tolerance follows the smaller magnitude but never drops below 1e-12. Whole coordinates
    // below 1e12 must therefore match exactly, while 2000000000000 and 2000000000001 count as
    // equal.
    const double tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= tolerance;
}

} // namespace

bool TQDXBPoint::operator==(const TQDXBPoint& p) const {
    return SameValue(static_cast<double>(X), static_cast<double>(p.X)) &&
           SameValue(static_cast<double>(Y), static_cast<double>(p.Y));
}

// --- TQDXBase

// A drawing scale of 0 reads as 0 mm rather than dividing by zero.
float TQDXBase::MMX(int32_t aScale) const {
    // The product wraps at 32 bits, and the zero test looks at the wrapped value, so it guards the
    // division in every case. At scale 10, X = 50000 reads as 5 mm.
    const auto div = static_cast<int32_t>(static_cast<uint32_t>(aScale) * 1000u);
    return div == 0 ? 0.0f : static_cast<float>(static_cast<double>(X) / div);
}

float TQDXBase::MMY(int32_t aScale) const {
    const auto div = static_cast<int32_t>(static_cast<uint32_t>(aScale) * 1000u);
    return div == 0 ? 0.0f : static_cast<float>(static_cast<double>(Y) / div);
}

// --- TQDXRefLine

float TQDXRefLine::DrawX1(const TQDXBaseDraw& d) const {
    return ScreenFromBase(fbX1, d.DrawScale(), d.Dpix());
}
float TQDXRefLine::DrawY1(const TQDXBaseDraw& d) const {
    return ScreenFromBase(fbY1, d.DrawScale(), d.Dpiy());
}
float TQDXRefLine::DrawX2(const TQDXBaseDraw& d) const {
    return ScreenFromBase(fbX2, d.DrawScale(), d.Dpix());
}
float TQDXRefLine::DrawY2(const TQDXBaseDraw& d) const {
    return ScreenFromBase(fbY2, d.DrawScale(), d.Dpiy());
}

// --- TQDXRef

void TQDXRef::Reset(bool aClearDraw) {
    pX = pY = lpX = lpY = -1;
    bX = bY = lbX = lbY = -1;
    link = false;
    drawed = false;
    fType = TQDRefType::rtyRect;
    if (aClearDraw) draw = false;
}

// Expects bX and bY to hold the new point already. A redraw is requested only when that point
// differs from the last one found; a change of shape alone does not set draw.
void TQDXRef::FindRef(TQDRefType aShape) {
    if (bX != lbX || bY != lbY) {
        lbX = bX;
        lbY = bY;
        draw = true;
    }
    fType = aShape;
    link = true;
}

// Records the pixel position and shape just drawn, which SamePoint later compares with the current
// position.
void TQDXRef::SetLast() {
    lpX = pX;
    lpY = pY;
    oType = fType;
    drawed = true;
}

// --- TQDLink

void TQDLink::Reset(bool aClearDraw, bool aClearPositions) {
    ID = 0;
    // SetPos takes -1 as a free slot, but a new record starts with 0 in both, so positions must be
    // cleared here before PosFrom can be filled.
    if (aClearPositions) PosFrom = PosTo = -1;
    bX = bY = -1;
    if (aClearDraw) draw = false;
}

void TQDLink::SetPos(int16_t aPos) {
    // After clearing, the calls 3, 7, 9 leave PosFrom = 3 and PosTo = 9.
    if (PosFrom == -1)
        PosFrom = aPos;
    else
        PosTo = aPos;
}

// --- TQDXDrawConf

void TQDXDrawConf::Ini(TAlphaColor aPenColor, TAlphaColor aFillColor, bool aFill,
                       TQDLineType aLinType, float aPenWidth) {
    fFColor = aPenColor;
    fBColor = aFillColor;
    fFill = aFill;
    fLinType = aLinType;
    fPenWidth = aPenWidth;
    fRound = false;
    fScalePen = false;
    fPath = false;
    fIniPath = false;
}

void TQDXDrawConf::IniFont(TAlphaColor aFontColor, bool aBold, bool aItalic, bool aUnderline,
                           const QString& aFontName, float aFontHeight, float aFontScale) {
    fFontColor = aFontColor;
    fBold = aBold;
    fItalic = aItalic;
    fUnderline = aUnderline;
    fFontName = aFontName;
    fFontHeight = aFontHeight;
    fFontScale = aFontScale;
}

// Ini and IniFont together cover every field, so nothing of the previous state survives; a field
// added to the record must be set in one of them to keep this true.
void TQDXDrawConf::Reset() {
    Ini(claBlack, claWhite, true, TQDLineType::iiSolid, 0.1f);
    IniFont(claBlack, false, false, false, QStringLiteral("Arial"), 5.0f, 1.0f);
}

} // namespace qdx
