// Saving and loading documents of 1,000, 10,000 and 100,000 items (lines and rectangles on three
// layers), in the binary and the JSON format. Every load after the first replaces the document
// the label holds, as reopening a file does: the old one is freed and the crossings are computed
// anew. Goals, on one core (taskset -c N): a JSON save grows at most 12x per tenfold items, and
// a binary load is at least 15x faster than the JSON load of the same document at 10,000 and
// 100,000 items. Each case runs at least two seconds: in the default half second a 100,000-item
// load runs three times, all of them while the allocator still grows the heap and faults its
// pages in (about four times the settled reload then), which is not what reopening files costs.
// A load also warms up for two seconds first: a 100,000-item JSON load takes longer than that,
// and its first run in a process, which touches the few hundred megabytes of the parsed tree and
// the new items for the first time, takes two to three times as long as the runs after it.

#include "runtime/core/json_parse.h"
#include "runtime/items/headless_items.h"
#include "runtime/items/line.h"
#include "runtime/items/rectangle.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

class TBenchLabel : public test::THeadlessLabel {
public:
    void Fill(int aItems) {
        AddLayer();
        AddLayer();
        for (int i = 0; i < aItems; ++i) {
            const int64_t x = (i % 100) * 1000;
            const int64_t y = (i / 100) * 1000;
            TQDXBaseItem* item =
                i % 2 == 0 ? static_cast<TQDXBaseItem*>(new THeadless<TQDXBaseLine>(this, false))
                           : new THeadless<TQDXBaseRectangle>(this, false);
            item->SetBase(1, x, y);
            item->SetBase(2, x + 800, y + 600);
            item->SetLayer(GetLayer(1 + i % 3));
            item->UpdateBounds();
        }
    }
};

// The three document sizes, each case at least two seconds.
void Sizes(benchmark::internal::Benchmark* aCase) {
    aCase->Unit(benchmark::kMillisecond)->MinTime(2)->Arg(1000)->Arg(10000)->Arg(100000);
}

// A load, which also warms up first (see above).
void LoadSizes(benchmark::internal::Benchmark* aCase) {
    Sizes(aCase);
    aCase->MinWarmUpTime(2);
}

// Loads aData into one label again and again with aLoad.
template <class TLoad>
void TimeLoads(benchmark::State& aState, const QByteArray& aData, const TLoad& aLoad) {
    TBenchLabel label;
    for (auto _ : aState)
        aLoad(label, aData);
    aState.SetItemsProcessed(aState.iterations() * aState.range(0));
    aState.SetBytesProcessed(aState.iterations() * aData.size());
}

// The document a case saves or loads.
QByteArray Saved(benchmark::State& aState, bool aJson) {
    TBenchLabel source;
    source.Fill(static_cast<int>(aState.range(0)));
    if (aJson) return source.GetJsonUtf8(false);
    QByteArray bytes;
    source.SaveToStream(bytes);
    return bytes;
}

void BM_SaveBinary(benchmark::State& aState) {
    TBenchLabel label;
    label.Fill(static_cast<int>(aState.range(0)));
    for (auto _ : aState) {
        QByteArray bytes;
        label.SaveToStream(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    aState.SetItemsProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(BM_SaveBinary)->Apply(Sizes);

void BM_LoadBinary(benchmark::State& aState) {
    TimeLoads(aState, Saved(aState, false),
              [](TBenchLabel& aLabel, const QByteArray& aBytes) { aLabel.LoadFromStream(aBytes); });
}
BENCHMARK(BM_LoadBinary)->Apply(LoadSizes);

void BM_SaveJson(benchmark::State& aState) {
    TBenchLabel label;
    label.Fill(static_cast<int>(aState.range(0)));
    for (auto _ : aState) {
        const QByteArray text = label.GetJsonUtf8(false);
        benchmark::DoNotOptimize(text.data());
    }
    aState.SetItemsProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(BM_SaveJson)->Apply(Sizes);

void BM_LoadJson(benchmark::State& aState) {
    TimeLoads(aState, Saved(aState, true),
              [](TBenchLabel& aLabel, const QByteArray& aText) { aLabel.LoadFromJsonText(aText); });
}
BENCHMARK(BM_LoadJson)->Apply(LoadSizes);

// The same load through one tree of the whole text, as the reader did before it read the items
// one at a time: the baseline of its growth.
void BM_LoadJsonTree(benchmark::State& aState) {
    TimeLoads(aState, Saved(aState, true), [](TBenchLabel& aLabel, const QByteArray& aText) {
        aLabel.LoadFromJson(ParseJsonText(aText.constData(), static_cast<size_t>(aText.size())));
    });
}
BENCHMARK(BM_LoadJsonTree)->Apply(LoadSizes);

} // namespace
