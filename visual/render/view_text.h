#pragma once

// Texts as far as the view shows them. Each call stands for the QPainter call of its name, with
// the painter's font and pen. On the raster engine a glyph larger than the whole device is an
// outline the engine fills whole, and a text kilometres high takes seconds: such glyphs go as
// their outlines, placed as the engine places them, those that cannot reach the device left out
// and the others cut to it (view_clip.h). Smaller glyphs, and every glyph on other devices, go as
// they are.

#include <QPointF>
#include <QString>

class QGlyphRun;
class QPainter;

namespace qdx::vcl {

void DrawGlyphRunInView(QPainter& aPainter, const QPointF& aAt, const QGlyphRun& aRun);
// aText on its baseline at aAt, in the painter's font.
void DrawTextInView(QPainter& aPainter, const QPointF& aAt, const QString& aText);

} // namespace qdx::vcl
