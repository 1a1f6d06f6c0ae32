/*
 * Draws and prints a line between points 1 and 2 with its text and end terminators. The screen
 * works from a layout that CalcValues stores in the item, with the gap around the text kept as
 * points 3 and 4, so CalcValues must run after a change of text, font or points and before Draw or
 * CheckFit. Print lays out the text it is about to show into locals, since a record's value can
 * need another gap than the design text.
 */
#include "visual/renderers/arrow_line.h"

#include "runtime/model/label.h"
#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/end_terminators.h"

#include <QPainter>
#include <algorithm>

namespace qdx::vcl {

TSegmentFont TQDXArrowLine::Font() const {
    return {fFontName, fFontHeight, fBold, fItalic, fUnderline, fFontColor};
}

TSegmentText TQDXArrowLine::Layout(const QString& aText) const {
    const int32_t scale = DrawScale();
    TSegmentText t = MeasureSegmentText(aText, Font(), scale);
    PlaceSegmentText(t, GetPoint(1), GetPoint(2), Font(), scale, fTextPos);
    return t;
}

bool TQDXArrowLine::Broken(const QString& aText) const {
    return BreaksAroundText(fTextPos) && !aText.isEmpty();
}

void TQDXArrowLine::CalcValues(int16_t aMode) {
    TQDXBaseArrowLine::CalcValues(aMode);
    // Without a text the old layout and points 3 and 4 stay as they were; nothing here reads those
    // points then, as Broken is false for an empty text.
    if (fDText.isEmpty()) return;
    const TSegmentText t = Layout(fDText);
    fAscent = t.fAscent;
    fDescent = t.fDescent;
    fTxtWidth = t.fWidth;
    fRatio = t.fRatio;
    fTxtX = t.fBaseX;
    fTxtY = t.fBaseY;
    fPTxtX = t.fCornerX;
    fPTxtY = t.fCornerY;
    fAngleText = t.fAngle;
    PlaceBase(3, t.fGap1X, t.fGap1Y);
    PlaceBase(4, t.fGap2X, t.fGap2Y);
}

void TQDXArrowLine::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) const {
    // Half the pen is cut to a whole number: a width of 5 at x = 100 spans 98 to 102. A bound of
    // -1 means none is set yet, so the first point replaces it.
    const int64_t h = fPenWidth / 2;
    const auto widen = [&](const TQDXPto& p) {
        const int64_t x = p.bX(), y = p.bY();
        if (aMinX == -1 || x - h < aMinX) aMinX = x - h;
        if (aMaxX == -1 || x + h > aMaxX) aMaxX = x + h;
        if (aMinY == -1 || y - h < aMinY) aMinY = y - h;
        if (aMaxY == -1 || y + h > aMaxY) aMaxY = y + h;
    };
    widen(GetPoint(1));
    widen(GetPoint(2));
    if (Broken(fDText)) {
        widen(GetPoint(3));
        widen(GetPoint(4));
    }
}

void TQDXArrowLine::DrawText(TQDXDraw& drw) {
    DrawSegmentText(drw, fDText, Font(), fRatio, fTxtX, fTxtY, fAngleText);
}

void TQDXArrowLine::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    // In a preview, an item with a fill type but no text vanishes whole, line and terminators
    // included, as it does in Print when its value is empty.
    if (drw.State() == TQDXDrawState::dsPreview && FillType() != TQDXFillType::ftNone &&
        fDText.isEmpty())
        return;
    // The text goes before the pen is set up, so the line's colour, style, cap and width hold
    // whatever the text leaves in kP.
    if (!fDText.isEmpty()) DrawText(drw);
    drw.kP.fColor = GetColor();
    drw.kP.fStyle = TPaintStyle::psStroke;
    drw.kP.fCap = Qt::FlatCap;
    drw.kP.fStrokeWidth = BasePtoY(GetPenWidth(), drw);
    AdjustLineType(drw, fLineType, State());
    drw.kP.fAntiAlias = true;
    drw.kP.Apply(*drw.kC);
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    const auto line = [&](const TQDXPto& a, const TQDXPto& b) {
        DrawLineInView(*drw.kC, ScreenPoint(a, drw), ScreenPoint(b, drw));
    };
    if (Broken(fDText)) {
        line(p1, GetPoint(3));
        line(GetPoint(4), p2);
    } else {
        line(p1, p2);
    }
    // Each end is given with its neighbour, in the order first, second, last but one, last; on a
    // single segment the two points serve twice. The gap points play no part.
    DrawEndTerminators(drw, *this, GetColor(), {p1, p2, p1, p2});
}

void TQDXArrowLine::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    QString text = fDText;
    if (FillType() != TQDXFillType::ftNone) {
        text = Shown(QString());
        if (text.isEmpty()) return;
    }
    // The text is laid out for this print only, from the points and font as they are: the item
    // keeps the design's layout, and a print does not wait for a queued recalculation.
    const TSegmentText t = text.isEmpty() ? TSegmentText() : Layout(text);
    const TQDXPto gap1 = TQDXPto::DefineBase(t.fGap1X, t.fGap1Y);
    const TQDXPto gap2 = TQDXPto::DefineBase(t.fGap2X, t.fGap2Y);
    const float width = GetPenWidth();
    AdjustPrintLineType(drw, width, fLineType);
    drw.aP.setCapStyle(Qt::FlatCap);
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(GetColor())));
    SetQPenWidth(drw.aP, drw.DrawBasePtoX(width));
    // The painter keeps its own copy of the pen, so this must follow every change to aP that the
    // line needs.
    drw.aG->setPen(drw.aP);
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    const auto line = [&](const TQDXPto& a, const TQDXPto& b) {
        DrawLineInView(*drw.aG, PrintPixel(a, drw), PrintPixel(b, drw));
    };
    if (Broken(text)) {
        line(p1, gap1);
        line(gap2, p2);
    } else {
        line(p1, p2);
    }
    // The line type's dashes are for the line alone; the terminators start from a solid pen.
    drw.aP.setStyle(Qt::SolidLine);
    PrintEndTerminators(drw, *this, {p1, p2, p1, p2});
    drw.aP.setStyle(Qt::SolidLine);
    PrintSegmentText(drw, text, Font(), t.fRatio, t.fCornerX, t.fCornerY, t.fAngle);
}

} // namespace qdx::vcl
