#pragma once

// The 2D barcode kinds as the headless factory makes them, and the round trip of their SVG
// through librsvg and ZXing-C++.

#include "kinds_fixture.h"

#include "runtime/items/datamatrix.h"
#include "runtime/items/headless_items.h"
#include "runtime/items/pdf417.h"
#include "runtime/items/qrcode.h"
#include "runtime/model/update_batch.h"
#include "zxing_decode.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

namespace qdx::test {

using TQRItem = THeadless<TQDXBaseQRCode>;
using TDataMatrixItem = THeadless<TQDXBaseDataMatrix>;
using TPDF417Item = THeadless<TQDXBasePDF417>;

// The label recalculates, and so encodes, what its items asked for when a batch ends.
inline void Recalc2D(TKindsLabel& aLabel) {
    TQDXUpdateBatch batch(aLabel, false);
}

// A new item of the kind anchored at (aX, aY) base units.
template <class TItem> TItem* Make2D(TKindsLabel& aLabel, int64_t aX = 20000, int64_t aY = 20000) {
    auto* item = new TItem(&aLabel, false);
    Place(*item, {{aX, aY}});
    item->UpdatePoints();
    return item;
}

// The item's SVG on a white sheet of its box and a 3 mm margin in a millimetre viewBox, rendered
// by rsvg-convert at 600 dpi and read by ZXing-C++; nothing when either refuses. The Data Matrix
// reader looks for the symbol from the middle of the image, so the sheet is kept around it.
inline std::optional<Decoded> DecodeSvg(TQDXBaseItem& aItem, ZXing::BarcodeFormat aFormat) {
    QTemporaryDir dir;
    const QString svgPath = dir.filePath("symbol.svg"), pngPath = dir.filePath("symbol.png");
    QFile file(svgPath);
    if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
    const TQDXRect b = aItem.BoundsRect();
    const double margin = 3, x = b.Left / 1000.0 - margin, y = b.Top / 1000.0 - margin;
    const double w = (b.Right - b.Left) / 1000.0 + 2 * margin;
    const double h = (b.Bottom - b.Top) / 1000.0 + 2 * margin;
    file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%3mm\" "
                              "height=\"%4mm\" viewBox=\"%1 %2 %3 %4\">")
                   .arg(x)
                   .arg(y)
                   .arg(w)
                   .arg(h)
                   .toUtf8());
    file.write(Svg(aItem).join(QChar('\n')).toUtf8());
    file.write("</svg>\n");
    file.close();
    if (QProcess::execute(QStringLiteral(QDX_RSVG_CONVERT),
                          {"--dpi-x", "600", "--dpi-y", "600", "--background-color", "white",
                           "--output", pngPath, svgPath}) != 0)
        return std::nullopt;
    const QImage image = QImage(pngPath).convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull()) return std::nullopt;
    return DecodeImage(image.constBits(), image.width(), image.height(), int(image.bytesPerLine()),
                       aFormat);
}

} // namespace qdx::test
