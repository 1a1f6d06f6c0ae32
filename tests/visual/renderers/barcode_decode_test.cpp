/*
 * Checks that barcodes can be read back from their rendered pictures by a ZXing-based reader. A
 * table pairs a builder for each symbol with the format and text expected from the reader. The
 * test builds each item on a fresh label, turns and aligns it, rasterizes it for preview and for
 * print, and compares the decoded text. One item serves all its placements, so each placement has
 * to set both the angle and the alignment anew.
 */
#include "barcode_images.h"
#include "runtime/barcode/barcode1d.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/qrcode.h"

#include <gtest/gtest.h>

#include <functional>

namespace qdx::vcl {
namespace {

using ZXing::BarcodeFormat;
using enum TQDXDrawState;

constexpr int32_t kDecodeDpi = 300;
// Pixels per side. Half of it, 700 pixels at 300 dpi, gives an anchor of 700 * 25400 / 300 = 59266
// base units, the fraction being cut off.
constexpr int kDecodeImage = 1400;
// The anchor in the middle of the image, so that every alignment and turn stays inside.
constexpr int64_t kDecodeAnchor = kDecodeImage / 2 * 25400 / kDecodeDpi;

struct TDecodeCase {
    const char* name;
    // The table is filled before main runs, so the item is built by a call made later, once the
    // test has set up the GUI.
    std::function<TQDXBaseItem*(TQDXBaseLabel&)> make;
    BarcodeFormat format;
    const char* text;
};

// With aCheck the expected text is one digit longer than aCode: 590123412345 has to read back as
// 5901234123457.
TQDXBaseItem* Linear(TQDXBaseLabel& aLabel, TQDXBarType aType, const char* aCode, bool aCheck) {
    TQDXBarcode* item =
        TQDXFactory::AddBaseBarcode(&aLabel, kDecodeAnchor, kDecodeAnchor, aCode, aType);
    item->SetCheckSum(aCheck);
    item->SetBarWidth(0.33f);
    item->CalcValues(2);
    return item;
}

// Returns the concrete type, so that a caller can go on adjusting the item, as the PDF417 case
// does.
template <class TItem> TItem* Square(TItem* aItem) {
    aItem->SetFilled(false);
    aItem->SetBarWidth(0.33f);
    aItem->SetBarHeight(0.33f);
    // What the label's pending recalculation does.
    aItem->CalcValues(2);
    return aItem;
}

const TDecodeCase kDecodeCases[] = {
    {"EAN-13",
     [](TQDXBaseLabel& l) { return Linear(l, TQDXBarType::btEAN13, "590123412345", true); },
     BarcodeFormat::EAN13, "5901234123457"},
    {"EAN-8", [](TQDXBaseLabel& l) { return Linear(l, TQDXBarType::btEAN8, "9638507", true); },
     BarcodeFormat::EAN8, "96385074"},
    {"UPC-A", [](TQDXBaseLabel& l) { return Linear(l, TQDXBarType::btUPCA, "03600029145", true); },
     BarcodeFormat::UPCA, "036000291452"},
    {"UPC-E", [](TQDXBaseLabel& l) { return Linear(l, TQDXBarType::btUPCE0, "0425261", true); },
     BarcodeFormat::UPCE, "04252614"},
    {"Code 39", [](TQDXBaseLabel& l) { return Linear(l, TQDXBarType::btCODE39, "CODE-39", false); },
     BarcodeFormat::Code39, "CODE-39"},
    {"Code 128",
     [](TQDXBaseLabel& l) { return Linear(l, TQDXBarType::btCODE128B, "Code 128", false); },
     BarcodeFormat::Code128, "Code 128"},
    {"PDF417",
     [](TQDXBaseLabel& l) {
         TQDXPDF417* item = Square(
             TQDXFactory::AddBasePDF417(&l, kDecodeAnchor, kDecodeAnchor, "PDF417 on a label"));
         // Replaces the 0.33 height set by Square, making it about three times the bar width, so
         // the values are calculated a second time.
         item->SetBarHeight(1.0f);
         item->CalcValues(2);
         return item;
     },
     BarcodeFormat::PDF417, "PDF417 on a label"},
    {"Data Matrix",
     [](TQDXBaseLabel& l) {
         return Square(
             TQDXFactory::AddBaseDataMatrix(&l, kDecodeAnchor, kDecodeAnchor, "Data Matrix 0042"));
     },
     BarcodeFormat::DataMatrix, "Data Matrix 0042"},
    {"QR Code",
     [](TQDXBaseLabel& l) {
         return Square(TQDXFactory::AddBaseQRCode(&l, kDecodeAnchor, kDecodeAnchor,
                                                  QStringLiteral("https://example.org/qr")));
     },
     BarcodeFormat::QRCode, "https://example.org/qr"},
};

// Linear symbols are recalculated after the change, two-dimensional ones only take the new
// settings.
void Place(TQDXBaseItem& aItem, TQDXAngle aAngle, TQDXHorzAlign aAlign) {
    if (auto* linear = dynamic_cast<TQDXBarcode*>(&aItem)) {
        linear->SetAngle(aAngle);
        linear->SetHorzAlign(aAlign);
        linear->CalcValues(2);
    } else if (auto* symbol = dynamic_cast<TQDX2DBarcode*>(&aItem)) {
        symbol->SetAngle(aAngle);
        symbol->SetHorzAlign(aAlign);
    }
}

// Every symbol, drawn and printed, at every quarter turn and horizontal alignment.
TEST(BarcodeRenderersDecode, EverySymbolReadsBackOnBothTargets) {
    test::UseGui();
    // Nine symbols in 12 placements on two targets make 216 readings.
    for (const TDecodeCase& c : kDecodeCases) {
        test::TVisualLabel label;
        TQDXBaseItem* item = c.make(label);
        for (TQDXAngle angle :
             {TQDXAngle::ag0, TQDXAngle::ag90, TQDXAngle::ag180, TQDXAngle::ag270})
            for (TQDXHorzAlign align :
                 {TQDXHorzAlign::haLeft, TQDXHorzAlign::haCenter, TQDXHorzAlign::haRight}) {
                Place(*item, angle, align);
                for (TQDXDrawState state : {dsPreview, dsPrint}) {
                    test::TRenderPass pass;
                    const QImage image = pass.Raster(*item, state, kDecodeImage, kDecodeDpi);
                    // A picture that yields no symbol compares as "(none)", which no case expects,
                    // so it fails with the placement named and the loop goes on.
                    EXPECT_EQ(test::ReadSymbol(image, c.format).value_or("(none)"), c.text)
                        << c.name << " turn " << Ord(angle) << " align " << Ord(align) << " state "
                        << int(Ord(state));
                }
            }
    }
}

} // namespace
} // namespace qdx::vcl
