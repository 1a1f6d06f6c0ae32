// Encoding and SVG of a version-40 QR Code poly text whose text comes from three runs; beside it
// libqrencode encodes the same text at the same level.
#include "runtime/items/poly_text.h"
#include "runtime/items/headless_items.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>
#include <qrencode.h>

using namespace qdx;

namespace {

// 7089 digits fill version 40 at level L.
QString Digits(int aCount) {
    QString text;
    for (int i = 0; i < aCount; ++i)
        text.append(QChar('0' + (i * 7) % 10));
    return text;
}

void BM_PolyTextQREncodeAndSvg(benchmark::State& aState) {
    test::THeadlessLabel label;
    auto* poly =
        dynamic_cast<TQDXBasePoly*>(CreateHeadlessItem(&label, TQDXItemType::itPolyText, false));
    poly->SetPolyType(TQDXPolyType::poQR);
    poly->AddElement(Digits(89), QString());
    poly->AddElement(Digits(5000), QString());
    poly->AddElement(Digits(2000), QString());
    qsizetype elements = 0;
    for (auto _ : aState) {
        poly->Encode();
        QStringList svg, defs;
        poly->WriteSVG(svg, defs, TQDXExportSVG::svCurrentUnit, 1, false);
        elements = svg.size();
        benchmark::DoNotOptimize(svg);
    }
    if (poly->Rows() != 177) aState.SkipWithError("not a version-40 symbol");
    aState.counters["rects"] = double(elements);
}

void BM_LibqrencodeSameText(benchmark::State& aState) {
    const QByteArray text = (Digits(89) + Digits(5000) + Digits(2000)).toLatin1();
    int version = 0;
    for (auto _ : aState) {
        // The string form splits the text into segments, so the digits go in numeric mode.
        QRcode* code = QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
        benchmark::DoNotOptimize(code);
        version = code ? code->version : 0;
        QRcode_free(code);
    }
    aState.counters["version"] = version;
}

} // namespace

BENCHMARK(BM_PolyTextQREncodeAndSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibqrencodeSameText)->Unit(benchmark::kMillisecond);
