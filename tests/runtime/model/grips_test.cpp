/*
 * Checks which handles a label offers for its selection, and the guide lines to items aligned with
 * it. A typical test makes items, selects them with SelectAll, calls FillSelPoints, FillRefPoints
 * or FillRefLines, and then reads the records the label keeps, counted from 1. Selecting comes
 * before filling, because the records describe the selection at the time of the fill. Items are
 * placed in base units, while grips come back as floats a thousand times smaller, so 10000 reads
 * as 10. The later tests delete, undo and redo to see that the kept records follow the items that
 * remain.
 */
#include "selection_fixture.h"

#include "runtime/items/arc.h"
#include "runtime/model/undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qdx::test {
namespace {

using enum TQDXSelType;

// The part of a grip record that the tables compare. A row that gives no pos still demands 1. The
// second corner and the item are left out, so tests that need them read GetSelPoint themselves.
struct TGrip {
    TQDXSelType type;
    float x, y;
    int16_t pos = 1;
};

// Indices run from 1 up to and including the count. The result is a copy, so it still holds the
// old grips after the label is filled again.
std::vector<TGrip> Grips(const TQDXBaseLabel& aLabel) {
    std::vector<TGrip> grips;
    for (int32_t i = 1; i <= aLabel.GetSelPointCount(); ++i) {
        const TQDSelectionValue v = aLabel.GetSelPoint(i);
        grips.push_back({v.SelType, v.X1, v.Y1, v.Pos});
    }
    return grips;
}

// Order counts: grip i is compared with row i. The size check comes first because the loop indexes
// both lists by the wanted size. A failed ASSERT leaves only this helper, and the calling test
// goes on.
void ExpectGrips(const std::vector<TGrip>& aGot, const std::vector<TGrip>& aWant,
                 const char* aCase) {
    ASSERT_EQ(aGot.size(), aWant.size()) << aCase;
    for (size_t i = 0; i < aWant.size(); ++i) {
        EXPECT_EQ(aGot[i].type, aWant[i].type) << aCase << " grip " << i + 1;
        EXPECT_FLOAT_EQ(aGot[i].x, aWant[i].x) << aCase << " grip " << i + 1;
        EXPECT_FLOAT_EQ(aGot[i].y, aWant[i].y) << aCase << " grip " << i + 1;
        EXPECT_EQ(aGot[i].pos, aWant[i].pos) << aCase << " grip " << i + 1;
    }
}

// Replaces the selection rather than adding to it. The items are added in the order given, which
// decides whose grips come first. It fills no grips; the caller does that next.
void SelectAll(TSelectLabel& aLabel, std::initializer_list<TQDXBaseItem*> aItems) {
    aLabel.ClearSelection(false);
    for (TQDXBaseItem* item : aItems)
        aLabel.AddToSelection(item, false);
}

// Two cubic curves that share point 4: points 1, 4 and 7 lie on the curve, and 2, 3, 5 and 6 are
// controls. That is why the expected grips alternate between one stBezier and two stBezierCtrl.
TQDXBaseItem* MakeBezier7(TSelectLabel& aLabel) {
    auto* curve = new THeadless<TQDXBaseBezier>(&aLabel, 7, false);
    Place(*curve,
          {{0, 0}, {1000, 2000}, {2000, 2000}, {3000, 0}, {4000, 2000}, {5000, 2000}, {6000, 0}});
    return curve;
}

// Points 1 and 2 lie at y 0, points 5 and 6 at y 5000. The expected grips sit at y 5, so they come
// from points 5 and 6, yet carry pos 1 and 2.
TQDXBaseItem* MakeDim(TSelectLabel& aLabel) {
    TQDXBaseItem* dim = aLabel.CreateItem(TQDXItemType::itDim);
    dim->SetBase(1, 0, 0);
    dim->SetBase(2, 10000, 0);
    dim->SetBase(5, 0, 5000);
    dim->SetBase(6, 10000, 5000);
    return dim;
}

// Half a circle about (10000, 10000) with radius 10000, given by its start, middle and end.
TArc* MakeArc3(TSelectLabel& aLabel) {
    return new TArc(&aLabel, 0, 10000, 10000, 0, 20000, 10000, false);
}

struct TSelCase {
    const char* name;
    std::function<void(TSelectLabel&)> build;
    std::vector<TGrip> want;
};

// Each row builds a selection on a fresh label and lists the grips in the order the label must
// give them. The first box starts at (10, 20) and is 30 wide and 40 high, so its right side is at
// 40, its bottom at 60 and its middles at 25 and 40. The last grip, stRect, stands for the box as
// a whole.
TEST(Grips, FillSelPointsGivesEachKindFamilyItsGrips) {
    const std::vector<TSelCase> cases = {
        {"one rectangle",
         [](TSelectLabel& l) { SelectAll(l, {MakeRect(l, 10000, 20000, 30000, 40000)}); },
         {{stSizeRectNW, 10, 20},
          {stSizeRectN, 25, 20},
          {stSizeRectNE, 40, 20},
          {stSizeRectW, 10, 40},
          {stSizeRectE, 40, 40},
          {stSizeRectSW, 10, 60},
          {stSizeRectS, 25, 60},
          {stSizeRectSE, 40, 60},
          {stRect, 10, 20}}},
        {"two rectangles",
         [](TSelectLabel& l) {
             // With two items selected the sizing handles give way to fixed corners, box by box,
             // running down the left side before the right.
             SelectAll(l, {MakeRect(l, 0, 0, 10000, 10000), MakeRect(l, 20000, 0, 10000, 5000)});
         },
         {{stFixedRect, 0, 0},
          {stFixedRect, 0, 10},
          {stFixedRect, 10, 0},
          {stFixedRect, 10, 10},
          {stFixedRect, 20, 0},
          {stFixedRect, 20, 5},
          {stFixedRect, 30, 0},
          {stFixedRect, 30, 5}}},
        {"Bezier of seven points",
         [](TSelectLabel& l) { SelectAll(l, {MakeBezier7(l)}); },
         {{stBezier, 0, 0, 1},
          {stBezierCtrl, 1, 2, 2},
          {stBezierCtrl, 2, 2, 3},
          {stBezier, 3, 0, 4},
          {stBezierCtrl, 4, 2, 5},
          {stBezierCtrl, 5, 2, 6},
          {stBezier, 6, 0, 7}}},
        {"dimension",
         [](TSelectLabel& l) { SelectAll(l, {MakeDim(l)}); },
         {{stSizePoint, 0, 5, 1}, {stSizePoint, 10, 5, 2}}},
        {"ellipse",
         [](TSelectLabel& l) {
             // The two points are corners of the enclosing box, so the centre is (20, 10) and the
             // radius handles sit at the middle of the right side and of the top. Both of these
             // carry pos 2.
             SelectAll(l, {MakeItem(l, TQDXItemType::itEllipse, {{0, 0}, {40000, 20000}})});
         },
         {{stCenter, 20, 10, 1}, {stRadioX, 40, 10, 2}, {stRadioY, 20, 0, 2}}},
        {"circle",
         [](TSelectLabel& l) { SelectAll(l, {MakeCircle(l, 10000, 10000, 5000)}); },
         {{stCenterCircle, 10, 10, 1}, {stRadio, 15, 10, 2}}},
        {"line",
         [](TSelectLabel& l) { SelectAll(l, {MakeLine(l, 1000, 2000, 3000, 4000)}); },
         {{stSizePoint, 1, 2, 1}, {stSizePoint, 3, 4, 2}}},
        {"arc",
         [](TSelectLabel& l) { SelectAll(l, {MakeArc3(l)}); },
         {{stArc, 0, 10, 1}, {stArc, 10, 0, 2}, {stArc, 20, 10, 3}}},
        {"arc and line",
         [](TSelectLabel& l) {
             // Among several items the arc is reduced to a single fixed point, its middle point at
             // (10, 0), while the line keeps both ends.
             SelectAll(l, {MakeArc3(l), MakeLine(l, 1000, 2000, 3000, 4000)});
         },
         {{stFixedPoint, 10, 0}, {stFixedPoint, 1, 2, 1}, {stFixedPoint, 3, 4, 2}}},
    };
    for (const TSelCase& c : cases) {
        TSelectLabel label;
        c.build(label);
        label.FillSelPoints();
        ExpectGrips(Grips(label), c.want, c.name);
    }
}

// Mended: a selected code showed only its frame, no grip.
TEST(Grips, ASelectedCodeShowsFixedGripsAtItsCorners) {
    for (const TQDXItemType kind : {TQDXItemType::itBarcode, TQDXItemType::itPDF417,
                                    TQDXItemType::itDataMatrix, TQDXItemType::itQRCode}) {
        TSelectLabel label;
        TQDXBaseItem* code = MakeItem(label, kind, {{10000, 20000}, {30000, 40000}});
        SelectAll(label, {code});
        label.FillSelPoints();
        // The expected corners come from the bounds the code reports, not from the points it was
        // placed with, so the test holds whatever size the code takes.
        const TQDXRect b = code->BoundsRect();
        const float x1 = b.Left / 1000.0f, y1 = b.Top / 1000.0f;
        const float x2 = b.Right / 1000.0f, y2 = b.Bottom / 1000.0f;
        const std::vector<TGrip> got = Grips(label);
        ASSERT_EQ(got.size(), 6u) << Ord(kind);
        EXPECT_EQ(got[0].type, stRect);
        EXPECT_EQ(got[1].type, stAlign);
        // The first two grips, the box and the alignment mark, were checked by type above; the
        // other four are the corners, left side first.
        ExpectGrips({got.begin() + 2, got.end()},
                    {{stFixedRect, x1, y1},
                     {stFixedRect, x1, y2},
                     {stFixedRect, x2, y1},
                     {stFixedRect, x2, y2}},
                    "code corners");

        // In a selection of several items the code keeps its one fixed grip.
        SelectAll(label, {code, MakeLine(label, 0, 0, 1000, 1000)});
        label.FillSelPoints();
        EXPECT_EQ(Grips(label).front().type, stFixedPoint);
        EXPECT_EQ(Grips(label).size(), 4u);
    }
}

// A box grip carries the opposite corner as well: 10 + 30 = 40 and 20 + 40 = 60. Index 0, one past
// the count and a negative index all give a record of type stNone with a null item and pos 0, so a
// caller has to check before using Item.
TEST(Grips, TheBoxGripSpansTheBoxAndOutOfRangeIndicesGiveAResetRecord) {
    TSelectLabel label;
    TQDXBaseItem* box = MakeRect(label, 10000, 20000, 30000, 40000);
    SelectAll(label, {box});
    label.FillSelPoints();
    const TQDSelectionValue last = label.GetSelPoint(label.GetSelPointCount());
    EXPECT_EQ(last.SelType, stRect);
    EXPECT_EQ(last.Item, box);
    EXPECT_FLOAT_EQ(last.X2, 40);
    EXPECT_FLOAT_EQ(last.Y2, 60);
    for (const int32_t index : {0, label.GetSelPointCount() + 1, -5}) {
        const TQDSelectionValue v = label.GetSelPoint(index);
        EXPECT_EQ(v.SelType, stNone) << index;
        EXPECT_EQ(v.Item, nullptr) << index;
        EXPECT_EQ(v.Pos, 0) << index;
    }
}

// The outline differs from the box around both items, which would run from (0, 0) to (30, 10). The
// grip therefore has to come from the outline that was set, and its item is the first one
// selected.
TEST(Grips, AnOutlineDragOfSeveralItemsGivesOneRectangle) {
    TSelectLabel label;
    TQDXBaseItem* first = MakeRect(label, 0, 0, 10000, 10000);
    SelectAll(label, {first, MakeRect(label, 20000, 0, 10000, 10000)});
    label.SetDragOutline(TQDXRect::Create(5000, 1000, 35000, 11000));
    label.FillSelPoints();
    ASSERT_EQ(label.GetSelPointCount(), 1);
    const TQDSelectionValue v = label.GetSelPoint(1);
    EXPECT_EQ(v.SelType, stRect);
    EXPECT_EQ(v.Item, first);
    EXPECT_EQ(v.Pos, 1);
    EXPECT_FLOAT_EQ(v.X1, 5);
    EXPECT_FLOAT_EQ(v.Y1, 1);
    EXPECT_FLOAT_EQ(v.X2, 35);
    EXPECT_FLOAT_EQ(v.Y2, 11);
}

TEST(Grips, ABoundTextShowsItsDisplayWidthHandleOnlyWhenAsked) {
    for (const bool show : {false, true}) {
        TSelectLabel label;
        label.SetShowDispWidthHandle(show);
        TText* text = MakeBoundText(label, 10000, 20000);
        // Half the measured width makes the display box narrower than the whole text, so the two
        // cannot be confused in the checks on the right edge.
        text->SetDispWidth(text->MeasuredWidth() / 2);
        label.BeginUpdate(false);
        label.EndUpdate();
        SelectAll(label, {text});
        label.FillSelPoints();
        const std::vector<TGrip> got = Grips(label);
        ASSERT_EQ(got.size(), show ? 3u : 2u) << show;
        const TQDXRect shown = text->GetDisplayBoundsRect();
        EXPECT_EQ(got[0].type, stRect);
        EXPECT_FLOAT_EQ(got[0].x, label.GetVal(static_cast<int32_t>(shown.Left), false));
        EXPECT_EQ(label.GetSelPoint(1).X2, label.GetVal(static_cast<int32_t>(shown.Right), false))
            << "the display box, not the whole text";
        EXPECT_EQ(got[1].type, stAlign);
        EXPECT_FLOAT_EQ(got[1].x, text->GetRefX(1));
        if (!show) continue;
        const TQDXRect h = text->GetDispWidthHandleRect();
        EXPECT_EQ(got[2].type, stDispWidth);
        // The grip's x is the middle of the handle rectangle, not its left edge; the right edge is
        // carried separately in X2.
        EXPECT_FLOAT_EQ(got[2].x,
                        label.GetVal(static_cast<int32_t>(h.Left + (h.Right - h.Left) / 2), false) +
                            0.0f);
        EXPECT_FLOAT_EQ(label.GetSelPoint(3).X2,
                        label.GetVal(static_cast<int32_t>(h.Right), false));
    }
}

TEST(Grips, FillRefPointsGivesReferenceGrips) {
    TSelectLabel label;
    TQDXBaseItem* line = MakeLine(label, 1000, 2000, 3000, 4000);
    TQDXBaseItem* box = MakeRect(label, 10000, 20000, 30000, 40000);
    TQDXBaseItem* arc = MakeArc3(label);

    // One record holds the whole line, both ends in X1, Y1 and X2, Y2, where FillSelPoints gives a
    // grip for each end.
    SelectAll(label, {line});
    label.FillRefPoints();
    ASSERT_EQ(label.GetSelPointCount(), 1);
    const TQDSelectionValue ref = label.GetSelPoint(1);
    EXPECT_EQ(ref.SelType, stRefLine);
    EXPECT_EQ(std::vector<float>({ref.X1, ref.Y1, ref.X2, ref.Y2}),
              std::vector<float>({1, 2, 3, 4}));

    SelectAll(label, {box});
    label.FillRefPoints();
    const std::vector<TGrip> grips = Grips(label);
    // The eight sizing handles without the closing stRect that FillSelPoints adds. The arc further
    // down gives no reference grip at all.
    ASSERT_EQ(grips.size(), 8u);
    EXPECT_EQ(grips.front().type, stSizeRectNW);
    EXPECT_EQ(grips.back().type, stSizeRectSE);

    SelectAll(label, {arc});
    label.FillRefPoints();
    EXPECT_EQ(label.GetSelPointCount(), 0);
}

TEST(Grips, FiveAlignedItemsGiveFourGuideLinesAndHiddenOnesNone) {
    for (const bool hidden : {false, true}) {
        TSelectLabel label;
        TQDXLayer* layer = hidden ? MakeLayer(label, kHidden) : nullptr;
        TQDXBaseItem* selected = MakeRect(label, 0, 0, 10000, 10000);
        // The others are 5000 wide against 10000, so their right edges and centres do not line up
        // with the selected box. Only the left edge can produce guide lines.
        for (int i = 0; i < 5; ++i) {
            // Each shares the left edge x = 0 with the selected box.
            TQDXBaseItem* other = MakeRect(label, 0, 20000 + i * 20000, 5000, 5000);
            if (layer != nullptr) other->SetLayer(layer);
        }
        SelectAll(label, {selected});
        label.FillRefLines();
        EXPECT_EQ(label.NumRefLines(), hidden ? 0 : 4) << hidden;
        if (hidden) continue;
        const TQDXRefLine first = label.GetRefLine(1);
        EXPECT_EQ(first.bX1(), 0);
        EXPECT_EQ(first.bX2(), 0);
        EXPECT_EQ(label.GetRefLine(5).bY2(), 0);
        EXPECT_EQ(label.GetRefLine(0).bY2(), 0);
    }
}

TEST(Grips, AGuideLineEndsAtTheNearestAlignedItem) {
    TSelectLabel label;
    TQDXBaseItem* selected = MakeRect(label, 0, 0, 10000, 10000);
    MakeRect(label, 0, 50000, 5000, 5000); // far
    MakeRect(label, 0, 20000, 5000, 5000); // near: shortens the line to the far one
    SelectAll(label, {selected});
    label.FillRefLines();
    // The far box still has its line, but that line ends at the near box's top, y 20000, and not
    // at 50000. The far box is made first, so the result must not depend on meeting the nearest
    // item first.
    ASSERT_EQ(label.NumRefLines(), 2);
    EXPECT_EQ(label.GetRefLine(1).bY2(), 20000);
    EXPECT_EQ(label.GetRefLine(2).bY2(), 20000);
}

TEST(Grips, AFarBoxAnswersItsExactReferencePosition) {
    TSelectLabel label;
    // 3'000'000'000 base units do not fit in 32 bits, so a narrowing on the way would give a wrong
    // position. Divided by 1000, the edges are whole numbers below 16'777'216, which a float holds
    // exactly, so the 10 units of width and 4 of height remain visible.
    const TQDXRect far =
        TQDXRect::Create(3'000'000'000, 3'000'000'000, 3'000'010'000, 3'000'004'000);
    EXPECT_FLOAT_EQ(label.GetRefX(far, TQDXAngle::ag0, TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop),
                    3'000'000.0f);
    EXPECT_FLOAT_EQ(
        label.GetRefX(far, TQDXAngle::ag0, TQDXHorzAlign::haRight, TQDXVertAlign::vaTop),
        3'000'010.0f);
    EXPECT_FLOAT_EQ(
        label.GetRefY(far, TQDXAngle::ag0, TQDXHorzAlign::haLeft, TQDXVertAlign::vaBottom),
        3'000'004.0f);

    // The same distance through a real item and its first grip, which takes a different route from
    // the direct GetRefX calls above.
    TQDXBaseItem* box = MakeRect(label, 3'000'000'000, 0, 10000, 10000);
    SelectAll(label, {box});
    label.FillSelPoints();
    EXPECT_FLOAT_EQ(label.GetSelPoint(1).X1, 3'000'000.0f);
}

// The whole label as bytes. Comparing two of these covers whatever the label saves, not just the
// items a test looks at.
QByteArray Saved(TSelectLabel& aLabel) {
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    return bytes;
}

// The ways an item leaves a selection of two: deleted by the host, deleted by a dialog inside an
// edit of whole items after an inspector edit of both, and its making undone.
struct TDeletion {
    const char* name;
    void (*remove)(TSelectLabel& aLabel, TQDXBaseItem* aGone);
    // False where the removal is itself an undo, so there is no deletion step to take back.
    bool undoable;
};

const TDeletion kDeletions[] = {
    {"deleted", [](TSelectLabel& l, TQDXBaseItem* gone) { l.DeleteItem(gone, true); }, true},
    {"deleted inside an item edit",
     [](TSelectLabel& l, TQDXBaseItem* gone) {
         // The property change and the deletion lie within one item edit, so a single Undo has to
         // reverse both. The change reaches the circle before it is deleted, and the bytes saved
         // beforehand show whether it comes back with its old border.
         l.BeginItemEdit();
         l.UpdateProp(TQDXInsProp::ipFloat, kKindBase,
                      static_cast<int32_t>(TQDXInsTypeBase::iyBorder), 1, {{"ext", 0.7}});
         l.DeleteItem(gone, true);
         l.EndItemEdit();
     },
     true},
    {"its making undone", [](TSelectLabel& l, TQDXBaseItem*) { l.Undo(); }, false},
};

// The item left alone shows its own grips, as a pick of it alone does, not the fixed corners of a
// selection of two; a deletion is one step, which gives both items back as it found them.
TEST(Grips, TheItemADeletionLeavesAloneShowsItsOwnGrips) {
    for (const TDeletion& deletion : kDeletions)
        for (const bool firstGoes : {false, true}) {
            SCOPED_TRACE(std::string(deletion.name) + (firstGoes ? ", the first" : ", the second"));
            TSelectLabel label;
            TQDXBaseItem* rect = MakeRect(label, 0, 0, 20000, 10000);
            // Sealing after each item keeps the two makings in separate steps, so the undo in the
            // last deletion case removes the circle and leaves the rectangle.
            label.SealUndo();
            TQDXBaseItem* circle = MakeCircle(label, 40000, 20000, 5000);
            label.SealUndo();
            // The circle was made last: only its making can be undone here.
            if (!deletion.undoable && firstGoes) continue;
            // The circle is the one removed in each run; firstGoes only decides whether it stands
            // first or second in the selection. The check below tells the two orders apart by the
            // first grip: a circle among several items gives stFixedPoint, a rectangle
            // stFixedRect.
            SelectAll(label, {firstGoes ? circle : rect, firstGoes ? rect : circle});
            label.FillSelPoints();
            ASSERT_EQ(label.GetSelPoint(1).SelType, firstGoes ? stFixedPoint : stFixedRect);
            const QByteArray before = Saved(label);

            deletion.remove(label, circle);
            ASSERT_EQ(label.GetSelectionCount(), 1);
            ASSERT_EQ(label.GetSelection(1), rect);
            // Read before anything fills the grips again, so these are what the removal itself
            // left behind. The refill then gives the reference: both lists have to agree, and
            // begin with a sizing handle rather than a fixed corner.
            const std::vector<TGrip> left = Grips(label);
            label.FillSelPoints();
            ExpectGrips(left, Grips(label), deletion.name);
            EXPECT_EQ(left.front().type, stSizeRectNW);

            if (!deletion.undoable) continue;
            const QByteArray after = Saved(label);
            label.Undo();
            EXPECT_TRUE(Saved(label) == before) << "one undo gives both back as they were";
            label.Redo();
            EXPECT_TRUE(Saved(label) == after);
        }
}

// Run under AddressSanitizer: grips and attached links must never name a freed item.
TEST(Grips, DeleteUndoAndRedoLeaveNoGripOnAFreedItem) {
    TSelectLabel label;
    TQDXBaseItem* a = MakeItem(label, TQDXItemType::itFlow, {{0, 0}, {10000, 10000}});
    TQDXBaseItem* b = MakeItem(label, TQDXItemType::itFlow, {{30000, 0}, {40000, 10000}});
    label.AddLink(a, b);
    SelectAll(label, {a});
    label.FillSelPoints();
    label.FillLinkList();
    ASSERT_EQ(label.GetLinksCount(), 1);

    // Reads through the item pointer of every grip and through every attached link. The sum hardly
    // matters; the reads do, because a pointer left to a freed item makes AddressSanitizer stop
    // the test here.
    const auto readAll = [&] {
        int32_t kinds = 0;
        for (int32_t i = 1; i <= label.GetSelPointCount(); ++i)
            kinds += Ord(label.GetSelPoint(i).Item->ItemType());
        for (TQDXBaseItem* link : label.AttachedLinks())
            kinds += Ord(link->ItemType());
        return kinds;
    };
    label.DeleteItem(a, true);
    readAll();
    EXPECT_EQ(label.GetSelPointCount(), 0);
    // The grips are not refilled between these steps, so each read sees just what Undo or Redo
    // left in the label.
    label.Undo();
    readAll();
    label.Redo();
    readAll();
    // Redo has deleted a again, so the selection is made from an item the label still holds. The
    // positive sum shows that there were grips to read and that the earlier passes over the lists
    // used a working reader.
    SelectAll(label, {label.GetItem(1)});
    label.FillSelPoints();
    label.FillLinkList();
    EXPECT_GT(readAll(), 0);
}

} // namespace
} // namespace qdx::test
