/*
 * Walks press by press through the editing actions that need reference items picked first: trim,
 * join, equidistant offset and angle dimension. A TRefTool sets the action and state, Press hands
 * a point to the label's PickEditor, and the checks read the state, the selection and what the
 * label recorded as offered items or calls. The state carries over from one press to the next, so
 * the presses of a test only make sense in their order.
 */
#include "press_fixture.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using A = TQDXEdAction;
using S = TQDXEdState;

// Two crossing lines for the modify tools, which apply themselves through UpdateCurAction: the
// test label records each item offered and takes it while fAccept says so.
struct TRefTool {
    TPressLabel label;
    TActionGuard guard;
    // The label has to be declared before both lines, since members are initialised in declaration
    // order and MakeLine uses it. The lines cross at (15000, 10000), so (5000, 10000) hits only
    // this one and (15000, 25000) only the other.
    TQDXBaseItem* across = MakeLine(label, 0, 10000, 30000, 10000);
    TQDXBaseItem* down = MakeLine(label, 15000, 0, 15000, 30000);

    TRefTool(TQDXEdAction aAction, TQDXEdState aState) {
        TAct::SetCurAction(aAction);
        TAct::SetState(aState);
    }
    void Press(int64_t x, int64_t y, TShiftState aShift = {}) {
        label.PickEditor(x, y, 50, aShift, false);
    }
};

TEST(RefPress, TrimPicksEdgesThenCutsAtOnce) {
    struct TCase {
        const char* name;
        S from;
        bool edgePicked;
        bool accept;
        S to;
        int32_t selected;
        size_t offered;
    };
    // A refused item joins the picked edges and an accepted one does not: with one edge picked,
    // refusing gives 2 selected and accepting leaves 1. The press that picks the first edge offers
    // nothing, hence 1 offered after two presses.
    const std::vector<TCase> cases = {
        {"first edge", S::edPickRef, false, false, S::edPickNextRef, 1, 0},
        {"another edge", S::edPickNextRef, true, false, S::edPickNextRef, 2, 1},
        {"a cut with edges picked", S::edPickNextRef, true, true, S::edPickNextRef, 1, 1},
        {"cutting", S::edTrim, true, true, S::edTrim, 1, 1},
    };
    for (const TCase& c : cases) {
        TRefTool t(A::eaTrim, S::edPickRef);
        if (c.edgePicked) t.Press(5000, 10000);
        TAct::SetState(c.from);
        t.label.fAccept = [&](TQDXBaseItem*) { return c.accept; };
        t.Press(15000, 25000);
        EXPECT_EQ(t.label.GetState(), c.to) << c.name;
        EXPECT_EQ(t.label.GetSelectionCount(), c.selected) << c.name;
        EXPECT_EQ(t.label.fOffered.size(), c.offered) << c.name;
    }
}

TEST(RefPress, AMissLeavesTheStepForAnotherTry) {
    for (const auto& [action, state] : std::vector<std::pair<A, S>>{{A::eaTrim, S::edPickRef},
                                                                    {A::eaJoin, S::edFirstRef},
                                                                    {A::eaEquidist, S::edPickRef},
                                                                    {A::eaDimAng, S::edFirstRef}}) {
        TRefTool t(action, state);
        // This point is 15000 away from one line and 10000 from the other, so nothing is hit.
        t.Press(25000, 25000);
        EXPECT_EQ(t.label.GetAction(), action);
        EXPECT_EQ(t.label.GetState(), state);
        EXPECT_EQ(t.label.GetSelectionCount(), 0);
    }
}

TEST(RefPress, JoinEndsWhenTheSecondItemIsTaken) {
    TRefTool t(A::eaJoin, S::edFirstRef);
    t.Press(5000, 10000);
    EXPECT_EQ(t.label.GetState(), S::edSecondRef);
    t.label.fAccept = [](TQDXBaseItem*) { return true; };
    t.Press(15000, 25000);
    EXPECT_EQ(t.label.GetAction(), A::eaSelection);
    EXPECT_EQ(t.label.GetSelectionCount(), 0);
    EXPECT_EQ(t.label.fEditor.fGot.back().first, TQDChange::chCursor);
}

TEST(RefPress, OffsetTakesItsLineTwoDistancePointsAndTheSide) {
    TRefTool t(A::eaEquidist, S::edPickRef);
    t.Press(5000, 10000);
    EXPECT_EQ(t.label.GetState(), S::edPick1Distance);
    EXPECT_EQ(t.label.fEditor.fGot.back().first, TQDChange::chDraw);
    t.Press(1000, 1000);
    EXPECT_EQ(t.label.GetState(), S::edPick2Distance);
    t.Press(1000, 3000);
    EXPECT_EQ(t.label.GetState(), S::edPickSide);
    // The side point is nearer to the down line (5000) than to the across line (10000), yet the
    // item picked in the first step is the one offered.
    t.Press(20000, 20000);
    ASSERT_EQ(t.label.fOffered.size(), 1u);
    EXPECT_EQ(t.label.fOffered.front(), t.across);
}

TEST(RefPress, AnAngleDimensionPicksTwoReferences) {
    TRefTool t(A::eaDimAng, S::edFirstRef);
    t.Press(5000, 10000);
    EXPECT_EQ(t.label.GetState(), S::edSecondRef);
    t.Press(15000, 25000);
    EXPECT_EQ(t.label.GetState(), S::edPickSide);
    EXPECT_EQ(t.label.GetSelectionCount(), 2);
    t.Press(20000, 20000);
    ASSERT_EQ(t.label.fCalls.size(), 1u);
    // The end points of the two references come in picking order, followed by the side point.
    EXPECT_EQ(t.label.fCalls.front().args,
              (std::vector<int64_t>{0, 10000, 30000, 10000, 15000, 0, 15000, 30000, 20000, 20000}));
    EXPECT_EQ(t.label.GetAction(), A::eaSelection);
    EXPECT_EQ(t.label.GetSelectionCount(), 0);
}

} // namespace
} // namespace qdx::test
