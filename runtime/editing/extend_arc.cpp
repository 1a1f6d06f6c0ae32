/*
 * Turns three handles into a circle with a directed angular span, then lengthens that span to a
 * crossing and gives back three handles. ExtendArcTo relies on the angles, turning sense and end
 * handles that ExtendArcOf stores; neither keeps state.
 */
#include "runtime/editing/extend_arc.h"

#include "runtime/geometry/draw2d.h"

#include <cmath>
#include <limits>

namespace qdx {

std::optional<TExtendArc> ExtendArcOf(const TArcPiece& aHandles) {
    TExtendArc arc;
    double sweep = 0.0;
    if (!TDraw2D::ArcThreePoints(aHandles.x1, aHandles.y1, aHandles.x2, aHandles.y2, aHandles.x3,
                                 aHandles.y3, arc.cx, arc.cy, arc.r, arc.start, arc.end, sweep,
                                 arc.clockWise) ||
        arc.r <= 0)
        return std::nullopt;
    arc.start = TDraw2D::NormalizeAngle(arc.start);
    arc.end = TDraw2D::NormalizeAngle(arc.end);
    // The ends are copied from the handles, not derived from centre and radius, so rounding cannot
    // shift them.
    arc.sx = aHandles.x1;
    arc.sy = aHandles.y1;
    arc.ex = aHandles.x3;
    arc.ey = aHandles.y3;
    return arc;
}

std::optional<TArcPiece> ExtendArcTo(const TExtendArc& aArc, const TTrimCuts& aCrossings,
                                     int64_t aPX, int64_t aPY) {
    const auto sweep = [&](double aFrom, double aTo) {
        return TDraw2D::ArcSweep(aFrom, aTo, aArc.clockWise);
    };
    const double w = sweep(aArc.start, aArc.end);
    const double pick = AngleAbout(aArc.cx, aArc.cy, double(aPX), double(aPY));
    // Off the arc, a sweep from the start to the pick passes the end first and says nothing about
    // nearness, hence the straight distances.
    const bool moveStart = TDraw2D::ArcContainsAngle(aArc.start, aArc.end, pick, aArc.clockWise)
                               ? sweep(aArc.start, pick) <= sweep(pick, aArc.end)
                               : TDraw2D::Distance(aPX, aPY, aArc.sx, aArc.sy) <=
                                     TDraw2D::Distance(aPX, aPY, aArc.ex, aArc.ey);

    const TTrimCut* best = nullptr;
    double bestSweep = std::numeric_limits<double>::infinity();
    for (const TTrimCut& x : aCrossings) {
        // Skips a crossing at the moving end's own handle, whose angle about the whole-unit centre
        // may differ from the stored one by more than the tolerance.
        const bool isKeptEnd =
            moveStart ? x.x == aArc.sx && x.y == aArc.sy : x.x == aArc.ex && x.y == aArc.ey;
        if (isKeptEnd) continue;
        const double angle = AngleAbout(aArc.cx, aArc.cy, double(x.x), double(x.y));
        const double s = moveStart ? sweep(angle, aArc.end) : sweep(aArc.start, angle);
        // Sweeps run from the fixed end: with a clockwise arc from 0 to π/2 whose end moves,
        // crossings at π and 3π/2 give π and 3π/2, so π wins.
        if (s > w + 0.000001 && s < bestSweep) {
            best = &x;
            bestSweep = s;
        }
    }
    if (best == nullptr) return std::nullopt;

    TArcPiece piece;
    piece.x1 = moveStart ? best->x : aArc.sx;
    piece.y1 = moveStart ? best->y : aArc.sy;
    piece.x3 = moveStart ? aArc.ex : best->x;
    piece.y3 = moveStart ? aArc.ey : best->y;
    const double a1 = AngleAbout(aArc.cx, aArc.cy, double(piece.x1), double(piece.y1));
    const double a3 = AngleAbout(aArc.cx, aArc.cy, double(piece.x3), double(piece.y3));
    const double t = sweep(a1, a3);
    // Counter-clockwise angles decrease: from 0 to 3π/2, t is π/2 and the middle lies at -π/4.
    const double mid = aArc.clockWise ? a1 + t / 2 : a1 - t / 2;
    piece.x2 = aArc.cx + RoundUnit(double(aArc.r) * std::cos(mid));
    piece.y2 = aArc.cy + RoundUnit(double(aArc.r) * std::sin(mid));
    return piece;
}

} // namespace qdx
