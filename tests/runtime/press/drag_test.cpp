/*
 * Drags selected items by their body, sides, radius, vertices and arc ends, and checks geometry,
 * undo and the notices sent to the editor and inspector. Most tests place items, select them,
 * choose the grip with TAct::SetMove and then send pointer moves; UpEditor follows where the
 * release matters. Under mtObjects several items move only as an outline until UpEditor applies
 * the offset, while radius, vertex and arc grips change the item during the move itself.
 */
#include "press_fixture.h"

#include "runtime/model/measure.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using A = TQDXEdAction;
using M = TQDXMoveType;

// The label is 60000 wide and 35000 high.
constexpr int64_t kWidth = 60000;

// One label with its action guard. Tests make a new one for each case, so selection, undo steps
// and counted notices start afresh.
struct TDrag {
    TPressLabel label;
    TActionGuard guard;

    void Select(std::initializer_list<TQDXBaseItem*> aItems) {
        for (TQDXBaseItem* item : aItems)
            label.AddToSelection(item, false);
    }
    // The editor passes the previous pointer position minus the new one.
    void Move(int64_t aRight, int64_t aDown) {
        // The first pair is a difference here, but the radius and vertex grips below read it as
        // the pointer's absolute position.
        label.MoveEditor(-aRight, -aDown, -1, -1, false, false);
    }
};

TQDXRect Bounds(const TQDXBaseItem* aItem) {
    return aItem->BoundsRect();
}

TEST(Drag, SeveralItemsDragAsAnOutlineThatStaysOnTheLabel) {
    TDrag t;
    TQDXBaseItem* a = MakeRect(t.label, 5000, 5000, 5000, 5000);
    TQDXBaseItem* b = MakeRect(t.label, 20000, 8000, 5000, 5000);
    TQDXBaseItem* c = MakeRect(t.label, 35000, 12000, 10000, 5000);
    t.Select({a, b, c});
    TAct::SetMove(M::mtObjects, 0);
    t.Move(100000, 0);
    ASSERT_TRUE(t.label.MultiDragPreview());
    // The three items together span 5000 to 45000 in X, which leaves 15000 of room on the right.
    // The move of 100000 is cut to that, so every item shifts by 15000 and the spacing between
    // them stays.
    EXPECT_EQ(t.label.MultiDragRect().Right, kWidth);
    // Nothing moves before the release.
    EXPECT_EQ(Bounds(a).Left, 5000);
    // The release position (0, 0) plays no part in the result; the offset gathered by the moves is
    // what gets applied.
    t.label.UpEditor(0, 0);
    EXPECT_EQ(Bounds(a).Left, 20000);
    EXPECT_EQ(Bounds(b).Left, 35000);
    EXPECT_EQ(Bounds(c).Right, kWidth);
    EXPECT_FALSE(t.label.MultiDragPreview());
    EXPECT_EQ(t.label.GetAction(), A::eaSelection);
    // One request covers the whole group, not one for each item.
    EXPECT_EQ(t.label.fCrossingRequests, 1);
}

TEST(Drag, ADragWithoutNetMotionMovesNothingAndLeavesNoOutline) {
    TDrag t;
    TQDXBaseItem* a = MakeRect(t.label, 5000, 5000, 5000, 5000);
    TQDXBaseItem* b = MakeRect(t.label, 20000, 8000, 5000, 5000);
    t.Select({a, b});
    TAct::SetMove(M::mtObjects, 0);
    t.Move(4000, 3000);
    t.Move(-4000, -3000);
    t.label.UpEditor(0, 0);
    EXPECT_EQ(Bounds(a).Left, 5000);
    EXPECT_EQ(Bounds(b).Top, 8000);
    EXPECT_FALSE(t.label.MultiDragPreview());
    const TQDXRect r = t.label.MultiDragRect();
    // The OR is zero only when all four edges are zero.
    EXPECT_EQ(r.Left | r.Top | r.Right | r.Bottom, 0);
}

TEST(Drag, ACircleRadiusStopsAtTheLeftEdge) {
    TDrag t;
    TQDXBaseItem* circle = MakeCircle(t.label, 10000, 17000, 3000);
    t.Select({circle});
    TAct::SetMove(M::mtRadio, 0);
    // The pointer is 60000 left of the centre, but the centre lies 10000 from the left edge, so
    // the radius stops at 10000.
    t.label.MoveEditor(-50000, 17000, 0, 0, false, false);
    EXPECT_EQ(dynamic_cast<IQDXRadio*>(circle)->GetBaseRadio(), 10000);
    EXPECT_EQ(Bounds(circle).Left, 0);
    t.label.Undo();
    EXPECT_EQ(dynamic_cast<IQDXRadio*>(circle)->GetBaseRadio(), 3000);
}

// At 1:200,000 the label is 12,000 m wide: a radius of 3,000 m is past what 32 bits hold.
TEST(Drag, ARadiusBeyondThirtyTwoBitsIsKept) {
    TDrag t;
    t.label.Measure()->SetDrawScaleField(200000);
    // The centre is the middle of the scaled label, 12,000,000,000 by 7,000,000,000 units, so this
    // radius fits without being cut at an edge. It exceeds 2,147,483,647, the largest signed
    // 32-bit value.
    const int64_t cx = 6'000'000'000, cy = 3'500'000'000, r = 3'000'000'000;
    TQDXBaseItem* circle = MakeCircle(t.label, cx, cy, 1000);
    t.Select({circle});
    TAct::SetMove(M::mtRadio, 0);
    t.label.MoveEditor(cx + r, cy, 0, 0, false, false);
    EXPECT_EQ(circle->GetPoint(1).bX(), cx - r);
    EXPECT_EQ(circle->GetPoint(1).bY(), cy - r);
    EXPECT_EQ(circle->GetPoint(2).bX(), cx + r);
    EXPECT_EQ(circle->GetPoint(2).bY(), cy + r);
}

// An ellipse about (30000, 17000) with radii 10000 and 5000, selected, its radius grip grabbed.
TQDXBaseItem* GrabEllipse(TDrag& t, TQDXMoveType aGrip) {
    TQDXBaseItem* ellipse =
        MakeItem(t.label, TQDXItemType::itEllipse, {{20000, 12000}, {40000, 22000}});
    t.Select({ellipse});
    // The grip is static state in TAct, so it is set after the selection and before the first
    // move.
    TAct::SetMove(aGrip, 0);
    return ellipse;
}

// Points 1 and 2 as a box.
TQDXRect Corners(const TQDXBaseItem* aItem) {
    return {aItem->GetPoint(1).bX(), aItem->GetPoint(1).bY(), aItem->GetPoint(2).bX(),
            aItem->GetPoint(2).bY()};
}

TEST(Drag, AnEllipseRadiusDragIsOneUndoStepForBothPoints) {
    TDrag t;
    TQDXBaseItem* ellipse = GrabEllipse(t, M::mtRadioX);
    t.label.MoveEditor(45000, 17000, 0, 0, false, false);
    t.label.MoveEditor(48000, 17000, 0, 0, false, false);
    // The radius is the pointer's distance from the centre, 48000 - 30000 = 18000, which gives
    // 12000 to 48000 in X. Y keeps its 5000.
    EXPECT_TRUE(Corners(ellipse) == (TQDXRect{12000, 12000, 48000, 22000}));
    // One undo takes back both steps of the drag and both points.
    t.label.Undo();
    // An undo of the last move alone would leave a radius of 15000, with X from 15000 to 45000.
    EXPECT_TRUE(Corners(ellipse) == (TQDXRect{20000, 12000, 40000, 22000}));
}

TEST(Drag, AnEllipseYRadiusStaysOnTheLabelAndKeepsTheXRadius) {
    TDrag t;
    TQDXBaseItem* ellipse = GrabEllipse(t, M::mtRadioY);
    // 23000 below the centre would cross the top edge: the radius stops at the centre's Y.
    t.label.MoveEditor(30000, 40000, 0, 0, false, false);
    // The centre is 17000 from the top and 18000 from the bottom, so the top sets the limit: 17000
    // - 17000 = 0 and 17000 + 17000 = 34000.
    EXPECT_TRUE(Corners(ellipse) == (TQDXRect{20000, 0, 40000, 34000}));
}

TEST(Drag, AGridDragMovesNoItemOnAnAxisWhereOneIsOnTheGrid) {
    TDrag t;
    TQDXBaseItem* onGrid = MakeRect(t.label, 10000, 10000, 2000, 2000);
    TQDXBaseItem* off = MakeRect(t.label, 12000, 12000, 2000, 2000);
    t.Select({onGrid, off});
    TAct::SetMove(M::mtText, 0);
    // In X the first item is already at 10000, so neither item moves. In Y the items need 10000
    // and 8000 to reach 20000; both take 8000, which keeps their spacing of 2000.
    EXPECT_TRUE(t.label.MoveGridEditor(10000, 20000, 5000, 5000, false));
    EXPECT_EQ(Bounds(onGrid).Left, 10000);
    EXPECT_EQ(Bounds(off).Left, 12000);
    // In Y the smaller move of the two serves both.
    EXPECT_EQ(Bounds(onGrid).Top, 18000);
    EXPECT_EQ(Bounds(off).Top, 20000);
}

TEST(Drag, CtrlRightWithTheGridMovesOneStep) {
    TDrag t;
    TQDXBaseItem* item = MakeRect(t.label, 10000, 10000, 2000, 2000);
    t.Select({item});
    // The -1 gives only the direction, right; the distance comes from the grid step of 5000.
    t.label.MoveEditor(-1, 0, 5000, 0, false, true);
    EXPECT_EQ(Bounds(item).Left, 15000);
    EXPECT_EQ(Bounds(item).Top, 10000);
    EXPECT_EQ(t.label.fEditor.Count(TQDChange::chPropItem), 1);
}

TEST(Release, AVertexDragReportsThePointNotTheItem) {
    TDrag t;
    TQDXBaseItem* chain =
        t.label.MakeChain(TQDXItemType::itPolyLine, {0, 0, 10000, 0, 10000, 10000});
    t.Select({chain});
    // The second argument is the number of the dragged point, the one GetPoint(2) reads below.
    TAct::SetMove(M::mtPolyPoint, 2);
    t.label.MoveEditor(12000, 3000, 0, 0, false, false);
    EXPECT_EQ(chain->GetPoint(2).bX(), 12000);
    // Cleared so that the counts below hold only what the release sends.
    t.label.fInspector.fGot.clear();
    t.label.UpEditor(12000, 3000);
    EXPECT_GE(t.label.fInspector.Count(TQDChange::chInspectPoint), 1);
    EXPECT_EQ(t.label.fInspector.Count(TQDChange::chInspect), 0);
    EXPECT_EQ(t.label.GetAction(), A::eaSelection);
}

TEST(Release, ABandSelectsWhatItEnclosesOrTouchesByItsDirection) {
    struct TCase {
        const char* name;
        int64_t x0, y0, x1, y1;
        int32_t selected;
    };
    // The band covers 5000 to 25000 on both axes. The first rectangle lies inside it and the
    // second runs on to X 40000, so it is only touched. Only the drag towards the lower right
    // demands full enclosure; the other two directions also take the touched one.
    const std::vector<TCase> cases = {
        {"upper left to lower right", 5000, 5000, 25000, 25000, 1},
        {"lower right to upper left", 25000, 25000, 5000, 5000, 2},
        {"lower left to upper right", 5000, 25000, 25000, 5000, 2},
    };
    for (const TCase& c : cases) {
        TDrag t;
        MakeRect(t.label, 8000, 8000, 6000, 6000);
        MakeRect(t.label, 15000, 15000, 25000, 7000);
        t.label.PickEditor(c.x0, c.y0, 50, {}, false);
        // The press must land on empty label to start a band; on an item it would not.
        ASSERT_EQ(t.label.GetState(), TQDXEdState::edSelectDrag) << c.name;
        t.label.UpEditor(c.x1, c.y1);
        EXPECT_EQ(t.label.GetSelectionCount(), c.selected) << c.name;
        const TQDXRect r = t.label.SelRect();
        // The rectangle is kept in order whichever corner the drag began from.
        EXPECT_EQ(r.Left, 5000) << c.name;
        EXPECT_EQ(r.Bottom, 25000) << c.name;
        EXPECT_EQ(t.label.GetState(), TQDXEdState::edPickPoint) << c.name;
    }
}

} // namespace
} // namespace qdx::test

namespace qdx::test {
namespace {

TEST(Drag, ASideOrCornerResizesOnlyItsOwnAxes) {
    struct TCase {
        TQDXMoveType grip;
        int64_t right, down;
        TQDXRect want;
    };
    // Motion across a side's own axis is dropped: mtN ignores the 2000 to the right and moves only
    // the top, 10000 - 3000 = 7000. A corner takes both axes and leaves the opposite corner in
    // place.
    const std::vector<TCase> cases = {
        {TQDXMoveType::mtSE, 2000, 3000, {10000, 10000, 22000, 23000}},
        {TQDXMoveType::mtN, 2000, -3000, {10000, 7000, 20000, 20000}},
        {TQDXMoveType::mtW, -2000, 5000, {8000, 10000, 20000, 20000}},
        {TQDXMoveType::mtNW, 1000, 1000, {11000, 11000, 20000, 20000}},
    };
    for (const TCase& c : cases) {
        TDrag t;
        TQDXBaseItem* item = MakeRect(t.label, 10000, 10000, 10000, 10000);
        t.Select({item});
        TAct::SetMove(c.grip, 0);
        t.Move(c.right, c.down);
        t.label.UpEditor(0, 0);
        const TQDXRect r = Bounds(item);
        EXPECT_EQ(r.Left, c.want.Left) << Ord(c.grip);
        EXPECT_EQ(r.Top, c.want.Top) << Ord(c.grip);
        EXPECT_EQ(r.Right, c.want.Right) << Ord(c.grip);
        EXPECT_EQ(r.Bottom, c.want.Bottom) << Ord(c.grip);
        // Nothing is cleared beforehand, so this one notice is the total for selecting, moving and
        // releasing.
        EXPECT_EQ(t.label.fInspector.Count(TQDChange::chInspect), 1) << Ord(c.grip);
        EXPECT_EQ(t.label.GetAction(), TQDXEdAction::eaSelection) << Ord(c.grip);
    }
}

TEST(Drag, SeveralItemsDraggedWithTheGridFollowThePointerAsAnOutline) {
    TDrag t;
    TQDXBaseItem* a = MakeRect(t.label, 10000, 10000, 2000, 2000);
    TQDXBaseItem* b = MakeRect(t.label, 12000, 12000, 2000, 2000);
    t.Select({a, b});
    TAct::SetMove(TQDXMoveType::mtObjects, 0);
    // The first position only anchors the outline.
    EXPECT_FALSE(t.label.MoveGridEditor(11000, 11000, 5000, 5000, false));
    EXPECT_TRUE(t.label.MultiDragPreview());
    EXPECT_TRUE(t.label.MoveGridEditor(11300, 11700, 5000, 5000, false));
    // The offset is measured from the anchor, 11300 - 11000 = 300, and is not rounded to the 5000
    // grid.
    EXPECT_EQ(t.label.MultiDragDX(), 300);
    EXPECT_EQ(t.label.MultiDragDY(), 700);
    // The release adds that offset to each item: 10000 + 300 in X for the first, 12000 + 700 in Y
    // for the second.
    t.label.UpEditor(11300, 11700);
    EXPECT_EQ(Bounds(a).Left, 10300);
    EXPECT_EQ(Bounds(b).Top, 12700);
}

TEST(Drag, AnArcGripTakesTheGridPositionWhenSnapping) {
    TDrag t;
    // Through three points: its box and angles, which the handles follow, describe that arc.
    TQDXBaseItem* arc =
        new THeadless<TQDXBaseArc>(&t.label, 10000, 20000, 20000, 10000, 30000, 20000, false);
    t.Select({arc});
    TAct::SetMove(TQDXMoveType::mtArc, 1);
    // The pointer moved by (-700, 400); the grid put it at (5000, 20000).
    t.label.MoveEditor(700, -400, 5000, 20000, false, false);
    // Adding the pointer's motion to the old start (10000, 20000) would give (9300, 20400); the
    // grid position replaces that sum.
    const TQDXPto start = dynamic_cast<IQDXArcHandles*>(arc)->GetPto(1);
    EXPECT_EQ(start.bX(), 5000);
    EXPECT_EQ(start.bY(), 20000);
}

} // namespace
} // namespace qdx::test
