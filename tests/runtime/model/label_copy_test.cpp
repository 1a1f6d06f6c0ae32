/*
 * Checks copying, pasting and reading a label's selection, and creating items through the label.
 * The fixture selects three items in an order that differs from their place in the label, so that
 * a mix-up of the two orders shows. CopySelection writes the selected items' records to a buffer,
 * and PasteSelection builds new items from it, which become the selection and form one undo step.
 */
#include "document_fixture.h"

#include "runtime/core/item_kinds.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// The expected bytes come from the item's own WriteData, so the tests check how the buffer is put
// together and not the format of a record.
QByteArray RecordOf(const TQDXBaseItem& aItem) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    aItem.WriteData(writer);
    return bytes;
}

class CopyBuffer : public testing::Test {
protected:
    void SetUp() override {
        fItems.push_back(fLabel.AddBasePoint(10000, 5000));
        fItems.push_back(fLabel.AddBaseLine(20000, 10000, 30000, 12000));
        fItems.push_back(fLabel.AddBaseRectangle(30000, 15000, 8000, 4000));
        // Selection order differs from the item order.
        fLabel.AddToSelection(fItems[2], false);
        fLabel.AddToSelection(fItems[0], false);
        fLabel.AddToSelection(fItems[1], false);
    }

    TTestLabel fLabel;
    std::vector<TQDXBaseItem*> fItems;
};

TEST_F(CopyBuffer, HoldsTheCountThenTheRecordsInSelectionOrder) {
    fLabel.CopySelection();
    // The count is four bytes with the lowest first, so three items give 03 00 00 00.
    const QByteArray expected =
        FromHex("03 00 00 00") + RecordOf(*fItems[2]) + RecordOf(*fItems[0]) + RecordOf(*fItems[1]);
    EXPECT_EQ(ToHex(fLabel.CopyBuffer()), ToHex(expected));

    // A second copy replaces the first.
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(fItems[1], false);
    fLabel.CopySelection();
    EXPECT_EQ(ToHex(fLabel.CopyBuffer()), ToHex(FromHex("01 00 00 00") + RecordOf(*fItems[1])));
}

TEST_F(CopyBuffer, PasteGivesNewIdentifiersOffsetsAndSelects) {
    fLabel.CopySelection();
    TRecorder view(TQDDestUpdate::duEditor);
    fLabel.Attach(&view);
    view.fGot.clear();
    // MaxID is the number the next item will get, so it has to be read before the paste uses it
    // up.
    const int32_t nextID = fLabel.MaxID();
    ASSERT_EQ(fLabel.BaseMoveInc(), 2000);

    fLabel.PasteSelection();

    ASSERT_EQ(fLabel.ItemsCount(), 6);
    ASSERT_EQ(fLabel.SelectionCount(), 3);
    // Copy i comes from fItems[originals[i]], as the buffer follows the selection. Copy 1 is thus
    // made from the point at 10000, 5000 and lands at 12000, 7000.
    const int originals[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        // Positions count from 1: the originals hold 1 to 3 and the copies follow at 4 to 6.
        TQDXBaseItem* pasted = fLabel.GetItem(4 + i);
        const TQDXBaseItem* original = fItems[static_cast<size_t>(originals[i])];
        EXPECT_EQ(fLabel.GetSelection(1 + i), pasted);
        EXPECT_EQ(pasted->InID(), nextID + i);
        EXPECT_EQ(pasted->ItemType(), original->ItemType());
        // The visible name is the type's name and the number padded to three digits, so number 4
        // ends in 004.
        EXPECT_EQ(pasted->GetID(),
                  NameItem(original->ItemType()) +
                      QStringLiteral("%1").arg(nextID + i, 3, 10, QLatin1Char('0')));
        for (int32_t p = 1; p <= original->NumPoints(); ++p) {
            EXPECT_EQ(pasted->GetPoint(p).bX(), original->GetPoint(p).bX() + fLabel.BaseMoveInc());
            EXPECT_EQ(pasted->GetPoint(p).bY(), original->GetPoint(p).bY() + fLabel.BaseMoveInc());
        }
        EXPECT_EQ(pasted->State(), TQDXItemState::isSelected);
        EXPECT_EQ(original->State(), TQDXItemState::isNormal);
    }
    // The originals left the selection first.
    EXPECT_EQ(view.Codes().front(), TQDChange::chClearSelect);
    EXPECT_EQ(view.Count(TQDChange::chSelect), 1);
    EXPECT_FALSE(fLabel.HasState(TQDXLabelState::lsPaste));
    EXPECT_TRUE(fLabel.Options().Contains(TQDXLabelOption::loUndoRedo));
    fLabel.Detach(&view);
}

// Mended: the paste recorded nothing, so Undo took the last drawn item away and left the copies.
TEST_F(CopyBuffer, UndoOfAPasteTakesExactlyTheCopiesAway) {
    fLabel.CopySelection();
    fLabel.PasteSelection();
    ASSERT_EQ(fLabel.ItemsCount(), 6);
    fLabel.Undo();
    ASSERT_EQ(fLabel.ItemsCount(), 3);
    // Pointers are compared, so the originals must be the same objects, not equal replacements.
    for (size_t i = 0; i < fItems.size(); ++i)
        EXPECT_EQ(fLabel.GetItem(static_cast<int32_t>(i) + 1), fItems[i]);
    fLabel.Redo();
    EXPECT_EQ(fLabel.ItemsCount(), 6);

    // Paste, delete one copy, undo twice: the copy comes back, then all copies go.
    fLabel.Undo();
    fLabel.PasteSelection();
    TQDXBaseItem* copy = fLabel.GetItem(6);
    // The paste left its three copies selected; without this, DeleteSelection would remove them
    // all and not just the last.
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(copy, false);
    fLabel.DeleteSelection();
    ASSERT_EQ(fLabel.ItemsCount(), 5);
    fLabel.Undo();
    EXPECT_EQ(fLabel.ItemsCount(), 6);
    fLabel.Undo();
    ASSERT_EQ(fLabel.ItemsCount(), 3);
    for (size_t i = 0; i < fItems.size(); ++i)
        EXPECT_EQ(fLabel.GetItem(static_cast<int32_t>(i) + 1), fItems[i]);
}

TEST_F(CopyBuffer, PasteOfAnEmptyBufferDoesNothing) {
    TRecorder view(TQDDestUpdate::duEditor);
    fLabel.Attach(&view);
    view.fGot.clear();
    // Nothing was copied, so the paste must stop before it clears the selection or notifies a
    // view.
    fLabel.PasteSelection();
    EXPECT_EQ(fLabel.ItemsCount(), 3);
    EXPECT_EQ(fLabel.SelectionCount(), 3);
    EXPECT_TRUE(view.fGot.empty());
    // The recorder is local and dies before the fixture's label, so it must be detached first.
    fLabel.Detach(&view);
}

TEST_F(CopyBuffer, ReadSelectionAppendsEveryItemsRowsInSelectionOrder) {
    const TQDXInpectorBaseTypes base{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer};
    const TQDXInpectorTypes types{};
    TJsonArray expected = TJsonArray::array();
    for (int i : {2, 0, 1})
        fItems[static_cast<size_t>(i)]->JsonInspector(base, types, expected);
    TJsonArray rows = TJsonArray::array();
    fLabel.ReadSelection(base, types, rows);
    // Two empty arrays would compare equal and prove nothing.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows, expected);
}

TEST(LabelFactory, CreatedItemIsListedNumberedAndUndoable) {
    TTestLabel label;
    label.AddBasePoint(1, 1);
    const int32_t next = label.MaxID();
    TQDXBaseItem* item = label.AddBaseFlow(1000, 2000, 3000, 4000, TQDXFlowType::ftDecision);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(label.GetItem(label.ItemsCount()), item);
    EXPECT_EQ(item->InID(), next);
    // The third argument is a width: 1000 + 3000 puts the second point at 4000.
    EXPECT_EQ(item->GetPoint(2).bX(), 4000);
    label.Undo();
    EXPECT_EQ(label.ItemsCount(), 1);
}

} // namespace
} // namespace qdx::test
