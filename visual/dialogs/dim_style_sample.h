#pragma once

// The fixed sample drawing of the dimension-styles dialog: a six-cornered shape with a top, a
// slanted, a bottom and a left dimension in one style, drawn at 8 pixels per millimetre.

#include "runtime/core/types.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QRect>

namespace qdx {
class TQDXDimStyle;
}

namespace qdx::vcl {

// The value text of a dimension: prefix, the value in the style's format (without one, no
// decimals for a fractional value and one decimal for a whole value) and suffix.
QString DimSampleText(const TQDXDimStyle& aStyle, double aValue);

// What a drawing left: the dimension lines drawn (pieces of one line when the text breaks it)
// and the value texts, in the order top, bottom, left, slanted.
struct TDimSample {
    QList<QLineF> fTop, fBottom, fLeft, fSlanted;
    QStringList fTexts;
};

// Draws the sample over the whole of aImage; aPen carries the outline pen of the previous
// drawing into this one, as the shape is outlined with it.
TDimSample DrawDimSample(QImage& aImage, const TQDXDimStyle& aStyle, QPen& aPen);

// The glyph of head type aIndex (0 … 11) in aRect, for the head-type list.
void DrawHeadGlyph(QPainter& aPainter, const QRect& aRect, int aIndex, const QColor& aPen,
                   const QColor& aBrush);

// The pen pattern of a line type for a pen aWidth pixels wide; empty for solid.
QList<qreal> SampleDashes(TQDLineType aType, qreal aWidth);

} // namespace qdx::vcl
