// Every public setter of every kind, of the label and of its parts, called as a host calls it, with
// the label's undo on and off, in an update batch and bare: the change passes the one change path
// (the label's count of stored changes moves), and after it, and after a noted step of another
// item, the editor, both previews and the inspector show what the same views drawn afresh show;
// and fresh views on the live label show what fresh views on the document it saves show, read
// back from the binary and from the JSON file. Each partial redraw meanwhile leaves what a whole
// pass leaves (TPartialCheck).

#include "beside_editor.h"
#include "modal_watch.h"
#include "runtime/data/data.h"
#include "runtime/model/print_info.h"
#include "setter_rows.h"
#include "support/visual/kinds_made.h"
#include "support/visual/surface_grabs.h"
#include "visual/inspector/inspector.h"
#include "visual/preview/preview_window.h"
#include "visual/render/partial_check.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;

constexpr QSize kWalkWindowClient(300, 220);

// A label with an editor, a preview control and an inspector, as a host opens the saved document.
struct TReopenedHost {
    TReopenedHost() {
        editor->SetKestro(&label);
        preview->SetLabel(&label);
        inspector->SetLabel(&label);
    }
    ~TReopenedHost() { inspector->SetLabel(nullptr); }
    TQDXLabelVCL label;
    QWidget host;
    TQDXEditor* editor = new TQDXEditor(&host);
    TQDXPreview* preview = new TQDXPreview(&host);
    TQDXInspector* inspector = new TQDXInspector(&host);
};

// The host every row is walked in: the editor, the preview control and the inspector side by
// side, the preview window open beside them, and a host for the saved document; made once for
// all the rows, since windows take their time to show.
struct TWalkViews {
    TWalkViews() {
        UseSheet(label, {100, 70, 90, 60, 1, 1, 5, 5});
        layout->addWidget(editor);
        layout->addWidget(preview);
        layout->addWidget(inspector);
        editor->SetKestro(&label);
        preview->SetLabel(&label);
        inspector->SetLabel(&label);
        host.resize(1000, 500);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        EXPECT_TRUE(window.Ini(&label));
        window.Preview()->setFixedSize(kWalkWindowClient);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        reopened.host.resize(editor->size() + QSize(preview->width() + 10, 0));
        reopened.editor->resize(editor->size());
        reopened.preview->setGeometry(editor->width() + 5, 0, preview->width(), preview->height());
        reopened.inspector->resize(inspector->size());
        reopened.host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&reopened.host));
        fresh.resize(inspector->size());
        fresh.SetLabel(&label);
        label.SaveToStream(pristine);
        options = label.Options();
        printed.Assign(*label.PrintInfo());
    }

    // The label as it stood before the first row: what one row set leaves the next none of it.
    void Renew() {
        label.LoadFromStream(pristine);
        label.SetOptions(options);
        label.SetImageFolder(QString());
        label.PrintInfo()->Assign(printed);
        TQDXData& data = *label.Data();
        data.ClearAskList();
        data.ClearListVal();
        TQDXData blank(nullptr);
        label.SetData(&blank);
    }
    ~TWalkViews() {
        fresh.SetLabel(nullptr);
        inspector->SetLabel(nullptr);
    }

    TGuiFirst gui;
    TQDXLabelVCL label;
    QWidget host;
    QHBoxLayout* layout = new QHBoxLayout(&host);
    TQDXEditor* editor = new TQDXEditor(&host);
    TQDXPreview* preview = new TQDXPreview(&host);
    TQDXInspector* inspector = new TQDXInspector(&host);
    // An inspector read afresh for each comparison.
    TQDXInspector fresh;
    TfPreview window;
    TReopenedHost reopened;
    QByteArray pristine;
    TQDXLabelOptions options;
    TQDXBasePrintInfo printed{&label};
};

class SettersWalk : public ::testing::TestWithParam<size_t> {
protected:
    static void SetUpTestSuite() { fViews = new TWalkViews; }
    static void TearDownTestSuite() { delete std::exchange(fViews, nullptr); }
    void SetUp() override {
        TPartialCheck::Enable(true);
        TPartialCheck::Reset();
    }
    void TearDown() override { TPartialCheck::Enable(false); }

    static TWalkViews* fViews;
    TQDXLabelVCL& fLabel = fViews->label;
    TQDXEditor* fEditor = fViews->editor;
    TQDXPreview* fPreview = fViews->preview;
    TQDXInspector* fInspector = fViews->inspector;
    TQDXInspector& fFreshInspector = fViews->fresh;
    TfPreview* fWindow = &fViews->window;
    TReopenedHost& fReopened = fViews->reopened;
    TQDXBackEditor& Surface() { return *fEditor->BackEditor(); }

    void SetUndo(bool aOn) {
        TQDXLabelOptions options = fLabel.Options();
        aOn ? options.Include(TQDXLabelOption::loUndoRedo)
            : options.Exclude(TQDXLabelOption::loUndoRedo);
        fLabel.SetOptions(options);
    }

    // What the event loop takes before the views show a step, then the input resting: the
    // previews follow then.
    void Rest() {
        QApplication::processEvents();
        fPreview->CatchUp();
        fWindow->Preview()->CatchUp();
    }

    void Select(TQDXBaseLabel& aLabel, int32_t aID) {
        aLabel.ClearSelection(true);
        for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
            if (aLabel.GetItem(i)->InID() == aID) aLabel.AddToSelection(aLabel.GetItem(i), true);
        if (aLabel.GetSelectionCount() > 0) aLabel.FillSelPoints();
    }

    static std::string Rows(const TQDXInspector& aInspector) { return aInspector.Rows().dump(1); }
    std::string FreshRows() {
        fFreshInspector.UpdateCtrl(TQDChange::chSelect, {});
        return Rows(fFreshInspector);
    }

    // Each view as it kept its drawing against the same view drawn afresh.
    void ExpectKeptAsFresh(const char* aWhen) {
        SCOPED_TRACE(aWhen);
        const QImage painted = PaintedSurface(Surface());
        EXPECT_EQ(DifferingPixels(painted, FreshSurface(Surface())), 0) << "editor";
        for (TQDXPreview* preview : {fPreview, fWindow->Preview()}) {
            const QImage kept = preview->BackSurface().copy();
            preview->Draw();
            EXPECT_EQ(DifferingPixels(kept, preview->BackSurface()), 0)
                << (preview == fPreview ? "preview control" : "preview window");
        }
        EXPECT_EQ(Rows(*fInspector), FreshRows()) << "inspector";
        EXPECT_EQ(TPartialCheck::Mismatches(), 0) << "a partial redraw differs from a whole pass";
        TPartialCheck::Reset();
    }

    // Fresh views on the live label against fresh views on the document it saves, read back from
    // the binary and from the JSON file, at the same view and with the same selection.
    void ExpectAsSaved(int32_t aSelected) {
        for (const bool json : {false, true}) {
            SCOPED_TRACE(json ? "read back from JSON" : "read back from the binary file");
            TQDXLabelVCL& reopened = fReopened.label;
            reopened.SetImageFolder(fLabel.ImageFolder());
            if (json) {
                reopened.LoadFromJsonText(fLabel.GetJsonUtf8(false));
            } else {
                QByteArray bytes;
                fLabel.SaveToStream(bytes);
                reopened.LoadFromStream(bytes);
            }
            // What the document does not hold is the host's: the next run's print settings.
            reopened.PrintInfo()->Assign(*fLabel.PrintInfo());
            if (fLabel.Data()->HasData()) reopened.Data()->Reset();
            Select(reopened, aSelected);
            fReopened.editor->SetZoom(fEditor->Zoom());
            fReopened.editor->HorzScroll()->setValue(fEditor->HorzScroll()->value());
            fReopened.editor->VertScroll()->setValue(fEditor->VertScroll()->value());
            QApplication::processEvents();
            const QImage live = FreshSurface(Surface());
            const QImage saved = FreshSurface(*fReopened.editor->BackEditor());
            EXPECT_EQ(DifferingPixels(live, saved), 0) << "editor";
            // QDX_WALK_PICTURES=1 keeps the two pictures of a disagreement.
            if (qEnvironmentVariableIsSet("QDX_WALK_PICTURES") && live != saved) {
                live.save(QDir::temp().filePath(QStringLiteral("qdx-walk-live.png")));
                saved.save(QDir::temp().filePath(QStringLiteral("qdx-walk-saved.png")));
            }
            fPreview->Draw();
            fReopened.preview->Draw();
            EXPECT_EQ(DifferingPixels(fPreview->BackSurface(), fReopened.preview->BackSurface()), 0)
                << "preview";
            fReopened.inspector->UpdateCtrl(TQDChange::chSelect, {});
            EXPECT_EQ(FreshRows(), Rows(*fReopened.inspector)) << "inspector";
        }
    }

    // Another item's colour, which the views follow item by item.
    void NotedStep() {
        fShade = (fShade + 40) % 200;
        fLabel.BeginUpdate(true);
        fNoted->SetColor(0xFF000000u | (fShade << 16) | 0x3060u);
        fLabel.EndUpdate();
        Rest();
    }

    void Walk(const TSetterRow& aRow) {
        SCOPED_TRACE(std::string(aRow.owner) + "::" + aRow.setter);
        if (!aRow.everyKind) {
            Walk(aRow, aRow.make);
            return;
        }
        for (const qdx::test::TKindMade& kind : qdx::test::KindsMade()) {
            SCOPED_TRACE(kind.fName);
            Walk(aRow, [&](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
                TQDXBaseItem* item = kind.fMake(aLabel);
                return aRow.everyKind(*item) ? item : nullptr;
            });
        }
    }

    void Walk(const TSetterRow& aRow, const std::function<TQDXBaseItem*(TQDXBaseLabel&)>& aMake) {
        fViews->Renew();
        fNoted = AddMarker(fLabel, 2, 3);
        TQDXBaseItem* item = aMake ? aMake(fLabel) : nullptr;
        // A kind the row does not hold for.
        if (aRow.everyKind && item == nullptr) return;
        const int32_t selected = item != nullptr ? item->InID() : fNoted->InID();
        Select(fLabel, selected);
        Rest();
        bool compared = false;
        for (const bool undo : {true, false})
            for (const bool batch : {true, false}) {
                SCOPED_TRACE(std::string(undo ? "undo on" : "undo off") +
                             (batch ? ", in a batch" : ", bare"));
                SetUndo(undo);
                Rest();
                const uint64_t stored = fLabel.StoredChanges();
                if (batch) fLabel.BeginUpdate(true);
                aRow.set(fLabel, item);
                if (batch) fLabel.EndUpdate();
                Rest();
                EXPECT_NE(fLabel.StoredChanges(), stored)
                    << "the setter went around the change path, or kept the value it held";
                ExpectKeptAsFresh("after the setter");
                // What a setter leaves the document is the same in every one of these ways.
                if (!compared) ExpectAsSaved(selected);
                compared = true;
                NotedStep();
                ExpectKeptAsFresh("after a noted step");
            }
    }

    TQDXBaseItem* fNoted = nullptr;
    uint32_t fShade = 0;
};

TWalkViews* SettersWalk::fViews = nullptr;

TEST_P(SettersWalk, ShowsInEveryViewAsInViewsOpenedAfresh) {
    Walk(TSetterRows::All()[GetParam()]);
}

// One case a row, named by its class and setter (and its place among the class's rows of that
// setter), so that a run can take the rows of one class.
INSTANTIATE_TEST_SUITE_P(Rows, SettersWalk, ::testing::Range<size_t>(0, TSetterRows::All().size()),
                         [](const ::testing::TestParamInfo<size_t>& aInfo) {
                             const auto& rows = TSetterRows::All();
                             const TSetterRow& row = rows[aInfo.param];
                             int same = 0;
                             for (size_t i = 0; i < aInfo.param; ++i)
                                 if (std::string(rows[i].owner) == row.owner &&
                                     std::string(rows[i].setter) == row.setter)
                                     ++same;
                             std::string name = std::string(row.owner) + "_" + row.setter;
                             return same == 0 ? name : name + "_" + std::to_string(same + 1);
                         });

} // namespace
} // namespace qdx::vcl::test
