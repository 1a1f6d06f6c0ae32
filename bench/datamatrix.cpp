// Data Matrix encodes per second, ours next to libdmtx's, for a short label text, a longer
// mixed text and a large symbol.
#include "runtime/barcode/datamatrix.h"

#include <benchmark/benchmark.h>
#include <dmtx.h>

namespace {

// Supplies both encoders with the same three texts, picked by the benchmark argument 0 to 2: 13
// characters, 180 characters of mixed text, and 1200 letters running through the alphabet. The
// text is built before the timed loop, so only encoding counts. Our encoder fills a matrix,
// whereas libdmtx also renders an image within its encode call.
QByteArray Sample(int aIndex) {
    switch (aIndex) {
    case 0:
        return "LOT 4711-0815";
    case 1: {
        QByteArray text;
        for (int i = 0; i < 10; ++i)
            text += "Article 2026/" + QByteArray::number(i * 137) + "; ";
        return text;
    }
    default: {
        QByteArray text;
        for (int i = 0; i < 1200; ++i)
            text.append(char('A' + i % 26));
        return text;
    }
    }
}

void BM_CalcECC200(benchmark::State& state) {
    const QByteArray data = Sample(static_cast<int>(state.range(0)));
    QByteArray matrix;
    int16_t cols = 0, rows = 0;
    for (auto _ : state) {
        qdx::CalcECC200(data, qdx::TECC200Size::ecc200_Autosize, qdx::TECC200Shape::ecc200_Square,
                        matrix, cols, rows);
        benchmark::DoNotOptimize(matrix.data());
    }
    state.SetItemsProcessed(state.iterations());
    // Labels the case with the symbol size the last encode chose, rows first.
    state.SetLabel(std::to_string(rows) + "x" + std::to_string(cols));
}
BENCHMARK(BM_CalcECC200)->DenseRange(0, 2);

void BM_Libdmtx(benchmark::State& state) {
    QByteArray data = Sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DmtxEncode* enc = dmtxEncodeCreate();
        // One pixel a module and no margin keep the image libdmtx draws as small as possible, so
        // rendering adds little to its time.
        dmtxEncodeSetProp(enc, DmtxPropModuleSize, 1);
        dmtxEncodeSetProp(enc, DmtxPropMarginSize, 0);
        dmtxEncodeDataMatrix(enc, static_cast<int>(data.size()),
                             reinterpret_cast<unsigned char*>(data.data()));
        benchmark::DoNotOptimize(enc->image);
        dmtxEncodeDestroy(&enc);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Libdmtx)->DenseRange(0, 2);

} // namespace
