// The link's SVG: one element for the line, chosen by the link type, then a terminator element
// for each end that has one. Stroke widths and terminator sizes are millimetres whatever the
// label's unit, as the terminator routine and the other kinds take them.

#include "runtime/items/link.h"

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/label.h"
#include "runtime/model/settings.h"

#include <cmath>
#include <numbers>

namespace qdx {

namespace {

// The types drawn from p1 through fLinkPoints to p2. An arc is left out although Route gives it
// one point: that point only fixes the circle and is no vertex of the line. Round corner counts
// here for the terminators' sake, since WriteMainElement handles it before it asks.
bool HasRoute(TQDLinkType aType) {
    return aType == TQDLinkType::ltLeftRightTopBottom ||
           aType == TQDLinkType::ltTopBottomLeftRight || aType == TQDLinkType::ltStepLineTwoPto ||
           aType == TQDLinkType::ltPolyline || aType == TQDLinkType::ltRoundCorner;
}

} // namespace

void TQDXBaseLink::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                            float aFactor, bool aID) {
    (void)aDefs;
    // Both writers below use p1 and p2 without checking them, so this has to come first; an
    // unbound link adds no element.
    if (!FetchEnds()) return;
    // SVG paints in document order, so the terminators have to follow the line to lie over its
    // ends.
    WriteMainElement(aElements, aType, aFactor, aID);
    WriteTerminators(aElements, aType, aFactor);
}

// Appends at most one element. The ends are not part of fLinkPoints, so each branch adds p1 and p2
// itself, except the arc, which works from its circle.
void TQDXBaseLink::WriteMainElement(QStringList& aElements, TQDXExportSVG aType, float aFactor,
                                    bool aID) {
    const auto val = [&](int64_t aBase) { return TExSVG::GetVal(FromBase(aBase), aFactor, aType); };
    const auto pair = [&](const TQDXBase& p, QChar aSep) { return val(p.X) + aSep + val(p.Y); };
    const QString width =
        QStringLiteral(" stroke-width=\"") +
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QLatin1Char('"');
    const QString noFill = QStringLiteral(" fill=\"none\"");
    const QString stroke = TExSVG::GetLineColor(fColor);
    const QString dash = TExSVG::GetLineStyle(fLineType);
    const QString open = GetSVGID(aID);
    const QChar comma(','), blank(' ');

    if (fLinkType == TQDLinkType::ltRoundCorner) {
        // Without its route there is nothing to bend: only the terminators are written.
        if (fLinkPoints.empty()) return;
        // Each cubic takes three points after the current one. The 14 points of RoundCornerRoute
        // plus p2 make 15, hence five curves: straight, bend, straight, bend, straight. From (0,0)
        // to (2400,2400) they end at (360,0), (1200,960), (1200,1440), (2040,2400) and p2.
        QString d = QStringLiteral("M ") + pair(p1, comma) + QStringLiteral(" C ");
        for (size_t i = 0; i < fLinkPoints.size(); ++i)
            d += (i > 0 ? QStringLiteral(" ") : QString()) + pair(fLinkPoints[i], comma);
        d += blank + pair(p2, comma);
        // Flat ends, as the screen and the printer draw them: round ones would close the dashes.
        aElements.append(QStringLiteral("<path") + open + QStringLiteral(" d=\"") + d +
                         QLatin1Char('"') + stroke + noFill + width + dash + TExSVG::GetCap(false) +
                         QStringLiteral("/>"));
    } else if (fLinkType == TQDLinkType::ltArc) {
        const auto arcVal = [&](float aMM) { return TExSVG::GetVal(aMM, aFactor, aType); };
        // The path's ends are worked out from the stored centre, radius and angles, not from p1
        // and p2, so a change to the ends shows here only after CalcArc. The angles are in
        // radians: a sweep of 4 or -4 exceeds pi in size and sets the large-arc flag, while 2 does
        // not.
        const float angStart = static_cast<float>(fStart), angEnd = static_cast<float>(fEnd);
        // The large-arc flag picks, of the two arcs between the same ends, the one the sweep
        // describes.
        const QChar large = std::fabs(fSweep) > std::numbers::pi ? QChar('1') : QChar('0');
        const QString radius = arcVal(FromBase(fRadio));
        aElements.append(QStringLiteral("<path") + open + QStringLiteral(" d=\"M ") +
                         arcVal(XFromBaseAngle(fCx, fRadio, angStart)) + comma +
                         arcVal(YFromBaseAngle(fCy, fRadio, angStart)) + QStringLiteral(" A ") +
                         radius + comma + radius + QStringLiteral(" 0 ") + large +
                         (fClockWise ? QStringLiteral(",1 ") : QStringLiteral(",0 ")) +
                         arcVal(XFromBaseAngle(fCx, fRadio, angEnd)) + comma +
                         arcVal(YFromBaseAngle(fCy, fRadio, angEnd)) + QLatin1Char('"') + stroke +
                         noFill + width + dash + QStringLiteral("/>"));
    } else if (fLinkType == TQDLinkType::ltCurve) {
        // Pick computes the control points with the same call, so the drawn curve and the hit test
        // agree. The results go into the members pa and pb.
        TDraw2D::CurvePoints(p1, p2, static_cast<uint16_t>(fFromIndex),
                             static_cast<uint16_t>(fToIndex), pa, pb);
        aElements.append(QStringLiteral("<path") + open + QStringLiteral(" d=\"M ") +
                         pair(p1, comma) + QStringLiteral(" C") + pair(pa, blank) + blank +
                         pair(pb, blank) + blank + pair(p2, comma) + QLatin1Char('"') + stroke +
                         width + QStringLiteral(" fill=\"transparent\"") + dash +
                         QStringLiteral("/>"));
    } else if (HasRoute(fLinkType) && !fLinkPoints.empty()) {
        // With ends (0,0) and (100,50), ltLeftRightTopBottom has the one corner (100,0), and the
        // list before scaling reads 0,0 100,0 100,50.
        QString points = pair(p1, comma);
        for (const TQDXBase& p : fLinkPoints)
            points += blank + pair(p, comma);
        points += blank + pair(p2, comma);
        aElements.append(QStringLiteral("<polyline") + open + QStringLiteral(" points=\"") +
                         points + QLatin1Char('"') + stroke + noFill + width + dash +
                         QStringLiteral("/>"));
    } else {
        // Besides the direct line, this takes routed types whose route is empty, such as a step
        // link between facing sides at the same height, where StepRoute stores no points.
        aElements.append(QStringLiteral("<line") + open + QStringLiteral(" x1=\"") + val(p1.X) +
                         QStringLiteral("\" y1=\"") + val(p1.Y) + QStringLiteral("\" x2=\"") +
                         val(p2.X) + QStringLiteral("\" y2=\"") + val(p2.Y) + QLatin1Char('"') +
                         stroke + width + dash + QStringLiteral("/>"));
    }
}

void TQDXBaseLink::WriteTerminators(QStringList& aElements, TQDXExportSVG aType, float aFactor) {
    const TQDXSettings& settings = *fOwner->Settings();
    const float size = GetBaseValue(settings.BaseTermSize());
    const bool routed = HasRoute(fLinkType) && !fLinkPoints.empty();
    const bool arc = fLinkType == TQDLinkType::ltArc;
    const auto term = [&](TQDXTermType aTerm, const TQDXBase& aTip, const TQDXBase& aSecond,
                          TAlphaColor aFill) {
        if (aTerm == TQDXTermType::ttNone) return;
        if (arc) {
            // The address tells which end this is, so term must be given p1 itself for the start;
            // a copy would be taken for the other end.
            const double angle = ArcTermAngle(&aTip == &p1);
            aElements.append(TExSVG::DrawTerm(aTerm, aType, FromBase(aTip.X), FromBase(aTip.Y),
                                              static_cast<float>(angle), 0, GetPenWidth(), aFactor,
                                              size, fColor, aFill, 8, true));
            return;
        }
        aElements.append(TExSVG::DrawTerm(aTerm, aType, FromBase(aTip.X), FromBase(aTip.Y),
                                          FromBase(aSecond.X), FromBase(aSecond.Y), GetPenWidth(),
                                          aFactor, size, settings.TermColor(), aFill, 8, false));
    };
    // Along the line's tangent at each end, as the renderer points them.
    TQDXBase from = routed ? fLinkPoints.front() : p2, to = routed ? fLinkPoints.back() : p1;
    // A cubic leaves its start towards the first control point and reaches its end from the
    // second, so these replace the opposite ends as direction points. They are computed again
    // here, which keeps this method independent of WriteMainElement.
    if (fLinkType == TQDLinkType::ltCurve) {
        TDraw2D::CurvePoints(p1, p2, static_cast<uint16_t>(fFromIndex),
                             static_cast<uint16_t>(fToIndex), pa, pb);
        from = pa;
        to = pb;
    }
    // The third argument is the neighbouring point that gives the direction: for the corner
    // (100,0) above, the terminator at (100,50) is aimed straight down. Arcs ignore it and use
    // ArcTermAngle.
    term(fFromType, p1, from, fFromColor);
    term(fToType, p2, to, fToColor);
}

} // namespace qdx
