// A field picked in the inspector's Field list, in a host window with the editor, the inspector
// and the previews on one label: one Undo takes the pick back and one Redo brings it again, byte
// for byte, whatever previews are open and on whatever sheet. What the previews make and fill
// from the data is theirs: it never enters the undo history nor marks the document modified.

#include "design_host.h"
#include "inspector_fixture.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/editing/act.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/inspector/inspector_rows.h"
#include "visual/preview/preview.h"
#include "visual/preview/preview_window.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/rich_text.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace qdx::vcl::test {
namespace {

// The kinds whose rows hold a Field list.
struct TBoundKind {
    const char* fName;
    std::function<TQDXBaseItem*(TQDXLabelVCL&)> fMake;
};

const TBoundKind kBoundKinds[] = {
    {"arrow line",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseArrowLine(&l, 5000, 5000, 30000, 15000); }},
    {"text", [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseText(&l, 5000, 5000); }},
    {"paragraph",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseParagraph(&l, 5000, 5000, 30000, 15000); }},
    {"rich text",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseRichText(&l, 5000, 5000, 30000, 15000); }},
    {"barcode",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseBarcode(&l, 5000, 5000, "12345678", TQDXBarType::btCODE128B);
     }},
    {"QR Code",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseQRCode(&l, 5000, 5000, QStringLiteral("7"));
     }},
    {"Data Matrix",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseDataMatrix(&l, 5000, 5000, "7"); }},
    {"PDF417", [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePDF417(&l, 5000, 5000, "7"); }},
    {"Nutri-Score",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseNutriScore(&l, 5000, 5000, 30000, 15000); }},
};

// The sheet of 5 x 2 labels and the main job's A4 sheet of 7 x 3.
enum class TSheetCase { scTenLabels, scMainJob };
// Which previews are open while the field is picked and taken back.
enum class TPreviews { pvControl, pvWindow, pvBoth };

void UsePickSheet(TQDXLabelVCL& aLabel, TSheetCase aSheet) {
    TQDXMeasure& sheet = *aLabel.Measure();
    if (aSheet == TSheetCase::scTenLabels) {
        sheet.SetLabelSizeMM(100, 50);
        sheet.SetNuHor(5);
        sheet.SetNuVer(2);
        sheet.SetMarLeft(5);
        return;
    }
    sheet.SetPaperSizeMM(210, 297);
    sheet.SetLabelSizeMM(63.5f, 38.1f);
    sheet.SetNuHor(7);
    sheet.SetNuVer(3);
    sheet.SetMarLeft(7.2f);
    sheet.SetMarTop(15.1f);
    sheet.SetDiHor(2.5f);
    sheet.SetDiVer(0);
}

// A design host on the sheet, 30 records of Name;Number linked unless aData is false.
class PreviewsHost : public TDesignHost {
public:
    PreviewsHost(TSheetCase aSheet, bool aControl, bool aData = true) {
        UsePickSheet(fLabel, aSheet);
        EXPECT_TRUE(fDir.isValid());
        if (aData) LinkParts(fLabel, QDir(fDir.path()), TQDXCsvSep::scvSemicolon);
        ShowHost(aControl);
    }

    // Opens the preview window beside the host, as a host that shows it without waiting does.
    void OpenWindow() {
        fWindow = std::make_unique<TfPreview>(&fHost);
        fWindow->Ini(&fLabel);
        fWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fWindow.get()));
    }

    void CloseWindow() {
        fWindow->close();
        fWindow.reset();
        QApplication::processEvents();
    }

    // The Field list among the selected item's rows: its row and its number in the row.
    std::pair<int, int> FieldCell() const {
        const TJsonArray& rows = fInspector->Rows();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int p = 1; p <= rows[r].value("N", 0); ++p) {
                const int list = rows[r].value("List" + std::to_string(p), -1);
                for (const TQDListProp fields : {TQDListProp::lpField, TQDListProp::lpFieldTxt,
                                                 TQDListProp::lpFieldInt, TQDListProp::lpFieldNum})
                    if (list == static_cast<int>(fields)) return {r, p};
            }
        return {-1, -1};
    }

    // Picks aField in the selected item's Field list.
    void PickField(const QString& aField) {
        const auto [row, prop] = FieldCell();
        ASSERT_GE(row, 0);
        fInspector->VScroll(TInsScroll::scThumb, row);
        QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {},
                          CellCentreIn(*fInspector, row, prop));
        QComboBox* list = fInspector->ComboList();
        ASSERT_TRUE(list->isVisible());
        const int entry = list->findText(QLatin1Char('~') + aField);
        ASSERT_GE(entry, 0);
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }

    // Draws a two-point item with the tool of aAction, from aFrom to aTo in base units.
    TQDXBaseItem* DrawWithTool(TQDXEdAction aAction, QPoint aFrom, QPoint aTo) {
        TQDXBackEditor& surface = *fEditor->BackEditor();
        const auto at = [&surface](QPoint aBase) {
            return QPoint(surface.ScreenMMX(aBase.x()), surface.ScreenMMY(aBase.y()));
        };
        const int32_t count = fLabel.ItemsCount();
        fLabel.SetAction(aAction);
        QTest::mouseClick(&surface, Qt::LeftButton, {}, at(aFrom));
        QTest::mouseMove(&surface, at(aTo));
        QTest::mouseClick(&surface, Qt::LeftButton, {}, at(aTo));
        fLabel.SetAction(TQDXEdAction::eaSelection);
        return fLabel.ItemsCount() == count + 1 ? fLabel.GetItem(count + 1) : nullptr;
    }

    // Clicks the check captioned with the catalogue's word aWord among the selection's rows.
    void ClickCheck(const char* aWord) {
        const QString caption = TQDXMsg::GetPropValue(QString::fromLatin1(aWord));
        const TJsonArray& rows = fInspector->Rows();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int p = 1; p <= rows[r].value("N", 0); ++p)
                if (RowText(rows[r], "Name" + std::to_string(p)) == caption) {
                    fInspector->VScroll(TInsScroll::scThumb, r);
                    const std::optional<QPoint> at = PressPointIn(*fInspector, r, p);
                    ASSERT_TRUE(at.has_value());
                    QTest::mouseClick(fInspector->viewport(), Qt::LeftButton, {}, *at);
                    return;
                }
        ADD_FAILURE() << "no check " << aWord;
    }

    // The document saved after the previews have drawn what the step left.
    QByteArray Settled() {
        QApplication::processEvents();
        return SavedDocument(fLabel);
    }

    std::unique_ptr<TfPreview> fWindow;
};

struct TPickCase {
    const char* fName;
    TSheetCase fSheet;
    TPreviews fPreviews;
};

const TPickCase kPickCases[] = {
    {"ten labels, control", TSheetCase::scTenLabels, TPreviews::pvControl},
    {"ten labels, window", TSheetCase::scTenLabels, TPreviews::pvWindow},
    {"ten labels, both", TSheetCase::scTenLabels, TPreviews::pvBoth},
    {"main job, control", TSheetCase::scMainJob, TPreviews::pvControl},
    {"main job, window", TSheetCase::scMainJob, TPreviews::pvWindow},
    {"main job, both", TSheetCase::scMainJob, TPreviews::pvBoth},
};

TEST(FieldPickBesidePreviews, OneUndoAndOneRedoOfTheFieldPickOnEveryBoundKind) {
    for (const TPickCase& pick : kPickCases)
        for (const TBoundKind& kind : kBoundKinds) {
            SCOPED_TRACE(std::string(pick.fName) + ", " + kind.fName);
            PreviewsHost host(pick.fSheet, pick.fPreviews != TPreviews::pvWindow);
            TQDXBaseItem* item = nullptr;
            {
                TQDXUpdateBatch batch(host.fLabel, true);
                item = kind.fMake(host.fLabel);
            }
            host.fLabel.ClearSelection(false);
            host.fLabel.AddToSelection(item, true);
            if (pick.fPreviews != TPreviews::pvControl) host.OpenWindow();
            const QByteArray before = host.Settled();
            const QByteArray beforeJson = host.fLabel.GetJsonUtf8(false);

            host.PickField(QStringLiteral("Number"));
            const QByteArray after = host.Settled();
            const QByteArray afterJson = host.fLabel.GetJsonUtf8(false);
            auto* bound = dynamic_cast<IQDXData*>(item);
            ASSERT_NE(bound, nullptr);
            EXPECT_EQ(bound->FillName(), QStringLiteral("Number"));
            EXPECT_NE(after, before);

            host.fLabel.Undo();
            EXPECT_TRUE(host.Settled() == before) << "one Undo takes the pick back";
            EXPECT_EQ(host.fLabel.GetJsonUtf8(false), beforeJson);
            EXPECT_NE(bound->FillName(), QStringLiteral("Number"));
            host.fLabel.Redo();
            EXPECT_TRUE(host.Settled() == after) << "one Redo brings it again";
            EXPECT_EQ(host.fLabel.GetJsonUtf8(false), afterJson);
            host.fLabel.Undo();
            host.fLabel.Undo();
            EXPECT_EQ(host.fLabel.ItemsCount(), 0) << "the second Undo takes the item away";
            QApplication::processEvents();
            EXPECT_TRUE(host.fLabel.IsUndoEmpty()) << "and the history is empty";
        }
}

// A text bound to a CSV field (or a plain one, without data), saved as JSON and loaded into a
// host whose previews then draw it, turn its pages and close: nothing was edited.
TEST(FieldPickBesidePreviews, ADocumentOnlyLookedAtStaysUnmodified) {
    struct TCase {
        const char* fName;
        bool fData;
        TPreviews fPreviews;
    };
    const TCase cases[] = {
        {"bound, control", true, TPreviews::pvControl},
        {"bound, window", true, TPreviews::pvWindow},
        {"bound, both", true, TPreviews::pvBoth},
        {"plain, both", false, TPreviews::pvBoth},
    };
    for (const TCase& look : cases) {
        SCOPED_TRACE(look.fName);
        QString file;
        QTemporaryDir dir;
        {
            PreviewsHost author(TSheetCase::scTenLabels, false, look.fData);
            TQDXText* text = TQDXFactory::AddBaseText(&author.fLabel, 5000, 5000);
            text->SetText(QStringLiteral("Part"));
            if (look.fData) text->SetData(TQDXFillType::ftField, QStringLiteral("Name"), {});
            file = dir.filePath(QStringLiteral("bound.json"));
            author.fLabel.SaveToFile(file, TQDXExt::lfJSON);
            PreviewsHost reader(TSheetCase::scTenLabels, look.fPreviews != TPreviews::pvWindow,
                                false);
            reader.fLabel.LoadFromFile(file);
            QApplication::processEvents();
            EXPECT_FALSE(reader.fLabel.Modified()) << "loaded";
            EXPECT_TRUE(reader.fLabel.IsUndoEmpty());
            if (look.fPreviews != TPreviews::pvControl) {
                reader.OpenWindow();
                EXPECT_FALSE(reader.fLabel.Modified()) << "the window opened";
                QTest::mouseClick(reader.fWindow->butNext(), Qt::LeftButton);
                QTest::mouseClick(reader.fWindow->butLast(), Qt::LeftButton);
                QTest::mouseClick(reader.fWindow->butFirst(), Qt::LeftButton);
                QApplication::processEvents();
                EXPECT_FALSE(reader.fLabel.Modified()) << "its pages turned";
                reader.CloseWindow();
            }
            EXPECT_EQ(reader.fLabel.GetPreviewCount() > 0, look.fData)
                << "the previews drew the records";
            EXPECT_FALSE(reader.fLabel.Modified()) << "previewed";
            EXPECT_TRUE(reader.fLabel.IsUndoEmpty());
            // An edit still marks it.
            reader.fLabel.GetItem(1)->SetPenWidth(0.5f);
            EXPECT_TRUE(reader.fLabel.Modified()) << "edited";
        }
    }
}

// Mended: on an arrow line drawn with its tool, its style checks and the Field pick, each undone
// and redone, then all undone and all redone, ran an Undo or Redo on a preview copy the previews
// had freed.
TEST(FieldPickBesidePreviews, AnArrowLineDrawnWithItsToolGoesBackAndForthThroughItsEdits) {
    PreviewsHost host(TSheetCase::scTenLabels, true);
    host.fEditor->SetSnap({});
    host.OpenWindow();
    TQDXBaseItem* line =
        host.DrawWithTool(TQDXEdAction::eaArrowLine, {10000, 10000}, {60000, 30000});
    TAct::Reset();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->ItemType(), TQDXItemType::itArrowLine);
    host.fLabel.ClearSelection(false);
    host.fLabel.AddToSelection(line, true);
    const QByteArray start = host.Settled();
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"Bold", [&] { host.ClickCheck("Bold"); }},
        {"Italic", [&] { host.ClickCheck("Italic"); }},
        {"Underline", [&] { host.ClickCheck("Underline"); }},
        {"Field", [&] { host.PickField(QStringLiteral("Number")); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        const QByteArray before = host.Settled();
        edit();
        const QByteArray after = host.Settled();
        EXPECT_NE(after, before);
        host.fLabel.Undo();
        EXPECT_TRUE(host.Settled() == before);
        host.fLabel.Redo();
        EXPECT_TRUE(host.Settled() == after);
    }
    const QByteArray end = host.Settled();
    for (size_t i = 0; i < std::size(edits); ++i)
        host.fLabel.Undo();
    EXPECT_TRUE(host.Settled() == start);
    host.fLabel.Undo();
    EXPECT_EQ(host.fLabel.ItemsCount(), 0);
    EXPECT_TRUE(host.fLabel.IsUndoEmpty());
    for (size_t i = 0; i <= std::size(edits); ++i)
        host.fLabel.Redo();
    EXPECT_TRUE(host.Settled() == end);
}

} // namespace
} // namespace qdx::vcl::test
