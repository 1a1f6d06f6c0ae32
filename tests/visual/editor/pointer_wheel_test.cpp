/*
 * Turns the wheel over the surface and reads the scroll bars, the view's position and the zoom.
 * The keys held decide between scrolling down, scrolling across and zooming.
 */
#include "pointer_fixture.h"

#include <QScrollBar>

namespace qdx::vcl::test {
namespace {

class PointerWheelTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        // A sheet far larger than the view, so that both bars scroll.
        Bind(1000, 1000);
        ASSERT_TRUE(fEditor.HorzScroll()->isEnabled());
        ASSERT_TRUE(fEditor.VertScroll()->isEnabled());
    }
};

TEST_F(PointerWheelTest, ShiftScrollsAcrossCtrlShiftAndNoKeyDownByTenPixelsALine) {
    // Ten pixels for each line the system scrolls per notch: with 3 lines, one notch of 120 moves
    // the bar by 30.
    const int step = 10 * QApplication::wheelScrollLines();
    ASSERT_GT(step, 0);
    struct TCase {
        Qt::KeyboardModifiers keys;
        bool across;
    };
    for (const TCase c :
         {TCase{Qt::ShiftModifier, true}, TCase{Qt::ControlModifier | Qt::ShiftModifier, false},
          TCase{Qt::NoModifier, false}}) {
        QScrollBar* moved = c.across ? fEditor.HorzScroll() : fEditor.VertScroll();
        QScrollBar* kept = c.across ? fEditor.VertScroll() : fEditor.HorzScroll();
        // Starts at 100 to leave room both ways. With a step of 30 the bar goes to 130, then two
        // notches back take it to 70.
        moved->setValue(100);
        kept->setValue(0);
        Wheel(-120, c.keys);
        EXPECT_EQ(moved->value(), 100 + step) << c.keys.toInt();
        Wheel(120, c.keys);
        Wheel(120, c.keys);
        EXPECT_EQ(moved->value(), 100 - step) << c.keys.toInt();
        EXPECT_EQ(kept->value(), 0) << c.keys.toInt();
        EXPECT_EQ(c.across ? View().sPosX : View().sPosY, 100 - step) << c.keys.toInt();
    }
    EXPECT_EQ(fEditor.Zoom(), TQDXZoom::zm100);
}

TEST_F(PointerWheelTest, CtrlZoomsOneLevelForwardsInAndBackwardsOut) {
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(fEditor.Zoom(), TQDXZoom::zm125);
    Wheel(-120, Qt::ControlModifier);
    Wheel(-120, Qt::ControlModifier);
    // From 125 the two notches back pass through 100 and end at 75, one level each, and the
    // vertical bar stays at 0.
    EXPECT_EQ(fEditor.Zoom(), TQDXZoom::zm75);
    EXPECT_EQ(fEditor.VertScroll()->value(), 0);
}

TEST_F(PointerWheelTest, WithoutTheWheelOptionNothingMoves) {
    TQDXEditorOptions options = fEditor.Options();
    fEditor.SetOptions(options.Exclude(TQDXEditorOption::eoMouseWheel));
    Wheel(-120, Qt::NoModifier);
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(fEditor.VertScroll()->value(), 0);
    EXPECT_EQ(fEditor.Zoom(), TQDXZoom::zm100);
}

} // namespace
} // namespace qdx::vcl::test
