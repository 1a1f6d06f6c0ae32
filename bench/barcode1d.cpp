// Encodes per second of the one-dimensional encoder against zint on the same data: an EAN-13
// with its check digit, and a 40-character Code 128 in automatic code sets.

#include "runtime/barcode/barcode1d.h"

#include <benchmark/benchmark.h>
#include <zint.h>

using namespace qdx;

namespace {

// Each case pushes one fixed text through a complete encode per iteration and counts iterations as
// items, so the rates of both libraries compare directly. Encode runs the stages one by one, from
// validity check through preparation and bar pattern to width, while EncodeZint makes a single
// zint call. The EAN text holds 12 digits, which leaves the thirteenth to the encoder.
const QByteArray kEan13 = "590123412345";
const QByteArray kCode128 = "Order 4711-0815/2026 lot AB12345678 ok!!";

void Encode(benchmark::State& state, const QByteArray& aText, TQDXBarType aType, bool aCheckSum) {
    for (auto _ : state) {
        QByteArray digitCtrl;
        // The plan passes through PrepareBarcode before FillBarPattern takes it, so both calls
        // need the same object in this order.
        TQDX128AutoType plan;
        const bool valid = TBarcode::IsValidCode(aText, aType, aCheckSum, false);
        const QByteArray prepared =
            TBarcode::PrepareBarcode(aText, aType, aCheckSum, false, false, digitCtrl, plan);
        const QByteArray pattern = TBarcode::FillBarPattern(prepared, aType, plan, true);
        benchmark::DoNotOptimize(TBarcode::BarCodeWidth(pattern, 300, 3, valid));
    }
    state.SetItemsProcessed(state.iterations());
}

void EncodeZint(benchmark::State& state, const QByteArray& aText, int aSymbology) {
    for (auto _ : state) {
        // Creation and deletion stay inside the timed loop, so zint's figure includes allocating
        // and freeing the symbol.
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = aSymbology;
        const int error =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(aText.constData()),
                            static_cast<int>(aText.size()));
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(symbol->width);
        ZBarcode_Delete(symbol);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Ean13_Qdx(benchmark::State& state) {
    Encode(state, kEan13, TQDXBarType::btEAN13, true);
}
void BM_Ean13_Zint(benchmark::State& state) {
    EncodeZint(state, kEan13, BARCODE_EANX);
}
void BM_Code128_40_Qdx(benchmark::State& state) {
    Encode(state, kCode128, TQDXBarType::btCODE128AUTO, false);
}
void BM_Code128_40_Zint(benchmark::State& state) {
    EncodeZint(state, kCode128, BARCODE_CODE128);
}

BENCHMARK(BM_Ean13_Qdx);
BENCHMARK(BM_Ean13_Zint);
BENCHMARK(BM_Code128_40_Qdx);
BENCHMARK(BM_Code128_40_Zint);

} // namespace
