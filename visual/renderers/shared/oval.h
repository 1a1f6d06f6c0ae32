#pragma once

// What the circle, the ellipse and the full sector share: the oval in the box between points 1
// and 2, with the item's outline and fill.

#include "runtime/items/round_item.h"
#include "visual/render/draw.h"

#include <QPainterPath>
#include <QRectF>

namespace qdx::vcl {

// An oval in a box, as a path either target draws.
QPainterPath OvalPath(const QRectF& aBox);
// Adds to aPath a line to (a move to, on an empty path), then the arc of the oval in aBox from
// aStart over aSweep degrees
// (clockwise on the page), as the very curves the SVG writes for it (OvalArc): a dashed pen's
// dashes then fall alike along both.
void OvalArcTo(QPainterPath& aPath, const QRectF& aBox, double aStart, double aSweep);
void DrawOval(TQDXDraw& drw, const TQDXRoundItem& aItem);
void PrintOval(TQDXDraw& drw, const TQDXRoundItem& aItem);

} // namespace qdx::vcl
