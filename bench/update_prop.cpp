// An inspector edit over a large selection: the colour of 10,000 selected rectangles, which the
// dispatcher applies item by item inside one batch (one undo group). And the colour of one
// selected rectangle among 100, 10,000 and 100,000: goal, the edit costs what its item costs,
// within twice the figure at 100 items at any size ("time/time_100"). Nothing asserts it.
#include "bench/size_times.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace qdx;

namespace {

class TBenchLabel : public test::THeadlessLabel {
public:
    // No intersection worker: the edit alone is measured.
    void CheckIntersetions() override {}
};

// aCount rectangles in rows of 100, the first aSelected of them selected.
void AddRectangles(TBenchLabel& aLabel, int64_t aCount, int64_t aSelected) {
    for (int64_t i = 0; i < aCount; ++i) {
        TQDXBaseItem* box = aLabel.CreateItemOfType(TQDXItemType::itRectangle, false);
        box->SetBase(1, (i % 100) * 1000, (i / 100) * 1000);
        box->SetBase(2, (i % 100) * 1000 + 800, (i / 100) * 1000 + 800);
        if (i < aSelected) aLabel.AddToSelection(box, false);
    }
}

// The border colour of the selection, a new one at every edit.
void EditColours(benchmark::State& aState, TBenchLabel& aLabel) {
    const int32_t type = static_cast<int32_t>(TQDXInsTypeBase::iyBorder);
    uint32_t colour = 0xFF000001;
    for (auto _ : aState) {
        const TJsonObject value = {{"i64", colour++}};
        benchmark::DoNotOptimize(
            aLabel.UpdateProp(TQDXInsProp::ipColor, kKindBase, type, 1, value));
    }
}

void BM_UpdatePropColour(benchmark::State& aState) {
    TBenchLabel label;
    const int64_t count = aState.range(0);
    AddRectangles(label, count, count);
    EditColours(aState, label);
    aState.SetItemsProcessed(aState.iterations() * count);
}
BENCHMARK(BM_UpdatePropColour)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_UpdatePropOneOfMany(benchmark::State& aState) {
    static qdx::bench::TSizeTimes times;
    TBenchLabel label;
    const int64_t count = aState.range(0);
    AddRectangles(label, count, 1);
    const auto start = std::chrono::steady_clock::now();
    EditColours(aState, label);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    times.Count(aState, static_cast<int>(count), took.count() / aState.iterations());
}
BENCHMARK(BM_UpdatePropOneOfMany)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
