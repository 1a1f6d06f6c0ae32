// The extend tool: the end of a line, arrow line, dimension or polyline moves onto a boundary;
// an arc is replaced by a longer arc on the same circle. A boundary met beyond the coordinate
// range extends nothing.

#include "runtime/core/item_kinds.h"
#include "runtime/editing/extend_arc.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"
#include "runtime/model/label.h"
#include "runtime/model/label_trim_steps.h"
#include "runtime/model/stored_range.h"

#include <cstdlib>

namespace qdx {

namespace {

// Lengthens a target item until it meets a boundary item, with ExtendLines choosing the way by the
// target's kind. For an arc, ArcBoundaryCrossings gathers the points where the boundary meets the
// arc's circle, each stored once by this helper, and a longer arc made from them takes the
// target's place. Straight items and polylines go through ExtendSegmentTo, which picks the
// geometry routine by the boundary's shape, and their points are then moved in place. Results are
// computed and range-checked before an undo group is opened, so a refusal leaves both items as
// they were.
void AddExtendCrossing(TTrimCuts& aList, int64_t aX, int64_t aY) {
    for (const TTrimCut& cut : aList)
        if (cut.x == aX && cut.y == aY) return;
    aList.push_back({0.0, aX, aY});
}

bool IsChainBoundary(const TQDXBaseItem& aItem) {
    const TQDXOutline outline = ItemKind(aItem.ItemType()).outline;
    return outline == TQDXOutline::olOpenChain || outline == TQDXOutline::olClosedChain;
}

// Item points are numbered from 1, so the loop runs up to and including NumPoints.
TQDXPtoA BoundaryPoints(const TQDXBaseItem& aItem) {
    TQDXPtoA points;
    for (int32_t i = 1; i <= aItem.NumPoints(); ++i)
        points.push_back(aItem.GetPoint(i));
    return points;
}

// Gives nullopt for an item without the arc handle interface; both the arc target and the arc
// boundary branch then refuse the extension.
std::optional<TArcPiece> ArcHandlesOf(const TQDXBaseItem& aItem) {
    const auto* arc = dynamic_cast<const IQDXArcHandles*>(&aItem);
    if (arc == nullptr) return std::nullopt;
    const TQDXPto a = arc->GetPto(1), b = arc->GetPto(2), c = arc->GetPto(3);
    return TArcPiece{a.bX(), a.bY(), b.bX(), b.bY(), c.bX(), c.bY()};
}

// Where a boundary crosses the circle of the target arc: a straight boundary by its infinite
// line, a chain by its segment nearest the pick only, a circle or an arc by its circle (an arc
// only on its own sweep).
TTrimCuts ArcBoundaryCrossings(const TQDXBaseLabel& aLabel, const TQDXBaseItem& aBoundary,
                               const TExtendArc& aArc, int64_t aX, int64_t aY) {
    TTrimCuts crossings;
    if (trim::IsStraight(aBoundary) || IsChainBoundary(aBoundary)) {
        TTrimSegment s;
        const bool chain = IsChainBoundary(aBoundary);
        // A straight item is its own segment, while for a chain the label finds the one near the
        // pick. If it finds none, the empty list is returned.
        if (!chain)
            s = trim::SegmentOf(aBoundary);
        else if (!aLabel.GetItemLineSegment(&aBoundary, aX, aY, s.x1, s.y1, s.x2, s.y2))
            return crossings;
        int64_t x[2] = {0, 0}, y[2] = {0, 0};
        const int16_t n = TDraw2D::LineCrossCircle(s.x1, s.y1, s.x2, s.y2, aArc.cx, aArc.cy, aArc.r,
                                                   x[0], y[0], x[1], y[1]);
        // The crossings are those of the infinite line. That is wanted for a straight boundary,
        // but a chain's segment must really reach the circle, so its crossings count only on the
        // segment, with a tolerance of 2.0.
        for (int16_t i = 0; i < n; ++i)
            if (!chain || TDraw2D::PointOnSegment(double(x[i]), double(y[i]), double(s.x1),
                                                  double(s.y1), double(s.x2), double(s.y2), 2.0))
                AddExtendCrossing(crossings, x[i], y[i]);
        return crossings;
    }
    // Boundaries that are neither straight nor chains are judged by their figure; one that is not
    // a circle or an arc gives no crossings.
    const TQDXFigure f = ItemFigure(aBoundary);
    if (f.fKind != TQDXFigureKind::fkCircle && f.fKind != TQDXFigureKind::fkArc) return crossings;
    double x[2] = {0, 0}, y[2] = {0, 0};
    const int32_t n = TDraw2D::CircleCircleIntersections(
        double(aArc.cx), double(aArc.cy), double(aArc.r), double(f.fCX), double(f.fCY),
        double(std::llabs(f.fR)), x[0], y[0], x[1], y[1]);
    for (int32_t i = 0; i < n; ++i) {
        // Rounding comes before the duplicate check, so two crossings that land on the same base
        // unit are stored as one.
        const int64_t px = RoundUnit(x[i]), py = RoundUnit(y[i]);
        // The angle is measured about the boundary arc's own centre, not the target's, because it
        // is compared with the boundary's sweep.
        if (f.fKind == TQDXFigureKind::fkArc &&
            !TDraw2D::ArcContainsAngle(
                TDraw2D::NormalizeAngle(f.fStart), TDraw2D::NormalizeAngle(f.fEnd),
                AngleAbout(f.fCX, f.fCY, double(px), double(py)), f.fClockWise))
            continue;
        AddExtendCrossing(crossings, px, py);
    }
    return crossings;
}

// The extension of the segment (x1, y1)-(x2, y2) to a boundary; aLineAsChain takes a line,
// arrow line or dimension boundary as an open chain of two points (the polyline's rule).
bool ExtendSegmentTo(const TQDXBaseItem& aBoundary, const TTrimSegment& aS, int64_t aX, int64_t aY,
                     bool aLineAsChain, TTrimSegment& aOut) {
    const auto p = [&](int32_t i) { return aBoundary.GetPoint(i); };
    const TQDXOutline outline = ItemKind(aBoundary.ItemType()).outline;
    // The outline settles segments, chains and boxes, each returning its result directly. Only
    // olNone leaves the switch and goes on to the round figures below.
    switch (outline) {
    case TQDXOutline::olSegment:
        if (aLineAsChain)
            return TDraw2D::ExtendLineToPolyline({p(1), p(2)}, aS.x1, aS.y1, aS.x2, aS.y2, aX, aY,
                                                 false, aOut.x1, aOut.y1, aOut.x2, aOut.y2);
        // Per-kind: a straight target reaches only a plain line's infinite line, never an arrow
        // line's or a dimension's.
        return aBoundary.ItemType() == TQDXItemType::itLine &&
               TDraw2D::ExtendLines(p(1).bX(), p(1).bY(), p(2).bX(), p(2).bY(), aS.x1, aS.y1, aS.x2,
                                    aS.y2, aX, aY, aOut.x1, aOut.y1, aOut.x2, aOut.y2);
    case TQDXOutline::olOpenChain:
    case TQDXOutline::olClosedChain:
        return TDraw2D::ExtendLineToPolyline(BoundaryPoints(aBoundary), aS.x1, aS.y1, aS.x2, aS.y2,
                                             aX, aY, outline == TQDXOutline::olClosedChain, aOut.x1,
                                             aOut.y1, aOut.x2, aOut.y2);
    case TQDXOutline::olBox:
        return TDraw2D::ExtendLineToRectangle(p(1).bX(), p(1).bY(), p(2).bX(), p(2).bY(), aS.x1,
                                              aS.y1, aS.x2, aS.y2, aX, aY, aOut.x1, aOut.y1,
                                              aOut.x2, aOut.y2);
    case TQDXOutline::olNone:
        break;
    }
    // Circles, ellipses and arcs by the round figure they hand over.
    const TQDXFigure f = ItemFigure(aBoundary);
    switch (f.fKind) {
    case TQDXFigureKind::fkCircle:
        return TDraw2D::ExtendLineToCircle(f.fCX, f.fCY, std::llabs(f.fR), aS.x1, aS.y1, aS.x2,
                                           aS.y2, aX, aY, aOut.x1, aOut.y1, aOut.x2, aOut.y2);
    case TQDXFigureKind::fkEllipse:
        return TDraw2D::ExtendLineToEllipse(f.fCX, f.fCY, f.fRX, f.fRY, aS.x1, aS.y1, aS.x2, aS.y2,
                                            aX, aY, aOut.x1, aOut.y1, aOut.x2, aOut.y2);
    // The arc routine takes the three handle points rather than centre and angles, so they are
    // fetched from the item again.
    case TQDXFigureKind::fkArc: {
        const std::optional<TArcPiece> h = ArcHandlesOf(aBoundary);
        return h &&
               TDraw2D::ExtendLineToArc(h->x1, h->y1, h->x2, h->y2, h->x3, h->y3, aS.x1, aS.y1,
                                        aS.x2, aS.y2, aX, aY, aOut.x1, aOut.y1, aOut.x2, aOut.y2);
    }
    case TQDXFigureKind::fkNone:
    case TQDXFigureKind::fkSegments:
        break;
    }
    return false;
}

} // namespace

bool TQDXBaseLabel::ExtendLines(TQDXBaseItem* aBoundary, TQDXBaseItem* aTarget, int64_t aX,
                                int64_t aY) {
    // An item cannot be its own boundary.
    if (aBoundary == nullptr || aTarget == nullptr || aBoundary == aTarget) return false;
    const TQDXItemType type = aTarget->ItemType();

    // Per-kind algorithms: an arc is extended along its circle, a polyline at its nearer end;
    // straight targets along their line.
    if (type == TQDXItemType::itArc) {
        // Missing handles and handles that give no usable arc both end as an empty arc, so one
        // test covers them.
        const std::optional<TArcPiece> handles = ArcHandlesOf(*aTarget);
        const std::optional<TExtendArc> arc = handles ? ExtendArcOf(*handles) : std::nullopt;
        if (!arc) return false;
        const std::optional<TArcPiece> longer =
            ExtendArcTo(*arc, ArcBoundaryCrossings(*this, *aBoundary, *arc, aX, aY), aX, aY);
        if (!longer || !CoordsInRange({longer->x1, longer->y1, longer->x2, longer->y2, longer->x3,
                                       longer->y3}))
            return false;
        // Adding the new arc and deleting the old one share this undo group, so they form one
        // step.
        TUndoGroup group(*this);
        TQDXBaseItem* copy =
            AddBaseArc(longer->x1, longer->y1, longer->x2, longer->y2, longer->x3, longer->y3);
        // Stroke and terminators are read from the target, so they are copied before it is
        // deleted.
        trim::CopyStroke(*aTarget, *copy, true);
        trim::CopyTerminators(*aTarget, *copy);
        DeleteItem(aTarget, true);
        return true;
    }

    if (trim::IsStraight(*aTarget)) {
        TTrimSegment moved;
        if (!ExtendSegmentTo(*aBoundary, trim::SegmentOf(*aTarget), aX, aY, false, moved) ||
            !CoordsInRange({moved.x1, moved.y1, moved.x2, moved.y2}))
            return false;
        // Opened only after the checks, so a refused extension opens no group. Both ends are
        // written from the result, and PointsMoved follows once both are in place.
        TUndoGroup group(*this);
        trim::MovePoint(*aTarget, 1, {0.0, moved.x1, moved.y1}, true);
        trim::MovePoint(*aTarget, 2, {0.0, moved.x2, moved.y2}, true);
        trim::PointsMoved(*aTarget);
        return true;
    }

    if (type != TQDXItemType::itPolyLine) return false;
    const int32_t n = aTarget->NumPoints();
    // The end to be moved needs a neighbour to give its direction.
    if (n < 2) return false;
    const TQDXPto first = aTarget->GetPoint(1), last = aTarget->GetPoint(n);
    // The end nearer the pick is extended; at equal distances the first point wins. With ends at x
    // = 0 and x = 100 and a pick at x = 90 on the same line, 10 < 90 chooses the last.
    const bool atLast = TDraw2D::Distance(aX, aY, last.bX(), last.bY()) <
                        TDraw2D::Distance(aX, aY, first.bX(), first.bY());
    const int32_t end = atLast ? n : 1;
    // With four points, the last end pairs point 4 with point 3, and the first end pairs point 1
    // with point 2.
    const TQDXPto e = aTarget->GetPoint(end), neighbour = aTarget->GetPoint(atLast ? n - 1 : 2);
    TTrimSegment moved;
    // The segment is passed with the chosen end first, so its new place comes back in x1, y1. If
    // that has not changed, the chosen end was not extended and the call refuses. The neighbour's
    // returned place is ignored, which keeps the rest of the polyline fixed.
    if (!ExtendSegmentTo(*aBoundary, {e.bX(), e.bY(), neighbour.bX(), neighbour.bY()}, aX, aY, true,
                         moved) ||
        (moved.x1 == e.bX() && moved.y1 == e.bY()) || !CoordsInRange({moved.x1, moved.y1}))
        return false;
    TUndoGroup group(*this);
    trim::MovePoint(*aTarget, end, {0.0, moved.x1, moved.y1}, false);
    trim::PointsMoved(*aTarget);
    return true;
}

} // namespace qdx
