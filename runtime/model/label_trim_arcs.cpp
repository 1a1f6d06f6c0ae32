// The trim tool for curved targets: an arc against every selected cutting edge, a circle between
// two selected lines, and an arc against one line or arc (the arc branches of TrimLines). A curved
// target is never edited in place: the parts that stay are new arcs, and the target goes.

#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"
#include "runtime/model/label.h"
#include "runtime/model/label_trim_steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace qdx {

namespace {

constexpr double kArcPi = std::numbers::pi;
constexpr double kArcTwoPi = 2 * std::numbers::pi;
// An arc end this close to a cutting edge is a crossing; also the touch of two circles.
constexpr double kArcTouch = 5.0;

std::optional<TTrimArc> CircleOf(const TQDXBaseItem& aItem) {
    const TQDXFigure f = ItemFigure(aItem);
    if (f.fKind != TQDXFigureKind::fkCircle || f.fR == 0) return std::nullopt;
    return TTrimArc{f.fCX, f.fCY, std::llabs(f.fR), 0.0, 0.0, true};
}

// The points where a selected cutting edge crosses the circle of aArc.
void AddArcEdgeCrossings(const TQDXBaseItem& aEdge, const TTrimArc& aArc,
                         std::vector<TTrimCut>& aPoints) {
    if (trim::IsStraight(aEdge)) {
        const TTrimSegment e = trim::SegmentOf(aEdge);
        int64_t x[2] = {0, 0}, y[2] = {0, 0};
        const int16_t n = TDraw2D::LineCrossCircle(e.x1, e.y1, e.x2, e.y2, aArc.cx, aArc.cy, aArc.r,
                                                   x[0], y[0], x[1], y[1]);
        for (int16_t i = 0; i < n; ++i)
            aPoints.push_back({0.0, x[i], y[i]});
    } else if (const std::optional<TTrimArc> other = trim::ArcOf(aEdge)) {
        for (const TTrimCut& point : CircleCrossings(aArc, *other, &*other))
            aPoints.push_back(point);
    } else if (const std::optional<TTrimArc> circle = CircleOf(aEdge)) {
        for (const TTrimCut& point : CircleCrossings(aArc, *circle, nullptr))
            aPoints.push_back(point);
    }
}

// Whether an end point of the target touches a selected cutting edge.
bool EndTouches(const TQDXBaseItem& aEdge, const TTrimCut& aEnd) {
    const double x = double(aEnd.x), y = double(aEnd.y);
    if (trim::IsStraight(aEdge)) return trim::SegmentOf(aEdge).LineDistance(x, y) <= kArcTouch;
    if (const std::optional<TTrimArc> arc = trim::ArcOf(aEdge))
        return arc->CircleDistance(x, y) <= kArcTouch &&
               TDraw2D::ArcContainsAngle(arc->start, arc->end, AngleAbout(arc->cx, arc->cy, x, y),
                                         arc->clockWise);
    if (const std::optional<TTrimArc> circle = CircleOf(aEdge))
        return circle->CircleDistance(x, y) <= kArcTouch;
    return false;
}

// A kept piece as a new arc in the style of aFrom; a piece without length or whose rounded
// points define no circle is left out.
void AddArcPiece(TQDXBaseLabel& aLabel, const TQDXBaseItem& aFrom, const TTrimArc& aArc, double aP1,
                 double aP2, const TTrimCut* aCutStart, const TTrimCut* aCutEnd) {
    const std::optional<TArcPiece> piece = ArcPieceBetween(aArc, aP1, aP2, aCutStart, aCutEnd);
    if (!piece) return;
    TQDXBaseItem* arc =
        aLabel.AddBaseArc(piece->x1, piece->y1, piece->x2, piece->y2, piece->x3, piece->y3);
    trim::CopyStroke(aFrom, *arc, true);
    trim::CopyTerminators(aFrom, *arc);
}

// A circle cut between two lines, phase one: the lines cross the circle, and every gap between
// two crossings but the picked one stays. nullopt when fewer than two crossings or the pick falls
// in no gap; the pieces left out (no length, no circle through their rounded points) do not count.
std::optional<std::vector<TArcPiece>>
GapsKept(const TTrimArc& aCircle, const std::vector<TTrimSegment>& aLines, int64_t aX, int64_t aY) {
    TTrimCuts cuts;
    for (const TTrimSegment& line : aLines) {
        int64_t x[2] = {0, 0}, y[2] = {0, 0};
        const int16_t n = TDraw2D::LineCrossCircle(line.x1, line.y1, line.x2, line.y2, aCircle.cx,
                                                   aCircle.cy, aCircle.r, x[0], y[0], x[1], y[1]);
        for (int16_t i = 0; i < n; ++i)
            if (!HasNearCut(cuts, x[i], y[i]))
                cuts.push_back(
                    {AngleAbout(aCircle.cx, aCircle.cy, double(x[i]), double(y[i])), x[i], y[i]});
    }
    if (cuts.size() < 2) return std::nullopt;
    SortCuts(cuts);
    const bool atCentre = aX == aCircle.cx && aY == aCircle.cy;
    const double pick =
        atCentre ? cuts.front().t : AngleAbout(aCircle.cx, aCircle.cy, double(aX), double(aY));
    const size_t n = cuts.size();
    std::optional<size_t> picked;
    for (size_t i = 0; i < n && !picked; ++i)
        if (TDraw2D::IsAngleWithinArc(pick, cuts[i].t, cuts[(i + 1) % n].t)) picked = i;
    if (!picked) return std::nullopt;
    std::vector<TArcPiece> pieces;
    for (size_t i = 0; i < n; ++i) {
        if (i == *picked) continue;
        const TTrimCut& from = cuts[i];
        const TTrimCut& to = cuts[(i + 1) % n];
        const double sweep = TDraw2D::SweepCCW(from.t, to.t);
        if (sweep <= 0.000001 || sweep >= kArcTwoPi - 0.000001) continue;
        TTrimArc gap = aCircle;
        gap.start = from.t;
        gap.end = to.t;
        if (const std::optional<TArcPiece> piece = ArcPieceBetween(gap, 0.0, sweep, &from, &to))
            pieces.push_back(*piece);
    }
    return pieces;
}

// Phase two: the ends, counter-clockwise, of the one arc kept between a point of each line on the
// circle: the arc facing away from the lines' meeting point when that lies well outside, else
// the one the pick is not on. nullopt when a line gives no point.
std::optional<std::array<TTrimCut, 2>> KeptBetweenLines(const TTrimArc& aCircle,
                                                        const std::vector<TTrimSegment>& aLines,
                                                        int64_t aX, int64_t aY) {
    const double r = double(aCircle.r);
    const bool atCentre = aX == aCircle.cx && aY == aCircle.cy;
    const double dp = std::hypot(double(aX - aCircle.cx), double(aY - aCircle.cy));
    const auto angleOf = [&](double aPX, double aPY) {
        return AngleAbout(aCircle.cx, aCircle.cy, aPX, aPY);
    };
    std::optional<double> vertexAngle;
    int64_t vx = 0, vy = 0;
    if (TDraw2D::IntersectLines(aLines[0].x1, aLines[0].y1, aLines[0].x2, aLines[0].y2,
                                aLines[1].x1, aLines[1].y1, aLines[1].x2, aLines[1].y2, true, true,
                                vx, vy) &&
        std::hypot(double(vx - aCircle.cx), double(vy - aCircle.cy)) > r && dp > 1.5 * r)
        vertexAngle = angleOf(double(vx), double(vy));
    std::array<TTrimCut, 2> ends;
    for (size_t i = 0; i < 2; ++i) {
        const std::optional<TTrimCut> point =
            CirclePointOfLine(aLines[i], aCircle, aX, aY, vertexAngle);
        if (!point) return std::nullopt;
        const double d = std::hypot(double(point->x - aCircle.cx), double(point->y - aCircle.cy));
        if (d == 0) return std::nullopt;
        ends[i].x = aCircle.cx + RoundUnit(r * double(point->x - aCircle.cx) / d);
        ends[i].y = aCircle.cy + RoundUnit(r * double(point->y - aCircle.cy) / d);
        ends[i].t = angleOf(double(ends[i].x), double(ends[i].y));
    }
    const double a1 = ends[0].t, a2 = ends[1].t;
    const double s = TDraw2D::SweepCCW(a1, a2);
    bool oneToTwo = false;
    if (vertexAngle) {
        const double mid = a1 + s / 2;
        oneToTwo = TDraw2D::AngleDiff(*vertexAngle, TDraw2D::NormalizeAngle(mid + kArcPi)) <
                   TDraw2D::AngleDiff(*vertexAngle, TDraw2D::NormalizeAngle(mid));
    } else {
        const double pick = atCentre ? a1 + kArcPi : angleOf(double(aX), double(aY));
        oneToTwo = !TDraw2D::IsAngleWithinArc(pick, a1, a2);
    }
    if (oneToTwo) return ends;
    return std::array<TTrimCut, 2>{ends[1], ends[0]};
}

} // namespace

namespace trim {

std::optional<TTrimArc> ArcOf(const TQDXBaseItem& aItem) {
    const TQDXFigure f = ItemFigure(aItem);
    if (f.fKind != TQDXFigureKind::fkArc || f.fR == 0) return std::nullopt;
    return TTrimArc{f.fCX,
                    f.fCY,
                    std::llabs(f.fR),
                    TDraw2D::NormalizeAngle(f.fStart),
                    TDraw2D::NormalizeAngle(f.fEnd),
                    f.fClockWise};
}

} // namespace trim

// Per-kind algorithms: trimming an arc, and cutting a circle into an arc.
bool TQDXBaseLabel::TrimArcAtSelection(TQDXBaseItem* aTarget, int64_t aX, int64_t aY) {
    if (aTarget == nullptr || aTarget->ItemType() != TQDXItemType::itArc) return false;
    const std::optional<TTrimArc> arc = trim::ArcOf(*aTarget);
    if (!arc) return false;
    const double tol = std::max(0.000001, kArcTouch / double(arc->r));
    const double sweep = arc->Sweep();

    std::vector<TTrimCut> points;
    for (const TQDXBaseItem* edge : fSelection)
        if (edge != aTarget) AddArcEdgeCrossings(*edge, *arc, points);
    for (const double angle : {arc->start, arc->end}) {
        const TTrimCut end{0.0, arc->XAt(angle), arc->YAt(angle)};
        for (const TQDXBaseItem* edge : fSelection)
            if (edge != aTarget && EndTouches(*edge, end)) {
                points.push_back(end);
                break;
            }
    }

    TTrimCuts cuts;
    for (TTrimCut point : points) {
        const std::optional<double> p =
            arc->ParamWithin(AngleAbout(arc->cx, arc->cy, double(point.x), double(point.y)), tol);
        if (!p) continue;
        point.t = std::clamp(*p, 0.0, sweep);
        const bool same = HasNearCut(cuts, point.x, point.y) ||
                          std::any_of(cuts.begin(), cuts.end(), [&](const TTrimCut& aCut) {
                              return std::fabs(aCut.t - point.t) <= tol;
                          });
        if (!same) cuts.push_back(point);
    }
    if (cuts.empty()) return false;
    SortCuts(cuts);
    const double tp = arc->PickParam(aX, aY);

    TUndoGroup group(*this);
    const TTrimCut& first = cuts.front();
    const TTrimCut& last = cuts.back();
    if (cuts.size() == 1) {
        if (first.t < tp)
            AddArcPiece(*this, *aTarget, *arc, 0.0, first.t, nullptr, &first);
        else
            AddArcPiece(*this, *aTarget, *arc, first.t, sweep, &first, nullptr);
    } else if (tp <= first.t) {
        AddArcPiece(*this, *aTarget, *arc, first.t, sweep, &first, nullptr);
    } else if (tp >= last.t) {
        AddArcPiece(*this, *aTarget, *arc, 0.0, last.t, nullptr, &last);
    } else {
        const size_t i = *CutGap(cuts, tp);
        AddArcPiece(*this, *aTarget, *arc, 0.0, cuts[i].t, nullptr, &cuts[i]);
        AddArcPiece(*this, *aTarget, *arc, cuts[i + 1].t, sweep, &cuts[i + 1], nullptr);
    }
    DeleteItem(aTarget, true);
    return true;
}

bool TQDXBaseLabel::TrimCircle(TQDXBaseItem* aTarget, int64_t aX, int64_t aY) {
    if (aTarget == nullptr || aTarget->ItemType() != TQDXItemType::itCircle) return false;
    const std::optional<TTrimArc> circle = CircleOf(*aTarget);
    if (!circle) return false;
    std::vector<TTrimSegment> lines;
    for (const TQDXBaseItem* edge : fSelection)
        if (edge != aTarget && trim::IsStraight(*edge) && lines.size() < 2)
            lines.push_back(trim::SegmentOf(*edge));
    if (lines.size() < 2) return false;

    if (const std::optional<std::vector<TArcPiece>> gaps = GapsKept(*circle, lines, aX, aY)) {
        TUndoGroup group(*this);
        for (const TArcPiece& piece : *gaps) {
            TQDXBaseItem* arc =
                AddBaseArc(piece.x1, piece.y1, piece.x2, piece.y2, piece.x3, piece.y3);
            trim::CopyStroke(*aTarget, *arc, true);
        }
        if (!gaps->empty()) {
            DeleteItem(aTarget, true);
            return true;
        }
    }

    const std::optional<std::array<TTrimCut, 2>> ends = KeptBetweenLines(*circle, lines, aX, aY);
    if (!ends) return false;
    const TTrimCut& from = (*ends)[0];
    const TTrimCut& to = (*ends)[1];
    TTrimArc kept = *circle;
    kept.start = from.t;
    kept.end = to.t;
    TUndoGroup group(*this);
    if (const std::optional<TArcPiece> piece =
            ArcPieceBetween(kept, 0.0, TDraw2D::SweepCCW(from.t, to.t), &from, &to)) {
        TQDXBaseItem* arc =
            AddBaseArc(piece->x1, piece->y1, piece->x2, piece->y2, piece->x3, piece->y3);
        trim::CopyStroke(*aTarget, *arc, true);
    }
    DeleteItem(aTarget, true);
    return true;
}

bool TQDXBaseLabel::TrimArcAtEdge(TQDXBaseItem* aEdge, TQDXBaseItem* aTarget, int64_t aX,
                                  int64_t aY) {
    const std::optional<TTrimArc> arc = trim::ArcOf(*aTarget);
    if (!arc) return false;
    constexpr double kMargin = 0.000001;
    const double sweep = arc->Sweep();

    std::vector<TTrimCut> points;
    const std::optional<TTrimArc> other = trim::ArcOf(*aEdge);
    // Per-kind: an arc edge cuts where the two circles cross within both arcs; any other edge by
    // its figure.
    if (aEdge->ItemType() == TQDXItemType::itArc) {
        if (!other) return false;
        for (const TTrimCut& point : CircleCrossings(*arc, *other, nullptr))
            if (other->ParamWithin(
                    AngleAbout(other->cx, other->cy, double(point.x), double(point.y)), kMargin))
                points.push_back(point);
    } else {
        AddArcEdgeCrossings(*aEdge, *arc, points);
    }
    TTrimCuts cuts;
    for (TTrimCut point : points) {
        const std::optional<double> p = arc->ParamWithin(
            AngleAbout(arc->cx, arc->cy, double(point.x), double(point.y)), kMargin);
        if (!p || cuts.size() == 2) continue;
        point.t = std::clamp(*p, 0.0, sweep);
        cuts.push_back(point);
    }
    if (cuts.empty()) return false;
    const double tp = arc->PickParam(aX, aY);
    const TTrimCut& k = cuts.size() == 2 && std::fabs(cuts[1].t - tp) < std::fabs(cuts[0].t - tp)
                            ? cuts[1]
                            : cuts[0];
    const double p1 = k.t < tp ? 0.0 : k.t;
    const double p2 = k.t < tp ? k.t : sweep;
    if (p2 - p1 < 0.000001) return false;

    TUndoGroup group(*this);
    AddArcPiece(*this, *aTarget, *arc, p1, p2, nullptr, nullptr);
    DeleteItem(aTarget, true);
    return true;
}

} // namespace qdx
