// Time of one full computation of the intersection cache over n straight lines, each up to
// 50 mm long, and how many pairs of bounds it compared to find the pairs that meet: through the
// cache and its worker thread, and the same computation on the calling thread alone. The lines
// lie either on one 1 m square sheet (more items, denser) or on a sheet that grows with n at
// the density of 10,000 lines per square metre (more items, same density).

#include "runtime/editing/intersections.h"
#include "runtime/editing/cross_pairs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

namespace {

enum TLayout : int64_t { FixedSheet = 0, ConstantDensity = 1 };

qdx::TIntersectCache::TShapes Lines(int aCount, TLayout aLayout) {
    const double side =
        aLayout == FixedSheet ? 1'000'000.0 : 1'000'000.0 * std::sqrt(aCount / 10'000.0);
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int64_t> position(0, static_cast<int64_t>(side));
    std::uniform_int_distribution<int64_t> offset(-50000, 50000);
    qdx::TIntersectCache::TShapes shapes;
    for (int i = 0; i < aCount; ++i) {
        const int64_t x = position(random), y = position(random);
        shapes.push_back(
            qdx::TCrossShape::Segments(i + 1, {{x, y, x + offset(random), y + offset(random)}}));
    }
    return shapes;
}

std::vector<qdx::TQDXRect> Bounds(const qdx::TIntersectCache::TShapes& aShapes) {
    std::vector<qdx::TQDXRect> bounds;
    for (const qdx::TCrossShape& shape : aShapes)
        bounds.push_back(shape.fBounds);
    return bounds;
}

void Report(benchmark::State& state, const qdx::TIntersectCache::TShapes& aShapes,
            size_t aCrossings) {
    const qdx::TCrossPairs pairs = qdx::MeetingPairs(Bounds(aShapes), qdx::kCrossSlack);
    state.counters["pairs_visited"] = static_cast<double>(pairs.Visited);
    state.counters["pairs_meeting"] = static_cast<double>(pairs.Pairs.size());
    state.counters["crossings"] = static_cast<double>(aCrossings);
}

void BM_IntersectionCache(benchmark::State& state) {
    const auto shapes =
        Lines(static_cast<int>(state.range(0)), static_cast<TLayout>(state.range(1)));
    qdx::TIntersectCache cache;
    for (auto _ : state) {
        cache.Request(shapes);
        while (cache.Active())
            std::this_thread::yield();
    }
    Report(state, shapes, static_cast<size_t>(cache.Count()));
}

// What the worker does, without the thread: find the pairs, cross each.
void BM_CrossingComputation(benchmark::State& state) {
    const auto shapes =
        Lines(static_cast<int>(state.range(0)), static_cast<TLayout>(state.range(1)));
    std::vector<qdx::TIntSecPoint> points;
    for (auto _ : state) {
        points.clear();
        for (const auto& [a, b] : qdx::MeetingPairs(Bounds(shapes), qdx::kCrossSlack).Pairs)
            qdx::CrossShapes(shapes[std::min(a, b)], shapes[std::max(a, b)], points);
        benchmark::DoNotOptimize(points.data());
    }
    Report(state, shapes, points.size());
}

void Sizes(benchmark::internal::Benchmark* aBenchmark) {
    aBenchmark->ArgNames({"items", "layout"})
        ->ArgsProduct({{1000, 10000, 20000}, {FixedSheet, ConstantDensity}})
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_IntersectionCache)->Apply(Sizes)->UseRealTime();
BENCHMARK(BM_CrossingComputation)->Apply(Sizes);

} // namespace
