// A 30,000-point polyline: picking it, searching it with a crossing rectangle, and writing it as
// SVG. Each pick and search misses until the last segment, so every segment is visited.

#include "runtime/items/polyline.h"
#include "runtime/items/headless_items.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

constexpr int kPoints = 30000;

using THeadlessPolyLine = THeadless<TQDXBasePolyLine>;

using TBenchLabel = test::THeadlessLabel;

// A saw tooth 1 mm wide per point between y = 0 and y = 10 mm, with arrows at both ends.
THeadlessPolyLine* MakeSaw(TBenchLabel& aLabel) {
    auto* line = new THeadlessPolyLine(&aLabel, kPoints, false);
    for (int i = 1; i <= kPoints; ++i)
        line->SetBase(i, int64_t(i) * 1000, i % 2 == 0 ? 0 : 10000);
    line->SetFromType(TQDXTermType::ttFillArrow);
    line->SetToType(TQDXTermType::ttArrow);
    line->Update();
    return line;
}

void BM_Pick(benchmark::State& aState) {
    TBenchLabel label;
    THeadlessPolyLine* line = MakeSaw(label);
    // On the last tooth only.
    const int64_t x = int64_t(kPoints) * 1000 - 500;
    for (auto _ : aState)
        benchmark::DoNotOptimize(line->Pick(x, 5000, 100, false));
    aState.SetItemsProcessed(aState.iterations() * kPoints);
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMicrosecond);

void BM_SearchRect(benchmark::State& aState) {
    TBenchLabel label;
    THeadlessPolyLine* line = MakeSaw(label);
    const int64_t x = int64_t(kPoints) * 1000 - 600;
    const TQDXRect rect = TQDXRect::Create(x, 4000, x + 200, 6000);
    for (auto _ : aState)
        benchmark::DoNotOptimize(line->SearchRect(rect, true));
    aState.SetItemsProcessed(aState.iterations() * kPoints);
}
BENCHMARK(BM_SearchRect)->Unit(benchmark::kMicrosecond);

void BM_WriteSVG(benchmark::State& aState) {
    TBenchLabel label;
    THeadlessPolyLine* line = MakeSaw(label);
    for (auto _ : aState) {
        QStringList svg, defs;
        line->WriteSVG(svg, defs, TQDXExportSVG::svCurrentUnit, 1, true);
        benchmark::DoNotOptimize(svg.constData());
    }
    aState.SetItemsProcessed(aState.iterations() * kPoints);
}
BENCHMARK(BM_WriteSVG)->Unit(benchmark::kMillisecond);

} // namespace
