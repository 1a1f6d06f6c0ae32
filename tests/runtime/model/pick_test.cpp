/*
 * Checks how a label turns a point or a band into a selection. Tests place items at known
 * coordinates, run one search and read the outcome from the selection and item states, from the
 * change codes caught by an attached recorder, and from the action left in TAct. TAct is static,
 * so what it holds outlives a single label. Coordinates are thousandths of a millimetre: a move by
 * 50.0 ends at 50000.
 */
#include "selection_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qdx::test {
namespace {

const TShiftState kShift{TShiftKey::ssShift};

class Pick : public ::testing::Test {
protected:
    TSelectLabel label;
    TRecorder editor{TQDDestUpdate::duEditor};
    TActionGuard action;
    void SetUp() override { label.Attach(&editor); }
    void TearDown() override { label.Detach(&editor); }
    bool Click(int64_t x, int64_t y, TShiftState aShift = {}) {
        return label.SearchSelection(x, y, 100, aShift, false);
    }
    // GetSelection counts from 1, so SelectionCount is itself a valid index. Items come out in the
    // order they were selected, which the comparisons rely on.
    std::vector<TQDXBaseItem*> Selection() const {
        std::vector<TQDXBaseItem*> items;
        for (int32_t i = 1; i <= label.SelectionCount(); ++i)
            items.push_back(label.GetSelection(i));
        return items;
    }
};

// Lower and upper share the edge x = 0, so the click at (0, 5000) lies on both outlines and only
// stacking decides. Upper was made later and lies on top.
TEST_F(Pick, OverlapPicksTheTopmostAndShiftTogglesOnlyThatItem) {
    TQDXBaseItem* lower = MakeRect(label, 0, 0, 10000, 10000);
    TQDXBaseItem* upper = MakeRect(label, 0, 0, 20000, 20000);
    TQDXBaseItem* apart = MakeRect(label, 30000, 0, 5000, 5000);
    ASSERT_TRUE(Click(0, 5000));
    EXPECT_EQ(Selection(), std::vector<TQDXBaseItem*>{upper});
    EXPECT_EQ(label.GetSelPointCount(), 9);

    ASSERT_TRUE(Click(30000, 2000, kShift));
    EXPECT_EQ(Selection(), (std::vector<TQDXBaseItem*>{upper, apart}));
    // The second Shift click takes upper out again. Lower lies under the same point and must not
    // be selected in its place, hence the check of its state.
    ASSERT_TRUE(Click(0, 5000, kShift));
    EXPECT_EQ(Selection(), std::vector<TQDXBaseItem*>{apart});
    EXPECT_EQ(upper->State(), TQDXItemState::isNormal);
    EXPECT_EQ(lower->State(), TQDXItemState::isNormal);
    EXPECT_EQ(label.GetSelPointCount(), 9) << "the grips follow the selection";
}

// A plain click on one of two selected items must keep both, so that they can be dragged together.
// It reports chPickSel, not chSelect, and starts a move only if the label is editable.
TEST_F(Pick, AClickOnTheSelectionKeepsItAndStartsAMoveWhenEditable) {
    for (const bool editable : {true, false}) {
        TSelectLabel l;
        TRecorder view(TQDDestUpdate::duEditor);
        l.Attach(&view);
        l.SetEditable(editable);
        TQDXBaseItem* a = MakeRect(l, 0, 0, 10000, 10000);
        TQDXBaseItem* b = MakeRect(l, 20000, 0, 10000, 10000);
        l.AddToSelection(a, false);
        l.AddToSelection(b, false);
        // Without the reset, the eaMove left by the editable pass would still be there when the
        // read-only pass expects none. Emptying the recorder leaves just the codes of the click.
        TAct::Reset();
        view.fGot.clear();
        ASSERT_TRUE(l.SearchSelection(0, 5000, 100, {}, false));
        EXPECT_EQ(l.SelectionCount(), 2);
        EXPECT_EQ(view.Codes(), std::vector<TQDChange>{TQDChange::chPickSel});
        EXPECT_EQ(TAct::fCurAction == TQDXEdAction::eaMove, editable);
        EXPECT_EQ(TAct::fMoveType == TQDXMoveType::mtObjects, editable);
        // The recorder is declared after the label and destroyed before it, so it has to be
        // detached while both exist.
        l.Detach(&view);
    }
}

TEST_F(Pick, EmptyPaperClearsASelectionAndSendsNothingWithoutOne) {
    TQDXBaseItem* box = MakeRect(label, 0, 0, 10000, 10000);
    editor.fGot.clear();
    EXPECT_FALSE(Click(50000, 50000));
    EXPECT_TRUE(editor.fGot.empty());
    // Adding with false sends no change: the recorder was emptied earlier, yet the exact
    // comparison below finds a single chSelect, the one from clearing.
    label.AddToSelection(box, false);
    EXPECT_FALSE(Click(50000, 50000));
    EXPECT_EQ(label.SelectionCount(), 0);
    EXPECT_EQ(box->State(), TQDXItemState::isNormal);
    EXPECT_EQ(editor.Codes(), std::vector<TQDChange>{TQDChange::chSelect});
}

TEST_F(Pick, HiddenAndLockedLayersAreNeverHitEnclosedOrLinked) {
    const TQDLayerOpts open{TQDLayerOp::lopVisible, TQDLayerOp::lopSelectable};
    for (const TQDLayerOpts opts : {open, kHidden, kLocked}) {
        const bool found = opts == open;
        TSelectLabel l;
        TQDXBaseItem* shape = MakeItem(l, TQDXItemType::itFlow, {{0, 0}, {10000, 10000}});
        shape->SetLayer(MakeLayer(l, opts));
        TQDLink link;
        bool linked = false;
        // The scan presumes nothing about where a link can attach. It tries points 250 apart from
        // -500 to 10500, at most 45 x 45 = 2025 of them, and stops at the first hit.
        for (int64_t x = -500; x <= 10500 && !linked; x += 250)
            for (int64_t y = -500; y <= 10500 && !linked; y += 250)
                linked = l.SearchLink(x, y, link);
        EXPECT_EQ(linked, found);
        EXPECT_EQ(link.ID, found ? shape->InID() : 0);
        const TQDXRect band = TQDXRect::Create(-1000, -1000, 20000, 20000);
        EXPECT_EQ(l.SearchRectangle(band, false), found);
        // Dropping the window's result makes the crossing search find the shape by itself.
        l.ClearSelection(false);
        EXPECT_EQ(l.SearchRectangle(band, true), found);
        l.ClearSelection(false);
        EXPECT_EQ(l.SearchSelection(5000, 0, 100, {}, false), found);
    }
}

// The point must hit an item that is already selected. The action is eaMove, as for a click on the
// selection; mtText instead of mtObjects marks it as a text drag.
TEST_F(Pick, APressOnTheFirstSelectedItemStartsATextDrag) {
    TQDXBaseItem* box = MakeRect(label, 0, 0, 10000, 10000);
    EXPECT_FALSE(label.SearchSelectedText(0, 5000, 100, {})) << "nothing selected";
    label.AddToSelection(box, false);
    EXPECT_FALSE(label.SearchSelectedText(50000, 5000, 100, {}));
    editor.fGot.clear();
    ASSERT_TRUE(label.SearchSelectedText(0, 5000, 100, {}));
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaMove);
    EXPECT_EQ(TAct::fMoveType, TQDXMoveType::mtText);
    EXPECT_EQ(editor.Codes(), std::vector<TQDChange>{TQDChange::chPickSel});
}

// The band starts at (5000, 5000), so it cuts the first rectangle, which spans 0 to 10000, and
// encloses the second, which spans 20000 to 25000. False demands enclosure, true accepts contact.
TEST_F(Pick, AWindowTakesWhatItEnclosesACrossingWhatItTouches) {
    MakeRect(label, 0, 0, 10000, 10000);
    TQDXBaseItem* inside = MakeRect(label, 20000, 20000, 5000, 5000);
    const TQDXRect band = TQDXRect::Create(5000, 5000, 30000, 30000);
    ASSERT_TRUE(label.SearchRectangle(band, false));
    EXPECT_EQ(Selection(), std::vector<TQDXBaseItem*>{inside});
    ASSERT_TRUE(label.SearchRectangle(band, true));
    EXPECT_EQ(label.SelectionCount(), 2) << "the touched one joins, the enclosed one stays once";
    EXPECT_EQ(editor.Count(TQDChange::chSelect), 2);
    // Two selected rectangles give 8 points together, where a single one gives 9.
    EXPECT_EQ(label.GetSelPointCount(), 8);
}

// A band that ends with a single unbound text goes straight into editing: chText is sent in place
// of chSelect, though the text is still in the selection.
TEST_F(Pick, ABandEndingWithOneUnboundTextStartsEditingIt) {
    TText* text = MakeLabelText(label, "Hello", 10000, 10000);
    ASSERT_TRUE(label.SearchRectangle(TQDXRect::Create(0, 0, 100000, 100000), false));
    EXPECT_EQ(Selection(), std::vector<TQDXBaseItem*>{text});
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaEdText);
    EXPECT_EQ(editor.Count(TQDChange::chText), 1);
    EXPECT_EQ(editor.Count(TQDChange::chSelect), 0);

    // A click on it edits it too; on empty paper the editing ends.
    label.ClearSelection(false);
    ASSERT_TRUE(Click(text->BoundsRect().Left + 10, text->BoundsRect().Top + 10));
    EXPECT_EQ(editor.Count(TQDChange::chText), 2);
    EXPECT_FALSE(Click(90000, 90000));
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
}

// The same band as for the unbound text, but IsData() holds, so the search stops at selecting and
// sends chSelect.
TEST_F(Pick, ABoundTextIsSelectedNotEdited) {
    TText* text = MakeBoundText(label, 10000, 10000);
    ASSERT_TRUE(text->IsData());
    ASSERT_TRUE(label.SearchRectangle(TQDXRect::Create(0, 0, 100000, 100000), false));
    EXPECT_EQ(editor.Count(TQDChange::chText), 0);
    EXPECT_EQ(editor.Count(TQDChange::chSelect), 1);
}

// Case is ignored, but the whole identifier must match, so "box" misses Box_Main. SearchItem with
// false leaves the selection alone; ElementByID with true selects the item and sends chSelect.
TEST_F(Pick, ItemsByIdentifierIgnoreCase) {
    TQDXBaseItem* box = MakeRect(label, 0, 0, 10000, 10000);
    box->SetID("Box_Main");
    EXPECT_EQ(label.SearchItem(QStringLiteral("box_MAIN"), false), box);
    EXPECT_EQ(label.SearchItem(QStringLiteral("box"), false), nullptr);
    EXPECT_EQ(label.SelectionCount(), 0);
    EXPECT_EQ(label.ElementByID(QStringLiteral("BOX_MAIN"), true), box);
    EXPECT_EQ(Selection(), std::vector<TQDXBaseItem*>{box});
    EXPECT_EQ(label.GetSelPointCount(), 9);
    EXPECT_EQ(editor.Count(TQDChange::chSelect), 1);
    EXPECT_EQ(label.ElementByID(QStringLiteral("none"), true), nullptr);
    EXPECT_TRUE(label.PickItem(box, 0, 5000, 100, false));
    EXPECT_FALSE(label.PickItem(nullptr, 0, 5000, 100, false));
}

TEST_F(Pick, SearchCircleAtTakesTheBottomMostCircleOnAnyLayerOnly) {
    // Two circles whose rings cross at (14000, 7000); the lower one on a hidden layer.
    TQDXBaseItem* bottom = MakeCircle(label, 10000, 10000, 5000);
    bottom->SetLayer(MakeLayer(label, kHidden));
    MakeCircle(label, 18000, 10000, 5000);
    MakeItem(label, TQDXItemType::itEllipse, {{40000, 0}, {60000, 10000}});
    MakeItem(label, TQDXItemType::itSector, {{70000, 0}, {80000, 10000}});
    auto* arc = new THeadless<TQDXBaseArc>(&label, 100000, 5000, 5000, 0.0f, 3.0f, false);
    (void)arc;

    // The point is 4000 across and 3000 up from both centres, so 5000 from each and on both rings.
    // The values read from TAct are those of the first circle, which won although it lies beneath
    // and is hidden; an ordinary click takes the topmost item and skips hidden layers.
    ASSERT_TRUE(label.SearchCircleAt(14000, 7000, 100));
    EXPECT_EQ(TAct::GetBaseX(1), 10000);
    EXPECT_EQ(TAct::GetBaseY(1), 10000);
    EXPECT_EQ(TAct::GetIntX(1), 5000);
    EXPECT_FALSE(label.SearchCircleAt(60000, 5000, 100)) << "an ellipse";
    EXPECT_FALSE(label.SearchCircleAt(80000, 5000, 100)) << "a sector";
    EXPECT_FALSE(label.SearchCircleAt(105000, 5000, 100)) << "an arc";
}

// One selected end is enough for a link to be listed, and listing also sets the link's state to
// isSelected. With a selected, ab qualifies and bc, which joins b and c, does not.
TEST_F(Pick, FillLinkListMarksLinksWithASelectedEnd) {
    TQDXBaseItem* a = MakeItem(label, TQDXItemType::itFlow, {{0, 0}, {10000, 10000}});
    TQDXBaseItem* b = MakeItem(label, TQDXItemType::itFlow, {{30000, 0}, {40000, 10000}});
    TQDXBaseItem* c = MakeItem(label, TQDXItemType::itFlow, {{60000, 0}, {70000, 10000}});
    TQDXBaseItem* ab = label.AddLink(a, b);
    TQDXBaseItem* bc = label.AddLink(b, c);

    label.AddToSelection(a, false);
    label.FillLinkList();
    EXPECT_EQ(label.AttachedLinks(), std::vector<TQDXBaseItem*>{ab});
    EXPECT_EQ(ab->State(), TQDXItemState::isSelected);
    EXPECT_EQ(bc->State(), TQDXItemState::isNormal);

    label.ClearSelection(false);
    label.AddToSelection(c, false);
    // The list is rebuilt, not extended: ab must be gone from it and back to isNormal.
    label.FillLinkList();
    EXPECT_EQ(label.AttachedLinks(), std::vector<TQDXBaseItem*>{bc});
    EXPECT_EQ(ab->State(), TQDXItemState::isNormal);
    EXPECT_EQ(bc->State(), TQDXItemState::isSelected);
}

// A click asks first what the label keeps of every item's bounds: after each change the item is
// found where it is now. Two outlines share their left edge; the larger one lies on top.
TEST_F(Pick, AClickFindsTheItemWhereEveryChangeLeftIt) {
    // The click goes to (x, y) after apply. The point is chosen so that outdated bounds or
    // stacking would give another answer: upper widened by 20 mm, for example, has its right edge
    // at 40000, where nothing was before.
    struct TCase {
        const char* change;
        std::function<void(TSelectLabel&, TQDXBaseItem* aLower, TQDXBaseItem* aUpper)> apply;
        int64_t x, y;
        bool upperFound;
    };
    const auto alone = [](TSelectLabel& l, TQDXBaseItem* aItem) {
        l.ClearSelection(false);
        l.AddToSelection(aItem, false);
    };
    // The item's first corner put at x = 50 mm, as the inspector's X1 cell puts it.
    const auto cornerMoved = [&](TSelectLabel& l, TQDXBaseItem* aItem) {
        alone(l, aItem);
        l.UpdateProp(TQDXInsProp::ipFloat, kKindBase, static_cast<int>(TQDXInsTypeBase::iyTwoPoint),
                     1, {{"ext", 50.0}});
    };
    const std::vector<TCase> cases{
        {"moved",
         [&](TSelectLabel& l, TQDXBaseItem*, TQDXBaseItem* upper) {
             alone(l, upper);
             l.MoveSelection(50.0f, 0.0f, false, false);
         },
         50000, 5000, true},
        {"widened",
         [&](TSelectLabel& l, TQDXBaseItem*, TQDXBaseItem* upper) {
             alone(l, upper);
             l.MoveSize(20.0f, TQDXMoveOpt::moRight, false, false);
         },
         40000, 5000, true},
        {"its corner moved in the inspector",
         [&](TSelectLabel& l, TQDXBaseItem*, TQDXBaseItem* upper) { cornerMoved(l, upper); }, 40000,
         5000, true},
        {"moved in the inspector, undone",
         [&](TSelectLabel& l, TQDXBaseItem*, TQDXBaseItem* upper) {
             cornerMoved(l, upper);
             // This click makes the label take in the changed bounds before Undo. Without it,
             // bounds kept from before the change would happen to be right again, and an undo that
             // failed to refresh them would pass.
             l.SearchSelection(40000, 5000, 100, {}, false);
             l.Undo();
         },
         0, 5000, true},
        {"deleted",
         [](TSelectLabel& l, TQDXBaseItem*, TQDXBaseItem* upper) { l.DeleteItem(upper, true); }, 0,
         5000, false},
        {"deleted and undone",
         [](TSelectLabel& l, TQDXBaseItem*, TQDXBaseItem* upper) {
             l.DeleteItem(upper, true);
             // At this moment lower is the one found. After the undo the click goes to x = 20000,
             // upper's right edge, which lower, 10000 wide, does not reach.
             l.SearchSelection(0, 5000, 100, {}, false);
             l.Undo();
         },
         20000, 5000, true},
        {"sent back",
         [&](TSelectLabel& l, TQDXBaseItem*, TQDXBaseItem* upper) {
             alone(l, upper);
             l.SendToBack();
         },
         0, 5000, false},
        {"sent back, undone",
         [&](TSelectLabel& l, TQDXBaseItem*, TQDXBaseItem* upper) {
             alone(l, upper);
             l.SendToBack();
             l.SearchSelection(0, 5000, 100, {}, false);
             l.Undo();
         },
         0, 5000, true},
        {"lower brought forward",
         [&](TSelectLabel& l, TQDXBaseItem* lower, TQDXBaseItem*) {
             alone(l, lower);
             l.BringToFront();
         },
         0, 5000, false},
        {"drawn by layers, the lower on a later one",
         [](TSelectLabel& l, TQDXBaseItem* lower, TQDXBaseItem*) {
             // Upper's layer was made first, so this one comes later. Drawn by layers, lower then
             // covers upper although it is the older item.
             lower->SetLayer(MakeLayer(l, {TQDLayerOp::lopVisible, TQDLayerOp::lopSelectable}));
             l.SetLayerZOrder(true);
         },
         0, 5000, false},
        {"layer hidden",
         [](TSelectLabel&, TQDXBaseItem*, TQDXBaseItem* upper) {
             upper->Layer()->SetOptions(kHidden);
         },
         0, 5000, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.change);
        TSelectLabel l;
        TQDXBaseItem* lower = MakeRect(l, 0, 0, 10000, 10000);
        TQDXBaseItem* upper = MakeRect(l, 0, 0, 20000, 20000);
        upper->SetLayer(MakeLayer(l, {TQDLayerOp::lopVisible, TQDLayerOp::lopSelectable}));
        // Identifiers are compared instead of pointers, because after a delete the old pointer may
        // no longer be used, while the restored item must carry the same identifier.
        const int32_t lowerID = lower->InID(), upperID = upper->InID();
        ASSERT_TRUE(l.SearchSelection(0, 5000, 100, {}, false));
        ASSERT_EQ(l.GetSelection(1), upper);

        c.apply(l, lower, upper);
        // A click on a selected item keeps the selection, so without clearing, GetSelection(1)
        // could be an item that apply selected and not the one just hit.
        l.ClearSelection(false);
        const bool hit = l.SearchSelection(c.x, c.y, 100, {}, false);
        EXPECT_EQ(hit ? l.GetSelection(1)->InID() : 0, c.upperFound ? upperID : lowerID);
    }
}

// The links join the same items in opposite directions, so selecting a qualifies both. A refill
// must add ba after ab, and drop ab once it is deleted.
TEST_F(Pick, TheLinkListFollowsLinksAddedAndDeletedSinceItWasLastFilled) {
    TQDXBaseItem* a = MakeItem(label, TQDXItemType::itFlow, {{0, 0}, {10000, 10000}});
    TQDXBaseItem* b = MakeItem(label, TQDXItemType::itFlow, {{30000, 0}, {40000, 10000}});
    TQDXBaseItem* ab = label.AddLink(a, b);
    label.AddToSelection(a, false);
    label.FillLinkList();
    ASSERT_EQ(label.AttachedLinks(), std::vector<TQDXBaseItem*>{ab});

    TQDXBaseItem* ba = label.AddLink(b, a);
    label.FillLinkList();
    EXPECT_EQ(label.AttachedLinks(), (std::vector<TQDXBaseItem*>{ab, ba}));

    label.DeleteItem(ab, true);
    label.FillLinkList();
    EXPECT_EQ(label.AttachedLinks(), std::vector<TQDXBaseItem*>{ba});
}

} // namespace
} // namespace qdx::test
