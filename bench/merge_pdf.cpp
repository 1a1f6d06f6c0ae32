// The main job's merge: CSV articles on a 3 x 7 A4 label sheet printed through the print thread
// on Qt's PDF printer, at 1,000 and 10,000 records. The run counts from Print() to the job's
// end report: the data check, the private copy, the printing and the PDF written.
//
// Goal, on one core (taskset -c N): at least 5,000 labels/s at 10,000 records, and a 10k/1k
// time ratio of at most 10 (the job grows linearly with the records). Nothing asserts it. The
// pdf_kb counter is the size of the PDF written; with QDX_BENCH_PDF_DIR set, each run's PDF is
// kept there as labels_<records>.pdf for examples/label_sheet_check.
//
// bench/merge_pdf_peer.sh times Debian's glabels-3-batch on the same records and sheet.

#include "bench/bench_gui.h"
#include "label_sheet_job.h"
#include "visual/component/label_vcl.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

namespace {

using namespace qdx;

// Seconds a run took, by record count, for the ratio of the larger run to the smaller.
std::map<int, double>& RunSeconds() {
    static std::map<int, double> seconds;
    return seconds;
}

void BM_MergeToPdf(benchmark::State& aState) {
    qdx::bench::UseGui();
    const int records = static_cast<int>(aState.range(0));
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("articles.csv"));
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    if (!example::WriteArticles(csv, records)) {
        aState.SkipWithError("cannot write the CSV file");
        return;
    }
    double total = 0;
    for (auto _ : aState) {
        vcl::TQDXLabelVCL label;
        example::BuildLabelSheet(label, csv);
        const auto start = std::chrono::steady_clock::now();
        const QString error = example::PrintToPdf(label, pdf);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!error.isEmpty()) {
            aState.SkipWithError(qPrintable(error));
            return;
        }
        aState.SetIterationTime(took.count());
        total += took.count();
    }
    aState.counters["pdf_kb"] = static_cast<double>(QFileInfo(pdf).size()) / 1024.0;
    const QString keep = qEnvironmentVariable("QDX_BENCH_PDF_DIR");
    if (!keep.isEmpty()) {
        const QString kept = keep + QStringLiteral("/labels_%1.pdf").arg(records);
        QFile::remove(kept);
        QFile::copy(pdf, kept);
    }
    const double perRun = total / static_cast<double>(aState.iterations());
    RunSeconds()[records] = perRun;
    aState.counters["labels/s"] =
        benchmark::Counter(static_cast<double>(records) * static_cast<double>(aState.iterations()),
                           benchmark::Counter::kIsRate);
    const auto smallest = RunSeconds().begin();
    if (smallest->first < records)
        aState.counters["time/time_" + std::to_string(smallest->first)] = perRun / smallest->second;
}
BENCHMARK(BM_MergeToPdf)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
