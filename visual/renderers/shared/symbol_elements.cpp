/*
 * Carries out the parts of a symbol definition that do not depend on which interpreter runs it.
 * ApplySymState is tried first on each element and stores pen, fill and font settings in the
 * TQDXDrawConf that later elements are drawn from. PaintSymText reads the font settings back from
 * it, while TangentArcTo only extends the path it is given. None of them keeps state of its own
 * between calls.
 */
#include "visual/renderers/shared/symbol_elements.h"

#include "runtime/symbols/sym_arc.h"
#include "runtime/symbols/sym_flags.h"
#include "runtime/symbols/sym_styles.h"
#include "runtime/symbols/sym_text.h"
#include "visual/render/colors.h"
#include "visual/render/fonts.h"
#include "visual/render/painter_save.h"
#include "visual/render/view_text.h"

#include <QLineF>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace qdx::vcl {

// Each cast relies on SymType() naming the element's real class; the three colour kinds share
// TQDXSymColor. False tells the caller that the element is still to be drawn, so a new state kind
// needs a case here.
bool ApplySymState(TQDXDrawConf& aConf, const TQDXBaseSym& e) {
    switch (e.SymType()) {
    case TQDXSymEle::syPenW:
        aConf.fPenWidth = static_cast<const TQDXSymPenWidth&>(e).GetPenWidth();
        break;
    case TQDXSymEle::syFill:
        aConf.fFill = static_cast<const TQDXSymFill&>(e).Fill();
        break;
    case TQDXSymEle::syRoundCap:
        aConf.fRound = static_cast<const TQDXSymRoundCap&>(e).Round();
        break;
    case TQDXSymEle::syScalePen:
        aConf.fScalePen = static_cast<const TQDXSymScalePen&>(e).ScalePen();
        break;
    case TQDXSymEle::syFColor:
        aConf.fFColor = static_cast<const TQDXSymColor&>(e).Color();
        break;
    case TQDXSymEle::syBColor:
        aConf.fBColor = static_cast<const TQDXSymColor&>(e).Color();
        break;
    case TQDXSymEle::syLineType:
        aConf.fLinType = static_cast<const TQDXSymLineType&>(e).LineType();
        break;
    case TQDXSymEle::syFontColor:
        aConf.fFontColor = static_cast<const TQDXSymColor&>(e).Color();
        break;
    case TQDXSymEle::syFontHeight:
        aConf.fFontHeight = static_cast<const TQDXSymFontHeight&>(e).GetFontHeight();
        break;
    case TQDXSymEle::syFontName:
        aConf.fFontName = static_cast<const TQDXSymFontName&>(e).Name();
        break;
    case TQDXSymEle::syFontBold:
        aConf.fBold = static_cast<const TQDXSymBold&>(e).Bold();
        break;
    case TQDXSymEle::syFontItalic:
        aConf.fItalic = static_cast<const TQDXSymItalic&>(e).Italic();
        break;
    case TQDXSymEle::syFontUnderline:
        aConf.fUnderline = static_cast<const TQDXSymUnderline&>(e).Underline();
        break;
    case TQDXSymEle::syFontScale:
        aConf.fFontScale = static_cast<const TQDXSymFontScale&>(e).Scale();
        break;
    default:
        return false;
    }
    return true;
}

// From (0,0) with corner (10,0), end (10,10) and r = 5: a line to (5,0), then an arc about (5,5)
// from 90 to 0 degrees. The path stops at (10,5), where the arc touches the second line, not at
// aEnd.
void TangentArcTo(QPainterPath& aPath, const QPointF& aCorner, const QPointF& aEnd, double r) {
    const QPointF from = aPath.currentPosition();
    const std::optional<TTangentArc> arc =
        TangentArc(from.x(), from.y(), aCorner.x(), aCorner.y(), aEnd.x(), aEnd.y(), r);
    if (!arc) {
        aPath.lineTo(aCorner);
        return;
    }
    // Qt's angles run counter-clockwise on the y-down page.
    const auto angle = [&](double x, double y) {
        return -std::atan2(y - arc->centreY, x - arc->centreX) * 180 / std::numbers::pi;
    };
    const double a1 = angle(arc->startX, arc->startY), a2 = angle(arc->endX, arc->endY);
    aPath.lineTo(arc->startX, arc->startY);
    // The remainder keeps the sweep within half a turn, so the arc goes the short way: from 170 to
    // -170 degrees it sweeps 20, not -340.
    aPath.arcTo(QRectF(arc->centreX - r, arc->centreY - r, 2 * r, 2 * r), a1,
                std::remainder(a2 - a1, 360.0));
}

void PaintSymText(QPainter& aPainter, const TQDXDrawConf& aConf, const TQDXSymText& aText,
                  const QPointF& aAnchor, double aEm, bool aUnderline) {
    if (aText.Text().isEmpty() || aEm <= 0) return;
    // One reference font scaled to the height keeps metrics linear at every resolution.
    QFont font = MeasureFont(aConf.fFontName, aConf.fBold, aConf.fItalic, RefEm);
    font.setUnderline(aUnderline);
    const QFontMetricsF metrics(font);
    // The font stays at RefEm and the painter does the scaling; the font scale stretches the width
    // only.
    const double k = aEm / RefEm, kx = k * aConf.fFontScale;
    const double asc = metrics.ascent() * k, desc = metrics.descent() * k;
    const double w = metrics.horizontalAdvance(aText.Text()) * kx;
    double x = aAnchor.x(), y = aAnchor.y();
    // y becomes the baseline. With ascent 8 and descent 2, centring adds 8 - 5 = 3, so the text
    // reaches from 5 above the anchor to 5 below; bottom subtracts 2 and top adds 8.
    switch (aText.VertAlign()) {
    case TQDXVertAlign::vaCenter:
        y += asc - (asc + desc) / 2;
        break;
    case TQDXVertAlign::vaBottom:
        y -= desc;
        break;
    default:
        y += asc;
        break;
    }
    if (aText.HorzAlign() == TQDXHorzAlign::haCenter) x -= w / 2;
    if (aText.HorzAlign() == TQDXHorzAlign::haRight) x -= w;
    TPainterSave save(aPainter);
    // The start point turns with the text about the anchor.
    aPainter.translate(aAnchor);
    // Qt's positive rotation is clockwise, hence the minus for a counter-clockwise angle.
    if (aText.Angle() != 0) aPainter.rotate(-aText.Angle());
    aPainter.translate(x - aAnchor.x(), y - aAnchor.y());
    // Scaled last, so that the offset above stays in pixels and only the glyphs are stretched.
    aPainter.scale(kx, k);
    aPainter.setFont(font);
    aPainter.setPen(QColor::fromRgba(AlphaColorToGPColor(aConf.fFontColor)));
    aPainter.setBrush(Qt::NoBrush);
    DrawTextInView(aPainter, QPointF(0, 0), aText.Text());
}

} // namespace qdx::vcl
