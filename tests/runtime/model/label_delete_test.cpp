#include "label_fixture.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Shapes A, B and C with links A->B and C->B, nothing selected.
struct Diagram {
    TTestLabel label;
    TTestItem* a = label.AddItem();
    TTestItem* b = label.AddItem();
    TTestItem* c = label.AddItem();
    TTestLink* ab = label.AddLink(a, b);
    TTestLink* cb = label.AddLink(c, b);

    std::vector<int32_t> Numbers() const {
        std::vector<int32_t> ids;
        for (int32_t i = 1; i <= label.ItemsCount(); ++i)
            ids.push_back(label.GetItem(i)->InID());
        return ids;
    }
    TQDXBaseItem* ByNumber(int32_t aID) const {
        for (int32_t i = 1; i <= label.ItemsCount(); ++i)
            if (label.GetItem(i)->InID() == aID) return label.GetItem(i);
        return nullptr;
    }
};

TEST(LabelDelete, AnUnselectedItemTakesItsLinksWithIt) {
    Diagram d;
    const int32_t idA = d.a->InID(), idAB = d.ab->InID(), idCB = d.cb->InID();

    d.label.DeleteItem(d.a, true);

    EXPECT_EQ(d.Numbers(), (std::vector<int32_t>{2, 3, idCB}));
    EXPECT_EQ(d.ByNumber(idA), nullptr);
    EXPECT_EQ(d.ByNumber(idAB), nullptr);
    EXPECT_TRUE(d.label.Modified());
}

TEST(LabelDelete, OneUndoBringsTheItemBackWithItsLinksBound) {
    Diagram d;
    const int32_t idA = d.a->InID(), idAB = d.ab->InID();
    d.label.DeleteItem(d.a, true);

    d.label.Undo();

    ASSERT_EQ(d.label.ItemsCount(), 5);
    auto* a = dynamic_cast<TTestItem*>(d.ByNumber(idA));
    auto* ab = dynamic_cast<TTestLink*>(d.ByNumber(idAB));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->FromItem(), static_cast<IQDXLink*>(a));
    EXPECT_EQ(ab->ToItem(), static_cast<IQDXLink*>(d.b));
    // Both come back to their places in the drawing order, the item before its link, so the
    // link finds it.
    EXPECT_EQ(d.label.GetItem(1), a);
    EXPECT_EQ(d.label.GetItem(4), ab);

    d.label.Redo();
    EXPECT_EQ(d.ByNumber(idA), nullptr);
    EXPECT_EQ(d.ByNumber(idAB), nullptr);
    EXPECT_EQ(d.label.ItemsCount(), 3);

    // Undoing again must reach the recreated objects, not the ones the redo freed.
    d.label.Undo();
    EXPECT_NE(d.ByNumber(idA), nullptr);
    EXPECT_NE(d.ByNumber(idAB), nullptr);
}

// The index the label keeps of its items takes a link deleted alone back among the links, in
// drawing order, as the shapes it joins find it.
TEST(LabelDelete, ALinkBroughtBackFollowsItsShapesAgain) {
    Diagram d;
    const int32_t idAB = d.ab->InID();
    d.label.ItemsReaching({});
    d.label.DeleteItem(d.ab, true);
    d.label.ItemsReaching({});
    d.label.Undo();
    TQDXBaseItem* ab = d.ByNumber(idAB);
    ASSERT_NE(ab, nullptr);
    ASSERT_TRUE(
        d.label.SearchRectangle(TQDXRect::Create(-1000000, -1000000, 1000000, 1000000), false));
    ASSERT_EQ(d.label.GetLinksCount(), 2);
    EXPECT_EQ(d.label.GetLink(1), ab);
    EXPECT_EQ(d.label.GetLink(2), d.cb);
}

TEST(LabelDelete, UndoOfTheShapesCreationAfterwardsStillWorks) {
    Diagram d;
    d.label.DeleteItem(d.a, true);
    d.label.Undo(); // the deletion
    d.label.Undo(); // creation of C->B
    d.label.Undo(); // creation of A->B
    d.label.Undo(); // creation of C
    d.label.Undo(); // creation of B
    d.label.Undo(); // creation of A, through the command repointed to the recreated A
    EXPECT_EQ(d.label.ItemsCount(), 0);
    EXPECT_TRUE(d.label.IsUndoEmpty());
}

TEST(LabelDelete, ASelectedShapeLeavesWithItsListedLinks) {
    Diagram d;
    d.label.AddToSelection(d.b, false);
    d.label.AddToSelection(d.ab, false);
    d.label.ListLink(d.ab);
    d.label.ListLink(d.cb);
    TRecorder inspector(TQDDestUpdate::duInspector);
    d.label.Attach(&inspector);

    d.label.DeleteItem(d.b, true);

    EXPECT_EQ(d.label.ItemsCount(), 2);
    EXPECT_EQ(d.label.SelectionCount(), 0);
    EXPECT_EQ(d.label.GetLinksCount(), 0);
    EXPECT_EQ(inspector.Codes(), std::vector<TQDChange>{TQDChange::chSelect});

    d.label.Undo();
    EXPECT_EQ(d.label.ItemsCount(), 5);
}

TEST(LabelDelete, AFreedItemNeverStaysInTheSelection) {
    Diagram d;
    d.label.AddToSelection(d.a, false);
    d.label.AddToSelection(d.ab, false);
    d.label.AddToSelection(d.c, false);
    TRecorder editor(TQDDestUpdate::duEditor);
    d.label.Attach(&editor);
    editor.fGot.clear();

    // Deleting a whole selection keeps the list while it works and clears it at the end; what
    // is freed on the way must already be out of it.
    d.label.DeleteItem(d.a, false);

    ASSERT_EQ(d.label.SelectionCount(), 1);
    EXPECT_EQ(d.label.GetSelection(1), d.c);
    EXPECT_TRUE(editor.fGot.empty());
    d.label.ClearSelection(true);
    EXPECT_EQ(d.c->State(), TQDXItemState::isNormal);
}

TEST(LabelDelete, AnItemOutsideTheListOnlyLeavesTheSelection) {
    TTestLabel label;
    TTestLabel other;
    TTestItem* stranger = other.AddItem();
    label.AddItem();
    label.DeleteItem(stranger, true);
    EXPECT_EQ(label.ItemsCount(), 1);
    EXPECT_EQ(other.ItemsCount(), 1);
}

TEST(LabelUndo, ACreationIsUndoneAndRedoneFromTheItemsRecord) {
    TTestLabel label;
    std::vector<std::pair<bool, bool>> reports;
    label.OnUndoRedoEvent = [&](TQDXBaseLabel*, bool aUndo, bool aRedo) {
        reports.emplace_back(aUndo, aRedo);
    };
    TTestItem* item = label.AddItem(TQDXItemType::itLine);
    item->SetBase(2, 4000, 5000);
    item->SetID("Rail");

    label.Undo();
    EXPECT_EQ(label.ItemsCount(), 0);
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_FALSE(label.IsRedoEmpty());

    label.Redo();
    ASSERT_EQ(label.ItemsCount(), 1);
    const TQDXBaseItem* back = label.GetItem(1);
    EXPECT_EQ(back->InID(), 1);
    EXPECT_EQ(back->GetID(), "Rail");
    EXPECT_EQ(back->GetPoint(2), TQDXPto::DefineBase(4000, 5000));
    EXPECT_FALSE(label.IsUndoEmpty());
    EXPECT_TRUE(label.IsRedoEmpty());

    // Recording, undo and redo each report the two stacks; an empty stack changes nothing.
    const auto count = reports.size();
    label.Redo();
    EXPECT_EQ(reports.size(), count);
    EXPECT_EQ(reports.back(), std::make_pair(false, true));
}

TEST(LabelUndo, APasteRecordsNothing) {
    TTestLabel label;
    label.Clear(TQDXClearOpt::cleUndoRedo, false);
    label.BeginRead(true);
    label.AddItem();
    label.EndRead(false);
    EXPECT_TRUE(label.IsUndoEmpty());
    label.Undo();
    EXPECT_EQ(label.ItemsCount(), 1);
}

TEST(LabelDelete, DeletingWithoutUndoRecordsNothing) {
    Diagram d;
    d.label.Clear(TQDXClearOpt::cleUndoRedo, false);
    d.label.SetOptions({TQDXLabelOption::loUniqueID});
    d.label.DeleteItem(d.a, true);
    EXPECT_TRUE(d.label.IsUndoEmpty());
    EXPECT_EQ(d.label.ItemsCount(), 3);
}

// The label remembers items it found by number: a deleted item must not be found again, and the
// one an undo brings back must be, under the same number.
TEST(LabelDelete, ItemsFoundByNumberFollowDeletionUndoAndClearing) {
    Diagram d;
    const int32_t idA = d.a->InID(), idAB = d.ab->InID();
    ASSERT_EQ(d.label.SearchItem(idA, false), d.a);
    ASSERT_EQ(d.label.SearchItem(idAB, false), d.ab);

    d.label.DeleteItem(d.a, true);
    EXPECT_EQ(d.label.SearchItem(idA, false), nullptr);
    EXPECT_EQ(d.label.SearchItem(idAB, false), nullptr);

    d.label.Undo();
    EXPECT_EQ(d.label.SearchItem(idA, false), d.ByNumber(idA));
    EXPECT_EQ(d.label.SearchItem(idAB, false), d.ByNumber(idAB));
    ASSERT_NE(d.ByNumber(idA), nullptr);

    d.label.Clear(TQDXClearOpts{TQDXClearOpt::cleItems}, true);
    EXPECT_EQ(d.label.SearchItem(idA, false), nullptr);
}

} // namespace
} // namespace qdx::test
