/*
 * Drives the presses that make radial and angle dimensions and reads the outcome from the slot
 * calls the label logs in fCalls, with their names and arguments. The current action, state and
 * picked points are static members of TAct, while items and selection belong to the label. Items
 * are therefore placed first, then the action is set, and PickEditor comes last.
 */
#include "press_fixture.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using A = TQDXEdAction;
using S = TQDXEdState;

TEST(RadialPress, OnlyACircleIsMeasured) {
    TPressLabel label;
    TActionGuard guard;
    MakeItem(label, TQDXItemType::itArc, {{5000, 5000}, {15000, 5000}, {10000, 10000}});
    MakeItem(label, TQDXItemType::itEllipse, {{30000, 2000}, {50000, 12000}});
    MakeItem(label, TQDXItemType::itSector, {{2000, 20000}, {12000, 30000}});
    MakeCircle(label, 40000, 25000, 5000);
    TAct::SetCurAction(A::eaDimRad1);
    ASSERT_EQ(label.GetState(), S::edPickCircle);
    // Nothing, the ellipse's rim, the sector's rim: no circle.
    for (const auto& [x, y] :
         std::vector<std::pair<int64_t, int64_t>>{{25000, 20000}, {30000, 7000}, {2000, 25000}}) {
        // A miss leaves the label waiting for a circle, so the same label can take all three
        // misses and then the hit.
        label.PickEditor(x, y, 50, {}, false);
        EXPECT_EQ(label.GetState(), S::edPickCircle) << x;
    }
    EXPECT_TRUE(label.fCalls.empty());
    EXPECT_EQ(label.fCrossingRequests, 0);
    // The circle's rim straight right of its centre (just inside its bounds): angle 0.
    label.PickEditor(44990, 25000, 50, {}, false);
    ASSERT_EQ(label.fCalls.size(), 1u);
    EXPECT_EQ(label.fCalls.front().slot, QStringLiteral("DimRadial1"));
    // The arguments are centre X and Y, radius and angle.
    EXPECT_EQ(label.fCalls.front().args, (std::vector<int64_t>{40000, 25000, 5000, 0}));
    EXPECT_EQ(label.GetAction(), A::eaSelection);
}

// A square polygon selected as the reference; the first two picked points choose its segments,
// the third places the dimension. Segment 1 runs along the top, 4 closes along the left side.
struct TAngleOnPolygon {
    TPressLabel label;
    TActionGuard guard;

    std::vector<TSlotCall> Press(std::pair<int64_t, int64_t> aFirst,
                                 std::pair<int64_t, int64_t> aSecond) {
        TQDXBaseItem* square = label.MakeChain(
            TQDXItemType::itPolygon, {10000, 10000, 30000, 10000, 30000, 30000, 10000, 30000});
        label.SetSelection(square, TQDXItemState::isSelected);
        TAct::SetCurAction(A::eaDimAng);
        // Two points are stored directly in place of two presses. SetCurAction comes before this
        // and SetState after it, so the single PickEditor below acts as the third press.
        TAct::fPoints = {{aFirst.first, aFirst.second, false},
                         {aSecond.first, aSecond.second, false}};
        TAct::SetState(S::edPickSide);
        label.PickEditor(15000, 15000, 50, {}, false);
        return label.fCalls;
    }
};

TEST(AnglePress, OnOnePolygonOnlyNeighbouringSegmentsAreMeasured) {
    struct TCase {
        const char* name;
        std::pair<int64_t, int64_t> first, second;
        bool made;
    };
    const std::vector<TCase> cases = {
        {"closing and first", {10000, 20000}, {20000, 10000}, true},
        {"first and second", {20000, 10000}, {30000, 20000}, true},
        {"first and third", {20000, 10000}, {20000, 30000}, false},
        {"the same segment", {15000, 10000}, {25000, 10000}, false},
    };
    for (const TCase& c : cases) {
        // Each case needs its own label, because Press adds a square and returns every call logged
        // so far.
        TAngleOnPolygon t;
        const std::vector<TSlotCall> calls = t.Press(c.first, c.second);
        // Sides 4 and 1 meet at (10000, 10000) and give one call; sides 1 and 3 are parallel and
        // give none.
        ASSERT_EQ(calls.size(), c.made ? 1u : 0u) << c.name;
        if (c.made) {
            EXPECT_EQ(calls.front().slot, QStringLiteral("DimAngle")) << c.name;
            EXPECT_EQ(calls.front().args.back(), 15000) << c.name;
        }
        // A refused pair ends the action and clears the selection just as a measured one does.
        EXPECT_EQ(t.label.GetAction(), A::eaSelection) << c.name;
        EXPECT_EQ(t.label.GetSelectionCount(), 0) << c.name;
        EXPECT_EQ(t.label.fEditor.fGot.back().first, TQDChange::chCursor) << c.name;
    }
}

} // namespace
} // namespace qdx::test
