/*
 * Checks how a drawing target turns lengths into pixels. Base units, 25400 to the inch, are
 * multiplied by the resolution of their axis and divided by the drawing scale, whereas millimetre
 * lengths ignore the scale. The free functions and the point record are held to the same results
 * as the target's own methods. A target has to be given its resolution and scale before it
 * converts anything to more than zero.
 */
#include "runtime/core/draw_target.h"
#include "runtime/core/records.h"

#include <gtest/gtest.h>

using namespace qdx;

namespace {

TQDXBaseDraw Target(int32_t aDpi, int32_t aScale) {
    TQDXBaseDraw d;
    d.SetDpix(aDpi);
    d.SetDpiy(aDpi);
    d.SetDrawScale(aScale);
    return d;
}

} // namespace

TEST(DrawTarget, FreshTargetHoldsZeros) {
    const TQDXBaseDraw d;
    EXPECT_EQ(d.Dpix(), 0);
    EXPECT_EQ(d.DrawScale(), 0);
    EXPECT_EQ(d.SC(), 0.0f);
    EXPECT_EQ(d.State(), TQDXDrawState::dsLabel);
    EXPECT_FALSE(d.ShowDispWidthHandle());
    EXPECT_EQ(d.aRow, 0);
}

TEST(DrawTarget, ScreenPixelsFromBaseUnitsAreDividedByTheDrawingScale) {
    struct Case {
        int32_t scale;
        float pixels;
    };
    for (const Case c : {Case{1, 96.0f}, Case{2, 48.0f}}) {
        const TQDXBaseDraw d = Target(96, c.scale);
        EXPECT_EQ(d.GetDrawX(25400), c.pixels);
        EXPECT_EQ(d.GetDrawY(25400), c.pixels);
        EXPECT_EQ(DrawFromBaseX(25400, d), c.pixels);
        EXPECT_EQ(DrawFromBaseY(25400, d), c.pixels);
        EXPECT_EQ(PrintFromBaseX(25400, d), static_cast<int64_t>(c.pixels));
        EXPECT_EQ(TQDXPto::DefineBase(25400, 25400).DrawX(d), c.pixels);
        EXPECT_EQ(TQDXPto::DefineBase(25400, 25400).PrintY(d), static_cast<int64_t>(c.pixels));
        // Millimetre lengths keep their paper size at every scale.
        EXPECT_EQ(d.BasePtoX(25.4f), 96.0f);
        EXPECT_EQ(d.PrintBasePtoY(25.4f), 96);
    }
}

TEST(DrawTarget, MillimetreConversionsAndTheirMinimums) {
    const TQDXBaseDraw d = Target(96, 1);
    EXPECT_NEAR(d.BasePtoX(0.1f), 0.378f, 0.001f);
    // 0.1 mm at 96 dpi is 0.1 / 25.4 * 96 = 0.378 pixels. The drawing variant lifts this to one
    // pixel, even for a zero length, while the printing variant rounds to a whole number and may
    // give 0.
    EXPECT_EQ(d.DrawBasePtoX(0.1f), 1.0f);
    EXPECT_EQ(BasePtoX(0.1f, d), 1.0f);
    EXPECT_EQ(BasePtoY(25.4f, d), 96.0f);
    EXPECT_EQ(d.PrintBasePtoX(0.1f), 0);
    EXPECT_EQ(d.PrintBasePtoX(0.0f), 0);
    EXPECT_EQ(d.DrawBasePtoY(0.0f), 1.0f);
}

TEST(DrawTarget, PrinterPixelsRoundHalvesToEven) {
    // One dot per inch makes 25400 units a single pixel, so the inputs below fall exactly on
    // halves.
    const TQDXBaseDraw d = Target(1, 1);
    EXPECT_EQ(PrintFromBaseX(12700, d), 0); // 0.5
    EXPECT_EQ(PrintFromBaseX(38100, d), 2); // 1.5
    EXPECT_EQ(PrintFromBaseY(-12700, d), 0);
}

TEST(DrawTarget, AxesUseTheirOwnResolution) {
    TQDXBaseDraw d = Target(96, 1);
    d.SetDpiy(300);
    EXPECT_EQ(d.GetDrawX(25400), 96.0f);
    EXPECT_EQ(d.GetDrawY(25400), 300.0f);
    EXPECT_EQ(PrintFromBaseY(25400, d), 300);
}

TEST(DrawTarget, UnpreparedTargetConvertsToZeroInsteadOfDividingByZero) {
    const TQDXBaseDraw d;
    EXPECT_EQ(d.GetDrawX(25400), 0.0f);
    EXPECT_EQ(DrawFromBaseY(25400, d), 0.0f);
    EXPECT_EQ(PrintFromBaseX(25400, d), 0);
    EXPECT_EQ(TQDXPto::DefineBase(1, 1).DrawGapX(5, d), 0.0f);
}
