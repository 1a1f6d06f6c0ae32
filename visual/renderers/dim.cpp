/*
 * Lays out a dimension's text and draws its lines, arc and heads on the screen or the printer.
 * CalcValues has the points placed first, then PlaceText measures the text and stores the
 * position, ratio and angle that Draw and Print read later. Walk holds the drawing order of each
 * kind and sends it to a TDimTarget, whose two implementations turn point indices into device
 * positions and set the pens. A change of shape therefore belongs in Walk, a change of look in the
 * targets.
 */
#include "visual/renderers/dim.h"

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/label.h"
#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/terminators.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace qdx::vcl {

namespace {

constexpr double kDimPi = std::numbers::pi;
constexpr double kDimRadToDeg = 180.0 / kDimPi;

// Angular distance of two directions, within 0 to pi.
double DirectionsApart(double u, double v) {
    const double d = std::fabs(TDraw2D::NormalizeAngle(u) - TDraw2D::NormalizeAngle(v));
    // A difference above pi means the shorter way round crosses the seam of the normalised range:
    // 6.1 becomes 2 pi - 6.1, about 0.18.
    return d > kDimPi ? 2 * kDimPi - d : d;
}

// The arc from its start over its sweep on the oval in aBox.
QPainterPath DimArcPath(const QRectF& aBox, const TQDXDim::TDimArc& aArc) {
    QPainterPath path;
    // Without this move the path would begin at its default origin (0, 0) instead of at the arc's
    // start.
    path.arcMoveTo(aBox, QtDegrees(aArc.start * kDimRadToDeg));
    ArcTo(path, aBox, aArc.start * kDimRadToDeg, aArc.sweep * kDimRadToDeg);
    return path;
}

// Clears the recalculation guard however the recalculation ends.
class TCalcGuard {
public:
    explicit TCalcGuard(bool& aBusy) : fBusy(aBusy) { fBusy = true; }
    ~TCalcGuard() { fBusy = false; }
    // A copy would clear the flag at its own end while the first guard is still at work.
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
    return fDimType == TQDDimType::dmtHorz || fDimType == TQDDimType::dmtVert ||
           fDimType == TQDDimType::dmtAligned;
}

bool TQDXDim::Broken() const {
    // An empty text leaves the line whole: the gap ends, points 9 and 10, are set by PlaceText,
    // which CalcValues skips without a text.
    return Linear() && BreaksAroundText(fDimStyle->TextPos()) && !fDText.isEmpty();
}

// Takes the two tangents at the point, a quarter turn either side of its radius, and returns the
// one nearer the direction to point 7. With the centre at (0, 0), the point at (10, 0) and point 7
// at (7, 7), that direction is about 113 degrees, so the tangent at 90 wins over the one at -90.
double TQDXDim::HeadDirection(const TDimArc& aArc, int32_t aAt) const {
    const TQDXPto p = GetPoint(aAt), p7 = GetPoint(7);
    const double t = std::atan2(double(p.bY() - aArc.cy), double(p.bX() - aArc.cx));
    const double t1 = t + kDimPi / 2, t2 = t - kDimPi / 2;
    const double m = std::atan2(double(p7.bY() - p.bY()), double(p7.bX() - p.bX()));
    const double d1 = DirectionsApart(m, t1), d2 = DirectionsApart(m, t2);
    if (d1 < d2) return t1;
    if (d2 < d1) return t2;
    // A tie can arise when point 7 lies on the line through the centre and the point; the arc's
    // sense then decides.
    return aArc.clockWise ? t2 : t1;
}

void TQDXDim::CalcValues(int16_t aMode) {
    // A call that arrives while another is running returns at once and leaves the layout to the
    // outer one.
    if (fCalcBusy) return;
    const TCalcGuard guard(fCalcBusy);
    // The points first, so that a measured angle shows the arc it is drawn with.
    if (fDimStyle != nullptr) fOwner->AsignDimPosition(this, false);
    // Mode 3 skips only the base class's step; the text and the bounds are still brought up to
    // date.
    if (aMode != 3) TQDXBaseDim::CalcValues(aMode);
    if (!fDText.isEmpty() && fDimStyle != nullptr) PlaceText();
    // Last, so that the bounds are taken after the points and the text have their new places.
    UpdateBounds();
}

// Needs a style and a text, which CalcValues checks before the call. The measures are stored for
// both targets; every kind but the angle then gets its place from the segment between points 5 and
// 6, while the angle works out its own.
void TQDXDim::PlaceText() {
    const int32_t scale = DrawScale();
    TSegmentText t = MeasureSegmentText(fDText, Font(), scale);
    fTxtWidth = t.fWidth;
    fTxtAscent = t.fAscent;
    fTxtDescent = t.fDescent;
    fRatio = t.fRatio;
    if (fDimType != TQDDimType::dmtAngle) {
        PlaceSegmentText(t, GetPoint(5), GetPoint(6), Font(), scale, fDimStyle->TextPos());
        fTxtX = t.fBaseX;
        fTxtY = t.fBaseY;
        fPTxtX = t.fCornerX;
        fPTxtY = t.fCornerY;
        fAngleText = t.fAngle;
        // The two ends of the gap that Walk leaves in the line when the text breaks it.
        PlaceBase(9, t.fGap1X, t.fGap1Y);
        PlaceBase(10, t.fGap2X, t.fGap2Y);
        return;
    }
    // Outside the arc, on the ray from its centre through point 7.
    TDimArc arc;
    // Without an arc, point 8 stands in as the centre and its distance to point 7 as the radius,
    // so the text still gets a place.
    if (!AngleArc(arc)) {
        const TQDXPto p7 = GetPoint(7), p8 = GetPoint(8);
        arc.cx = p8.bX();
        arc.cy = p8.bY();
        arc.r = TDraw2D::Distance(p8.bX(), p8.bY(), p7.bX(), p7.bY());
    }
    const TQDXPto p7 = GetPoint(7);
    const double a =
        TDraw2D::NormalizeAngle(std::atan2(double(p7.bY() - arc.cy), double(p7.bX() - arc.cx)));
    // The text stands off the arc by 0.6 of its height: ascent 8, descent 2 and scale 100 give
    // 600, which is added to the radius.
    const int64_t g = RoundHalfEven((t.fAscent + t.fDescent) * double(scale) * 0.6);
    fTxtX = arc.cx + RoundHalfEven(std::cos(a) * double(arc.r + g));
    fTxtY = arc.cy + RoundHalfEven(std::sin(a) * double(arc.r + g));
    fAngleText = 0;
    // The screen writes from the baseline's start, the printer from the top-left corner.
    fPTxtX = fTxtX;
    fPTxtY = fTxtY - int64_t{t.fAscent} * scale;
    // An angle's line has no gap, so both gap points go to the text's start instead of keeping an
    // earlier place.
    PlaceBase(9, fTxtX, fTxtY);
    PlaceBase(10, fTxtX, fTxtY);
}

void TQDXDim::DrawText(TQDXDraw& drw) {
    DrawSegmentText(drw, fDText, Font(), fRatio, fTxtX, fTxtY, fAngleText);
}

QPointF TQDXDim::ArcHeadBack(const TDimArc& aArc, int32_t aAt, QPointF aAtDevice,
                             const TQDXDraw& drw) const {
    const double dir = HeadDirection(aArc, aAt);
    // The vertical scale serves both axes, so the step has the same device length whichever way
    // the head points.
    const double len = fDimStyle->GetHeadSize() * drw.MMyToPto();
    return aAtDevice + QPointF(len * std::cos(dir), len * std::sin(dir));
}

// The lines, arc and heads of each kind, in drawing order, on either target.
void TQDXDim::Walk(TDimTarget& aTarget) const {
    const TQDXDimStyle& style = *fDimStyle;
    if (Linear()) {
        // The extension lines come first, so the dimension line and the heads are painted over
        // them where they meet.
        aTarget.Pen(style.ExtLineType(), style.ExtColor(), style.GetExtPenWidth());
        aTarget.Line(3, 7);
        aTarget.Line(4, 8);
    }
    aTarget.Pen(style.DimLineType(), style.DimColor(), style.GetDimPenWidth());
    switch (fDimType) {
    case TQDDimType::dmtAngle: {
        TDimArc arc;
        // The angle kind has no extension lines, so without an arc this walk draws nothing at all.
        if (!AngleArc(arc)) return;
        aTarget.Arc(arc);
        aTarget.HeadLook();
        // Heads on an arc follow the tangent at their point; a plain Head would lie along the
        // chord between 5 and 6.
        aTarget.ArcHead(arc, 5);
        aTarget.ArcHead(arc, 6);
        return;
    }
    case TQDDimType::dmtRadial1:
    case TQDDimType::dmtDiameter1:
        aTarget.Line(1, 2);
        aTarget.Line(3, 4);
        aTarget.HeadLook();
        // A diameter has a head at both ends of the line, a radius only at point 2.
        if (fDimType == TQDDimType::dmtDiameter1) aTarget.Head(1, 2);
        aTarget.Head(2, 1);
        return;
    case TQDDimType::dmtRadial2:
    case TQDDimType::dmtDiameter2:
        // The line bends at point 3: one leg runs to the head at 2, the other on to 4.
        aTarget.Line(3, 2);
        aTarget.Line(3, 4);
        aTarget.HeadLook();
        aTarget.Head(2, 3);
        return;
    default:
        if (Broken()) {
            // Point 9 belongs to the side of 5 and point 10 to the side of 6; swapped, the pieces
            // would run through the text.
            aTarget.Line(5, 9);
            aTarget.Line(10, 6);
        } else {
            aTarget.Line(5, 6);
        }
        aTarget.HeadLook();
        aTarget.Head(5, 6);
        aTarget.Head(6, 5);
        return;
    }
}

namespace {

// The screen: the paint's stroke per pen, heads in the head colours.
class TDimScreen : public TQDXDim::TDimTarget {
public:
    TDimScreen(const TQDXDim& aDim, TQDXDraw& drw, bool aSmooth)
        : fDim(aDim), fDrw(drw), fSmooth(aSmooth) {}

    void Pen(TQDLineType aType, TAlphaColor aColor, float aWidth) override {
        fDrw.kP.fStyle = TPaintStyle::psStroke;
        fDrw.kP.fCap = Qt::FlatCap;
        fDrw.kP.fColor = aColor;
        fDrw.kP.fStrokeWidth = BasePtoY(aWidth, fDrw);
        AdjustLineType(fDrw, aType, fDim.State());
        fDrw.kP.fAntiAlias = fSmooth;
        // Apply hands the fields to the painter, so each of them has to be set before it.
        fDrw.kP.Apply(*fDrw.kC);
    }
    void Line(int32_t a, int32_t b) override { DrawLineInView(*fDrw.kC, At(a), At(b)); }
    void Arc(const TQDXDim::TDimArc& aArc) override {
        // Each corner is converted by its own axis, so the circle becomes an oval where the two
        // scales differ.
        const QRectF oval(QPointF(fDrw.GetDrawX(aArc.cx - aArc.r) + fDrw.DSX(),
                                  fDrw.GetDrawY(aArc.cy - aArc.r) + fDrw.DSY()),
                          QPointF(fDrw.GetDrawX(aArc.cx + aArc.r) + fDrw.DSX(),
                                  fDrw.GetDrawY(aArc.cy + aArc.r) + fDrw.DSY()));
        DrawPathInView(*fDrw.kC, DimArcPath(oval, aArc));
    }
    // Nothing to prepare: DrawTermType is given the head colours with each call.
    void HeadLook() override {}
    void Head(int32_t aAt, int32_t aFrom) override { DrawAt(At(aAt), At(aFrom)); }
    void ArcHead(const TQDXDim::TDimArc& aArc, int32_t aAt) override {
        const QPointF p = At(aAt);
        DrawAt(p, fDim.ArcHeadBack(aArc, aAt, p, fDrw));
    }

private:
    QPointF At(int32_t aIndex) const { return ScreenPoint(fDim.GetPoint(aIndex), fDrw); }
    void DrawAt(QPointF aAt, QPointF aFrom) {
        const TQDXDimStyle& style = *fDim.DimStyle();
        // Half the head size is passed here, while ArcHeadBack steps out the whole of it: size 3
        // gives 1.5 and 3 times the scale.
        DrawTermType(fDrw, style.HeadType(), style.HeadColor(), style.FillColor(),
                     style.GetHeadSize() * fDrw.MMyToPto() / 2, float(aAt.x()), float(aAt.y()),
                     float(aFrom.x()), float(aFrom.y()), style.ArrowOpen(), false);
    }

    const TQDXDim& fDim;
    TQDXDraw& fDrw;
    bool fSmooth;
};

// The printer: the pen per line kind at whole printer pixels; heads solid, outlined in the head
// colour and filled with the fill colour.
class TDimPaper : public TQDXDim::TDimTarget {
public:
    TDimPaper(const TQDXDim& aDim, TQDXDraw& drw) : fDim(aDim), fDrw(drw) {}

    void Pen(TQDLineType aType, TAlphaColor aColor, float aWidth) override {
        AdjustPrintLineType(fDrw, aWidth, aType);
        fDrw.aP.setCapStyle(Qt::FlatCap);
        fDrw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(aColor)));
        SetQPenWidth(fDrw.aP, fDrw.DrawBasePtoX(aWidth));
        // The painter keeps a copy of the pen, so this has to follow every change to aP.
        fDrw.aG->setPen(fDrw.aP);
    }
    void Line(int32_t a, int32_t b) override { DrawLineInView(*fDrw.aG, At(a), At(b)); }
    void Arc(const TQDXDim::TDimArc& aArc) override {
        const QRectF box(fDrw.GetDrawX(aArc.cx - aArc.r) + fDrw.DX(),
                         fDrw.GetDrawY(aArc.cy - aArc.r) + fDrw.DY(), fDrw.GetDrawX(2 * aArc.r),
                         fDrw.GetDrawY(2 * aArc.r));
        StrokePathInView(*fDrw.aG, DimArcPath(box, aArc), fDrw.aP);
    }
    void HeadLook() override {
        const TQDXDimStyle& style = *fDim.DimStyle();
        // The dimension line's pattern would otherwise carry on into the head outlines; the pen
        // keeps that line's width.
        fDrw.aP.setStyle(Qt::SolidLine);
        fDrw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(style.HeadColor())));
        fDrw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(style.FillColor())));
    }
    void Head(int32_t aAt, int32_t aFrom) override { PrintAt(At(aAt), At(aFrom)); }
    void ArcHead(const TQDXDim::TDimArc& aArc, int32_t aAt) override {
        const QPointF p = At(aAt);
        PrintAt(p, fDim.ArcHeadBack(aArc, aAt, p, fDrw));
    }

private:
    QPointF At(int32_t aIndex) const { return PrintPixel(fDim.GetPoint(aIndex), fDrw); }
    void PrintAt(QPointF aAt, QPointF aFrom) {
        const TQDXDimStyle& style = *fDim.DimStyle();
        PrintTermType(fDrw, style.HeadType(), aAt, aFrom, style.GetHeadSize() * fDrw.MMyToPto() / 2,
                      style.ArrowOpen(), false);
    }

    const TQDXDim& fDim;
    TQDXDraw& fDrw;
};

} // namespace

void TQDXDim::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    // This check also covers Font and Walk, which read the style without testing it.
    if (drw.kC == nullptr || fDimStyle == nullptr) return;
    // On screen the text goes first and lies under the lines; Print writes it last, over them.
    if (!fDText.isEmpty()) DrawText(drw);
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    // Lines along the axes stay crisp while edited; the preview shows them as paper does.
    const bool smooth =
        drw.State() == TQDXDrawState::dsPreview || (p1.bX() != p2.bX() && p1.bY() != p2.bY());
    TDimScreen screen(*this, drw, smooth);
    Walk(screen);
}

void TQDXDim::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr || fDimStyle == nullptr) return;
    TDimPaper paper(*this, drw);
    Walk(paper);
    PrintSegmentText(drw, fDText, Font(), fRatio, fPTxtX, fPTxtY, fAngleText);
}

} // namespace qdx::vcl
