// Every edit a user makes through the inspector is one undo step. For every kind the tool bar
// makes, each editable cell of its rows is edited once as a user edits it: a number typed and
// Enter, a text typed, a list entry picked, a check clicked, an Align button pressed, a colour, a
// picture or a text chosen in the dialog the cell opens, the runs and columns of the dialogs that
// change an item as they go. One Undo gives back the saved document of before the edit byte for
// byte, one Redo that of after it, and undoing every edit gives back the document of the start.

#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/describe/inspector_grid.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "support/undo_stacks.h"
#include "support/visual/kinds_made.h"
#include "visual/dialogs/mem_dialog.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/dialogs/table_dialog.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/preview/preview.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qdx::vcl::test {
namespace {

using qdx::test::FormControl;
using qdx::test::KindsMade;
using qdx::test::TKindMade;
using qdx::test::TModalWatch;
using qdx::test::TUndoStacks;
using qdx::test::UndoStacks;

// One cell of a row: its row, its number in the row, and for the Align cells the button.
struct TCell {
    int row;
    int prop;
    int button = -1;
};

class UndoSteps : public InspectorTest {
protected:
    void SetUp() override {
        InspectorTest::SetUp();
        ASSERT_TRUE(fDir.isValid());
        // A second layer, a second dimension style and a data source give the lists a choice.
        new TQDXLayer(fLabel.get(), QStringLiteral("Second"), 0xFF000000, 0xFFFFFFFF);
        new TQDXDimStyle(fLabel.get(), QStringLiteral("Second"), 0xFF808080, 0xFF808080, true,
                         false);
        const QString csv = fDir.filePath(QStringLiteral("parts.csv"));
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Name,Number\nBolt,1\nNut,2\n");
        file.close();
        TQDXData& data = *fLabel->Data();
        ASSERT_TRUE(data.SetCsvData(csv, true, TQDXCsvSep::scvComma, TQDXCsvQuote::scqNone));
        data.SetDataSel(QStringLiteral("CsvFile"));
        data.SetLinkData(true);
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        fPicture = fDir.filePath(QStringLiteral("swatch.png"));
        ASSERT_TRUE(picture.save(fPicture));
    }

    TQDXInsProp KindOf(const TCell& aCell) const {
        return static_cast<TQDXInsProp>(
            fInspector->Rows()[aCell.row].value("Prop" + std::to_string(aCell.prop), 0) & 0x7F);
    }

    // The editable cells of the rows the selection shows, the Align cells once per button.
    std::vector<TCell> Cells() const {
        std::vector<TCell> cells;
        const TJsonArray& rows = fInspector->Rows();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int p = 1; p <= rows[r].value("N", 0); ++p) {
                const TCell cell{r, p};
                switch (KindOf(cell)) {
                case TQDXInsProp::ipAlignHorz:
                    for (int b = 0; b < 3; ++b)
                        cells.push_back({r, p, b});
                    break;
                case TQDXInsProp::ipAlignHorzVert:
                    for (int b = 0; b < 6; ++b)
                        cells.push_back({r, p, b});
                    break;
                case TQDXInsProp::ipRank:
                    break;
                default:
                    if (PressPoint(cell)) cells.push_back(cell);
                }
            }
        return cells;
    }

    // Where a press opens the cell, in viewport pixels; none for a cell that takes no press.
    std::optional<QPoint> PressPoint(const TCell& aCell) const {
        if (aCell.button < 0) return PressPointIn(*fInspector, aCell.row, aCell.prop);
        return QPoint(AlignButtonX(KindOf(aCell), aCell.button, fInspector->RightGap(), 96) + 11,
                      CellCentre(aCell.row, aCell.prop).y());
    }

    // A value of the number cell's range one step from its own, upwards for aWay 1 and
    // downwards for -1 where the range allows, as the user types it.
    QString OtherNumber(const TCell& aCell, int aWay) const {
        const TJsonObject& row = fInspector->Rows()[aCell.row];
        const std::string k = std::to_string(aCell.prop);
        const double now = row.value("Value" + k, 0.0);
        const double step = KindOf(aCell) == TQDXInsProp::ipFloat && row.value("I" + k, 0.0) > 0
                                ? row.value("I" + k, 0.0)
                                : 1.0;
        const double low = row.value("M" + k, 0.0), high = row.value("X" + k, 0.0);
        double value = std::clamp(now + aWay * step, low, high);
        if (std::abs(value - now) < step / 2) value = std::clamp(now - aWay * step, low, high);
        if (KindOf(aCell) == TQDXInsProp::ipFloat) return FormatRowFloat(row, "FE" + k, value);
        return QString::number(static_cast<int>(std::lround(value)));
    }

    // Edits the cell once as a user does, a number one step up or down by aWay; false when the
    // cell offers nothing else to choose.
    bool EditCell(const TCell& aCell, int aWay) {
        fInspector->VScroll(TInsScroll::scThumb, aCell.row);
        const std::optional<QPoint> at = PressPoint(aCell);
        if (!at) return false;
        const TJsonObject row = fInspector->Rows()[aCell.row];
        const std::string k = std::to_string(aCell.prop);
        switch (KindOf(aCell)) {
        case TQDXInsProp::ipFloat:
        case TQDXInsProp::ipInt:
        case TQDXInsProp::ipAlpha: {
            const QString typed = OtherNumber(aCell, aWay);
            Click(*at);
            EXPECT_TRUE(Box().fEditing);
            QTest::keyClicks(fInspector.get(), typed);
            Key(Qt::Key_Return);
            return true;
        }
        case TQDXInsProp::ipText:
        case TQDXInsProp::ipCode:
            Click(*at);
            EXPECT_TRUE(Box().fEditing);
            Type("7");
            Key(Qt::Key_Return);
            return true;
        case TQDXInsProp::ipList: {
            Click(*at);
            QComboBox* list = fInspector->ComboList();
            if (!list->isVisible() || list->count() < 2) {
                fInspector->ExitControl();
                return false;
            }
            const int other = (std::max(list->currentIndex(), 0) + 1) % list->count();
            list->setCurrentIndex(other);
            emit list->activated(other);
            return true;
        }
        case TQDXInsProp::ipAlignHorz:
        case TQDXInsProp::ipAlignHorzVert: {
            const bool vertical = aCell.button >= 3;
            if (row.value(vertical ? "Value2" : "Value1", -1) == aCell.button % 3) return false;
            Click(*at);
            return true;
        }
        default:
            // Checks, and the cells whose dialog the watch answers.
            Click(*at);
            return true;
        }
    }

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
    void WalkEveryCell(std::span<const TKindMade> aKinds) {
        const auto watch = AnswerDialogs();
        for (const TKindMade& kind : aKinds) {
            SCOPED_TRACE(kind.fName);
            WalkCellsOf(kind);
        }
    }

    void WalkCellsOf(const TKindMade& aKind) {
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

    // Answers the dialogs the cells open as a user does: something chosen or typed, then OK or
    // Close.
    std::unique_ptr<TModalWatch> AnswerDialogs() {
        return std::make_unique<TModalWatch>([this](QWidget* aModal) {
            if (qdx::test::AnswerColourOrFile(aModal, fHue, fPicture)) return;
            if (auto* memo = qobject_cast<TfMem*>(aModal)) {
                memo->MemText()->setPlainText(fMemo.isEmpty() ? memo->MemText()->toPlainText() +
                                                                    QStringLiteral(" more")
                                                              : fMemo);
                QTest::mouseClick(memo->butOK(), Qt::LeftButton);
            } else if (qobject_cast<TfEdTable*>(aModal) != nullptr) {
                QTest::keyClicks(FormControl<QLineEdit>(*aModal, "edHeaderText"),
                                 QStringLiteral("ab"));
                Close(*aModal);
            } else if (qobject_cast<TfEdPoly*>(aModal) != nullptr) {
                QTest::keyClicks(FormControl<QLineEdit>(*aModal, "edText"), QStringLiteral("ab"));
                Close(*aModal);
            } else if (auto* input = qobject_cast<QInputDialog*>(aModal)) {
                input->setTextValue(QStringLiteral("Qty"));
                input->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(aModal)) {
                fMessages << box->text();
                box->close();
            }
        });
    }
    static void Close(QWidget& aDialog) {
        auto* box = FormControl<QDialogButtonBox>(aDialog, "buttonBox");
        QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
    }

    // The saved document once the previews, where there are any, have drawn the step.
    QByteArray Saved() const {
        QApplication::processEvents();
        return SavedDocument(*fLabel);
    }
    static bool IsNumber(TQDXInsProp aKind) {
        return aKind == TQDXInsProp::ipFloat || aKind == TQDXInsProp::ipInt ||
               aKind == TQDXInsProp::ipAlpha;
    }

    QTemporaryDir fDir;
    QString fPicture;
    QString fMemo;
    int fHue = 0;
    QStringList fMessages;
};

TEST_F(UndoSteps, EveryInspectorEditOfEveryKindIsOneUndoStep) {
    WalkEveryCell(KindsMade());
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
    WalkEveryCell(KindsMade());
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
    for (const TKindMade& kind : KindsMade()) {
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
