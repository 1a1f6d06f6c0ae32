// Under a language file that replaces every built-in text, each window of the suite shows only
// texts of that file, besides values.

#include "modal_watch.h"
#include "runtime/data/data.h"
#include "runtime/items/table.h"
#include "support/visual/gui.h"
#include "support/visual/marked_catalogue.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/back_margins.h"
#include "visual/dialogs/dim_styles_dialog.h"
#include "visual/dialogs/drawing_dialog.h"
#include "visual/dialogs/json_data_dialog.h"
#include "visual/dialogs/labelling_dialog.h"
#include "visual/dialogs/layers_dialog.h"
#include "visual/dialogs/list_ask_dialog.h"
#include "visual/dialogs/list_val_dialog.h"
#include "visual/dialogs/mem_dialog.h"
#include "visual/dialogs/poly_text_dialog.h"
#include "visual/dialogs/sel_answer.h"
#include "visual/dialogs/sel_color.h"
#include "visual/dialogs/sel_list_text.h"
#include "visual/dialogs/sel_map.h"
#include "visual/dialogs/sel_symbol.h"
#include "visual/dialogs/table_dialog.h"
#include "visual/editor/editor.h"
#include "visual/editor/settings_dialog.h"
#include "visual/preview/preview_window.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/table.h"

#include <QFontDatabase>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace qdx::vcl {
namespace {

// Both tests share one label with sample data: a JSON set, one value list and one question, so
// dialogs that list such things have rows to show. Members are built in declared order, so the
// marked catalogue exists before the label and the editor are made, and it is destroyed after
// them.
class CatalogueTexts : public ::testing::Test {
protected:
    void SetUp() override {
        TQDXData& data = *fLabel.Data();
        // The set r holds a nested list named lines, which the table case takes as its detail,
        // with sku as the column's field.
        data.SetJson(QStringLiteral(R"({"r": [{"name": "a", "lines": [{"sku": "a"}]}]})"));
        data.SetDataSel(QStringLiteral("r"));
        data.SetLinkData(true);
        data.AddListVal(QStringLiteral("Size"));
        data.GetListVal(1)->AssignValues({"S", "M"});
        data.AddAskVal(QStringLiteral("When"));
        data.GetAskField(1)->SetQuestion(QStringLiteral("Packed on?"));
    }

    // One window to check. open builds and fills the window and hands over ownership, so nothing
    // is made until the case has its turn.
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
        // Controls that show values: fonts, fields, papers and the user's data.
        QStringList valueControls;
    };

    // Opens the cases in the given order, one at a time, and expects an empty list of unmarked
    // texts for each. A failure prints the stray texts beside the case name. EXPECT is used rather
    // than ASSERT, so one bad window does not hide those after it.
    void ExpectMarked(std::initializer_list<TCase> aCases) {
        // A window that asks something on opening is answered, and what it asked is checked too.
        QStringList asked;
        // The watch must be running before any open call, since a modal box raised there blocks
        // until something closes it. The list is declared first, so it outlives the lambda's
        // reference to it.
        const test::TModalWatch watch([&asked](QWidget* aModal) {
            asked << test::UnmarkedTexts(*aModal);
            aModal->close();
        });
        // The installed families vary by machine, so they are read here once and passed in instead
        // of being listed in the test.
        const QStringList fonts = QFontDatabase::families();
        for (const TCase& c : aCases) {
            // The window dies at the end of each round, before the next case changes the shared
            // label's mode or selection.
            const std::unique_ptr<QWidget> window = c.open();
            EXPECT_EQ(test::UnmarkedTexts(*window, c.valueControls, fonts), QStringList())
                << c.name;
        }
        // Checked after the loop, so a stray text from an opening question fails the test without
        // the name of the case that asked it.
        EXPECT_EQ(asked, QStringList());
    }

    // Widgets need the application before the members are made; the label takes its default
    // names from the marked catalogue too.
    bool fGui = (test::UseGui(), true);
    test::TMarkedCatalogue fMarked;
    TQDXLabelVCL fLabel;
    TQDXEditor fEditor;
    QTemporaryDir fFolder;
};

// The cases share fLabel, so a mode or selection set in one stays for those after it. A new case
// should set what it needs itself.
TEST_F(CatalogueTexts, SetupDialogsAndEditorsShowOnlyCatalogueTexts) {
    auto* table = TQDXFactory::AddBaseTable(&fLabel, 0, 0, 80000, 40000);
    table->SetDetail(QStringLiteral("lines"));
    table->AddColumn(QStringLiteral("SKU"), QStringLiteral("sku"));
    auto* poly = TQDXFactory::AddBasePolyText(&fLabel, 0, 0);
    poly->AddElement(QStringLiteral("01"), QString());
    ExpectMarked({
        {"labelling",
         [&] {
             fLabel.SetEditorMode(TQDXEditorMode::emLabelling);
             auto dialog = std::make_unique<TfLabelling>();
             dialog->Ini(&fLabel);
             return dialog;
         },
         {"cbPapers", "cbData"}},
        {"drawing",
         [&] {
             fLabel.SetEditorMode(TQDXEditorMode::emDrawing);
             auto dialog = std::make_unique<TfDrawing>();
             dialog->Ini(&fLabel);
             return dialog;
         },
         {"cbPapers"}},
        {"layers",
         [&] {
             auto dialog = std::make_unique<TfLayers>();
             dialog->Ini(&fLabel);
             return dialog;
         },
         {}},
        {"back margins",
         [&] {
             auto dialog = std::make_unique<TfBackMargins>();
             dialog->Ini(&fLabel, 1);
             return dialog;
         },
         {}},
        {"dimension styles",
         [&] {
             // Set again although an earlier case did so, which keeps this case independent of the
             // order of the list.
             fLabel.SetEditorMode(TQDXEditorMode::emDrawing);
             auto dialog = std::make_unique<TfDimStls>();
             dialog->Ini(&fLabel);
             return dialog;
         },
         {"cbFontName"}},
        {"table",
         [&] {
             // Ini gets only the label, so the object to edit reaches the dialog through the
             // selection. The old selection is dropped first to leave the table alone in it.
             fLabel.ClearSelection(false);
             fLabel.AddToSelection(table, false);
             auto dialog = std::make_unique<TfEdTable>();
             dialog->Ini(&fLabel);
             return dialog;
         },
         {"cBoxColFont", "CBoxHFont", "CBoxFFont", "CBoxFields"}},
        {"poly text",
         [&] {
             fLabel.ClearSelection(false);
             fLabel.AddToSelection(poly, false);
             auto dialog = std::make_unique<TfEdPoly>();
             dialog->Ini(&fLabel);
             return dialog;
         },
         {"cBoxColFont", "CBoxFields"}},
        {"memo",
         [] {
             auto dialog = std::make_unique<TfMem>();
             dialog->Ini(QStringLiteral("text"), true);
             return dialog;
         },
         {}},
        {"colours",
         [] {
             auto dialog = std::make_unique<TfSelColor>();
             dialog->Ini(0xFF102030u);
             return dialog;
         },
         {}},
        {"map",
         [&] {
             auto dialog = std::make_unique<TfSelMap>();
             dialog->Ini(&fLabel, true, 200, 100);
             return dialog;
         },
         {}},
        {"editor",
         [&] {
             auto editor = std::make_unique<TQDXEditor>();
             editor->SetKestro(&fLabel);
             return editor;
         },
         {}},
        {"editor settings",
         [&] {
             auto dialog = std::make_unique<TfSettings>();
             dialog->Ini(&fLabel, &fEditor);
             return dialog;
         },
         {}},
    });
}

// Where a window shows the list or the question from SetUp, its controls are named as value
// controls, since words such as Size and "Packed on?" come from the user's data and not from the
// catalogue.
TEST_F(CatalogueTexts, DataDialogsPreviewAndPickerShowOnlyCatalogueTexts) {
    ExpectMarked({
        {"value lists",
         [&] {
             auto dialog = std::make_unique<TfListVal>();
             dialog->Ini(&fLabel);
             return dialog;
         },
         {"cbListVal"}},
        {"questions",
         [&] {
             auto dialog = std::make_unique<TfListAsk>();
             dialog->Ini(&fLabel);
             return dialog;
         },
         {"cbListAsk"}},
        {"answer",
         [&] {
             auto dialog = std::make_unique<TfSelAnswer>();
             dialog->Ini(*fLabel.Data()->GetAskField(1));
             return dialog;
         },
         {"labQuestion"}},
        {"list choice",
         [&] {
             auto dialog = std::make_unique<TfSelListText>();
             dialog->Ini(&fLabel, *fLabel.Data()->GetListVal(1));
             return dialog;
         },
         {"labTitle", "cbListVal"}},
        {"JSON data",
         [] {
             auto dialog = std::make_unique<TfJsonData>();
             dialog->IniDialog(QStringLiteral("{}"));
             return dialog;
         },
         {}},
        {"preview",
         [&] {
             auto dialog = std::make_unique<TfPreview>();
             dialog->Ini(&fLabel);
             return dialog;
         },
         {}},
        {"symbol picker",
         [&] {
             auto dialog = std::make_unique<TfSelSymbol>();
             // The folder is a new, empty temporary one, so it adds no library names to the
             // picker's texts.
             dialog->Ini(&fLabel, fFolder.path(), {});
             return dialog;
         },
         {}},
    });
}

} // namespace
} // namespace qdx::vcl
