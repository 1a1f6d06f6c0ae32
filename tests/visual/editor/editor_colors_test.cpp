/*
 * Checks the editor's colours and its small state indicators, partly by value and partly by pixel.
 * A selection colour set on the editor has to arrive in the drawing context of the surface, and
 * the snap and ortho settings have to switch their indicators. The indicators are also made alone
 * at 18 by 18 pixels, grabbed into an image and sampled at chosen points, so a change to their
 * drawing has to keep those points.
 */
#include "editor_fixture.h"

#include "visual/editor/info_ed.h"
#include "visual/render/draw.h"

#include <QImage>

namespace qdx::vcl::test {
namespace {

TEST_F(EditorTest, SelectionColoursHoldTheirDefaults) {
    const TQDXSelColors& colors = *fEditor.SelectionColors();
    EXPECT_EQ(colors.Bezier().name(), QStringLiteral("#dc143c"));
    EXPECT_EQ(colors.LinkPoint().name(), QStringLiteral("#fffacd"));
    EXPECT_EQ(colors.Center().name(), QStringLiteral("#0000ff"));
    EXPECT_EQ(colors.SizeColor().name(), QStringLiteral("#ff0000"));
    EXPECT_EQ(colors.Align().name(), QStringLiteral("#f0ffff"));
    EXPECT_EQ(colors.RefLine().name(), QStringLiteral("#e6e6fa"));
    // The context holds the colour as a 32-bit number with the alpha first, so #fffacd becomes
    // 0xFFFFFACD, fully opaque.
    EXPECT_EQ(Surface().Drw().aLinkPoint, 0xFFFFFACDu);
}

TEST_F(EditorTest, LinkPointColourReachesTheRenderContext) {
    fEditor.SelectionColors()->SetLinkPoint(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(Surface().Drw().aLinkPoint, 0xFF123456u);
    TQDXSelColors copy(nullptr);
    copy.Assign(fEditor.SelectionColors());
    EXPECT_EQ(copy.LinkPoint(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(copy.Bezier(), fEditor.SelectionColors()->Bezier());
}

TEST_F(EditorTest, IndicatorsFollowOrthoAndSnap) {
    TQDXInfoEd& snap = *fEditor.InfoSnap();
    TQDXInfoEd& ortho = *fEditor.InfoOrto();
    EXPECT_EQ(snap.State(), TQDXStateInfo::siOff);
    fEditor.SetSnap({TQDXSnap::snGrid, TQDXSnap::snEnd});
    EXPECT_EQ(snap.State(), TQDXStateInfo::siOn);
    fEditor.SetOrtoLines(true);
    EXPECT_EQ(ortho.State(), TQDXStateInfo::siOn);
    // Only snGrid counts for this indicator: with snEnd still set but the grid gone, it turns off.
    fEditor.SetSnap({TQDXSnap::snEnd});
    EXPECT_EQ(snap.State(), TQDXStateInfo::siOff);
    ASSERT_EQ(snap.height(), 18);
    EXPECT_EQ(snap.Size(), 18);
    // The full size is the indicator's height of 18 plus 4 pixels.
    EXPECT_EQ(snap.AllSize(), 22);
}

TEST(EditorIndicator, NoneKeepsItsStateAndShowsNothingOfItsSize) {
    qdx::test::UseGui();
    TQDXInfoEd indicator(nullptr, TQDXTypeInfo::tiOrto);
    indicator.resize(18, 18);
    indicator.SetState(TQDXStateInfo::siNone);
    EXPECT_EQ(indicator.State(), TQDXStateInfo::siNone);
    // siNone is final here: a later siOn is ignored, and both sizes stay 0 although the widget
    // itself is 18 pixels high.
    indicator.SetState(TQDXStateInfo::siOn);
    EXPECT_EQ(indicator.State(), TQDXStateInfo::siNone);
    EXPECT_EQ(indicator.Size(), 0);
    EXPECT_EQ(indicator.AllSize(), 0);
}

TEST(EditorIndicator, SnapShowsARedCentreOnlyWhenOn) {
    qdx::test::UseGui();
    TQDXInfoEd indicator(nullptr, TQDXTypeInfo::tiSnapToGrid);
    indicator.resize(18, 18);
    indicator.SetState(TQDXStateInfo::siOn);
    QImage on = indicator.grab().toImage();
    EXPECT_EQ(on.pixelColor(9, 9), QColor(Qt::red));
    // The samples run along the diagonal: 7, 9 and 11 are red and 12 is already white, which fixes
    // where the red centre ends.
    EXPECT_EQ(on.pixelColor(7, 7), QColor(Qt::red));
    EXPECT_EQ(on.pixelColor(11, 11), QColor(Qt::red));
    EXPECT_EQ(on.pixelColor(12, 12), QColor(Qt::white));
    EXPECT_EQ(on.pixelColor(9, 3), QColor(Qt::black));
    indicator.SetState(TQDXStateInfo::siOff);
    QImage off = indicator.grab().toImage();
    EXPECT_EQ(off.pixelColor(12, 12), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(off.pixelColor(9, 3), QColor(0x80, 0x80, 0x80));
    // This point lies within the centre that was red when on; off, it has the same grey as the
    // ground around it.
    EXPECT_EQ(off.pixelColor(8, 8), QColor(0xC0, 0xC0, 0xC0));
}

TEST(EditorIndicator, OrthoDrawsAStep) {
    qdx::test::UseGui();
    TQDXInfoEd indicator(nullptr, TQDXTypeInfo::tiOrto);
    indicator.resize(18, 18);
    indicator.SetState(TQDXStateInfo::siOn);
    QImage on = indicator.grab().toImage();
    // Across the top to x = 11, down at x = 11, across the bottom to the right edge.
    EXPECT_EQ(on.pixelColor(5, 2), QColor(Qt::black));
    EXPECT_EQ(on.pixelColor(11, 9), QColor(Qt::black));
    EXPECT_EQ(on.pixelColor(15, 16), QColor(Qt::black));
    // Left of the upright and below the top stroke, so still background.
    EXPECT_EQ(on.pixelColor(5, 9), QColor(Qt::white));
}

TEST_F(EditorTest, ScreenshotShowsTheSheetInItsMargin) {
    Bind(100, 50);
    fEditor.Grid()->SetStyle(TQDXGridDraw::gdLines);
    const QImage shot = fEditor.grab().toImage();
    const QPoint surface = Surface().pos();
    // The margin, then the sheet from pixel 15 of the surface on.
    EXPECT_EQ(shot.pixelColor(surface + QPoint(5, 5)), QColor(0xC0, 0xC0, 0xC0));
    // The sheet starts at pixel 15 of the surface, so 20 is 5 pixels inside it. Adding the
    // surface's position turns surface points into points of the editor's image.
    EXPECT_EQ(shot.pixelColor(surface + QPoint(20, 20)), QColor(Qt::white));
    const QString path = qEnvironmentVariable("QDX_EDITOR_SHOT");
    // The image is written only when the variable names a file; a normal run leaves nothing on
    // disk.
    if (!path.isEmpty()) shot.save(path);
}

} // namespace
} // namespace qdx::vcl::test
