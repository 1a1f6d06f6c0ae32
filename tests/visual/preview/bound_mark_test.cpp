// The editor marks the reference point of a bound item whose binding a run fills now. For a text
// bound to a counter that follows the run's check (the counter numbers the labels only for the
// printed items that use it while the data is linked), not the item: the editor and both
// previews follow it as views drawn afresh do. (A layer's print option decides it too: the walk
// of the setters has that row.)

#include "beside_editor.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "support/visual/surface_grabs.h"
#include "visual/renderers/text.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace qdx::vcl::test {
namespace {

class BoundMark : public PreviewBesideEditor {
protected:
    void SetUp() override {
        PreviewBesideEditor::SetUp();
        fWindow = std::make_unique<TfPreview>();
        ASSERT_TRUE(fWindow->Ini(&fLabel));
        fWindow->show();
    }
    void TearDown() override { fWindow.reset(); }

    // The editor draws the step at once, the previews once the input rests.
    void Rest() {
        PaintedSurface(Surface());
        QApplication::processEvents();
        fPreview->CatchUp();
        fWindow->Preview()->CatchUp();
    }
    void ExpectKeptAsFresh() {
        EXPECT_EQ(DifferingPixels(PaintedSurface(Surface()), FreshSurface(Surface())), 0)
            << "editor";
        for (TQDXPreview* preview : {fPreview, fWindow->Preview()}) {
            const QImage kept = preview->BackSurface().copy();
            preview->Draw();
            EXPECT_EQ(DifferingPixels(kept, preview->BackSurface()), 0)
                << (preview == fPreview ? "preview control" : "preview window");
        }
    }

    std::unique_ptr<TfPreview> fWindow;
};

TEST_F(BoundMark, OfACounterFollowsTheDataLinkInEveryView) {
    auto* counter = new TQDXCounter(&fLabel);
    counter->SetName(QStringLiteral("No"));
    counter->SetNumTo(50);
    TQDXText* text = TQDXFactory::AddBaseText(&fLabel, 15000, 20000);
    text->SetFontHeight(6);
    text->SetData(TQDXFillType::ftNone, QStringLiteral("@No"), {});
    Rest();
    for (const bool link : {true, false, true}) {
        SCOPED_TRACE(link ? "linked" : "unlinked");
        fLabel.Data()->SetLinkData(link);
        Rest();
        EXPECT_EQ(text->IsData(), link);
        ExpectKeptAsFresh();
    }
}

} // namespace
} // namespace qdx::vcl::test
