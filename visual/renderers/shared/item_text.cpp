#include "visual/renderers/shared/item_text.h"

#include "visual/render/draw.h"

#include <QPainter>
#include <cmath>

namespace qdx::vcl {

TScreenFont::TScreenFont(const QString& aFamily, bool aBold, bool aItalic, double aEm,
                         float aScaleX)
    : fFont(MeasureFont(aFamily, aBold, aItalic, RefEm)), fMetrics(fFont), fK(aEm / RefEm),
      fScaleX(aScaleX) {}

double TScreenFont::Width(const QString& aText) const {
    return aText.isEmpty() ? 0 : fMetrics.horizontalAdvance(aText) * fK * fScaleX;
}

void TScreenFont::DrawAtTop(QPainter& aCanvas, const QString& aText, double aX, double aY) const {
    aCanvas.save();
    aCanvas.translate(aX, aY);
    aCanvas.scale(fK * fScaleX, fK);
    aCanvas.setFont(fFont);
    aCanvas.drawText(QPointF(0, fMetrics.ascent()), aText);
    aCanvas.restore();
}

QFont PrintFont(const TQDXDraw& drw, const QString& aFamily, float aHeightMM, double aRatio,
                bool aBold, bool aItalic, bool aUnderline) {
    const auto em = static_cast<int>(std::trunc(aHeightMM * drw.MMyToPto() * aRatio));
    QFont font = MeasureFont(aFamily, aBold, aItalic, em);
    font.setUnderline(aUnderline);
    return font;
}

namespace {

QFontMetricsF PrinterMetrics(const TQDXDraw& drw, const QFont& aFont) {
    return drw.aC != nullptr ? QFontMetricsF(aFont, drw.aC->device()) : QFontMetricsF(aFont);
}

} // namespace

double PrintTextWidth(const TQDXDraw& drw, const QFont& aFont, const QString& aText) {
    return PrinterMetrics(drw, aFont).horizontalAdvance(aText);
}

int32_t PrintTextHeight(const TQDXDraw& drw, const QFont& aFont) {
    const QFontMetricsF m = PrinterMetrics(drw, aFont);
    return static_cast<int32_t>(std::lround(m.ascent() + m.descent()));
}

void TurnCanvas(QPainter& aCanvas, TQDXAngle aAngle) {
    if (aAngle != TQDXAngle::ag0) aCanvas.rotate(-90.0 * static_cast<int>(aAngle));
}

} // namespace qdx::vcl
