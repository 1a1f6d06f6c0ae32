// The arc kind's SVG elements.

#include "runtime/items/arc.h"

#include "runtime/core/stored_enums.h"
#include "runtime/describe/svg_outline.h"
#include "runtime/items/item_records.h"
#include "runtime/model/label.h"

#include <cmath>
#include <numbers>

namespace qdx {

// --- SVG

void TQDXBaseArc::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                           float aFactor, bool aID) {
    (void)aDefs;
    // Coordinates and the radius of the plain path go through this one conversion, so they share
    // the same factor and unit.
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const auto point = [&](double aAngle) {
        const float t = static_cast<float>(aAngle);
        return val(XFromBaseAngle(fBaseX, fBaseRadio, t)) + QLatin1Char(',') +
               val(YFromBaseAngle(fBaseY, fBaseRadio, t));
    };
    // The middle of the SVG arc command: no axis rotation, then the large-arc and sweep flags. A
    // sweep of -4.0 has a size above pi, so the first flag is 1; a half turn or less gives 0. A
    // clockwise arc of that size yields " 0 1,1 ".
    const QString flags = QStringLiteral(" 0 ") +
                          (std::fabs(fSweepAngle) > std::numbers::pi ? u'1' : u'0') +
                          QLatin1Char(',') + (fClockWise ? u'1' : u'0') + QLatin1Char(' ');
    const float pen = GetPenWidth();
    const QString radius = val(FromBase(fBaseRadio));
    const double cx = FromBase(fBaseX), cy = FromBase(fBaseY), r = FromBase(fBaseRadio);
    TSvgOutline curve(pen);
    curve.MoveTo(cx + r * std::cos(fStartAngle), cy + r * std::sin(fStartAngle));
    curve.OvalArcTo(cx, cy, r, r, fStartAngle, fSweepAngle);
    // The wide form is built from start angle and sweep, the plain path from start angle, end
    // angle and direction flag. The four fields must therefore agree, or the arc would change
    // shape with its pen width.
    if (curve.Wide())
        aElements += curve.WideElements(GetSVGID(aID), false, 0, fColor, fLineType,
                                        TStrokeStyle::TCap::tcFlat, aFactor, aType);
    else
        aElements.append(
            QStringLiteral("<path") + GetSVGID(aID) + QStringLiteral(" d=\"M ") +
            point(fStartAngle) + QStringLiteral(" A ") + radius + QLatin1Char(',') + radius +
            flags + point(fEndAngle) + QStringLiteral("\" ") + TExSVG::GetLineColor(fColor) +
            QStringLiteral(" fill=\"none\" stroke-width=\"") +
            TExSVG::GetValUnit(pen, aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
            QLatin1Char('"') + TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>"));
    // A terminator points along the arc's tangent at its end, outward.
    const auto term = [&](int32_t aHandle, TQDXTermType aKind, bool aAhead, float aSize,
                          TAlphaColor aFill) {
        if (aKind == TQDXTermType::ttNone) return;
        // Handles count from 1 and the array from 0, so handle 3 reads element 2.
        const TQDXPto& h = fArcPoints[static_cast<size_t>(aHandle - 1)];
        // The radius turned by a quarter. For an end straight to the right of the centre the
        // arguments are -r and 0, which gives -pi/2, upward with y growing down; without aAhead,
        // pi is added and it points down.
        const double b = std::atan2(double(fBaseX - h.bX()), double(h.bY() - fBaseY)) +
                         (aAhead ? 0.0 : std::numbers::pi);
        aElements.append(TExSVG::DrawTerm(aKind, aType, GetPtoMMX(aHandle), GetPtoMMY(aHandle),
                                          static_cast<float>(b), 0, pen, aFactor, aSize, fColor,
                                          aFill, 8, true));
    };
    // Point 1 starts the arc and point 3 ends it. Outward is against the direction of travel at
    // the start and along it at the end, hence the negated flag in the second call.
    term(1, fFromType, fClockWise, GetSizeFrom(), fFromColor);
    term(3, fToType, !fClockWise, GetSizeTo(), fToColor);
}

} // namespace qdx
