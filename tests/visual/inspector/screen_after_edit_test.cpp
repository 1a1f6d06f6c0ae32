// What the screen shows after an inspector edit is the document as it is: the editor and the
// preview control beside the inspector show what they show in a fresh host that loads the saved
// file, and the inspector's rows are what a fresh inspector reads of the selection.

#include "cell_walk.h"
#include "runtime/model/update_batch.h"
#include "support/visual/surface_grabs.h"
#include "toolbar_kinds.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/editor.h"
#include "visual/preview/preview.h"
#include "visual/preview/preview_fixture.h"
#include "visual/renderers/rich_text.h"

#include <QHBoxLayout>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace qdx::vcl::test {
namespace {

// An editor and a preview control side by side on a label, as a host places them.
struct TViews {
    explicit TViews(TQDXLabelVCL& aLabel) {
        auto* layout = new QHBoxLayout(&fHost);
        layout->addWidget(fEditor);
        layout->addWidget(fPreview);
        fEditor->Rulers()->SetVisible({});
        fEditor->SetSnap({});
        fEditor->SetKestro(&aLabel);
        fPreview->SetLabel(&aLabel);
        fHost.resize(640, 300);
        fHost.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fHost));
    }

    // A whole pass of the surface: what the kept sheet redraws of a part is another matter.
    QImage Editor() {
        QApplication::processEvents();
        return FreshSurface(*fEditor->BackEditor());
    }
    QImage Control() {
        QApplication::processEvents();
        return fPreview->BackSurface();
    }

    QWidget fHost;
    TQDXEditor* fEditor = new TQDXEditor(&fHost);
    TQDXPreview* fPreview = new TQDXPreview(&fHost);
};

class ScreenAfterEdit : public CellWalk {
protected:
    void SetUp() override {
        CellWalk::SetUp();
        UseSheet(*fLabel, {100, 70, 90, 60, 1, 1, 5, 5});
        fViews = std::make_unique<TViews>(*fLabel);
        fFresh = std::make_unique<TQDXLabelVCL>();
        fFreshViews = std::make_unique<TViews>(*fFresh);
    }
    void TearDown() override {
        fFreshViews.reset();
        fFresh.reset();
        fViews.reset();
        CellWalk::TearDown();
    }

    // The views of a fresh host on the saved document, with the same items selected, match the
    // edited host's.
    void ExpectShownAsSaved() {
        fFresh->LoadFromStream(Saved());
        fFresh->ClearSelection(false);
        for (int32_t s = 1; s <= fLabel->GetSelectionCount(); ++s)
            for (int32_t i = 1; i <= fLabel->ItemsCount(); ++i)
                if (fLabel->GetItem(i) == fLabel->GetSelection(s))
                    fFresh->AddToSelection(fFresh->GetItem(i), true);
        fFresh->FillSelPoints();
        fFresh->FillLinkList();
        fFresh->Refresh();
        const QImage editor = fViews->Editor(), freshEditor = fFreshViews->Editor();
        EXPECT_EQ(editor, freshEditor)
            << DifferingPixels(editor, freshEditor) << " pixels of the editor differ";
        const QImage control = fViews->Control(), freshControl = fFreshViews->Control();
        EXPECT_EQ(control, freshControl)
            << DifferingPixels(control, freshControl) << " pixels of the preview control differ";
        EXPECT_EQ(fInspector->Rows(), SelectionRows(*fLabel, *fInspector))
            << "the rows show the items as they are";
        if (!fShots.isEmpty() && (editor != freshEditor || control != freshControl)) {
            const QString name = fShots + QStringLiteral("/%1_").arg(++fShot);
            editor.save(name + QStringLiteral("editor.png"));
            freshEditor.save(name + QStringLiteral("fresh_editor.png"));
            control.save(name + QStringLiteral("control.png"));
            freshControl.save(name + QStringLiteral("fresh_control.png"));
        }
    }

    // Every cell of the kind's rows edited once; after each edit that changed the document the
    // views show it as a fresh host does.
    void WalkCellsOf(const TKind& aKind) {
        fMemo = aKind.fMemo;
        TQDXBaseItem* item = nullptr;
        {
            TQDXUpdateBatch batch(*fLabel, true);
            item = aKind.fMake(*fLabel);
        }
        ASSERT_NE(item, nullptr);
        Select(item);
        for (const TCell& cell : Cells()) {
            Select(item);
            if (cell.row >= static_cast<int>(fInspector->Rows().size()) ||
                cell.prop > fInspector->Rows()[cell.row].value("N", 0))
                continue;
            const QString name =
                RowText(fInspector->Rows()[cell.row], "Name" + std::to_string(cell.prop));
            SCOPED_TRACE("\"" + name.toStdString() + "\", cell " + std::to_string(cell.prop) +
                         ", button " + std::to_string(cell.button));
            const QByteArray before = Saved();
            if (!EditCell(cell, 1) || Saved() == before) continue;
            ExpectShownAsSaved();
        }
        fLabel->Clear(TQDXClearOpts{TQDXClearOpt::cleSelection, TQDXClearOpt::cleItems,
                                    TQDXClearOpt::cleUndoRedo},
                      true);
    }

    std::unique_ptr<TViews> fViews;
    std::unique_ptr<TQDXLabelVCL> fFresh;
    std::unique_ptr<TViews> fFreshViews;
    QString fShots = qEnvironmentVariable("QDX_SCREEN_SHOTS");
    int fShot = 0;
};

// The case: the Align buttons of a rich text of two lines.
TEST_F(ScreenAfterEdit, TheAlignButtonsOfARichTextShowAsTheyPrint) {
    TQDXRichText* rich = nullptr;
    {
        TQDXUpdateBatch batch(*fLabel, true);
        rich = TQDXFactory::AddBaseRichText(fLabel.get(), 10000, 10000, 60000, 20000);
        rich->SetText(QStringLiteral("line one<BR>line two"));
    }
    Select(rich);
    const int row = RowOf(TQDXInsTypeBase::iyAlignHorzVert);
    ASSERT_GE(row, 0);
    // Right, then centre: the lines start where their alignment puts them.
    for (const int button : {2, 1}) {
        SCOPED_TRACE(button);
        Select(rich);
        ASSERT_TRUE(EditCell({row, 1, button}, 1));
        EXPECT_EQ(rich->GetHorzAlign(), static_cast<TQDXHorzAlign>(button));
        // Each line's first piece stands off the text area's left edge.
        std::map<int64_t, int64_t> lineStarts;
        for (const TRichTextDrawSegment& piece : rich->DrawSegments())
            lineStarts.try_emplace(piece.bY, piece.bX);
        ASSERT_EQ(lineStarts.size(), 2u);
        for (const auto& [top, start] : lineStarts)
            EXPECT_GT(start, 5000) << "line at " << top;
        ExpectShownAsSaved();
        for (TViews* views : {fViews.get(), fFreshViews.get()})
            views->fEditor->SetZoom(button == 2 ? TQDXZoom::zm200 : TQDXZoom::zm75);
        const QImage zoomed = fViews->Editor(), fresh = fFreshViews->Editor();
        EXPECT_EQ(zoomed, fresh) << DifferingPixels(zoomed, fresh) << " pixels differ zoomed";
    }
}

// A table without records draws its empty set in the preview: the editor, drawing after it,
// still shows the table's design rows.
TEST_F(ScreenAfterEdit, ATableShowsItsDesignAfterThePreviewDrewIt) {
    const auto table = std::find_if(std::begin(kKinds), std::end(kKinds), [](const TKind& aKind) {
        return aKind.fName == std::string("table");
    });
    ASSERT_NE(table, std::end(kKinds));
    {
        TQDXUpdateBatch batch(*fLabel, true);
        table->fMake(*fLabel);
    }
    // Drawn before the preview paints the change.
    const QImage design = FreshSurface(*fViews->fEditor->BackEditor());
    fViews->fPreview->Draw();
    const QImage after = FreshSurface(*fViews->fEditor->BackEditor());
    EXPECT_EQ(after, design) << DifferingPixels(after, design) << " pixels differ";
}

// Every cell of the kinds that keep a layout of their own: a change of any of them is laid out
// anew.
TEST_F(ScreenAfterEdit, EveryCellOfTheLaidOutKindsShowsAsAFreshHostOnTheSavedFile) {
    const std::set<std::string> laidOut = {
        "arrow line", "text",   "paragraph", "rich text", "table",   "poly text",
        "dimension",  "radius", "angle",     "link",      "package", "flowchart shape with a link"};
    const auto watch = AnswerDialogs();
    for (const TKind& kind : kKinds) {
        if (!laidOut.contains(kind.fName)) continue;
        SCOPED_TRACE(kind.fName);
        WalkCellsOf(kind);
    }
}

} // namespace
} // namespace qdx::vcl::test
