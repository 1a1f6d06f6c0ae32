// The SVG of a version-40 QR Code item and of a 30-column PDF417 item, each encoded once and
// written per iteration; beside them zint encodes the same texts into its vector rectangles.
#include "runtime/items/headless_items.h"
#include "runtime/items/pdf417.h"
#include "runtime/items/qrcode.h"
#include "support/label_stubs.h"

#include <benchmark/benchmark.h>
#include <zint.h>

using namespace qdx;

namespace {

// 7089 digits fill version 40 at level L.
QByteArray QRText() {
    QByteArray text;
    for (int i = 0; i < 7089; ++i)
        text.append(char('0' + (i * 7) % 10));
    return text;
}

// Text compaction packs two letters a codeword: 30 columns of 20 rows.
QByteArray PDF417Text() {
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text.append(char('A' + i % 26));
    return text;
}

// The item's SVG per iteration, counting its elements and the rectangles of its marks path.
void WriteSvgLoop(benchmark::State& aState, TQDXBaseItem& aItem) {
    QStringList svg;
    for (auto _ : aState) {
        QStringList defs;
        svg.clear();
        aItem.WriteSVG(svg, defs, TQDXExportSVG::svCurrentUnit, 1, false);
        benchmark::DoNotOptimize(svg);
    }
    aState.counters["elements"] = double(svg.size());
    aState.counters["rects"] = svg.isEmpty() ? 0.0 : double(svg.back().count(QLatin1Char('M')));
}

void BM_QRCodeItemSvg(benchmark::State& aState) {
    test::THeadlessLabel label;
    auto* item = new THeadless<TQDXBaseQRCode>(&label, false);
    item->SetCode(QString::fromLatin1(QRText()));
    item->Encode();
    if (item->Rows() != 177) aState.SkipWithError("not a version-40 symbol");
    WriteSvgLoop(aState, *item);
}

void BM_PDF417ItemSvg(benchmark::State& aState) {
    test::THeadlessLabel label;
    auto* item = new THeadless<TQDXBasePDF417>(&label, false);
    item->SetCode(PDF417Text());
    item->SetCols(30);
    item->Encode();
    if (item->Encoded().XCount != 30) aState.SkipWithError("not a 30-column symbol");
    WriteSvgLoop(aState, *item);
}

// zint's vector output is its counterpart of our marks; it cannot keep an encoded symbol, so
// each iteration encodes as well.
void ZintVector(benchmark::State& aState, int aSymbology, const QByteArray& aText, int aColumns) {
    int rects = 0;
    for (auto _ : aState) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = aSymbology;
        symbol->input_mode = DATA_MODE;
        if (aSymbology == BARCODE_QRCODE) symbol->option_1 = 1; // level L
        if (aColumns > 0) symbol->option_2 = aColumns;
        const int error = ZBarcode_Encode_and_Buffer_Vector(
            symbol, reinterpret_cast<const unsigned char*>(aText.constData()),
            static_cast<int>(aText.size()), 0);
        if (error >= ZINT_ERROR) aState.SkipWithError("zint refused the text");
        rects = 0;
        if (symbol->vector != nullptr)
            for (const zint_vector_rect* r = symbol->vector->rectangles; r != nullptr; r = r->next)
                ++rects;
        ZBarcode_Delete(symbol);
    }
    aState.counters["rects"] = rects;
}

void BM_ZintQRCodeVector(benchmark::State& aState) {
    ZintVector(aState, BARCODE_QRCODE, QRText(), 0);
}

void BM_ZintPDF417Vector(benchmark::State& aState) {
    ZintVector(aState, BARCODE_PDF417, PDF417Text(), 30);
}

} // namespace

BENCHMARK(BM_QRCodeItemSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZintQRCodeVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PDF417ItemSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZintPDF417Vector)->Unit(benchmark::kMillisecond);
