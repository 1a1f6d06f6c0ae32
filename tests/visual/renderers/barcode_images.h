#pragma once

// Symbols painted by the renderers and read back by ZXing-C++.

#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "zxing_decode.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <string>

namespace qdx::test {

// InkBox by scan lines: the decode tables look at many large images.
inline QRect FastInkBox(const QImage& aImage, QRect aArea) {
    const QImage argb = aImage.convertToFormat(QImage::Format_ARGB32);
    int left = aArea.right() + 1, right = aArea.left() - 1, top = -1, bottom = -1;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            if (qAlpha(line[x]) >= 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                if (top < 0) top = y;
                bottom = y;
            }
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The painted symbol on white, cut to its ink with a margin, as the reader sees a print.
inline std::optional<std::string> ReadSymbol(const QImage& aPainted, ZXing::BarcodeFormat aFormat,
                                             QRect aArea = {}) {
    const QRect area = aArea.isNull() ? aPainted.rect() : aArea;
    const QRect ink = FastInkBox(aPainted, area);
    if (ink.isEmpty()) return std::nullopt;
    const QRect cut = ink.adjusted(-40, -40, 40, 40) & area;
    QImage page(cut.size(), QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.drawImage(QPoint(0, 0), aPainted.copy(cut));
    }
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const auto decoded = DecodeImage(grey.constBits(), grey.width(), grey.height(),
                                     static_cast<int>(grey.bytesPerLine()), aFormat);
    if (!decoded) return std::nullopt;
    return decoded->text;
}

} // namespace qdx::test
