#include "visual/render/marks_fill.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// aCount pixels from aRow on, four at a time.
void FillRun(uchar* aRow, int aCount, const uint32_t (&aFour)[4]) {
    constexpr int kFour = sizeof(aFour);
    if (aCount < 4) {
        for (int i = 0; i < aCount; ++i)
            std::memcpy(aRow + i * sizeof(uint32_t), aFour, sizeof(uint32_t));
        return;
    }
    const int bytes = aCount * static_cast<int>(sizeof(uint32_t));
    for (int at = 0; at + kFour <= bytes; at += kFour)
        std::memcpy(aRow + at, aFour, kFour);
    std::memcpy(aRow + bytes - kFour, aFour, kFour);
}

// An opaque colour is the same pixel in the three formats.
void FillPixels(QImage& aImage, const std::vector<QRect>& aRects, const QColor& aColor) {
    const uint32_t pixel = aColor.rgba();
    const uint32_t four[4] = {pixel, pixel, pixel, pixel};
    const int width = aImage.width(), height = aImage.height();
    uchar* bits = aImage.bits();
    const qsizetype stride = aImage.bytesPerLine();
    for (const QRect& r : aRects) {
        const int left = std::max(r.left(), 0), right = std::min(r.right(), width - 1);
        const int top = std::max(r.top(), 0), bottom = std::min(r.bottom(), height - 1);
        if (left > right || top > bottom) continue;
        uchar* line = bits + top * stride + left * qsizetype(sizeof(uint32_t));
        for (int y = top; y <= bottom; ++y, line += stride)
            FillRun(line, right - left + 1, four);
    }
}

} // namespace

bool CoveredPixels(double a, double b, int& aFirst, int& aLast) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    // A mark reaching far beyond any device is cut to pixels whose spans an int holds.
    constexpr double kReach = 1 << 28;
    a = std::clamp(a, -kReach, kReach);
    b = std::clamp(b, -kReach, kReach);
    const auto onCentre = [](double v) { return std::abs(v - Floor(v) - 0.5) < 1e-6; };
    if (onCentre(a) || onCentre(b)) return false;
    aFirst = static_cast<int>(Floor(a + 0.5));
    aLast = static_cast<int>(Floor(b - 0.5));
    return true;
}

namespace {

// The device rectangle QTransform::mapRect gives for an upright mark under a transform that only
// scales by positive factors and moves, without its calls.
QRectF MapUpright(const QTransform& aTransform, const TRectF& aMark) {
    const double left = aMark.Left, top = aMark.Top;
    return {aTransform.m11() * left + aTransform.dx(), aTransform.m22() * top + aTransform.dy(),
            aTransform.m11() * (double(aMark.Right) - left),
            aTransform.m22() * (double(aMark.Bottom) - top)};
}

} // namespace

std::vector<QRectF> FillWholePixels(QPainter& aPainter, const std::vector<TRectF>& aMarks,
                                    const QColor& aColor) {
    std::vector<QRectF> shapes;
    std::vector<QRect> pixels;
    pixels.reserve(aMarks.size());
    const QTransform transform = aPainter.transform();
    const bool upright = transform.m11() > 0 && transform.m22() > 0;
    for (const TRectF& r : aMarks) {
        const QRectF mark(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
        const QRectF device = upright && r.Right >= r.Left && r.Bottom >= r.Top
                                  ? MapUpright(transform, r)
                                  : transform.mapRect(mark.normalized());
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
