#pragma once

// The terminators drawn at the open ends of lines, polylines, arcs and curves: once on the
// paint (screen and exports) and once with the pen and brush (printer).

#include "runtime/core/colors.h"
#include "runtime/core/types.h"
#include "visual/render/draw.h"

#include <QPointF>
#include <cstdint>

namespace qdx::vcl {

// At (aX, aY), coming from (aFromX, aFromY), aSize half the terminator's extent, all in device
// pixels; with aAngle aFromX is the direction angle in radians instead. Outlines take aColor
// and the stroke width the caller left on the paint, fills aFillColor; always solid, their
// strokes ending flat on every route.
void DrawTermType(TQDXDraw& drw, TQDXTermType aType, TAlphaColor aColor, TAlphaColor aFillColor,
                  float aSize, float aX, float aY, float aFromX, float aFromY, int16_t aOpen,
                  bool aAngle);

// The same shape in printer pixels with the caller's pen and brush: what prints is what the
// screen and the exports show.
void PrintTermType(TQDXDraw& drw, TQDXTermType aType, QPointF P, QPointF Q, float aSize,
                   int16_t aOpen, bool aAngle);

// An arrow (ttArrow or ttFillArrow) at aTip whose wing points the caller has placed, printed as
// PrintTermType prints its arrows.
void PrintArrowHead(TQDXDraw& drw, TQDXTermType aType, QPointF aTip, QPointF aWing1,
                    QPointF aWing2);

} // namespace qdx::vcl
