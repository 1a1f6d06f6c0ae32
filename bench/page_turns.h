#pragma once

// Pages of a run turned in a preview: the timed loop that the preview benchmarks share.

#include "runtime/model/print_info.h"
#include "visual/component/label_vcl.h"
#include "visual/preview/preview.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace qdx::bench {

// At every iteration the next page of aLabel's run (after the last the first again) is filled and
// drawn in aPreview; the seconds a page took on the wall clock.
inline double TurnPages(benchmark::State& aState, vcl::TQDXLabelVCL& aLabel,
                        vcl::TQDXBasePreview& aPreview) {
    const int32_t pages = aLabel.PrintInfo()->PagesToPrint();
    int32_t page = 1;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : aState) {
        page = page % pages + 1;
        aLabel.GoToPage(page, true, true);
        aPreview.Draw();
        benchmark::DoNotOptimize(aPreview.BackSurface().constBits());
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / static_cast<double>(aState.iterations());
}

} // namespace qdx::bench
