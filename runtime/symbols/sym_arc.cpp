/*
 * Works out arc geometry and stores the arc element of a symbol. An element saves only its three
 * points; both readers fill these in and then call CalcPoints, which derives centre, radius and
 * angles from them. TangentArc stands apart from the class and computes a rounded corner from
 * plain coordinates.
 */
#include "runtime/symbols/sym_arc.h"

#include "runtime/geometry/draw2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx {

namespace {

double Degrees(double aRadians) {
    return aRadians * 180.0 / std::numbers::pi;
}

// Gives the low side of the circle for 4 and the high side for 5, on either axis: centre 100 and
// radius 30 give 70 and 130. Other positions keep the point's own coordinate.
int64_t Side(int32_t aPos, int64_t aCentre, int64_t aRadius, int64_t aPoint) {
    if (aPos == 4) return aCentre - aRadius;
    if (aPos == 5) return aCentre + aRadius;
    return aPoint;
}

} // namespace

std::optional<TTangentArc> TangentArc(double aFromX, double aFromY, double aCornerX,
                                      double aCornerY, double aEndX, double aEndY, double r) {
    const double ax = aFromX - aCornerX, ay = aFromY - aCornerY;
    const double bx = aEndX - aCornerX, by = aEndY - aCornerY;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    const double cross = ax * by - ay * bx;
    // cross is la * lb times the sine of the angle between the legs, so the limit does not depend
    // on their length. It catches legs running straight on as well as legs folding back. Writing
    // !(x > 0) turns away NaN too.
    if (!(la > 0) || !(lb > 0) || !(r > 0) || std::abs(cross) < 1e-9 * la * lb) return {};
    const double uax = ax / la, uay = ay / la, ubx = bx / lb, uby = by / lb;
    // The angle between the two legs at the corner.
    const double theta = std::acos(std::clamp(uax * ubx + uay * uby, -1.0, 1.0));
    // Distance from the corner to the touching point on each leg. From (0,0) by corner (100,0) to
    // (100,100) with r 10, t is 10 and d about 14.14: the arc runs from (90,0) to (100,10) around
    // (90,10), with cross negative and therefore clockwise.
    const double t = r / std::tan(theta / 2);
    double bisX = uax + ubx, bisY = uay + uby;
    const double bis = std::hypot(bisX, bisY);
    bisX /= bis;
    bisY /= bis;
    const double d = r / std::sin(theta / 2);
    TTangentArc arc;
    arc.startX = aCornerX + uax * t;
    arc.startY = aCornerY + uay * t;
    arc.endX = aCornerX + ubx * t;
    arc.endY = aCornerY + uby * t;
    arc.centreX = aCornerX + bisX * d;
    arc.centreY = aCornerY + bisY * d;
    // Coming in against the first leg, the outline turns toward the second: clockwise on the
    // page where the legs turn that way.
    arc.clockWise = cross < 0;
    return arc;
}

void TQDXSymArc::CalcPoints() {
    int64_t cx = 0, cy = 0, r = 0;
    double start = 0, end = 0, sweep = 0;
    bool clockWise = false;
    if (!TDraw2D::ArcThreePoints(fX1, fY1, fX2, fY2, fX3, fY3, cx, cy, r, start, end, sweep,
                                 clockWise))
        return;
    fBaseX = cx;
    fBaseY = cy;
    fBaseRadio = r;
    fStartAngle = Degrees(start);
    fSweepAngle = Degrees(sweep);
    fEndAngle = Degrees(end);
    fClockWise = clockWise;
}

// Any position other than 2 or 3 lands on point 1, as in CoordX.
void TQDXSymArc::StoreX(int32_t aPos, int64_t aValue) {
    (aPos == 3 ? fX3 : aPos == 2 ? fX2 : fX1) = aValue;
}

void TQDXSymArc::StoreY(int32_t aPos, int64_t aValue) {
    (aPos == 3 ? fY3 : aPos == 2 ? fY2 : fY1) = aValue;
}

int64_t TQDXSymArc::DrawCoordX(int32_t aPos) const {
    return Side(aPos, fBaseX, fBaseRadio, CoordX(aPos));
}

int64_t TQDXSymArc::DrawCoordY(int32_t aPos) const {
    return Side(aPos, fBaseY, fBaseRadio, CoordY(aPos));
}

void TQDXSymArc::Extent(TQDXSymExtent& aExtent) const {
    aExtent.Add(fX1, fY1);
    aExtent.Add(fX2, fY2);
    aExtent.Add(fX3, fY3);
}

void TQDXSymArc::WriteJson(TJsonObject& jo) const {
    WriteType(jo);
    WriteX(jo, "X1", 1);
    WriteY(jo, "Y1", 1);
    WriteX(jo, "X2", 2);
    WriteY(jo, "Y2", 2);
    WriteX(jo, "X3", 3);
    WriteY(jo, "Y3", 3);
}

void TQDXSymArc::WriteData(TBinaryWriter& bW) const {
    WriteCode(bW);
    for (const int64_t value : {fX1, fY1, fX2, fY2, fX3, fY3})
        bW.WriteInt64(value);
}

void TQDXSymArc::ReadData(int32_t, TBinaryReader& bR) {
    for (int64_t* field : {&fX1, &fY1, &fX2, &fY2, &fX3, &fY3})
        *field = bR.ReadCoord();
    // Must follow the last coordinate, since the circle depends on all three points.
    CalcPoints();
}

void TQDXSymArc::ApplyJson(int32_t, const TSymMembers& aJson) {
    ReadX(aJson, "X1", 1);
    ReadX(aJson, "X2", 2);
    ReadX(aJson, "X3", 3);
    ReadY(aJson, "Y1", 1);
    ReadY(aJson, "Y2", 2);
    ReadY(aJson, "Y3", 3);
    CalcPoints();
}

} // namespace qdx
