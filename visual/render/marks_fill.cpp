#include "visual/render/marks_fill.h"

#include <QImage>
#include <algorithm>
#include <cstdint>

namespace qdx::vcl::marks_detail {

namespace {

// floor() without the library call, for the coordinates of a page.
double Floor(double v) {
    const auto whole = static_cast<double>(static_cast<int64_t>(v));
    return whole > v ? whole - 1 : whole;
}

// The image whose pixels the painter writes, where marks can go straight into them: 32-bit
// pixels, no clip, and nothing (device pixel ratio, redirection) between the painter's device
// coordinates and the image's.
QImage* DirectPixels(QPainter& aPainter) {
    QPaintEngine* engine = aPainter.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    if (device == nullptr || device != aPainter.device() || device->devType() != QInternal::Image ||
        aPainter.hasClipping())
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        return nullptr;
    }
    if (image->devicePixelRatio() != 1.0 || aPainter.deviceTransform() != aPainter.transform())
        return nullptr;
    return image;
}

// An opaque colour is the same pixel in the three formats.
void FillPixels(QImage& aImage, const std::vector<QRect>& aRects, const QColor& aColor) {
    const uint32_t pixel = aColor.rgba();
    const QRect page = aImage.rect();
    uchar* bits = aImage.bits();
    const qsizetype stride = aImage.bytesPerLine();
    for (const QRect& rect : aRects) {
        const QRect r = rect & page;
        if (r.isEmpty()) continue;
        uchar* line = bits + r.top() * stride + r.left() * qsizetype(sizeof(uint32_t));
        for (int y = r.top(); y <= r.bottom(); ++y, line += stride) {
            auto* row = reinterpret_cast<uint32_t*>(line);
            std::fill(row, row + r.width(), pixel);
        }
    }
}

} // namespace

bool CoveredPixels(double a, double b, int& aFirst, int& aLast) {
    const auto onCentre = [](double v) { return std::abs(v - Floor(v) - 0.5) < 1e-6; };
    if (onCentre(a) || onCentre(b)) return false;
    aFirst = static_cast<int>(Floor(a + 0.5));
    aLast = static_cast<int>(Floor(b - 0.5));
    return true;
}

std::vector<QRectF> FillWholePixels(QPainter& aPainter, const std::vector<TRectF>& aMarks,
                                    const QColor& aColor) {
    std::vector<QRectF> shapes;
    std::vector<QRect> pixels;
    pixels.reserve(aMarks.size());
    const QTransform transform = aPainter.transform();
    for (const TRectF& r : aMarks) {
        const QRectF mark(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
        const QRectF device = transform.mapRect(mark.normalized());
        int first, last, top, bottom;
        if (!CoveredPixels(device.left(), device.right(), first, last) ||
            !CoveredPixels(device.top(), device.bottom(), top, bottom)) {
            shapes.push_back(mark);
            continue;
        }
        if (mark.isEmpty() || last < first || bottom < top) continue;
        pixels.emplace_back(QPoint(first, top), QPoint(last, bottom));
    }
    if (QImage* image = DirectPixels(aPainter)) {
        FillPixels(*image, pixels, aColor);
        return shapes;
    }
    aPainter.resetTransform();
    for (const QRect& rect : pixels)
        aPainter.fillRect(rect, aColor);
    aPainter.setTransform(transform);
    return shapes;
}

} // namespace qdx::vcl::marks_detail
