// The trim tool for straight targets against every selected cutting edge: a line, and the end
// segment of a polyline. The shared steps of all trims are here too.

#include "runtime/core/item_kinds.h"
#include "runtime/core/kind_props.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"
#include "runtime/model/label.h"
#include "runtime/model/label_trim_steps.h"
#include "runtime/model/undo_props.h"

#include <cmath>

namespace qdx {

namespace trim {

// The modify tools cut and extend a kind the kind table outlines by one segment along its points
// 1 and 2 (for a dimension its measured points, not its dimension line).
bool IsStraight(const TQDXBaseItem& aItem) {
    return ItemKind(aItem.ItemType()).outline == TQDXOutline::olSegment;
}

TTrimSegment SegmentOf(const TQDXBaseItem& aItem, int32_t aFrom) {
    const TQDXPto a = aItem.GetPoint(aFrom), b = aItem.GetPoint(aFrom + 1);
    return {a.bX(), a.bY(), b.bX(), b.bY()};
}

// Moves one point to the cut with its own undo command, added while the item still has the old
// position. With aOnlyChanged, a point already at the cut is left alone and gets no command.
void MovePoint(TQDXBaseItem& aItem, int32_t aIndex, const TTrimCut& aTo, bool aOnlyChanged) {
    const TQDXPto old = aItem.GetPoint(aIndex);
    if (aOnlyChanged && old.bX() == aTo.x && old.bY() == aTo.y) return;
    TQDXBasePosCmd::AddCommand(&aItem, TQDXCmdKind::ckBasePos, static_cast<uint16_t>(aIndex));
    aItem.SetBase(aIndex, aTo.x, aTo.y);
}

// Called once after the last point change, so that the derived values and bounds come from the
// final points.
void PointsMoved(TQDXBaseItem& aItem) {
    aItem.CalcValues(1);
    aItem.UpdateBounds();
    aItem.StateUpdate();
}

// Removes the side the pick is on. With the cut at 0.4 and the pick at 0.7, point 2 moves to the
// cut and the stretch from 0 to 0.4 stays.
void MoveEndToCut(TQDXBaseItem& aItem, const TTrimCut& aCut, double aPickT) {
    MovePoint(aItem, aCut.t < aPickT ? 2 : 1, aCut, true);
}

namespace {

// The common filter for cuts found by AddEdgeCuts: a point off the target is dropped, and so is
// one near a cut already kept. A corner hit through both of its sides thus counts once and does
// not leave an empty gap between two cuts.
void AddCutOnTarget(const TTrimSegment& aS, int64_t aX, int64_t aY, TTrimCuts& aCuts) {
    if (!TDraw2D::PointOnSegment(double(aX), double(aY), double(aS.x1), double(aS.y1),
                                 double(aS.x2), double(aS.y2), 2.0) ||
        HasNearCut(aCuts, aX, aY))
        return;
    aCuts.push_back({aS.Param(aX, aY), aX, aY});
}

void AddSideCut(const TTrimSegment& aS, int64_t aX1, int64_t aY1, int64_t aX2, int64_t aY2,
                TTrimCuts& aCuts) {
    int64_t x = 0, y = 0;
    if (TDraw2D::IntersectLines(aX1, aY1, aX2, aY2, aS.x1, aS.y1, aS.x2, aS.y2, true, true, x, y))
        AddCutOnTarget(aS, x, y, aCuts);
}

// Crosses the target with the full circle first, giving up to two points. For an arc, a point
// whose angle lies outside its sweep is skipped. The radius may be stored negative, hence the
// absolute value.
void AddCircleCuts(const TTrimSegment& aS, const TQDXFigure& aFigure, TTrimCuts& aCuts) {
    int64_t x[2] = {0, 0}, y[2] = {0, 0};
    const int16_t n = TDraw2D::LineCrossCircle(aS.x1, aS.y1, aS.x2, aS.y2, aFigure.fCX, aFigure.fCY,
                                               std::llabs(aFigure.fR), x[0], y[0], x[1], y[1]);
    for (int16_t i = 0; i < n; ++i) {
        if (aFigure.fKind == TQDXFigureKind::fkArc) {
            const double angle = AngleAbout(aFigure.fCX, aFigure.fCY, double(x[i]), double(y[i]));
            if (!TDraw2D::ArcContainsAngle(TDraw2D::NormalizeAngle(aFigure.fStart),
                                           TDraw2D::NormalizeAngle(aFigure.fEnd), angle,
                                           aFigure.fClockWise))
                continue;
        }
        AddCutOnTarget(aS, x[i], y[i], aCuts);
    }
}

// Arcs, circles and ellipses cut by the round figure they hand over.
void AddFigureCuts(const TTrimSegment& aS, const TQDXFigure& aFigure, TTrimCuts& aCuts) {
    switch (aFigure.fKind) {
    case TQDXFigureKind::fkArc:
    case TQDXFigureKind::fkCircle:
        AddCircleCuts(aS, aFigure, aCuts);
        break;
    case TQDXFigureKind::fkEllipse: {
        int64_t x[2] = {0, 0}, y[2] = {0, 0};
        const int16_t k =
            TDraw2D::LineCrossEllipse(aS.x1, aS.y1, aS.x2, aS.y2, aFigure.fCX, aFigure.fCY,
                                      aFigure.fRX, aFigure.fRY, x[0], y[0], x[1], y[1]);
        for (int16_t i = 0; i < k; ++i)
            AddCutOnTarget(aS, x[i], y[i], aCuts);
        break;
    }
    // These kinds have no round outline to cut with, so the edge adds nothing.
    case TQDXFigureKind::fkNone:
    case TQDXFigureKind::fkSegments:
        break;
    }
}

} // namespace

// Adds the crossings of one cutting edge to aCuts, choosing the method by the outline in the kind
// table. Cuts are appended in the order found, so callers sort them before looking for first, last
// or gap.
void AddEdgeCuts(const TQDXBaseItem& aEdge, const TTrimSegment& aS, TTrimCuts& aCuts) {
    const auto p = [&](int32_t i) { return aEdge.GetPoint(i); };
    const auto side = [&](const TQDXPto& a, const TQDXPto& b) {
        AddSideCut(aS, a.bX(), a.bY(), b.bX(), b.bY(), aCuts);
    };
    const int32_t n = aEdge.NumPoints();
    const TQDXOutline outline = ItemKind(aEdge.ItemType()).outline;
    switch (outline) {
    case TQDXOutline::olSegment:
        side(p(1), p(2));
        break;
    case TQDXOutline::olOpenChain:
    case TQDXOutline::olClosedChain:
        for (int32_t i = 2; i <= n; ++i)
            side(p(i - 1), p(i));
        // The closing side needs at least three points; with two it would only repeat the side
        // already tested.
        if (outline == TQDXOutline::olClosedChain && n > 2) side(p(n), p(1));
        break;
    case TQDXOutline::olBox: {
        // Points 1 and 2 are opposite corners in either order. Corners (50, 10) and (20, 40) give
        // left 20, right 50, top 10 and bottom 40.
        const int64_t left = std::min(p(1).bX(), p(2).bX()), right = std::max(p(1).bX(), p(2).bX());
        const int64_t top = std::min(p(1).bY(), p(2).bY()), bottom = std::max(p(1).bY(), p(2).bY());
        AddSideCut(aS, left, top, right, top, aCuts);
        AddSideCut(aS, left, bottom, right, bottom, aCuts);
        AddSideCut(aS, left, top, left, bottom, aCuts);
        AddSideCut(aS, right, top, right, bottom, aCuts);
        break;
    }
    case TQDXOutline::olNone:
        AddFigureCuts(aS, ItemFigure(aEdge), aCuts);
        break;
    }
}

void CopyStroke(const TQDXBaseItem& aFrom, TQDXBaseItem& aTo, bool aLineType) {
    aTo.SetLayer(aFrom.Layer());
    aTo.SetColor(aFrom.GetColor());
    aTo.SetPenWidth(aFrom.GetPenWidth());
    if (!aLineType) return;
    const auto* from = dynamic_cast<const IQDXStyle*>(&aFrom);
    if (auto* to = dynamic_cast<IQDXStyle*>(&aTo); from != nullptr && to != nullptr)
        to->SetLineType(from->GetLineType());
}

// Does nothing unless both items have terminators, so it can be called for a mixed pair.
void CopyTerminators(const TQDXBaseItem& aFrom, TQDXBaseItem& aTo) {
    const auto* from = dynamic_cast<const IQDXSTerm*>(&aFrom);
    auto* to = dynamic_cast<IQDXSTerm*>(&aTo);
    if (from == nullptr || to == nullptr) return;
    to->SetFromType(from->GetFromType());
    to->SetToType(from->GetToType());
    to->SetFromColor(from->GetFromColor());
    to->SetToColor(from->GetToColor());
    to->SetBaseSizeFrom(from->BaseSizeFrom());
    to->SetBaseSizeTo(from->BaseSizeTo());
}

// Copies font, text and kind slots as separate steps; each is skipped when either item lacks that
// interface.
void CopyArrowText(const TQDXBaseItem& aFrom, TQDXBaseItem& aTo) {
    if (const auto* from = dynamic_cast<const IQDXFont*>(&aFrom)) {
        if (auto* to = dynamic_cast<IQDXFont*>(&aTo)) {
            to->SetFontColor(from->GetFontColor());
            to->SetFontName(from->GetFontName());
            to->SetFontHeight(from->GetFontHeight());
            to->SetBold(from->GetBold());
            to->SetItalic(from->GetItalic());
            to->SetUnderline(from->GetUnderline());
        }
    }
    if (const auto* from = dynamic_cast<const IQDXSText*>(&aFrom))
        if (auto* to = dynamic_cast<IQDXSText*>(&aTo)) to->SetText(from->GetText());
    // Text position and measured-text flag are the arrow line's own: reached by their slots.
    auto* from = dynamic_cast<IQDXKindProps*>(const_cast<TQDXBaseItem*>(&aFrom));
    auto* to = dynamic_cast<IQDXKindProps*>(&aTo);
    if (from == nullptr || to == nullptr) return;
    for (const TQDXKindProp slot : {TQDXKindProp::kpArrowTextPos, TQDXKindProp::kpTextMeasure}) {
        // KindProp reads a slot when given a null pointer and writes it when given a value. An
        // empty result is not passed on, so the target keeps its own setting.
        const TQDXPropValue value = from->KindProp(slot, nullptr);
        if (!std::holds_alternative<std::monostate>(value)) to->KindProp(slot, &value);
    }
}

} // namespace trim

// Per-kind algorithms: a line is cut at the selected edges, a polyline at its end segments.
bool TQDXBaseLabel::TrimLineAtSelection(TQDXBaseItem* aTarget, int64_t aX, int64_t aY) {
    // Places the pick and all cuts on the line as a parameter t running from point 1 to point 2,
    // then drops the stretch that holds the pick. Every refusal returns false before the undo
    // group opens, so the line stays untouched.
    if (aTarget == nullptr || aTarget->ItemType() != TQDXItemType::itLine) return false;
    const TTrimSegment s = trim::SegmentOf(*aTarget);
    // A line without length has no direction along which t could be measured.
    if (s.Length2() == 0) return false;
    const double tp = s.Param(aX, aY);

    TTrimCuts cuts;
    // The target may be selected too, and must not serve as its own cutting edge.
    for (TQDXBaseItem* edge : fSelection)
        if (edge != aTarget) trim::AddEdgeCuts(*edge, s, cuts);
    if (cuts.empty()) return false;

    TUndoGroup group(*this);
    if (cuts.size() == 1) {
        trim::MoveEndToCut(*aTarget, cuts.front(), tp);
    } else {
        SortCuts(cuts);
        // With cuts at 0.3 and 0.7, a pick at 0.1 moves point 1 to 0.3 and a pick at 0.9 moves
        // point 2 to 0.7. A pick at 0.5 goes to the split below.
        if (tp <= cuts.front().t) {
            trim::MovePoint(*aTarget, 1, cuts.front(), true);
        } else if (tp >= cuts.back().t) {
            trim::MovePoint(*aTarget, 2, cuts.back(), true);
        } else {
            // Here the pick lies strictly between the first and last cut, so CutGap has a result
            // and can be read unchecked. SplitStraight gets the cuts on either side of the pick.
            const size_t i = *CutGap(cuts, tp);
            SplitStraight(aTarget, cuts[i], cuts[i + 1]);
            return true;
        }
    }
    trim::PointsMoved(*aTarget);
    return true;
}

// Trims only in the first or last segment, and only against straight edges. One cut moves a vertex
// of the picked segment; with more cuts the pick must lie between two of them, and the polyline
// becomes two.
bool TQDXBaseLabel::TrimPolyLineEnd(TQDXBaseItem* aTarget, int64_t aX, int64_t aY) {
    if (aTarget == nullptr || aTarget->ItemType() != TQDXItemType::itPolyLine) return false;
    const int32_t n = aTarget->NumPoints();
    int32_t k = -1;
    TTrimSegment s;
    if (n < 2 || !GetItemLineSegmentIndex(aTarget, aX, aY, k, s.x1, s.y1, s.x2, s.y2)) return false;
    // Segment k joins vertices k and k + 1. With four vertices the segments are 1 to 3, and a pick
    // on 2 is refused.
    if ((k != 1 && k != n - 1) || s.Length2() == 0) return false;
    const double tp = s.Param(aX, aY);

    TTrimCuts cuts;
    for (TQDXBaseItem* edge : fSelection) {
        if (edge == aTarget || !trim::IsStraight(*edge)) continue;
        const TTrimSegment e = trim::SegmentOf(*edge);
        int64_t x = 0, y = 0;
        if (TDraw2D::IntersectLines(e.x1, e.y1, e.x2, e.y2, s.x1, s.y1, s.x2, s.y2, true, true, x,
                                    y))
            cuts.push_back({s.Param(x, y), x, y});
    }
    if (cuts.empty()) return false;

    if (cuts.size() == 1) {
        TUndoGroup group(*this);
        // In the last segment, a cut at 0.4 and a pick at 0.8 move the last vertex back to the
        // cut. In the first, a cut at 0.6 and a pick at 0.2 move vertex 1 forward to it.
        trim::MovePoint(*aTarget, cuts.front().t < tp ? k + 1 : k, cuts.front(), false);
        trim::PointsMoved(*aTarget);
        return true;
    }
    SortCuts(cuts);
    const std::optional<size_t> gap = CutGap(cuts, tp);
    // A pick outside the outermost cuts has no gap to remove, so the polyline is left as it is.
    if (!gap) return false;

    TUndoGroup group(*this);
    const TTrimCut& from = cuts[*gap + 1];
    // The new piece starts at the cut after the pick and takes the vertices from k + 1 on. They
    // have to be read before the target is shortened below, which overwrites the first and deletes
    // the rest.
    std::vector<int64_t> points{from.x, from.y};
    for (int32_t i = k + 1; i <= n; ++i)
        points.insert(points.end(), {aTarget->GetPoint(i).bX(), aTarget->GetPoint(i).bY()});
    TQDXBaseItem* piece = AddBasePolyLine(points);
    trim::CopyStroke(*aTarget, *piece, true);
    // The whole list goes on record, so that undo brings back the vertices cut off as well.
    TQDXElePosCmd::AddCommand(aTarget);
    trim::MovePoint(*aTarget, k + 1, cuts[*gap], false);
    // Deletes from the end so that the remaining indexes do not shift. With n = 4 and k = 1,
    // vertices 4 and 3 go, leaving vertex 1 and the cut; with k = 3 nothing is deleted.
    for (int32_t i = n; i > k + 1; --i)
        aTarget->DeletePoint(i);
    trim::PointsMoved(*aTarget);
    return true;
}

} // namespace qdx
