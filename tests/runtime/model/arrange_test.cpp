/*
 * Tests how a label spaces, centres, aligns and resizes its selected items, and how it reports the
 * edges of a selection. Items are built on a TPartLabel through Rect or Polyline, put into the
 * selection in a chosen order, and their bounds are compared after a command has run. Bounds are
 * in base units, 1000 to the millimetre. Selection order matters: centring and edge alignment take
 * the first selected item as the fixed reference, while spacing sorts the items by position first.
 * Attached TRecorder objects count the change notices a command sends, and Undo checks that a
 * command is one step.
 */
#include "part_fixture.h"

#include "runtime/model/measure.h"
#include "support/qt_print.h"

#include <functional>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using enum TQDXEditorMode;

// A rectangle from (x1, y1) to (x2, y2) in millimetres.
TArea* Rect(TQDXBaseLabel& aLabel, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    auto* item = new TArea(&aLabel);
    Place(*item, {{x1 * 1000, y1 * 1000}, {x2 * 1000, y2 * 1000}});
    return item;
}

// The bounding box is 5000 wide and 9000 high with its left edge at x and its top at 0; tests
// below rely on the halves, 2500 and 4500.
TKindItem* Polyline(TQDXBaseLabel& aLabel, int64_t x) {
    auto* item = new TKindItem(&aLabel, TQDXItemType::itPolyLine);
    item->SetPoints({TQDXPto::DefineBase(x, 0), TQDXPto::DefineBase(x + 5000, 9000),
                     TQDXPto::DefineBase(x + 1000, 2000)});
    // The expectations read the bounds, so they are brought in line with the new points here.
    item->UpdateBounds();
    return item;
}

// Adds the items one at a time, so the order of the list becomes the selection order, and the
// first entry is the reference for centring and alignment.
void SelectAll(TQDXBaseLabel& aLabel, std::initializer_list<TQDXBaseItem*> aItems) {
    for (TQDXBaseItem* item : aItems)
        aLabel.AddToSelection(item, false);
}

std::vector<TQDXBaseItem*> Selection(const TQDXBaseLabel& aLabel) {
    std::vector<TQDXBaseItem*> items;
    // Selection positions run from 1 to SelectionCount() inclusive.
    for (int32_t i = 1; i <= aLabel.SelectionCount(); ++i)
        items.push_back(aLabel.GetSelection(i));
    return items;
}

int64_t LeftOf(const TQDXBaseItem* aItem) {
    return aItem->BoundsRect().Left;
}

// Three 10 mm wide rectangles at 0, 30 and 50 mm, selected out of order.
struct Three {
    // Must stay ahead of the rectangles: members are initialised in declaration order, and Rect
    // needs a constructed label.
    TPartLabel label;
    TArea* a = Rect(label, 0, 0, 10, 5);
    TArea* b = Rect(label, 30, 0, 40, 5);
    TArea* c = Rect(label, 50, 0, 60, 5);
    Three() { SelectAll(label, {c, a, b}); }
};

TEST(Arrange, SpaceEvenlyMovesTheInnerItemsOnly) {
    Three t;
    TRecorder editor(TQDDestUpdate::duEditor);
    t.label.Attach(&editor);
    // A gap of -1 asks for even spacing. The outer items stay, and half of the 30 mm goes on each
    // side of b: it starts at 10 + 15 = 25 mm.
    t.label.SpaceHorizontal(-1);
    // Free space 50 − 10 − 10 = 30 mm over two gaps.
    EXPECT_EQ(t.b->BoundsRect(), TQDXRect::Create(25000, 0, 35000, 5000));
    EXPECT_EQ(LeftOf(t.a), 0);
    EXPECT_EQ(LeftOf(t.c), 50000);
    // The selection went in as c, a, b; spacing leaves it in order of position.
    EXPECT_EQ(Selection(t.label), (std::vector<TQDXBaseItem*>{t.a, t.b, t.c}));
    EXPECT_EQ(editor.Count(TQDChange::chPaint), 1);
    EXPECT_TRUE(t.label.Modified());
    t.label.Detach(&editor);

    // No free space left between them: nothing moves.
    Place(*t.b, {{5000, 0}, {45000, 5000}});
    // Now b is 40 mm wide and 50 − 10 − 40 = 0 is left. It stays at 5 mm and is not pushed to 10
    // mm, where a ends.
    t.label.SpaceHorizontal(-1);
    EXPECT_EQ(LeftOf(t.b), 5000);
}

// A fixed gap in the display unit: each item starts the gap after the previous one's end.
TEST(Arrange, SpaceWithAGapInUserUnits) {
    // All three pairs describe the same 2 mm gap, so one set of expected positions serves every
    // unit.
    const std::tuple<TQDXUnits, float> cases[] = {
        {TQDXUnits::unMM, 2.0f}, {TQDXUnits::unCM, 0.2f}, {TQDXUnits::unINCH, 2.0f / 25.4f}};
    for (const auto& [unit, gap] : cases) {
        SCOPED_TRACE(Ord(unit));
        Three t;
        t.label.SetUnitsField(unit);
        t.label.SpaceHorizontal(gap);
        // Each start is the previous start plus the 10 mm width plus the gap: 0 + 10 + 2 = 12,
        // then 12 + 10 + 2 = 24 mm. Unlike even spacing, this moves the last item too.
        EXPECT_EQ(LeftOf(t.b), 12000);
        EXPECT_EQ(LeftOf(t.c), 24000);
        EXPECT_EQ(LeftOf(t.a), 0);
    }
}

// The same layout as Three, turned to run downwards: tops at 0, 30 and 50 mm and heights of 10 mm,
// so the expected numbers match the horizontal tests.
TEST(Arrange, SpaceVerticalMirrorsTheHorizontal) {
    TPartLabel label;
    TArea* a = Rect(label, 0, 0, 5, 10);
    TArea* b = Rect(label, 0, 30, 5, 40);
    TArea* c = Rect(label, 0, 50, 5, 60);
    SelectAll(label, {b, c, a});
    label.SpaceVertical(-1);
    EXPECT_EQ(b->BoundsRect(), TQDXRect::Create(0, 25000, 5000, 35000));
    // Runs on the result of the even spacing. Only the first item's place and the heights count,
    // so b goes from 25 to 12 mm and c from 50 to 24 mm.
    label.SpaceVertical(2);
    EXPECT_EQ(b->BoundsRect().Top, 12000);
    EXPECT_EQ(c->BoundsRect().Top, 24000);
    EXPECT_EQ(a->BoundsRect().Top, 0);
}

// One undo takes back every move of the operation.
TEST(Arrange, OneUndoStepPerOperation) {
    Three t;
    // Moves two items, b from 30 to 12 mm and c from 50 to 24 mm, so the single Undo below has to
    // restore both.
    t.label.SpaceHorizontal(2);
    ASSERT_EQ(LeftOf(t.c), 24000);
    t.label.Undo();
    EXPECT_EQ(LeftOf(t.a), 0);
    EXPECT_EQ(LeftOf(t.b), 30000);
    EXPECT_EQ(LeftOf(t.c), 50000);
}

// Items that cannot be aligned go behind the others, which come out in ascending order,
// however they are interleaved.
TEST(Arrange, SpacingSortsAlignableItemsFirst) {
    TPartLabel label;
    std::vector<TArea*> rects;
    // Since 7 and 12 share no factor, i * 7 % 12 takes each value from 0 to 11 once: 0, 7, 2, 9
    // and so on. That gives twelve 2 mm wide rectangles at distinct multiples of 5 mm, selected
    // out of order.
    for (int i = 0; i < 12; ++i)
        rects.push_back(Rect(label, 5 * ((i * 7) % 12), 0, 5 * ((i * 7) % 12) + 2, 5));
    TKindItem* p1 = Polyline(label, 1000);
    TKindItem* p2 = Polyline(label, 40000);
    for (size_t i = 0; i < rects.size(); ++i) {
        // The polylines enter after three and after eight rectangles, so the sort has to pull them
        // out of the middle of the selection.
        if (i == 3) label.AddToSelection(p1, false);
        if (i == 8) label.AddToSelection(p2, false);
        label.AddToSelection(rects[i], false);
    }
    label.SpaceHorizontal(1);

    const std::vector<TQDXBaseItem*> order = Selection(label);
    ASSERT_EQ(order.size(), 14u);
    // The polylines keep their own relative order behind the twelve rectangles.
    EXPECT_EQ(order[12], p1);
    EXPECT_EQ(order[13], p2);
    // Width 2 mm plus gap 1 mm makes a step of 3 mm, so the rectangle at index 4 starts at 12000.
    for (size_t i = 1; i < 12; ++i) {
        EXPECT_EQ(LeftOf(order[i]), 3000 * static_cast<int64_t>(i)) << i;
    }
    // Polylines are never moved by spacing.
    EXPECT_EQ(p1->GetPoint(1), TQDXPto::DefineBase(1000, 0));
}

// The polyline is a third selected item but does not count towards spacing. With two alignable
// items left, neither even spacing nor a fixed gap moves anything, yet the selection is still
// reordered.
TEST(Arrange, TwoItemsAreSortedButNotMoved) {
    TPartLabel label;
    TArea* a = Rect(label, 0, 0, 10, 5);
    TArea* b = Rect(label, 30, 0, 40, 5);
    TKindItem* poly = Polyline(label, 20000);
    SelectAll(label, {b, poly, a});
    label.SpaceHorizontal(-1);
    label.SpaceHorizontal(3);
    EXPECT_EQ(Selection(label), (std::vector<TQDXBaseItem*>{a, b, poly}));
    EXPECT_EQ(LeftOf(a), 0);
    EXPECT_EQ(LeftOf(b), 30000);
}

// A single item goes to the middle of the label at its real size: the sheet's width times the
// drawing scale.
struct SingleCase {
    const char* name;
    std::function<void(TQDXBaseLabel&)> op;
    // Names the axis on which the item is expected to move; on the other axis it must stay at 0.
    bool horizontal;
};

TEST(Arrange, SingleItemIsCentredOnTheLabel) {
    // The spacing commands get different gaps, -1 and 5, yet the expected position contains no
    // gap: for a single item they act like centring.
    const SingleCase ops[] = {
        {"SpaceHorizontal", [](TQDXBaseLabel& l) { l.SpaceHorizontal(-1); }, true},
        {"CenterHorizontal", [](TQDXBaseLabel& l) { l.CenterHorizontal(); }, true},
        {"SpaceVertical", [](TQDXBaseLabel& l) { l.SpaceVertical(5); }, false},
        {"CenterVertical", [](TQDXBaseLabel& l) { l.CenterVertical(); }, false},
    };
    for (const SingleCase& op : ops) {
        for (int32_t scale : {1, 5}) {
            SCOPED_TRACE(testing::Message() << op.name << " at scale " << scale);
            TPartLabel label(scale == 1 ? emLabelling : emDrawing);
            // 100 × 35 mm on paper.
            label.Measure()->SetLabelSizeMM(100, 35);
            label.Measure()->SetDrawScale(scale);
            TArea* item = Rect(label, 0, 0, 20, 5);
            label.AddToSelection(item, false);
            op.op(label);
            const TQDXRect r = item->BoundsRect();
            if (op.horizontal) {
                // At scale 1 this is (100000 − 20000) / 2 = 40000, at scale 5 it is (500000 −
                // 20000) / 2 = 240000. The sheet grows with the scale, the item does not.
                EXPECT_EQ(r.Left, (100000 * scale - 20000) / 2);
                EXPECT_EQ(r.Top, 0);
            } else {
                // The same for the height: 15000 at scale 1 and 85000 at scale 5.
                EXPECT_EQ(r.Top, (35000 * scale - 5000) / 2);
                EXPECT_EQ(r.Left, 0);
            }
        }
    }
}

// A lone polyline cannot be spaced, but centring moves whatever is selected.
TEST(Arrange, SingleItemThatCannotAlign) {
    TPartLabel label;
    TKindItem* poly = Polyline(label, 0);
    label.AddToSelection(poly, false);
    label.SpaceHorizontal(-1);
    EXPECT_EQ(LeftOf(poly), 0);
    label.CenterHorizontal();
    // Relies on the fixture's default label being 60 mm wide; the 5 mm wide polyline then starts
    // at 27.5 mm.
    EXPECT_EQ(LeftOf(poly), (60000 - 5000) / 2);
}

// The reference spans 10 to 30 mm across and 10 to 20 mm down, so its centre is at 20 and 15 mm.
// An item of width w then starts at 20 − w / 2: 18 mm for the 4 mm box, 17.5 mm for the polyline.
TEST(Arrange, CentreOnTheFirstSelected) {
    TPartLabel label;
    TArea* ref = Rect(label, 10, 10, 30, 20);
    TArea* small = Rect(label, 0, 0, 4, 2);
    TKindItem* poly = Polyline(label, 40000);
    SelectAll(label, {ref, small, poly});
    label.CenterHorizontal();
    EXPECT_EQ(ref->BoundsRect(), TQDXRect::Create(10000, 10000, 30000, 20000));
    // Horizontal centring leaves the vertical position alone: the top is still 0 until
    // CenterVertical runs.
    EXPECT_EQ(small->BoundsRect(), TQDXRect::Create(18000, 0, 22000, 2000));
    EXPECT_EQ(LeftOf(poly), 20000 - 2500);
    label.CenterVertical();
    EXPECT_EQ(small->BoundsRect(), TQDXRect::Create(18000, 14000, 22000, 16000));
    EXPECT_EQ(poly->BoundsRect().Top, 15000 - 4500);
}

TEST(Arrange, AlignEdgesOnTheFirstSelected) {
    // The moved box is 4 by 2 mm and starts at (40, 30). For the right edge it ends up at 30 − 4 =
    // 26 mm, for the bottom edge at 20 − 2 = 18 mm; the other axis keeps its old value.
    const std::tuple<TQDXObjectAlign, TQDXRect> cases[] = {
        {TQDXObjectAlign::oaLeft, TQDXRect::Create(10000, 30000, 14000, 32000)},
        {TQDXObjectAlign::oaRight, TQDXRect::Create(26000, 30000, 30000, 32000)},
        {TQDXObjectAlign::oaTop, TQDXRect::Create(40000, 10000, 44000, 12000)},
        {TQDXObjectAlign::oaBottom, TQDXRect::Create(40000, 18000, 44000, 20000)},
    };
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(Ord(type));
        TPartLabel label;
        TArea* ref = Rect(label, 10, 10, 30, 20);
        TArea* other = Rect(label, 40, 30, 44, 32);
        TKindItem* poly = Polyline(label, 0);
        SelectAll(label, {ref, other, poly});
        // Attached after the selection is complete, so notices sent while selecting are not
        // counted.
        TRecorder inspector(TQDDestUpdate::duInspector);
        label.Attach(&inspector);
        label.AlignObjects(type);
        EXPECT_EQ(other->BoundsRect(), expected);
        EXPECT_EQ(ref->BoundsRect(), TQDXRect::Create(10000, 10000, 30000, 20000));
        // Every kind takes part, aligned or not.
        const TQDXRect p = poly->BoundsRect();
        switch (type) {
        case TQDXObjectAlign::oaLeft:
            EXPECT_EQ(p.Left, 10000);
            break;
        case TQDXObjectAlign::oaRight:
            EXPECT_EQ(p.Right, 30000);
            break;
        case TQDXObjectAlign::oaTop:
            EXPECT_EQ(p.Top, 10000);
            break;
        case TQDXObjectAlign::oaBottom:
            EXPECT_EQ(p.Bottom, 20000);
            break;
        }
        // Two items move, but the inspector gets one notice for the whole command.
        EXPECT_EQ(inspector.Count(TQDChange::chSelect), 1);
        label.Detach(&inspector);
    }
}

// A Bezier curve that answers sizes like an area kind: it must still not be a reference.
class TSizedBezier : public TArea {
public:
    explicit TSizedBezier(TQDXBaseLabel* aOwner) : TArea(aOwner, TQDXItemType::itBezier) {
        // The two points give a box 10000 wide and 50000 high, a height no other item in the test
        // has, so using it as the reference would show at once.
        fPoints = {TQDXPto::DefineBase(0, 0), TQDXPto::DefineBase(10000, 50000)};
        UpdateBounds();
    }
};

TEST(Arrange, SameHeightSkipsBezierCurves) {
    TPartLabel label;
    auto* bezier = new TSizedBezier(&label);
    TArea* ref = Rect(label, 0, 0, 10, 7);
    TArea* other = Rect(label, 20, 20, 25, 22);
    TTestItem* flow = label.AddItem(TQDXItemType::itFlow);
    // The curve is selected first, yet the height must come from ref, the next item, and the curve
    // must keep its own.
    SelectAll(label, {bezier, ref, other, flow});
    label.SameHeight();
    EXPECT_EQ(other->BaseHeight(), 7000);
    EXPECT_EQ(other->BaseWidth(), 5000);
    EXPECT_EQ(bezier->BaseHeight(), 50000);
    // Layout-bound kinds are laid out again.
    EXPECT_GE(flow->fCalcs, 1);
}

TEST(Arrange, SameWidthGivesEqualSidedKindsBothSides) {
    TPartLabel label;
    TArea* ref = Rect(label, 0, 0, 12, 3);
    auto* circle = new TCircle(&label, false);
    Place(*circle, {{20000, 20000}, {24000, 24000}});
    TArea* rect = Rect(label, 30, 30, 35, 40);
    // The 12 mm width of ref goes to both others. The circle grows from 4 by 4 to 12 by 12 mm,
    // while the rectangle changes from 5 to 12 mm in width and keeps its height of 10.
    SelectAll(label, {ref, circle, rect});
    label.SameWidth();
    EXPECT_EQ(circle->BaseWidth(), 12000);
    EXPECT_EQ(circle->BaseHeight(), 12000);
    EXPECT_EQ(rect->BaseWidth(), 12000);
    EXPECT_EQ(rect->BaseHeight(), 10000);
    label.Undo();
    EXPECT_EQ(circle->BaseWidth(), 4000);
    EXPECT_EQ(rect->BaseWidth(), 5000);
}

// A link that counts its full recalculations.
class TCountedLink : public TTestLink {
public:
    using TTestLink::TTestLink;
    // Runs the inherited calculation in every mode but counts mode 2 alone, so other passes do not
    // disturb the exact count expected below.
    void CalcValues(int16_t aMode) override {
        TTestLink::CalcValues(aMode);
        if (aMode == 2) ++fCalcs;
    }
    int fCalcs = 0;
};

// The links attached to the selection are laid out again after each arrangement, also when the
// selection was set without its link list.
TEST(Arrange, LinksFollowTheArrangedItems) {
    const std::pair<const char*, std::function<void(TQDXBaseLabel&)>> ops[] = {
        {"SameWidth", [](TQDXBaseLabel& l) { l.SameWidth(); }},
        {"SpaceHorizontal", [](TQDXBaseLabel& l) { l.SpaceHorizontal(-1); }},
        {"SpaceVertical", [](TQDXBaseLabel& l) { l.SpaceVertical(1); }},
        {"CenterVertical", [](TQDXBaseLabel& l) { l.CenterVertical(); }},
        {"AlignObjects", [](TQDXBaseLabel& l) { l.AlignObjects(TQDXObjectAlign::oaTop); }},
    };
    for (const auto& [name, op] : ops) {
        SCOPED_TRACE(name);
        Three t;
        // With three equal widths SameWidth would have nothing to change. Narrowing b to 3 mm
        // gives it work, as c, selected first, is still 10 mm wide.
        t.b->SetBaseWidth(3000);
        // The link is created after the selection was made and is not selected itself; it is tied
        // to the items through their IDs.
        auto* link = new TCountedLink(&t.label);
        link->SetFromID(t.a->InID());
        link->SetToID(t.b->InID());
        op(t.label);
        // Holds for CenterVertical and oaTop too, although the boxes already share top and height
        // and none has to move.
        EXPECT_EQ(link->fCalcs, 1);
    }
}

TEST(Arrange, NothingToArrangeChangesNothing) {
    TPartLabel label;
    TArea* item = Rect(label, 1, 1, 5, 5);
    label.ClearModified();
    TRecorder editor(TQDDestUpdate::duEditor);
    label.Attach(&editor);
    // Drops whatever attaching delivered, so the check for an empty list concerns the commands
    // alone.
    editor.fGot.clear();
    label.SameWidth();
    label.SameHeight();
    label.SpaceHorizontal(-1);
    label.SpaceVertical(2);
    label.CenterHorizontal();
    label.CenterVertical();
    label.AlignObjects(TQDXObjectAlign::oaLeft);
    EXPECT_TRUE(editor.fGot.empty());
    EXPECT_FALSE(label.Modified());
    EXPECT_EQ(label.SelectionBounds(1), -1);
    EXPECT_FLOAT_EQ(label.SizeSelection(1), -1.0f);

    // Edge alignment needs two items.
    label.AddToSelection(item, false);
    label.AlignObjects(TQDXObjectAlign::oaLeft);
    // Also shows that adding an item to the selection this way sends the editor no notice.
    EXPECT_TRUE(editor.fGot.empty());

    // Mended: two boxes of one size, one above the other, have nothing to align, size or centre;
    // the commands marked the document changed all the same.
    label.AddToSelection(Rect(label, 1, 10, 5, 14), false);
    label.ClearModified();
    // Both boxes are 4 by 4 mm and run from 1 to 5 mm across, so widths, heights, centres and both
    // side edges already agree.
    label.SameWidth();
    label.SameHeight();
    label.CenterHorizontal();
    label.AlignObjects(TQDXObjectAlign::oaLeft);
    label.AlignObjects(TQDXObjectAlign::oaRight);
    EXPECT_FALSE(label.Modified());
    EXPECT_EQ(editor.Count(TQDChange::chSelect), 0);
    label.Detach(&editor);
}

TEST(Arrange, SelectionBounds) {
    TPartLabel label;
    SelectAll(label, {Rect(label, 10, 20, 30, 40), Rect(label, 5, 25, 15, 50)});
    // Codes 1 to 4 give left, right, top and bottom of the box around both items. The left edge,
    // 5000, comes from the second item and the right edge, 30000, from the first. Codes outside
    // that range give -1.
    const std::pair<int16_t, int64_t> cases[] = {{1, 5000},  {2, 30000}, {3, 20000},
                                                 {4, 50000}, {0, -1},    {5, -1}};
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(label.SelectionBounds(code), expected) << code;
    // SizeSelection answers for a single item; with two selected it returns -1 even for a valid
    // code.
    EXPECT_FLOAT_EQ(label.SizeSelection(1), -1.0f);
}

// One item's edges in the display unit, without the drawing scale.
TEST(Arrange, SizeSelection) {
    TPartLabel label(emDrawing, TQDXUnits::unCM);
    label.Measure()->SetDrawScale(5);
    label.AddToSelection(Rect(label, 10, 20, 30, 45), false);
    // Same codes as SelectionBounds, here in centimetres: the bottom edge at 45 mm reads 4.5. The
    // drawing scale of 5 set above does not enter.
    const std::pair<int16_t, float> cases[] = {{1, 1.0f}, {2, 3.0f},  {3, 2.0f},
                                               {4, 4.5f}, {0, -1.0f}, {5, -1.0f}};
    for (const auto& [code, expected] : cases)
        EXPECT_FLOAT_EQ(label.SizeSelection(code), expected) << code;
}

} // namespace
} // namespace qdx::test
