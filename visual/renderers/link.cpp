#include "visual/renderers/link.h"

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/label.h"
#include "runtime/model/settings.h"
#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/terminators.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/end_terminators.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace qdx::vcl {

namespace {

constexpr double kLinkRadToDeg = 180.0 / std::numbers::pi;

bool IsArrow(TQDXTermType aType) {
    return aType == TQDXTermType::ttArrow || aType == TQDXTermType::ttFillArrow;
}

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
        const QRectF box(aAt(TQDXBase::Create(fCx - fRadio, fCy - fRadio)),
                         aAt(TQDXBase::Create(fCx + fRadio, fCy + fRadio)));
        const double start = fStart * kLinkRadToDeg, sweep = fSweep * kLinkRadToDeg;
        path = QPainterPath();
        path.arcMoveTo(box, QtDegrees(start));
        ArcTo(path, box, start, sweep);
        break;
    }
    case TQDLinkType::ltCurve:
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
        for (size_t i = 0; i + 2 < chain.size(); i += 3)
            path.cubicTo(chain[i], chain[i + 1], chain[i + 2]);
        break;
    }
    default:
        for (const TQDXBase& p : fLinkPoints)
            path.lineTo(aAt(p));
        path.lineTo(aAt(p2));
        break;
    }
    return path;
}

double TQDXLink::ArcTermAngle(bool aStart) const {
    const TQDXBase& at = aStart ? p1 : p2;
    const double t = std::atan2(static_cast<double>(fCx - at.X), static_cast<double>(at.Y - fCy));
    // The arc is computed from its end with the smaller x, and its sense runs from there: the
    // end it starts from points back along it, the other one forward.
    const bool arcStart = aStart == (p1.X <= p2.X);
    return arcStart == fClockWise ? t : t + std::numbers::pi;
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
    drw.kC->drawPath(line);

    // Terminators are solid; DrawTermType clears the dash.
    const float half = HalfTermSize(fOwner->Settings()->TermSize(), drw);
    const bool curved =
        fLinkType == TQDLinkType::ltCurve || fLinkType == TQDLinkType::ltRoundCorner;
    const auto end = [&](TQDXTermType aType, TAlphaColor aFill, bool aStart) {
        const QPointF P = at(aStart ? p1 : p2);
        if (fLinkType == TQDLinkType::ltArc) {
            DrawTermType(drw, aType, GetColor(), aFill, half, float(P.x()), float(P.y()),
                         float(ArcTermAngle(aStart)), 0, kItemTermOpening, true);
            return;
        }
        TQDXBase ref = aStart ? p2 : p1;
        if (curved)
            ref = aStart ? pa : pb;
        else if (!fLinkPoints.empty())
            ref = aStart ? fLinkPoints.front() : fLinkPoints.back();
        const QPointF Q = at(ref);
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
    drw.aP.setWidthF(drw.DrawBasePtoX(width));
    AdjustPrintLineType(drw, width, fLineType);
    drw.aP.setCapStyle(Qt::FlatCap);
    drw.aP.setJoinStyle(Qt::MiterJoin);
    const auto at = [&drw](const TQDXBase& aPoint) { return PrintPoint(LinkPto(aPoint), drw); };
    drw.aG->strokePath(LinePath(at), drw.aP);

    const TQDXSettings& settings = *fOwner->Settings();
    drw.aP.setStyle(Qt::SolidLine);
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(settings.TermColor())));
    const auto size =
        static_cast<int32_t>(RoundHalfEven(settings.TermSize() * double(drw.MMyToPto())));
    const bool routed = !fLinkPoints.empty() && (fLinkType == TQDLinkType::ltLeftRightTopBottom ||
                                                 fLinkType == TQDLinkType::ltTopBottomLeftRight ||
                                                 fLinkType == TQDLinkType::ltPolyline ||
                                                 fLinkType == TQDLinkType::ltRoundCorner);
    const auto end = [&](TQDXTermType aType, TAlphaColor aFill, bool aStart) {
        if (aType == TQDXTermType::ttNone) return;
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aFill)));
        const TQDXBase& tip = aStart ? p1 : p2;
        TQDXBase ref = aStart ? p2 : p1;
        if (routed) ref = aStart ? fLinkPoints.front() : fLinkPoints.back();
        if (!IsArrow(aType)) {
            PrintTermType(drw, aType, at(tip), at(ref), size, kItemTermOpening, false);
            return;
        }
        // Arrows from whole pixels, their wings as long as the terminator size.
        const QPointF T = PrintPixel(LinkPto(tip), drw);
        QPointF wing1, wing2;
        if (fLinkType == TQDLinkType::ltArc) {
            float x1, y1, x2, y2;
            TDraw2D::DrawArrow(float(T.x()), float(T.y()), float(ArcTermAngle(aStart)), float(size),
                               x1, y1, x2, y2, kItemTermOpening);
            wing1 = QPointF(x1, y1);
            wing2 = QPointF(x2, y2);
        } else {
            const QPointF R = PrintPixel(LinkPto(ref), drw);
            int64_t x1, y1, x2, y2;
            Arrow(int64_t(T.x()), int64_t(T.y()), int64_t(R.x()), int64_t(R.y()),
                  aStart ? fFromIndex : fToIndex, size, x1, y1, x2, y2);
            wing1 = QPointF(double(x1), double(y1));
            wing2 = QPointF(double(x2), double(y2));
        }
        PrintArrowHead(drw, aType, T, wing1, wing2);
    };
    end(fFromType, fFromColor, true);
    end(fToType, fToColor, false);
}

} // namespace qdx::vcl
