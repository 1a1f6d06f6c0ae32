/*
 * Checks how the editor's grid keeps its steps, snaps positions to them and paints itself. Steps
 * are set and read in the display unit, as real-world lengths when a drawing scale applies, but
 * stored as thousandths of a millimetre on the sheet, so the tests set one form and check the
 * other. Snapping is asked of the back editor, which takes its step from the grid. The painting
 * tests run DrawGrid on a recording device and compare the recorded paths and colours.
 */
#include "editor_fixture.h"

#include "support/visual/recording_device.h"

#include <QPainter>

namespace qdx::vcl::test {
namespace {

TEST_F(EditorTest, GridStepsReadInTheDisplayUnit) {
    Bind(100, 50);
    TQDXGrid& grid = *fEditor.Grid();
    EXPECT_FLOAT_EQ(grid.GetIncX(), 10.0f);
    EXPECT_FLOAT_EQ(grid.MinInc(), 0.1f);
    EXPECT_FLOAT_EQ(grid.MaxInc(), 1000.0f);
    grid.SetIncX(0.05f);
    // 0.05 mm is below the smallest step, so 0.1 mm is stored: 100 thousandths of a millimetre.
    EXPECT_EQ(grid.IncXBase(), 100);
    grid.SetIncY(2000.0f);
    EXPECT_EQ(grid.IncYBase(), 1000000);
    fLabel.SetUnits(TQDXUnits::unCM);
    EXPECT_FLOAT_EQ(grid.GetIncY(), 100.0f);
}

TEST_F(EditorTest, GridStepsAreRealWorldAtADrawingScale) {
    Bind(100, 50);
    SetDrawScale(50);
    TQDXGrid& grid = *fEditor.Grid();
    EXPECT_FLOAT_EQ(grid.GetIncX(), 500.0f);
    grid.SetIncX(500.0f);
    // 500 mm in the real world at 1:50 is 10 mm on the sheet; BaseIncX has the scale multiplied
    // back in.
    EXPECT_EQ(grid.IncXBase(), 10000);
    EXPECT_EQ(grid.BaseIncX(), 500000);
    grid.SetIncX(1.0e6f);
    // The limit applies to the real-world step: 1000 mm / 50 = 20 mm on the sheet.
    EXPECT_EQ(grid.IncXBase(), 20000);
    EXPECT_FLOAT_EQ(grid.MaxInc(), 1000.0f);
    EXPECT_FLOAT_EQ(grid.MinInc(), 5.0f);
    // A step stored at scale 1 drops to the new largest step when next read.
    SetDrawScale(1);
    grid.SetIncY(1000.0f);
    SetDrawScale(200);
    EXPECT_FLOAT_EQ(grid.GetIncY(), 1000.0f);
    EXPECT_EQ(grid.IncYBase(), 5000);
}

TEST_F(EditorTest, GridSnapRoundsHalvesDownAndNegativesTowardZero) {
    Bind(100, 50);
    // Without grid snap GridX answers -1 instead of a position.
    EXPECT_EQ(Surface().GridX(14999), -1);
    fEditor.SetSnap({TQDXSnap::snGrid});
    ASSERT_EQ(fEditor.Grid()->BaseIncX(), 10000);
    const std::vector<std::pair<int64_t, int64_t>> cases{
        {14999, 10000}, {15000, 10000}, {15001, 20000}, {-14999, -10000}, {0, 0}, {4999, 0}};
    for (const auto& [v, snapped] : cases) {
        EXPECT_EQ(Surface().GridX(v), snapped) << v;
        EXPECT_EQ(Surface().GridY(v), snapped) << v;
    }
    // The pointer snaps without looking at the snap modes.
    fEditor.SetSnap({});
    // 25001 lies just past the midpoint 25000 and goes up to 30000, while 4000 goes down to 0. LP
    // has to follow to the pixel of the snapped point.
    Surface().fBaseX = 25001;
    Surface().fBaseY = 4000;
    Surface().AdjustGrid();
    EXPECT_EQ(Surface().fBaseX, 30000);
    EXPECT_EQ(Surface().fBaseY, 0);
    EXPECT_EQ(Surface().LP, QPoint(Surface().ScreenMMX(30000), Surface().ScreenMMY(0)));
}

class EditorGridPassTest : public EditorTest {
protected:
    std::vector<qdx::test::TPainted> Pass() {
        qdx::test::TRecordingDevice device(1000, 1000, 96);
        QPainter painter(&device);
        Surface().DrawGrid(painter);
        painter.end();
        return device.Painted();
    }
};

TEST_F(EditorGridPassTest, LinesOnWholeCentimetresTakeTheUnitsColour) {
    Bind(30, 20);
    fEditor.Grid()->SetIncX(5.0f);
    fEditor.Grid()->SetIncY(5.0f);
    fEditor.Grid()->SetStyle(TQDXGridDraw::gdLines);
    const auto painted = Pass();
    // Rows at 5, 10, 15 mm, columns at 5 .. 25 mm: none at 0 or at the sheet's edge.
    ASSERT_EQ(painted.size(), 3u + 5u);
    const QColor step = fEditor.Grid()->StepColor();
    const QColor units = fEditor.Grid()->UnitsColor();
    for (size_t i = 0; i < painted.size(); ++i) {
        const bool row = i < 3;
        // Rows are recorded before columns and the index starts at 1: i = 4 is the second column,
        // at 10 mm or 37.8 pixels, so it takes the units' colour.
        const int index = static_cast<int>(row ? i : i - 3) + 1;
        EXPECT_EQ(painted[i].fPen.color(), index % 2 == 0 ? units : step) << i;
        EXPECT_FALSE(painted[i].fAntiAlias);
        const QRectF box = painted[i].fPath.boundingRect();
        const double at = index * 5 * 96 / 25.4;
        if (row) {
            EXPECT_NEAR(box.top(), at, 0.01);
            EXPECT_NEAR(box.width(), 30 * 96 / 25.4, 0.01);
        } else {
            EXPECT_NEAR(box.left(), at, 0.01);
            EXPECT_NEAR(box.height(), 20 * 96 / 25.4, 0.01);
        }
    }
}

TEST_F(EditorGridPassTest, PointsSitOnTheLineCrossings) {
    Bind(30, 20);
    fEditor.Grid()->SetIncX(10.0f);
    fEditor.Grid()->SetIncY(5.0f);
    fEditor.Grid()->SetStyle(TQDXGridDraw::gdPoints);
    const auto painted = Pass();
    ASSERT_EQ(painted.size(), 2u * 3u);
    for (size_t i = 0; i < painted.size(); ++i) {
        const QPointF at = painted[i].fPath.boundingRect().center();
        // Points run row by row: i = 3 is column 2, row 2, at 20 mm and 10 mm. The tolerance
        // covers rounding to a whole pixel.
        EXPECT_NEAR(at.x(), static_cast<double>(i % 2 + 1) * 10 * 96 / 25.4, 0.51) << i;
        EXPECT_NEAR(at.y(), static_cast<double>(i / 2 + 1) * 5 * 96 / 25.4, 0.51) << i;
        // A point is painted as a pixel filled with the pen's colour.
        EXPECT_EQ(painted[i].fBrush.color(), fEditor.Grid()->StepColor());
    }
    fEditor.Grid()->SetStyle(TQDXGridDraw::gdNone);
    EXPECT_TRUE(Pass().empty());
}

} // namespace
} // namespace qdx::vcl::test
