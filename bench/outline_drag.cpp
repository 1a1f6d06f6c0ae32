// An outline drag of a whole selection of 1,000 and 10,000 items: 100 pointer steps, then the
// release that moves them. A step touches only the outline, so it should not grow with the
// selection (10,000 items at most twice the time of 1,000); the release moves every item, about
// linearly (at most twelve times).
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

class TDragLabel : public test::THeadlessLabel {
public:
    // No intersection worker: the drag alone is measured.
    void CheckIntersetions() override {}
};

// Rectangles on a grid of 100 columns, all selected, on a drawing scale that gives them room.
void FillSelection(TDragLabel& aLabel, int64_t aCount) {
    aLabel.Measure()->SetDrawScaleField(40);
    for (int64_t i = 0; i < aCount; ++i) {
        TQDXBaseItem* shape = aLabel.CreateItemOfType(TQDXItemType::itRectangle, false);
        const int64_t x = (i % 100) * 10000, y = (i / 100) * 10000;
        shape->SetBase(1, x + 1000, y + 1000);
        shape->SetBase(2, x + 8000, y + 7000);
        shape->UpdateBounds();
        aLabel.AddToSelection(shape, false);
    }
}

// The editor's steps: alternately 100 to the right and back, so that the outline never meets
// the label's edge.
void Steps(TDragLabel& aLabel) {
    for (int i = 0; i < 100; ++i) {
        const int64_t back = i % 2 == 0 ? -100 : 100;
        aLabel.MoveEditor(back, back, -1, -1, false, false);
    }
}

void BM_OutlineDragStep(benchmark::State& aState) {
    TDragLabel label;
    FillSelection(label, aState.range(0));
    TAct::SetMove(TQDXMoveType::mtObjects, 0);
    for (auto _ : aState) {
        Steps(label);
        benchmark::DoNotOptimize(label.MultiDragDX());
    }
    // One iteration is 100 steps.
    aState.SetItemsProcessed(aState.iterations() * 100);
    label.ResetMultiDragPreview();
    TAct::Reset();
}

void BM_OutlineDragRelease(benchmark::State& aState) {
    TDragLabel label;
    FillSelection(label, aState.range(0));
    for (auto _ : aState) {
        aState.PauseTiming();
        TAct::SetMove(TQDXMoveType::mtObjects, 0);
        Steps(label);
        label.MoveEditor(-100, -100, -1, -1, false, false);
        aState.ResumeTiming();
        label.UpEditor(0, 0);
        benchmark::DoNotOptimize(label.MultiDragPreview());
    }
    TAct::Reset();
}

BENCHMARK(BM_OutlineDragStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutlineDragRelease)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
