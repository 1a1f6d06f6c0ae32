// A document of 20,000 lines on top of one another, about 2 x 10^8 pairs of which meet: the time
// from the start of its load until the label reports the cap on its crossing worker, the time to
// destroy a label whose worker is still busy, and the peak resident memory of the process.
// Goals: the cap is reported and the label destroyed within a second each; the peak stays under
// 1 GB.

#include "runtime/items/headless_items.h"
#include "runtime/items/line.h"
#include "runtime/model/update_batch.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <thread>

using namespace qdx;

namespace {

QByteArray OverlappingLines(int aCount) {
    test::THeadlessLabel source;
    {
        TQDXUpdateBatch batch(source, true);
        for (int i = 0; i < aCount; ++i) {
            auto* line = new THeadless<TQDXBaseLine>(&source, false);
            line->SetBase(1, 0, i);
            line->SetBase(2, 100000, 100000 - i);
        }
    }
    QByteArray document;
    source.SaveToStream(document);
    return document;
}

void ReportPeakMemory(benchmark::State& aState) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    aState.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadUntilTheCapIsReported(benchmark::State& aState) {
    const QByteArray document = OverlappingLines(static_cast<int>(aState.range(0)));
    bool capped = false;
    for (auto _ : aState) {
        auto label = std::make_unique<test::THeadlessLabel>();
        label->LoadFromStream(document);
        while (label->ComputActive())
            std::this_thread::yield();
        capped = label->Intersections().Capped();
        // The label's destruction is measured below.
        aState.PauseTiming();
        label.reset();
        aState.ResumeTiming();
    }
    aState.counters["capped"] = capped ? 1 : 0;
    ReportPeakMemory(aState);
}
BENCHMARK(BM_LoadUntilTheCapIsReported)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DestroyWhileTheWorkerRuns(benchmark::State& aState) {
    const QByteArray document = OverlappingLines(static_cast<int>(aState.range(0)));
    for (auto _ : aState) {
        aState.PauseTiming();
        auto label = std::make_unique<test::THeadlessLabel>();
        label->LoadFromStream(document);
        aState.ResumeTiming();
        label.reset();
    }
    ReportPeakMemory(aState);
}
BENCHMARK(BM_DestroyWhileTheWorkerRuns)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
