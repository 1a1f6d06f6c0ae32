#pragma once

// Walks of the inspector's cells as a user edits them: for the selected item every editable cell
// of its rows, a number typed and Enter, a text typed, a list entry picked, a check clicked, an
// Align button pressed, a colour, a picture or a text chosen in the dialog the cell opens. The
// label has a second layer, a second dimension style and a CSV source, so the lists offer a
// choice.

#include "inspector_fixture.h"
#include "modal_watch.h"
#include "runtime/data/data.h"
#include "runtime/describe/inspector_grid.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/layer.h"
#include "visual/dialogs/mem_dialog.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/dialogs/table_dialog.h"
#include "visual/inspector/inspector_rows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qdx::vcl::test {

// One cell of a row: its row, its number in the row, and for the Align cells the button.
struct TCell {
    int row;
    int prop;
    int button = -1;
};

class CellWalk : public InspectorTest {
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

    // Answers the dialogs the cells open as a user does: something chosen or typed, then OK or
    // Close.
    std::unique_ptr<qdx::test::TModalWatch> AnswerDialogs() {
        return std::make_unique<qdx::test::TModalWatch>([this](QWidget* aModal) {
            if (qdx::test::AnswerColourOrFile(aModal, fHue, fPicture)) return;
            if (auto* memo = qobject_cast<TfMem*>(aModal)) {
                memo->MemText()->setPlainText(fMemo.isEmpty() ? memo->MemText()->toPlainText() +
                                                                    QStringLiteral(" more")
                                                              : fMemo);
                QTest::mouseClick(memo->butOK(), Qt::LeftButton);
            } else if (qobject_cast<TfEdTable*>(aModal) != nullptr) {
                QTest::keyClicks(qdx::test::FormControl<QLineEdit>(*aModal, "edHeaderText"),
                                 QStringLiteral("ab"));
                Close(*aModal);
            } else if (qobject_cast<TfEdPoly*>(aModal) != nullptr) {
                QTest::keyClicks(qdx::test::FormControl<QLineEdit>(*aModal, "edText"),
                                 QStringLiteral("ab"));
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
        auto* box = qdx::test::FormControl<QDialogButtonBox>(aDialog, "buttonBox");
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

} // namespace qdx::vcl::test
