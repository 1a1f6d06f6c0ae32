/*
 * Turns a paint's colour, stroke, style and dashes into the QPen and QBrush of a QPainter. Apply
 * and ApplyGlyphs take them from the Made methods, which keep the last objects built in fMade and
 * build anew only when a field they depend on has changed. Those const methods write fMade, so one
 * paint must not be applied from two threads at once.
 */
#include "visual/render/paint.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

void SetQPenWidth(QPen& aPen, qreal aWidth) {
    constexpr qreal kWidestSet = 32767;
    // The negated comparison also sends NaN to the plain setter, and the second test sends
    // infinity there; only finite widths above the limit are rebuilt.
    if (!(aWidth > kWidestSet) || !std::isfinite(aWidth)) {
        aPen.setWidthF(aWidth);
        return;
    }
    QPen wide(aPen.brush(), aWidth, aPen.style(), aPen.capStyle(), aPen.joinStyle());
    wide.setMiterLimit(aPen.miterLimit());
    wide.setCosmetic(aPen.isCosmetic());
    // setDashPattern makes a pen a CustomDashLine, so a built-in style such as Qt::DashLine must
    // not pass through it.
    if (aPen.style() == Qt::CustomDashLine) wide.setDashPattern(aPen.dashPattern());
    wide.setDashOffset(aPen.dashOffset());
    aPen = wide;
}

// fMade needs no reset, as the Made methods compare it with the fields. A new style field must be
// added here, and to MadePen's comparison if it shapes the pen.
void TQDXPaint::TakeStyle(const TQDXPaint& aFrom) {
    fColor = aFrom.fColor;
    fStrokeWidth = aFrom.fStrokeWidth;
    fCap = aFrom.fCap;
    fStyle = aFrom.fStyle;
    fAntiAlias = aFrom.fAntiAlias;
    fIntervals = aFrom.fIntervals;
    fPhase = aFrom.fPhase;
}

QPen TQDXPaint::Pen() const {
    if (fStyle == TPaintStyle::psFill) return QPen(Qt::NoPen);
    QPen pen(QColor::fromRgba(fColor));
    SetQPenWidth(pen, fStrokeWidth);
    pen.setCapStyle(fCap);
    SetStrokeJoin(pen);
    if (!fIntervals.empty()) {
        // Qt counts dashes in pen widths (a width below one counts as one); ours are pixels.
        const qreal width = std::max<qreal>(fStrokeWidth, 1.0);
        // With a width of 4, intervals {12, 6} and phase 1 become {3, 1.5} and 0.25; with a width
        // of 0.5 they stay as they are.
        QList<qreal> pattern;
        for (const double interval : fIntervals)
            pattern.append(interval / width);
        pen.setDashPattern(pattern);
        pen.setDashOffset(fPhase / width);
    }
    return pen;
}

QBrush TQDXPaint::Brush() const {
    if (fStyle == TPaintStyle::psStroke) return QBrush(Qt::NoBrush);
    return QBrush(QColor::fromRgba(fColor));
}

const QPen& TQDXPaint::MadePen() const {
    // Every psFill pen is the same empty one, so the other fields count only when there is a
    // stroke. psStroke and psStrokeAndFill share a pen.
    const bool none = fStyle == TPaintStyle::psFill;
    const bool same =
        fMade.penMade && (fMade.style == TPaintStyle::psFill) == none &&
        (none || (fMade.penColor == fColor && fMade.width == fStrokeWidth && fMade.cap == fCap &&
                  fMade.phase == fPhase && fMade.intervals == fIntervals));
    if (!same) {
        fMade.pen = Pen();
        fMade.penColor = fColor;
        fMade.width = fStrokeWidth;
        fMade.cap = fCap;
        fMade.phase = fPhase;
        fMade.intervals = fIntervals;
        fMade.style = fStyle;
        fMade.penMade = true;
    }
    return fMade.pen;
}

const QBrush& TQDXPaint::MadeBrush() const {
    // The kept brush's own style tells whether it was made for a stroke-only paint.
    const bool none = fStyle == TPaintStyle::psStroke;
    if (fMade.brushMade && fMade.brushColor == fColor &&
        (fMade.brush.style() == Qt::NoBrush) == none)
        return fMade.brush;
    fMade.brush = Brush();
    fMade.brushColor = fColor;
    fMade.brushMade = true;
    return fMade.brush;
}

// Kept apart from the stroke pen, so that alternating shapes and text of one colour rebuilds
// neither.
const QPen& TQDXPaint::MadeGlyphPen() const {
    if (fMade.glyphPenMade && fMade.glyphColor == fColor) return fMade.glyphPen;
    fMade.glyphPen = QPen(QColor::fromRgba(fColor));
    fMade.glyphColor = fColor;
    fMade.glyphPenMade = true;
    return fMade.glyphPen;
}

void TQDXPaint::Apply(QPainter& aPainter) const {
    aPainter.setRenderHint(QPainter::Antialiasing, fAntiAlias);
    aPainter.setPen(MadePen());
    aPainter.setBrush(MadeBrush());
}

void TQDXPaint::ApplyGlyphs(QPainter& aPainter) const {
    aPainter.setRenderHint(QPainter::Antialiasing, fAntiAlias);
    aPainter.setPen(MadeGlyphPen());
    aPainter.setBrush(MadeBrush());
}

} // namespace qdx::vcl
