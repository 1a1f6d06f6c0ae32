// Page flips in the preview window: GoToPage and Draw of the preview control, the window at its
// 804 x 560 pixels, through every page of the main job (1,000 articles, 48 pages) and of a job
// of 10,000 articles (477 pages), page after page and round again.
//
// Goal: a flip on the larger job takes at most twice one on the smaller (moving to a page does
// not walk the records before it). Nothing asserts it; the "time/time_1000" counter shows it.

#include "bench/bench_gui.h"
#include "bench/page_turns.h"
#include "bench/size_times.h"
#include "label_sheet_job.h"
#include "runtime/model/print_info.h"
#include "visual/component/label_vcl.h"
#include "visual/preview/preview.h"
#include "visual/preview/preview_window.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qdx;

void BM_PreviewPageFlip(benchmark::State& aState) {
    qdx::bench::UseGui();
    const int records = static_cast<int>(aState.range(0));
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("articles.csv"));
    if (!example::WriteArticles(csv, records)) {
        aState.SkipWithError("cannot write the CSV file");
        return;
    }
    vcl::TQDXLabelVCL label;
    example::BuildLabelSheet(label, csv);
    vcl::TfPreview window;
    window.resize(804, 560);
    window.Ini(&label);
    window.show();
    vcl::TQDXPreview& preview = *window.Preview();
    const int32_t pages = label.PrintInfo()->PagesToPrint();
    const double perFlip = bench::TurnPages(aState, label, preview);
    static bench::TSizeTimes times;
    times.Count(aState, records, perFlip);
    aState.counters["pages"] = pages;
    aState.counters["flips/s"] =
        benchmark::Counter(static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
}
// 960 flips: twenty rounds of the smaller job, two of the larger.
BENCHMARK(BM_PreviewPageFlip)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(960)
    ->Unit(benchmark::kMillisecond);

} // namespace
