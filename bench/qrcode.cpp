// QR Code encodes per second at versions 1, 10 and 40 (level L, byte mode), ours beside
// libqrencode on the same texts.
#include "runtime/barcode/qrcode.h"

#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <QByteArray>

namespace {

// Byte-mode texts that need version 1, 10 and 40 at level L.
QByteArray TextForVersion(int aVersion) {
    const int length = aVersion == 1 ? 14 : aVersion == 10 ? 250 : 2900;
    QByteArray text;
    for (int i = 0; i < length; ++i)
        text.append(static_cast<char>('a' + (i * 7) % 26));
    return text;
}

void BM_Ours(benchmark::State& aState) {
    const int version = static_cast<int>(aState.range(0));
    const QString text = QString::fromLatin1(TextForVersion(version));
    const qdx::TErrorCorrectionLevel level;
    qdx::TQRCode qr;
    if (!qdx::TEncoder::Encode(text, 0, level, qr) || qr.Version() != version) {
        aState.SkipWithError("text does not give the intended version");
        return;
    }
    for (auto _ : aState) {
        qdx::TEncoder::Encode(text, 0, level, qr);
        benchmark::DoNotOptimize(qr.Matrix());
    }
    aState.SetItemsProcessed(aState.iterations());
}

void BM_Libqrencode(benchmark::State& aState) {
    const int version = static_cast<int>(aState.range(0));
    const QByteArray text = TextForVersion(version);
    const auto* data = reinterpret_cast<const unsigned char*>(text.constData());
    QRcode* probe = QRcode_encodeData(static_cast<int>(text.size()), data, 0, QR_ECLEVEL_L);
    const bool intended = probe && probe->version == version;
    QRcode_free(probe);
    if (!intended) {
        aState.SkipWithError("text does not give the intended version");
        return;
    }
    for (auto _ : aState) {
        QRcode* code = QRcode_encodeData(static_cast<int>(text.size()), data, 0, QR_ECLEVEL_L);
        benchmark::DoNotOptimize(code);
        QRcode_free(code);
    }
    aState.SetItemsProcessed(aState.iterations());
}

} // namespace

BENCHMARK(BM_Ours)->Arg(1)->Arg(10)->Arg(40);
BENCHMARK(BM_Libqrencode)->Arg(1)->Arg(10)->Arg(40);
