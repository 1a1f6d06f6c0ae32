/*
 * Checks the editor's zoom levels, the caption on its zoom button and the factor it works out to
 * fit a label. Each test binds a 100 × 50 mm label, changes the zoom through the editor or its
 * menu, and compares the resulting level, factor or caption. Menu entries are found by the number
 * stored in them, so their wording does not matter.
 */
#include "editor_fixture.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace qdx::vcl::test {
namespace {

QString Caption(const TQDXBaseEditor& aEditor) {
    return aEditor.ZoomButton()->text();
}

// An entry without a number reads as 0. Callers use the result at once, so the tag must belong to
// a checkable entry.
QAction* MenuEntry(const TQDXBaseEditor& aEditor, int aTag) {
    for (QAction* item : aEditor.ZoomMenu()->actions())
        if (item->isCheckable() && item->data().toInt() == aTag) return item;
    return nullptr;
}

TEST_F(EditorTest, ZoomButtonShowsThePercentage) {
    Bind(100, 50);
    EXPECT_EQ(Caption(fEditor), QStringLiteral("100 %"));
    fEditor.SetZoom(TQDXZoom::zm125);
    EXPECT_EQ(Caption(fEditor), QStringLiteral("125 %"));
    EXPECT_FLOAT_EQ(fEditor.ZScale(), 1.25f);
    EXPECT_EQ(View().wScaleLab, 472); // 378 px at 100 %, times 1.25 rounded
}

TEST_F(EditorTest, ZoomStepsStopAtBothEnds) {
    Bind(100, 50);
    fEditor.SetZoom(TQDXZoom::zm25);
    fEditor.DecZoom();
    EXPECT_EQ(fEditor.Zoom(), TQDXZoom::zm25);
    EXPECT_EQ(Caption(fEditor), QStringLiteral("25 %"));
    fEditor.IncZoom();
    EXPECT_EQ(fEditor.Zoom(), TQDXZoom::zm50);
    fEditor.SetZoom(TQDXZoom::zm500);
    fEditor.IncZoom();
    EXPECT_EQ(fEditor.Zoom(), TQDXZoom::zm500);
    EXPECT_EQ(Caption(fEditor), QStringLiteral("500 %"));
}

TEST_F(EditorTest, FitTakesTheSmallerFactorAndStepsToTheNearestLevels) {
    Bind(100, 50);
    const QRect client = fEditor.contentsRect();
    const int extent = fEditor.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The expected factors are worked out apart from the editor: 30 px and two scroll bar extents
    // come off the client size before it is divided by the label's size.
    const float byWidth = static_cast<float>(client.width() - 2 * 15 - 2 * extent) / View().wLab;
    const float byHeight = static_cast<float>(client.height() - 2 * 15 - 2 * extent) / View().hLab;
    MenuEntry(fEditor, 3)->trigger();
    EXPECT_EQ(fEditor.Zoom(), TQDXZoom::zmFitAll);
    EXPECT_FLOAT_EQ(fEditor.ZScale(), std::min(byWidth, byHeight));
    EXPECT_EQ(Caption(fEditor),
              QStringLiteral("%1 %").arg(qRound(std::min(byWidth, byHeight) * 100)));
    // The menu checks the entry of the current level when it opens.
    emit fEditor.ZoomMenu()->aboutToShow();
    EXPECT_TRUE(MenuEntry(fEditor, 3)->isChecked());
    const float fit = fEditor.ZScale();
    fEditor.IncZoom();
    // The fit factor depends on the window's size, so only the direction of the step and its reach
    // of at most 0.5 are checked.
    EXPECT_GT(fEditor.ZScale(), fit);
    EXPECT_LE(fEditor.ZScale(), fit + 0.5f);
    MenuEntry(fEditor, 1)->trigger();
    EXPECT_FLOAT_EQ(fEditor.ZScale(), byWidth);
    fEditor.DecZoom();
    EXPECT_LT(fEditor.ZScale(), byWidth);
    EXPECT_GE(fEditor.ZScale(), byWidth - 0.5f);
    MenuEntry(fEditor, 200)->trigger();
    EXPECT_EQ(fEditor.Zoom(), TQDXZoom::zm200);
}

TEST_F(EditorTest, AnEmptySheetKeepsThePreviousFitFactor) {
    Bind(100, 50);
    fEditor.SetZoom(TQDXZoom::zmFitAll);
    const float fit = fEditor.ZScale();
    // Fitting to a width of zero would divide by zero, so the factor found before must stay.
    fEditor.UpdateCtrl(TQDChange::chMeasure, Value(0, 50000));
    EXPECT_FLOAT_EQ(fEditor.ZScale(), fit);
    fEditor.SetZoom(TQDXZoom::zmHeight);
    // Now the height is zero while the fit is by height; the scaled width must still follow from
    // the factor kept.
    fEditor.UpdateCtrl(TQDChange::chMeasure, Value(100000, 0));
    EXPECT_GT(fEditor.ZScale(), 0.0f);
    EXPECT_EQ(View().wScaleLab, static_cast<int32_t>(std::lround(View().wLab * fEditor.ZScale())));
}

} // namespace
} // namespace qdx::vcl::test
