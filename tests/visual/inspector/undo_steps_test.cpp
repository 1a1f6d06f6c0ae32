// Every edit a user makes through the inspector is one undo step. For every kind the tool bar
// makes, each editable cell of its rows is edited once as a user edits it: a number typed and
// Enter, a text typed, a list entry picked, a check clicked, an Align button pressed, a colour, a
// picture or a text chosen in the dialog the cell opens, the runs and columns of the dialogs that
// change an item as they go; then, with the editor open beside the inspector, the item is moved
// and resized by the arrow keys and dragged by its body. One Undo gives back the saved document
// of before the step byte for byte, one Redo that of after it, and undoing every step gives back
// the document of the start. The editor's kept sheet, redrawn only where a step reaches, shows
// after every step, Undo and Redo what a whole pass shows, with the undo on and off.

#include "cell_walk.h"
#include "runtime/core/msg.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "support/undo_stacks.h"
#include "support/visual/surface_grabs.h"
#include "toolbar_kinds.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/editor/rulers.h"
#include "visual/preview/preview.h"
#include "visual/render/partial_check.h"

#include <QColorDialog>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;
using qdx::test::TUndoStacks;
using qdx::test::UndoStacks;

class UndoSteps : public CellWalk {
protected:
    void TearDown() override {
        fEditor.reset();
        TPartialCheck::Enable(false);
        CellWalk::TearDown();
    }
    // The input rests after a step: a preview beside the inspector draws what changed, and the
    // editor's paint, through its kept sheet, shows what a whole pass of it shows (each partial
    // redraw on the way is compared with a whole pass too, partial_check.h).
    void Rest() {
        if (fFollowing != nullptr) fFollowing->CatchUp();
        if (!fEditor) return;
        TQDXBackEditor& surface = *fEditor->BackEditor();
        QApplication::processEvents();
        const QImage kept = PaintedSurface(surface), whole = FreshSurface(surface);
        EXPECT_EQ(kept, whole) << DifferingPixels(kept, whole)
                               << " pixels of the editor differ from a whole pass";
    }
    // The editor beside the inspector, the label fitted in it; with aUndo false the label
    // records no undo.
    void OpenEditor(bool aUndo) {
        TPartialCheck::Enable(true);
        fUndo = aUndo;
        TQDXLabelOptions options = fLabel->Options();
        aUndo ? options.Include(TQDXLabelOption::loUndoRedo)
              : options.Exclude(TQDXLabelOption::loUndoRedo);
        fLabel->SetOptions(options);
        fEditor = std::make_unique<TQDXEditor>();
        fEditor->resize(260, 190);
        fEditor->Rulers()->SetVisible({});
        fEditor->SetSnap({});
        fEditor->SetOrtoLines(false);
        fEditor->SetKestro(fLabel.get());
        fEditor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fEditor.get()));
        fEditor->SetZoom(TQDXZoom::zmFitAll);
    }
    TQDXBackEditor& Surface() { return *fEditor->BackEditor(); }
    // A spot of the sheet where a press takes the selected aItem by its body, the nearest to the
    // middle of its drawing: the topmost item picks it there, and no grip of the selection lies
    // near; else where it picks it on a grip (a point is all grip); none where it picks nowhere.
    std::optional<QPoint> BodySpot(const TQDXBaseItem& aItem) {
        TQDXBackEditor& surface = Surface();
        fLabel->FillSelPoints();
        const QRect area = surface.ItemArea(aItem) & surface.rect();
        const auto gap = static_cast<int32_t>(std::abs(surface.BaseMMX(3) - surface.BaseMMX(0)));
        const auto onSheet = [&](int64_t aX, int64_t aY) {
            return aX >= 0 && aY >= 0 && aX <= fLabel->Measure()->BaseWidth() &&
                   aY <= fLabel->Measure()->BaseHeight();
        };
        std::vector<QPoint> spots;
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2)
                spots.emplace_back(x, y);
        const QPoint middle = area.center();
        std::stable_sort(spots.begin(), spots.end(), [&](QPoint aOne, QPoint aOther) {
            return (aOne - middle).manhattanLength() < (aOther - middle).manhattanLength();
        });
        std::optional<QPoint> onGrip;
        for (const QPoint at : spots) {
            const int64_t bx = surface.BaseMMX(at.x()), by = surface.BaseMMY(at.y());
            if (!onSheet(bx, by)) continue;
            const TQDXBaseItem* top = nullptr;
            for (int32_t i = fLabel->ItemsCount(); i >= 1 && top == nullptr; --i)
                if (fLabel->GetItem(i)->Pick(bx, by, gap, true)) top = fLabel->GetItem(i);
            if (top != &aItem) continue;
            bool nearGrip = false;
            for (int32_t i = 1; i <= fLabel->GetSelPointCount() && !nearGrip; ++i) {
                const TQDSelectionValue point = fLabel->GetSelPoint(i);
                const QPoint grip(surface.CoordDX(true, point.X1), surface.CoordDY(true, point.Y1));
                nearGrip = (grip - at).manhattanLength() < 16;
            }
            if (!nearGrip) return at;
            if (!onGrip) onGrip = at;
        }
        return onGrip;
    }
    // The user's steps on the selected aItem in the editor: moves and resizes by the arrow keys
    // in each direction, and a drag by its body, which moves it.
    std::vector<std::pair<std::string, std::function<void()>>> MovesOf(TQDXBaseItem* aItem) {
        std::vector<std::pair<std::string, std::function<void()>>> moves;
        for (const auto& [mods, name] :
             {std::pair{Qt::ControlModifier, "Ctrl+"}, std::pair{Qt::ShiftModifier, "Shift+"}})
            for (const auto& [key, arrow] :
                 {std::pair{Qt::Key_Right, "Right"}, std::pair{Qt::Key_Down, "Down"},
                  std::pair{Qt::Key_Left, "Left"}, std::pair{Qt::Key_Up, "Up"}})
                moves.emplace_back(std::string(name) + arrow, [this, key = key, mods = mods] {
                    QTest::keyClick(&Surface(), key, mods);
                });
        moves.emplace_back("a drag", [this, aItem] {
            const std::optional<QPoint> from = BodySpot(*aItem);
            ASSERT_TRUE(from.has_value()) << "the item shows a spot to take";
            const QByteArray was = Saved();
            // Towards the middle of the sheet: a move that would take the item off the label is
            // refused.
            const QPoint middle(Surface().ScreenMMX(fLabel->Measure()->BaseWidth() / 2),
                                Surface().ScreenMMY(fLabel->Measure()->BaseHeight() / 2));
            const QPoint to =
                *from + QPoint(middle.x() < from->x() ? -9 : 9, middle.y() < from->y() ? -6 : 6);
            QTest::mousePress(&Surface(), Qt::LeftButton, {}, *from);
            QTest::mouseMove(&Surface(), (*from + to) / 2);
            QTest::mouseMove(&Surface(), to);
            QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, to);
            EXPECT_FALSE(Saved() == was) << "the drag moved the item";
        });
        return moves;
    }

    TQDXBasePreview* fFollowing = nullptr;
    std::unique_ptr<TQDXEditor> fEditor;
    bool fUndo = true;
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
        // Beside the editor, under a rectangle over most of the label: what a step redraws of the
        // item is drawn over it, and the item finds the painter as a whole pass leaves it after
        // the rectangle.
        if (fEditor) {
            const int64_t w = fLabel->Measure()->BaseWidth(), h = fLabel->Measure()->BaseHeight();
            TQDXFactory::AddBaseRectangle(fLabel.get(), 2000, 2000, w - 4000, h - 4000);
        }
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
        Rest();
        const QByteArray start = Saved();
        const std::vector<TCell> cells = Cells();
        int steps = 0, edits = 0;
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
            // A number the item refuses (a shape that would leave the label) is tried the other
            // way.
            if (Saved() == before && IsNumber(KindOf(cell))) {
                Select(item);
                EditCell(cell, -1);
                Rest();
            }
            if (!Undone(before, previous)) continue;
            ++steps;
            ++edits;
        }
        EXPECT_GE(2 * edits, static_cast<int>(cells.size())) << "most cells take an edit";
        if (fEditor)
            for (const auto& [name, move] : MovesOf(item)) {
                SCOPED_TRACE(name);
                Select(item);
                const QByteArray before = Saved();
                move();
                Rest();
                steps += Undone(before, previous) ? 1 : 0;
            }
        fLabel->ClearSelection(true);
        if (fUndo) {
            const QByteArray end = Saved();
            for (int i = 0; i < steps; ++i)
                fLabel->Undo();
            Rest();
            EXPECT_TRUE(Saved() == start) << "undoing every step gives back the start";
            for (int i = 0; i < steps; ++i)
                fLabel->Redo();
            Rest();
            EXPECT_TRUE(Saved() == end) << "redoing every step gives back the end";
        }
        // Beside the editor, each kind is walked alone: every pass draws the items of the label.
        if (fEditor)
            fLabel->Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems,
                                        TQDXClearOpt::cleUndoRedo},
                          true);
    }

    // After a step from aBefore, whether it changed the document. With the undo on, one Undo
    // gives back aBefore and one Redo what the step left, and aBefore is then the document before
    // the last step; a step that changed nothing (a factor its symbology fixes, an alignment its
    // kind keeps, a side a point has not) is none: Undo takes back the step before, aPrevious.
    bool Undone(const QByteArray& aBefore, QByteArray& aPrevious) {
        const QByteArray after = Saved();
        if (!fUndo) return after != aBefore;
        if (after == aBefore) {
            fLabel->Undo();
            Rest();
            EXPECT_TRUE(Saved() == aPrevious) << "a step that changed nothing is no step";
            fLabel->Redo();
            Rest();
            EXPECT_TRUE(Saved() == aBefore);
            return false;
        }
        fLabel->Undo();
        Rest();
        EXPECT_TRUE(Saved() == aBefore) << "one Undo gives back the document before the step";
        fLabel->Redo();
        Rest();
        EXPECT_TRUE(Saved() == after) << "one Redo gives back the document after it";
        aPrevious = aBefore;
        return true;
    }
};

// With the editor open: each kind's moves by the keys and its drag are one step each too.
TEST_F(UndoSteps, EveryInspectorEditOfEveryKindIsOneUndoStep) {
    OpenEditor(true);
    WalkEveryCell(kKinds);
    // The one message of the walk: the table's columns have no detail data to take fields from.
    EXPECT_EQ(fMessages, QStringList{TQDXMsg::GetDialogsValue(QStringLiteral("NoFields"))});
}

// The undo off: what each step notes for the views passes no undo recording.
TEST_F(UndoSteps, WithTheUndoOffEveryEditAndMoveOfEveryKindShowsAsAWholePass) {
    OpenEditor(false);
    WalkEveryCell(kKinds);
    EXPECT_TRUE(fLabel->IsUndoEmpty());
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
