#pragma once

// The device-space records of the renderers: single-precision points and rectangles (their
// widths are part of the results, so Qt's double-precision QPointF and QRectF do not serve),
// and the platform's integer point.

#include <QPoint>

namespace qdx {

struct TPointF {
    float X = 0;
    float Y = 0;
    bool operator==(const TPointF&) const = default;
};

struct TRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    bool operator==(const TRectF&) const = default;
};

using TPoint = QPoint;

} // namespace qdx
