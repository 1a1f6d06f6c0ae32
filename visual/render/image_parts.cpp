/*
 * Copies changed areas between two images of the same view and keeps such an image matched to
 * another.
 */
#include "visual/render/image_parts.h"

#include <QImage>
#include <QRectF>
#include <QRegion>
#include <cstring>

namespace qdx::vcl {

void CopyParts(const QImage& aFrom, QImage& aTo, const QRegion& aArea) {
    const qreal ratio = aTo.devicePixelRatio();
    const QRect pixels = aTo.rect();
    const qsizetype bytes = aTo.depth() / 8;
    for (const QRect& part : aArea) {
        // At ratio 1.5 a part at x 1, one wide, spans 1.5 to 3 and copies pixels 1 and 2.
        const QRect from =
            QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect() &
            pixels;
        for (int y = from.top(); y <= from.bottom(); ++y)
            std::memcpy(aTo.scanLine(y) + from.left() * bytes,
                        aFrom.constScanLine(y) + from.left() * bytes,
                        static_cast<size_t>(from.width() * bytes));
    }
}

void FitImage(QImage& aImage, const QImage& aLike) {
    // Reallocates only on a mismatch; new pixels are uninitialised until drawn.
    if (aImage.size() != aLike.size() || aImage.format() != aLike.format())
        aImage = QImage(aLike.size(), aLike.format());
    aImage.setDevicePixelRatio(aLike.devicePixelRatio());
}

} // namespace qdx::vcl
