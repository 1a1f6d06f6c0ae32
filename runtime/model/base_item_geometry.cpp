// Bounds, hit tests, snap and reference points, alignment extents, clamped moves and quarter
// turns that every item kind gets unless it has its own.

#include "runtime/core/coord_range.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/geometry/clamp_delta.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qdx {

namespace {

// A move by the host: every point, as a move with the pointer records them; the links that
// follow the item go with it.
struct TItemMoveStored {
    // No follow-up step is named here, so Move has to recompute the bounds itself inside the
    // stored change, before the report goes out.
    static constexpr TQDXStored<TQDXBaseItem> kMove{.undo = UndoPoints,
                                                    .reach = TQDXReach::rcLinks};
    // A kind turns more than its points (its quarter-turn value, a symbol's angle, an arc's
    // angles, a gauge's direction): the step keeps the whole item, and the kind lays out what it
    // holds within its turned box, as a reload of it does.
    static constexpr TQDXStored<TQDXBaseItem> kTurn{
        .undo = UndoRecord, .reach = TQDXReach::rcLinks, .report = TQDXReport::rpCalc};
};

} // namespace

namespace {

// The test is a square window with its borders included, not a circle: with a gap of 5, a click at
// (105, 95) is near (100, 100) although it lies about 7 units away.
bool Near(int64_t aX, int64_t aY, int64_t aPx, int64_t aPy, int32_t aGap) {
    return std::abs(aX - aPx) <= aGap && std::abs(aY - aPy) <= aGap;
}

// Point a plus half of (b - a), halved toward zero on each axis.
TQDXPto Middle(const TQDXPto& a, const TQDXPto& b) {
    // Halving the difference makes the result depend on the order of the points when the distance
    // is odd: from 0 to -5 the middle is -2, from -5 to 0 it is -3. The callers pass the segment's
    // points in drawing order.
    return TQDXPto::DefineBase(a.bX() + (b.bX() - a.bX()) / 2, a.bY() + (b.bY() - a.bY()) / 2);
}

// The result is true in every case, so that a caller can return it directly or chain it after Near
// with &&. It replaces the found position in aRef and does not touch lbX and lbY, the last point
// that SnapPerpendicular measures from.
bool Snap(TQDXRef& aRef, int64_t aX, int64_t aY) {
    aRef.bX = aX;
    aRef.bY = aY;
    aRef.FindRef(TQDRefType::rtyRect);
    return true;
}

// The foot of the perpendicular from the reference's last point onto segment a-b.
bool SnapPerpendicular(const TQDXPto& a, const TQDXPto& b, int64_t aX, int64_t aY, int32_t aGap,
                       TQDXRef& aRef) {
    // Both coordinates at -1 mean there is no last point yet, so there is nothing to drop a
    // perpendicular from. A point with just one coordinate at -1 still counts as a real one.
    if (aRef.lbX == -1 && aRef.lbY == -1) return false;
    int32_t xi = 0, yi = 0;
    if (!TDraw2D::LinePerpenFromPoint(a.bX(), a.bY(), b.bX(), b.bY(), aRef.lbX, aRef.lbY, true, xi,
                                      yi))
        return false;
    // The click has to be near the foot itself. A click on the segment but further than the gap
    // from the foot does not snap.
    if (!Near(aX, aY, xi, yi, aGap)) return false;
    return Snap(aRef, xi, yi);
}

} // namespace

// --- bounds and fit

void TQDXBaseItem::BoundsChanged() {
    fOwner->ItemChanged(*this);
    fOwner->CrossingsTouched(*this);
}

TQDXRect TQDXBaseItem::DrawnBounds() const {
    return fOwner->ItemDrawnBounds(*this);
}

std::optional<TQDXRect> TQDXBaseItem::InkBound() const {
    return fOwner->ItemInkBound(*this);
}

// Example: a pen of 100 at a drawing scale of 2 widens the box by 200 on each side. A negative pen
// width counts as 0, so the box is not shrunk, and the product is formed in 64 bits.
TQDXRect TQDXBaseItem::PenBounds() const {
    // Lengths in millimetres (a pen, a terminator, a font) keep their size at any drawing
    // scale, so they reach that many times further in its units.
    return Grown(fBoundsRect, int64_t{std::max(fPenWidth, 0)} * DrawScale());
}

TQDXRect TQDXBaseItem::Grown(const TQDXRect& aRect, int64_t aBy) {
    // Taking the smaller and larger of each pair first lets a rectangle with swapped edges grow
    // outwards too; subtracting from Left alone would shrink it.
    return TQDXRect::Create(
        std::min(aRect.Left, aRect.Right) - aBy, std::min(aRect.Top, aRect.Bottom) - aBy,
        std::max(aRect.Left, aRect.Right) + aBy, std::max(aRect.Top, aRect.Bottom) + aBy);
}

void TQDXBaseItem::UpdateBounds() {
    // The label is told before the early return below, so that kinds which lay out their own
    // rectangle are reported as well. For the other kinds fBoundsRect still holds the old box at
    // this moment.
    BoundsChanged();
    const TQDXItemKind& kind = ItemKind(fItemType);
    if (kind.traits.Contains(TQDXKindTrait::ktOwnBounds)) {
        // The text kind's layout sets its rectangle; only in-place editing needs fresh grips.
        if (TAct::fCurAction == TQDXEdAction::eaEdText) fOwner->FillSelPoints();
        return;
    }
    // A kind drawn along one segment is bounded by that segment alone.
    const int32_t from = fPoints.size() == 2 ? 1 : kind.segment;
    // A list of exactly two points is bounded by points 1 and 2 whatever the kind's segment is.
    // Otherwise a segment of 2, for example, means points 2 and 3 alone set the box, and a segment
    // of 0 falls through to the whole list.
    if (from > 0) {
        const TQDXPto a = GetPoint(from), b = GetPoint(from + 1);
        fBoundsRect = TQDXRect::Create(std::min(a.bX(), b.bX()), std::min(a.bY(), b.bY()),
                                       std::max(a.bX(), b.bX()), std::max(a.bY(), b.bY()));
    } else if (fPoints.empty()) {
        fBoundsRect.EmptyRect();
    } else {
        // The box starts at the first point and not at zero, since otherwise the origin would be
        // drawn into the box of an item whose points all lie away from it.
        fBoundsRect =
            TQDXRect::Create(fPoints[0].bX(), fPoints[0].bY(), fPoints[0].bX(), fPoints[0].bY());
        for (const TQDXPto& p : fPoints) {
            fBoundsRect.Left = std::min(fBoundsRect.Left, p.bX());
            fBoundsRect.Top = std::min(fBoundsRect.Top, p.bY());
            fBoundsRect.Right = std::max(fBoundsRect.Right, p.bX());
            fBoundsRect.Bottom = std::max(fBoundsRect.Bottom, p.bY());
        }
    }
    fBoundsRect.NormalizeRect();
}

void TQDXBaseItem::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop,
                            int64_t& aBottom) const {
    // Half the pen lies on each side of a point, in whole units: a width of 101 adds 50. The
    // extents are widened in place, so a caller can pass the same four variables through several
    // items, and an item without points leaves them as they were.
    const int64_t h = fPenWidth / 2;
    for (const TQDXPto& p : fPoints) {
        if (p.bX() - h < aLeft || aLeft == -1) aLeft = p.bX() - h;
        if (p.bX() + h > aRight || aRight == -1) aRight = p.bX() + h;
        if (p.bY() - h < aTop || aTop == -1) aTop = p.bY() - h;
        if (p.bY() + h > aBottom || aBottom == -1) aBottom = p.bY() + h;
    }
}

// --- hit tests

bool TQDXBaseItem::SearchRect(const TQDXRect& aRect, bool aCross) {
    // A crossing search is satisfied when the two rectangles intersect. The other search wants the
    // whole item inside, and an item whose edge lies exactly on the edge of aRect still counts as
    // inside.
    if (aCross) return fBoundsRect.IntersectsWith(aRect);
    return fBoundsRect.Left >= aRect.Left && fBoundsRect.Top >= aRect.Top &&
           fBoundsRect.Right <= aRect.Right && fBoundsRect.Bottom <= aRect.Bottom;
}

bool TQDXBaseItem::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    (void)aFlag;
    const bool tolerant = HasKindTrait(fItemType, TQDXKindTrait::ktTolerantPick);
    // Both edges belong to the item: the right and bottom rims are drawn as much as the others.
    const auto axis = [&](int64_t v, int64_t lo, int64_t hi) {
        // An axis on which the box has no extent takes the gap even for a kind that is not
        // tolerant, as a level line could otherwise be hit on one exact coordinate only. For a
        // line from (0, 50) to (200, 50) and a gap of 5, y may be 45 to 55 while x must stay
        // within 0 to 200.
        if (lo == hi || tolerant) return lo - aGap <= v && v <= hi + aGap;
        return lo <= v && v <= hi;
    };
    return axis(aX, fBoundsRect.Left, fBoundsRect.Right) &&
           axis(aY, fBoundsRect.Top, fBoundsRect.Bottom);
}

// The result is the number of the segment's first point, counted from 1, with the point count
// standing for the closing edge and -1 for no hit. The first segment in list order within the gap
// wins, even if a later one is closer.
int32_t TQDXBaseItem::PickLines(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) const {
    (void)aFlag;
    // Distance to the infinite line through a and b; a segment of zero length has no line and
    // is never hit.
    const auto hits = [&](const TQDXPto& b, const TQDXPto& a) {
        const double dy = static_cast<double>(a.bY() - b.bY());
        const double dx = static_cast<double>(a.bX() - b.bX());
        const double len = std::sqrt(dy * dy + dx * dx);
        if (len == 0) return false;
        // This is the cross product, whose size divided by the segment's length is the distance.
        // For a segment from (0, 0) to (100, 0) and a click at (50, 4) it is 400, and 400 / 100
        // gives 4. The terms are doubles, so large coordinates cannot overflow an integer product.
        const double num = std::abs(dy * static_cast<double>(aX) - dx * static_cast<double>(aY) +
                                    static_cast<double>(a.bX()) * static_cast<double>(b.bY()) -
                                    static_cast<double>(a.bY()) * static_cast<double>(b.bX()));
        // The rounding to even decides at the rim: a distance of 4.5 becomes 4 and is a hit with a
        // gap of 4, while 5.5 becomes 6 and misses a gap of 5.
        return RoundHalfEven(num / len) <= aGap;
    };
    const int32_t n = NumPoints();
    for (int32_t i = 1; i < n; ++i)
        if (hits(GetPoint(i), GetPoint(i + 1))) return i;
    const bool closed = ItemKind(fItemType).outline == TQDXOutline::olClosedChain;
    // With a single point the closing edge runs from the point to itself, has no length and is not
    // hit.
    if (closed && n > 0 && hits(GetPoint(n), GetPoint(1))) return n;
    return -1;
}

// The kind decides which points are on offer: a line-like kind offers its points 1 and 2, a chain
// its whole vertex list, a kind with control points only its two ends, and other kinds nothing.
// Candidates are tried in order and the first within the gap is taken, not the nearest.
bool TQDXBaseItem::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) {
    const int32_t n = NumPoints();
    const TQDXItemKind& kind = ItemKind(fItemType);
    if (kind.traits.Contains(TQDXKindTrait::ktLineLike)) {
        const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
        switch (aSnap) {
        case TQDXSnap::snEnd:
            if (Near(aX, aY, p1.bX(), p1.bY(), aGap)) return Snap(aRef, p1.bX(), p1.bY());
            if (Near(aX, aY, p2.bX(), p2.bY(), aGap)) return Snap(aRef, p2.bX(), p2.bY());
            return false;
        case TQDXSnap::snMiddle: {
            const TQDXPto m = Middle(p1, p2);
            return Near(aX, aY, m.bX(), m.bY(), aGap) && Snap(aRef, m.bX(), m.bY());
        }
        case TQDXSnap::snPerpendicular:
            return SnapPerpendicular(p1, p2, aX, aY, aGap, aRef);
        default:
            return false;
        }
    }
    if (kind.outline == TQDXOutline::olOpenChain || kind.outline == TQDXOutline::olClosedChain) {
        const bool closed = kind.outline == TQDXOutline::olClosedChain;
        switch (aSnap) {
        case TQDXSnap::snEnd:
            for (const TQDXPto& p : fPoints)
                if (Near(aX, aY, p.bX(), p.bY(), aGap)) return Snap(aRef, p.bX(), p.bY());
            return false;
        case TQDXSnap::snMiddle:
            for (int32_t i = 1; i < n; ++i) {
                const TQDXPto m = Middle(GetPoint(i), GetPoint(i + 1));
                if (Near(aX, aY, m.bX(), m.bY(), aGap)) return Snap(aRef, m.bX(), m.bY());
            }
            // The closing edge from the last point to the first is not reached by the loop above,
            // which stops at the last stored pair.
            if (closed && n > 0) {
                const TQDXPto m = Middle(GetPoint(n), GetPoint(1));
                if (Near(aX, aY, m.bX(), m.bY(), aGap)) return Snap(aRef, m.bX(), m.bY());
            }
            return false;
        case TQDXSnap::snPerpendicular:
            for (int32_t i = 1; i < n; ++i)
                if (SnapPerpendicular(GetPoint(i), GetPoint(i + 1), aX, aY, aGap, aRef))
                    return true;
            // Two points have one segment between them, which the loop has already tried, so the
            // closing edge is worth testing only from three points on.
            return closed && n >= 3 &&
                   SnapPerpendicular(GetPoint(n), GetPoint(1), aX, aY, aGap, aRef);
        default:
            return false;
        }
    }
    // Only the first and last points are ends here; the points between them are passed over. Any
    // other snap mode on such a kind finds nothing.
    if (kind.traits.Contains(TQDXKindTrait::ktControlPoints) && aSnap == TQDXSnap::snEnd && n > 0) {
        const TQDXPto first = GetPoint(1), last = GetPoint(n);
        if (Near(aX, aY, first.bX(), first.bY(), aGap)) return Snap(aRef, first.bX(), first.bY());
        if (Near(aX, aY, last.bX(), last.bY(), aGap)) return Snap(aRef, last.bX(), last.bY());
    }
    return false;
}

// --- reference and alignment points

int32_t TQDXBaseItem::GetNumRefPoints() const {
    // These counts go with the indexes GetRefPoint answers, which start at 1. A change to one of
    // the two switches needs the same change in the other.
    switch (ItemKind(fItemType).refPoints) {
    case TQDXRefPoints::rpFirst:
        return 1;
    case TQDXRefPoints::rpVertices:
        return NumPoints();
    case TQDXRefPoints::rpQuadrants:
        return 4;
    case TQDXRefPoints::rpNone:
        return 0;
    case TQDXRefPoints::rpCorners:
    case TQDXRefPoints::rpEnds:
    case TQDXRefPoints::rpFigureEnds:
        break;
    }
    return 2;
}

TQDXPto TQDXBaseItem::GetRefPoint(int32_t aIndex) const {
    const TQDXRect& r = fBoundsRect;
    switch (ItemKind(fItemType).refPoints) {
    case TQDXRefPoints::rpFirst:
        return GetPoint(1);
    case TQDXRefPoints::rpEnds:
    case TQDXRefPoints::rpVertices:
        return GetPoint(aIndex);
    case TQDXRefPoints::rpFigureEnds: {
        // The ends are worked out from the item's figure, not read from its points. If the figure
        // is not an arc, there are no ends to give and a default point is returned.
        const TQDXFigure arc = ItemFigure(*this);
        if (arc.fKind != TQDXFigureKind::fkArc) return {};
        return ArcFigurePoint(arc, aIndex == 1 ? arc.fStart : arc.fEnd);
    }
    case TQDXRefPoints::rpNone:
        return {};
    case TQDXRefPoints::rpQuadrants: {
        // Half the width is added to the left edge, rounded down for an ordered box: 10 to 15
        // gives 12. The index runs top, right, bottom, left, and any index other than 1 to 3 gives
        // the left one.
        const int64_t mx = r.Left + (r.Right - r.Left) / 2;
        const int64_t my = r.Top + (r.Bottom - r.Top) / 2;
        switch (aIndex) {
        case 1:
            return TQDXPto::DefineBase(mx, r.Top);
        case 2:
            return TQDXPto::DefineBase(r.Right, my);
        case 3:
            return TQDXPto::DefineBase(mx, r.Bottom);
        default:
            return TQDXPto::DefineBase(r.Left, my);
        }
    }
    case TQDXRefPoints::rpCorners:
        break;
    }
    return aIndex == 1 ? TQDXPto::DefineBase(r.Left, r.Top)
                       : TQDXPto::DefineBase(r.Right, r.Bottom);
}

TQDXAlignTypes TQDXBaseItem::AlignTypes() const {
    const TQDXItemKind& kind = ItemKind(fItemType);
    if (kind.alignBy == TQDXAlignBy::abNone) return {};
    if (!kind.traits.Contains(TQDXKindTrait::ktLineLike))
        return TQDXAlignTypes{TQDXAlignType::anHorz, TQDXAlignType::anVert};
    TQDXAlignTypes types;
    // A line has one single x to align by only when it stands upright, and one single y only when
    // it lies level. The comparison is exact, so a line one base unit off gets neither type, while
    // a line of zero length gets both.
    if (GetPoint(1).bX() == GetPoint(2).bX()) types.Include(TQDXAlignType::anHorz);
    if (GetPoint(1).bY() == GetPoint(2).bY()) types.Include(TQDXAlignType::anVert);
    return types;
}

void TQDXBaseItem::AlignPoints(TQDXAlignType aType, int64_t& aLow, int64_t& aHigh) const {
    // Horizontal alignment compares x coordinates and vertical alignment y coordinates.
    const bool horz = aType == TQDXAlignType::anHorz;
    const auto coord = [&](int32_t i) { return horz ? GetPoint(i).bX() : GetPoint(i).bY(); };
    switch (ItemKind(fItemType).alignBy) {
    case TQDXAlignBy::abPoint:
        aLow = aHigh = coord(1);
        return;
    case TQDXAlignBy::abNone:
        // Both outputs keep what the caller put in them. AlignTypes returns an empty set for the
        // same kinds, so asking it first avoids reading values that were not set.
        return;
    case TQDXAlignBy::abBox:
        aLow = horz ? fBoundsRect.Left : fBoundsRect.Top;
        aHigh = horz ? fBoundsRect.Right : fBoundsRect.Bottom;
        return;
    case TQDXAlignBy::abSpan:
        aLow = std::min(coord(1), coord(2));
        aHigh = std::max(coord(1), coord(2));
        return;
    }
}

// --- clamps

void TQDXBaseItem::CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy) {
    if (HasKindTrait(fItemType, TQDXKindTrait::ktUnclamped)) return;
    const int64_t w = LabelW(), h = LabelH();
    // Only the edge that leads the move is tested, since moving right the right edge meets the
    // label's border before the left edge does. This relies on a normalised fBoundsRect.
    if (aDx > 0)
        ClampDelta(aDx, fBoundsRect.Right, w);
    else
        ClampDelta(aDx, fBoundsRect.Left, w);
    if (aDy > 0)
        ClampDelta(aDy, fBoundsRect.Bottom, h);
    else
        ClampDelta(aDy, fBoundsRect.Top, h);
}

void TQDXBaseItem::CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) {
    (void)aOpt;
    // The move option plays no part in this default, so a resize is limited by the same points as
    // a whole move. A kind that wants only the dragged side tested has CheckBaseBoundsMoveResize
    // for it.
    CheckBaseBoundsMovePoints(aDx, aDy);
}

void TQDXBaseItem::CheckBaseBoundsMovePoints(int64_t& aDx, int64_t& aDy) {
    const int64_t w = LabelW(), h = LabelH();
    const size_t n = PlacedPoints();
    // The delta is passed by reference, so each point gets what the points before it left of the
    // move. The points thus share one result and the item keeps its shape.
    for (size_t i = 0; i < n; ++i) {
        ClampDelta(aDx, fPoints[i].bX(), w);
        ClampDelta(aDy, fPoints[i].bY(), h);
    }
}

void TQDXBaseItem::CheckBaseBoundsMoveResize(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) {
    const int64_t w = LabelW(), h = LabelH();
    // Point 1 is taken as the left top corner and point 2 as the right bottom one, so the points
    // must be in order. A drag of one side leaves the other axis's delta unchecked, which BaseMove
    // ignores for that side.
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    const auto any = [aOpt](std::initializer_list<TQDXMoveOpt> aList) {
        return std::find(aList.begin(), aList.end(), aOpt) != aList.end();
    };
    if (aDx > 0 && any({TQDXMoveOpt::moAll, TQDXMoveOpt::moRight, TQDXMoveOpt::moTopRight,
                        TQDXMoveOpt::moBotRight}))
        ClampDelta(aDx, p2.bX(), w);
    else if (aDx < 0 && any({TQDXMoveOpt::moAll, TQDXMoveOpt::moLeft, TQDXMoveOpt::moTopLeft,
                             TQDXMoveOpt::moBotLeft}))
        ClampDelta(aDx, p1.bX(), w);
    if (aDy > 0 && any({TQDXMoveOpt::moAll, TQDXMoveOpt::moBottom, TQDXMoveOpt::moBotLeft,
                        TQDXMoveOpt::moBotRight}))
        ClampDelta(aDy, p2.bY(), h);
    else if (aDy < 0 && any({TQDXMoveOpt::moAll, TQDXMoveOpt::moTop, TQDXMoveOpt::moTopLeft,
                             TQDXMoveOpt::moTopRight}))
        ClampDelta(aDy, p1.bY(), h);
}

void TQDXBaseItem::BoundsMove(float& aDx, float& aDy) {
    if (HasKindTrait(fItemType, TQDXKindTrait::ktUnclamped)) return;
    // The label's size and the points are converted to the same display unit as the delta, because
    // comparing them in base units would mix scales.
    const float w = GetValue(LabelW(), Units());
    const float h = GetValue(LabelH(), Units());
    const size_t n = PlacedPoints();
    for (size_t i = 0; i < n; ++i) {
        ClampDelta(aDx, fPoints[i].GetX(Units()), w);
        ClampDelta(aDy, fPoints[i].GetY(Units()), h);
    }
}

size_t TQDXBaseItem::PlacedPoints() const {
    const auto placed = static_cast<size_t>(ItemKind(fItemType).placedPoints);
    // A kind's count of 0 means that its whole list is placed. The smaller of the two counts keeps
    // the callers' loops inside fPoints when the list holds fewer points than the kind places.
    return placed > 0 ? std::min(placed, fPoints.size()) : fPoints.size();
}

void TQDXBaseItem::BasePointMove(int64_t& aX, int64_t& aY) const {
    // Each axis is judged on its own, and the borders 0 and the label's size remain valid.
    // BaseMove reads a negative coordinate as no fixed target and adds the delta instead.
    if (aX > LabelW() || aX < 0) aX = -1;
    if (aY > LabelH() || aY < 0) aY = -1;
}

// --- moves

void TQDXBaseItem::BaseMove(int64_t aDx, int64_t aDy, int64_t aCx, int64_t aCy, TQDXMoveOpt aOpt,
                            bool aUpdate) {
    // Side and corner resizes are recorded like whole moves, so both can be undone.
    TQDXElePosCmd::AddCommand(this);
    // aCx and aCy mean two things: for a whole move they are the grid steps, with 0 or less for no
    // grid, and for a side or corner they are the target coordinates, with a negative value for a
    // relative move.
    if (aOpt == TQDXMoveOpt::moAll) {
        if ((aCx > 0 || aCy > 0) && !fPoints.empty()) {
            TQDXPto& first = fPoints[0];
            const int64_t x0 = first.bX(), y0 = first.bY();
            int64_t x = x0 + aDx, y = y0 + aDy;
            // An axis that does not move is not put on the grid, so a purely level drag leaves y
            // alone even when the item stands off the grid.
            if (aCx > 0 && aDx != 0) x = AdjustGrid(x, static_cast<int32_t>(aCx), aDx > 0);
            if (aCy > 0 && aDy != 0) y = AdjustGrid(y, static_cast<int32_t>(aCy), aDy > 0);
            first.SetBase(x, y);
            // Only the first point is fitted to the grid, and the others take the shift it really
            // made. If it goes from 103 to 125 for a delta of 10, they all move by 22; fitting
            // each point by itself would distort the item.
            for (size_t i = 1; i < fPoints.size(); ++i)
                fPoints[i].BaseMove(x - x0, y - y0);
        } else {
            for (TQDXPto& p : fPoints)
                p.BaseMove(aDx, aDy);
        }
        StateUpdate();
    } else {
        const auto moveX = [&](int32_t aIndex) {
            const int64_t x = GetPoint(aIndex).bX();
            // With x at 300 and aDx of 20, a target of -1 gives 320, while a target of 450 gives
            // 450 whatever the delta is. A target of 0 is a real place, the label's edge.
            PlaceBaseX(aIndex, aCx < 0 ? x + aDx : aCx);
        };
        const auto moveY = [&](int32_t aIndex) {
            const int64_t y = GetPoint(aIndex).bY();
            PlaceBaseY(aIndex, aCy < 0 ? y + aDy : aCy);
        };
        // Point 1 carries the left and top sides, point 2 the right and bottom ones. Nothing here
        // puts the points back in order when a side is dragged past the opposite one; that is the
        // work of CheckPosition.
        switch (aOpt) {
        case TQDXMoveOpt::moLeft:
            moveX(1);
            break;
        case TQDXMoveOpt::moRight:
            moveX(2);
            break;
        case TQDXMoveOpt::moTop:
            moveY(1);
            break;
        case TQDXMoveOpt::moBottom:
            moveY(2);
            break;
        case TQDXMoveOpt::moTopLeft:
            moveX(1), moveY(1);
            break;
        case TQDXMoveOpt::moTopRight:
            moveX(2), moveY(1);
            break;
        case TQDXMoveOpt::moBotLeft:
            moveX(1), moveY(2);
            break;
        case TQDXMoveOpt::moBotRight:
            moveX(2), moveY(2);
            break;
        default:
            break;
        }
        StateUpdate();
    }
    // A caller that passes false has to call UpdateBounds itself, as until then fBoundsRect still
    // describes the place before the move.
    if (aUpdate) UpdateBounds();
}

// The display unit's moves are made in base units, each amount converted once for all points;
// an amount that is no number or reaches beyond the whole range is refused, and the points keep
// within the range as they keep within a key move's clamp.
void TQDXBaseItem::Move(float aX, float aY, TQDXMoveOpt aOpt) {
    const TQDXUnits u = Units();
    if (!IsValidUnit(u)) return;
    const int64_t perUnit = UnitFactor(u);
    // The amounts are converted before Change begins, so that a refused one leaves no undo step
    // behind. Twice kMaxCoord is the longest way there is, from one end of the range to the other.
    int64_t dx = BaseInRange(aX, perUnit, -2 * kMaxCoord, 2 * kMaxCoord, "Length");
    int64_t dy = BaseInRange(aY, perUnit, -2 * kMaxCoord, 2 * kMaxCoord, "Length");
    // Moves typed in user units are undone like moves made with the pointer.
    Change(TItemMoveStored::kMove, [&] {
        // Unlike in BaseMove, each side option here moves point 2: left by 5 brings the right side
        // in by 5, and right by 5 takes it out by 5. The deltas are copies, so shortening them
        // does not alter dx and dy.
        const auto movePoint2 = [&](int64_t aDx, int64_t aDy) {
            KeepMoveInRange(aDx, aDy, aDx != 0 ? TQDXMoveOpt::moRight : TQDXMoveOpt::moBottom);
            if (fPoints.size() >= 2) fPoints[1].BaseMove(aDx, aDy);
            StateCalc();
        };
        switch (aOpt) {
        case TQDXMoveOpt::moAll:
            // The result is not looked at, since a move that would leave the range is shortened
            // and still made. All points then share the shortened amounts.
            KeepMoveInRange(dx, dy, TQDXMoveOpt::moAll);
            for (TQDXPto& p : fPoints)
                p.BaseMove(dx, dy);
            break;
        case TQDXMoveOpt::moLeft:
            movePoint2(-dx, 0);
            break;
        case TQDXMoveOpt::moRight:
            movePoint2(dx, 0);
            break;
        case TQDXMoveOpt::moTop:
            movePoint2(0, -dy);
            break;
        case TQDXMoveOpt::moBottom:
            movePoint2(0, dy);
            break;
        default:
            break;
        }
        // The box is brought up to date inside the change, so that it is already right when the
        // change is reported.
        UpdateBounds();
    });
}

std::pair<int64_t, int64_t> TQDXBaseItem::PointRange(int32_t aIndex, bool aAxisY,
                                                     bool aAlone) const {
    int64_t low = -kMaxCoord, high = kMaxCoord;
    // The points such a kind places follow its first: set, it moves the whole item.
    if (aAlone && aIndex == 1 &&
        (HasKindTrait(fItemType, TQDXKindTrait::ktDerivedPoints) ||
         HasKindTrait(fItemType, TQDXKindTrait::ktOwnBounds))) {
        // The longest possible move is tried both ways and what remains of it gives the limits.
        // With the first point at 0 and another at 500, the first may go up to kMaxCoord - 500.
        // The calls with moAll ask for ranges with aAlone false, so they do not come back into
        // this branch.
        int64_t upX = aAxisY ? 0 : 2 * kMaxCoord, upY = aAxisY ? 2 * kMaxCoord : 0;
        int64_t downX = -upX, downY = -upY;
        KeepMoveInRange(upX, upY, TQDXMoveOpt::moAll);
        KeepMoveInRange(downX, downY, TQDXMoveOpt::moAll);
        const int64_t at = aAxisY ? GetPoint(1).bY() : GetPoint(1).bX();
        return {at + (aAxisY ? downY : downX), at + (aAxisY ? upY : upX)};
    }
    if (aAlone && aIndex <= 2 && NumPointsItem(fItemType) == 2 &&
        dynamic_cast<const IQDXSize*>(this) != nullptr &&
        !HasKindTrait(fItemType, TQDXKindTrait::ktDerivedPoints)) {
        // 3 - aIndex is the opposite point: 2 for 1, and 1 for 2.
        const TQDXPto other = GetPoint(3 - aIndex);
        // The opposite point is first pulled into the coordinate range, so that low cannot end up
        // above high even if that point lies outside. KeepMoveInRange hands the pair to
        // std::clamp, which requires that order.
        const int64_t from = std::clamp(aAxisY ? other.bY() : other.bX(), -kMaxCoord, kMaxCoord);
        low = std::max(low, from - kMaxLength);
        high = std::min(high, from + kMaxLength);
    }
    return {low, high};
}

bool TQDXBaseItem::KeepMoveInRange(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) const {
    const int64_t dx = aDx, dy = aDy;
    // A coordinate already beyond its range is not carried further out, nor pulled in.
    const auto keep = [&](int32_t aIndex, bool aAxisY, bool aAlone) {
        const auto [low, high] = PointRange(aIndex, aAxisY, aAlone);
        const TQDXPto p = GetPoint(aIndex);
        const int64_t at = std::clamp(aAxisY ? p.bY() : p.bX(), low, high);
        int64_t& delta = aAxisY ? aDy : aDx;
        // Example with a range of -1000 to 1000: at 950 a delta of 80 becomes 50. A point at 1200
        // is measured as if at 1000, so a delta of 50 becomes 0 while -50 stays whole.
        delta = std::clamp(delta, std::min<int64_t>(0, low - at), std::max<int64_t>(0, high - at));
    };
    const auto side = [&](int32_t aX, int32_t aY) {
        // An index of 0 stands for an axis the option does not move; its delta is neither limited
        // nor able to make the result false.
        if (aX > 0) keep(aX, false, true);
        if (aY > 0) keep(aY, true, true);
    };
    switch (aOpt) {
    case TQDXMoveOpt::moAll:
        // The points narrow the same two deltas in turn, so the tightest one decides for the whole
        // item. They move together and keep their distances, which is why the size limit for a
        // lone point is not asked for.
        for (int32_t i = 1; i <= NumPoints(); ++i) {
            keep(i, false, false);
            keep(i, true, false);
        }
        break;
    case TQDXMoveOpt::moLeft:
        side(1, 0);
        break;
    case TQDXMoveOpt::moRight:
        side(2, 0);
        break;
    case TQDXMoveOpt::moTop:
        side(0, 1);
        break;
    case TQDXMoveOpt::moBottom:
        side(0, 2);
        break;
    case TQDXMoveOpt::moTopLeft:
        side(1, 1);
        break;
    case TQDXMoveOpt::moTopRight:
        side(2, 1);
        break;
    case TQDXMoveOpt::moBotLeft:
        side(1, 2);
        break;
    case TQDXMoveOpt::moBotRight:
        side(2, 2);
        break;
    default:
        break;
    }
    return aDx == dx && aDy == dy;
}

void TQDXBaseItem::MoveToGrid(int32_t aGx, int32_t aGy, bool aForwardX, bool aForwardY) {
    const auto step = [](int64_t aCoord, int32_t aGrid, bool aForward) -> int64_t {
        // No grid on an axis means no move on it, and it also keeps the remainder below from
        // dividing by zero.
        if (aGrid <= 0) return 0;
        const int64_t r = aCoord % aGrid;
        // A coordinate already on the grid goes a full step. With a grid of 25, 60 moves by 15
        // forward or -10 back, and 50 moves by 25 or -25.
        if (aForward) return aGrid - r;
        return r == 0 ? -aGrid : -r;
    };
    const TQDXPto p1 = GetPoint(1);
    fmx = step(p1.bX(), aGx, aForwardX);
    fmy = step(p1.bY(), aGy, aForwardY);
    // Only the vector is left in fmx and fmy; the points are not moved here. The clamp may shorten
    // it, so the item can end off the grid at the label's border.
    if (fmx != 0 || fmy != 0) CheckBaseBoundsMove(fmx, fmy, TQDXMoveOpt::moAll);
}

bool TQDXBaseItem::MoveToPoint(int64_t aX, int64_t aY) {
    const TQDXPto p1 = GetPoint(1);
    fmx = aX - p1.bX();
    fmy = aY - p1.bY();
    if (fmx != 0 || fmy != 0) CheckBaseBoundsMove(fmx, fmy, TQDXMoveOpt::moAll);
    // False means there is nothing to do, either because point 1 is already there or because the
    // clamp left nothing of the move. The caller finds the vector in Mx and My.
    return fmx != 0 || fmy != 0;
}

// --- quarter turns and point order

void TQDXBaseItem::RotateLeft() {
    Change(TItemMoveStored::kTurn, [this] { TurnLeft(); });
}

void TQDXBaseItem::RotateRight() {
    Change(TItemMoveStored::kTurn, [this] { TurnRight(); });
}

void TQDXBaseItem::TurnLeft() {
    // The mask wraps the fourth quarter back to 0. TurnRight adds 3, which is one step back modulo
    // 4 without a negative value on the way.
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 1) & 3);
    const int64_t h = LabelH();
    for (TQDXPto& p : fPoints)
        p.SetBase(p.bY(), h - p.bX());
    // A turn changes which corners the two points are. With a LabelH of 600, the box (100, 50),
    // (300, 150) becomes (50, 500), (150, 300), and ordering it gives (50, 300), (150, 500).
    NormalizePoints();
    UpdateBounds();
}

void TQDXBaseItem::TurnRight() {
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + 3) & 3);
    // This undoes TurnLeft when the width here equals the height used there: with 600 for both,
    // (100, 50) goes to (50, 500) and comes back as (100, 50).
    const int64_t w = LabelW();
    for (TQDXPto& p : fPoints)
        p.SetBase(w - p.bY(), p.bX());
    NormalizePoints();
    UpdateBounds();
}

void TQDXBaseItem::CheckPosition() {
    if (fPoints.size() != 2) return;
    TQDXPto& p1 = fPoints[0];
    TQDXPto& p2 = fPoints[1];
    // Each axis is exchanged by itself, so the points become the box's corners: (300, 50), (100,
    // 150) turns into (100, 50), (300, 150).
    if (p2.bX() < p1.bX()) {
        const int64_t x = p1.bX();
        p1.SetBaseX(p2.bX());
        p2.SetBaseX(x);
    }
    if (p2.bY() < p1.bY()) {
        const int64_t y = p1.bY();
        p1.SetBaseY(p2.bY());
        p2.SetBaseY(y);
    }
}

bool TQDXBaseItem::PointsInOrder() const {
    // Equal coordinates count as in order, matching the strict comparisons in CheckPosition, which
    // leaves them alone.
    return fPoints.size() != 2 ||
           (fPoints[0].bX() <= fPoints[1].bX() && fPoints[0].bY() <= fPoints[1].bY());
}

void TQDXBaseItem::NormalizePoints() {
    // Sorting the axes separately would turn a falling diagonal into a rising one, or the reverse,
    // so kinds whose point order carries meaning are left out.
    if (!HasKindTrait(fItemType, TQDXKindTrait::ktKeepsOrder)) CheckPosition();
}

} // namespace qdx
