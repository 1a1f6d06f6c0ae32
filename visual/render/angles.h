#pragma once

// Item angles run clockwise on the y-down page; Qt's arc angles run counter-clockwise. Every
// arc, sector and rounded corner passes its angles through here, on screen and on paper.

#include <QPainterPath>
#include <QRectF>

namespace qdx::vcl {

constexpr double QtDegrees(double aClockwiseDegrees) {
    return -aClockwiseDegrees;
}

// Adds to aPath an arc of the oval in aBox, joined to the current point by a line.
inline void ArcTo(QPainterPath& aPath, const QRectF& aBox, double aStart, double aSweep) {
    aPath.arcTo(aBox, QtDegrees(aStart), QtDegrees(aSweep));
}

// A closed rectangle whose corners are quarters of an rx × ry oval, clockwise from the end of the
// top-left one. A radius past half the side is half the side, as in an SVG rectangle: the corners
// meet rather than cross.
QPainterPath RoundRectPath(const QRectF& aBox, double rx, double ry);

} // namespace qdx::vcl
