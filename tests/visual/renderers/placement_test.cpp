/*
 * Draws each shape kind twice into an image, once as a preview and once as a print, and compares
 * the boxes around the inked pixels. The items of one scale share a label and differ only in
 * geometry, since the loop gives them the same pen, colour and, where they can be filled, the same
 * fill. Comparing the two outputs with each other avoids fixed pixel numbers for each kind.
 */
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/sector.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// Every kind drawn for the preview and printed, each into a 300-dpi image, inks the same box
// within a pixel. Filled kinds centre their outline on both targets; open ends are flat.
TEST(PlacementTest, DrawnAndPrintedInTheSamePlace) {
    for (int32_t scale : {1, 3}) {
        test::TVisualLabel label;
        label.SetDrawScale(scale);
        // The drawing scale divides what k multiplies: at scale 3 the largest coordinate is
        // 105,000 units, drawn as 35 mm, or about 413 of the 600 pixels.
        const int64_t k = scale; // keeps the items on the image at every scale
        TQDXBaseItem* items[] = {
            TQDXFactory::AddBasePolyLine(
                &label, {5000 * k, 5000 * k, 30000 * k, 9000 * k, 12000 * k, 35000 * k}),
            TQDXFactory::AddBasePolygon(
                &label, {5000 * k, 5000 * k, 30000 * k, 9000 * k, 12000 * k, 35000 * k}),
            TQDXFactory::AddBaseBezier(&label, {5000 * k, 5000 * k, 20000 * k, 0, 30000 * k,
                                                20000 * k, 12000 * k, 35000 * k}),
            TQDXFactory::AddBaseArc(&label, 30000 * k, 20000 * k, 20000 * k, 30000 * k, 10000 * k,
                                    20000 * k),
            TQDXFactory::AddBaseCircle(&label, 20000 * k, 20000 * k, 12000 * k),
            TQDXFactory::AddBaseEllipse(&label, 20000 * k, 20000 * k, 15000 * k, 7000 * k),
            TQDXFactory::AddBaseSector(&label, 20000 * k, 20000 * k, 12000 * k, 30, 100),
            TQDXFactory::AddBaseRectangle(&label, 5000 * k, 7000 * k, 25000 * k, 15000 * k),
        };
        auto* rounded =
            TQDXFactory::AddBaseRectangle(&label, 5000 * k, 7000 * k, 25000 * k, 15000 * k);
        // The radius is passed as 32 bits while k has 64; the largest value here is 9000, so the
        // cast loses nothing.
        rounded->SetBaseRadio(3000 * static_cast<int32_t>(k));
        // A braced list in a range-for needs a single element type, hence the cast of the rounded
        // rectangle to the base class.
        for (TQDXBaseItem* item : {items[0], items[1], items[2], items[3], items[4], items[5],
                                   items[6], items[7], static_cast<TQDXBaseItem*>(rounded)}) {
            item->SetPenWidth(0.5f);
            item->SetColor(0xFF000000);
            // Kinds outside TQDX2DItem have no fill to set and are compared by their outline
            // alone.
            if (auto* area = dynamic_cast<TQDX2DItem*>(item)) {
                area->SetFilled(true);
                area->SetBackColor(0xFF0000FF);
            }
            test::TRenderPass pass;
            const QRect drawn =
                test::InkBox(pass.Raster(*item, TQDXDrawState::dsPreview, 600, 300, scale));
            const QRect printed =
                test::InkBox(pass.Raster(*item, TQDXDrawState::dsPrint, 600, 300, scale));
            // Two blank images would agree on every edge, so the preview must show ink first. A
            // failure here ends the whole test, while the edge checks below let the remaining
            // kinds run.
            ASSERT_FALSE(drawn.isEmpty()) << Ord(item->ItemType());
            const QString what =
                QStringLiteral("kind %1 scale %2").arg(Ord(item->ItemType())).arg(scale);
            // All four edges are compared because a shift moves opposite edges the same way, while
            // a different outline width moves them apart or together.
            EXPECT_NEAR(drawn.left(), printed.left(), 1) << what.toStdString();
            EXPECT_NEAR(drawn.top(), printed.top(), 1) << what.toStdString();
            EXPECT_NEAR(drawn.right(), printed.right(), 1) << what.toStdString();
            EXPECT_NEAR(drawn.bottom(), printed.bottom(), 1) << what.toStdString();
        }
    }
}

} // namespace
} // namespace qdx::vcl
