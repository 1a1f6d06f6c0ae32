// Conversions that run for every coordinate of every item on every paint and hit test.
// Goal: a few nanoseconds each, no allocation.

#include "runtime/core/draw_target.h"
#include "runtime/core/records.h"
#include "runtime/core/units.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace qdx;

namespace {

// Times unit conversions and rectangle arithmetic on plain values, with the draw target and the
// points built before the timed loop. The screen case uses this target as it is, at 96 dpi and
// scale 2; the printer case raises only the resolution to 600 dpi. Each loop hands its result to
// DoNotOptimize, without which the compiler could drop the work.
TQDXBaseDraw ScreenTarget() {
    TQDXBaseDraw d;
    d.SetDpix(96);
    d.SetDpiy(96);
    d.SetDrawScale(2);
    return d;
}

// Point i lies at (137 i, 59 i) in base units, so the last of 1024 is (140151, 60357).
std::vector<TQDXPto> Points(size_t aCount) {
    std::vector<TQDXPto> points;
    points.reserve(aCount);
    for (size_t i = 0; i < aCount; ++i)
        points.push_back(
            TQDXPto::DefineBase(static_cast<int64_t>(i) * 137, static_cast<int64_t>(i) * 59));
    return points;
}

void BM_PointToScreen(benchmark::State& state) {
    const TQDXBaseDraw d = ScreenTarget();
    const auto points = Points(1024);
    for (auto _ : state) {
        float sum = 0;
        for (const TQDXPto& p : points)
            sum += p.DrawX(d) + p.DrawY(d);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_PointToScreen);

void BM_PointToPrinter(benchmark::State& state) {
    TQDXBaseDraw d = ScreenTarget();
    d.SetDpix(600);
    d.SetDpiy(600);
    const auto points = Points(1024);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const TQDXPto& p : points)
            sum += p.PrintX(d) + p.PrintY(d);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_PointToPrinter);

void BM_DisplayUnitRoundTrip(benchmark::State& state) {
    // Each result is the next iteration's input, so the round trips form a chain and cannot be
    // computed once ahead of the loop.
    float value = 12.345f;
    for (auto _ : state) {
        const int64_t base = SetValue(value, TQDXUnits::unINCH);
        value = GetValue(base, TQDXUnits::unINCH);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_DisplayUnitRoundTrip);

void BM_RectUnionAndHitTest(benchmark::State& state) {
    const auto points = Points(1024);
    for (auto _ : state) {
        // Starting empty again makes every iteration repeat the same growth, as the points run
        // steadily right and down.
        TQDXRect bounds = TQDXRect::Empty();
        int hits = 0;
        for (const TQDXPto& p : points) {
            bounds.Union(TQDXRect::Create(p.bX(), p.bY(), p.bX() + 100, p.bY() + 100));
            // The point tested is the top left corner of the rectangle just merged.
            hits += bounds.Contains(p.bX(), p.bY());
        }
        benchmark::DoNotOptimize(hits);
        benchmark::DoNotOptimize(bounds);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_RectUnionAndHitTest);

} // namespace
