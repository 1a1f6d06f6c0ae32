#include "visual/renderers/bezier.h"

#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/stroke_path.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/end_terminators.h"
#include "visual/renderers/shared/outlined_shape.h"
#include "visual/renderers/shared/point_paths.h"

#include <QPainter>

namespace qdx::vcl {

namespace {

template <class TMap> QPainterPath Curve(const TQDXBaseBezier& aItem, TMap aMap) {
    QPainterPath path;
    const int32_t m = aItem.CompletePoints();
    if (m < 4) return path;
    path.moveTo(aMap(aItem.GetPoint(1)));
    for (int32_t k = 2; k + 2 <= m; k += 3)
        CurveTo(path, aMap(aItem.GetPoint(k)), aMap(aItem.GetPoint(k + 1)),
                aMap(aItem.GetPoint(k + 2)));
    if (aItem.GetFilled()) path.closeSubpath();
    return path;
}

TChainEnds CurveEnds(const TQDXBaseBezier& aItem) {
    const int32_t m = aItem.CompletePoints();
    return {aItem.GetPoint(1), aItem.GetPoint(2), aItem.GetPoint(m - 1), aItem.GetPoint(m)};
}

} // namespace

QPainterPath TQDXBezier::GetPath(const TQDXDraw& drw) const {
    QPainterPath path = Curve(*this, [&](const TQDXPto& p) { return ScreenPoint(p, drw); });
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath TQDXBezier::PrintBezierPath(const TQDXDraw& drw) const {
    QPainterPath path = Curve(*this, [&](const TQDXPto& p) { return PrintPoint(p, drw); });
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

void TQDXBezier::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr || !HasCurve()) return;
    QPainter& canvas = *drw.kC;
    drw.kP.fAntiAlias = true;
    if (fFill) {
        drw.kP.fColor = fBackColor;
        drw.kP.fIntervals.clear();
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(canvas);
        DrawPathInView(canvas, GetPath(drw));
    }
    // The width is set whatever the pen, so that the terminators of a hairline curve do not
    // take the width of the item drawn before.
    drw.kP.fCap = Qt::RoundCap;
    drw.kP.fStrokeWidth = BasePtoY(GetPenWidth(), drw);
    if (GetPenWidth() > 0) {
        drw.kP.fStyle = TPaintStyle::psStroke;
        drw.kP.fColor = GetColor();
        // A selected curve keeps its own line type in the editor.
        AdjustLineType(drw, fLineType, TQDXItemState::isNormal);
        drw.kP.Apply(canvas);
        DrawStroked(canvas, GetPath(drw));
    }
    if (!fFill) DrawEndTerminators(drw, *this, GetColor(), CurveEnds(*this));
}

void TQDXBezier::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr || !HasCurve()) return;
    PrintOutlinedShape(drw, *this, fLineType, PrintBezierPath(drw), Qt::RoundCap);
    // A closed, filled curve has no ends: no terminators, as on screen.
    if (fFill) return;
    // As for the screen: a hairline curve's terminators get their own colour and width.
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(GetColor())));
    SetQPenWidth(drw.aP, drw.DrawBasePtoX(GetPenWidth()));
    PrintEndTerminators(drw, *this, CurveEnds(*this));
}

} // namespace qdx::vcl
