#pragma once

// The one way renderers write text on the printer.

#include "runtime/core/colors.h"

#include <QString>
#include <cstdint>

class QFont;

namespace qdx::vcl {

class TQDXDraw;

// Writes aText on drw.aC with its top-left corner at (x, y) in printer pixels (the baseline
// lies one ascent below), through drw.xM. aEscapement, in tenths of a degree, turns the text
// counter-clockwise about that corner.
void PrintText(TQDXDraw& drw, const QFont& aFont, TAlphaColor aColor, int32_t x, int32_t y,
               const QString& aText, int32_t aEscapement = 0);

} // namespace qdx::vcl
