#pragma once

// A path handed to a stroke so that every engine strokes it alike. Qt's stroker (the screen,
// the picture export, and a PDF's pens that are not plain opaque colours) offsets each curve of
// a path by half the pen's width; where that passes the curve's own size the offset turns inside
// out, and the stroke keeps a hole the pen covers: a 7 mm circle under a 15 mm pen shows a ring
// where paper shows a disc. It strokes straight segments right, so such curves reach it as
// polylines fine enough to look like them.

#include <QPainterPath>
#include <QPen>
#include <QRectF>

class QPainter;

namespace qdx::vcl {

// aPath, its curves made polylines when a pen of aWidth (the painter's units) would turn their
// offset inside out; aScale device pixels per unit, for how fine the polylines must be.
QPainterPath StrokablePath(const QPainterPath& aPath, qreal aWidth, qreal aScale);
// Whether a pen of aWidth turns the offset of the oval in aBox inside out, as StrokablePath sees
// the oval's path, without making the path.
bool TurnsOvalInsideOut(const QRectF& aBox, qreal aWidth);
// The same for aPen on aPainter, and for the painter's own pen.
QPainterPath StrokablePath(const QPainterPath& aPath, const QPen& aPen, const QPainter& aPainter);
QPainterPath StrokablePath(const QPainterPath& aPath, const QPainter& aPainter);

} // namespace qdx::vcl
