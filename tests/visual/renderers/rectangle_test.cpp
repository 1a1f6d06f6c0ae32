/*
 * Checks where a rectangle's outline, fill and rounded corners land on screen and on paper. The
 * fixture places one rectangle with round pixel edges, and each test changes its fill, pen or
 * radius before passing it to fPass. Images show how far the ink reaches, while recorded entries
 * show which brush was used and how the path is built. The class then joins RendererSuite.
 */
#include "renderer_suite.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/rectangle.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int32_t kRectDpi = 254; // 10 pixels a millimetre

class RectangleTest : public ::testing::Test {
protected:
    // The filled state is not set here, so each test chooses its own before it draws.
    void SetUp() override {
        // 10 to 40 mm across, 10 to 30 mm down: pixels 100 to 400 and 100 to 300.
        fRect = TQDXFactory::AddBaseRectangle(&fLabel, 10000, 10000, 30000, 20000);
        // A 1 mm pen is 10 pixels wide, so half of it is 5 pixels.
        fRect->SetPenWidth(1);
        fRect->SetBackColor(0xFF00FF00);
    }

    test::TVisualLabel fLabel;
    TQDXRectangle* fRect = nullptr;
    test::TRenderPass fPass;
};

TEST_F(RectangleTest, ScreenOutlineInsideUnlessFilled) {
    // Unfilled, the ink is exactly the 300 by 200 pixel box, so the whole pen width lies within
    // the edges.
    fRect->SetFilled(false);
    EXPECT_EQ(test::InkBox(fPass.Raster(*fRect, dsPreview, 500, kRectDpi)),
              QRect(100, 100, 300, 200));
    // Filled, the 10-pixel outline straddles the edges.
    fRect->SetFilled(true);
    // Five pixels lie outside each edge: 100 - 5 = 95 for the start and 300 + 2 * 5 = 310 for the
    // width.
    EXPECT_EQ(test::InkBox(fPass.Raster(*fRect, dsPreview, 500, kRectDpi)),
              QRect(95, 95, 310, 210));
    // Paper shows what the preview shows, filled or not.
    EXPECT_EQ(test::InkBox(fPass.Raster(*fRect, dsPrint, 500, kRectDpi)), QRect(95, 95, 310, 210));
    fRect->SetFilled(false);
    EXPECT_EQ(test::InkBox(fPass.Raster(*fRect, dsPrint, 500, kRectDpi)),
              QRect(100, 100, 300, 200));
}

TEST_F(RectangleTest, TransparentFillShowsTheOutlineOnly) {
    fRect->SetFilled(true);
    // The alpha byte is 0, so nothing is to be filled although the fill is switched on.
    fRect->SetBackColor(0x0000FF00);
    const auto painted = fPass.Record(*fRect, dsPreview, kRectDpi);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].fBrush.style(), Qt::NoBrush);

    // With neither a visible fill nor a pen, no entry may be recorded at all.
    fRect->SetPenWidth(0);
    EXPECT_TRUE(fPass.Record(*fRect, dsPreview, kRectDpi).empty());
}

TEST_F(RectangleTest, CornersFollowTheRadiusAndTheDrawingScale) {
    fRect->SetFilled(true);
    // Counts curves, not points: a cubic has one CurveToElement, and its two further points are of
    // another type.
    const auto curves = [](const QPainterPath& aPath) {
        int n = 0;
        for (int i = 0; i < aPath.elementCount(); ++i)
            n += aPath.elementAt(i).type == QPainterPath::CurveToElement;
        return n;
    };
    for (TQDXDrawState state : {dsPreview, dsPrint})
        EXPECT_EQ(curves(fPass.Record(*fRect, state, kRectDpi)[0].fPath), 0) << Ord(state);

    // A 2 mm radius: 20 pixels at scale 1, 10 at scale 2, on both targets.
    fRect->SetBaseRadio(2000);
    for (int32_t scale : {1, 2}) {
        // The label and the recording pass are given the same scale, so geometry and page shrink
        // together.
        fLabel.SetDrawScale(scale);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const QPainterPath path = fPass.Record(*fRect, state, kRectDpi, scale)[0].fPath;
            // Four corners need at least one curve each; the lower bound allows a corner built
            // from several.
            EXPECT_GE(curves(path), 4) << Ord(state);
            // The outline starts where the top-left corner ends.
            const QRectF box = path.boundingRect();
            // The first path element is its starting point, one radius to the right of the box's
            // left edge: 20 pixels at scale 1, 10 at scale 2.
            EXPECT_NEAR(path.elementAt(0).x - box.left(), 20.0 / scale, 1e-3)
                << Ord(state) << scale;
            EXPECT_NEAR(path.elementAt(0).y, box.top(), 1e-3) << Ord(state) << scale;
        }
        // On paper the corner's diameter is the radius in millimetres at the scale, twice.
        EXPECT_NEAR(fRect->GetMMRadio() * fPass.fDrw.MMyToPto() * 2, 40.0 / scale, 1e-3);
    }
}

struct TRectangleRenderer {
    using TClass = TQDXRectangle;
    // Rounded, filled and outlined at once, so the suite's checks on bounds cover these together.
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXRectangle* rect = TQDXFactory::AddBaseRectangle(&aLabel, 10000, 10000, 40000, 25000);
        rect->SetPenWidth(0.5f);
        rect->SetBaseRadio(3000);
        rect->SetFilled(true);
        rect->SetBackColor(0xFF00FF00);
        return rect;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Rectangle, RendererSuite, TRectangleRenderer);

} // namespace
} // namespace qdx::vcl
