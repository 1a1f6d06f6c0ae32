// PDF417 encodes per second, ours next to libzint's, for a short label text, a mixed text with
// a long digit run and a large symbol. Both build the codewords and the error correction; zint
// also lays out its module rows, which ours leaves to the item's drawing.
#include "runtime/barcode/pdf417.h"

#include <benchmark/benchmark.h>
#include <zint.h>

namespace {

QByteArray Sample(int aIndex) {
    switch (aIndex) {
    case 0:
        return "LOT 4711-0815";
    case 1:
        return "Order 2026/12/14, customer 00012345678901234567890, ship to: Main Street 1";
    default: {
        QByteArray text;
        for (int i = 0; i < 1000; ++i)
            text.append(char(32 + i % 95));
        return text;
    }
    }
}

void BM_MakeSymbol(benchmark::State& state) {
    const QByteArray data = Sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto symbol = qdx::TPDF417::MakeSymbol(data, qdx::TQDXPdf417CorrectionLevel::Auto, 0, 0);
        benchmark::DoNotOptimize(symbol.CodeWords.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakeSymbol)->DenseRange(0, 2);

void BM_Zint(benchmark::State& state) {
    const QByteArray data = Sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_PDF417;
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
        ZBarcode_Delete(symbol);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Zint)->DenseRange(0, 2);

} // namespace
