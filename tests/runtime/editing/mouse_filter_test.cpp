/*
 * Tests a filter that thins out mouse moves: while enabled, it lets a move pass once enough time
 * has gone by or the pointer has gone far enough since the last move that passed. Time comes from
 * a clock handed to the filter, so the tests set it exactly and never sleep. The same Move helper
 * drives the integer filter and the float one.
 */
#include "runtime/editing/mouse_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qdx::test {
namespace {

// A clock the test moves by hand.
struct TManualClock {
    // Shared with the function that Clock() returns, so Advance still reaches a filter that was
    // built earlier.
    std::shared_ptr<int64_t> now = std::make_shared<int64_t>(1000);
    TMillisClock Clock() const {
        return [now = now] { return *now; };
    }
    void Advance(int64_t aMs) const { *now += aMs; }
};

template <typename TFilter, typename TCoord> bool Move(TFilter& aFilter, TCoord x, TCoord y) {
    return aFilter.FilterMouseMove(nullptr, Qt::NoModifier, x, y);
}

TEST(MouseFilter, StartsDisabledWithItsDefaultLimits) {
    TMouseFilter filter;
    EXPECT_FALSE(filter.Enabled());
    EXPECT_EQ(filter.MinTimeBetweenUpdates(), 50);
    EXPECT_EQ(filter.MinDistanceBetweenUpdates(), 5);
}

struct TMoveCase {
    int64_t after; // ms since the last event that passed
    int32_t dx, dy;
    bool passes;
};

TEST(MouseFilter, PassesAfterTheMinimumTimeOrDistance) {
    // Either limit is enough and both are inclusive. The distance is measured straight: a move by
    // (3, 4) is 5 px and passes after 49 ms, while (2, 2) is only 2.8 px.
    const std::vector<TMoveCase> cases = {
        {49, 4, 0, false}, {49, 0, 0, false}, {49, 5, 0, true}, {49, 3, 4, true},
        {49, 0, -5, true}, {50, 0, 0, true},  {50, 4, 0, true}, {0, 2, 2, false},
    };
    for (const TMoveCase& c : cases) {
        TManualClock clock;
        TMouseFilter filter(clock.Clock());
        filter.SetEnabled(true);
        // The first move after enabling passes and becomes the reference for the one under test.
        ASSERT_TRUE(Move(filter, 100, 100));
        clock.Advance(c.after);
        EXPECT_EQ(Move(filter, 100 + c.dx, 100 + c.dy), c.passes)
            << c.after << " ms, " << c.dx << "," << c.dy;
    }
}

TEST(MouseFilter, ARefusedEventKeepsTheLastPassedPositionAndTime) {
    TManualClock clock;
    TMouseFilter filter(clock.Clock());
    filter.SetEnabled(true);
    ASSERT_TRUE(Move(filter, 0, 0));
    clock.Advance(30);
    EXPECT_FALSE(Move(filter, 3, 0));
    clock.Advance(19); // 49 ms after the passed event, 3 px from the refused one
    EXPECT_TRUE(Move(filter, 6, 0));
    // Now 50 ms after the first move but only 1 ms after the one that passed at (6, 0), so it is
    // refused.
    clock.Advance(1);
    EXPECT_FALSE(Move(filter, 6, 0)); // the time counts from the event that passed
}

TEST(MouseFilter, FirstEventAfterCreationOrResetAndEveryEventWhileDisabledPasses) {
    TManualClock clock;
    TMouseFilter filter(clock.Clock());
    EXPECT_TRUE(Move(filter, 10, 10));
    EXPECT_TRUE(Move(filter, 10, 10)); // disabled
    // The clock stands still and the position is the same, so this move can pass only if enabling
    // drops the reference left from before.
    filter.SetEnabled(true);
    EXPECT_TRUE(Move(filter, 10, 10)); // first while enabled
    EXPECT_FALSE(Move(filter, 10, 10));
    filter.ResetPos();
    EXPECT_TRUE(Move(filter, 10, 10));
}

TEST(MouseFilter, LimitsAreSettable) {
    TManualClock clock;
    TMouseFilter filter(clock.Clock());
    filter.SetMinTimeBetweenUpdates(70);
    filter.SetMinDistanceBetweenUpdates(20);
    filter.SetEnabled(true);
    ASSERT_TRUE(Move(filter, 0, 0));
    clock.Advance(69);
    EXPECT_FALSE(Move(filter, 12, 15)); // 19.2 px
    // 12² + 16² = 20², exactly the limit. Measured from the refused move it would be 1 px.
    EXPECT_TRUE(Move(filter, 12, 16));  // 20 px
}

TEST(MouseFilterS, FiltersFloatPositions) {
    TManualClock clock;
    TMouseFilterS filter(clock.Clock());
    EXPECT_EQ(filter.MinTimeBetweenUpdates(), 50);
    filter.SetEnabled(true);
    ASSERT_TRUE(Move(filter, 0.5f, 0.5f));
    clock.Advance(49);
    EXPECT_FALSE(Move(filter, 4.0f, 3.0f)); // 4.95 px
    EXPECT_TRUE(Move(filter, 3.5f, 4.5f));  // 5 px
    filter.ResetPos();
    EXPECT_TRUE(Move(filter, 3.5f, 4.5f));
    // The pointer rests, so this move passes on time alone, at exactly the 50 ms limit.
    clock.Advance(50);
    EXPECT_TRUE(Move(filter, 3.5f, 4.5f));
}

} // namespace
} // namespace qdx::test
