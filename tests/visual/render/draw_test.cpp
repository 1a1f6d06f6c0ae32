/*
 * Pins down the colour conversions and the unit arithmetic of TQDXDraw with values worked out by
 * hand. The tests of lengths set the resolution first, because dash lengths, base values and pixel
 * values are derived from it. Base values are micrometres, 25400 to the inch.
 */
#include "visual/render/colors.h"
#include "visual/render/draw.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

TEST(VclColors, ConvertBetweenEncodings) {
    // Windows-side red sits in the low byte; a system colour's high byte is not resolved.
    EXPECT_EQ(ColorToARGB(0x000000FF), 0xFFFF0000u);
    EXPECT_EQ(ColorToARGB(static_cast<TColor>(0x8000000F)), 0xFF0F0000u);
    // Red and blue change places: 0x33, 0x66, 0x99 from high to low come out as 0x99, 0x66, 0x33
    // under full alpha.
    EXPECT_EQ(ColorToARGB(0x00336699), 0xFF996633u);
    EXPECT_EQ(ColorToARGB(0x000000FF, 128), 0x80FF0000u);
    EXPECT_EQ(AlphaColorToRGB(0x80FF0000u), 0x000000FF);
    EXPECT_EQ(AlphaColorToRGB(0xFF996633u), 0x00336699);
    EXPECT_EQ(AlphaColorToGPColor(0x80123456u), 0x80123456u);
    EXPECT_EQ(GPColorToAlphaColor(0x80123456u), 0x80123456u);
    EXPECT_EQ(AlphaColorToARGB(0x01020304u), 0x01020304u);
}

TEST(VclDraw, CreateAndResets) {
    TQDXDraw drw;
    EXPECT_EQ(drw.State(), TQDXDrawState::dsLabel);
    EXPECT_TRUE(drw.xM.isIdentity());
    EXPECT_FALSE(drw.aDrawLinkPto);

    drw.xM.rotate(90);
    drw.ResetMatrix(TQDXDrawState::dsPrint);
    EXPECT_TRUE(drw.xM.isIdentity());
    EXPECT_EQ(drw.State(), TQDXDrawState::dsPrint);

    drw.aPos = 4;
    drw.aTxt = QStringLiteral("edit");
    drw.ResetText();
    EXPECT_EQ(drw.aPos, -1);
    EXPECT_TRUE(drw.aTxt.isEmpty());
    // The state was dsPrint until here, so ResetText puts it back to dsLabel along with the text.
    EXPECT_EQ(drw.State(), TQDXDrawState::dsLabel);
}

// Below a pixel too: a picture exported at half the screen's scale lays its dashes where the
// paper does, not a pixel each.
TEST(VclDraw, DashLengthsAreMillimetresInPixels) {
    TQDXDraw drw;
    // 254 dpi is 10 pixels to the millimetre; 25 dpi is 0.984, which makes half a millimetre 0.492
    // pixels.
    drw.SetDpiy(254);
    drw.SetDashLengths();
    EXPECT_FLOAT_EQ(drw.w05, 5);
    EXPECT_FLOAT_EQ(drw.w4, 40);
    drw.SetDpiy(25);
    drw.SetDashLengths();
    EXPECT_NEAR(drw.w05, 0.4921, 1e-4);
    EXPECT_NEAR(drw.w2, 1.9685, 1e-4);
}

struct TBaseCase {
    int32_t fDpi;
    float fPoints;
    int32_t fBase;
};

// A base value is the size of pixels × 25400 / dpi without its sign: at 25400 dpi 0.5 gives 0, and
// both 1.5 and 2.5 give 2. Results past 32 bits stop at INT32_MAX, and a resolution of 0 gives 0.
TEST(VclDraw, BaseValueRoundsHalfEvenAndIsNeverNegative) {
    const TBaseCase cases[] = {
        {96, -96, 25400}, {96, 96, 25400},         {25400, 0.5f, 0}, {25400, 1.5f, 2},
        {25400, 2.5f, 2}, {300, 1e12f, INT32_MAX}, {0, 10, 0},
    };
    for (const auto& c : cases) {
        TQDXDraw drw;
        drw.SetDpix(c.fDpi);
        drw.SetDpiy(c.fDpi);
        EXPECT_EQ(drw.BaseValueX(c.fPoints), c.fBase) << c.fDpi << " dpi, " << c.fPoints;
        EXPECT_EQ(drw.BaseValueY(c.fPoints), c.fBase) << c.fDpi << " dpi, " << c.fPoints;
    }
}

TEST(VclDraw, DrawValueMultipliesWithoutOverflow) {
    TQDXDraw drw;
    drw.SetDpix(300);
    drw.SetDpiy(300);
    EXPECT_FLOAT_EQ(drw.DrawValueY(25400), 300.0f);
    // 10 m at 300 dpi: the product leaves 32 bits.
    EXPECT_NEAR(drw.DrawValueX(10'000'000), 118110.2f, 0.1f);
    // The sign is kept here, unlike in the base values.
    EXPECT_NEAR(drw.DrawValueX(-10'000'000), -118110.2f, 0.1f);
}

} // namespace
} // namespace qdx::vcl
