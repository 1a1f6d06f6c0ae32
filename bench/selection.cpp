// The editor's searches over a whole document: a click, a crossing rubber band over everything,
// the grips and attached links of a full selection and the guide lines of one item, at 1,000 and
// 10,000 items of which a third are links between the others. Each should grow about linearly:
// ten times the items at most twelve times the time.
#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

class TBenchLabel : public test::THeadlessLabel {
public:
    // No intersection worker: the searches alone are measured.
    void CheckIntersetions() override {}
};

// Shapes on a grid of 100 columns, each third item a link from the shape before it to the one
// before that.
void FillDocument(TBenchLabel& aLabel, int64_t aCount) {
    std::vector<TQDXBaseItem*> shapes;
    for (int64_t i = 0; i < aCount; ++i) {
        if (i % 3 == 2 && shapes.size() >= 2) {
            TQDXBaseItem* link = aLabel.CreateItemOfType(TQDXItemType::itLink, false);
            auto* ends = dynamic_cast<IQDXConnector*>(link);
            ends->SetFromID(shapes[shapes.size() - 1]->InID());
            ends->SetToID(shapes[shapes.size() - 2]->InID());
            continue;
        }
        TQDXBaseItem* shape = aLabel.CreateItemOfType(TQDXItemType::itRectangle, false);
        const int64_t x = (i % 100) * 10000, y = (i / 100) * 10000;
        shape->SetBase(1, x + 1000, y + 1000);
        shape->SetBase(2, x + 8000, y + 7000);
        shape->UpdateBounds();
        shapes.push_back(shape);
    }
}

void SelectAll(TBenchLabel& aLabel) {
    for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i)
        aLabel.AddToSelection(aLabel.GetItem(i), false);
}

void BM_Click(benchmark::State& aState) {
    TBenchLabel label;
    FillDocument(label, aState.range(0));
    // The bottom-most shape: every item above it is tried first.
    for (auto _ : aState) {
        label.ClearSelection(false);
        benchmark::DoNotOptimize(label.SearchSelection(1000, 3000, 50, {}, true));
    }
}

void BM_CrossingBand(benchmark::State& aState) {
    TBenchLabel label;
    FillDocument(label, aState.range(0));
    const TQDXRect everything = TQDXRect::Create(-1, -1, 1'000'001, 1'000'001);
    for (auto _ : aState) {
        label.ClearSelection(false);
        benchmark::DoNotOptimize(label.SearchRectangle(everything, true));
    }
}

void BM_FillSelPoints(benchmark::State& aState) {
    TBenchLabel label;
    FillDocument(label, aState.range(0));
    SelectAll(label);
    for (auto _ : aState) {
        label.FillSelPoints();
        benchmark::DoNotOptimize(label.GetSelPointCount());
    }
}

void BM_FillLinkList(benchmark::State& aState) {
    TBenchLabel label;
    FillDocument(label, aState.range(0));
    SelectAll(label);
    for (auto _ : aState) {
        label.FillLinkList();
        benchmark::DoNotOptimize(label.GetLinksCount());
    }
}

void BM_FillRefLines(benchmark::State& aState) {
    TBenchLabel label;
    FillDocument(label, aState.range(0));
    // Off the grid: lined up with nothing, so that every item is compared.
    TQDXBaseItem* loner = label.CreateItemOfType(TQDXItemType::itRectangle, false);
    loner->SetBase(1, 123457, 234567);
    loner->SetBase(2, 125457, 236567);
    loner->UpdateBounds();
    label.AddToSelection(loner, false);
    for (auto _ : aState) {
        label.FillRefLines();
        benchmark::DoNotOptimize(label.NumRefLines());
    }
}

BENCHMARK(BM_Click)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossingBand)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillSelPoints)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillLinkList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillRefLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
