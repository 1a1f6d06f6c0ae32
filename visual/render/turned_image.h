#pragma once

// A picture drawn into a box of the page, turned counter-clockwise by the quarter turn about
// the box's centre: for 90 and 270 degrees the picture's own frame has the box's width and
// height exchanged, so that once turned it covers the box exactly.

#include "runtime/core/types.h"

#include <QImage>
#include <QRectF>

class QPainter;

namespace qdx::vcl {

void DrawTurnedImage(QPainter& aPainter, const QImage& aImage, const QRectF& aBox, TQDXAngle aTurn);

} // namespace qdx::vcl
