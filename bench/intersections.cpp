// Time of one full computation of the intersection cache over n straight lines, each up to
// 50 mm long, and how many pairs of bounds it compared to find the pairs that meet: through the
// cache and its worker thread, and the same computation on the calling thread alone. The lines
// lie either on one 1 m square sheet (more items, denser) or on a sheet that grows with n at
// the density of 10,000 lines per square metre (more items, same density).
//
// And one line edited among n at that density, lines up to 10 mm long (BM_OneItemEdited; at
// 50 mm 100,000 lines pass the cap on meeting pairs, and every check looks at all of them), as
// an inspector keystroke edits it: the label's UpdateProp of its first point and the crossing
// check after it, until the worker is idle again. Goal: the same time at 100,000 lines as at 1,000
// ("time/time_1000"), as the edited line has as many neighbours; "edit_ms" is the time on the
// label's thread. "check" 1 follows the edit with a check of every item instead, as each
// keystroke did before the worker kept its shapes.

#include "runtime/editing/intersections.h"
#include "bench/size_times.h"
#include "runtime/editing/cross_pairs.h"
#include "runtime/items/line.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

namespace {

enum TLayout : int64_t { FixedSheet = 0, ConstantDensity = 1 };

qdx::TIntersectCache::TShapes Lines(int aCount, TLayout aLayout, int64_t aReach = 50000) {
    const double side =
        aLayout == FixedSheet ? 1'000'000.0 : 1'000'000.0 * std::sqrt(aCount / 10'000.0);
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int64_t> position(0, static_cast<int64_t>(side));
    std::uniform_int_distribution<int64_t> offset(-aReach, aReach);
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

void WaitIdle(const qdx::TQDXBaseLabel& aLabel) {
    while (aLabel.ComputActive())
        std::this_thread::yield();
}

// A label whose own crossing checks can be held back, so that a check of every item follows.
class TEditedLabel : public qdx::test::THeadlessLabel {
public:
    void CheckIntersetions() override {
        if (!fHeld) THeadlessLabel::CheckIntersetions();
    }
    bool fHeld = false;
};

void BM_OneItemEdited(benchmark::State& state) {
    using namespace qdx;
    static bench::TSizeTimes times[2];
    const int count = static_cast<int>(state.range(0));
    const bool full = state.range(1) != 0;
    TEditedLabel label;
    for (const TCrossShape& shape : Lines(count, ConstantDensity, 10000)) {
        const TCrossSegment& s = shape.fSegments.front();
        auto* line = new THeadless<TQDXBaseLine>(&label, false);
        line->SetBase(1, s.x1, s.y1);
        line->SetBase(2, s.x2, s.y2);
        line->UpdateBounds();
    }
    label.CheckIntersetions();
    WaitIdle(label);
    TQDXBaseItem* edited = label.GetItem(count / 2);
    label.AddToSelection(edited, false);
    const float x = edited->GetPointX(1);
    const int32_t twoPoint = static_cast<int32_t>(TQDXInsTypeBase::iyTwoPoint);
    std::chrono::duration<double> editing{};
    const auto start = std::chrono::steady_clock::now();
    bool shifted = false;
    for (auto _ : state) {
        shifted = !shifted;
        const TJsonObject value = {{"ext", x + (shifted ? 5.0 : 0.0)}};
        const auto before = std::chrono::steady_clock::now();
        label.fHeld = full;
        label.UpdateProp(TQDXInsProp::ipFloat, kKindBase, twoPoint, 1, value);
        label.fHeld = false;
        if (full) label.CheckIntersetions();
        editing += std::chrono::steady_clock::now() - before;
        WaitIdle(label);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double iterations = static_cast<double>(state.iterations());
    times[full].Count(state, count, took.count() / iterations);
    state.counters["edit_ms"] = editing.count() * 1000 / iterations;
    state.counters["crossings"] = label.IntersectionCount();
}
BENCHMARK(BM_OneItemEdited)
    ->ArgNames({"items", "check"})
    ->ArgsProduct({{1000, 100000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void Sizes(benchmark::internal::Benchmark* aBenchmark) {
    aBenchmark->ArgNames({"items", "layout"})
        ->ArgsProduct({{1000, 10000, 20000}, {FixedSheet, ConstantDensity}})
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_IntersectionCache)->Apply(Sizes)->UseRealTime();
BENCHMARK(BM_CrossingComputation)->Apply(Sizes);

} // namespace
