#include "runtime/editing/intersections.h"

#include "crossings_fixture.h"

#include "runtime/editing/cross_pairs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace qdx::test {
namespace {

TCrossShape LineShape(int32_t aID, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return TCrossShape::Segments(aID, {{x1, y1, x2, y2}});
}

// Two lines crossing at (50, 50) and a third crossing both elsewhere.
TIntersectCache::TShapes ThreeLines() {
    return {LineShape(1, 0, 0, 100, 100), LineShape(2, 0, 100, 100, 0),
            LineShape(3, 0, 10, 100, 10)};
}

// A crossing routine that holds the worker inside the first pair until the test lets it go.
class TGate {
public:
    TIntersectCache::TCrossFunc Cross() {
        return [this](const TCrossShape& a, const TCrossShape& b, std::vector<TIntSecPoint>& out) {
            ++fCalls;
            {
                std::unique_lock lock(fMutex);
                fInside = true;
                fChanged.notify_all();
                fChanged.wait(lock, [this] { return fOpen; });
            }
            CrossShapes(a, b, out);
        };
    }
    void WaitInside() {
        std::unique_lock lock(fMutex);
        fChanged.wait(lock, [this] { return fInside; });
    }
    void Open() {
        std::lock_guard lock(fMutex);
        fOpen = true;
        fChanged.notify_all();
    }
    std::atomic<int> fCalls{0};

private:
    std::mutex fMutex;
    std::condition_variable fChanged;
    bool fInside = false;
    bool fOpen = false;
};

class IntersectCacheTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    bool WaitIdle(const TIntersectCache& aCache) {
        return ProcessUntil([&] { return !aCache.Active() && fFinished > 0; });
    }

    int fFinished = 0;
};

TEST_F(IntersectCacheTest, TwoCrossingLinesGiveOnePointCarryingBothNumbers) {
    TIntersectCache cache([this] { ++fFinished; });
    cache.Request({LineShape(1, 0, 0, 100, 100), LineShape(2, 0, 100, 100, 0)});
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(Cached(cache), (TCached{{50, 50, 1, 2}}));
    EXPECT_EQ(fFinished, 1);
}

TEST_F(IntersectCacheTest, RemovingEitherItemDropsItsPoints) {
    for (int32_t removed : {1, 2}) {
        TIntersectCache cache([this] { ++fFinished; });
        fFinished = 0;
        cache.Request(ThreeLines());
        ASSERT_TRUE(WaitIdle(cache));
        ASSERT_EQ(cache.Count(), 3);
        cache.Remove(removed);
        for (const auto& [x, y, id1, id2] : Cached(cache)) {
            EXPECT_NE(id1, removed);
            EXPECT_NE(id2, removed);
        }
        EXPECT_EQ(cache.Count(), 1);
    }
}

TEST_F(IntersectCacheTest, ARequestDuringARunCausesExactlyOneRerunOnTheLatestShapes) {
    TGate gate;
    TIntersectCache cache([this] { ++fFinished; }, gate.Cross());
    cache.Request({LineShape(1, 0, 0, 100, 100), LineShape(2, 0, 100, 100, 0)});
    gate.WaitInside();
    cache.Request({LineShape(1, 0, 0, 100, 100), LineShape(2, 0, 20, 100, 20)});
    cache.Request({LineShape(1, 0, 0, 100, 100), LineShape(2, 0, 30, 100, 30)});
    EXPECT_TRUE(cache.Active());
    gate.Open();
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(gate.fCalls, 2); // one pair in the first run, one in the rerun
    EXPECT_EQ(Cached(cache), (TCached{{30, 30, 1, 2}}));
    EXPECT_EQ(fFinished, 1);
}

TEST_F(IntersectCacheTest, CrossingsOfItemsDeletedDuringARunAreDroppedAtTheSwap) {
    TGate gate;
    TIntersectCache cache([this] { ++fFinished; }, gate.Cross());
    cache.Request(ThreeLines());
    gate.WaitInside();
    cache.Remove(2);
    gate.Open();
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(Cached(cache), (TCached{{10, 10, 1, 3}}));
}

TEST_F(IntersectCacheTest, ADeletionAppliesToTheWaitingRequestButNotToALaterOne) {
    TGate gate;
    TIntersectCache cache([this] { ++fFinished; }, gate.Cross());
    cache.Request(ThreeLines());
    gate.WaitInside();
    cache.Request(ThreeLines()); // taken before the deletion: still holds item 2
    cache.Remove(2);
    gate.Open();
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(Cached(cache), (TCached{{10, 10, 1, 3}}));

    // The item comes back (undo): a new request sees it again.
    fFinished = 0;
    cache.Request(ThreeLines());
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(cache.Count(), 3);
}

// Short lines on a 40 x 40 grid, each crossing a few of its neighbours.
TIntersectCache::TShapes Mesh() {
    TIntersectCache::TShapes shapes;
    for (int32_t i = 0; i < 1600; ++i) {
        const int64_t x = (i % 40) * 100, y = (i / 40) * 100;
        shapes.push_back(i % 2 == 0 ? LineShape(i + 1, x, y, x + 150, y + 120)
                                    : LineShape(i + 1, x, y + 120, x + 150, y));
    }
    return shapes;
}

// One line moved: it is crossed with the lines its new bounds meet and with no other, and the
// cache lists what a computation over all lines lists, in the same order.
TEST_F(IntersectCacheTest, AnUpdateCrossesTheTouchedItemWithItsNeighboursOnly) {
    std::atomic<int> calls{0};
    TIntersectCache cache(
        [this] { ++fFinished; },
        [&calls](const TCrossShape& a, const TCrossShape& b, std::vector<TIntSecPoint>& out) {
            ++calls;
            CrossShapes(a, b, out);
        });
    TIntersectCache::TShapes shapes = Mesh();
    cache.Request(shapes);
    ASSERT_TRUE(WaitIdle(cache));
    ASSERT_TRUE(cache.TakesUpdates());

    shapes[700] = LineShape(701, 2000, 2000, 2290, 2210);
    int neighbours = 0;
    for (const TCrossShape& other : shapes)
        neighbours += other.fID != 701 && ShapesMayCross(shapes[700], other) ? 1 : 0;
    calls = 0;
    fFinished = 0;
    cache.Update({{shapes[700]}, {700}, {}, {}});
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(calls, neighbours);
    TIntersectCache fresh;
    fresh.Request(shapes);
    ASSERT_TRUE(ProcessUntil([&] { return !fresh.Active(); }));
    EXPECT_EQ(Listed(cache), Listed(fresh));

    // The same shape again is nothing to cross.
    calls = 0;
    cache.Update({{shapes[700]}, {700}, {}, {}});
    ASSERT_TRUE(ProcessUntil([&] { return !cache.Active(); }));
    EXPECT_EQ(calls, 0);
}

// Updates that arrive while one runs are computed as one, the later shape of an item winning.
// A new item first in the list and two items that changed places, which changes the order of
// their pairs, end as a computation over the new list ends.
TEST_F(IntersectCacheTest, UpdatesDuringARunAreJoinedAndTakeTheNewOrderOfTheList) {
    TGate gate;
    TIntersectCache cache([this] { ++fFinished; }, gate.Cross());
    cache.Request(ThreeLines());
    gate.WaitInside();
    cache.Update({{LineShape(2, 0, 90, 100, 90)}, {1}, {}, {}});
    cache.Update({{LineShape(2, 0, 80, 100, 80)}, {1}, {}, {}});
    cache.Update({{LineShape(4, 50, 0, 50, 100)}, {0}, {3}, std::vector<int32_t>{4, 2, 1, 3}});
    gate.Open();
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(fFinished, 1);
    TIntersectCache fresh;
    fresh.Request(
        {LineShape(4, 50, 0, 50, 100), LineShape(2, 0, 80, 100, 80), LineShape(1, 0, 0, 100, 100)});
    ASSERT_TRUE(ProcessUntil([&] { return !fresh.Active(); }));
    EXPECT_EQ(Listed(cache), Listed(fresh));
    EXPECT_EQ(Cached(cache), (TCached{{50, 50, 4, 1}, {50, 80, 4, 2}, {80, 80, 2, 1}}));
}

// A computation whose shapes share a number keeps no shapes for updates: an update that arrived
// meanwhile makes the cache ask its owner for every shape again.
TEST_F(IntersectCacheTest, AnUpdateTheWorkerCannotTakeAsksForAllShapes) {
    TGate gate;
    int refills = 0;
    TIntersectCache* self = nullptr;
    TIntersectCache cache(
        [this] { ++fFinished; }, gate.Cross(),
        [&] {
            ++refills;
            self->Request({LineShape(1, 0, 0, 100, 100), LineShape(2, 0, 100, 100, 0)});
        });
    self = &cache;
    cache.Request({LineShape(1, 0, 0, 100, 100), LineShape(1, 0, 100, 100, 0)});
    gate.WaitInside();
    ASSERT_TRUE(cache.TakesUpdates());
    cache.Update({{LineShape(2, 0, 100, 100, 0)}, {1}, {}, {}});
    gate.Open();
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(Cached(cache), (TCached{{50, 50, 1, 2}}));
    EXPECT_TRUE(cache.TakesUpdates());
}

TEST_F(IntersectCacheTest, ClearingDuringARunDiscardsItsResult) {
    TGate gate;
    TIntersectCache cache([this] { ++fFinished; }, gate.Cross());
    cache.Request(ThreeLines());
    gate.WaitInside();
    cache.Clear();
    gate.Open();
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(IntersectCacheTest, AFailingPairLosesOnlyItsOwnPoints) {
    TIntersectCache cache(
        [this] { ++fFinished; },
        [](const TCrossShape& a, const TCrossShape& b, std::vector<TIntSecPoint>& out) {
            CrossShapes(a, b, out);
            if (b.fID == 3 && a.fID == 1) throw std::runtime_error("pair");
        });
    cache.Request(ThreeLines());
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(Cached(cache), (TCached{{50, 50, 1, 2}, {90, 10, 2, 3}}));
}

TEST_F(IntersectCacheTest, AnEscapingExceptionStillCompletesAndLaterRequestsRunAgain) {
    std::atomic<bool> fail{false};
    TIntersectCache cache(
        [this] { ++fFinished; },
        [&fail](const TCrossShape& a, const TCrossShape& b, std::vector<TIntSecPoint>& out) {
            // Not derived from std::exception: it leaves the pair loop.
            if (fail) throw 42;
            CrossShapes(a, b, out);
        });
    cache.Request({LineShape(1, 0, 0, 100, 100), LineShape(2, 0, 100, 100, 0)});
    ASSERT_TRUE(WaitIdle(cache));
    ASSERT_EQ(cache.Count(), 1);

    fail = true;
    fFinished = 0;
    cache.Request(ThreeLines());
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(fFinished, 1);
    EXPECT_EQ(Cached(cache), (TCached{{50, 50, 1, 2}})); // the old cache stays

    fail = false;
    fFinished = 0;
    cache.Request(ThreeLines());
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(cache.Count(), 3);
}

TEST_F(IntersectCacheTest, DestroyingTheCacheStopsTheWorkerAndDropsItsCompletion) {
    // Enough short lines for a computation far longer than the destruction takes.
    TIntersectCache::TShapes shapes;
    for (int32_t i = 0; i < 3000; ++i)
        shapes.push_back(LineShape(i + 1, 0, i, 10000, 10000 - i));
    const int64_t pairs = 3000LL * 2999 / 2;
    auto calls = std::make_shared<std::atomic<int64_t>>(0);
    auto finished = std::make_shared<int>(0);
    {
        TIntersectCache cache(
            [finished] { ++*finished; },
            [calls](const TCrossShape& a, const TCrossShape& b, std::vector<TIntSecPoint>& out) {
                ++*calls;
                CrossShapes(a, b, out);
            });
        cache.Request(shapes);
    }
    EXPECT_LT(calls->load(), pairs);
    QCoreApplication::processEvents();
    EXPECT_EQ(*finished, 0);
}

TEST_F(IntersectCacheTest, ACompletedRunsCompletionIsDroppedWhenTheCacheGoesFirst) {
    auto finished = std::make_shared<int>(0);
    {
        TIntersectCache cache([finished] { ++*finished; });
        cache.Request(ThreeLines());
        while (cache.Active())
            std::this_thread::yield();
    } // the completion is posted but not yet run
    QCoreApplication::processEvents();
    EXPECT_EQ(*finished, 0);
}

TEST_F(IntersectCacheTest, TerminateThenRequestStartsAgain) {
    TIntersectCache cache([this] { ++fFinished; });
    cache.Request(ThreeLines());
    cache.Terminate();
    EXPECT_FALSE(cache.Active());
    cache.Request(ThreeLines());
    ASSERT_TRUE(WaitIdle(cache));
    EXPECT_EQ(cache.Count(), 3);
}

} // namespace
} // namespace qdx::test

namespace qdx::test {
namespace {

// 20,000 lines on top of one another: about 2 x 10^8 pairs meet. The worker keeps the capped
// number of pairs, reports the cap, and a cache destroyed while it works stops at once.
TIntersectCache::TShapes OverlappingLines(int32_t aCount) {
    TIntersectCache::TShapes shapes;
    shapes.reserve(static_cast<size_t>(aCount));
    for (int32_t i = 0; i < aCount; ++i)
        shapes.push_back(LineShape(i + 1, 0, i, 100000, 100000 - i));
    return shapes;
}

TEST(IntersectCache, ThousandsOfOverlappingLinesStopAtTheCapAndReportIt) {
    TIntersectCache cache;
    cache.Request(OverlappingLines(20000));
    ASSERT_TRUE(ProcessUntil([&] { return !cache.Active(); }));
    EXPECT_TRUE(cache.Capped());
    EXPECT_GT(cache.Count(), 0);
    EXPECT_LE(static_cast<size_t>(cache.Count()), kMaxCrossPoints);
    cache.Clear();
    EXPECT_FALSE(cache.Capped());
}

TEST(IntersectCache, DestroyedWhileFindingPairsItStopsAndKeepsNothing) {
    auto cache = std::make_unique<TIntersectCache>();
    cache->Request(OverlappingLines(20000));
    cache.reset(); // joins the worker: it must not run the search to its end first
    SUCCEED();
}

} // namespace
} // namespace qdx::test
