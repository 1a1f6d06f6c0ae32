/*
 * Runs the editor's commands and buttons against a label and reads the result back from the label
 * or its items. Lengths are kept in base units, thousandths of a millimetre, and pass through the
 * display unit and the drawing scale on their way in and out. Most of the expected numbers
 * therefore come from a conversion. The guide tests first place a selected box, then set a guide
 * on the rulers and run the command of one side.
 */
#include "editor_fixture.h"

#include "visual/component/factory.h"
#include "visual/editor/rulers.h"
#include "visual/editor/sheet_step.h"
#include "visual/renderers/rectangle.h"

#include <QTest>
#include <QToolButton>

namespace qdx::vcl::test {
namespace {

TEST_F(EditorTest, WithoutALabelTheCommandsAnswerNothing) {
    EXPECT_EQ(fEditor.MoveX(), 0.0f);
    EXPECT_EQ(fEditor.MoveY(), 0.0f);
    EXPECT_EQ(fEditor.MinMoveValue(), 0.0f);
    EXPECT_EQ(fEditor.MaxMoveValue(), 0.0f);
    // -1 stands for no size, as 0 could be a real position. The same answer comes with a label
    // bound but nothing selected.
    EXPECT_EQ(fEditor.SizeSelection(1), -1.0f);
    fEditor.SetMoveX(5.0f);
    // Neither the buttons nor the guides reach anything.
    QTest::mouseClick(fEditor.UnitsButton(), Qt::LeftButton);
    QTest::mousePress(fEditor.RotateButton(), Qt::LeftButton);
    fEditor.AlignSelectedLeft();
    fEditor.EditSettings();
    EXPECT_FALSE(fEditor.SelectSymbol());
    Bind(100, 100);
    // The step is the default of 1 mm: the 5 written while no label was bound was dropped, not
    // kept for later.
    EXPECT_FLOAT_EQ(fEditor.MoveX(), 1.0f);
}

struct TMoveStepCase {
    float written;
    float read;
};

TEST_F(EditorTest, MoveStepsInMillimetresStayWithinTheirRange) {
    Bind(100, 100);
    EXPECT_FLOAT_EQ(fEditor.MoveX(), 1.0f);
    EXPECT_FLOAT_EQ(fEditor.MoveY(), 1.0f);
    // 0.05 mm is 50 base units, below the least step of 100; 5000 mm is above 1,000,000.
    for (const TMoveStepCase& c :
         {TMoveStepCase{0.05f, 0.1f}, TMoveStepCase{5000.0f, 1000.0f}, TMoveStepCase{2.5f, 2.5f}}) {
        fEditor.SetMoveX(c.written);
        fEditor.SetMoveY(c.written);
        EXPECT_FLOAT_EQ(fEditor.MoveX(), c.read) << c.written;
        EXPECT_FLOAT_EQ(fEditor.MoveY(), c.read) << c.written;
    }
    EXPECT_FLOAT_EQ(fEditor.MinMoveValue(), 0.1f);
    EXPECT_FLOAT_EQ(fEditor.MaxMoveValue(), 1000.0f);
}

TEST_F(EditorTest, MoveLimitsAtDrawingScale50AreRealWorld) {
    Bind(100, 100);
    // A length on the sheet now stands for 50 times as much: 100 x 50 is 5,000 base units, or 5
    // mm, and 20,000 x 50 is 1,000,000, or 1000 mm. The upper limit thus equals the one at scale
    // 1, while the lower one rises.
    SetDrawScale(50);
    // 100 and 20,000 base units on the sheet.
    EXPECT_FLOAT_EQ(fEditor.MinMoveValue(), 5.0f);
    EXPECT_FLOAT_EQ(fEditor.MaxMoveValue(), 1000.0f);
    fEditor.SetMoveX(1.0f);
    EXPECT_FLOAT_EQ(fEditor.MoveX(), 5.0f);
    fEditor.SetMoveX(2000.0f);
    EXPECT_FLOAT_EQ(fEditor.MoveX(), 1000.0f);
    fLabel.SetUnits(TQDXUnits::unM);
    // The same upper limit of 1000 mm, read in metres.
    EXPECT_FLOAT_EQ(fEditor.MaxMoveValue(), 1.0f);
}

TEST_F(EditorTest, SizeSelectionIsTheSingleSelectedItemsSide) {
    Bind(100, 100);
    TQDXBaseItem* box = TQDXFactory::AddBaseRectangle(&fLabel, 10000, 20000, 30000, 40000);
    EXPECT_EQ(fEditor.SizeSelection(1), -1.0f);
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(box, false);
    // Sides 1 and 4 are compared with the item's own bounds, converted to the display unit, not
    // with the numbers the box was made from.
    const TQDXRect bounds = box->BoundsRect();
    EXPECT_FLOAT_EQ(fEditor.SizeSelection(1), GetValue(bounds.Left, TQDXUnits::unMM));
    EXPECT_FLOAT_EQ(fEditor.SizeSelection(4), GetValue(bounds.Bottom, TQDXUnits::unMM));
}

// One alignment. The guide is in thousandths of the display unit and the edge in base units, so
// the two cannot be compared directly.
struct TGuideCase {
    const char* name;
    TQDXEditorMode mode;
    int32_t scale;
    TQDXUnits unit;
    // 1 left, 2 right, 3 top, 4 bottom.
    int16_t side;
    // Thousandths of the unit.
    int64_t guide;
    // Where the selection's edge starts, in base units.
    int64_t edge;
};

// Places a selected rectangle whose edge aSide lies at aEdge base units and runs the command
// of that side against a guide at aGuide thousandths of the display unit.
class EditorGuides : public EditorTest {
protected:
    TQDXBaseItem* SelectedBoxAt(int16_t aSide, int64_t aEdge) {
        constexpr int64_t kSize = 20000;
        constexpr int64_t kOther = 30000;
        const bool far = aSide == 2 || aSide == 4;
        // The factory takes the left or top corner, so for a right or bottom edge the box starts
        // one size earlier: a right edge at 25400 gives a start of 5400.
        const int64_t start = far ? aEdge - kSize : aEdge;
        const bool horizontal = aSide <= 2;
        TQDXBaseItem* box =
            horizontal ? TQDXFactory::AddBaseRectangle(&fLabel, start, kOther, kSize, kSize)
                       : TQDXFactory::AddBaseRectangle(&fLabel, kOther, start, kSize, kSize);
        // Boxes of earlier cases stay on the label; without clearing, they would count in the
        // bounds of the selection.
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(box, false);
        return box;
    }
    // The rulers hold one guide for each direction, so left and right share AlignLeft, and top and
    // bottom share AlignTop. The guide has to be set before the command runs.
    void Align(int16_t aSide, int64_t aGuide) {
        if (aSide <= 2)
            fEditor.Rulers()->AlignLeft = aGuide;
        else
            fEditor.Rulers()->AlignTop = aGuide;
        switch (aSide) {
        case 1:
            return fEditor.AlignSelectedLeft();
        case 2:
            return fEditor.AlignSelectedRight();
        case 3:
            return fEditor.AlignSelectedTop();
        default:
            return fEditor.AlignSelectedBottom();
        }
    }
};

TEST_F(EditorGuides, TheSelectionsEdgeLandsOnTheGuideInEveryUnit) {
    using enum TQDXUnits;
    using enum TQDXEditorMode;
    const std::vector<TGuideCase> cases{
        {"mm left", emLabelling, 1, unMM, 1, 20000, 15000},
        {"inch left", emLabelling, 1, unINCH, 1, 2000, 25400},
        {"inch right", emLabelling, 1, unINCH, 2, 2000, 25400},
        {"inch top", emLabelling, 1, unINCH, 3, 2000, 25400},
        {"inch bottom", emLabelling, 1, unINCH, 4, 1500, 50800},
        {"cm left", emLabelling, 1, unCM, 1, 4500, 20000},
        // A yard is 914 mm: the guide at 1 yd lies at 914,000 base units.
        {"yd left", emDrawing, 10, unYd, 1, 1000, 457000},
        {"yd bottom", emDrawing, 10, unYd, 4, 500, 914000},
    };
    for (const TGuideCase& c : cases) {
        SCOPED_TRACE(c.name);
        fLabel.SetEditorMode(c.mode);
        Bind(200, 200);
        fLabel.Measure()->SetDrawScale(c.scale);
        fLabel.SetUnits(c.unit);
        // Stops the test if the mode did not accept the unit, as the expected position below is
        // worked out from the unit of the case.
        ASSERT_EQ(fLabel.Units(), c.unit);
        SelectedBoxAt(c.side, c.edge);
        // Confirms that the edge starts away from the guide, so reaching it takes a real move. In
        // the two bottom cases that move goes back, towards the top.
        ASSERT_EQ(fLabel.SelectionBounds(c.side), c.edge);
        Align(c.side, c.guide);
        // For "yd bottom" the guide of 500 gives 500 x 914,000 / 1000, or 457,000, half the
        // distance at which the edge started.
        EXPECT_EQ(fLabel.SelectionBounds(c.side), c.guide * UnitFactor(c.unit) / 1000);
    }
}

TEST_F(EditorGuides, MillimetreMoveIsTheDistanceInTheDisplayUnit) {
    Bind(200, 200);
    TQDXBaseItem* box = SelectedBoxAt(1, 15000);
    const int64_t top = box->BoundsRect().Top;
    Align(1, 20000);
    // Moved by 5.0 mm to the right and not at all downwards.
    EXPECT_EQ(box->BoundsRect().Left, 20000);
    EXPECT_EQ(box->BoundsRect().Top, top);
}

TEST_F(EditorGuides, ASelectionTouchingTheGuideOrNoSelectionDoesNotMove) {
    Bind(200, 200);
    TQDXBaseItem* box = SelectedBoxAt(1, 20000);
    Align(1, 20000);
    EXPECT_EQ(box->BoundsRect().Left, 20000);
    fLabel.ClearSelection(false);
    // The guide is now 10 mm away from the box, but with nothing selected the box stays where it
    // was.
    Align(1, 30000);
    EXPECT_EQ(box->BoundsRect().Left, 20000);
}

TEST_F(EditorTest, UnitsButtonCyclesByEditorMode) {
    using enum TQDXUnits;
    using enum TQDXEditorMode;
    // The units in the order the clicks reach them, starting from millimetres. The closing unMM in
    // each list shows that the cycle comes round.
    const std::vector<std::pair<TQDXEditorMode, std::vector<TQDXUnits>>> cycles{
        {emLabelling, {unINCH, unCM, unMM}},
        {emFlowChart, {unINCH, unCM, unMM}},
        {emDrawing, {unINCH, unCM, unDM, unM, unFt, unYd, unMM}},
        {emInteractive, {unINCH, unCM, unDM, unM, unFt, unYd, unMM}},
    };
    Bind(100, 100);
    for (const auto& [mode, cycle] : cycles) {
        fLabel.SetEditorMode(mode);
        // Set again for each mode, so that every list is walked from the same start, whatever unit
        // came before.
        fLabel.SetUnits(unMM);
        for (TQDXUnits next : cycle) {
            QTest::mouseClick(fEditor.UnitsButton(), Qt::LeftButton);
            EXPECT_EQ(fLabel.Units(), next) << static_cast<int>(mode);
            EXPECT_EQ(fEditor.UnitsButton()->text(), SymUnit(next, false));
        }
    }
}

TEST_F(EditorTest, RotateButtonTurnsByTheMouseButton) {
    Bind(100, 50);
    QToolButton* rotate = fEditor.RotateButton();
    // Each press is followed by its release, so that the button is up again before the next press.
    QTest::mousePress(rotate, Qt::LeftButton);
    QTest::mouseRelease(rotate, Qt::LeftButton);
    EXPECT_EQ(fLabel.Angle(), TQDXAngle::ag90);
    QTest::mousePress(rotate, Qt::MiddleButton);
    QTest::mouseRelease(rotate, Qt::MiddleButton);
    EXPECT_EQ(fLabel.Angle(), TQDXAngle::ag90);
    QTest::mousePress(rotate, Qt::RightButton);
    QTest::mouseRelease(rotate, Qt::RightButton);
    QTest::mousePress(rotate, Qt::RightButton);
    QTest::mouseRelease(rotate, Qt::RightButton);
    // The middle button left the angle at 90; two presses of the right one make half a turn from
    // there.
    EXPECT_EQ(fLabel.Angle(), TQDXAngle::ag270);
}

} // namespace
} // namespace qdx::vcl::test
