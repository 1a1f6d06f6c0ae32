/*
 * Checks the order in which a label keeps its selection, how stepping moves it, which notices the
 * changes send, and how items move in the drawing order. Items are drawn in the order they are
 * added, and GetItem counts them from 1, while the arrays in the tests count from 0. Several
 * operations act on the item selected first, so the order of the AddToSelection calls is part of
 * each set-up. Observers are detached before they and the label go out of scope.
 */
#include "label_fixture.h"

#include "runtime/model/layer.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <string>

namespace qdx::test {
namespace {

// Sets the flag that SortItemsZLayer obeys directly, so one test can sort the same items with it
// off and then on.
class TZLabel : public TTestLabel {
public:
    void SetLayerZOrderField(bool aValue) { fLayerZOrder = aValue; }
};

void Hide(TQDXBaseItem* aItem) {
    // Takes out the visible option alone and keeps the item's others.
    TQDLayerOpts opts = aItem->Options();
    opts.Exclude(TQDLayerOp::lopVisible);
    aItem->SetOptions(opts);
}

TEST(Selection, SelectAnswersTheFirstSelected) {
    TTestLabel label;
    EXPECT_EQ(label.Select(), nullptr);
    TTestItem* a = label.AddItem();
    TTestItem* b = label.AddItem();
    label.AddToSelection(b, false);
    label.AddToSelection(a, false);
    // b was selected first though a is drawn first: the order of selection decides, not the
    // drawing order.
    EXPECT_EQ(label.Select(), b);
    EXPECT_TRUE(label.Selected(a));
}

// Items A, B (hidden), C in drawing order.
TEST(Selection, SteppingSkipsHiddenItemsAndDoesNotWrap) {
    struct TCase {
        const char* name;
        int selected; // 0-based among A, B, C
        bool next;
        bool result;
        int after;
    };
    // From A (0) the step passes hidden B (1) and lands on C (2). At either end it fails and the
    // selection stays put. With hidden B itself selected it fails too, although visible C comes
    // after it.
    const TCase cases[] = {
        {"next from A skips B", 0, true, true, 2},
        {"next from C, the last", 2, true, false, 2},
        {"prior from C skips B", 2, false, true, 0},
        {"prior from A, the first", 0, false, false, 0},
        {"next from hidden B is never met", 1, true, false, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTestLabel label;
        TTestItem* items[] = {label.AddItem(), label.AddItem(), label.AddItem()};
        Hide(items[1]);
        label.SetSelection(items[c.selected], TQDXItemState::isSelected);
        EXPECT_EQ(c.next ? label.SelectNext() : label.SelectPrior(), c.result);
        ASSERT_EQ(label.SelectionCount(), 1);
        EXPECT_EQ(label.Select(), items[c.after]);
    }
}

// With a single item both directions fail and leave it selected.
TEST(Selection, SteppingNeedsTwoItems) {
    TTestLabel label;
    TTestItem* only = label.AddItem();
    label.SetSelection(only, TQDXItemState::isSelected);
    EXPECT_FALSE(label.SelectNext());
    EXPECT_FALSE(label.SelectPrior());
    EXPECT_EQ(label.Select(), only);
}

TEST(Selection, SelectNextFromAMultipleSelectionUnselectsAllThenSelectsOne) {
    TTestLabel label;
    TTestItem* items[] = {label.AddItem(), label.AddItem(), label.AddItem(), label.AddItem()};
    label.AddToSelection(items[1], false);
    label.AddToSelection(items[3], false);
    label.AddToSelection(items[0], false);
    std::vector<std::string> events;
    // Turns an item into its letter; a stray item would show up as "?" in the list of events.
    const auto name = [&](TQDXBaseItem* aItem) {
        for (int i = 0; i < 4; ++i)
            if (items[i] == aItem) return std::string(1, char('A' + i));
        return std::string("?");
    };
    // The handlers are set after the three selections, so the events hold only what SelectNext
    // does.
    label.OnUnSelectItem = [&](TQDXBaseLabel*, TQDXBaseItem* aItem) {
        events.push_back("-" + name(aItem));
    };
    label.OnSelectItem = [&](TQDXBaseLabel*, TQDXBaseItem* aItem) {
        events.push_back("+" + name(aItem));
    };
    ASSERT_TRUE(label.SelectNext());
    // The items are unselected in the order they were selected: B, D, A. The step counts from B,
    // the first selected, so C follows; D has no successor and A's would be B.
    EXPECT_EQ(events, (std::vector<std::string>{"-B", "-D", "-A", "+C"}));
    ASSERT_EQ(label.SelectionCount(), 1);
    EXPECT_EQ(label.Select(), items[2]);
    EXPECT_EQ(items[0]->State(), TQDXItemState::isNormal);
}

TEST(Selection, ClearSelectionOnEmptySelectionStillNotifies) {
    TTestLabel label;
    label.AddItem();
    TRecorder editor(TQDDestUpdate::duEditor);
    label.Attach(&editor);
    int unselected = 0;
    label.OnUnSelectItem = [&](TQDXBaseLabel*, TQDXBaseItem*) { ++unselected; };
    // The views are told once even with nothing to clear, while the handler for single items has
    // no item to be called with.
    label.ClearSelection(true);
    EXPECT_EQ(editor.Count(TQDChange::chSelect), 1);
    EXPECT_EQ(unselected, 0);
    label.Detach(&editor);
}

// A view that looks at the item while it handles chText.
class TTextProbe : public IQDObserver {
public:
    explicit TTextProbe(const TQDXBaseItem* aItem) : fItem(aItem) {}
    TQDDestUpdate TypeDest() const override { return TQDDestUpdate::duEditor; }
    void UpdateCtrl(TQDChange aChange, const TQDChangeValue&) override {
        if (aChange != TQDChange::chText) return;
        ++fTexts;
        // Read during the notice, because by the time EditSelText returns the item is visible
        // again.
        fVisibleAtText = fItem->Options().Contains(TQDLayerOp::lopVisible);
    }
    const TQDXBaseItem* fItem;
    int fTexts = 0;
    // Starts as true, so the test can see false only if a chText notice really came.
    bool fVisibleAtText = true;
};

TEST(Selection, EditSelTextHidesTheItemWhileEditingAndLeavesItVisible) {
    TTestLabel label;
    TTestItem* item = label.AddItem(TQDXItemType::itText);
    Hide(item);
    label.SetSelection(item, TQDXItemState::isSelected);
    TTextProbe probe(item);
    label.Attach(&probe);
    label.EditSelText();
    EXPECT_EQ(probe.fTexts, 1);
    EXPECT_FALSE(probe.fVisibleAtText);
    // The item was hidden before the edit and is visible after it: editing does not bring back the
    // earlier state.
    EXPECT_TRUE(item->Options().Contains(TQDLayerOp::lopVisible));
    label.Detach(&probe);
}

TEST(Selection, SendToBackAndBringToFrontMoveOnlyTheFirstSelected) {
    TTestLabel label;
    TTestItem* a = label.AddItem();
    TTestItem* b = label.AddItem();
    TTestItem* c = label.AddItem();
    label.AddToSelection(b, false);
    label.AddToSelection(c, false);
    TRecorder editor(TQDDestUpdate::duEditor);
    label.Attach(&editor);
    // Building the label may have marked it modified and sent notices; both are cleared so that
    // what is checked next comes from SendToBack alone.
    label.RemoveState(TQDXLabelState::lsModified);
    editor.fGot.clear();
    label.SendToBack();
    // The new order is saved and shown.
    EXPECT_TRUE(label.Modified());
    EXPECT_EQ(std::ranges::count(editor.Codes(), TQDChange::chPaint), 1);
    // From a, b, c the order becomes b, a, c, and BringToFront then makes it a, c, b. The selected
    // c is never moved itself, it only gives way to b.
    EXPECT_EQ(label.GetItem(1), b);
    EXPECT_EQ(label.GetItem(2), a);
    EXPECT_EQ(label.GetItem(3), c);
    label.BringToFront();
    EXPECT_EQ(label.GetItem(1), a);
    EXPECT_EQ(label.GetItem(2), c);
    EXPECT_EQ(label.GetItem(3), b);

    // Already first: no batch, nothing sent.
    label.SetSelection(a, TQDXItemState::isSelected);
    // Cleared after the selection changed, so that the notices of that change are not taken for
    // those of SendToBack.
    editor.fGot.clear();
    label.SendToBack();
    EXPECT_TRUE(editor.fGot.empty());
    label.Detach(&editor);
}

TEST(Selection, SortItemsZLayerIsStableWithinALayer) {
    TZLabel label;
    auto* l2 = new TQDXLayer(&label, "L2", 0xFF000000, 0xFFFFFFFF);
    TTestItem* a = label.AddItem();
    TTestItem* b = label.AddItem();
    TTestItem* c = label.AddItem();
    TTestItem* d = label.AddItem();
    TTestItem* e = label.AddItem();
    for (TTestItem* item : {a, c, e})
        item->SetLayer(l2);
    label.SortItemsZLayer(); // off: nothing moves
    // A sort would have put b first, so a in the first place shows that the call did nothing.
    EXPECT_EQ(label.GetItem(1), a);

    label.SetLayerZOrderField(true);
    label.SortItemsZLayer();
    // b and d stay on the layer they were made on and come before a, c and e on L2; within each
    // layer the order of adding is kept.
    const TQDXBaseItem* expected[] = {b, d, a, c, e};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(label.GetItem(i + 1), expected[i]) << i;
}

} // namespace
} // namespace qdx::test
