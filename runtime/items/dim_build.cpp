/*
 * Turns a few measured inputs into the kind and the eight points that a dimension item stores. The
 * linear, angle and circle builders only read the label, for its active style and drawing scale,
 * and hand back a TQDXDimBuild without touching an item. The caller creates the dimension from
 * that result, and PlaceDim then writes points, colour and pen width into it and re-sorts the
 * label. The order within the point list is the contract with drawing and SVG, which address the
 * points by number from 1.
 */
#include "runtime/items/dim_build.h"

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/dim.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qdx {

namespace {

TQDXPto DimPto(int64_t x, int64_t y) {
    return TQDXPto::DefineBase(x, y);
}

// What the radius and diameter forms share: the circle's point P in the direction aAngle and
// the side the shoulder runs to.
struct TDimCircle {
    int64_t cx, cy, px, py, dx, dy;
    double c, s;
    int64_t side;

    // dx and dy are rounded once and kept, so the opposite end of a diameter mirrors P exactly
    // about the centre. With radius 1000, angle 0 gives P 1000 to the right and side 1; angle π
    // gives dx -1000 and side -1, so the shoulder runs outward either way.
    TDimCircle(int64_t aCenterX, int64_t aCenterY, int64_t aRadius, float aAngle)
        : cx(aCenterX), cy(aCenterY) {
        c = std::cos(double(aAngle));
        s = std::sin(double(aAngle));
        dx = RoundHalfEven(double(aRadius) * c);
        dy = RoundHalfEven(double(aRadius) * s);
        px = cx + dx;
        py = cy + dy;
        side = c >= 0 ? 1 : -1;
    }
};

// The first forms' shoulder: twice the style's extension size, whatever the drawing scale.
int64_t ShoulderLength(const TQDXBaseLabel& aOwner) {
    const TQDXDimStyle* style = aOwner.GetActiveDimStyle();
    // An extension size of 1.5 gives 3000. Without an active style the length is 0 and the
    // shoulder's end falls on P.
    return style != nullptr ? RoundHalfEven(double(style->GetExtSize()) * 1000 * 2) : 0;
}

// The second forms: the radius prolonged by the extension size at the drawing scale, then a
// shoulder of twice that. The product is formed in 64 bits: a large scale overflows 32.
TQDXPtoA OuterRadialPoints(const TQDXBaseLabel& aOwner, const TDimCircle& k) {
    const TQDXDimStyle* style = aOwner.GetActiveDimStyle();
    // With a BaseExtSize of 1000 and a drawing scale of 10, e is 10000: R lies 10000 beyond P and
    // Q another 20000 sideways. Without a style R and Q both collapse onto P.
    const int64_t e =
        style != nullptr ? int64_t{style->BaseExtSize()} * aOwner.Measure()->DrawScale() : 0;
    const int64_t rx = k.px + RoundHalfEven(double(e) * k.c);
    const int64_t ry = k.py + RoundHalfEven(double(e) * k.s);
    const TQDXPto C = DimPto(k.cx, k.cy), P = DimPto(k.px, k.py), R = DimPto(rx, ry),
                  Q = DimPto(rx + k.side * 2 * e, ry);
    return {C, P, R, Q, C, P, P, Q};
}

// The direction of a line, turned to face the placement point from the crossing I.
double FacingAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t xi, int64_t yi,
                   int64_t pX, int64_t pY) {
    const double a = std::atan2(double(y2 - y1), double(x2 - x1));
    // A negative dot product means the line runs away from the placement. For (0,0)-(10,0)
    // crossing at the origin with the placement at (-5,3) it is -50, so direction 0 becomes π. The
    // order in which a line's ends were given therefore does not matter.
    if ((x2 - x1) * (pX - xi) + (y2 - y1) * (pY - yi) < 0)
        return TDraw2D::NormalizeAngle(a + std::numbers::pi);
    return a;
}

} // namespace

TQDXDimBuild DimLinear(const TQDXBaseLabel& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       int64_t pX, int64_t pY) {
    TQDDimType type = TQDDimType::dmtHorz;
    std::array<TQDXBase, 6> r;
    // Points 3 to 8 come from CalcDimPoints in the order of r; points 1 and 2 stay the measured
    // ones.
    aOwner.CalcDimPoints(x1, y1, x2, y2, pX, pY, type, r);
    TQDXPtoA points{DimPto(x1, y1), DimPto(x2, y2)};
    for (const TQDXBase& b : r)
        points.push_back(DimPto(b.X, b.Y));
    return {type, points};
}

std::optional<TQDXDimBuild> DimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                     int64_t y3, int64_t x4, int64_t y4, int64_t pX, int64_t pY) {
    int64_t xi = 0, yi = 0;
    // Without a crossing there is no vertex to measure around, so callers must check for the empty
    // result.
    if (!TDraw2D::IntersectLines(x1, y1, x2, y2, x3, y3, x4, y4, false, false, xi, yi))
        return std::nullopt;
    const double a = TDraw2D::NormalizeAngle(std::atan2(double(pY - yi), double(pX - xi)));
    const double a1 = FacingAngle(x1, y1, x2, y2, xi, yi, pX, pY);
    const double a2 = FacingAngle(x3, y3, x4, y4, xi, yi, pX, pY);
    const auto fromFirst = [a1](double u) {
        const double d = u - a1;
        return d < 0 ? d + 2 * std::numbers::pi : d;
    };
    // Turning from a1 toward larger angles, inside tells whether the placement comes no later than
    // a2. With a1 = 0, a2 = π/2 and a = π/4 the arc starts at a1; with a1 and a2 swapped, 3π/2 is
    // less than 7π/4, so it starts at a2. Both give the same arc from 0 to π/2.
    const bool inside = fromFirst(a2) >= fromFirst(a);
    const double s = inside ? a1 : a2, e = inside ? a2 : a1;
    const int64_t gx = pX - xi, gy = pY - yi;
    // At least 1, so a placement right on the crossing still leaves an arc with a radius.
    const double g = std::max(std::sqrt(double(gx * gx + gy * gy)), 1.0);
    const auto at = [&](double aDir) {
        return DimPto(xi + RoundHalfEven(g * std::cos(aDir)),
                      yi + RoundHalfEven(g * std::sin(aDir)));
    };
    return TQDXDimBuild{TQDDimType::dmtAngle,
                        {DimPto(x1, y1), DimPto(x2, y2), DimPto(x3, y3), DimPto(x4, y4), at(s),
                         at(e), at(a), DimPto(pX, pY)}};
}

TQDXDimBuild DimCircle(const TQDXBaseLabel& aOwner, TQDDimType aType, int64_t aCenterX,
                       int64_t aCenterY, int64_t aRadius, float aAngle) {
    const TDimCircle k(aCenterX, aCenterY, aRadius, aAngle);
    const TQDXPto C = DimPto(k.cx, k.cy), P = DimPto(k.px, k.py);
    const TQDXPto Q = DimPto(k.px + k.side * ShoulderLength(aOwner), k.py);
    switch (aType) {
    case TQDDimType::dmtRadial1:
        return {aType, {C, P, P, Q, C, P, P, Q}};
    case TQDDimType::dmtDiameter1: {
        const TQDXPto P2 = DimPto(k.cx - k.dx, k.cy - k.dy);
        return {aType, {P, P2, P, Q, P, P2, P2, Q}};
    }
    // Both second forms share these points; only the type returned with them tells radius from
    // diameter.
    default:
        return {aType, OuterRadialPoints(aOwner, k)};
    }
}

// The dimension must already belong to a label that has an active layer, as both are dereferenced
// here. Colour and pen width are read from that active layer.
void PlaceDim(TQDXBaseDim& aDim, const TQDXPtoA& aPoints) {
    TQDXBaseLabel& owner = *aDim.QDXLab();
    aDim.AssignPoints(aPoints);
    const TQDXLayer& layer = *owner.GetActiveLayer();
    aDim.SetColor(layer.Color());
    aDim.SetPenWidth(layer.GetPenWidth());
    owner.SortItemsZLayer();
}

} // namespace qdx
