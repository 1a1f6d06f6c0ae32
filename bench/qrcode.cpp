// QR Code encodes per second of 17, 213 and 2,900 characters (byte mode, level L: versions 1,
// 9 and 40), ours beside libqrencode and zint on the same texts. Each encoder chooses its own
// mask over all eight, as ours does.
#include "runtime/barcode/qrcode.h"

#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <zint.h>

#include <QByteArray>

namespace {

// Steps through the alphabet seven letters at a time: a, h, o, v, then 28 % 26 = 2 gives c. As 7
// and 26 share no factor, all 26 letters come up before the pattern repeats. Lower-case letters
// lie outside QR's alphanumeric set, which keeps the texts in byte mode.
QByteArray Text(int64_t aLength) {
    QByteArray text;
    for (int64_t i = 0; i < aLength; ++i)
        text.append(static_cast<char>('a' + (i * 7) % 26));
    return text;
}

void BM_Ours(benchmark::State& aState) {
    const QString text = QString::fromLatin1(Text(aState.range(0)));
    const qdx::TErrorCorrectionLevel level;
    // Declared outside the loop, so the encodes share one object and the last result is still
    // there for the version counter.
    qdx::TQRCode qr;
    for (auto _ : aState) {
        qdx::TEncoder::Encode(text, 0, level, qr);
        benchmark::DoNotOptimize(qr.Matrix());
    }
    aState.counters["version"] = qr.Version();
    aState.SetItemsProcessed(aState.iterations());
}

void BM_Libqrencode(benchmark::State& aState) {
    const QByteArray text = Text(aState.range(0));
    const auto* data = reinterpret_cast<const unsigned char*>(text.constData());
    int version = 0;
    for (auto _ : aState) {
        // Version 0 lets the library pick the smallest version that holds the data. It returns
        // null on failure, which the counter then shows as version 0.
        QRcode* code = QRcode_encodeData(static_cast<int>(text.size()), data, 0, QR_ECLEVEL_L);
        benchmark::DoNotOptimize(code);
        version = code ? code->version : 0;
        QRcode_free(code);
    }
    aState.counters["version"] = version;
    aState.SetItemsProcessed(aState.iterations());
}

void BM_Zint(benchmark::State& aState) {
    const QByteArray text = Text(aState.range(0));
    int width = 0;
    for (auto _ : aState) {
        // Creating and deleting the symbol is part of the timed work, as allocating and freeing
        // the code is for libqrencode.
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_QRCODE;
        symbol->option_1 = 1; // level L
        symbol->input_mode = DATA_MODE;
        const int error =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.constData()),
                            static_cast<int>(text.size()));
        benchmark::DoNotOptimize(error);
        width = symbol->width;
        ZBarcode_Delete(symbol);
    }
    // A QR symbol of version v is 17 + 4v modules wide, so 21 modules give version 1, 53 give 9
    // and 177 give 40.
    aState.counters["version"] = (width - 17) / 4;
    aState.SetItemsProcessed(aState.iterations());
}

} // namespace

// Keep the three lists of lengths alike, or the encoders are no longer compared on the same texts.
BENCHMARK(BM_Ours)->Arg(17)->Arg(213)->Arg(2900);
BENCHMARK(BM_Libqrencode)->Arg(17)->Arg(213)->Arg(2900);
BENCHMARK(BM_Zint)->Arg(17)->Arg(213)->Arg(2900);
