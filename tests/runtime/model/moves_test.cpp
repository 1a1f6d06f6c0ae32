/*
 * Builds small labels of headless items, moves, resizes or deletes what is selected, and checks
 * the resulting points, the returned flag, the undo steps and the changes sent to an attached
 * recorder. A test makes its own label and items, selects them, then makes the call under test.
 * Where undo matters, the undo and redo records are cleared after the items are made, so that a
 * later Undo meets the tested change and not the making of an item. The point that MoveBasePoint
 * moves is not an argument: it comes from TAct::fPos1, which outlives the label and has to be put
 * back.
 */
#include "label_fixture.h"

#include "runtime/editing/act.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// The fixture's label is 60000 × 35000 base units (mm × 1000) at drawing scale 1.
constexpr int64_t kW = 60000;

// Points are in base units, so 1000 is 1 mm. The item is made with the label as its parent and the
// tests never delete it themselves.
TKindItem* Line(TTestLabel& aLabel, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    auto* item = new TKindItem(&aLabel, TQDXItemType::itLine);
    Place(*item, {{x1, y1}, {x2, y2}});
    return item;
}

// Lays out a zigzag whose points all differ, so that a test can tell which ones were removed: for
// i = 0, 1, 2 the points are (1000, 500), (2000, 1000), (3000, 500). The bounds are refreshed by
// hand after the points are set.
TKindItem* Poly(TTestLabel& aLabel, TQDXItemType aType, int aCount) {
    auto* item = new TKindItem(&aLabel, aType);
    TQDXPtoA points;
    for (int i = 0; i < aCount; ++i)
        points.push_back(TQDXPto::DefineBase(1000 * (i + 1), 500 * (i % 2 + 1)));
    item->SetPoints(points);
    item->UpdateBounds();
    return item;
}

// Two items 2 mm and 5 mm from the right edge: the selection moves only 2 mm, in every form.
TEST(Moves, ClampAtTheLabelEdgeFitsEveryItem) {
    // The same 10 mm move through three entry points: user takes millimetres, base and grid take
    // base units.
    enum class TForm { user, base, grid };
    for (TForm form : {TForm::user, TForm::base, TForm::grid}) {
        SCOPED_TRACE(static_cast<int>(form));
        TTestLabel label;
        TKindItem* a = Line(label, 50000, 1000, kW - 2000, 3000);
        TKindItem* b = Line(label, 40000, 5000, kW - 5000, 8000);
        label.AddToSelection(a, false);
        label.AddToSelection(b, false);
        bool moved = false;
        switch (form) {
        case TForm::user:
            // Asks for 10 mm, but item a has only 2 mm of room. Both items therefore move 2000
            // units and keep their distance: a ends at 60000, b goes from 55000 to 57000.
            moved = label.MoveSelection(10, 0, false, true);
            break;
        case TForm::base:
            moved = label.MoveBaseSelection(10000, 0, false, true);
            break;
        case TForm::grid:
            moved = label.MoveBaseGridSelection(-1, -1, 10000, 0, false, true);
            break;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(a->GetPoint(2), TQDXPto::DefineBase(kW, 3000));
        EXPECT_EQ(b->GetPoint(2), TQDXPto::DefineBase(kW - 3000, 8000));
        // Clamped to nothing: false, nothing changes.
        EXPECT_FALSE(label.MoveBaseSelection(500, 0, false, true));
        // Item a started at x 50000 and moved by the clamped 2000. The further 500 is refused for
        // both items although b still has 3000 units of room, because a already touches the edge.
        EXPECT_EQ(a->GetPoint(1), TQDXPto::DefineBase(52000, 1000));
    }
}

TEST(Moves, MoveSelectionSendsPropItem) {
    TTestLabel label;
    TKindItem* a = Line(label, 1000, 1000, 2000, 2000);
    label.AddToSelection(a, false);
    TRecorder editor(TQDDestUpdate::duEditor);
    // Attached after the selection is made, so only changes caused by the move are counted. The
    // recorder is declared after the label and is destroyed before it, which is why it is detached
    // before the test ends.
    label.Attach(&editor);
    EXPECT_TRUE(label.MoveSelection(1.5f, 0, false, false));
    EXPECT_EQ(editor.Count(TQDChange::chPropItem), 1);
    label.Detach(&editor);
    EXPECT_EQ(a->GetPoint(1), TQDXPto::DefineBase(2500, 1000));
}

// Moves and resizes typed in user units undo and redo like pointer moves.
TEST(Moves, TypedMovesAreUndoable) {
    TTestLabel label;
    TKindItem* a = Line(label, 1000, 1000, 2000, 2000);
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    label.AddToSelection(a, false);
    ASSERT_TRUE(label.MoveSelection(1.5f, 0, false, false));
    ASSERT_EQ(a->GetPoint(1), TQDXPto::DefineBase(2500, 1000));
    // One Undo must bring back both points, as the whole move is one step.
    label.Undo();
    EXPECT_EQ(a->GetPoint(1), TQDXPto::DefineBase(1000, 1000));
    EXPECT_EQ(a->GetPoint(2), TQDXPto::DefineBase(2000, 2000));
    label.Redo();
    EXPECT_EQ(a->GetPoint(1), TQDXPto::DefineBase(2500, 1000));
}

// Moves that join one step (the arrow keys one after the other) and bring the item back where
// it was leave no step at all: the Undo after them takes back the step before.
TEST(Moves, MovesThatComeBackLeaveNoStep) {
    TTestLabel label;
    TKindItem* a = Line(label, 1000, 1000, 2000, 2000);
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    label.AddToSelection(a, false);
    ASSERT_TRUE(label.MoveSelection(1, 0, false, false));
    // A click in between, say: the next move is a step of its own.
    label.SealUndo();
    // From (2000, 1000) this goes to (2000, 3000), and the next move returns it. The pair adds up
    // to nothing, so its step has to vanish, though each call reports that it moved something.
    ASSERT_TRUE(label.MoveSelection(0, 2, false, false));
    EXPECT_TRUE(label.MoveSelection(0, -2, false, false)) << "it moved the item back";
    EXPECT_EQ(a->GetPoint(1), TQDXPto::DefineBase(2000, 1000));
    // If the two cancelled moves had left a step, this Undo would use it up and the item would
    // stay at x 2000. Reaching x 1000 with an empty stack shows that only the first move was kept.
    label.Undo();
    EXPECT_EQ(a->GetPoint(1), TQDXPto::DefineBase(1000, 1000));
    EXPECT_TRUE(label.IsUndoEmpty());
}

// The drag form hands the grid to the item: the first point lands on a grid line and the
// others follow it.
TEST(Moves, GridDragPutsTheFirstPointOnTheGrid) {
    TTestLabel label;
    TKindItem* a = Line(label, 1200, 1200, 3200, 4200);
    label.AddToSelection(a, false);
    // The plain target for the first point is x 1200 + 300 = 1500, which is off the grid. The test
    // accepts either neighbouring grid line.
    EXPECT_TRUE(label.MoveBaseGridSelection(1000, 1000, 300, 0, false, false));
    const TQDXPto p1 = a->GetPoint(1), p2 = a->GetPoint(2);
    EXPECT_EQ(p1.bX() % 1000, 0);
    // Only the axis that moves is snapped: with a vertical distance of 0, y stays at 1200 although
    // that is no multiple of 1000.
    EXPECT_EQ(p1.bY(), 1200);
    EXPECT_EQ(p2.bX() - p1.bX(), 2000);
    EXPECT_EQ(p2.bY() - p1.bY(), 3000);
    EXPECT_TRUE(label.Update());
}

// First points at x 1200 and 2700 on a 1000 grid.
TEST(Moves, GridStepMovesTheSelectionByTheStepThatSuitsAll) {
    struct TCase {
        const char* name;
        int64_t gx;
        bool forward;
        bool moved;
        int64_t dx;
    };
    // To reach the next line the first points need 800 and 300 towards larger x, and -200 and -700
    // towards smaller x. The whole selection takes one step, 300 or -700, so only item b ends on
    // the grid and a goes to 1500 or 500.
    const TCase cases[] = {
        {"towards larger x: the shortest step", 1000, true, true, 300},
        {"towards smaller x: the step of largest size", 1000, false, true, -700},
        {"no grid: no step", 0, true, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTestLabel label;
        TKindItem* a = Line(label, 1200, 1000, 1500, 2000);
        TKindItem* b = Line(label, 2700, 3000, 2900, 4000);
        label.AddToSelection(a, false);
        label.AddToSelection(b, false);
        // This form takes grid steps and a direction in place of a distance. The vertical step is
        // 0, so y must not change.
        EXPECT_EQ(label.MoveBaseGridSelection(c.gx, 0, c.forward, true, false), c.moved);
        EXPECT_EQ(a->GetPoint(1).bX(), 1200 + c.dx);
        EXPECT_EQ(b->GetPoint(1).bX(), 2700 + c.dx);
        EXPECT_EQ(a->GetPoint(1).bY(), 1000);
    }
}

TEST(Moves, MoveBasePointWithoutGrid) {
    TTestLabel label;
    TKindItem* a = Line(label, 1000, 1000, 2000, 2000);
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    label.AddToSelection(a, false);

    // Point numbers start at 1 and a line has two. A number past the end must be refused without
    // leaving an undo step.
    TAct::fPos1 = 3; // not a point of a line
    EXPECT_FALSE(label.MoveBasePoint(5000, 5000, 0, 0, false, false));
    EXPECT_TRUE(label.IsUndoEmpty());

    TAct::fPos1 = 2;
    // A negative coordinate leaves that coordinate alone.
    EXPECT_TRUE(label.MoveBasePoint(7000, -1, 0, 0, false, false));
    EXPECT_EQ(a->GetPoint(2), TQDXPto::DefineBase(7000, 2000));
    // Outside the label with the point check: both coordinates are dropped, nothing moves.
    EXPECT_FALSE(label.MoveBasePoint(kW + 1, -5, 0, 0, false, true));
    EXPECT_EQ(a->GetPoint(2), TQDXPto::DefineBase(7000, 2000));
    // Repeated moves of one point merge into one undo entry.
    EXPECT_TRUE(label.MoveBasePoint(8000, 9000, 0, 0, false, false));
    // The point went to (7000, 2000) and then to (8000, 9000), with a refused move between them. A
    // single Undo goes straight back to the start.
    label.Undo();
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_EQ(a->GetPoint(2), TQDXPto::DefineBase(2000, 2000));
    label.Redo();
    EXPECT_EQ(a->GetPoint(2), TQDXPto::DefineBase(8000, 9000));
    // The field is static and would carry the chosen point into later tests of the same process.
    TAct::fPos1 = 0;
}

TEST(Moves, SideAndCornerResizesAreUndoable) {
    struct TCase {
        TQDXMoveOpt op;
        TQDXPto p1, p2;
    };
    // Both cases get the distance (500, 300). A right side resize uses only the 500 and moves x
    // from 2000 to 2500, while a top left resize moves the first corner to (1500, 1300) and holds
    // the opposite one still.
    const TCase cases[] = {
        {TQDXMoveOpt::moRight, TQDXPto::DefineBase(1000, 1000), TQDXPto::DefineBase(2500, 2000)},
        {TQDXMoveOpt::moTopLeft, TQDXPto::DefineBase(1500, 1300), TQDXPto::DefineBase(2000, 2000)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        TTestLabel label;
        TKindItem* a = Line(label, 1000, 1000, 2000, 2000);
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        label.AddToSelection(a, false);
        EXPECT_TRUE(label.MoveBaseSize(500, 300, -1, -1, c.op, false, false));
        EXPECT_EQ(a->GetPoint(1), c.p1);
        EXPECT_EQ(a->GetPoint(2), c.p2);
        label.Undo();
        EXPECT_EQ(a->GetPoint(1), TQDXPto::DefineBase(1000, 1000));
        EXPECT_EQ(a->GetPoint(2), TQDXPto::DefineBase(2000, 2000));
        label.Redo();
        EXPECT_EQ(a->GetPoint(2), c.p2);
    }
}

TEST(Moves, MoveSizeNeedsAResizableItem) {
    TTestLabel label;
    TKindItem* a = Line(label, 1000, 1000, 2000, 2000);
    label.AddToSelection(a, false);
    // Precondition of the test: the item itself says that it can't be resized, and MoveSize has to
    // respect that. MoveBaseSize in the test above does resize such a line.
    ASSERT_FALSE(a->Resize());
    EXPECT_FALSE(label.MoveSize(1, TQDXMoveOpt::moRight, false, false));
    EXPECT_EQ(a->GetPoint(2), TQDXPto::DefineBase(2000, 2000));
    // With nothing selected the answer is false as well.
    label.ClearSelection(false);
    EXPECT_FALSE(label.MoveSize(1, TQDXMoveOpt::moRight, false, false));
}

TEST(Moves, DeletePointKeepsTheShapeValidAndIsUndoable) {
    struct TCase {
        const char* name;
        TQDXItemType type;
        int count;
        int pos;
        bool deleted;
        int left;
    };
    // A polyline keeps at least 2 points and a polygon at least 3. Bezier points 1, 4 and 7 are
    // anchors with two controls between neighbours, so deleting an anchor takes three points (7
    // becomes 4), a control can't be deleted alone, and a single segment of 4 points stays whole.
    const TCase cases[] = {
        {"polyline of 3", TQDXItemType::itPolyLine, 3, 2, true, 2},
        {"polyline of 2", TQDXItemType::itPolyLine, 2, 1, false, 2},
        {"polygon of 4", TQDXItemType::itPolygon, 4, 4, true, 3},
        {"polygon of 3", TQDXItemType::itPolygon, 3, 1, false, 3},
        {"Bezier inner anchor", TQDXItemType::itBezier, 7, 4, true, 4},
        {"Bezier last anchor", TQDXItemType::itBezier, 7, 7, true, 4},
        {"Bezier control point", TQDXItemType::itBezier, 7, 3, false, 7},
        {"Bezier of one segment", TQDXItemType::itBezier, 4, 1, false, 4},
        {"line", TQDXItemType::itLine, 2, 1, false, 2},
        {"out of range", TQDXItemType::itPolyLine, 3, 4, false, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTestLabel label;
        TKindItem* item = Poly(label, c.type, c.count);
        const TQDXPtoA before = [&] {
            TQDXPtoA points;
            for (int i = 1; i <= item->NumPoints(); ++i)
                points.push_back(item->GetPoint(i));
            return points;
        }();
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        label.AddToSelection(item, false);
        EXPECT_EQ(label.DeletePoint(c.pos), c.deleted);
        EXPECT_EQ(item->NumPoints(), c.left);
        EXPECT_EQ(label.IsUndoEmpty(), !c.deleted);
        // Runs for refused deletions too: the stack is then empty, and Undo must leave the points
        // as they are.
        label.Undo();
        ASSERT_EQ(item->NumPoints(), c.count);
        for (int i = 1; i <= c.count; ++i)
            EXPECT_EQ(item->GetPoint(i), before[static_cast<size_t>(i - 1)]) << i;
    }
}

TEST(Moves, DeletePointRemovesTheBezierAnchorWithItsControls) {
    TTestLabel label;
    TKindItem* item = Poly(label, TQDXItemType::itBezier, 7);
    label.AddToSelection(item, false);
    ASSERT_TRUE(label.DeletePoint(4));
    // Points 3, 4 and 5 are gone, that is the anchor and the control on each side of it. The old
    // points 1, 2, 6 and 7 remain and form one valid segment.
    EXPECT_EQ(item->GetPoint(1), TQDXPto::DefineBase(1000, 500));
    EXPECT_EQ(item->GetPoint(2), TQDXPto::DefineBase(2000, 1000));
    EXPECT_EQ(item->GetPoint(3), TQDXPto::DefineBase(6000, 1000));
    EXPECT_EQ(item->GetPoint(4), TQDXPto::DefineBase(7000, 500));
}

TEST(Moves, DeleteSelectionWithASelectedLinkDeletesEachOnce) {
    TTestLabel label;
    TTestItem* a = label.AddItem();
    TTestItem* b = label.AddItem();
    TTestItem* keep = label.AddItem();
    // The link ends at a, and both are selected, so the link could be reached twice: as a selected
    // item and through a.
    TTestLink* link = label.AddLink(a, b);
    label.AddToSelection(link, false);
    label.AddToSelection(a, false);
    TRecorder editor(TQDDestUpdate::duEditor);
    label.Attach(&editor);
    label.DeleteSelection();
    label.Detach(&editor);
    EXPECT_EQ(label.SelectionCount(), 0);
    // One notice covers the whole deletion, not one for each item removed.
    EXPECT_EQ(editor.Count(TQDChange::chSelect), 1);
    ASSERT_EQ(label.GetItemsCount(), 2);
    EXPECT_EQ(label.GetItem(1), b);
    EXPECT_EQ(label.GetItem(2), keep);
    // Both removed items return with one Undo, which makes four again: three items and the link.
    label.Undo();
    EXPECT_EQ(label.GetItemsCount(), 4);
}

} // namespace
} // namespace qdx::test
