// Symbols painted per second into a 300-dpi page by the printing renderers (each print encodes
// its value afresh, as every printed label does) against zint's raster output of the same data:
// an EAN-13, a QR Code of 30 characters and a PDF417 of 100.

#include "print_page.h"
#include "runtime/barcode/barcode1d.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/qrcode.h"

#include <benchmark/benchmark.h>
#include <zint.h>

using namespace qdx;
using namespace qdx::vcl;

namespace {

const QByteArray kEan13 = "590123412345";
const QByteArray kQr30 = "https://example.org/lot/4711-0";
const QByteArray kPdf100 = "Order 4711-0815/2026, lot AB12345678, best before 2027-01-31, store "
                           "below 25 C, keep dry. Thanks!!!!";

// One printed label after another on the same 300-dpi page.
void Paint(benchmark::State& state, TQDXBaseItem& aItem) {
    qdx::bench::PrintOnPage(state, aItem, 1200, 1200);
    state.SetItemsProcessed(state.iterations());
}

void PaintZint(benchmark::State& state, const QByteArray& aText, int aSymbology) {
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = aSymbology;
        symbol->scale = 2; // four pixels a module, about 0.33 mm at 300 dpi
        const int error = ZBarcode_Encode_and_Buffer(
            symbol, reinterpret_cast<const unsigned char*>(aText.constData()),
            static_cast<int>(aText.size()), 0);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(symbol->bitmap);
        ZBarcode_Delete(symbol);
    }
    state.SetItemsProcessed(state.iterations());
}

TQDXLabelVCL& Label() {
    static TQDXLabelVCL label;
    return label;
}

void BM_Ean13_Qdx(benchmark::State& state) {
    TQDXBarcode* item =
        TQDXFactory::AddBaseBarcode(&Label(), 10000, 10000, kEan13, TQDXBarType::btEAN13);
    item->SetCheckSum(true);
    item->SetBarWidth(0.33f);
    item->CalcValues(2);
    Paint(state, *item);
}
void BM_Ean13_Zint(benchmark::State& state) {
    PaintZint(state, kEan13, BARCODE_EANX);
}
void BM_QRCode30_Qdx(benchmark::State& state) {
    TQDXQRCode* item =
        TQDXFactory::AddBaseQRCode(&Label(), 10000, 10000, QString::fromLatin1(kQr30));
    item->SetBarWidth(0.33f);
    item->SetBarHeight(0.33f);
    Paint(state, *item);
}
void BM_QRCode30_Zint(benchmark::State& state) {
    PaintZint(state, kQr30, BARCODE_QRCODE);
}
void BM_PDF417_100_Qdx(benchmark::State& state) {
    TQDXPDF417* item = TQDXFactory::AddBasePDF417(&Label(), 10000, 10000, kPdf100);
    item->SetBarWidth(0.33f);
    Paint(state, *item);
}
void BM_PDF417_100_Zint(benchmark::State& state) {
    PaintZint(state, kPdf100, BARCODE_PDF417);
}

BENCHMARK(BM_Ean13_Qdx);
BENCHMARK(BM_Ean13_Zint);
BENCHMARK(BM_QRCode30_Qdx);
BENCHMARK(BM_QRCode30_Zint);
BENCHMARK(BM_PDF417_100_Qdx);
BENCHMARK(BM_PDF417_100_Zint);

} // namespace

// The renderers measure fonts, which needs an application object.
int main(int argc, char** argv) {
    return qdx::bench::RunWithApplication(argc, argv);
}
