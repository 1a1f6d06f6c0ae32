#pragma once

// What the screen and the printer interpreters of a symbol definition share: the state
// elements, the element points in definition pixels, the tangent arc and the text.

#include "runtime/core/records.h"
#include "runtime/symbols/base_sym.h"
#include "visual/render/draw.h"

#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace qdx {
class TQDXSymText;
} // namespace qdx

namespace qdx::vcl {

// Applies a state element (pen, fill, font settings) to aConf; false for any other kind.
bool ApplySymState(TQDXDrawConf& aConf, const TQDXBaseSym& aElement);

inline QPointF SymPoint(const TQDXBaseSym& aElement, uint16_t n, const TQDXDraw& dr) {
    return {aElement.DrawX(n, dr), aElement.DrawY(n, dr)};
}

// The arc of radius r touching the line from the current point to aCorner and the line from
// aCorner to aEnd, joined to the current point by a line. A corner without a turn (a length of
// zero or a straight run) gives a line to aCorner.
void TangentArcTo(QPainterPath& aPath, const QPointF& aCorner, const QPointF& aEnd, double r);

// One text element at its anchor with its alignment and its own angle (counter-clockwise),
// aEm pixels high, stretched by the state's font scale, in the state's font colour.
void PaintSymText(QPainter& aPainter, const TQDXDrawConf& aConf, const TQDXSymText& aText,
                  const QPointF& aAnchor, double aEm, bool aUnderline);

} // namespace qdx::vcl
