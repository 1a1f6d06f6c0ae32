// The trim tool against one cutting edge (TrimLines): straight targets and polyline ends; the arc
// branches are in label_trim_arcs.cpp.

#include "runtime/core/item_kinds.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"
#include "runtime/model/label.h"
#include "runtime/model/label_trim_steps.h"

#include <cstdlib>

namespace qdx {

namespace {

using Wide = __int128;

// Dot product of the vector from the given origin to a point with the segment's direction. It
// grows with the distance along the segment and is not divided by the length, so two results
// compare only for the same segment and origin. The products are taken in 128 bits because two
// 64-bit differences multiplied can exceed 64 bits.
Wide DotFrom(int64_t aOX, int64_t aOY, int64_t aX, int64_t aY, const TTrimSegment& aS) {
    return (Wide(aX) - aOX) * (Wide(aS.x2) - aS.x1) + (Wide(aY) - aOY) * (Wide(aS.y2) - aS.y1);
}

Wide AbsWide(Wide aValue) {
    return aValue < 0 ? -aValue : aValue;
}

// Whether the crossing X lies no farther along the segment from its first end than the pick:
// then the second end moves to X.
bool CutBeforePick(const TTrimSegment& aS, int64_t aX, int64_t aY, int64_t aPX, int64_t aPY) {
    // On a segment from (0,0) to (100,0), a crossing at x = 40 gives 4000 and a pick at x = 70
    // gives 7000, so the answer is true and the second end moves. Equality counts as true too.
    return AbsWide(DotFrom(aS.x1, aS.y1, aX, aY, aS)) <=
           AbsWide(DotFrom(aS.x1, aS.y1, aPX, aPY, aS));
}

// Fills aCut with the crossing of a straight edge and aS. The parameter t is measured along aS,
// the target, not along the edge. On false, t is not set and the cut must not be used.
bool CrossingWith(const TQDXBaseItem& aEdge, const TTrimSegment& aS, TTrimCut& aCut) {
    const TTrimSegment e = trim::SegmentOf(aEdge);
    if (!TDraw2D::IntersectLines(e.x1, e.y1, e.x2, e.y2, aS.x1, aS.y1, aS.x2, aS.y2, true, true,
                                 aCut.x, aCut.y))
        return false;
    aCut.t = aS.Param(aCut.x, aCut.y);
    return true;
}

// The crossings of aS with a rectangle, circle or ellipse edge, at most two.
TTrimCuts ClosedShapeCrossings(const TQDXBaseItem& aEdge, const TTrimSegment& aS) {
    int64_t x[2] = {0, 0}, y[2] = {0, 0};
    int16_t n = 0;
    // A box is described by its corner points 1 and 2. The other closed shapes are read from their
    // figure; a figure that is neither circle nor ellipse leaves n at 0 and so gives an empty
    // list.
    if (ItemKind(aEdge.ItemType()).outline == TQDXOutline::olBox) {
        const TQDXPto a = aEdge.GetPoint(1), b = aEdge.GetPoint(2);
        n = TDraw2D::LineCrossRect(aS.x1, aS.y1, aS.x2, aS.y2, a.bX(), a.bY(), b.bX(), b.bY(), x[0],
                                   y[0], x[1], y[1]);
    } else {
        const TQDXFigure f = ItemFigure(aEdge);
        if (f.fKind == TQDXFigureKind::fkCircle)
            n = TDraw2D::LineCrossCircle(aS.x1, aS.y1, aS.x2, aS.y2, f.fCX, f.fCY, std::llabs(f.fR),
                                         x[0], y[0], x[1], y[1]);
        else if (f.fKind == TQDXFigureKind::fkEllipse)
            n = TDraw2D::LineCrossEllipse(aS.x1, aS.y1, aS.x2, aS.y2, f.fCX, f.fCY, f.fRX, f.fRY,
                                          x[0], y[0], x[1], y[1]);
    }
    TTrimCuts cuts;
    for (int16_t i = 0; i < n; ++i) {
        const double t = aS.Param(x[i], y[i]);
        // The tolerance is a millionth of the segment's length, so a crossing rounded to just
        // outside an end still counts. A crossing near one already listed is dropped: a line that
        // touches a circle at one point should count as one cut, because the caller splits the
        // target when there are two.
        if (t >= -0.000001 && t <= 1.000001 && !HasNearCut(cuts, x[i], y[i]))
            cuts.push_back({t, x[i], y[i]});
    }
    return cuts;
}

} // namespace

// Picks the trim rule by target kind first, then by edge kind. In the branches worked out here, a
// false return comes before the undo group is opened and before a point moves, so a failed trim
// leaves no step behind.
bool TQDXBaseLabel::TrimLines(TQDXBaseItem* aEdge, TQDXBaseItem* aTarget, int64_t aX, int64_t aY) {
    if (aEdge == nullptr || aTarget == nullptr || aEdge == aTarget) return false;
    const TQDXItemType edgeType = aEdge->ItemType(), targetType = aTarget->ItemType();
    // Per-kind algorithms: an arc is trimmed at a line or another arc, a polyline at its end
    // segments; every other target is straight.
    if (targetType == TQDXItemType::itArc &&
        (edgeType == TQDXItemType::itLine || edgeType == TQDXItemType::itArc))
        return TrimArcAtEdge(aEdge, aTarget, aX, aY);

    if (targetType == TQDXItemType::itPolyLine) {
        if (!trim::IsStraight(*aEdge)) return false;
        const int32_t n = aTarget->NumPoints();
        int32_t k = -1;
        TTrimSegment s;
        // Points count from 1, and segment k joins points k and k + 1. With n = 5 the segments are
        // 1 to 4, and picks on 2 or 3 are refused.
        if (n < 2 || !GetItemLineSegmentIndex(aTarget, aX, aY, k, s.x1, s.y1, s.x2, s.y2) ||
            (k != 1 && k != n - 1))
            return false;
        TTrimCut cut;
        if (!CrossingWith(*aEdge, s, cut)) return false;
        // The group closes when it goes out of scope, so what is recorded until the return is
        // taken back by one undo.
        TUndoGroup group(*this);
        // The picked part goes. With n = 4 and a pick on segment 3 beyond the crossing, k + 1 = 4
        // and the last point moves back to the crossing.
        trim::MovePoint(*aTarget, CutBeforePick(s, cut.x, cut.y, aX, aY) ? k + 1 : k, cut, false);
        trim::PointsMoved(*aTarget);
        return true;
    }

    // Every other rule cuts a straight target from its point 1 to its point 2.
    if (!trim::IsStraight(*aTarget)) return false;
    const TTrimSegment s = trim::SegmentOf(*aTarget);
    const TQDXOutline outline = ItemKind(edgeType).outline;
    // The figure is asked for only when the kind has no outline; otherwise fkNone keeps the
    // circle, ellipse and arc tests below from matching.
    const TQDXFigureKind figure =
        outline == TQDXOutline::olNone ? ItemFigure(*aEdge).fKind : TQDXFigureKind::fkNone;
    if (outline == TQDXOutline::olOpenChain || outline == TQDXOutline::olClosedChain)
        return TrimStraightAtChain(aEdge, aTarget, s, aX, aY);
    if (outline == TQDXOutline::olBox || figure == TQDXFigureKind::fkCircle ||
        figure == TQDXFigureKind::fkEllipse)
        return TrimStraightAtShape(ClosedShapeCrossings(*aEdge, s), aTarget, s, aX, aY);
    if (figure == TQDXFigureKind::fkArc) {
        const std::optional<TTrimArc> arc = trim::ArcOf(*aEdge);
        if (!arc) return false;
        // The point at half the sweep goes along with the two ends, because the ends alone do not
        // tell which of the two arcs between them is meant.
        const double mid = arc->AngleAt(arc->Sweep() / 2);
        int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!TDraw2D::TrimLineAtArc(arc->XAt(arc->start), arc->YAt(arc->start), arc->XAt(mid),
                                    arc->YAt(mid), arc->XAt(arc->end), arc->YAt(arc->end), s.x1,
                                    s.y1, s.x2, s.y2, aX, aY, x1, y1, x2, y2))
            return false;
        TUndoGroup group(*this);
        // Both ends come back from the calculation, though one may be where it was; the last
        // argument keeps an unmoved end out of the undo step.
        trim::MovePoint(*aTarget, 1, {0, x1, y1}, true);
        trim::MovePoint(*aTarget, 2, {0, x2, y2}, true);
        trim::PointsMoved(*aTarget);
        return true;
    }
    if (!trim::IsStraight(*aEdge)) return false;
    TTrimCut cut;
    if (!CrossingWith(*aEdge, s, cut)) return false;
    TUndoGroup group(*this);
    // For a target from (0,0) to (100,0) crossed at x = 40, a pick at x = 70 moves point 2 and
    // leaves 0 to 40; a pick at x = 20 moves point 1 and leaves 40 to 100.
    trim::MovePoint(*aTarget, CutBeforePick(s, cut.x, cut.y, aX, aY) ? 2 : 1, cut, false);
    trim::PointsMoved(*aTarget);
    return true;
}

// Gathers the crossings of the target with the chain's sides. One crossing shortens the target on
// the pick's side; with more, the stretch between the two neighbouring cuts around the pick is
// taken out.
bool TQDXBaseLabel::TrimStraightAtChain(TQDXBaseItem* aEdge, TQDXBaseItem* aTarget,
                                        const TTrimSegment& aS, int64_t aX, int64_t aY) {
    if (aS.Length2() == 0) return false;
    const int32_t n = aEdge->NumPoints();
    TTrimCuts cuts;
    const auto side = [&](int32_t aFrom, int32_t aTo) {
        const TQDXPto a = aEdge->GetPoint(aFrom), b = aEdge->GetPoint(aTo);
        TTrimCut cut;
        if (TDraw2D::IntersectLines(a.bX(), a.bY(), b.bX(), b.bY(), aS.x1, aS.y1, aS.x2, aS.y2,
                                    true, true, cut.x, cut.y)) {
            cut.t = aS.Param(cut.x, cut.y);
            cuts.push_back(cut);
        }
    };
    for (int32_t i = 1; i < n; ++i)
        side(i, i + 1);
    // The loop above joins consecutive points only. A closed chain of 4 points also needs the side
    // from 4 back to 1.
    if (ItemKind(aEdge->ItemType()).outline == TQDXOutline::olClosedChain && n > 1) side(n, 1);
    if (cuts.empty()) return false;
    const double tp = aS.Param(aX, aY);
    if (cuts.size() == 1) {
        TUndoGroup group(*this);
        trim::MoveEndToCut(*aTarget, cuts.front(), tp);
        trim::PointsMoved(*aTarget);
        return true;
    }
    // The cuts were found in the order of the chain's sides. The gap is looked up between
    // neighbours along the target, so they must be sorted first.
    SortCuts(cuts);
    const std::optional<size_t> gap = CutGap(cuts, tp);
    if (!gap) return false;
    TUndoGroup group(*this);
    SplitStraight(aTarget, cuts[*gap], cuts[*gap + 1]);
    return true;
}

bool TQDXBaseLabel::TrimStraightAtShape(const TTrimCuts& aCuts, TQDXBaseItem* aTarget,
                                        const TTrimSegment& aS, int64_t aX, int64_t aY) {
    if (aS.Length2() == 0 || aCuts.empty()) return false;
    const double tp = aS.Param(aX, aY);
    TUndoGroup group(*this);
    if (aCuts.size() == 1) {
        trim::MoveEndToCut(*aTarget, aCuts.front(), tp);
    } else {
        // The cuts arrive in no promised order and are const, so references are swapped instead of
        // the list being sorted.
        const bool swap = aCuts[1].t < aCuts[0].t;
        const TTrimCut& c0 = aCuts[swap ? 1 : 0];
        const TTrimCut& c1 = aCuts[swap ? 0 : 1];
        // With cuts at 0.3 and 0.6, a pick at 0.1 moves point 1 to 0.3, one at 0.8 moves point 2
        // to 0.6, and one at 0.5 splits the target into 0 to 0.3 and 0.6 to 1. The split refreshes
        // the target itself, hence its early return.
        if (tp <= c0.t)
            trim::MovePoint(*aTarget, 1, c0, true);
        else if (tp >= c1.t)
            trim::MovePoint(*aTarget, 2, c1, true);
        else
            return SplitStraight(aTarget, c0, c1), true;
    }
    trim::PointsMoved(*aTarget);
    return true;
}

// Takes out the stretch between two cuts: the target keeps the part up to aKeepEnd, and a new item
// covers aPieceStart to the old point 2. aKeepEnd must be the cut nearer point 1. It opens no undo
// group, so the caller must hold one for the new item and the moved point to be one step.
void TQDXBaseLabel::SplitStraight(TQDXBaseItem* aTarget, const TTrimCut& aKeepEnd,
                                  const TTrimCut& aPieceStart) {
    // A crossing on an end of the target leaves nothing on that side: the end moves instead of
    // leaving a piece without length.
    const TQDXPto p1 = aTarget->GetPoint(1), p2 = aTarget->GetPoint(2);
    if (aKeepEnd.x == p1.bX() && aKeepEnd.y == p1.bY()) {
        trim::MovePoint(*aTarget, 1, aPieceStart, false);
        trim::PointsMoved(*aTarget);
        return;
    }
    if (aPieceStart.x != p2.bX() || aPieceStart.y != p2.bY()) {
        // Per-kind: the far piece of an arrow line keeps its ends and text; that of any other
        // straight kind is a plain line.
        if (aTarget->ItemType() == TQDXItemType::itArrowLine) {
            TQDXBaseItem* piece = AddBaseArrowLine(aPieceStart.x, aPieceStart.y, p2.bX(), p2.bY());
            trim::CopyStroke(*aTarget, *piece, true);
            trim::CopyTerminators(*aTarget, *piece);
            trim::CopyArrowText(*aTarget, *piece);
            trim::PointsMoved(*piece);
        } else {
            TQDXBaseItem* piece = AddBaseLine(aPieceStart.x, aPieceStart.y, p2.bX(), p2.bY());
            trim::CopyStroke(*aTarget, *piece, aTarget->ItemType() == TQDXItemType::itLine);
        }
    }
    trim::MovePoint(*aTarget, 2, aKeepEnd, false);
    trim::PointsMoved(*aTarget);
}

} // namespace qdx
