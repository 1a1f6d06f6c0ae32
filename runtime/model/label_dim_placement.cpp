// Dimension placement: the derived points of a dimension from its measured points, its
// placement point and its style, and the straight segment of an item nearest to a pick.

#include "runtime/core/coord_range.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace qdx {

namespace {

struct TDimPoint {
    int64_t x = 0, y = 0;
};

// The style lengths a placement uses, times the drawing scale. In 64 bits: a 25 mm extension
// at a scale of 100,000 is far beyond 32.
struct TDimLengths {
    int64_t dimBreak = 0, extGap = 0, extSize = 0;

    TDimLengths(const TQDXDimStyle* aStyle, int32_t aScale) {
        // With no style all three lengths stay 0, and LinearPoints then takes its branches for no
        // break and no gap.
        if (aStyle == nullptr) return;
        dimBreak = int64_t{aStyle->BaseDimBreak()} * aScale;
        extGap = int64_t{aStyle->BaseExtGap()} * aScale;
        extSize = int64_t{aStyle->BaseExtSize()} * aScale;
    }
};

// Points 3 to 8 of a linear dimension from P1 to P2 placed toward P.
std::array<TDimPoint, 6> LinearPoints(TDimPoint a, TDimPoint b, TDimPoint p,
                                      const TDimLengths& aLen) {
    // The outputs start as the measured points, so they hold those wherever DrawParalLine writes
    // nothing.
    const auto paral = [&](int64_t aDist, TDimPoint& r1, TDimPoint& r2) {
        r1 = a;
        r2 = b;
        TDraw2D::DrawParalLine(a.x, a.y, b.x, b.y, p.x, p.y, aDist, r1.x, r1.y, r2.x, r2.y);
    };
    // Each pair has one point for P1 and one for P2. Points 3 and 4 are asked for at dimBreak, 5
    // and 6 at extSize less extGap, 7 and 8 at extSize: a break of 2, a size of 10 and a gap of 3
    // give 2, 7 and 10.
    std::array<TDimPoint, 6> r; // points 3 to 8
    if (aLen.dimBreak == 0) {
        r[0] = a;
        r[1] = b;
    } else {
        paral(aLen.dimBreak, r[0], r[1]);
    }
    // Points 7 and 8 come before 5 and 6, which are copies of them when there is no gap.
    paral(aLen.extSize, r[4], r[5]);
    if (aLen.extGap == 0) {
        r[2] = r[4];
        r[3] = r[5];
    } else {
        paral(aLen.extSize - aLen.extGap, r[2], r[3]);
    }
    return r;
}

int64_t RoundCoord(double aValue) {
    return RoundHalfEven(aValue);
}

// Points 5 to 7 of an angle between the lines P1–P2 and P3–P4 placed at P8; false for
// parallel lines.
bool AnglePoints(const std::array<TDimPoint, 8>& p, std::array<TDimPoint, 3>& aOut) {
    int64_t cx = 0, cy = 0;
    if (!TDraw2D::IntersectLines(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y,
                                 false, false, cx, cy))
        return false;
    // Lines so nearly parallel that they meet beyond the coordinate range are taken as parallel.
    if (cx < -kMaxCoord || cx > kMaxCoord || cy < -kMaxCoord || cy > kMaxCoord) return false;
    // From here on angles are taken about the crossing of the two lines, not about a measured
    // point.
    const double px = double(p[7].x - cx), py = double(p[7].y - cy);
    const double ap = TDraw2D::NormalizeAngle(std::atan2(py, px));
    // Each line's direction toward the side of the placement point.
    const auto direction = [&](TDimPoint a, TDimPoint b) {
        const double dx = double(b.x - a.x), dy = double(b.y - a.y);
        double angle = std::atan2(dy, dx);
        // A negative dot product means the line's points run away from the placement. With the
        // placement at (10, 5) from the crossing and a line along (-1, 0), the product is -10, and
        // half a turn makes the direction (1, 0).
        if (dx * px + dy * py < 0) angle = TDraw2D::NormalizeAngle(angle + std::numbers::pi);
        return angle;
    };
    const double a1 = direction(p[0], p[1]), a2 = direction(p[2], p[3]);
    const auto turn = [](double d) {
        // fmod keeps the sign of its input, so a negative angle needs a full turn added to land
        // between 0 and one turn.
        d = std::fmod(d, 2 * std::numbers::pi);
        return d < 0 ? d + 2 * std::numbers::pi : d;
    };
    // Start and end are ordered so that the placement lies between them by increasing angle. With
    // a1 at 90 degrees, a2 at 0 and the placement at 30, the turns are 270 and 300, so the two are
    // swapped.
    const bool between = turn(a2 - a1) >= turn(ap - a1);
    const double start = between ? a1 : a2, end = between ? a2 : a1;
    // A placement right on the crossing has radius 0, which would collapse all three points into
    // one.
    const double r = std::max(1.0, std::hypot(px, py));
    const auto on = [&](double aAngle) {
        return TDimPoint{cx + RoundCoord(r * std::cos(aAngle)),
                         cy + RoundCoord(r * std::sin(aAngle))};
    };
    aOut = {on(start), on(end), on(ap)};
    return true;
}

// Distance to the nearest point of the segment a–b; a segment of length 0 measures to a.
double NearestDistance(double aX, double aY, const TQDXPto& a, const TQDXPto& b) {
    const double dx = double(b.bX() - a.bX()), dy = double(b.bY() - a.bY());
    const double len2 = dx * dx + dy * dy;
    double t = 0;
    // Clamping keeps the nearest point on the segment. For (0, 0) to (10, 0) and a pick at (15,
    // 5), t is 1.5 and becomes 1, so the distance is measured to the end point.
    if (len2 > 0) t = std::clamp(((aX - a.bX()) * dx + (aY - a.bY()) * dy) / len2, 0.0, 1.0);
    return std::hypot(aX - (a.bX() + t * dx), aY - (a.bY() + t * dy));
}

} // namespace

// Works out points 3 to 8 into aPoints[0] to aPoints[5] from bare coordinates and the active
// style, without needing an item. The type is only reported: all three kinds get their points from
// the same LinearPoints call.
void TQDXBaseLabel::CalcDimPoints(int64_t aX1, int64_t aY1, int64_t aX2, int64_t aY2, int64_t aPX,
                                  int64_t aPY, TQDDimType& aDimType,
                                  std::array<TQDXBase, 6>& aPoints) const {
    // Equal x wins: two equal points give a vertical dimension.
    if (aX1 == aX2)
        aDimType = TQDDimType::dmtVert;
    else if (aY1 == aY2)
        aDimType = TQDDimType::dmtHorz;
    else
        aDimType = TQDDimType::dmtAligned;
    const TDimLengths lengths(GetActiveDimStyle(), fMeasure->DrawScale());
    const std::array<TDimPoint, 6> r = LinearPoints({aX1, aY1}, {aX2, aY2}, {aPX, aPY}, lengths);
    for (size_t i = 0; i < r.size(); ++i)
        aPoints[i] = TQDXBase::Create(r[i].x, r[i].y);
}

// Recomputes a dimension's derived points in place, with its own style rather than the active one.
// All eight points are read before any is written, so no result depends on the order of the
// writes. Other items, and null, are left alone.
void TQDXBaseLabel::AsignDimPosition(TQDXBaseItem* aDim, bool aText) const {
    (void)aText;
    const auto* dim = dynamic_cast<const IQDXDimStyled*>(aDim);
    if (dim == nullptr) return;
    std::array<TDimPoint, 8> p;
    for (int32_t i = 0; i < 8; ++i)
        p[size_t(i)] = {aDim->GetPoint(i + 1).bX(), aDim->GetPoint(i + 1).bY()};
    const auto set = [&](int32_t aIndex, TDimPoint aPoint) {
        aDim->PlaceBase(aIndex, aPoint.x, aPoint.y);
    };
    const TDimLengths len(dim->DimStyle(), fMeasure->DrawScale());
    switch (dim->DimType()) {
    case TQDDimType::dmtRadial1:
    case TQDDimType::dmtDiameter1:
        for (const int32_t i : {3, 5, 7})
            set(i, p[0]);
        for (const int32_t i : {4, 6, 8})
            set(i, p[1]);
        return;
    case TQDDimType::dmtRadial2:
    case TQDDimType::dmtDiameter2: {
        // The line from P1 through P2 is carried on by extSize to a knee, then runs level for
        // twice that. P1 (0, 0), P2 (30, 40) and a size of 10 give the knee (36, 48) and the end
        // (56, 48).
        const double a = std::atan2(double(p[1].y - p[0].y), double(p[1].x - p[0].x));
        const double e = double(len.extSize);
        const TDimPoint knee{p[1].x + RoundCoord(e * std::cos(a)),
                             p[1].y + RoundCoord(e * std::sin(a))};
        const int64_t shoulder = std::cos(a) >= 0 ? 2 * len.extSize : -2 * len.extSize;
        const TDimPoint end{knee.x + shoulder, knee.y};
        for (const int32_t i : {3, 5, 7})
            set(i, knee);
        for (const int32_t i : {4, 6, 8})
            set(i, end);
        return;
    }
    case TQDDimType::dmtAngle: {
        std::array<TDimPoint, 3> arc;
        // Without a usable crossing points 5 to 7 keep their present places.
        if (!AnglePoints(p, arc)) return;
        set(5, arc[0]);
        set(6, arc[1]);
        set(7, arc[2]);
        return;
    }
    default: {
        // P8 is input and output here: it gives the placement, then is overwritten with the last
        // derived point, which the next call starts from.
        const std::array<TDimPoint, 6> r = LinearPoints(p[0], p[1], p[7], len);
        for (int32_t i = 0; i < 6; ++i)
            set(i + 3, r[size_t(i)]);
        return;
    }
    }
}

bool TQDXBaseLabel::GetItemLineSegment(const TQDXBaseItem* aItem, int64_t aPickX, int64_t aPickY,
                                       int64_t& aX1, int64_t& aY1, int64_t& aX2,
                                       int64_t& aY2) const {
    int32_t index = -1;
    return GetItemLineSegmentIndex(aItem, aPickX, aPickY, index, aX1, aY1, aX2, aY2);
}

// Finds the segment nearest to the pick and its number, counted from 1. On failure aIndex is -1
// and the four coordinates are not written.
bool TQDXBaseLabel::GetItemLineSegmentIndex(const TQDXBaseItem* aItem, int64_t aPickX,
                                            int64_t aPickY, int32_t& aIndex, int64_t& aX1,
                                            int64_t& aY1, int64_t& aX2, int64_t& aY2) const {
    aIndex = -1;
    if (aItem == nullptr) return false;
    const auto take = [&](int32_t aAt, int32_t aFrom, int32_t aTo) {
        aIndex = aAt;
        aX1 = aItem->GetPoint(aFrom).bX();
        aY1 = aItem->GetPoint(aFrom).bY();
        aX2 = aItem->GetPoint(aTo).bX();
        aY2 = aItem->GetPoint(aTo).bY();
        return true;
    };
    // A dimension measures segments; its own dimension line is not one to measure.
    if (dynamic_cast<const IQDXDimStyled*>(aItem) != nullptr) return false;
    const TQDXItemKind& kind = ItemKind(aItem->ItemType());
    if (kind.outline == TQDXOutline::olSegment) return take(1, kind.segment, kind.segment + 1);
    if (kind.outline != TQDXOutline::olOpenChain && kind.outline != TQDXOutline::olClosedChain)
        return false;
    const int32_t n = aItem->NumPoints();
    if (n < 2) return false;
    // A closed chain has one more segment, from its last point back to the first: four points give
    // 4 segments closed and 3 open.
    const int32_t segments = kind.outline == TQDXOutline::olClosedChain ? n : n - 1;
    double best = std::numeric_limits<double>::infinity();
    int32_t bestIndex = 0;
    for (int32_t i = 1; i <= segments; ++i) {
        const double d = NearestDistance(double(aPickX), double(aPickY), aItem->GetPoint(i),
                                         aItem->GetPoint(i == n ? 1 : i + 1));
        // The strict comparison lets the lower number win a tie, as for a pick on a corner shared
        // by two segments.
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return take(bestIndex, bestIndex, bestIndex == n ? 1 : bestIndex + 1);
}

void TQDXBaseLabel::CalcDimValues() {
    for (const auto& item : fItems) {
        const auto* dim = dynamic_cast<const IQDXDimStyled*>(item.get());
        if (dim != nullptr && dim->DimStyle() != nullptr && dim->DimStyle()->Changed())
            item->CalcValues(0);
    }
    // The flags are cleared only after the loop, because several dimensions can share a style and
    // each must still see it as changed.
    ResetDimStyles();
}

} // namespace qdx
