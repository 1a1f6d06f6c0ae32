// The level kind's SVG elements.

#include "runtime/items/level.h"

#include "runtime/describe/svg_outline.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx {

// --- SVG: millimetres at the drawing scale, the pen in millimetres on paper. A value outside 0
// to the maximum shows an empty or a full gauge.

void TQDXBaseLevel::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                             float aFactor, bool aID) {
    (void)aDefs;
    // Coordinates, radii and the font size all pass through here, which gives them one scale and
    // one unit. The pen width is converted separately.
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    // The pen takes a fixed unit mode instead of aType, so the export type does not reach it here.
    const QString penWidth =
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed);
    const float cx = GetMM(fBaseX), cy = GetMM(fBaseY), r = GetMM(fBaseRadio);
    // Angles are in radians. SVG's y axis points down, so a growing angle runs clockwise: 0 is the
    // rightmost point and a quarter turn is the lowest.
    const auto at = [&](float aAngle) {
        return val(cx + r * std::cos(aAngle)) + QLatin1Char(',') + val(cy + r * std::sin(aAngle));
    };
    const QString centre = QStringLiteral(" cx=\"") + val(cx) + QStringLiteral("\" cy=\"") +
                           val(cy) + QStringLiteral("\" r=\"") + val(r) + QLatin1Char('"');
    // What the screen and the printer draw, in their order: the disc (a radial gauge's only
    // under a pen), a fluid's value over the disc and under its outline (over the outline when
    // the gauge is not filled), a radial gauge's arc; the caption over all of them.
    const bool fluid =
        fLevelType == TQDXLevelType::ltFluidHorz || fLevelType == TQDXLevelType::ltFluidVert;
    // The top byte of the colour is its alpha. A fill colour of 0x00FFFFFF therefore counts as no
    // fill, even with fFill set.
    const bool filled = fFill && (fBackColor >> 24) != 0;
    const bool pen = GetPenWidth() > 0;
    // The maximum has to be positive, so a gauge without one never counts as full. With a maximum
    // of 100, both 100 and 120 do.
    const bool full = fMaximum > 0 && fValue >= fMaximum;
    // A full fluid gauge is this disc in the value colour, since the value step below draws
    // nothing at or above the maximum. Only a fluid gauge puts its ID here; a radial one puts it
    // on the arc.
    if (filled && (pen || fluid))
        aElements.append(QStringLiteral("<circle") + GetSVGID(aID && fluid) + centre +
                         TExSVG::GetFillColor(fluid && full ? fValueColor : fBackColor, true) +
                         QStringLiteral(" stroke-width=\"0\"/>"));
    const QString stroke = QStringLiteral(" fill=\"none\"") + TExSVG::GetLineColor(fColor) +
                           QStringLiteral(" stroke-width=\"") + penWidth + QStringLiteral("\"/>");
    // Where OvalTurnsInsideOut holds for this radius and pen, the ring is built as outline
    // elements instead of a stroked circle.
    const auto outline = [&] {
        if (!pen) return;
        if (OvalTurnsInsideOut(r, r, GetPenWidth()))
            aElements += TSvgOutline::Oval(cx, cy, r, r, GetPenWidth())
                             .WideElements(QString(), false, 0, fColor, TQDLineType::iiSolid,
                                           TStrokeStyle::TCap::tcFlat, aFactor, aType);
        else
            aElements.append(QStringLiteral("<circle") + centre + stroke);
    };
    const auto value = [&] {
        // Strictly between the bounds: an empty or a full gauge has no segment, and neither has
        // one whose maximum is zero or negative.
        if (!(fValue > 0 && fValue < fMaximum)) return;
        float a1 = 0, a2 = 0;
        const float f = LevelFraction(fValue, fMaximum);
        TDraw2D::ArcSegment(f, fLevelType == TQDXLevelType::ltFluidVert, a1, a2);
        // The three numbers are the ellipse rotation, the large-arc flag and the sweep flag. The
        // rotation has no effect because both radii are equal. Above half full the segment's arc
        // is longer than a half circle, so the large arc is chosen. The path is not closed
        // explicitly, as a fill closes it along the chord, which is the fluid's surface.
        const QString flags = f > 0.5f ? QStringLiteral(" 1 1,0 ") : QStringLiteral(" 0 0,0 ");
        aElements.append(QStringLiteral("<path d=\"M") + at(a1) + QStringLiteral(" A") + val(r) +
                         QLatin1Char(' ') + val(r) + flags + at(a2) + QLatin1Char('"') +
                         TExSVG::GetFillColor(fValueColor, true) + QStringLiteral("/>"));
    };
    if (fluid && filled) {
        value();
        outline();
    } else if (fluid) {
        outline();
        value();
    }
    // Without a maximum the whole arc.
    float f = fMaximum == 0 ? 1.0f : fValue / fMaximum;
    // NaN is tested first because clamp would pass it through. A value of 150 against 100 gives
    // 1.5 and is held at 1.
    f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
    constexpr float kDeg = std::numbers::pi_v<float> / 180;
    // The gap is split evenly around the axis, at 0 degrees or, for ltRadialHorz, at 90. With a
    // gap of 90 the arc starts at 45 or at 135 degrees.
    const float start =
        (fAngleGap / 2 + (fLevelType == TQDXLevelType::ltRadialHorz ? 90 : 0)) * kDeg;
    // The fraction applies to what the gap leaves: a gap of 90 at half value gives 135 degrees. A
    // gap of 360 or more leaves no positive sweep, and the test below then draws no arc.
    const float sweep = (360 - fAngleGap) * f * kDeg;
    // The value is tested on its own because without a maximum the fraction is 1, and a value of
    // zero would otherwise draw the whole arc.
    if (!fluid && pen && fValue > 0 && sweep > 0) {
        const QString large =
            sweep > std::numbers::pi_v<float> ? QStringLiteral("1") : QStringLiteral("0");
        // An arc back to its start is no arc in SVG: a whole turn goes in two halves.
        const QString to = sweep < 2 * std::numbers::pi_v<float> - 1e-4f
                               ? at(start + sweep)
                               : at(start + sweep / 2) + QStringLiteral(" A") + val(r) +
                                     QLatin1Char(',') + val(r) + QStringLiteral(" 0 0,1 ") +
                                     at(start);
        // The same arc is traced here so that Wide() can choose between outline elements and a
        // plain stroked path.
        TSvgOutline arc(GetPenWidth());
        arc.MoveTo(cx + r * std::cos(start), cy + r * std::sin(start));
        arc.OvalArcTo(cx, cy, r, r, start, sweep);
        if (arc.Wide())
            aElements += arc.WideElements(GetSVGID(aID), false, 0, fColor, TQDLineType::iiSolid,
                                          TStrokeStyle::TCap::tcFlat, aFactor, aType);
        else
            aElements.append(QStringLiteral("<path") + GetSVGID(aID) + QStringLiteral(" d=\"M") +
                             at(start) + QStringLiteral(" A") + val(r) + QLatin1Char(',') + val(r) +
                             QStringLiteral(" 0 ") + large + QStringLiteral(",1 ") + to +
                             QLatin1Char('"') + stroke);
    }
    // The caption the gauge shows: its own text, else its value.
    const QString caption = fText.isEmpty() ? ValueText(fValue) : fText;
    if (!caption.isEmpty()) {
        // SVG turns clockwise for positive angles, hence the minus sign: an ordinal of 1 gives
        // rotate(-90), a quarter turn counter-clockwise about the centre.
        const QString turn =
            fAngle == TQDXAngle::ag0
                ? QString()
                : QStringLiteral(" transform=\"rotate(-%1 ").arg(90 * Ord(fAngle)) + val(cx) +
                      QLatin1Char(' ') + val(cy) + QStringLiteral(")\"");
        const auto fontSize = static_cast<float>(GetFontHeight() * fRatio);
        // The text anchor centres the caption across only. The baseline is moved by hand from the
        // font's ascent and descent, which are kept in thousandths.
        const float baseline =
            TExSVG::BaselineOffset(TQDXVertAlign::vaCenter, static_cast<float>(fAscent / 1000.0),
                                   static_cast<float>(fDescent / 1000.0), fontSize);
        // The quote written after GetTextStyle closes whichever attribute is still open, so the
        // style text has to leave one attribute value unclosed. Font name and caption are escaped
        // because they are free text inside markup.
        aElements.append(QStringLiteral("<text x=\"") + val(cx) + QStringLiteral("\" y=\"") +
                         val(cy + baseline) + QStringLiteral("\" font-family=\"") +
                         TExSVG::ScapeText(fFontName) +
                         TExSVG::GetTextStyle(fBold, fItalic, fUnderline) +
                         QStringLiteral("\" font-size=\"") + val(fontSize) + QLatin1Char('"') +
                         TExSVG::GetFillColor(fFontColor, true) +
                         QStringLiteral(" xml:space=\"preserve\" text-anchor=\"middle\"") + turn +
                         QLatin1Char('>') + TExSVG::ScapeText(caption) + QStringLiteral("</text>"));
    }
}

} // namespace qdx
