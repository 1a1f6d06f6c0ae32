// LoadMermaid on flowcharts of 200 and 2,000 nodes with as many links: reading the text, making
// the shapes and joining them. Goal: ten times the nodes within 12 times the time.

#include "bench/bench_gui.h"
#include "visual/component/label_vcl.h"
#include "visual/import/mermaid_import.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qdx::vcl;

// Node i is defined with a shape and text and linked to node i + 1, the last back to the first.
QString Chart(int64_t aNodes) {
    QString text = QStringLiteral("flowchart LR\n");
    for (int64_t i = 0; i < aNodes; ++i)
        text += QStringLiteral("    n%1[Step %1] -->|next| n%2\n").arg(i).arg((i + 1) % aNodes);
    return text;
}

void BM_LoadMermaid(benchmark::State& aState) {
    qdx::bench::UseGui();
    const QString text = Chart(aState.range(0));
    TQDXLabelVCL label;
    for (auto _ : aState)
        LoadMermaid(&label, text);
    aState.SetComplexityN(aState.range(0));
}
BENCHMARK(BM_LoadMermaid)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
