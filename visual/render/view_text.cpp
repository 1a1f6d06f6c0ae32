#include "visual/render/view_text.h"

#include "visual/render/fonts.h"
#include "visual/render/view_clip.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

namespace {

// Glyphs up to this many device pixels go as they are on any device: they cost the engine little.
constexpr double kLargeGlyph = 1024;

// Whether glyphs of aEm pixels in the painter's coordinates are larger than the whole view of
// aPainter, which is then aView.
bool Huge(const QPainter& aPainter, double aEm, TRasterView& aView) {
    const double em = aEm * Stretch(aPainter.deviceTransform());
    return em > kLargeGlyph && FindRasterView(aPainter, aView) &&
           em > std::max(aView.area.width(), aView.area.height());
}

// The engine places glyphs at whole 64ths of a pixel.
double Placed(double v) {
    return std::floor(v * 64 + 0.5) / 64;
}

// A decoration of a text laid out at aFont's size: a bar aWidth long, aThick thick, its middle
// aY below the baseline.
void Decoration(QPainter& aPainter, double aWidth, double aY, double aThick) {
    FillRectInView(aPainter, QRectF(0, aY - aThick / 2, aWidth, aThick), aPainter.pen().brush());
}

} // namespace

void DrawGlyphRunInView(QPainter& aPainter, const QPointF& aAt, const QGlyphRun& aRun) {
    TRasterView view;
    const QRawFont font = aRun.rawFont();
    if (!Huge(aPainter, font.pixelSize(), view) || aRun.underline() || aRun.overline() ||
        aRun.strikeOut()) {
        aPainter.drawGlyphRun(aAt, aRun);
        return;
    }
    // The outlines the engine fills for glyphs this large, and only those that may show.
    const QRectF kept = KeptArea(view, 2);
    const QList<quint32> glyphs = aRun.glyphIndexes();
    const QList<QPointF> positions = aRun.positions();
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const QPointF at(Placed(aAt.x() + positions[i].x()), Placed(aAt.y() + positions[i].y()));
        if (!view.toDevice.mapRect(font.boundingRect(glyphs[i]).translated(at)).intersects(kept))
            continue;
        outlines.addPath(font.pathForGlyph(glyphs[i]).translated(at));
    }
    if (outlines.isEmpty()) return;
    const bool smooth = aPainter.testRenderHint(QPainter::Antialiasing);
    if (aPainter.testRenderHint(QPainter::TextAntialiasing))
        aPainter.setRenderHint(QPainter::Antialiasing);
    FillPathInView(aPainter, outlines, aPainter.pen().brush());
    aPainter.setRenderHint(QPainter::Antialiasing, smooth);
}

void DrawTextInView(QPainter& aPainter, const QPointF& aAt, const QString& aText) {
    TRasterView view;
    const QFont& font = aPainter.font();
    const double em = font.pixelSize() > 0
                          ? font.pixelSize()
                          : font.pointSizeF() * aPainter.device()->logicalDpiY() / 72.0;
    if (aText.isEmpty() || !Huge(aPainter, em, view)) {
        aPainter.drawText(aAt, aText);
        return;
    }
    // Laid out at the reference em, whose outlines scale to any height, and drawn scaled.
    QFont reference = font;
    reference.setPixelSize(RefEm);
    reference.setUnderline(false);
    reference.setOverline(false);
    reference.setStrikeOut(false);
    QTextLayout layout(aText, reference);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QTransform was = aPainter.worldTransform();
    QTransform scaled = was;
    scaled.translate(aAt.x(), aAt.y());
    scaled.scale(em / RefEm, em / RefEm);
    aPainter.setWorldTransform(scaled);
    for (const QGlyphRun& run : layout.glyphRuns())
        DrawGlyphRunInView(aPainter, QPointF(0, -line.ascent()), run);
    const QFontMetricsF metrics(reference);
    const double width = line.naturalTextWidth();
    if (font.underline()) Decoration(aPainter, width, metrics.underlinePos(), metrics.lineWidth());
    if (font.strikeOut()) Decoration(aPainter, width, -metrics.strikeOutPos(), metrics.lineWidth());
    if (font.overline()) Decoration(aPainter, width, -metrics.overlinePos(), metrics.lineWidth());
    aPainter.setWorldTransform(was);
}

} // namespace qdx::vcl
