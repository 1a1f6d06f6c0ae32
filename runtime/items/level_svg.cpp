// The level kind's SVG elements.

#include "runtime/items/level.h"

#include "runtime/geometry/draw2d.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <cmath>
#include <numbers>

namespace qdx {

// --- SVG: millimetres at the drawing scale, the pen in millimetres on paper. A value outside 0
// to the maximum shows an empty or a full gauge; without a maximum only the disc, the caption
// and the outline are written.

void TQDXBaseLevel::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                             float aFactor, bool aID) {
    (void)aDefs;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const QString penWidth =
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed);
    const float cx = GetMM(fBaseX), cy = GetMM(fBaseY), r = GetMM(fBaseRadio);
    const auto at = [&](float aAngle) {
        return val(cx + r * std::cos(aAngle)) + QLatin1Char(',') + val(cy + r * std::sin(aAngle));
    };
    const QString centre = QStringLiteral(" cx=\"") + val(cx) + QStringLiteral("\" cy=\"") +
                           val(cy) + QStringLiteral("\" r=\"") + val(r) + QLatin1Char('"');
    const bool hasMaximum = fMaximum > 0;
    const float f = LevelFraction(fValue, fMaximum);
    const bool full = hasMaximum && f >= 1;
    const TAlphaColor disc = full ? fValueColor : fBackColor;
    const auto discElement = [&](bool aWithID) {
        return QStringLiteral("<circle") + GetSVGID(aWithID && aID) + centre +
               TExSVG::GetFillColor(disc, true) + QStringLiteral(" stroke-width=\"0\"/>");
    };
    const bool fluid =
        fLevelType == TQDXLevelType::ltFluidHorz || fLevelType == TQDXLevelType::ltFluidVert;
    if (fluid) {
        if (fFill) {
            aElements.append(discElement(true));
            if (hasMaximum && !full && f > 0) {
                float a1 = 0, a2 = 0;
                TDraw2D::ArcSegment(f, fLevelType == TQDXLevelType::ltFluidVert, a1, a2);
                const QString flags =
                    f > 0.5f ? QStringLiteral(" 1 1,0 ") : QStringLiteral(" 0 0,0 ");
                aElements.append(QStringLiteral("<path d=\"M") + at(a1) + QStringLiteral(" A") +
                                 val(r) + QLatin1Char(' ') + val(r) + flags + at(a2) +
                                 QLatin1Char('"') + TExSVG::GetFillColor(fValueColor, true) +
                                 QStringLiteral("/>"));
            }
        }
    } else {
        if (fFill) aElements.append(discElement(false));
        if (hasMaximum && !full && f > 0) {
            constexpr float kDeg = std::numbers::pi_v<float> / 180;
            const float start =
                (fAngleGap / 2 + (fLevelType == TQDXLevelType::ltRadialHorz ? 90 : 0)) * kDeg;
            const float sweep = (360 - fAngleGap) * f * kDeg;
            const QString large =
                sweep > std::numbers::pi_v<float> ? QStringLiteral("1") : QStringLiteral("0");
            aElements.append(QStringLiteral("<path") + GetSVGID(aID) + QStringLiteral(" d=\"M") +
                             at(start) + QStringLiteral(" A") + val(r) + QLatin1Char(',') + val(r) +
                             QStringLiteral(" 0 ") + large + QStringLiteral(",1 ") +
                             at(start + sweep) + QStringLiteral("\" fill=\"none\"") +
                             TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
                             penWidth + QStringLiteral("\"/>"));
        }
    }
    // The caption the gauge shows: its own text, else its value.
    const QString caption = fText.isEmpty() ? ValueText(fValue) : fText;
    if (!caption.isEmpty()) {
        const QString turn =
            fAngle == TQDXAngle::ag0
                ? QString()
                : QStringLiteral(" transform=\"rotate(-%1 ").arg(90 * Ord(fAngle)) + val(cx) +
                      QLatin1Char(' ') + val(cy) + QStringLiteral(")\"");
        const auto fontSize = static_cast<float>(GetFontHeight() * fRatio);
        const float baseline =
            TExSVG::BaselineOffset(TQDXVertAlign::vaCenter, static_cast<float>(fAscent / 1000.0),
                                   static_cast<float>(fDescent / 1000.0), fontSize);
        aElements.append(QStringLiteral("<text x=\"") + val(cx) + QStringLiteral("\" y=\"") +
                         val(cy + baseline) + QStringLiteral("\" font-family=\"") +
                         TExSVG::ScapeText(fFontName) +
                         TExSVG::GetTextStyle(fBold, fItalic, fUnderline) +
                         QStringLiteral("\" font-size=\"") + val(fontSize) + QLatin1Char('"') +
                         TExSVG::GetFillColor(fFontColor, true) +
                         QStringLiteral(" xml:space=\"preserve\" text-anchor=\"middle\"") + turn +
                         QLatin1Char('>') + TExSVG::ScapeText(caption) + QStringLiteral("</text>"));
    }
    if (fPenWidth > 0)
        aElements.append(QStringLiteral("<circle") + centre + QStringLiteral(" fill=\"none\"") +
                         TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
                         penWidth + QStringLiteral("\"/>"));
}

} // namespace qdx
