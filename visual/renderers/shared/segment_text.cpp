/*
 * Measures, places and draws a text that belongs to a segment. MeasureSegmentText comes first, as
 * PlaceSegmentText reads its width, ascent and descent to work out the gaps, base point, corner
 * and angle. The draw and print calls then take the ratio, a point and an angle as plain
 * arguments.
 */
#include "visual/renderers/shared/segment_text.h"

#include "runtime/core/units.h"
#include "runtime/geometry/placement.h"
#include "visual/render/draw.h"
#include "visual/render/print_text.h"
#include "visual/render/text_metrics.h"
#include "visual/renderers/shared/item_text.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace qdx::vcl {

namespace {

double SegmentDegrees(float aAngle) {
    return static_cast<double>(aAngle) * 180.0 / std::numbers::pi;
}

// Base units of a drawing at scale aScale to device pixels, before any offset.
double SegmentPixels(int64_t aBase, const TQDXDraw& drw) {
    // With 4 pixels per millimetre and a drawing scale of 10, 50000 base units become 50000 × 4 /
    // 10000 = 20 pixels.
    return static_cast<double>(aBase) * drw.MMyToPto() / (double(drw.DrawScale()) * 1000.0);
}

} // namespace

float TSegmentFont::HeightMM() const {
    return GetBaseValue(fHeight);
}

bool BreaksAroundText(TQDXTextPos aPos) {
    using enum TQDXTextPos;
    return aPos == tpMiddleRemove || aPos == tpHorz || aPos == tpVert;
}

TSegmentText MeasureSegmentText(const QString& aText, const TSegmentFont& aFont, int32_t aScale) {
    TSegmentText t;
    TQDXCalc::FontSettings(aText, aFont.fName, aFont.fHeight, aFont.fBold, aFont.fItalic, t.fAscent,
                           t.fDescent, t.fWidth, t.fRatio);
    // At the largest scales a text's width stops at the 32 bits every length is kept in.
    t.fWidth = ClampToInt32(int64_t{t.fWidth} * aScale);
    return t;
}

void PlaceSegmentText(TSegmentText& aText, const TQDXPto& aFrom, const TQDXPto& aTo,
                      const TSegmentFont& aFont, int32_t aScale, TQDXTextPos aPos) {
    // Multiplied in 64 bits and clamped, so large scales stop at the limit instead of wrapping.
    // The width is passed below without it, because MeasureSegmentText has scaled it already.
    const auto scaled = [aScale](int32_t aLength) {
        return ClampToInt32(int64_t{aLength} * aScale);
    };
    PosBaseLinesText(aFrom.bX(), aFrom.bY(), aTo.bX(), aTo.bY(), scaled(aFont.fHeight),
                     aText.fWidth, scaled(aText.fAscent), scaled(aText.fDescent), aPos,
                     aText.fGap1X, aText.fGap1Y, aText.fGap2X, aText.fGap2Y, aText.fBaseX,
                     aText.fBaseY, aText.fCornerX, aText.fCornerY, aText.fAngle);
}

void DrawSegmentText(TQDXDraw& drw, const QString& aText, const TSegmentFont& aFont, double aRatio,
                     int64_t aX, int64_t aY, float aAngle) {
    if (drw.kC == nullptr || aText.isEmpty()) return;
    QPainter& canvas = *drw.kC;
    // Stroke-and-fill of a glyph with no stroke width is its fill.
    const TScreenFont font(aFont.fName, aFont.fBold, aFont.fItalic,
                           aFont.HeightMM() * drw.MMyToPto() * aRatio);
    drw.kP.fColor = aFont.fColor;
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.fAntiAlias = true;
    drw.kP.fIntervals.clear();
    drw.kP.Apply(canvas);
    canvas.save();
    canvas.translate(SegmentPixels(aX, drw) + drw.DSX(), SegmentPixels(aY, drw) + drw.DSY());
    // Turning after the move keeps aX, aY as the fixed point of the text at any angle.
    if (aAngle != 0) canvas.rotate(SegmentDegrees(aAngle));
    // Qt writes text in the pen's colour; set after save(), it is undone by restore().
    canvas.setPen(QColor::fromRgba(aFont.fColor));
    // DrawAtTop places the top edge, so going up by the ascent puts the baseline on the origin.
    font.DrawAtTop(canvas, aText, 0, -font.Ascent());
    canvas.restore();
}

void PrintSegmentText(TQDXDraw& drw, const QString& aText, const TSegmentFont& aFont, double aRatio,
                      int64_t aX, int64_t aY, float aAngle) {
    if (aText.isEmpty()) return;
    const QFont font = PrintFont(drw, aFont.fName, aFont.HeightMM(), aRatio, aFont.fBold,
                                 aFont.fItalic, aFont.fUnderline);
    // Tenths of a degree, counted against the direction of the screen's rotate: an angle of π/2
    // gives 90 degrees, hence -900.
    const auto escapement =
        aAngle != 0 ? static_cast<int32_t>(RoundHalfEven(-10 * SegmentDegrees(aAngle))) : 0;
    // The position is rounded to whole pixels before the offset is added, where the screen keeps
    // fractions.
    PrintText(drw, font, aFont.fColor,
              static_cast<int32_t>(RoundHalfEven(SegmentPixels(aX, drw))) + drw.DX(),
              static_cast<int32_t>(RoundHalfEven(SegmentPixels(aY, drw))) + drw.DY(), aText,
              escapement);
}

} // namespace qdx::vcl
