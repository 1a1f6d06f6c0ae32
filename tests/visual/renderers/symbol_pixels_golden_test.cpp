// Every symbology's pixels at 300 dpi, drawn and printed, upright and turned, against images kept
// from the drawing as it stood: a change in how the marks reach the painter keeps every pixel.

#include "support/golden.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/qrcode.h"

#include <QBuffer>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int32_t kPixelsDpi = 300;
constexpr int kPixelsImage = 900;
// Position in thousandths of a millimetre that falls on the middle of the image: 450 * 25400 / 300
// = 38100, or 38.1 mm. Multiplying before dividing keeps the integer result exact.
constexpr int64_t kPixelsAnchor = kPixelsImage / 2 * 25400 / kPixelsDpi;

struct TPixelsCase {
    const char* name;
    // Returns the base pointer so that linear and 2D items fit one table; Turn finds the concrete
    // kind again by dynamic_cast.
    std::function<TQDXBaseItem*(TQDXBaseLabel&)> make;
};

// Sets up a 2D symbol and hands the same pointer back, so a table entry can create and configure
// in one expression. CalcValues comes last so that it works on the final module size.
template <class TItem> TItem* Module(TItem* aItem, float aHeight) {
    aItem->SetFilled(false);
    aItem->SetBarWidth(0.33f);
    aItem->SetBarHeight(aHeight);
    aItem->CalcValues(2);
    return aItem;
}

TQDXBaseItem* Bars(TQDXBaseLabel& aLabel, TQDXBarType aType, const char* aCode) {
    TQDXBarcode* item =
        TQDXFactory::AddBaseBarcode(&aLabel, kPixelsAnchor, kPixelsAnchor, aCode, aType);
    // A module width that falls between pixels, so that edge rounding shows.
    item->SetBarWidth(0.29f);
    item->SetCheckSum(true);
    item->SetShowNumber(false);
    item->CalcValues(2);
    return item;
}

const TPixelsCase kPixelsCases[] = {
    {"ean13", [](TQDXBaseLabel& l) { return Bars(l, TQDXBarType::btEAN13, "590123412345"); }},
    {"code128", [](TQDXBaseLabel& l) { return Bars(l, TQDXBarType::btCODE128B, "Code 128"); }},
    {"qrcode",
     [](TQDXBaseLabel& l) {
         return Module(TQDXFactory::AddBaseQRCode(&l, kPixelsAnchor, kPixelsAnchor,
                                                  QStringLiteral("https://example.org/qr")),
                       0.33f);
     }},
    {"datamatrix",
     [](TQDXBaseLabel& l) {
         return Module(
             TQDXFactory::AddBaseDataMatrix(&l, kPixelsAnchor, kPixelsAnchor, "Data Matrix 0042"),
             0.33f);
     }},
    {"pdf417",
     [](TQDXBaseLabel& l) {
         return Module(
             TQDXFactory::AddBasePDF417(&l, kPixelsAnchor, kPixelsAnchor, "PDF417 on a label"),
             1.0f);
     }},
};

// Sets an absolute angle, so turning one item again and again does not add up. A linear barcode is
// recalculated after its angle changes; a 2D symbol only takes the angle. An item of neither kind
// stays as it is.
void Turn(TQDXBaseItem& aItem, TQDXAngle aAngle) {
    if (auto* linear = dynamic_cast<TQDXBarcode*>(&aItem)) {
        linear->SetAngle(aAngle);
        linear->CalcValues(2);
    } else if (auto* symbol = dynamic_cast<TQDX2DBarcode*>(&aItem)) {
        symbol->SetAngle(aAngle);
    }
}

// QBuffer writes straight into the byte array, so the array holds the encoded image once save
// returns.
QByteArray Png(const QImage& aImage) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, "PNG");
    return bytes;
}

TEST(SymbolPixelsGolden, EverySymbologyKeepsItsPixels) {
    test::UseGui();
    for (const TPixelsCase& c : kPixelsCases) {
        test::TVisualLabel label;
        TQDXBaseItem* item = c.make(label);
        // One item goes through all four renderings, and Turn runs before each, so no pass depends
        // on the angle left by the one before.
        for (TQDXAngle angle : {TQDXAngle::ag0, TQDXAngle::ag90})
            for (TQDXDrawState state : {dsPreview, dsPrint}) {
                Turn(*item, angle);
                test::TRenderPass pass;
                // Both sides are converted to ARGB32, so a difference in stored pixel format
                // cannot count as a difference in colour.
                const QImage image = pass.Raster(*item, state, kPixelsImage, kPixelsDpi)
                                         .convertToFormat(QImage::Format_ARGB32);
                const QString name = QStringLiteral("golden/symbol_pixels/%1_%2_%3.png")
                                         .arg(QLatin1String(c.name))
                                         .arg(state == dsPrint ? "print" : "draw")
                                         .arg(90 * Ord(angle));
                // In regenerating mode the image goes to ExpectGolden and the pixel comparison
                // below is skipped.
                if (test::RegeneratingGoldens()) {
                    test::ExpectGolden(name, Png(image));
                    continue;
                }
                const QImage golden =
                    QImage::fromData(test::ReadGolden(name)).convertToFormat(QImage::Format_ARGB32);
                ASSERT_FALSE(golden.isNull()) << "missing golden " << name.toStdString();
                // The loops below take their bounds from image and read golden at the same
                // positions, so unequal sizes must stop the test first.
                ASSERT_EQ(golden.size(), image.size()) << name.toStdString();
                // Counts every unequal pixel with no tolerance, so a failure reports how far the
                // drawing has moved and the remaining cases still run.
                int differing = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        differing += image.pixel(x, y) != golden.pixel(x, y);
                EXPECT_EQ(differing, 0) << name.toStdString();
            }
    }
}

} // namespace
} // namespace qdx::vcl
