/*
 * Makes edits on a label and steps back and forward through its history, checking which edits
 * merge into one step, which form a group, and what comes back after deletion, reordering or
 * clearing. Setters record a command on the item's label before they write the new value, and the
 * tests then read the item or count the steps. Many tests empty the history after building their
 * items, so that only the edits under test are on the stack.
 */
#include "label_fixture.h"

#include "runtime/model/undo_props.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// An area kind with a line style, a font flag and a centre, whose setters record as the
// drawing kinds' setters do.
class TStyled : public TArea, public IQDXStyle, public IQDXCenter {
public:
    explicit TStyled(TQDXBaseLabel* aOwner) : TArea(aOwner, TQDXItemType::itRectangle) {}

    TQDLineType GetLineType() const override { return fLineType; }
    void SetLineType(TQDLineType aValue) override {
        // An unchanged value returns before the command is made, so it leaves no step that would
        // undo nothing.
        if (aValue == fLineType) return;
        // The command is given the item and the slot but no value, so it has to be made while the
        // field still holds the old one.
        TQDXEnumValueCmd::AddCommand(this, TQDXEnumSlot::esLineType);
        fLineType = aValue;
    }
    float GetCenterX() const override { return fCX; }
    float GetCenterY() const override { return fCY; }
    int32_t GetBaseCenterX() const override { return 0; }
    int32_t GetBaseCenterY() const override { return 0; }
    // Unlike the line type, a centre is recorded even when the new value equals the old one.
    void SetCenterX(float aValue) override {
        TQDXFloatCmd::AddCommand(this, TQDXFloatSlot::fsCenterX);
        fCX = aValue;
    }
    void SetCenterY(float aValue) override {
        TQDXFloatCmd::AddCommand(this, TQDXFloatSlot::fsCenterY);
        fCY = aValue;
    }

    TQDLineType fLineType = TQDLineType::iiSolid;
    float fCX = 0, fCY = 0;
};

struct TUndoEvents {
    explicit TUndoEvents(TQDXBaseLabel& aLabel) {
        // The handler captures this, so the recorder must not be copied or moved while the label
        // can still call it.
        aLabel.OnUndoRedoEvent = [this](TQDXBaseLabel*, bool aUndo, bool aRedo) {
            fGot.emplace_back(aUndo, aRedo);
        };
    }
    std::vector<std::pair<bool, bool>> fGot;
};

// Counts by undoing, so the label is left in its oldest state with the steps ready for redo.
// Callers rely on this when they check the reverted values right after the count.
int32_t UndoDepth(TQDXBaseLabel& aLabel) {
    int32_t n = 0;
    while (!aLabel.IsUndoEmpty()) {
        aLabel.Undo();
        ++n;
    }
    return n;
}

TEST(Undo, RepeatedChangesOfOnePropertyMergeOthersDoNot) {
    TTestLabel label;
    auto* item = new TStyled(&label);
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);

    item->SetColor(0xFF0000FF);
    item->SetColor(0xFF00FF00);
    item->SetColor(0xFFFF0000);
    // The three colours merged into one step that kept the value from before the first, so a
    // single Undo goes from 0xFFFF0000 straight to the default black.
    label.Undo();
    EXPECT_EQ(item->GetColor(), 0xFF000000u);
    EXPECT_TRUE(label.IsUndoEmpty());

    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    item->SetColor(0xFF0000FF);
    // A change of another property between two colour changes keeps them apart: colour, line type,
    // colour make three steps.
    item->SetLineType(TQDLineType::ii0505);
    item->SetColor(0xFF00FF00);
    EXPECT_EQ(UndoDepth(label), 3);
    EXPECT_EQ(item->GetColor(), 0xFF000000u);
    EXPECT_EQ(item->GetLineType(), TQDLineType::iiSolid);

    // Flags and floats never merge.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    item->SetFilled(!item->GetFilled());
    item->SetFilled(!item->GetFilled());
    item->SetCenterX(4);
    item->SetCenterX(9);
    EXPECT_EQ(UndoDepth(label), 4);
    EXPECT_EQ(item->GetCenterX(), 0);
}

TEST(Undo, BatchIsUndoneAndRedoneAsOneGroup) {
    TTestLabel label;
    auto* item = new TStyled(&label);
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    // The three setters between BeginUpdate and EndUpdate share one group, so one Undo empties the
    // stack and one Redo brings all three values back.
    label.BeginUpdate(false);
    item->SetColor(0xFF112233);
    item->SetLineType(TQDLineType::ii11);
    item->SetCenterY(7);
    label.EndUpdate();

    label.Undo();
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_EQ(item->GetColor(), 0xFF000000u);
    EXPECT_EQ(item->GetLineType(), TQDLineType::iiSolid);
    EXPECT_EQ(item->GetCenterY(), 0);

    label.Redo();
    EXPECT_TRUE(label.IsRedoEmpty());
    EXPECT_EQ(item->GetColor(), 0xFF112233u);
    EXPECT_EQ(item->GetLineType(), TQDLineType::ii11);
    EXPECT_EQ(item->GetCenterY(), 7);
}

// Mended: a second gesture on the same property folded into the first, so one Undo reverted
// two edits; a step brought back by Redo absorbed the next edit the same way.
TEST(Undo, SealedStepsAreUndoneAndRedoneOneAtATime) {
    TTestLabel label;
    auto* item = new TStyled(&label);
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    item->SetColor(0xFF0000FF);
    item->SetColor(0xFF0000FE);
    // The two changes before the seal are already one step ending at 0xFF0000FE. The seal stops
    // the next colour from joining it, so the first Undo goes back to 0xFF0000FE and the second to
    // black.
    label.SealUndo();
    item->SetColor(0xFF00FF00);
    label.Undo();
    EXPECT_EQ(item->GetColor(), 0xFF0000FEu);
    label.Redo();
    EXPECT_EQ(item->GetColor(), 0xFF00FF00u);
    label.Undo();
    EXPECT_EQ(item->GetColor(), 0xFF0000FEu);
    label.Undo();
    EXPECT_EQ(item->GetColor(), 0xFF000000u);
    EXPECT_TRUE(label.IsUndoEmpty());

    // Undo, Redo, then a new change of the same property: two steps, not one.
    label.Redo();
    // Redo of the merged step lands on its last value; the 0xFF0000FF in between was not kept.
    EXPECT_EQ(item->GetColor(), 0xFF0000FEu);
    item->SetColor(0xFFFF0000);
    label.Undo();
    EXPECT_EQ(item->GetColor(), 0xFF0000FEu);
    label.Undo();
    EXPECT_EQ(item->GetColor(), 0xFF000000u);

    // A batch is one command: the change after it is a step of its own.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    label.BeginUpdate(true);
    item->SetColor(0xFF111111);
    label.EndUpdate();
    item->SetColor(0xFF222222);
    EXPECT_EQ(UndoDepth(label), 2);
}

// Mended: the drawing order changed without an undo step, so the next Undo took the last drawn
// item away instead.
TEST(Undo, BringToFrontAndSendToBackAreStepsOfTheirOwn) {
    TTestLabel label;
    TTestItem* a = label.AddItem();
    TTestItem* b = label.AddItem();
    TTestItem* c = label.AddItem();
    label.AddToSelection(a, false);
    label.BringToFront();
    ASSERT_EQ(label.GetItem(3), a);
    label.SetSelection(c, TQDXItemState::isSelected);
    label.SendToBack();
    ASSERT_EQ(label.GetItem(1), c);
    // Starting from a, b, c, bringing a to the front gives b, c, a, and sending c to the back
    // gives c, b, a. Position 1 is the back and position 3 the front.
    const std::vector<TQDXBaseItem*> front{c, b, a}, moved{b, c, a}, first{a, b, c};
    const auto order = [&] {
        return std::vector<TQDXBaseItem*>{label.GetItem(1), label.GetItem(2), label.GetItem(3)};
    };
    EXPECT_EQ(order(), front);
    label.Undo();
    EXPECT_EQ(order(), moved);
    label.Undo();
    EXPECT_EQ(order(), first);
    // Both undos touched the order alone: had either taken back a creation, fewer than three items
    // would be left.
    EXPECT_EQ(label.ItemsCount(), 3);
    label.Redo();
    EXPECT_EQ(order(), moved);
    label.Redo();
    EXPECT_EQ(order(), front);
}

TEST(Undo, CreationUndoneAndRedoneKeepsTheInternalNumber) {
    TTestLabel label;
    label.AddItem();
    TTestItem* item = label.AddItem(TQDXItemType::itLine);
    // SetBase adds no step of its own, so the next Undo takes the creation itself. Redo must then
    // bring back the point as it was when the item was taken away, not as it was when first
    // created.
    item->SetBase(2, 500, 700);
    const int32_t id = item->InID();

    label.Undo(); // the creation of the second item
    ASSERT_EQ(label.GetItemsCount(), 1);
    label.Redo();
    ASSERT_EQ(label.GetItemsCount(), 2);
    // The item is fetched from the label again after Redo and compared by its internal number, not
    // by the old pointer.
    TQDXBaseItem* back = label.GetItem(2);
    EXPECT_EQ(back->InID(), id);
    EXPECT_EQ(back->GetPoint(2), TQDXPto::DefineBase(500, 700));

    // Delete, undo, redo deletes it again.
    label.DeleteItem(back, true);
    label.Undo();
    EXPECT_EQ(label.GetItemsCount(), 2);
    label.Redo();
    EXPECT_EQ(label.GetItemsCount(), 1);
}

TEST(Undo, DeletedItemComesBackWithItsHistory) {
    TTestLabel label;
    TTestItem* first = label.AddItem();
    TTestItem* item = label.AddItem();
    const int32_t id = item->InID();
    item->SetColor(0xFF00AA00);
    label.DeleteItem(item, true);

    // The deletion is the newest step, so the first Undo brings the item back still in its changed
    // colour, and the colour step beneath it is undone only by the second.
    label.Undo();
    ASSERT_EQ(label.GetItemsCount(), 2);
    TQDXBaseItem* back = label.GetItem(2);
    EXPECT_EQ(back->InID(), id);
    EXPECT_EQ(back->GetColor(), 0xFF00AA00u);
    // The colour command was repointed to the recreated item.
    label.Undo();
    EXPECT_EQ(back->GetColor(), 0xFF000000u);
    EXPECT_EQ(label.GetItem(1), first);
}

TEST(Undo, ClearUndoRedoEmptiesBothStacksAndRestartsTheGroups) {
    TTestLabel label;
    TTestItem* item = label.AddItem();
    item->SetColor(0xFF0000FF);
    label.Undo();
    ASSERT_FALSE(label.IsRedoEmpty());
    // Attached only now, so the events of the edits above are not in the list.
    TUndoEvents events(label);
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_TRUE(label.IsRedoEmpty());
    ASSERT_FALSE(events.fGot.empty());
    // Both stacks are empty at this point and both flags are true, so true cannot be read as
    // saying that a step is available.
    EXPECT_EQ(events.fGot.back(), std::make_pair(true, true));

    item->SetColor(0xFF00FF00);
    EXPECT_EQ(label.UnReID(), 1); // the command took group 0
}

TEST(Undo, EmptyStacksDoNothingAndFireNothing) {
    TTestLabel label;
    TUndoEvents events(label);
    label.Undo();
    label.Redo();
    EXPECT_TRUE(events.fGot.empty());
}

TEST(Undo, NewEditEmptiesTheRedoStack) {
    TTestLabel label;
    TTestItem* a = label.AddItem();
    TTestItem* b = label.AddItem();
    const int32_t bId = b->InID();
    a->SetColor(0xFF0000FF);
    label.Undo(); // colour of a on the redo stack
    // The deletion is a new edit made while a colour waits for redo. The Redo below must therefore
    // do nothing, and the following Undo must bring back b.
    label.DeleteItem(b, true);
    // The redo stack would change a colour no one asked back; it is dropped instead.
    EXPECT_TRUE(label.IsRedoEmpty());
    label.Redo();
    EXPECT_EQ(a->GetColor(), 0xFF000000u);
    label.Undo();
    ASSERT_EQ(label.GetItemsCount(), 2);
    EXPECT_EQ(label.GetItem(2)->InID(), bId);
}

TEST(Undo, RestoresThroughTheRecordedRow) {
    TTestLabel label;
    auto* item = new TStyled(&label);
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    item->SetPenWidth(0.5f);
    item->SetAngle(TQDXAngle::ag90);
    item->SetBackColor(0xFF445566);
    item->SetPointX(1, 12.5f);
    // SetBase does not record, so the command is added by hand, and before the move, while point 2
    // still has its old place. Without it the count below would be 4 instead of 5.
    TQDXBasePosCmd::AddCommand(item, TQDXCmdKind::ckBasePos, 2);
    item->SetBase(2, 9000, 8000);
    EXPECT_EQ(UndoDepth(label), 5);
    EXPECT_FLOAT_EQ(item->GetPenWidth(), 0.1f);
    EXPECT_EQ(item->GetAngle(), TQDXAngle::ag0);
    EXPECT_EQ(item->GetPointX(1), 0);
    EXPECT_EQ(item->GetPoint(2), TQDXPto::DefineBase(0, 0));
    // And forward again.
    while (!label.IsRedoEmpty())
        label.Redo();
    EXPECT_FLOAT_EQ(item->GetPenWidth(), 0.5f);
    EXPECT_EQ(item->GetBackColor(), 0xFF445566u);
    EXPECT_EQ(item->GetPoint(2), TQDXPto::DefineBase(9000, 8000));
}

TEST(Undo, NothingIsRecordedWithoutTheOption) {
    TTestLabel label;
    TTestItem* item = label.AddItem();
    // The creation above was recorded while the option was still on, so it is cleared first; an
    // empty stack at the end then speaks only for the later edits.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    // This is a local copy of the options, so the exclusion takes effect only once SetOptions
    // hands it back.
    TQDXLabelOptions opts = label.Options();
    opts.Exclude(TQDXLabelOption::loUndoRedo);
    label.SetOptions(opts);
    item->SetColor(0xFF0000FF);
    label.AddItem();
    EXPECT_TRUE(label.IsUndoEmpty());
}

} // namespace
} // namespace qdx::test
