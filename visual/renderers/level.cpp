/*
 * Paints a gauge and its caption, in Draw for the screen and exports and in Print for paper.
 * GaugeShape first turns the value into a start angle, a sweep and flags, and both passes pick the
 * shapes to paint from that result. Draw stores the angles in the item because GetPath reads them
 * from there, while Print works from locals and leaves the item's angles alone. The disc is
 * painted before the level, arc or outline, and the caption follows them so that it stays readable
 * on top.
 */
#include "visual/renderers/level.h"

#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/placement.h"
#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/data_marker.h"
#include "visual/render/paint.h"
#include "visual/render/print_text.h"
#include "visual/render/stroke_path.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/item_text.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

using enum TQDXLevelType;

// For a radial gauge the gap is split evenly around the start direction. With ltRadialHorz, value
// 30, maximum 120 and gap 90, f is 0.25, the arc starts at 90 / 2 + 90 = 135 and sweeps (360 - 90)
// * 0.25 = 67.5 degrees.
TGaugeShape GaugeShape(TQDXLevelType aType, float aValue, float aMaximum, float aAngleGap) {
    TGaugeShape s;
    float f = aMaximum == 0 ? 1.0f : aValue / aMaximum;
    // NaN has to be caught before the clamp, which compares with less-than and would let it
    // through. An infinite value over an infinite maximum is one way to get it.
    f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
    switch (aType) {
    case ltFluidHorz:
    case ltFluidVert:
        TDraw2D::AngleSegment(f, false, aType == ltFluidVert, s.fAngleF, s.fAngleS);
        break;
    case ltRadialHorz:
        s.fAngleF = aAngleGap / 2 + 90;
        break;
    case ltRadialVert:
        s.fAngleF = aAngleGap / 2;
        break;
    }
    if (aType == ltRadialHorz || aType == ltRadialVert) {
        s.fAngleS = (360 - aAngleGap) * f;
        // Tests the value and not f: with a maximum of 0 and a value of 0, f is 1 and the sweep is
        // complete, so this flag alone keeps the arc hidden.
        s.fArc = aValue > 0;
    } else {
        // The two flags exclude each other. Of a maximum of 100, a value of 100 is full, 40 is a
        // level, and 0 or less is neither.
        s.fFull = aMaximum > 0 && aValue >= aMaximum;
        s.fLevel = aValue > 0 && aValue < aMaximum;
    }
    return s;
}

namespace {

QPainterPath ArcPath(const QRectF& aBox, float aStart, float aSweep, bool aClosed) {
    QPainterPath path;
    // Starts the path on the ellipse; without it Qt would join the arc to the path's current
    // position by a straight line. Closing adds the chord between the arc's ends, not two radii,
    // so the closed shape is a segment and not a pie slice.
    path.arcMoveTo(aBox, QtDegrees(aStart));
    ArcTo(path, aBox, aStart, aSweep);
    if (aClosed) path.closeSubpath();
    return path;
}

QPainterPath EllipsePath(const QRectF& aBox) {
    QPainterPath path;
    path.addEllipse(aBox);
    return path;
}

} // namespace

bool TQDXLevel::IsFluid() const {
    return fLevelType == ltFluidHorz || fLevelType == ltFluidVert;
}

bool TQDXLevel::ShowsMerged(const TQDXDraw& drw) const {
    return IsData() &&
           (drw.State() == TQDXDrawState::dsPreview || drw.State() == TQDXDrawState::dsExport);
}

// Uses the angles left by the last Draw, so it is meaningful only after one, and it describes the
// value shown then.
QPainterPath TQDXLevel::GetPath(const TQDXDraw& drw) const {
    return ArcPath(ScreenBox(*this, drw), fAngleF, fAngleS, true);
}

void TQDXLevel::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    QPainter& canvas = *drw.kC;
    const float v = ShowsMerged(drw) ? aValData : fValue;
    const TGaugeShape shape = GaugeShape(fLevelType, v, fMaximum, fAngleGap);
    // Must be stored before the fluid branch below calls GetPath, or the level would be drawn at
    // the previous value's angles.
    fAngleF = shape.fAngleF;
    fAngleS = shape.fAngleS;
    const QRectF box = ScreenBox(*this, drw);
    const QPainterPath ellipse = EllipsePath(box);
    // The paint in drw is shared with other items, so dashes set by one of them would otherwise
    // show in this outline.
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    const auto fill = [&](const QPainterPath& aPath, TAlphaColor aColor) {
        drw.kP.fColor = aColor;
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(canvas);
        DrawPathInView(canvas, aPath);
    };
    const auto stroke = [&](const QPainterPath& aPath, Qt::PenCapStyle aCap) {
        drw.kP.fColor = fColor;
        drw.kP.fStyle = TPaintStyle::psStroke;
        drw.kP.fCap = aCap;
        drw.kP.fStrokeWidth = BasePtoY(GetPenWidth(), drw);
        drw.kP.Apply(canvas);
        DrawStroked(canvas, aPath);
    };
    const bool pen = GetPenWidth() > 0;
    const bool filled = fFill && Alpha() != 0;
    // No test for fluid is needed at the colour choice: GaugeShape leaves fFull false for radial
    // types, which therefore take the background colour.
    if (filled && (pen || IsFluid())) fill(ellipse, shape.fFull ? fValueColor : fBackColor);
    if (IsFluid()) {
        if (filled) {
            if (shape.fLevel) fill(GetPath(drw), fValueColor);
            if (pen) stroke(ellipse, Qt::FlatCap);
        } else if (pen) {
            stroke(ellipse, Qt::FlatCap);
            if (shape.fLevel) fill(GetPath(drw), fValueColor);
        }
    } else if (pen && shape.fArc) {
        // Flat caps end the arc exactly at its angles; round or square ones would lengthen it by
        // half a pen width at both ends and overstate the value.
        stroke(ArcPath(box, fAngleF, fAngleS, false), Qt::FlatCap);
    }
    DrawText(ShowsMerged(drw) ? fPText : fDText, drw);
    // ShowsMerged holds only in preview and export, so the marker does not appear together with
    // the merged caption.
    if (IsData() && drw.State() == TQDXDrawState::dsLabel) {
        const QPointF p = ScreenPoint(GetPoint(1), drw);
        DrawData(drw, static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
}

void TQDXLevel::DrawText(const QString& aText, TQDXDraw& drw) {
    if (drw.kC == nullptr) return;
    const TScreenFont font(fFontName, fBold, fItalic, GetFontHeight() * drw.MMyToPto() * fRatio);
    const double A = font.Ascent(), D = font.Descent();
    // The metrics were measured in device units and are converted back before the item keeps them.
    fAscent = drw.BaseValueY(static_cast<float>(A));
    fDescent = drw.BaseValueY(static_cast<float>(D));
    const TQDXPto &p1 = GetPoint(1), &p2 = GetPoint(2);
    float x = 0, y = 0;
    // The anchor is the mean of the two corner points, so it is the box's centre whichever corner
    // comes first.
    DrawTxtPos(x, y, (p1.DrawX(drw) + p2.DrawX(drw)) / 2, (p1.DrawY(drw) + p2.DrawY(drw)) / 2, 0, 0,
               static_cast<float>(font.Width(aText)), static_cast<float>(A + D),
               TQDXHorzAlign::haCenter, TQDXVertAlign::vaCenter, fAngle);
    QPainter& canvas = *drw.kC;
    drw.kP.fColor = fFontColor;
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.fAntiAlias = true;
    drw.kP.Apply(canvas);
    canvas.save();
    // The origin moves to the text's corner before the turn, so the text rotates about that
    // corner. The save and restore around it keep the turn and the pen colour from reaching later
    // drawing.
    canvas.translate(x + drw.DSX(), y + drw.DSY());
    TurnCanvas(canvas, fAngle);
    canvas.setPen(QColor::fromRgba(fFontColor));
    font.DrawAtTop(canvas, aText);
    canvas.restore();
}

void TQDXLevel::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    // The record's value and caption belong to this label only: the item keeps its own.
    const TQDXLevelShown shown = RecordShown();
    const float v = shown.fValue;
    const QString& caption = shown.fCaption;
    const TGaugeShape shape = GaugeShape(fLevelType, v, fMaximum, fAngleGap);
    drw.aP.setCapStyle(Qt::FlatCap);
    const QRectF box = PrintBox(*this, drw);
    const QPainterPath ellipse = EllipsePath(box);
    const auto brush = [&](TAlphaColor aColor) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aColor)));
        return drw.aB;
    };
    const auto setPen = [&] {
        // The print pen is shared too, so the style is set back to solid in case an earlier item
        // left it dashed.
        drw.aP.setStyle(Qt::SolidLine);
        drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(fColor)));
        SetQPenWidth(drw.aP, drw.DrawBasePtoX(GetPenWidth()));
    };
    // As the screen draws it: a radial gauge's disc only under a pen, a fluid's value over its
    // outline when the gauge is not filled.
    const bool pen = GetPenWidth() > 0;
    const bool filled = fFill && Alpha() != 0;
    if (filled && (pen || IsFluid()))
        FillPathInView(*drw.aG, ellipse,
                       brush(IsFluid() && shape.fFull ? fValueColor : fBackColor));
    if (IsFluid()) {
        const auto value = [&] {
            // Builds the segment from the local shape and not through GetPath, whose angles belong
            // to the screen's value.
            if (shape.fLevel)
                FillPathInView(*drw.aG, ArcPath(box, shape.fAngleF, shape.fAngleS, true),
                               brush(fValueColor));
        };
        const auto outline = [&] {
            if (!pen) return;
            setPen();
            StrokeAlike(*drw.aG, ellipse, drw.aP);
        };
        if (filled) {
            value();
            outline();
        } else {
            outline();
            value();
        }
    } else if (pen && shape.fArc) {
        setPen();
        const QPainterPath arc = ArcPath(box, shape.fAngleF, shape.fAngleS, false);
        StrokeAlike(*drw.aG, arc, drw.aP);
    }
    if (caption.isEmpty()) return;
    const QFont font =
        PrintFont(drw, fFontName, GetFontHeight(), fRatio, fBold, fItalic, fUnderline);
    const TQDXPto &p1 = GetPoint(1), &p2 = GetPoint(2);
    // Truncates to a whole pixel: edges at 100 and 301 give a centre of 200. The label's offset is
    // not included yet; it is added when the text is printed.
    const auto cx = static_cast<int32_t>((p2.PrintX(drw) - p1.PrintX(drw)) / 2 + p1.PrintX(drw));
    const auto cy = static_cast<int32_t>((p2.PrintY(drw) - p1.PrintY(drw)) / 2 + p1.PrintY(drw));
    int32_t x = 0, y = 0;
    PrintTxtPos(
        x, y, cx, cy, 0, 0, static_cast<int32_t>(std::lround(PrintTextWidth(drw, font, caption))),
        PrintTextHeight(drw, font), TQDXHorzAlign::haCenter, TQDXVertAlign::vaCenter, fAngle);
    PrintText(drw, font, fFontColor, drw.DX() + x, drw.DY() + y, caption, Escapement(fAngle));
}

} // namespace qdx::vcl
