// Escaping and number texts are called for every element an export writes.
#include "runtime/describe/svg.h"

#include <benchmark/benchmark.h>

using namespace qdx;

namespace {

// The special piece has 16 characters, among them all five that XML reserves, and the plain one
// 17. The samples are thus 4,096 and 4,352 characters long, so compare their byte rates rather
// than their times.
QString Sample(bool aSpecial) {
    const QString piece =
        aSpecial ? QStringLiteral("a<b & \"c\" > 'd' ") : QStringLiteral("plain label text ");
    return piece.repeated(256);
}

void BM_ScapeTextPlain(benchmark::State& state) {
    const QString text = Sample(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(TExSVG::ScapeText(text));
    // QString stores UTF-16, two bytes for each unit that size() counts.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_ScapeTextPlain);

void BM_ScapeTextSpecial(benchmark::State& state) {
    const QString text = Sample(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(TExSVG::ScapeText(text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_ScapeTextSpecial);

void BM_GetValFactor(benchmark::State& state) {
    float value = 12.345f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TExSVG::GetVal(value, 2.5f, TQDXExportSVG::svFactor));
        // A changing value gives the calls different digits to format instead of one repeated
        // number.
        value += 0.001f;
    }
}
BENCHMARK(BM_GetValFactor);

} // namespace
