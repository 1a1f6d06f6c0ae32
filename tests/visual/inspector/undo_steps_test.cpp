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
#include "runtime/symbols/lib_symbol.h"
#include "visual/dialogs/mem_dialog.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/dialogs/table_dialog.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/preview/preview.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/image.h"
#include "visual/renderers/level.h"
#include "visual/renderers/line.h"
#include "visual/renderers/link.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/point.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/sector.h"
#include "visual/renderers/symbol.h"

#include <QApplication>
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
using qdx::test::TModalWatch;

// One kind of the tool bar: how it is made on the label, the item selected for the walk, and
// the text its Text dialog gets when a " more" added to its own would not do.
struct TKind {
    const char* fName;
    std::function<TQDXBaseItem*(TQDXLabelVCL&)> fMake;
    QString fMemo = {};
};

TQDXBaseItem* PolyTextWithRuns(TQDXLabelVCL& aLabel) {
    TQDXPolyText* poly = TQDXFactory::AddBasePolyText(&aLabel, 10000, 10000);
    poly->AddElement(QStringLiteral("Lot"), QString());
    poly->AddElement(QStringLiteral("42"), QString());
    return poly;
}

// Two flowchart shapes joined by a link; the first one, or the link.
TQDXBaseItem* FlowsAndLink(TQDXLabelVCL& aLabel, bool aLink) {
    TQDXFlow* from =
        TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 20000, 10000, TQDXFlowType::ftProcess);
    TQDXFlow* to =
        TQDXFactory::AddBaseFlow(&aLabel, 50000, 40000, 20000, 10000, TQDXFlowType::ftDecision);
    from->SetText(QStringLiteral("Start"));
    TQDXLink* link = TQDXFactory::AddBaseLink(&aLabel, from->InID(), to->InID(), 2, 4,
                                              TQDLinkType::ltLeftRightTopBottom);
    return aLink ? static_cast<TQDXBaseItem*>(link) : from;
}

TQDXBaseItem* PlacedSymbol(TQDXLabelVCL& aLabel) {
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("Mark"), QStringLiteral("Tests"),
                                           QString(), TQDXUnits::unMM, 0, 0);
    symbol->Rectangle(-5, -5, 5, 5, 0);
    aLabel.AddSymbol(symbol.release(), true);
    return TQDXFactory::AddBaseSymbol(&aLabel, 40000, 40000);
}

const TKind kKinds[] = {
    {"point", [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePoint(&l, 20000, 20000); }},
    {"line",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseLine(&l, 10000, 10000, 60000, 30000); }},
    {"arrow line",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseArrowLine(&l, 10000, 10000, 60000, 30000); }},
    {"rectangle",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseRectangle(&l, 10000, 10000, 30000, 20000); }},
    {"polyline",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBasePolyLine(&l, {10000, 10000, 30000, 30000, 50000, 10000});
     }},
    {"arc",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseArc(&l, 40000, 40000, 15000, 0, 90); }},
    {"polygon",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBasePolygon(&l, {10000, 10000, 40000, 10000, 25000, 40000});
     }},
    {"Bezier curve",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseBezier(
             &l, {10000, 40000, 20000, 10000, 40000, 10000, 50000, 40000});
     }},
    {"circle", [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseCircle(&l, 40000, 40000, 15000); }},
    {"ellipse",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseEllipse(&l, 40000, 40000, 20000, 10000); }},
    {"sector",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseSector(&l, 40000, 40000, 15000, 0, 120); }},
    {"text",
     [](TQDXLabelVCL& l) {
         TQDXText* text = TQDXFactory::AddBaseText(&l, 10000, 20000);
         text->SetText(QStringLiteral("Layout probe"));
         return text;
     }},
    {"paragraph",
     [](TQDXLabelVCL& l) {
         TQDXParagraph* paragraph = TQDXFactory::AddBaseParagraph(&l, 10000, 10000, 40000, 20000);
         paragraph->SetText(QStringLiteral("Two words"));
         return paragraph;
     }},
    {"rich text",
     [](TQDXLabelVCL& l) {
         TQDXRichText* rich = TQDXFactory::AddBaseRichText(&l, 10000, 10000, 40000, 20000);
         rich->SetText(QStringLiteral("Hello <B>world</B>"));
         return rich;
     }},
    {"barcode",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseBarcode(&l, 10000, 10000, "590123412345", TQDXBarType::btEAN13);
     }},
    {"PDF417", [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePDF417(&l, 10000, 10000, "Hi"); }},
    {"Data Matrix",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseDataMatrix(&l, 10000, 10000, "Hi"); }},
    {"QR Code",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseQRCode(&l, 10000, 10000, QStringLiteral("Hi"));
     }},
    {"picture",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseImage(&l, 10000, 10000, 30000, 20000, QString());
     }},
    {"flowchart shape with a link", [](TQDXLabelVCL& l) { return FlowsAndLink(l, false); }},
    {"link", [](TQDXLabelVCL& l) { return FlowsAndLink(l, true); }},
    {"table",
     [](TQDXLabelVCL& l) {
         TQDXTable* table = TQDXFactory::AddBaseTable(&l, 10000, 10000, 60000, 30000);
         table->AddColumn(QStringLiteral("Part"), QString());
         return table;
     }},
    {"poly text", PolyTextWithRuns},
    {"rank",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseRank(&l, 10000, 10000, 40000, 8000); }},
    {"Nutri-Score",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseNutriScore(&l, 10000, 10000, 40000, 20000);
     }},
    {"level", [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseLevel(&l, 40000, 40000, 15000); }},
    {"symbol", PlacedSymbol},
    {"dimension",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseDim(&l, 10000, 40000, 50000, 40000, 30000, 30000);
     }},
    {"radius",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseDimRadial1(&l, 40000, 40000, 15000, 0.5f); }},
    {"diameter",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseDimDiameter1(&l, 40000, 40000, 15000, 0.5f);
     }},
    {"angle",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseDimAngle(&l, 10000, 10000, 50000, 10000, 10000, 10000, 40000,
                                             40000, 40000, 20000);
     }},
    {"package",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePackage(&l, 10000, 10000, 60000, 40000); },
     QStringLiteral("w: 300\nl: 200\nh: 100")},
};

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
