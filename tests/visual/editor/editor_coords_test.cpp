#include "editor_fixture.h"

namespace qdx::vcl::test {
namespace {

// 96 dpi, top-left placement, margin 15, no rulers: the sheet's origin is pixel 15.
TEST_F(EditorTest, PixelsAndBaseUnitsMeetAtTheSheetOrigin) {
    Bind(100, 50);
    ASSERT_EQ(View().marginLeft, 15);
    EXPECT_EQ(Surface().ScreenMMX(0), 15);
    EXPECT_EQ(Surface().ScreenMMY(0), 15);
    // One inch right of the origin.
    EXPECT_EQ(Surface().BaseMMX(15 + 96), 25400);
    EXPECT_EQ(Surface().ScreenMMX(25400), 111);
    // Beyond 84000 pixels the product no longer fits 32 bits.
    EXPECT_EQ(Surface().BaseMMX(100015), 26458333);
    // Zoom 1: halves to even.
    EXPECT_EQ(Surface().DrawDMMX(false, 2.5f), 2);
    EXPECT_EQ(Surface().DrawDMMX(false, 3.5f), 4);
    EXPECT_EQ(Surface().DrawDMMX(true, 2.5f), 17);
    EXPECT_FLOAT_EQ(Surface().CoordX(96), 25.4f);
}

TEST_F(EditorTest, DrawingScaleMakesPositionsRealWorld) {
    Bind(100, 50);
    SetDrawScale(50);
    EXPECT_EQ(Surface().BaseMMX(111), 1270000);
    EXPECT_FLOAT_EQ(Surface().WorldX(111), 1270.0f);
    EXPECT_EQ(Surface().ScreenMMX(1270000), 111);
    EXPECT_EQ(Surface().CoordDX(false, 1270.0f), 96);
    // The scale spreads over the sheet, not the display unit's size on screen.
    EXPECT_FLOAT_EQ(Surface().FX(), 96.0f / 25.4f);
}

TEST_F(EditorTest, DisplayUnitsScaleTheConversions) {
    Bind(100, 50);
    fLabel.SetUnits(TQDXUnits::unINCH);
    fEditor.SetZoom(TQDXZoom::zm200);
    EXPECT_FLOAT_EQ(Surface().FX(), 192.0f);
    EXPECT_EQ(Surface().CoordDX(false, 1.0f), 192);
    EXPECT_EQ(Surface().CoordDY(false, 0.5f), 96);
    EXPECT_FLOAT_EQ(Surface().WorldX(15 + 192), 1.0f);
    // Labels show yards as millimetres; a drawing keeps them.
    fLabel.SetEditorMode(TQDXEditorMode::emDrawing);
    fLabel.SetUnits(TQDXUnits::unYd);
    ASSERT_EQ(fEditor.Units(), TQDXUnits::unYd);
    EXPECT_EQ(Surface().BaseMM(1.0f), 914000);
}

TEST_F(EditorTest, ScrollingPastTheMarginMovesTheGripAreaToTheRuler) {
    fLabel.Measure()->SetLabelSizeMM(500, 400);
    fEditor.SetKestro(&fLabel);
    const int16_t ruler = View().lRuler;
    ASSERT_EQ(ruler, 18);
    EXPECT_EQ(Surface().CMX(), 15 + ruler);
    fEditor.HorzScroll()->setValue(40);
    EXPECT_EQ(View().sPosX, 40);
    EXPECT_EQ(Surface().CMX(), ruler);
    EXPECT_EQ(Surface().ScreenMMX(0), 15 + ruler - 40);
    EXPECT_EQ(Surface().MaxX(), ruler + View().wScaleLab);
    EXPECT_FLOAT_EQ(Surface().TranslateX(), static_cast<float>(ruler + 15 - 40));
}

TEST_F(EditorTest, PickToleranceFollowsGapAndZoom) {
    Bind(100, 50);
    fEditor.SetGap(24);
    EXPECT_EQ(Surface().Gap(), 6350);
    fEditor.SetZoom(TQDXZoom::zm200);
    EXPECT_EQ(Surface().Gap(), 3175);
}

} // namespace
} // namespace qdx::vcl::test
