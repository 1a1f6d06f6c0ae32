// Time of one full computation of the intersection cache over n straight lines scattered on a
// 1 m square sheet, each up to 50 mm long: the pair loop is quadratic in n.

#include "runtime/editing/intersections.h"

#include <benchmark/benchmark.h>

#include <random>
#include <thread>

namespace {

qdx::TIntersectCache::TShapes Lines(int aCount) {
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int64_t> position(0, 1000000);
    std::uniform_int_distribution<int64_t> offset(-50000, 50000);
    qdx::TIntersectCache::TShapes shapes;
    for (int i = 0; i < aCount; ++i) {
        const int64_t x = position(random), y = position(random);
        shapes.push_back(
            qdx::TCrossShape::Segments(i + 1, {{x, y, x + offset(random), y + offset(random)}}));
    }
    return shapes;
}

void BM_IntersectionCache(benchmark::State& state) {
    const auto shapes = Lines(static_cast<int>(state.range(0)));
    qdx::TIntersectCache cache;
    for (auto _ : state) {
        cache.Request(shapes);
        while (cache.Active())
            std::this_thread::yield();
    }
    state.counters["crossings"] = cache.Count();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IntersectionCache)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();

} // namespace
