/*
 * Checks the key shortcuts that work on whole items: moving, resizing, cycling the selection,
 * toggling ortho and grid snap, copying, deleting and escaping. Keys are clicked on the editor's
 * surface, and the tests then read the label, the box or the indicators to see what changed. What
 * a key does depends on the selection and on the static members of TAct, so the tests set those
 * before the key goes out. Positions are in base units, 1000 to the millimetre.
 */
#include "key_fixture.h"

#include "visual/editor/grid.h"
#include "visual/editor/info_ed.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/rectangle.h"

namespace qdx::vcl::test {
namespace {

// A selected 20 × 10 mm rectangle at (20, 30) mm, grid snap off, 1 mm move steps.
class KeyShortcutTest : public KeyEditorTest {
protected:
    void SetUp() override {
        KeyEditorTest::SetUp();
        // With every snap off, Ctrl+arrows go by the move steps; grid steps need snGrid set again.
        fEditor.SetSnap({});
        fBox = TQDXFactory::AddBaseRectangle(&fLabel, 20000, 30000, 20000, 10000);
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(fBox, false);
        // The action is static and outlives a test, so each one starts from selecting.
        TAct::fCurAction = TQDXEdAction::eaSelection;
    }
    struct TKeyBox {
        int64_t Left, Top, Right, Bottom;
    };
    // The corners as placed, without the pen.
    TKeyBox Box() const {
        const TQDXPto a = fBox->GetPoint(1), b = fBox->GetPoint(2);
        return {a.bX(), a.bY(), b.bX(), b.bY()};
    }
    // The label holds the item. Once a test has deleted it, the pointer is only compared, not
    // followed.
    TQDXBaseItem* fBox = nullptr;
};

TEST_F(KeyShortcutTest, CtrlArrowsMoveTheSelectionByMoveStepsOrGridSteps) {
    // The grid cases below expect moves of 10000, so they hold only for a 10 mm grid.
    ASSERT_EQ(fEditor.Grid()->BaseIncX(), 10000);
    struct TCase {
        const char* name;
        bool grid;
        Qt::Key key;
        int64_t dx, dy;
    };
    const TCase cases[] = {
        {"left by MoveX", false, Qt::Key_Left, -1000, 0},
        {"right by MoveX", false, Qt::Key_Right, 1000, 0},
        {"up by MoveY", false, Qt::Key_Up, 0, -1000},
        {"down by MoveY", false, Qt::Key_Down, 0, 1000},
        {"left one grid step", true, Qt::Key_Left, -10000, 0},
        {"right one grid step", true, Qt::Key_Right, 10000, 0},
        {"up one grid step", true, Qt::Key_Up, 0, -10000},
        {"down one grid step", true, Qt::Key_Down, 0, 10000},
    };
    for (const TCase& c : cases) {
        // Each case starts from the same corners, or the moves would add up. With the grid on,
        // Right takes the left edge from 20000 to 30000 and the right edge from 40000 to 50000.
        fBox->SetPoint(1, TQDXPto::DefineBase(20000, 30000));
        fBox->SetPoint(2, TQDXPto::DefineBase(40000, 40000));
        fBox->UpdateBounds();
        fEditor.SetSnap(c.grid ? TQDXSnapOptions{TQDXSnap::snGrid} : TQDXSnapOptions{});
        Key(c.key, Qt::ControlModifier);
        EXPECT_EQ(Box().Left, 20000 + c.dx) << c.name;
        EXPECT_EQ(Box().Top, 30000 + c.dy) << c.name;
        // An unchanged width tells a move from a resize, which would shift one edge alone.
        EXPECT_EQ(Box().Right - Box().Left, 20000) << c.name;
    }
}

TEST_F(KeyShortcutTest, ShiftArrowsResizeOneSide) {
    // Only the horizontal step becomes 2 mm, so the right edge goes from 40000 to 42000, while
    // Down still adds 1 mm and takes the bottom from 40000 to 41000.
    fEditor.SetMoveX(2.0f);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Box().Left, 20000);
    EXPECT_EQ(Box().Right, 42000);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Box().Top, 30000);
    EXPECT_EQ(Box().Bottom, 41000);
    // Plain arrows and other combinations do nothing outside text editing.
    for (const Qt::KeyboardModifiers shift :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier),
          Qt::ControlModifier | Qt::ShiftModifier})
        Key(Qt::Key_Left, shift);
    EXPECT_EQ(Box().Left, 20000);
    EXPECT_EQ(Box().Right, 42000);
}

TEST_F(KeyShortcutTest, TabCyclesTheSelectionAlsoWhenNotEditable) {
    TQDXBaseItem* other = TQDXFactory::AddBaseRectangle(&fLabel, 60000, 30000, 10000, 10000);
    fLabel.SetEditable(false);
    fLabel.SetSelection(other, TQDXItemState::isSelected);
    // Going back is tried both as Tab with Shift and as Backtab, the key Qt commonly reports for
    // Shift+Tab.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(fLabel.Select(), fBox);
    Key(Qt::Key_Tab);
    EXPECT_EQ(fLabel.Select(), other);
    Key(Qt::Key_Backtab);
    EXPECT_EQ(fLabel.Select(), fBox);
    // Nothing else works on a label that is not editable.
    Key(Qt::Key_F8);
    // The box is the selected item by now, so a Delete or a move let through would show in the
    // count or in its left edge.
    Key(Qt::Key_Delete);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_FALSE(fEditor.OrtoLines());
    EXPECT_EQ(fLabel.ItemsCount(), 2);
    EXPECT_EQ(Box().Left, 20000);
}

TEST_F(KeyShortcutTest, F8AndF9ToggleOrthoAndGridSnapWithTheirIndicators) {
    ASSERT_EQ(fEditor.InfoOrto()->State(), TQDXStateInfo::siOff);
    Key(Qt::Key_F8);
    EXPECT_TRUE(fEditor.OrtoLines());
    EXPECT_EQ(fEditor.InfoOrto()->State(), TQDXStateInfo::siOn);
    Key(Qt::Key_F9);
    EXPECT_TRUE(fEditor.Snap().Contains(TQDXSnap::snGrid));
    EXPECT_EQ(fEditor.InfoSnap()->State(), TQDXStateInfo::siOn);
    // The second press of each key must undo the first, in the option and in its indicator alike.
    Key(Qt::Key_F8);
    Key(Qt::Key_F9);
    EXPECT_FALSE(fEditor.OrtoLines());
    EXPECT_EQ(fEditor.InfoOrto()->State(), TQDXStateInfo::siOff);
    EXPECT_FALSE(fEditor.Snap().Contains(TQDXSnap::snGrid));
    EXPECT_EQ(fEditor.InfoSnap()->State(), TQDXStateInfo::siOff);
}

TEST_F(KeyShortcutTest, CopyPasteAndDeleteWorkOnTheSelectedItems) {
    // Ctrl+X is no shortcut here: it neither fills the copy buffer nor removes the box.
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(fLabel.CopyBuffer().isEmpty());
    EXPECT_EQ(fLabel.ItemsCount(), 1);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(fLabel.CopyBuffer().isEmpty());
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fLabel.ItemsCount(), 2);
    // The original is selected again so that Delete takes it whatever the paste left selected; the
    // item remaining must then be the copy.
    fLabel.ClearSelection(false);
    fLabel.AddToSelection(fBox, false);
    Key(Qt::Key_Delete);
    ASSERT_EQ(fLabel.ItemsCount(), 1);
    EXPECT_NE(fLabel.GetItem(1), fBox);
}

TEST_F(KeyShortcutTest, DeleteRemovesThePickedVertexOfAPolyline) {
    struct TCase {
        const char* name;
        TQDXEdAction action;
        TQDXMoveType move;
        int16_t vertex;
        int32_t points;
    };
    const TCase cases[] = {
        {"grip picked while selecting", TQDXEdAction::eaSelection, TQDXMoveType::mtNone, 2, 3},
        {"vertex being dragged", TQDXEdAction::eaMove, TQDXMoveType::mtPolyPoint, 2, 3},
        {"other drag deletes nothing", TQDXEdAction::eaMove, TQDXMoveType::mtObjects, 2, 4},
    };
    for (const TCase& c : cases) {
        // Four points, given as x and y in turn; a deleted vertex leaves three.
        TQDXBaseItem* poly = TQDXFactory::AddBasePolyLine(
            &fLabel, {10000, 10000, 30000, 10000, 30000, 30000, 50000, 30000});
        fLabel.ClearSelection(false);
        fLabel.AddToSelection(poly, false);
        // The state a grip pick or a drag would leave is set by hand, after the selection is made.
        // fPos1 names the vertex, and the move type decides whether Delete may take it.
        TAct::fCurAction = c.action;
        TAct::fMoveType = c.move;
        TAct::fPos1 = c.vertex;
        Key(Qt::Key_Delete);
        EXPECT_EQ(poly->NumPoints(), c.points) << c.name;
        // The box and the polyline both remain, so Delete did not fall through to removing the
        // whole item.
        EXPECT_EQ(fLabel.ItemsCount(), 2) << c.name;
        // Removes the polyline, so that the next case again starts with the box alone.
        fLabel.DeleteSelection();
    }
}

TEST_F(KeyShortcutTest, EscResetsTheActionAndClearsTheSelection) {
    Key(Qt::Key_Escape);
    EXPECT_EQ(fLabel.SelectionCount(), 0);
    // Without a selection the moves have nothing to work on.
    Key(Qt::Key_Left, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Box().Left, 20000);
    EXPECT_EQ(fLabel.ItemsCount(), 1);
}

} // namespace
} // namespace qdx::vcl::test
