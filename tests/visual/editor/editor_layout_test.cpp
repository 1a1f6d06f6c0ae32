#include "editor_fixture.h"

#include "visual/component/factory.h"
#include "visual/renderers/line.h"

namespace qdx::vcl::test {
namespace {

// A short horizontal line whose centre is (aX, aY) millimetres.
TQDXBaseItem* LineAround(TQDXLabelVCL& aLabel, int64_t aX, int64_t aY) {
    return TQDXFactory::AddBaseLine(&aLabel, aX * 1000 - 1000, aY * 1000, aX * 1000 + 1000,
                                    aY * 1000);
}

TEST_F(EditorTest, SmallSheetIsCentredWithoutScrolling) {
    Bind(20, 10);
    fEditor.SetLabelPosition(TQXDLabelPos::lbCenter);
    ASSERT_EQ(View().wLab, 76);
    ASSERT_EQ(View().hLab, 38);
    const int w = Surface().width();
    const int h = Surface().height();
    EXPECT_EQ(View().marginLeft, (w - 76) / 2);
    EXPECT_EQ(View().marginLeft + 76 + View().marginRight, w);
    EXPECT_EQ(View().marginTop, (h - 38) / 2);
    EXPECT_EQ(View().totWidth, w);
    for (QScrollBar* bar : {fEditor.HorzScroll(), fEditor.VertScroll()}) {
        EXPECT_FALSE(bar->isEnabled());
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 0);
        EXPECT_EQ(bar->pageStep(), 0);
    }
    // At the top left the sheet fits too: the view fills the surface and nothing scrolls.
    fEditor.SetLabelPosition(TQXDLabelPos::lbTopLeft);
    EXPECT_EQ(View().marginLeft, 15);
    EXPECT_EQ(View().totWidth, w);
    EXPECT_FALSE(fEditor.HorzScroll()->isEnabled());
}

TEST_F(EditorTest, LargeSheetScrollsToItsFarEdge) {
    Bind(500, 400);
    const int w = Surface().width();
    EXPECT_EQ(View().totWidth, 15 + View().wLab + 15);
    EXPECT_EQ(View().sMaxW, View().totWidth - w);
    EXPECT_TRUE(fEditor.HorzScroll()->isEnabled());
    EXPECT_EQ(fEditor.HorzScroll()->maximum(), View().sMaxW);
    fEditor.HorzScroll()->setValue(View().sMaxW);
    // The sheet's right edge sits one margin before the surface's edge.
    EXPECT_EQ(Surface().ScreenMMX(500000), w - 15);
}

TEST_F(EditorTest, SheetJustWiderThanTheSurfaceStillScrollsToItsEdge) {
    // Narrower than the panel less a margin, wider than the surface less a margin.
    const int w = Surface().width();
    const float mm = static_cast<float>((w - 10) * 25.4 / 96);
    Bind(mm, 50);
    ASSERT_GT(15 + View().wLab, w);
    ASSERT_LT(15 + View().wLab + 15, fEditor.contentsRect().width());
    EXPECT_GE(View().marginRight, 0);
    EXPECT_GT(View().sMaxW, 0);
    fEditor.HorzScroll()->setValue(View().sMaxW);
    EXPECT_LE(Surface().ScreenMMX(View().bWLab), w);
}

TEST_F(EditorTest, ScrollItemMovesHalfwayAndNeverBelowZero) {
    Bind(500, 400);
    fEditor.HorzScroll()->setValue(200);
    fEditor.VertScroll()->setValue(100);
    Surface().ScrollItem(LineAround(fLabel, 15, 10));
    EXPECT_EQ(fEditor.HorzScroll()->value(), 0);
    EXPECT_EQ(fEditor.VertScroll()->value(), 0);
    EXPECT_EQ(View().sPosX, 0);
    // Far right: half of the offset that would centre it.
    TQDXBaseItem* right = LineAround(fLabel, 300, 10);
    const int32_t centring = QDRound(300000 * 96.0f / 25400) + 15 - Surface().width() / 2;
    Surface().ScrollItem(right);
    EXPECT_EQ(fEditor.HorzScroll()->value(), centring / 2);
    // The label selects an item and asks its views to bring it into sight.
    fEditor.HorzScroll()->setValue(0);
    fLabel.ScrollItem(right);
    EXPECT_EQ(View().sPosX, centring / 2);
}

TEST_F(EditorTest, EnsureItemVisibleLeavesAVisibleItemAlone) {
    Bind(500, 400);
    fEditor.HorzScroll()->setValue(50);
    fEditor.VertScroll()->setValue(40);
    fEditor.ScrollToItem(LineAround(fLabel, 50, 50));
    EXPECT_EQ(View().sPosX, 50);
    EXPECT_EQ(View().sPosY, 40);
    // An item off screen comes to the middle of the view.
    TQDXBaseItem* far = LineAround(fLabel, 400, 300);
    fEditor.ScrollToItem(far);
    const TQDXBase centre = far->CenterPoint();
    EXPECT_NEAR(Surface().ScreenMMX(centre.X), Surface().width() / 2, 1);
    EXPECT_NEAR(Surface().ScreenMMY(centre.Y), Surface().height() / 2, 1);
}

TEST_F(EditorTest, ScrollingKeepsTheRubberBandAnchorOnTheSheet) {
    Bind(500, 400);
    Surface().PO = QPoint(100, 100);
    Surface().LP = QPoint(120, 130);
    fEditor.HorzScroll()->setValue(30);
    fEditor.VertScroll()->setValue(20);
    EXPECT_EQ(Surface().PO, QPoint(70, 80));
    // Nothing pending (no band): the point stays.
    Surface().LP = Surface().PO;
    fEditor.HorzScroll()->setValue(0);
    EXPECT_EQ(Surface().PO, QPoint(70, 80));
}

TEST_F(EditorTest, RulersAndMarginShiftTheSheet) {
    Bind(100, 50);
    fEditor.Rulers()->SetVisible({TQDXShowRuler::rvLeft, TQDXShowRuler::rvTop});
    EXPECT_EQ(View().lRuler, 18);
    EXPECT_EQ(View().tRuler, 18);
    EXPECT_EQ(Surface().ScreenMMX(0), 18 + 15);
    fEditor.Rulers()->SetSize(40);
    EXPECT_EQ(fEditor.Rulers()->Size(), 30);
    EXPECT_EQ(View().lRuler, 30);
    fEditor.SetMargin(40);
    EXPECT_EQ(Surface().ScreenMMY(0), 30 + 40);
}

} // namespace
} // namespace qdx::vcl::test
