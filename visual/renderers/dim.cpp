#include "visual/renderers/dim.h"

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/label.h"
#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/terminators.h"
#include "visual/renderers/device_points.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace qdx::vcl {

namespace {

using D = TQDDimType;
constexpr double kDimPi = std::numbers::pi;
constexpr double kDimRadToDeg = 180.0 / kDimPi;

// Angular distance of two directions, within 0 to pi.
double DirectionsApart(double u, double v) {
    const double d = std::fabs(TDraw2D::NormalizeAngle(u) - TDraw2D::NormalizeAngle(v));
    return d > kDimPi ? 2 * kDimPi - d : d;
}

// Clears the recalculation guard however the recalculation ends.
class TCalcGuard {
public:
    explicit TCalcGuard(bool& aBusy) : fBusy(aBusy) { fBusy = true; }
    ~TCalcGuard() { fBusy = false; }
    TCalcGuard(const TCalcGuard&) = delete;
    TCalcGuard& operator=(const TCalcGuard&) = delete;

private:
    bool& fBusy;
};

} // namespace

TSegmentFont TQDXDim::Font() const {
    return {fDimStyle->FontName(), fDimStyle->GetBaseFontHeight(), fDimStyle->Bold(),
            fDimStyle->Italic(),   fDimStyle->Underline(),         fDimStyle->FontColor()};
}

bool TQDXDim::Linear() const {
    return fDimType == D::dmtHorz || fDimType == D::dmtVert || fDimType == D::dmtAligned;
}

bool TQDXDim::Broken() const {
    return Linear() && BreaksAroundText(fDimStyle->TextPos()) && !fDText.isEmpty();
}

bool TQDXDim::AngleArc(TDimArc& aArc) const {
    const TQDXPto p5 = GetPoint(5), p6 = GetPoint(6), p7 = GetPoint(7);
    return TDraw2D::ArcThreePoints(p5.bX(), p5.bY(), p7.bX(), p7.bY(), p6.bX(), p6.bY(), aArc.cx,
                                   aArc.cy, aArc.r, aArc.start, aArc.end, aArc.sweep,
                                   aArc.clockWise);
}

double TQDXDim::HeadDirection(const TDimArc& aArc, int32_t aAt) const {
    const TQDXPto p = GetPoint(aAt), p7 = GetPoint(7);
    const double t = std::atan2(double(p.bY() - aArc.cy), double(p.bX() - aArc.cx));
    const double t1 = t + kDimPi / 2, t2 = t - kDimPi / 2;
    const double m = std::atan2(double(p7.bY() - p.bY()), double(p7.bX() - p.bX()));
    const double d1 = DirectionsApart(m, t1), d2 = DirectionsApart(m, t2);
    if (d1 < d2) return t1;
    if (d2 < d1) return t2;
    return aArc.clockWise ? t2 : t1;
}

void TQDXDim::CalcValues(int16_t aMode) {
    if (fCalcBusy) return;
    const TCalcGuard guard(fCalcBusy);
    // The points first, so that a measured angle shows the arc it is drawn with.
    if (fDimStyle != nullptr) fOwner->AsignDimPosition(this, false);
    if (aMode != 3) TQDXBaseDim::CalcValues(aMode);
    if (!fDText.isEmpty() && fDimStyle != nullptr) PlaceText();
    UpdateBounds();
}

void TQDXDim::PlaceText() {
    const int32_t scale = DrawScale();
    TSegmentText t = MeasureSegmentText(fDText, Font(), scale);
    fTxtWidth = t.fWidth;
    fRatio = t.fRatio;
    if (fDimType != D::dmtAngle) {
        PlaceSegmentText(t, GetPoint(5), GetPoint(6), Font(), scale, fDimStyle->TextPos());
        fTxtX = t.fBaseX;
        fTxtY = t.fBaseY;
        fPTxtX = t.fCornerX;
        fPTxtY = t.fCornerY;
        fAngleText = t.fAngle;
        SetBase(9, t.fGap1X, t.fGap1Y);
        SetBase(10, t.fGap2X, t.fGap2Y);
        return;
    }
    // Outside the arc, on the ray from its centre through point 7.
    TDimArc arc;
    if (!AngleArc(arc)) {
        const TQDXPto p7 = GetPoint(7), p8 = GetPoint(8);
        arc.cx = p8.bX();
        arc.cy = p8.bY();
        arc.r = TDraw2D::Distance(p8.bX(), p8.bY(), p7.bX(), p7.bY());
    }
    const TQDXPto p7 = GetPoint(7);
    const double a =
        TDraw2D::NormalizeAngle(std::atan2(double(p7.bY() - arc.cy), double(p7.bX() - arc.cx)));
    const int64_t g = RoundHalfEven((t.fAscent + t.fDescent) * double(scale) * 0.6);
    fTxtX = arc.cx + RoundHalfEven(std::cos(a) * double(arc.r + g));
    fTxtY = arc.cy + RoundHalfEven(std::sin(a) * double(arc.r + g));
    fAngleText = 0;
    fPTxtX = fTxtX;
    fPTxtY = fTxtY;
    SetBase(9, fTxtX, fTxtY);
    SetBase(10, fTxtX, fTxtY);
}

void TQDXDim::DrawText(TQDXDraw& drw) {
    DrawSegmentText(drw, fDText, Font(), fRatio, fTxtX, fTxtY, fAngleText);
}

void TQDXDim::DrawHead(TQDXDraw& drw, QPointF aAt, QPointF aFrom) {
    DrawTermType(drw, fDimStyle->HeadType(), fDimStyle->HeadColor(), fDimStyle->FillColor(),
                 fDimStyle->GetHeadSize() * drw.MMyToPto() / 2, float(aAt.x()), float(aAt.y()),
                 float(aFrom.x()), float(aFrom.y()), fDimStyle->ArrowOpen(), false);
}

void TQDXDim::PrintHead(TQDXDraw& drw, QPointF aAt, QPointF aFrom) {
    PrintTermType(
        drw, fDimStyle->HeadType(), aAt, aFrom,
        static_cast<int32_t>(RoundHalfEven(fDimStyle->GetHeadSize() * drw.MMyToPto() / 2)),
        fDimStyle->ArrowOpen(), false);
}

QPointF TQDXDim::ArcHeadBack(const TDimArc& aArc, int32_t aAt, QPointF aAtDevice,
                             const TQDXDraw& drw) const {
    const double dir = HeadDirection(aArc, aAt);
    const double len = fDimStyle->GetHeadSize() * drw.MMyToPto();
    return aAtDevice + QPointF(len * std::cos(dir), len * std::sin(dir));
}

void TQDXDim::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr || fDimStyle == nullptr) return;
    QPainter& canvas = *drw.kC;
    if (!fDText.isEmpty()) DrawText(drw);
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // Lines along the axes stay crisp while edited; the preview shows them as paper does.
    const bool smooth =
        drw.State() == TQDXDrawState::dsPreview || (p1.bX() != p2.bX() && p1.bY() != p2.bY());
    const auto pen = [&](TQDLineType aType, TAlphaColor aColor, float aWidth) {
        drw.kP.fStyle = TPaintStyle::psStroke;
        drw.kP.fCap = Qt::FlatCap;
        drw.kP.fColor = aColor;
        drw.kP.fStrokeWidth = BasePtoY(aWidth, drw);
        AdjustLineType(drw, aType, State());
        drw.kP.fAntiAlias = smooth;
        drw.kP.Apply(canvas);
    };
    const auto line = [&](int32_t a, int32_t b) {
        canvas.drawLine(ScreenPoint(GetPoint(a), drw), ScreenPoint(GetPoint(b), drw));
    };
    const auto head = [&](int32_t aAt, int32_t aFrom) {
        DrawHead(drw, ScreenPoint(GetPoint(aAt), drw), ScreenPoint(GetPoint(aFrom), drw));
    };
    if (Linear()) {
        pen(fDimStyle->ExtLineType(), fDimStyle->ExtColor(), fDimStyle->GetExtPenWidth());
        line(3, 7);
        line(4, 8);
    }
    pen(fDimStyle->DimLineType(), fDimStyle->DimColor(), fDimStyle->GetDimPenWidth());
    switch (fDimType) {
    case D::dmtAngle: {
        TDimArc arc;
        if (!AngleArc(arc)) return;
        const QRectF oval(QPointF(drw.GetDrawX(arc.cx - arc.r) + drw.DSX(),
                                  drw.GetDrawY(arc.cy - arc.r) + drw.DSY()),
                          QPointF(drw.GetDrawX(arc.cx + arc.r) + drw.DSX(),
                                  drw.GetDrawY(arc.cy + arc.r) + drw.DSY()));
        QPainterPath path;
        path.arcMoveTo(oval, QtDegrees(arc.start * kDimRadToDeg));
        ArcTo(path, oval, arc.start * kDimRadToDeg, arc.sweep * kDimRadToDeg);
        canvas.drawPath(path);
        for (const int32_t at : {5, 6}) {
            const QPointF p = ScreenPoint(GetPoint(at), drw);
            DrawHead(drw, p, ArcHeadBack(arc, at, p, drw));
        }
        return;
    }
    case D::dmtRadial1:
    case D::dmtDiameter1:
        line(1, 2);
        line(3, 4);
        if (fDimType == D::dmtDiameter1) head(1, 2);
        head(2, 1);
        return;
    case D::dmtRadial2:
    case D::dmtDiameter2:
        line(3, 2);
        line(3, 4);
        head(2, 3);
        return;
    default:
        if (Broken()) {
            line(5, 9);
            line(10, 6);
        } else {
            line(5, 6);
        }
        head(5, 6);
        head(6, 5);
        return;
    }
}

void TQDXDim::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr || fDimStyle == nullptr) return;
    QPainter& printer = *drw.aG;
    const auto pen = [&](TQDLineType aType, TAlphaColor aColor, float aWidth) {
        AdjustPrintLineType(drw, aWidth, aType);
        drw.aP.setCapStyle(Qt::FlatCap);
        drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(aColor)));
        drw.aP.setWidthF(drw.DrawBasePtoX(aWidth));
        printer.setPen(drw.aP);
    };
    const auto line = [&](int32_t a, int32_t b) {
        printer.drawLine(PrintPixel(GetPoint(a), drw), PrintPixel(GetPoint(b), drw));
    };
    // Heads are solid, outlined in the head colour and filled with the fill colour.
    const auto headLook = [&] {
        drw.aP.setStyle(Qt::SolidLine);
        drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(fDimStyle->HeadColor())));
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(fDimStyle->FillColor())));
    };
    const auto head = [&](int32_t aAt, int32_t aFrom) {
        PrintHead(drw, PrintPixel(GetPoint(aAt), drw), PrintPixel(GetPoint(aFrom), drw));
    };
    if (Linear()) {
        pen(fDimStyle->ExtLineType(), fDimStyle->ExtColor(), fDimStyle->GetExtPenWidth());
        line(3, 7);
        line(4, 8);
    }
    pen(fDimStyle->DimLineType(), fDimStyle->DimColor(), fDimStyle->GetDimPenWidth());
    switch (fDimType) {
    case D::dmtAngle: {
        TDimArc arc;
        if (!AngleArc(arc)) break;
        const QRectF box(drw.GetDrawX(arc.cx - arc.r) + drw.DX(),
                         drw.GetDrawY(arc.cy - arc.r) + drw.DY(), drw.GetDrawX(2 * arc.r),
                         drw.GetDrawY(2 * arc.r));
        QPainterPath path;
        path.arcMoveTo(box, QtDegrees(arc.start * kDimRadToDeg));
        ArcTo(path, box, arc.start * kDimRadToDeg, arc.sweep * kDimRadToDeg);
        printer.strokePath(path, drw.aP);
        headLook();
        for (const int32_t at : {5, 6}) {
            const QPointF p = PrintPixel(GetPoint(at), drw);
            PrintHead(drw, p, ArcHeadBack(arc, at, p, drw));
        }
        break;
    }
    case D::dmtRadial1:
    case D::dmtDiameter1:
        line(1, 2);
        line(3, 4);
        headLook();
        if (fDimType == D::dmtDiameter1) head(1, 2);
        head(2, 1);
        break;
    case D::dmtRadial2:
    case D::dmtDiameter2:
        line(3, 2);
        line(3, 4);
        headLook();
        head(2, 3);
        break;
    default:
        if (Broken()) {
            line(5, 9);
            line(10, 6);
        } else {
            line(5, 6);
        }
        headLook();
        head(5, 6);
        head(6, 5);
        break;
    }
    PrintSegmentText(drw, fDText, Font(), fRatio, fPTxtX, fPTxtY, fAngleText);
}

} // namespace qdx::vcl
