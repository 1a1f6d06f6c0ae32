#include "runtime/editing/cross_pairs.h"

#include "runtime/editing/cross_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace qdx::test {
namespace {

using TPairs = std::vector<std::pair<uint32_t, uint32_t>>;

constexpr int64_t kSlack = 8;

// The sweep the grid replaced: boxes by their left edges, each compared with every later box
// that starts before its right edge.
TPairs SweepPairs(const std::vector<TQDXRect>& aBounds) {
    std::vector<uint32_t> order(aBounds.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return aBounds[a].Left < aBounds[b].Left; });
    TPairs pairs;
    for (size_t a = 0; a < order.size(); ++a) {
        const int64_t reach = aBounds[order[a]].Right + kSlack;
        for (size_t b = a + 1; b < order.size() && aBounds[order[b]].Left <= reach; ++b)
            if (BoundsMeet(aBounds[order[a]], aBounds[order[b]], kSlack))
                pairs.emplace_back(order[a], order[b]);
    }
    return pairs;
}

// Scenes of every kind the editor meets: small scattered boxes, long thin lines, boxes that
// touch within the slack, frames around the whole sheet, points and repeated boxes, and boxes
// whose corners were stored the wrong way round.
std::vector<TQDXRect> Scene(uint32_t aSeed) {
    std::mt19937_64 random(aSeed);
    const int64_t sheet = std::uniform_int_distribution<int64_t>(100, 1'000'000)(random);
    const int count = std::uniform_int_distribution<int>(0, 300)(random);
    std::uniform_int_distribution<int64_t> position(-sheet / 10, sheet);
    std::uniform_int_distribution<int64_t> size(0, sheet / 20 + 1);
    std::uniform_int_distribution<int> kind(0, 19);
    std::vector<TQDXRect> bounds;
    for (int i = 0; i < count; ++i) {
        const int64_t x = position(random), y = position(random);
        switch (kind(random)) {
        case 0: // a frame round the sheet
            bounds.push_back({-sheet / 5, -sheet / 5, sheet + sheet / 5, sheet + sheet / 5});
            break;
        case 1: // a long horizontal line
            bounds.push_back({x, y, x + sheet, y});
            break;
        case 2: // a point
            bounds.push_back({x, y, x, y});
            break;
        case 3: // stored the wrong way round
            bounds.push_back({x + size(random) + 1, y, x, y + size(random)});
            break;
        case 4: // just within or beyond the slack of the previous box
            if (!bounds.empty()) {
                const TQDXRect& p = bounds.back();
                const int64_t gap = std::uniform_int_distribution<int64_t>(6, 10)(random);
                bounds.push_back({p.Right + gap, p.Top, p.Right + gap + size(random), p.Bottom});
                break;
            }
            [[fallthrough]];
        case 5: // the same box again
            if (!bounds.empty()) {
                bounds.push_back(bounds[static_cast<size_t>(random() % bounds.size())]);
                break;
            }
            [[fallthrough]];
        default:
            bounds.push_back({x, y, x + size(random), y + size(random)});
        }
    }
    return bounds;
}

TEST(CrossPairs, TheGridFindsTheSweepsPairsInTheSweepsOrder) {
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        const std::vector<TQDXRect> bounds = Scene(seed);
        const TCrossPairs found = MeetingPairs(bounds, kSlack);
        ASSERT_EQ(found.Pairs, SweepPairs(bounds)) << "seed " << seed;
        EXPECT_GE(found.Visited, static_cast<int64_t>(found.Pairs.size())) << "seed " << seed;
    }
}

// The worker's grid, sized for half of a scene and then given all of it, some boxes taken out
// again and some moved far off: each box is offered every other box it meets, once.
TEST(CrossGrid, OffersEveryBoxThatMayMeetOnce) {
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        std::vector<TQDXRect> bounds = Scene(seed);
        const std::vector<TQDXRect> half(bounds.begin(), bounds.begin() + bounds.size() / 2);
        TCrossGrid grid;
        grid.Size(half, kSlack);
        std::vector<bool> held(bounds.size(), true);
        for (uint32_t i = 0; i < bounds.size(); ++i)
            grid.Insert(i, bounds[i]);
        for (uint32_t i = 0; i < bounds.size(); i += 3) {
            grid.Erase(i);
            if (i % 2 == 0) {
                bounds[i] = {bounds[i].Left * 3 + 5000, bounds[i].Top - 7000, bounds[i].Right * 3,
                             bounds[i].Bottom};
                grid.Insert(i, bounds[i]);
            } else {
                held[i] = false;
            }
        }
        for (uint32_t i = 0; i < bounds.size(); ++i) {
            std::vector<uint32_t> offered;
            grid.Candidates(bounds[i], offered);
            std::vector<uint32_t> meeting, expected;
            for (const uint32_t other : offered)
                if (other != i && BoundsMeet(bounds[i], bounds[other], kSlack))
                    meeting.push_back(other);
            for (uint32_t other = 0; other < bounds.size(); ++other)
                if (other != i && held[other] && BoundsMeet(bounds[i], bounds[other], kSlack))
                    expected.push_back(other);
            std::sort(meeting.begin(), meeting.end());
            ASSERT_EQ(meeting, expected) << "seed " << seed << ", box " << i;
            for (const uint32_t other : offered)
                ASSERT_TRUE(held[other]) << "seed " << seed << ", box " << i;
        }
    }
}

// Boxes at the ends of the coordinate range, where a grown edge or a difference would overflow.
TEST(CrossPairs, BoxesAtTheEndsOfTheCoordinateRangeMeetAsTheirDistancesSay) {
    const int64_t lo = INT64_MIN, hi = INT64_MAX;
    const std::vector<TQDXRect> bounds = {
        {lo, lo, lo + 10, lo + 10},           // 0
        {lo + 18, lo, lo + 20, lo + 10},      // 1: 8 to the right of 0, meets it
        {hi - 10, hi - 10, hi, hi},           // 2
        {lo, lo, hi, hi},                     // 3: everything
        {hi - 30, hi - 10, hi - 19, hi},      // 4: 9 to the left of 2, apart
        {lo + 19, lo + 20, lo + 30, lo + 30}, // 5: 10 below 1, apart
    };
    EXPECT_EQ(MeetingPairs(bounds, kSlack).Pairs,
              (TPairs{{0, 3}, {0, 1}, {3, 1}, {3, 5}, {3, 4}, {3, 2}}));
}

} // namespace
} // namespace qdx::test

namespace qdx::test {
namespace {

TEST(CrossPairs, TheCapEndsTheSearchAndAStopEndsItAtOnce) {
    const std::vector<TQDXRect> same(3000, TQDXRect::Create(0, 0, 1000, 1000));
    const TCrossPairs capped = MeetingPairs(same, 0, 1000);
    EXPECT_TRUE(capped.Capped);
    EXPECT_FALSE(capped.Stopped);
    EXPECT_EQ(capped.Pairs.size(), 1000u);

    int asked = 0;
    const TCrossPairs stopped = MeetingPairs(same, 0, kMaxCrossPairs, [&] { return ++asked > 1; });
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_TRUE(stopped.Pairs.empty());
    EXPECT_LT(stopped.Visited, 3000 * 2999 / 2);

    const std::vector<TQDXRect> fewer(1000, TQDXRect::Create(0, 0, 1000, 1000));
    const TCrossPairs whole = MeetingPairs(fewer, 0);
    EXPECT_FALSE(whole.Capped || whole.Stopped);
    EXPECT_EQ(whole.Pairs.size(), 1000u * 999u / 2u);
}

} // namespace
} // namespace qdx::test
