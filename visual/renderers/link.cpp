/*
 * Draws a connector between two items on screen and on paper: the line first, then a terminator at
 * either end. LinePath builds the line in device units through a mapping that Draw or Print passes
 * in, so both targets share one geometry. FetchEnds must succeed before anything else, as the
 * later steps need both ends. LinePath must also run before TermReference, which for a curve reads
 * the control points stored by LinePath.
 */
#include "visual/renderers/link.h"

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/label.h"
#include "runtime/model/settings.h"
#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/terminators.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/end_terminators.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace qdx::vcl {

namespace {

constexpr double kLinkRadToDeg = 180.0 / std::numbers::pi;

TQDXPto LinkPto(const TQDXBase& aPoint) {
    return TQDXPto::DefineBase(aPoint.X, aPoint.Y);
}

} // namespace

template <class TMap> QPainterPath TQDXLink::LinePath(TMap aAt) {
    QPainterPath path;
    path.moveTo(aAt(p1));
    switch (fLinkType) {
    case TQDLinkType::ltDirLine:
        path.lineTo(aAt(p2));
        break;
    case TQDLinkType::ltArc: {
        // The box is mapped by two opposite corners: centre (50, 40) with radius 10 gives (40, 30)
        // and (60, 50) in base units.
        const QRectF box(aAt(TQDXBase::Create(fCx - fRadio, fCy - fRadio)),
                         aAt(TQDXBase::Create(fCx + fRadio, fCy + fRadio)));
        // The model keeps both angles in radians, while the path functions take degrees: a sweep
        // of pi / 2 becomes 90.
        const double start = fStart * kLinkRadToDeg, sweep = fSweep * kLinkRadToDeg;
        // Drops the start at p1, because an arc begins where its own start angle meets the box's
        // ellipse.
        path = QPainterPath();
        path.arcMoveTo(box, QtDegrees(start));
        ArcTo(path, box, start, sweep);
        break;
    }
    case TQDLinkType::ltCurve:
        // Works in base units and leaves the result in the members pa and pb, so only the mapping
        // differs between screen and paper.
        TDraw2D::CurvePoints(p1, p2, static_cast<uint16_t>(fFromIndex),
                             static_cast<uint16_t>(fToIndex), pa, pb);
        path.cubicTo(aAt(pa), aAt(pb), aAt(p2));
        break;
    case TQDLinkType::ltRoundCorner: {
        TDraw2D::CurvePoints(p1, p2, static_cast<uint16_t>(fFromIndex),
                             static_cast<uint16_t>(fToIndex), pa, pb);
        // Cubic after cubic over p1, the route points and p2: fourteen route points make five.
        std::vector<QPointF> chain;
        for (const TQDXBase& p : fLinkPoints)
            chain.push_back(aAt(p));
        chain.push_back(aAt(p2));
        // Takes whole groups of three. Fourteen route points and p2 make 15 entries, so i runs
        // over 0, 3, 6, 9 and 12; one or two entries left over would add nothing.
        for (size_t i = 0; i + 2 < chain.size(); i += 3)
            path.cubicTo(chain[i], chain[i + 1], chain[i + 2]);
        break;
    }
    default:
        // With no route points this is a single straight line from p1 to p2.
        for (const TQDXBase& p : fLinkPoints)
            path.lineTo(aAt(p));
        path.lineTo(aAt(p2));
        break;
    }
    return path;
}

// The point an end's terminator comes from, along the line's tangent there: the curve's control
// point (LinePath has set them), the nearest route point or the other end.
TQDXBase TQDXLink::TermReference(bool aStart) const {
    if (fLinkType == TQDLinkType::ltCurve) return aStart ? pa : pb;
    if (!fLinkPoints.empty()) return aStart ? fLinkPoints.front() : fLinkPoints.back();
    return aStart ? p2 : p1;
}

void TQDXLink::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr || !FetchEnds()) return;
    drw.kP.fColor = GetColor();
    drw.kP.fCap = Qt::FlatCap;
    drw.kP.fStrokeWidth = BasePtoY(GetPenWidth(), drw);
    AdjustLineType(drw, fLineType, State());
    drw.kP.fAntiAlias = true;
    const auto at = [&drw](const TQDXBase& aPoint) { return ScreenPoint(LinkPto(aPoint), drw); };
    const QPainterPath line = LinePath(at);
    drw.kP.Apply(*drw.kC);
    DrawPathInView(*drw.kC, line);

    // Terminators are solid; DrawTermType clears the dash.
    const float half = HalfTermSize(fOwner->Settings()->TermSize(), drw);
    const auto end = [&](TQDXTermType aType, TAlphaColor aFill, bool aStart) {
        const QPointF P = at(aStart ? p1 : p2);
        if (fLinkType == TQDLinkType::ltArc) {
            // For an arc the direction is an angle, passed where the reference point's x would go
            // with 0 as y; the final true tells DrawTermType to read it that way.
            DrawTermType(drw, aType, GetColor(), aFill, half, float(P.x()), float(P.y()),
                         float(ArcTermAngle(aStart)), 0, kItemTermOpening, true);
            return;
        }
        const QPointF Q = at(TermReference(aStart));
        DrawTermType(drw, aType, GetColor(), aFill, half, float(P.x()), float(P.y()), float(Q.x()),
                     float(Q.y()), kItemTermOpening, false);
    };
    end(fFromType, fFromColor, true);
    end(fToType, fToColor, false);
}

void TQDXLink::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    // Printing asks the end items for their points: without both there is nothing to print.
    if (drw.aG == nullptr || !FetchEnds()) return;
    const float width = GetPenWidth();
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(GetColor())));
    SetQPenWidth(drw.aP, drw.DrawBasePtoX(width));
    AdjustPrintLineType(drw, width, fLineType);
    drw.aP.setCapStyle(Qt::FlatCap);
    SetStrokeJoin(drw.aP);
    const auto at = [&drw](const TQDXBase& aPoint) { return PrintPoint(LinkPto(aPoint), drw); };
    StrokePathInView(*drw.aG, LinePath(at), drw.aP);

    // The terminators of Draw, at the same size, pointing the same way.
    const TQDXSettings& settings = *fOwner->Settings();
    // The line's dashes must not carry over to the terminators. The pen keeps the width set for
    // the line.
    drw.aP.setStyle(Qt::SolidLine);
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(settings.TermColor())));
    const float half = HalfTermSize(settings.TermSize(), drw);
    const auto end = [&](TQDXTermType aType, TAlphaColor aFill, bool aStart) {
        // Returns before the shared brush is touched, so an end without a terminator changes
        // nothing.
        if (aType == TQDXTermType::ttNone) return;
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aFill)));
        const QPointF P = at(aStart ? p1 : p2);
        if (fLinkType == TQDLinkType::ltArc) {
            PrintTermType(drw, aType, P, QPointF(ArcTermAngle(aStart), 0), half, kItemTermOpening,
                          true);
            return;
        }
        PrintTermType(drw, aType, P, at(TermReference(aStart)), half, kItemTermOpening, false);
    };
    end(fFromType, fFromColor, true);
    end(fToType, fToColor, false);
}

} // namespace qdx::vcl
