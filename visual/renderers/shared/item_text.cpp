#include "visual/renderers/shared/item_text.h"

#include "runtime/model/label.h"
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

QString LineText(const QString& aText, const TQDXTxtInf& aLine) {
    QString line = aText.mid(aLine.txF - 1, aLine.txT);
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

void DrawTextLines(TQDXDraw& drw, QPainter& aCanvas, const TScreenFont& aFont,
                   const TQDXBaseLabel& aOwner, const QString& aText,
                   const std::vector<TQDXTxtInf>& aLines, int32_t aAscent, int32_t aPosUnderline,
                   bool aUnderline, TAlphaColor aColor) {
    const double a = drw.DrawValueY(aAscent), u = drw.DrawValueY(aPosUnderline);
    drw.kP.fColor = aColor;
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    for (const TQDXTxtInf& line : aLines) {
        const QString text = LineText(aText, line);
        const double x = aOwner.GetDrawValue(line.bX, drw.Dpix());
        const double y = aOwner.GetDrawValue(line.bY, drw.Dpiy());
        if (aUnderline) {
            drw.kP.fCap = Qt::FlatCap;
            drw.kP.fStrokeWidth = 1;
            drw.kP.fStyle = TPaintStyle::psStroke;
            drw.kP.Apply(aCanvas);
            aCanvas.drawLine(QPointF(x, y + a + u), QPointF(x + aFont.Width(text), y + a + u));
        }
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(aCanvas);
        aCanvas.setPen(QColor::fromRgba(aColor));
        aFont.DrawAtTop(aCanvas, text, x, y + a - aFont.Ascent());
    }
}

} // namespace qdx::vcl
