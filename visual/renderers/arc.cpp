/*
 * Strokes a circular arc on the screen or the printer, then sets a terminator on each end. Draw
 * and Print build the path alike: the circle's box is mapped to the device, and the stored start
 * and sweep, held in radians, are turned to degrees to cut the arc from it. The terminators sit at
 * handles 1 and 3 and take their directions from the stored centre and the arc's sense, not from
 * the path.
 */
#include "visual/renderers/arc.h"

#include "runtime/core/units.h"
#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/stroke_path.h"
#include "visual/render/terminators.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/end_terminators.h"
#include "visual/renderers/shared/oval.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace qdx::vcl {

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// The box of the arc's circle, about its centre: points 1 and 2 hold a box that a set point or a
// file may leave other than square, whose width the radius is.
template <class TMap> QRectF CircleBox(const TQDXArc& aArc, TMap aMap) {
    // The corners are worked out in base units and mapped last: centre 500, 300 and radius 100
    // give 400, 200 and 600, 400.
    const int64_t cx = aArc.BaseCenterX(), cy = aArc.BaseCenterY(), r = aArc.BaseRadio();
    return QRectF(aMap(TQDXPto::DefineBase(cx - r, cy - r)),
                  aMap(TQDXPto::DefineBase(cx + r, cy + r)));
}

} // namespace

// The vector given to atan2 is the radius turned a quarter, so a vertical radius needs no case of
// its own. With handle 1 straight right of the centre, a1 is atan2(-r, 0), a quarter turn up the
// page: away from a clockwise arc, which sets off downwards. The other sense points the opposite
// way.
double TQDXArc::StartDirection() const {
    const TQDXPto p = GetPto(1);
    const double a1 = std::atan2(double(fBaseX - p.bX()), double(p.bY() - fBaseY));
    return fClockWise ? a1 : a1 + std::numbers::pi;
}

// Here the arc arrives instead of leaving, so the half turn falls to the clockwise case, the
// reverse of StartDirection.
double TQDXArc::EndDirection() const {
    const TQDXPto p = GetPto(3);
    const double a3 = std::atan2(double(fBaseX - p.bX()), double(p.bY() - fBaseY));
    return fClockWise ? a3 + std::numbers::pi : a3;
}

void TQDXArc::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    drw.kP.fColor = GetColor();
    // A flat cap stops the stroke at the handles; a round or square one would run half a pen width
    // on, under the terminators.
    drw.kP.fCap = Qt::FlatCap;
    drw.kP.fStrokeWidth = BasePtoY(GetPenWidth(), drw);
    drw.kP.fAntiAlias = true;
    AdjustLineType(drw, fLineType, State());
    const QRectF oval =
        CircleBox(*this, [&](const TQDXPto& aPoint) { return ScreenPoint(aPoint, drw); });
    QPainterPath arc;
    OvalArcTo(arc, oval, fStartAngle * kRadToDeg, fSweepAngle * kRadToDeg);
    drw.kP.Apply(*drw.kC);
    DrawStroked(*drw.kC, arc);

    const auto end = [&](TQDXTermType aType, TAlphaColor aFill, float aSize, int32_t aHandle,
                         double aDirection) {
        const QPointF p = ScreenPoint(GetPto(aHandle), drw);
        DrawTermType(drw, aType, GetColor(), aFill, HalfTermSize(aSize, drw),
                     static_cast<float>(p.x()), static_cast<float>(p.y()),
                     static_cast<float>(aDirection), 0, kItemTermOpening, true);
    };
    end(fFromType, fFromColor, GetSizeFrom(), 1, StartDirection());
    end(fToType, fToColor, GetSizeTo(), 3, EndDirection());
}

void TQDXArc::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    const float width = GetPenWidth();
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(GetColor())));
    AdjustPrintLineType(drw, width, fLineType);
    SetQPenWidth(drw.aP, drw.DrawBasePtoX(width));
    drw.aP.setCapStyle(Qt::FlatCap);
    const QRectF box =
        CircleBox(*this, [&](const TQDXPto& aPoint) { return PrintPoint(aPoint, drw); });
    QPainterPath arc;
    OvalArcTo(arc, box, fStartAngle * kRadToDeg, fSweepAngle * kRadToDeg);
    StrokeAlike(*drw.aG, arc, drw.aP);

    const auto end = [&](TQDXTermType aType, TAlphaColor aFill, float aSize, int32_t aHandle,
                         double aDirection) {
        if (aType == TQDXTermType::ttNone) return;
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aFill)));
        PrintTermType(drw, aType, PrintPixel(GetPto(aHandle), drw), QPointF(aDirection, 0),
                      HalfTermSize(aSize, drw), kItemTermOpening, true);
    };
    end(fFromType, fFromColor, GetSizeFrom(), 1, StartDirection());
    end(fToType, fToColor, GetSizeTo(), 3, EndDirection());
}

} // namespace qdx::vcl
