#pragma once

// A stroke every output draws alike. Where the pen turns a curve of the path inside out
// (runtime/geometry/wide_stroke.h), Qt's stroker (the screen, the picture export, a PDF's pens
// that are not plain opaque colours) and the PDF reader each go wrong their own way: the region
// the pen covers is worked out instead and filled with the pen's brush, so that a 7 mm circle
// under a 15 mm pen is one disc on screen, in every file and on paper.

#include <QPainterPath>
#include <QPen>
#include <QRectF>

class QPainter;

namespace qdx::vcl {

// Whether a pen of aWidth turns the offset of the oval in aBox inside out, without making the
// oval's path.
bool TurnsOvalInsideOut(const QRectF& aBox, qreal aWidth);
// drawPath with the painter's pen and brush, the stroke filled as its region where it has one.
void DrawStroked(QPainter& aPainter, const QPainterPath& aPath);
// strokePath with aPen, or its region filled.
void StrokeAlike(QPainter& aPainter, const QPainterPath& aPath, const QPen& aPen);

} // namespace qdx::vcl
