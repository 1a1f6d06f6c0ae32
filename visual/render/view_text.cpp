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
// The largest em the font engine gives glyphs of; beyond it they come out empty.
constexpr double kLargestLaidOut = 16384;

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
    const QRectF kept = ShownArea(view, 2);
    const QList<quint32> glyphs = aRun.glyphIndexes();
    const QList<QPointF> positions = aRun.positions();
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const QPointF at(Placed(aAt.x() + positions[i].x()), Placed(aAt.y() + positions[i].y()));
        if (!Meet(view.toDevice.mapRect(font.boundingRect(glyphs[i]).translated(at)), kept))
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
    // Laid out as the engine lays it out, at the font's own size; a font larger than the font
    // engine draws glyphs of is laid out at the reference em, whose outlines scale to any size.
    QFont laid = font;
    const bool own = em <= kLargestLaidOut;
    if (!own) laid.setPixelSize(RefEm);
    laid.setUnderline(false);
    laid.setOverline(false);
    laid.setStrikeOut(false);
    QTextLayout layout(aText, laid, aPainter.device());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const double k = own ? 1.0 : em / RefEm;
    const QTransform was = aPainter.worldTransform();
    QTransform scaled = was;
    scaled.translate(aAt.x(), aAt.y());
    scaled.scale(k, k);
    aPainter.setWorldTransform(scaled);
    for (const QGlyphRun& run : layout.glyphRuns())
        DrawGlyphRunInView(aPainter, QPointF(0, -line.ascent()), run);
    const QFontMetricsF metrics(laid, aPainter.device());
    const double width = line.naturalTextWidth();
    if (font.underline()) Decoration(aPainter, width, metrics.underlinePos(), metrics.lineWidth());
    if (font.strikeOut()) Decoration(aPainter, width, -metrics.strikeOutPos(), metrics.lineWidth());
    if (font.overline()) Decoration(aPainter, width, -metrics.overlinePos(), metrics.lineWidth());
    aPainter.setWorldTransform(was);
}

} // namespace qdx::vcl
