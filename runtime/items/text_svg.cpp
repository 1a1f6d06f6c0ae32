// The text kind's SVG elements: an optional frame and the text.

#include "runtime/items/text.h"

#include "runtime/geometry/placement.h"
#include "runtime/items/box_frame_svg.h"

namespace qdx {

namespace {

QString AnchorAttr(TQDXHorzAlign aHorz) {
    switch (aHorz) {
    case TQDXHorzAlign::haLeft:
        return QStringLiteral(" text-anchor=\"start\" ");
    case TQDXHorzAlign::haCenter:
        return QStringLiteral(" text-anchor=\"middle\" ");
    case TQDXHorzAlign::haRight:
        return QStringLiteral(" text-anchor=\"end\" ");
    case TQDXHorzAlign::haJustify:
        break;
    }
    // No anchor, but the attributes around it still need their separating blank.
    return QStringLiteral(" ");
}

} // namespace

void TQDXBaseText::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                            float aFactor, bool aID) {
    (void)aDefs;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    // The font size in paper millimetres, unscaled like a pen width but to the hundredth: one
    // decimal would stretch a long text by several pixels against the drawing.
    const auto fontMM = [&](float aValue) {
        return TExSVG::GetVal(aValue, 1, TQDXExportSVG::svCurUnitNoMed);
    };
    const QString q = QStringLiteral("\"");
    if (fPenWidth > 0 || fFill)
        aElements +=
            BoxFrameSVG(*this, fRadio != 0, GetRadio(), fFill, fBackColor, aType, aFactor, true);
    // Paddings are kept at paper size (the bounds add them times the drawing scale), so the
    // anchor moves by them in paper millimetres, not divided by the scale again.
    float x = GetPointMMX(1), y = GetPointMMY(1);
    AdjustPos(GetPaddingX(), GetPaddingY(), fHorzAlign, fVertAlign, fAngle, x, y);
    const QString scale = TExSVG::GetVal(fScaleX, 1, aType);
    QString transform;
    if (fAngle == TQDXAngle::ag0) {
        transform = QStringLiteral(" transform=\"scale(") + scale + QStringLiteral(", 1)\"");
    } else {
        transform = QStringLiteral(" transform=\"rotate(-%1 ").arg(90 * Ord(fAngle)) + val(x) +
                    QLatin1Char(' ') + val(y) + QStringLiteral(") scale(") + scale +
                    QStringLiteral(", 1)\"");
    }
    const float fontSize = static_cast<float>(GetFontHeight() * fRatio);
    // The baseline moves down the text's own y axis, so a turned text turns it along.
    const float baseline = TExSVG::BaselineOffset(fVertAlign, static_cast<float>(fAscent / 1000.0),
                                                  static_cast<float>(fDescent / 1000.0), fontSize);
    aElements.append(
        QStringLiteral("<text") + GetSVGID(aID) + QStringLiteral(" x=\"") + val(x / fScaleX) +
        QStringLiteral("\" y=\"") + val(y + baseline) + QStringLiteral("\" font-family=\"") +
        TExSVG::ScapeText(fFontName) + TExSVG::GetTextStyle(fBold, fItalic, fUnderline) +
        QStringLiteral("\" font-size=\"") + fontMM(fontSize) + q + QLatin1Char(' ') +
        TExSVG::GetFillColor(fFontColor, true) + QStringLiteral(" xml:space=\"preserve\"") +
        AnchorAttr(fHorzAlign) + transform + QLatin1Char('>') + TExSVG::ScapeText(fText) +
        QStringLiteral("</text>"));
}

} // namespace qdx
