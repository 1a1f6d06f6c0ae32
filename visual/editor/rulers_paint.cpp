// The rulers, the guides dragged from them and the label's reference lines.

#include "runtime/core/units.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/rulers.h"
#include "visual/editor/sel_colors.h"
#include "visual/render/draw.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qdx::vcl {
namespace {

struct TRulerStep {
    // The step in display units; fField is the surface's member that receives its length in
    // pixels.
    float fValue;
    float TQDXBackEditor::*fField;
};

// Minor-step candidates by display unit, each with the field that records its length.
std::vector<TRulerStep> MinorSteps(TQDXUnits aUnit) {
    // Each list runs from the smallest step up, because CheckTickPos takes the first one that is
    // long enough on the screen.
    switch (aUnit) {
    case TQDXUnits::unMM:
        return {{0.5f, &TQDXBackEditor::pos05},
                {1, &TQDXBackEditor::pos1},
                {2, &TQDXBackEditor::pos2},
                {5, &TQDXBackEditor::pos5},
                {10, &TQDXBackEditor::pos10}};
    case TQDXUnits::unINCH:
        return {{0.1f, &TQDXBackEditor::pos01}, {0.2f, &TQDXBackEditor::pos02},
                {0.5f, &TQDXBackEditor::pos05}, {1, &TQDXBackEditor::pos1},
                {2, &TQDXBackEditor::pos2},     {5, &TQDXBackEditor::pos5},
                {10, &TQDXBackEditor::pos10}};
    case TQDXUnits::unCM:
        return {{0.2f, &TQDXBackEditor::pos02}, {0.5f, &TQDXBackEditor::pos05},
                {1, &TQDXBackEditor::pos1},     {2, &TQDXBackEditor::pos2},
                {5, &TQDXBackEditor::pos5},     {10, &TQDXBackEditor::pos10}};
    default:
        return {{0.1f, &TQDXBackEditor::pos01}, {0.2f, &TQDXBackEditor::pos02},
                {0.5f, &TQDXBackEditor::pos05}, {1, &TQDXBackEditor::pos1},
                {2, &TQDXBackEditor::pos2},     {5, &TQDXBackEditor::pos5},
                {10, &TQDXBackEditor::pos10},   {50, &TQDXBackEditor::pos50},
                {100, &TQDXBackEditor::pos100}};
    }
}

// The surface's size and the thickness of each ruler (0 for a hidden one).
struct TRulerFrame {
    // The order counts: RulerFrame fills these by position, and the painting methods unpack them
    // the same way.
    int32_t cw, ch, lw, tw, rw, bw;
};

TRulerFrame RulerFrame(const TQDXBackEditor& aSurface) {
    const TQDXDimScroll& d = aSurface.DScroll();
    return {aSurface.width(), aSurface.height(), d.lRuler, d.tRuler, d.rRuler, d.bRuler};
}

// Whole multiples within a thousandth count as whole: positions are sums of float steps.
bool IsWhole(double aValue) {
    // The float 0.2 times 5 is about 1.000000015, which an exact comparison would reject.
    return std::fabs(aValue - std::round(aValue)) < 0.001;
}

QColor RulerOpaque(const QColor& aColor) {
    // Works on a copy, so the stored setting keeps its own alpha.
    QColor color = aColor;
    color.setAlpha(255);
    return color;
}

// The guide's marks on the shown rulers: filled triangles pointing at the guide.
void FillGuideMarks(QPainter& aCanvas, const QColor& aColor, const std::vector<QPolygonF>& aMarks) {
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing, true);
    aCanvas.setPen(Qt::NoPen);
    aCanvas.setBrush(RulerOpaque(aColor));
    for (const QPolygonF& mark : aMarks)
        aCanvas.drawPolygon(mark);
    aCanvas.restore();
}

// A guide position as text: up to one decimal.
QString AlignText(int64_t aThousandths) {
    // Divides to tenths, rounds, then drops a zero decimal: 12345 gives 123.45, then 123 and
    // "12.3", while 10000 gives "10.0" and so "10".
    return QString::number(std::round(aThousandths / 100.0) / 10.0, 'f', 1)
        .remove(QRegularExpression(QStringLiteral("\\.0$")));
}

} // namespace

// Chooses the tick step fIncS, the label step aPosT and the end maxUnit for one direction. The
// results are fields shared by both directions, so PaintRulerTicks calls this before each of its
// loops.
void TQDXBackEditor::CheckTickPos(bool aVertical) {
    const TQDXUnits unit = fEditor->Units();
    // With false the conversion gives the length of v in pixels; PaintRulerTicks passes true to
    // get a position on the surface.
    const auto rulerLen = [&](float v) {
        return aVertical ? CoordDY(false, v) : CoordDX(false, v);
    };
    const float farEdge = aVertical ? WorldY(height()) : WorldX(width());
    const float labelSize =
        GetValue(aVertical ? fDScroll.bHLab : fDScroll.bWLab, unit) * fEditor->DrawScale();
    // The scale ends at the edge of the surface or of the label, whichever comes first.
    maxUnit = std::min(farEdge, labelSize);
    pos100 = pos50 = pos10 = pos5 = pos2 = pos1 = pos01 = pos02 = pos05 = -1;
    // Stays when no candidate is 5 pixels long. On a scale shorter than 1000 units this leaves the
    // tick at zero alone.
    fIncS = 1000;
    for (const TRulerStep& step : MinorSteps(unit)) {
        const int32_t length = rulerLen(step.fValue);
        // Ticks closer than 5 pixels would run together. At 8 pixels per millimetre 0.5 gives 4
        // and is passed over, 1 gives 8 and is taken.
        if (length >= 5) {
            // Only the chosen step's field gets a length; the others keep the -1 set above.
            this->*step.fField = static_cast<float>(length);
            fIncS = step.fValue;
            break;
        }
    }
    for (float candidate : {0.1f, 0.2f, 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 50.0f, 100.0f}) {
        // A label needs a tick under it. Steps of 0.2 meet multiples of 0.5 only at whole numbers,
        // and steps of 2 meet multiples of 5 only at tens, so the next candidate is tried instead.
        if ((candidate == 0.5f && fIncS == 0.2f) || (candidate == 5.0f && fIncS == 2.0f)) continue;
        // Leaves room for the numbers. At 8 pixels per millimetre 2 gives 16, too short, and 5
        // gives 40, so every fifth tick of a step of 1 has a number.
        if (rulerLen(candidate) >= 21) {
            aPosT = candidate;
            break;
        }
    }
}

void TQDXBackEditor::PaintRulers(QPainter& aCanvas) {
    const TQDXRulers& rulers = *fEditor->Rulers();
    const TQDXShowRulers shown = rulers.Visible();
    if (shown.IsEmpty()) return;
    const auto [cw, ch, lw, tw, rw, bw] = RulerFrame(*this);
    const QColor band = RulerOpaque(rulers.Color());
    // The bands go down before the ticks and marks. Each runs the full length of its side, so the
    // corners are covered too.
    if (shown.Contains(TQDXShowRuler::rvLeft)) aCanvas.fillRect(QRect(0, 0, lw, ch), band);
    if (shown.Contains(TQDXShowRuler::rvRight)) aCanvas.fillRect(QRect(cw - rw, 0, rw, ch), band);
    if (shown.Contains(TQDXShowRuler::rvTop)) aCanvas.fillRect(QRect(0, 0, cw, tw), band);
    if (shown.Contains(TQDXShowRuler::rvBottom)) aCanvas.fillRect(QRect(0, ch - bw, cw, bw), band);
    const QFont& source = rulers.Font();
    // Takes over family, bold and italic; other attributes of the font setting, such as underline,
    // don't reach the rulers.
    QFont font(source.family());
    font.setBold(source.bold());
    font.setItalic(source.italic());
    // The font's size in pixels at 96 dpi.
    const int size =
        source.pixelSize() > 0 ? source.pixelSize() : qRound(source.pointSizeF() * 96.0 / 72.0);
    // pixelSize() is -1 for a font set in points; 9 points then count as 12 pixels. The lower
    // bound is there because Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, ScalePos(size, fDPIY)));
    const QFontMetricsF metrics(font);
    // Negative, as the ascent is the larger part. Subtracting h / 2 from a centre line gives the
    // baseline: with ascent 9 and descent 2, h is -7 and the baseline lies 3.5 below the centre,
    // with 5.5 of text on either side.
    const float h = static_cast<float>(metrics.descent() - metrics.ascent());
    const QColor textColor = RulerOpaque(rulers.FontColor());
    // The thickness decides here, not the set of shown sides; one call serves both rulers of a
    // direction.
    if (lw >= 1 || rw >= 1) PaintLeftRightRuler(aCanvas, band, h, font, textColor);
    if (tw >= 1 || bw >= 1) PaintTopBottomRuler(aCanvas, band, h, font, textColor);
}

void TQDXBackEditor::PaintRulerTicks(QPainter& aCanvas, bool aVertical, float h, const QFont& aFont,
                                     const QColor& aText) {
    const TQDXRulers& rulers = *fEditor->Rulers();
    // Plain names rather than a structured binding: the lambdas below capture them, which the
    // sanitizer build's clang 14 does not allow for bindings.
    const TRulerFrame frame = RulerFrame(*this);
    const int32_t cw = frame.cw, ch = frame.ch, lw = frame.lw, tw = frame.tw, rw = frame.rw,
                  bw = frame.bw;
    // Near and far rulers of this direction: left and right, or top and bottom.
    const int32_t nearW = aVertical ? lw : tw;
    const int32_t farW = aVertical ? rw : bw;
    // One thickness and its middle c serve both rulers; the far one counts only when the near one
    // is hidden.
    const int32_t r = nearW >= 1 ? nearW : farW;
    const int32_t c = r / 2;
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is a cosmetic pen: one pixel wide whatever the transform.
    aCanvas.setPen(QPen(RulerOpaque(rulers.TickColor()), 0));
    aCanvas.setFont(aFont);
    const QFontMetricsF metrics(aFont);
    // Has to run before the loop, which reads the steps and the end of the scale from its fields.
    CheckTickPos(aVertical);
    // The tick of length aLength at the position p, from the inner edge outwards.
    const auto tick = [&](int32_t p, int32_t aLength) {
        // Drawn on both rulers when both are shown, mirrored so that the ticks grow away from the
        // drawing.
        if (nearW >= 1) {
            if (aVertical)
                aCanvas.drawLine(QPointF(lw, p), QPointF(lw - aLength, p));
            else
                aCanvas.drawLine(QPointF(p, tw), QPointF(p, tw - aLength));
        }
        if (farW >= 1) {
            if (aVertical)
                aCanvas.drawLine(QPointF(cw - rw, p), QPointF(cw - rw + aLength, p));
            else
                aCanvas.drawLine(QPointF(p, ch - bw), QPointF(p, ch - bw + aLength));
        }
    };
    const auto label = [&](int32_t p, const QString& aNumber) {
        const qreal w = metrics.horizontalAdvance(aNumber);
        // The text takes its colour from the pen, so the tick pen is put back for the ticks that
        // follow.
        const QPen tickPen = aCanvas.pen();
        aCanvas.setPen(aText);
        if (aVertical) {
            if (nearW >= 1) aCanvas.drawText(QPointF(c - w / 2, p - h / 2), aNumber);
            if (farW >= 1) aCanvas.drawText(QPointF(cw - c - w / 2, p - h / 2), aNumber);
        } else {
            if (nearW >= 1) aCanvas.drawText(QPointF(p - w / 2, c - h / 2), aNumber);
            if (farW >= 1) aCanvas.drawText(QPointF(p - w / 2, ch - c - h / 2), aNumber);
        }
        aCanvas.setPen(tickPen);
    };
    // Has no condition of its own and ends at one of the two breaks. Positions are multiplied out
    // from i rather than added up, so rounding errors don't pile up along the scale.
    for (int64_t i = 0;; ++i) {
        posL = static_cast<double>(i) * fIncS;
        if (posL > maxUnit) break;
        const int32_t p = aVertical ? CoordDY(true, static_cast<float>(posL))
                                    : CoordDX(true, static_cast<float>(posL));
        // Past the bottom (right) ruler nothing more shows.
        if (aVertical ? bw >= 1 && p > ch - bw : rw >= 1 && p > cw - r) break;
        // Skipped without ending the loop, since later positions lie further along and can still
        // show.
        if (p < r) continue;
        // Before any label step has qualified the ticks carry no numbers.
        if (aPosT > 0 && IsWhole(posL / aPosT)) {
            // Short, to leave room for the number beside it.
            tick(p, 3);
            // With a label step of 0.5 the numbers read 0, 0.5, 1, 1.5: a decimal appears only
            // where it is needed.
            const bool decimals = aPosT < 1 && !IsWhole(posL);
            label(p, QString::number(posL, 'f', decimals ? 1 : 0));
        } else {
            // Among ticks without a number, whole units stand out with twice the length.
            tick(p, IsWhole(posL) ? 8 : 4);
        }
    }
    aCanvas.restore();
}

void TQDXBackEditor::PaintLeftRightRuler(QPainter& aCanvas, const QColor&, float h,
                                         const QFont& aFont, const QColor& aText) {
    const TQDXRulers& rulers = *fEditor->Rulers();
    const TQDXLabelVCL* label = fEditor->Kestro();
    const auto [cw, ch, lw, tw, rw, bw] = RulerFrame(*this);
    // A negative first value means there is no band to draw. Values 3 and 4 are the vertical
    // extent used here; PaintTopBottomRuler uses 1 and 2.
    if (rulers.ShowSize() && label != nullptr && label->SizeSelection(1) >= 0) {
        aSize1 = label->SizeSelection(3);
        aSize2 = label->SizeSelection(4);
        int32_t y1 = CoordDY(true, aSize1);
        int32_t y2 = CoordDY(true, aSize2);
        const QColor color = RulerOpaque(rulers.SizeColor());
        const int32_t limit = bw >= 1 ? ch - bw : ch;
        // Keeps the band from running into the bottom ruler.
        if (bw >= 1) y2 = std::min(y2, ch - bw);
        if (lw >= 1) {
            y1 = std::max(y1, static_cast<int32_t>(lw));
            if (y1 < limit)
                aCanvas.fillRect(QRect(QPoint(lw - 2, y1), QPoint(lw - 1, y2 - 1)), color);
        }
        if (rw >= 1) {
            y1 = std::max(y1, static_cast<int32_t>(tw));
            if (y1 < limit)
                aCanvas.fillRect(QRect(QPoint(cw - rw, y1), QPoint(cw - rw + 1, y2 - 1)), color);
        }
    }
    // Painted over the size band; the guide's mark comes after both and lies on top.
    PaintRulerTicks(aCanvas, true, h, aFont, aText);
    if (rulers.ShowAlign()) {
        // The guide is stored in thousandths, so 10000 stands for 10 display units.
        const int32_t y = CoordDY(true, rulers.AlignTop / 1000.0f);
        // Both ends count, so a guide exactly at a ruler's inner edge still has its mark, though
        // DrawAlignLines draws no line there.
        if (tw <= y && y <= ch - bw) {
            std::vector<QPolygonF> marks;
            if (lw >= 1)
                marks.push_back(
                    QPolygonF({{lw - 2.0, 1.0 * y}, {lw - 8.0, y - 4.0}, {lw - 8.0, y + 4.0}}));
            if (rw >= 1) {
                // Mirror image of the left mark: the tip lies 2 pixels inside the ruler, the base
                // 8.
                const double x = cw - rw;
                marks.push_back(QPolygonF({{x + 2, 1.0 * y}, {x + 8, y - 4.0}, {x + 8, y + 4.0}}));
            }
            FillGuideMarks(aCanvas, fEditor->SelectionColors()->Align(), marks);
        }
    }
}

void TQDXBackEditor::PaintTopBottomRuler(QPainter& aCanvas, const QColor&, float h,
                                         const QFont& aFont, const QColor& aText) {
    const TQDXRulers& rulers = *fEditor->Rulers();
    const TQDXLabelVCL* label = fEditor->Kestro();
    const auto [cw, ch, lw, tw, rw, bw] = RulerFrame(*this);
    const int32_t r = tw >= 1 ? tw : bw;
    if (rulers.ShowSize() && label != nullptr && label->SizeSelection(1) >= 0) {
        aSize1 = label->SizeSelection(1);
        aSize2 = label->SizeSelection(2);
        // Starts no earlier than the ruler's thickness, which keeps the band out of the corner.
        const int32_t x1 = std::max(CoordDX(true, aSize1), r);
        int32_t x2 = CoordDX(true, aSize2);
        if (rw >= 1) x2 = std::min(x2, cw - rw);
        const QColor color = RulerOpaque(rulers.SizeColor());
        if (x1 < (rw >= 1 ? cw - rw : cw)) {
            // A QRect made of two points includes both, hence the - 1: the strip covers the two
            // rows next to the drawing and ends one pixel before x2.
            if (tw >= 1) aCanvas.fillRect(QRect(QPoint(x1, tw - 2), QPoint(x2 - 1, tw - 1)), color);
            if (bw >= 1)
                aCanvas.fillRect(QRect(QPoint(x1, ch - bw), QPoint(x2 - 1, ch - bw + 1)), color);
        }
    }
    PaintRulerTicks(aCanvas, false, h, aFont, aText);
    // The marks and the corner numbers both belong to the guides, so nothing further is drawn
    // without them.
    if (!rulers.ShowAlign()) return;
    const int32_t x = CoordDX(true, rulers.AlignLeft / 1000.0f);
    if (lw <= x && x <= cw - rw) {
        std::vector<QPolygonF> marks;
        if (tw >= 1)
            marks.push_back(
                QPolygonF({{1.0 * x, tw - 2.0}, {x - 4.0, tw - 8.0}, {x + 4.0, tw - 8.0}}));
        if (bw >= 1) {
            const double y = ch - bw;
            marks.push_back(QPolygonF({{1.0 * x, y + 2}, {x - 4.0, y + 8}, {x + 4.0, y + 8}}));
        }
        FillGuideMarks(aCanvas, fEditor->SelectionColors()->Align(), marks);
    }
    // The corner exists only where the left and top rulers meet. It shows the two guide positions,
    // AlignLeft in the upper half and AlignTop in the lower.
    if (lw >= 1 && tw >= 1) {
        const QFontMetricsF metrics(aFont);
        const float t = std::fabs(h);
        const QString left = AlignText(rulers.AlignLeft);
        const QString top = AlignText(rulers.AlignTop);
        aCanvas.save();
        aCanvas.setFont(aFont);
        aCanvas.setPen(RulerOpaque(fEditor->SelectionColors()->AlignText()));
        // For a ruler 18 thick and a text height of 7 the baselines come to (9 + 7) / 2 - 2 = 6
        // and 9 + (7 + 9) / 2 - 2 = 15, one in each half.
        aCanvas.drawText(
            QPointF((lw - metrics.horizontalAdvance(left)) / 2, (tw / 2.0f + t) / 2 - 2), left);
        aCanvas.drawText(
            QPointF((lw - metrics.horizontalAdvance(top)) / 2, tw / 2.0f + (t + tw / 2.0f) / 2 - 2),
            top);
        aCanvas.restore();
    }
}

void TQDXBackEditor::DrawAlignLines(QPainter& aCanvas) {
    const TQDXRulers& rulers = *fEditor->Rulers();
    if (!rulers.ShowAlign()) return;
    const auto [w, h, lw, tw, rw, bw] = RulerFrame(*this);
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(RulerOpaque(fEditor->SelectionColors()->Align()), 1);
    // Counted in pen widths; with a pen of 1 that is 4 pixels on and 4 off.
    pen.setDashPattern({4, 4});
    aCanvas.setPen(pen);
    const int32_t x = CoordDX(true, rulers.AlignLeft / 1000.0f);
    // Strictly inside the rulers, and the line runs from one ruler's inner edge to the other's, so
    // no band is drawn over.
    if (lw < x && x < w - rw) aCanvas.drawLine(QPointF(x, tw), QPointF(x, h - bw));
    const int32_t y = CoordDY(true, rulers.AlignTop / 1000.0f);
    if (tw < y && y < h - bw) aCanvas.drawLine(QPointF(lw, y), QPointF(w - rw, y));
    aCanvas.restore();
}

void TQDXBackEditor::DrawRefLines(QPainter& aCanvas, TQDXDraw& aDrw) {
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr || label->NumRefLines() == 0) return;
    // The paint object belongs to aDrw and is changed in place; these values are still there after
    // the call.
    TQDXPaint& paint = aDrw.kP;
    paint.fAntiAlias = false;
    paint.fStyle = TPaintStyle::psStroke;
    // Dash and gap have the same length.
    paint.fIntervals = {aDrw.w05, aDrw.w05};
    paint.fPhase = 1;
    paint.fColor = RulerOpaque(fEditor->SelectionColors()->RefLine()).rgba();
    paint.fStrokeWidth = 0;
    // Comes after the settings above, as it carries them over to the canvas for the lines below.
    paint.Apply(aCanvas);
    // Reference lines are numbered from 1, so the count itself is a valid number.
    for (int32_t i = 1; i <= label->NumRefLines(); ++i) {
        const TQDXRefLine line = label->GetRefLine(i);
        // Both ends get the same offsets, which shifts the line without changing its length or
        // slope.
        aCanvas.drawLine(QPointF(line.DrawX1(aDrw) + aDrw.DSX(), line.DrawY1(aDrw) + aDrw.DSY()),
                         QPointF(line.DrawX2(aDrw) + aDrw.DSX(), line.DrawY2(aDrw) + aDrw.DSY()));
    }
}

} // namespace qdx::vcl
