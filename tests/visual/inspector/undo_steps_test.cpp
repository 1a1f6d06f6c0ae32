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
#include "toolbar_kinds.h"
#include "visual/preview/preview.h"

#include <span>

namespace qdx::vcl::test {
namespace {

class UndoSteps : public CellWalk {
protected:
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
            QByteArray after = Saved();
            // A number the item refuses (a shape that would leave the label) is tried the other
            // way.
            if (after == before && IsNumber(KindOf(cell))) {
                Select(item);
                EditCell(cell, -1);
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
            EXPECT_TRUE(Saved() == before) << "one Undo gives back the document before the edit";
            fLabel->Redo();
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
    WalkEveryCell(kKinds);
    EXPECT_GT(fLabel->GetPreviewCount(), 0) << "the control drew the records";
}

} // namespace
} // namespace qdx::vcl::test
