/*
 * Checks what pasting does to a label's items and selection, and what undoing a deletion brings
 * back. Each test builds its own label and reads items and selection through indexes that start at
 * 1. The paste tests tell copies from originals by position, identity and offset.
 */
#include "visual/component/label_vcl.h"
#include "visual/renderers/line.h"

#include <gtest/gtest.h>
#include <set>

namespace qdx::vcl {
namespace {

TEST(PasteTest, AnEmptyCopyBufferKeepsTheSelection) {
    TQDXLabelVCL label;
    TQDXBaseItem* point = label.AddBasePoint(0, 0);
    label.AddToSelection(point, false);
    label.PasteSelection();
    ASSERT_EQ(label.GetSelectionCount(), 1);
    EXPECT_EQ(label.GetSelection(1), point);
    EXPECT_EQ(label.GetItemsCount(), 1);
}

TEST(PasteTest, PastedItemsAreExactlyTheNewSelection) {
    TQDXLabelVCL label;
    // This point stays unselected, so a paste that took the whole label would give 8 items instead
    // of 1 + 3 + 3 = 7. It also puts the originals at 2 to 4 and the copies at 5 to 7.
    label.AddBasePoint(0, 0);
    std::set<int32_t> originals;
    std::set<QString> ids;
    for (TQDXBaseItem* item : {label.AddBasePoint(1000, 2000), label.AddBaseLine(0, 0, 500, 500),
                               label.AddBasePoint(-100, 40)}) {
        label.AddToSelection(item, false);
        originals.insert(item->InID());
        ids.insert(item->GetID());
    }
    label.CopySelection();
    label.PasteSelection();

    const int64_t inc = label.BaseMoveInc();
    ASSERT_EQ(label.GetItemsCount(), 7);
    ASSERT_EQ(label.GetSelectionCount(), 3);
    for (int32_t i = 1; i <= 3; ++i) {
        const TQDXBaseItem* pasted = label.GetSelection(i);
        // For i = 1 this pairs original item 2 with pasted item 5, so the copies must keep the
        // order of the selection.
        const TQDXBaseItem* original = label.GetItem(i + 1);
        EXPECT_EQ(pasted, label.GetItem(i + 4)) << i;
        EXPECT_FALSE(originals.contains(pasted->InID())) << i;
        EXPECT_FALSE(ids.contains(pasted->GetID())) << i;
        EXPECT_EQ(pasted->GetPoint(1).bX(), original->GetPoint(1).bX() + inc) << i;
        EXPECT_EQ(pasted->GetPoint(1).bY(), original->GetPoint(1).bY() + inc) << i;
    }
}

TEST(PasteTest, UndoOfADeleteRecreatesTheRenderer) {
    TQDXLabelVCL label;
    TQDXBaseItem* line = label.AddBaseLine(10, 20, 3000, 4000);
    line->SetColor(0xFF0000FFu);
    // The id is taken before the deletion, as the pointer is not used after it.
    const int32_t id = line->InID();
    label.DeleteItem(line, true);
    ASSERT_EQ(label.GetItemsCount(), 0);
    label.Undo();
    ASSERT_EQ(label.GetItemsCount(), 1);
    // The cast proves that undo made the concrete line class again, not just some item with the
    // same data.
    auto* back = dynamic_cast<TQDXLine*>(label.GetItem(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->InID(), id);
    EXPECT_EQ(back->GetColor(), 0xFF0000FFu);
    EXPECT_EQ(back->GetPoint(2).bX(), 3000);
}

} // namespace
} // namespace qdx::vcl
