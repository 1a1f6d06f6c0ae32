// Word wrap of a paragraph with the font already current (cache hit) and with a new font
// made before each wrap (cache miss).

#include "visual/render/text_metrics.h"
#include "bench/bench_gui.h"

#include <benchmark/benchmark.h>

namespace {

using qdx::vcl::TQDXCalc;

// Repeats a 57-character sentence until the text reaches 300: five copies give 285, so a sixth
// makes 342, and the cut leaves exactly 300 characters.
QString Paragraph() {
    QString text;
    while (text.size() < 300)
        text += QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ");
    return text.left(300);
}

// Both cases call FontSettings inside the timed loop, so hit and miss differ only in the height
// asked for.
void Wrap(benchmark::State& aState, bool aMiss) {
    qdx::bench::UseGui();
    const QString text = Paragraph();
    qdx::TxtLines lines;
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 0;
    int32_t height = 3000;
    for (auto _ : aState) {
        // The height flips between 3000 and 3001, so no call asks for the same font as the one
        // before it; in a hit run it stays at 3000.
        if (aMiss) height = height == 3000 ? 3001 : 3000;
        TQDXCalc::FontSettings(QStringLiteral("Liberation Sans"), height, false, false, asc, des,
                               und, lh, ratio);
        benchmark::DoNotOptimize(TQDXCalc::CalcTxtPts(text, nullptr, lines, 60000, 0, 500, 500,
                                                      qdx::TQDXHorzAlign::haLeft,
                                                      qdx::TQDXVertAlign::vaTop, 1.2f));
    }
    aState.SetItemsProcessed(aState.iterations());
}

void BM_CalcTxtPtsCacheHit(benchmark::State& aState) {
    Wrap(aState, false);
}
void BM_CalcTxtPtsCacheMiss(benchmark::State& aState) {
    Wrap(aState, true);
}

} // namespace

BENCHMARK(BM_CalcTxtPtsCacheHit);
BENCHMARK(BM_CalcTxtPtsCacheMiss);
