#pragma once

// The box behind a text or paragraph: an optional fill and outline, square or rounded.

#include "runtime/core/colors.h"
#include "visual/render/draw.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <QPainterPath>
#include <QRectF>

namespace qdx::vcl {

struct TTextBoxStyle {
    bool fFilled = false;
    TAlphaColor fBackColor = 0;
    float fPenWidth = 0; // millimetres
    TAlphaColor fColor = 0;
    float fRadioMM = 0;
};

// Screen. rx, ry are the corner radii in pixels (0: square corners). A filled box is filled
// and outlined on its edges; an unfilled one is outlined inside them. aInsetFilled moves the
// outline of a filled box inside too.
void DrawTextBox(TQDXDraw& drw, const QRectF& aBox, const TTextBoxStyle& aStyle, double rx,
                 double ry, bool aInsetFilled);

// Printer: corners of diameter 2 × the radius in millimetres × MMyToPto; fill whatever its
// alpha, the outline where the screen draws it.
void PrintTextBox(TQDXDraw& drw, const QRectF& aBox, const TTextBoxStyle& aStyle,
                  bool aInsetFilled);

} // namespace qdx::vcl
