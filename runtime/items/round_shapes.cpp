/*
 * Does the geometry and SVG paint for shapes defined by a bounding box. RoundBox turns points 1
 * and 2 into a centre and half sizes, which the clamping, range and concentric-copy functions then
 * work on in whole base units. Picking and snapping take the centre and radius as plain numbers,
 * and a successful snap ends in SnapTo, which fills the caller's reference. The functions keep no
 * state between calls.
 */
#include "runtime/items/round_shapes.h"

#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/editing/offset_shapes.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "runtime/model/stored_range.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qdx {

TQDXRoundBox RoundBox(const TQDXBaseItem& aItem) {
    const TQDXPto p1 = aItem.GetPoint(1), p2 = aItem.GetPoint(2);
    // Points at 0 and 5 give centre 2 and radius 2. Points in reverse order give a negative half
    // size: 10 and 3 give centre 7 and radius -3.
    return {p1.bX() + (p2.bX() - p1.bX()) / 2, p1.bY() + (p2.bY() - p1.bY()) / 2,
            (p2.bX() - p1.bX()) / 2, (p2.bY() - p1.bY()) / 2};
}

std::optional<int64_t> ConcentricRadius(const TQDXRoundBox& aBox, int64_t aDist, int64_t aPx,
                                        int64_t aPy) {
    const std::optional<int64_t> r =
        OffsetCircleRadius(aBox.rx, TDraw2D::Distance(aPx, aPy, aBox.cx, aBox.cy), aDist);
    // The test for no radius must come first, as the range check reads the value.
    if (!r || !RoundBoxInRange(aBox.cx, aBox.cy, *r, *r)) return std::nullopt;
    return r;
}

int64_t ClampCentre(int64_t aValue, int64_t aRadius, int64_t aLimit) {
    if (aValue < aRadius) aValue = aRadius;
    // With a limit of 100, a radius of 60 and a value of 10, the first test gives 60 and this one
    // 40, so the box runs from -20 to 100.
    if (aValue + aRadius > aLimit) aValue = aLimit - aRadius;
    return aValue;
}

int64_t CentreInRange(int64_t aValue, int64_t aRadius) {
    // The absolute value admits the negative radius of a reversed box. The cap keeps the lower
    // bound from passing the upper one, which std::clamp does not allow; at the cap both are 0 and
    // so is the centre.
    const int64_t reach = std::min<int64_t>(std::abs(aRadius), kMaxCoord);
    return std::clamp(aValue, -kMaxCoord + reach, kMaxCoord - reach);
}

void CheckRoundBox(int64_t aCx, int64_t aCy, int64_t aRx, int64_t aRy) {
    if (!RoundBoxInRange(aCx, aCy, aRx, aRy))
        throw EArgumentOutOfRangeException(TQDXMsg::GetErrorValue(QStringLiteral("ItemRange")));
}

bool NearCentre(int64_t aX, int64_t aY, int64_t aCx, int64_t aCy, int32_t aGap) {
    // The area is a square: with a gap of 10, a cursor 10 off on both axes still counts.
    return aCx - aGap <= aX && aX <= aCx + aGap && aCy - aGap <= aY && aY <= aCy + aGap;
}

bool SnapTo(TQDXRef& aRef, int64_t aX, int64_t aY, TQDRefType aType) {
    aRef.bX = aX;
    aRef.bY = aY;
    aRef.FindRef(aType);
    return true;
}

bool PickDisc(bool aSolid, int64_t aCx, int64_t aCy, int64_t aR, int64_t aX, int64_t aY,
              int32_t aGap) {
    if (!aSolid) return TDraw2D::PointOnCircle(aCx, aCy, aR, aX, aY, aGap);
    const int64_t dx = std::abs(aX - aCx), dy = std::abs(aY - aCy);
    // The diamond inside the disc answers most picks without products.
    if (dx + dy <= aR + aGap) return true;
    // Turns away points outside the enclosing square, which also keeps the sum of products below
    // within twice the squared radius.
    if (dx > aR || dy > aR) return false;
    return dx * dx + dy * dy <= aR * aR;
}

int64_t RoundEven(double aValue) {
    // Follows the current floating-point rounding mode; in the default one 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<int64_t>(std::nearbyint(aValue));
}

bool SnapTangent(int64_t aCx, int64_t aCy, int64_t aR, int64_t aX, int64_t aY, int32_t aGap,
                 TQDXRef& aRef, const std::function<bool(double)>& aOnCurve) {
    if (aR <= 0) return false;
    const double r = static_cast<double>(aR);
    const double d = std::hypot(double(aX - aCx), double(aY - aCy));
    // The cursor has to be near the outline, inside or outside; the middle of the disc does not
    // snap.
    if (std::fabs(d - r) > aGap) return false;
    const auto pointAt = [&](double a) {
        return std::pair{aCx + RoundEven(r * std::cos(a)), aCy + RoundEven(r * std::sin(a))};
    };
    constexpr TQDRefType kCircle = TQDRefType::rtyCircle;
    // Both coordinates at -1 mark that there is no last point.
    if (aRef.lbX == -1 && aRef.lbY == -1) {
        const double a = TDraw2D::NormalizeAngle(std::atan2(double(aY - aCy), double(aX - aCx)));
        if (!aOnCurve(a)) return false;
        const auto [px, py] = pointAt(a);
        return SnapTo(aRef, px, py, kCircle);
    }
    const double dl = std::hypot(double(aRef.lbX - aCx), double(aRef.lbY - aCy));
    // From inside or on the circle there is no pair of tangents; leaving here also keeps the ratio
    // passed to acos below 1.
    if (dl <= r) return false;
    const double g = std::atan2(double(aRef.lbY - aCy), double(aRef.lbX - aCx));
    // The angle at the centre between the last point and either tangent point. With radius 50 and
    // the last point 100 away it is 60 degrees, so the candidates lie 60 degrees to each side of
    // g.
    const double c = std::acos(r / dl);
    const double plus = TDraw2D::NormalizeAngle(g + c), minus = TDraw2D::NormalizeAngle(g - c);
    const bool hasPlus = aOnCurve(plus), hasMinus = aOnCurve(minus);
    if (!hasPlus && !hasMinus) return false;
    const auto dist2 = [&](double a) {
        const auto [px, py] = pointAt(a);
        return double(px - aX) * double(px - aX) + double(py - aY) * double(py - aY);
    };
    // A candidate off the curve is never chosen; when both are on it the nearer wins, and a tie
    // goes to plus.
    const double a = !hasMinus || (hasPlus && dist2(plus) <= dist2(minus)) ? plus : minus;
    const auto [px, py] = pointAt(a);
    return SnapTo(aRef, px, py, kCircle);
}

QString RoundPaint(const TQDXBaseItem& aItem, bool aFilled, TAlphaColor aBack, TQDLineType aLine,
                   float aFactor, bool aDashBlank) {
    const float pen = aItem.GetPenWidth();
    if (!aFilled && pen <= 0) return {};
    // Either form opens with the quote that closes the caller's last attribute, so the caller must
    // stop right after the value.
    const QString fill =
        aFilled ? QStringLiteral("\" ") + TExSVG::GetFillColor(aBack, true) + QLatin1Char(' ')
                : QStringLiteral("\" fill=\"none\" ");
    return fill + TExSVG::GetLineColor(aItem.GetColor()) + QStringLiteral(" stroke-width=\"") +
           TExSVG::GetValUnit(pen, aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
           (aDashBlank ? QStringLiteral("\" ") : QStringLiteral("\"")) +
           TExSVG::GetLineStyle(aLine) + QStringLiteral("/>");
}

} // namespace qdx
