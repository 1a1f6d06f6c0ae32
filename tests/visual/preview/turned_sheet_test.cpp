// A quarter turn keeps the sheet's rows, columns and margins: a sheet of several columns may no
// longer fit its paper. The preview control then says why it shows no page, the window refuses
// to open with that reason as the label's own Preview does, and an undo of the turn gives the
// pages back.

#include "beside_editor.h"
#include "modal_watch.h"
#include "support/visual/surface_grabs.h"

#include "runtime/data/data.h"
#include "visual/component/factory.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <QDialog>

namespace qdx::vcl::test {
namespace {

using qdx::test::TModalWatch;

class TurnedSheet : public PreviewBesideEditor {
protected:
    void SetUp() override {
        PreviewBesideEditor::SetUp();
        // Four columns of 50 x 100 mm labels fill A4 across; turned, they are 100 mm wide.
        UseSheet(fLabel, kSheet);
        fLabel.PrintInfo()->SetLabs(8);
        AddMarker(fLabel);
        fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        QApplication::processEvents();
    }

    // Pixels of the control's picture other than its empty view's colour.
    int Written() const {
        const QImage& image = fPreview->BackSurface();
        const QRgb empty = fPreview->palette().color(QPalette::Window).rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != empty ? 1 : 0;
        return count;
    }

    static constexpr TSheet kSheet{210, 297, 50, 100, 2, 4, 5, 5};
    const QString fRefusal = QStringLiteral(
        "The labels do not fit the paper: 4 columns need 405.00 mm, the paper is 297.00 mm wide");
};

TEST_F(TurnedSheet, ThePreviewsSayWhyTheyShowNoPageUntilTheTurnIsUndone) {
    const QImage page = fPreview->BackSurface();
    ASSERT_TRUE(fPreview->Refusal().isEmpty());
    ASSERT_TRUE(MarkerShown(*fPreview, kSheet, 2, 4));

    fLabel.RotateLeft();
    QApplication::processEvents();
    ASSERT_EQ(fLabel.Measure()->GridBeyondPaper(), fRefusal);
    EXPECT_EQ(fPreview->Refusal(), fRefusal);
    // The reason written over an empty view: no paper, and the text's colour where it is written.
    const QImage refused = fPreview->BackSurface();
    EXPECT_GT(Written(), 500) << "the reason is written in the control";
    const QColor empty = fPreview->palette().color(QPalette::Window);
    EXPECT_EQ(refused.pixelColor(1, 1), empty);
    EXPECT_EQ(refused.pixelColor(refused.width() - 2, refused.height() - 2), empty);

    // The window opened now and the label's modal preview refuse with the same reason, and
    // nothing is raised out of the host's calls.
    {
        const auto watch = TModalWatch::CloseMessageBoxes();
        TfPreview window;
        bool opened = true;
        EXPECT_NO_THROW(opened = window.Ini(&fLabel));
        EXPECT_FALSE(opened);
        EXPECT_EQ(window.exec(), QDialog::Rejected);
        window.show();
        EXPECT_FALSE(window.isVisible());
        bool shown = true;
        EXPECT_NO_THROW(shown = fLabel.Preview());
        EXPECT_FALSE(shown);
        EXPECT_EQ(watch->Texts, (QStringList{fRefusal, fRefusal}));
    }

    fLabel.Undo();
    QApplication::processEvents();
    EXPECT_TRUE(fPreview->Refusal().isEmpty());
    const QImage back = fPreview->BackSurface();
    EXPECT_EQ(back, page) << DifferingPixels(back, page) << " pixels differ from the page before";
    const QImage opened = WindowPage();
    const QImage control = fPreview->viewport()->grab().toImage();
    EXPECT_EQ(control, opened) << DifferingPixels(control, opened)
                               << " pixels differ from a window opened now";
}

// A window left open beside the editor follows the turn and its undo as the control does.
TEST_F(TurnedSheet, AnOpenWindowFollowsTheTurnAndItsUndo) {
    TfPreview window(&fHost);
    ASSERT_TRUE(window.Ini(&fLabel));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage page = window.Preview()->BackSurface();
    fLabel.RotateLeft();
    QApplication::processEvents();
    EXPECT_EQ(window.Preview()->Refusal(), fRefusal);
    fLabel.Undo();
    QApplication::processEvents();
    EXPECT_TRUE(window.Preview()->Refusal().isEmpty());
    EXPECT_EQ(window.Preview()->BackSurface(), page);
}

// A sheet that grows past its paper, in a host's batch or bare, has a window left open say why it
// shows no page, as a window opened now refuses to open; the page comes back as the sheet fits.
TEST_F(TurnedSheet, AnOpenWindowRefusesASheetGrownPastItsPaperAsAWindowOpenedNow) {
    TfPreview window(&fHost);
    ASSERT_TRUE(window.Ini(&fLabel));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage page = window.Preview()->BackSurface();
    for (const bool batch : {true, false}) {
        SCOPED_TRACE(batch ? "in a batch" : "bare");
        if (batch) fLabel.BeginUpdate(true);
        fLabel.Measure()->SetNuVer(5);
        if (batch) fLabel.EndUpdate();
        QApplication::processEvents();
        const QString beyond = fLabel.Measure()->GridBeyondPaper();
        ASSERT_FALSE(beyond.isEmpty());
        EXPECT_EQ(window.Preview()->Refusal(), beyond);
        {
            const auto watch = TModalWatch::CloseMessageBoxes();
            TfPreview opened;
            EXPECT_FALSE(opened.Ini(&fLabel));
            EXPECT_EQ(watch->Texts, QStringList{beyond});
        }
        if (batch) fLabel.BeginUpdate(true);
        fLabel.Measure()->SetNuVer(4);
        if (batch) fLabel.EndUpdate();
        QApplication::processEvents();
        EXPECT_TRUE(window.Preview()->Refusal().isEmpty());
        EXPECT_EQ(window.Preview()->BackSurface(), page);
    }
}

// A bound text marks that its data is at hand while the runs find records. A turn that the runs
// refuse finds none, as a host that opens the turned document finds none: the editor shows what
// that host shows, before the turn, after it and after its undo.
TEST_F(TurnedSheet, TheDataMarksFollowWhatTheRunsFind) {
    TQDXData& data = *fLabel.Data();
    data.SetJson(QStringLiteral(R"({"r": [{"t": "Bound"}]})"));
    data.SetSaveJson(true);
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 20000, 30000);
    text->SetText(QStringLiteral("Own"));
    text->SetData(TQDXFillType::ftNone, QStringLiteral("{t"), QString());
    fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    // A run reads the record, as a print or the preview window's opening reads it.
    fLabel.CheckPrintData();
    QApplication::processEvents();
    ASSERT_TRUE(data.HasData());

    // A second host, its editor and preview control as this one's, on the saved document.
    TQDXLabelVCL reopened;
    QWidget host;
    QHBoxLayout* layout = new QHBoxLayout(&host);
    TQDXEditor* editor = new TQDXEditor(&host);
    TQDXPreview* preview = new TQDXPreview(&host);
    layout->addWidget(editor);
    layout->addWidget(preview);
    editor->SetKestro(&reopened);
    preview->SetLabel(&reopened);
    host.resize(fHost.size());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const auto expectAsReopened = [&](const char* aWhen) {
        SCOPED_TRACE(aWhen);
        QByteArray saved;
        fLabel.SaveToStream(saved);
        reopened.LoadFromStream(saved);
        QApplication::processEvents();
        EXPECT_EQ(reopened.Data()->HasData(), data.HasData());
        const QImage shown = FreshSurface(Surface());
        const QImage again = FreshSurface(*editor->BackEditor());
        EXPECT_EQ(shown, again) << DifferingPixels(shown, again)
                                << " pixels differ from a host on the saved document";
    };
    expectAsReopened("before the turn");
    fLabel.RotateLeft();
    QApplication::processEvents();
    EXPECT_FALSE(data.HasData()) << "the refused run found nothing";
    expectAsReopened("after the turn");
    const QImage screen = ScreenSurface(Surface()), fresh = FreshSurface(Surface());
    EXPECT_EQ(screen, fresh) << DifferingPixels(screen, fresh) << " pixels of the screen differ";
    fLabel.Undo();
    QApplication::processEvents();
    EXPECT_TRUE(data.HasData());
    expectAsReopened("after its undo");
}

} // namespace
} // namespace qdx::vcl::test
