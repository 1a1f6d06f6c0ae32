#pragma once

// Attribute values of a fixed page: numbers, colours, matrices and path geometry in the
// abbreviated path syntax, always with '.' decimals whatever the locale.

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QTransform>

namespace qdx::vcl {

// At most aDecimals decimals, trailing zeros dropped: a thousandth of a page unit is far below
// anything a renderer shows.
QByteArray XpsNumber(double aValue, int aDecimals = 3);

// "#AARRGGBB".
QByteArray XpsColor(const QColor& aColor);

// "m11,m12,m21,m22,dx,dy" of an affine transform; the factors keep six decimals, as they multiply
// coordinates of thousands of pixels.
QByteArray XpsMatrix(const QTransform& aTransform);

// "F0"/"F1" for the fill rule, then M, L, C and Z commands; a subpath that ends where it starts
// is closed so that strokes join its corners. Empty for an empty path.
QByteArray XpsPathData(const QPainterPath& aPath);

} // namespace qdx::vcl
