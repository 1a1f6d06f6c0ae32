#include "runtime/editing/cross_frame.h"

#include "crossings_fixture.h"

#include "runtime/editing/intersections.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qdx::test {
namespace {

// Shapes of every kind, crossing one another, as the label stood before any turn.
TIntersectCache::TShapes EveryKind() {
    return {TCrossShape::Segments(1, {{1000, 1000, 9000, 7000}}),
            TCrossShape::Segments(2, {{2000, 6000, 8000, 6000}, {8000, 6000, 5000, 1500}}),
            TCrossShape::Circle(3, 5000, 4000, 2500),
            TCrossShape::Arc(4, 4500, 4200, 2000, 0.3, 3.9, false),
            TCrossShape::Arc(5, 5500, 3800, 2300, 4.0, 1.2, true),
            TCrossShape::Ellipse(6, 5000, 4500, 3500, 1200)};
}

struct TTurns {
    const char* name;
    std::vector<TCrossFrame> turns;
};

const std::vector<TTurns> kTurns = {
    {"left", {TCrossFrame::Left(10000)}},
    {"right", {TCrossFrame::Right(12000)}},
    {"left, left", {TCrossFrame::Left(10000), TCrossFrame::Left(12000)}},
    {"left, right", {TCrossFrame::Left(10000), TCrossFrame::Right(12000)}},
    {"right three times",
     {TCrossFrame::Right(12000), TCrossFrame::Right(10000), TCrossFrame::Right(12000)}},
};

TCrossFrame Composed(const std::vector<TCrossFrame>& aTurns) {
    TCrossFrame frame;
    for (const TCrossFrame& turn : aTurns)
        frame = frame.Then(turn);
    return frame;
}

class CrossFrameTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    // The crossings a cache that never turned finds of aShapes.
    TCached Fresh(const TIntersectCache::TShapes& aShapes) {
        TIntersectCache cache;
        cache.Request(aShapes);
        EXPECT_TRUE(ProcessUntil([&] { return !cache.Active(); }));
        return Cached(cache);
    }
};

TEST_F(CrossFrameTest, AFrameThenItsInverseGivesEveryPointBack) {
    for (const TTurns& c : kTurns) {
        SCOPED_TRACE(c.name);
        const TCrossFrame frame = Composed(c.turns);
        for (const auto& [x, y] : {std::pair<int64_t, int64_t>{0, 0}, {1234, -567}, {-9, 40000}}) {
            auto [tx, ty] = std::pair{x, y};
            for (const TCrossFrame& turn : c.turns)
                std::tie(tx, ty) = turn.Map(tx, ty);
            EXPECT_EQ(frame.Map(x, y), std::pair(tx, ty));
            EXPECT_EQ(frame.Inverse().Map(tx, ty), std::pair(x, y));
        }
    }
}

// The cache turned, then told of a moved shape or handed every shape as they stand after the
// turns, finds what a cache that never turned finds of the turned shapes, within the unit of
// rounding of the points found where the shapes stood.
TEST_F(CrossFrameTest, ATurnedCacheFindsWhatAFreshOneFindsOfTheTurnedShapes) {
    for (const TTurns& c : kTurns)
        for (const bool all : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (all ? ", all handed over" : ", one updated"));
            TIntersectCache cache;
            cache.Request(EveryKind());
            ASSERT_TRUE(ProcessUntil([&] { return !cache.Active(); }));
            for (const TCrossFrame& turn : c.turns)
                cache.Turn(turn);
            const TCrossFrame frame = Composed(c.turns);
            TIntersectCache::TShapes turned;
            for (const TCrossShape& shape : EveryKind())
                turned.push_back(frame.Map(shape));
            EXPECT_EQ(Unmatched(Cached(cache), Fresh(turned)), "") << "turned alone";
            // The first line moved across the others after the turns.
            turned[0] = frame.Map(TCrossShape::Segments(1, {{1500, 7500, 8500, 500}}));
            if (all) {
                cache.Request(turned);
            } else {
                TCrossUpdate update;
                update.Shapes = {turned[0]};
                update.Places = {0};
                cache.Update(std::move(update));
            }
            ASSERT_TRUE(ProcessUntil([&] { return !cache.Active(); }));
            EXPECT_EQ(Unmatched(Cached(cache), Fresh(turned)), "") << "after the change";
        }
}

} // namespace
} // namespace qdx::test
