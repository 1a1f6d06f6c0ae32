// Every edit a user makes through the inspector is one undo step. For every kind the tool bar
// makes, each editable cell of its rows is edited once as a user edits it: a number typed and
// Enter, a text typed, a list entry picked, a check clicked, an Align button pressed, a colour, a
// picture or a text chosen in the dialog the cell opens, the runs and columns of the dialogs that
// change an item as they go. One Undo gives back the saved document of before the edit byte for
// byte, one Redo that of after it, and undoing every edit gives back the document of the start.

#include "cell_walk.h"
#include "runtime/core/msg.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "support/undo_stacks.h"
#include "toolbar_kinds.h"
#include "visual/preview/preview.h"

#include <QColorDialog>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;
using qdx::test::TUndoStacks;
using qdx::test::UndoStacks;

class UndoSteps : public CellWalk {
protected:
    // The input rests after a step: a preview beside the inspector draws what changed.
    void Rest() {
        if (fFollowing != nullptr) fFollowing->CatchUp();
    }
    TQDXBasePreview* fFollowing = nullptr;
    // Opens the cell and leaves it holding the value it opened with: with aType the number
    // typed anew or the text's last character taken back and typed again, else the box closed
    // by Enter as it opened; the list's own entry picked, the Align button already down
    // pressed, the dialog's colour or text taken as it is. false for a cell that offers no such
    // edit (a check, a picture to pick).
    bool RetypeCell(const TCell& aCell, bool aType) {
        fInspector->VScroll(TInsScroll::scThumb, aCell.row);
        const std::optional<QPoint> at = PressPoint(aCell);
        if (!at) return false;
        const TJsonObject row = fInspector->Rows()[aCell.row];
        switch (KindOf(aCell)) {
        case TQDXInsProp::ipFloat:
        case TQDXInsProp::ipInt:
        case TQDXInsProp::ipAlpha: {
            Click(*at);
            EXPECT_TRUE(Box().fEditing);
            const QString shown = Box().sVal;
            if (aType) QTest::keyClicks(fInspector.get(), shown);
            Key(Qt::Key_Return);
            return true;
        }
        case TQDXInsProp::ipText:
        case TQDXInsProp::ipCode: {
            Click(*at);
            EXPECT_TRUE(Box().fEditing);
            const QString text = Box().sVal;
            if (aType && !text.isEmpty()) {
                Key(Qt::Key_Backspace);
                QTest::keyClicks(fInspector.get(), text.right(1));
            }
            Key(Qt::Key_Return);
            return true;
        }
        case TQDXInsProp::ipList: {
            Click(*at);
            QComboBox* list = fInspector->ComboList();
            if (!list->isVisible() || list->currentIndex() < 0) {
                fInspector->ExitControl();
                return false;
            }
            emit list->activated(list->currentIndex());
            return true;
        }
        case TQDXInsProp::ipAlignHorz:
        case TQDXInsProp::ipAlignHorzVert: {
            const bool vertical = aCell.button >= 3;
            if (row.value(vertical ? "Value2" : "Value1", -1) != aCell.button % 3) return false;
            Click(*at);
            return true;
        }
        case TQDXInsProp::ipBool:
        case TQDXInsProp::ipImage:
            return false;
        default:
            // The cells whose dialog the watch closes as it opened.
            Click(*at);
            return true;
        }
    }

    // Answers the dialogs the cells open with what they show: the colour as it is, the text as
    // it is, the runs and columns left alone.
    std::unique_ptr<TModalWatch> KeepDialogs() {
        return std::make_unique<TModalWatch>([this](QWidget* aModal) {
            if (auto* colors = qobject_cast<QColorDialog*>(aModal)) {
                colors->accept();
            } else if (auto* memo = qobject_cast<TfMem*>(aModal)) {
                QTest::mouseClick(memo->butOK(), Qt::LeftButton);
            } else if (qobject_cast<TfEdTable*>(aModal) != nullptr ||
                       qobject_cast<TfEdPoly*>(aModal) != nullptr) {
                Close(*aModal);
            } else if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
                fMessages << box->text();
                box->close();
            } else if (auto* dialog = qobject_cast<QDialog*>(aModal)) {
                dialog->reject();
            }
        });
    }

    // Edits every cell of each kind's rows once, each edit followed by one Undo and one Redo;
    // then undoes every edit and redoes every edit.
    void WalkEveryCell(std::span<const TKind> aKinds) {
        const auto watch = AnswerDialogs();
        for (const TKind& kind : aKinds) {
            SCOPED_TRACE(kind.fName);
            WalkCellsOf(kind);
        }
    }

    void WalkCellsOf(const TKind& aKind) {
        fMemo = aKind.fMemo;
        // The document as the step before each edit left it: at first, before the kind was made.
        QByteArray previous = Saved();
        TQDXBaseItem* item = nullptr;
        {
            // Made as the tool bar makes it: in one step, settled at its end.
            TQDXUpdateBatch batch(*fLabel, true);
            item = aKind.fMake(*fLabel);
        }
        ASSERT_NE(item, nullptr);
        Select(item);
        const QByteArray start = Saved();
        const std::vector<TCell> cells = Cells();
        int steps = 0;
        for (const TCell& cell : cells) {
            // The rows are described anew for every edit: an edit may add or drop rows below.
            Select(item);
            if (cell.row >= static_cast<int>(fInspector->Rows().size()) ||
                cell.prop > fInspector->Rows()[cell.row].value("N", 0))
                continue;
            const QString name =
                RowText(fInspector->Rows()[cell.row], "Name" + std::to_string(cell.prop));
            SCOPED_TRACE("\"" + name.toStdString() + "\", row " + std::to_string(cell.row) +
                         ", cell " + std::to_string(cell.prop) + ", button " +
                         std::to_string(cell.button));
            const QByteArray before = Saved();
            if (!EditCell(cell, 1)) continue;
            Rest();
            QByteArray after = Saved();
            // A number the item refuses (a shape that would leave the label) is tried the other
            // way.
            if (after == before && IsNumber(KindOf(cell))) {
                Select(item);
                EditCell(cell, -1);
                Rest();
                after = Saved();
            }
            if (after == before) {
                // What the item does not take (a factor its symbology fixes, an alignment its
                // kind keeps) is no step: Undo takes back the step before.
                fLabel->Undo();
                EXPECT_TRUE(Saved() == previous) << "an edit that changed nothing is no step";
                fLabel->Redo();
                EXPECT_TRUE(Saved() == before);
                continue;
            }
            ++steps;
            fLabel->Undo();
            Rest();
            EXPECT_TRUE(Saved() == before) << "one Undo gives back the document before the edit";
            fLabel->Redo();
            Rest();
            EXPECT_TRUE(Saved() == after) << "one Redo gives back the document after it";
            previous = before;
        }
        EXPECT_GE(2 * steps, static_cast<int>(cells.size())) << "most cells take an edit";
        const QByteArray end = Saved();
        for (int i = 0; i < steps; ++i)
            fLabel->Undo();
        EXPECT_TRUE(Saved() == start) << "undoing every edit gives back the start";
        for (int i = 0; i < steps; ++i)
            fLabel->Redo();
        EXPECT_TRUE(Saved() == end) << "redoing every edit gives back the end";
        fLabel->ClearSelection(true);
    }
};

TEST_F(UndoSteps, EveryInspectorEditOfEveryKindIsOneUndoStep) {
    WalkEveryCell(kKinds);
    // The one message of the walk: the table's columns have no detail data to take fields from.
    EXPECT_EQ(fMessages, QStringList{TQDXMsg::GetDialogsValue(QStringLiteral("NoFields"))});
}

// Mended: beside the preview control the copies it made of the records recorded undo commands,
// and freed them as it made new ones: the field picked could not be undone, and an Undo or Redo
// after a few edits of an arrow line ran a command on a freed copy.
TEST_F(UndoSteps, EveryInspectorEditBesideThePreviewControlIsOneUndoStep) {
    TQDXMeasure& sheet = *fLabel->Measure();
    sheet.SetLabelSizeMM(100, 50);
    sheet.SetNuHor(5);
    sheet.SetNuVer(2);
    sheet.SetMarLeft(5);
    TQDXPreview preview;
    preview.resize(400, 500);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.SetLabel(fLabel.get());
    fFollowing = &preview;
    WalkEveryCell(kKinds);
    fFollowing = nullptr;
    EXPECT_GT(fLabel->GetPreviewCount(), 0) << "the control drew the records";
}

// Mended: a cell closed on the value it opened with (X1 typed anew) left no undo step but marked
// the document modified, and a host asked to save what had not changed. On a freshly loaded
// document, every cell of every kind's rows left holding its own value leaves the document
// unmodified, with its undo and redo stacks as they were; a value of its own still marks it and
// is one step. A number typed anew passes through the values its first digits make, which an
// item may bound (a level's value by its maximum): what that changed is one step too.
TEST_F(UndoSteps, ACellLeftWithItsOwnValueLeavesTheDocumentUnmodified) {
    const auto watch = KeepDialogs();
    for (const TKind& kind : kKinds) {
        SCOPED_TRACE(kind.fName);
        fLabel->Clear(TQDXClearOpts{TQDXClearOpt::cleItems, TQDXClearOpt::cleSelection}, false);
        TQDXBaseItem* made = nullptr;
        {
            TQDXUpdateBatch batch(*fLabel, true);
            made = kind.fMake(*fLabel);
        }
        int32_t place = 0;
        for (int32_t i = 1; i <= fLabel->GetItemsCount(); ++i)
            if (fLabel->GetItem(i) == made) place = i;
        fLabel->LoadFromStream(Saved());
        const QByteArray loaded = Saved();
        Select(fLabel->GetItem(place));
        int typed = 0;
        for (const TCell& cell : Cells())
            for (const bool type : {false, true}) {
                Select(fLabel->GetItem(place));
                if (cell.row >= static_cast<int>(fInspector->Rows().size())) continue;
                SCOPED_TRACE(
                    "\"" +
                    RowText(fInspector->Rows()[cell.row], "Name" + std::to_string(cell.prop))
                        .toStdString() +
                    "\", row " + std::to_string(cell.row) + ", cell " + std::to_string(cell.prop) +
                    ", button " + std::to_string(cell.button) + (type ? ", typed" : ""));
                ASSERT_FALSE(fLabel->Modified());
                const TUndoStacks stacks = UndoStacks(*fLabel);
                if (!RetypeCell(cell, type)) continue;
                if (type && Saved() != loaded) {
                    EXPECT_TRUE(fLabel->Modified());
                    fLabel->Undo();
                    EXPECT_TRUE(Saved() == loaded) << "one step";
                    fLabel->LoadFromStream(loaded);
                    continue;
                }
                typed += type ? 1 : 0;
                EXPECT_TRUE(Saved() == loaded) << "the item holds what it held";
                EXPECT_FALSE(fLabel->Modified());
                EXPECT_EQ(UndoStacks(*fLabel), stacks);
                if (fLabel->Modified()) fLabel->LoadFromStream(loaded);
            }
        EXPECT_GT(typed, 0) << "most typed values come back";
        // The reverse: a value of its own marks the document and is one step.
        Select(fLabel->GetItem(place));
        const auto [row, prop] = CellOfKind(*fInspector, TQDXInsProp::ipFloat);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(EditCell({row, prop}, 1));
        if (Saved() == loaded) EditCell({row, prop}, -1);
        ASSERT_FALSE(Saved() == loaded);
        EXPECT_TRUE(fLabel->Modified());
        fLabel->Undo();
        EXPECT_TRUE(Saved() == loaded);
        EXPECT_TRUE(fLabel->IsUndoEmpty()) << "one step";
    }
}

} // namespace
} // namespace qdx::vcl::test
