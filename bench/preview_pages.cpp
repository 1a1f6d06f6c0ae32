// A page of the preview control: the data copies of every cell filled from their records, then
// every cell drawn (GoToPage and Draw at 800 x 600, fitted). The main job's label (a text, an
// EAN-13 and a QR Code bound to a CSV of articles) on sheets of 189, 756 and 3,024 cells: the
// 3 x 7 grid three, six and twelve times over in each direction on a paper as many times A4,
// two pages of records each, flipped one after the other.
//
// Goal: pages linear in their cells; a page of four times the cells takes at most about four
// times as long. Nothing asserts it; the "time/time_189" and "us/cell" counters show it.

#include "bench/bench_gui.h"
#include "bench/page_turns.h"
#include "bench/size_times.h"
#include "label_sheet_job.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "visual/component/label_vcl.h"
#include "visual/preview/preview.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qdx;

void BM_PreviewPage(benchmark::State& aState) {
    qdx::bench::UseGui();
    const int scale = static_cast<int>(aState.range(0));
    const int rows = example::kRows * scale;
    const int columns = example::kColumns * scale;
    const int cells = rows * columns;
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("articles.csv"));
    if (!example::WriteArticles(csv, 2 * cells)) {
        aState.SkipWithError("cannot write the CSV file");
        return;
    }
    vcl::TQDXLabelVCL label;
    example::BuildLabelSheet(label, csv);
    TQDXMeasure& sheet = *label.Measure();
    sheet.SetPaperSizeMM(210.0f * static_cast<float>(scale), 297.0f * static_cast<float>(scale));
    sheet.SetNuHor(rows);
    sheet.SetNuVer(columns);
    label.CheckPrintData();
    if (label.PrintInfo()->PagesToPrint() != 2) {
        aState.SkipWithError("the job is not two pages");
        return;
    }
    vcl::TQDXPreview preview;
    preview.resize(800, 600);
    preview.SetLabel(&label);
    preview.show();
    const double perPage = bench::TurnPages(aState, label, preview);
    static bench::TSizeTimes times;
    times.Count(aState, cells, perPage);
    aState.counters["cells"] = cells;
    aState.counters["us/cell"] = perPage * 1e6 / cells;
}
// Scales 3, 6 and 12 of the 3 x 7 sheet: 189, 756 and 3,024 cells.
BENCHMARK(BM_PreviewPage)->Arg(3)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

} // namespace
