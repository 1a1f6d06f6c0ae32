// An inspector edit over a large selection: the colour of 10,000 selected rectangles, which the
// dispatcher applies item by item inside one batch (one undo group).
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

class TBenchLabel : public test::THeadlessLabel {
public:
    // No intersection worker: the edit alone is measured.
    void CheckIntersetions() override {}
};

void BM_UpdatePropColour(benchmark::State& aState) {
    TBenchLabel label;
    const int64_t count = aState.range(0);
    for (int64_t i = 0; i < count; ++i) {
        TQDXBaseItem* box = label.CreateItemOfType(TQDXItemType::itRectangle, false);
        box->SetBase(1, (i % 100) * 1000, (i / 100) * 1000);
        box->SetBase(2, (i % 100) * 1000 + 800, (i / 100) * 1000 + 800);
        label.AddToSelection(box, false);
    }
    const int32_t type = static_cast<int32_t>(TQDXInsTypeBase::iyBorder);
    uint32_t colour = 0xFF000001;
    for (auto _ : aState) {
        const TJsonObject value = {{"i64", colour++}};
        benchmark::DoNotOptimize(label.UpdateProp(TQDXInsProp::ipColor, kKindBase, type, 1, value));
    }
    aState.SetItemsProcessed(aState.iterations() * count);
}
BENCHMARK(BM_UpdatePropColour)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
