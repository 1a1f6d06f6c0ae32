#pragma once

// An item's own SVG rendered by librsvg at a printer's resolution, to lay over what its renderer
// draws at the same resolution.

#include "runtime/model/base_item.h"
#include "support/svg_sheet.h"

#include <QImage>
#include <QRegularExpression>
#include <QStringList>

namespace qdx::test {

// The item's elements on a transparent aSize × aSize pixel sheet at aDpi, its origin at the
// page's; a null image when rsvg-convert refuses the document. Without aTexts the text elements
// are left out.
inline QImage RenderItemSvg(TQDXBaseItem& aItem, int aSize, int aDpi, bool aTexts = true) {
    QStringList elements, defs;
    aItem.WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, false);
    // A barcode's entry holds its bars and its digits together.
    if (!aTexts)
        for (QString& e : elements)
            e.remove(QRegularExpression(QStringLiteral("<text[^>]*>.*?</text>")));
    const QString mm = QString::number(aSize * 25.4 / aDpi, 'f', 4);
    return RenderSvgSheet(elements, defs, mm, mm, aDpi);
}

// The pixels at least half opaque in aInk that have no such pixel of aCover within aReach pixels
// either way. With aWhitePaper white pixels count as paper, not ink.
inline int Uncovered(const QImage& aInk, const QImage& aCover, int aReach,
                     bool aWhitePaper = false) {
    const auto inked = [aWhitePaper](const QImage& aImage, int x, int y) {
        if (x < 0 || y < 0 || x >= aImage.width() || y >= aImage.height()) return false;
        const QRgb p = aImage.pixel(x, y);
        const bool white = qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250;
        return qAlpha(p) >= 128 && !(aWhitePaper && white);
    };
    int missing = 0;
    for (int y = 0; y < aInk.height(); ++y)
        for (int x = 0; x < aInk.width(); ++x) {
            if (!inked(aInk, x, y)) continue;
            bool near = false;
            for (int dy = -aReach; dy <= aReach && !near; ++dy)
                for (int dx = -aReach; dx <= aReach && !near; ++dx)
                    near = inked(aCover, x + dx, y + dy);
            missing += !near;
        }
    return missing;
}

} // namespace qdx::test
