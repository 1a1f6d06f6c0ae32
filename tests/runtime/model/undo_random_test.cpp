/*
 * Runs a label through hundreds of seeded random edits, then checks that undoing all of them gives
 * back the starting document byte for byte and that redoing them gives back the edited one.
 * TEditor keeps a reference to the label, so the test and the editor work on the same object. The
 * history has to be emptied once the starting items exist, since undo would otherwise take them
 * away too.
 */
#include "label_fixture.h"

#include "support/hex.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <random>

namespace qdx::test {
namespace {

// The whole document as the binary writer keeps it: items in their drawing order.
QByteArray Document(TTestLabel& aLabel) {
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    return bytes;
}

class TEditor {
public:
    // The seed fixes the generator, but the language leaves open how the distribution maps its
    // numbers and in which order two Pick arguments of one call run, so a seed is sure to repeat
    // its edits only under the same compiler and library.
    TEditor(TTestLabel& aLabel, uint32_t aSeed) : fLabel(aLabel), fRandom(aSeed) {}

    int Pick(int aFrom, int aTo) { return std::uniform_int_distribution<int>(aFrom, aTo)(fRandom); }

    TQDXBaseItem* AnyItem() {
        // Items count from 1, and a distribution from 1 to 0 is not allowed, so an empty label has
        // to be caught before Pick.
        if (fLabel.GetItemsCount() == 0) return nullptr;
        return fLabel.GetItem(Pick(1, fLabel.GetItemsCount()));
    }

    void Create() {
        TTestItem* item = fLabel.AddItem(TQDXItemType::itLine);
        item->SetBase(1, Pick(0, 30000), Pick(0, 20000));
        item->SetBase(2, Pick(0, 30000), Pick(0, 20000));
        item->UpdateBounds();
    }

    void ChangeProperty() {
        TQDXBaseItem* item = AnyItem();
        if (item == nullptr) return Create();
        switch (Pick(0, 4)) {
        case 0:
            item->SetColor(0xFF000000u | static_cast<uint32_t>(Pick(0, 7)));
            break;
        case 1:
            item->SetPenWidth(static_cast<float>(Pick(1, 9)) / 10);
            break;
        case 2:
            item->SetAngle(static_cast<TQDXAngle>(Pick(0, 3)));
            break;
        case 3:
            item->SetPointX(Pick(1, 2), static_cast<float>(Pick(0, 40)));
            break;
        default:
            item->SetPointY(Pick(1, 2), static_cast<float>(Pick(0, 30)));
            break;
        }
    }

    void Edit() {
        // Out of ten outcomes two create, one deletes, one calls BaseMove, one deletes a group,
        // two move a selection, one makes a mixed group, and 8 and 9 fall to a single property
        // change.
        switch (Pick(0, 9)) {
        case 0:
        case 1:
            Create();
            break;
        case 2:
            if (TQDXBaseItem* item = AnyItem()) fLabel.DeleteItem(item, true);
            break;
        case 6:
            if (TQDXBaseItem* item = AnyItem()) {
                const auto side = static_cast<TQDXMoveOpt>(Pick(1, 4));
                item->BaseMove(Pick(-3000, 3000), Pick(-3000, 3000), -1, -1, side, true);
            }
            break;
        case 7: {
            // Several deletions in one group: undone together, each back in its place.
            fLabel.BeginUpdate(false);
            // Each turn picks from what is left, and a turn on an emptied label deletes nothing.
            for (int i = Pick(2, 3); i > 0; --i)
                if (TQDXBaseItem* item = AnyItem()) fLabel.DeleteItem(item, true);
            fLabel.EndUpdate();
            break;
        }
        case 3:
        case 4:
            if (TQDXBaseItem* item = AnyItem()) {
                fLabel.SetSelection(item, TQDXItemState::isSelected);
                fLabel.MoveBaseSelection(Pick(-2000, 2000), Pick(-2000, 2000), false, true);
                fLabel.ClearSelection(false);
            }
            break;
        case 5: {
            fLabel.BeginUpdate(false);
            const int n = Pick(2, 4);
            for (int i = 0; i < n; ++i)
                Pick(0, 3) == 0 ? Create() : ChangeProperty();
            fLabel.EndUpdate();
            break;
        }
        default:
            ChangeProperty();
            break;
        }
    }

private:
    TTestLabel& fLabel;
    std::mt19937 fRandom;
};

TEST(UndoRandom, UndoingEverythingRestoresTheSavedDocumentAndRedoingTheEditedOne) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        TTestLabel label;
        TEditor editor(label, seed);
        for (int i = 0; i < 5; ++i)
            editor.Create();
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        const QByteArray saved = Document(label);

        for (int i = 0; i < 300; ++i)
            editor.Edit();
        const QByteArray edited = Document(label);
        // Equal documents would let both comparisons below pass even if undo and redo did nothing.
        ASSERT_NE(saved, edited);

        while (!label.IsUndoEmpty())
            label.Undo();
        EXPECT_EQ(ToHex(Document(label)), ToHex(saved));

        while (!label.IsRedoEmpty())
            label.Redo();
        EXPECT_EQ(ToHex(Document(label)), ToHex(edited));
    }
}

} // namespace
} // namespace qdx::test
