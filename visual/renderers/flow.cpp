/*
 * Builds the outline of a flowchart shape inside a box and draws it, with its wrapped text, on
 * screen and paper. CalcValues wraps the text into aTxtPoints, which Draw and Print then step
 * through, so it has to run again after a change of text, font or size. FlowOutline holds the path
 * geometry both targets share, and ScreenShape and GetPrintPath add the kinds made of a plain
 * rectangle, ellipse or stadium. Both targets ink the shape first and write the text over it.
 */
#include "visual/renderers/flow.h"

#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/print_text.h"
#include "visual/render/text_metrics.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/item_text.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <QPainter>

namespace qdx::vcl {

namespace {

using enum TQDXFlowType;

// The corners and measures of a shape's box, named as the outlines use them.
struct TFlowBox {
    explicit TFlowBox(const QRectF& aBox)
        : x1(aBox.left()), y1(aBox.top()), x2(aBox.right()), y2(aBox.bottom()), w(aBox.width()),
          h(aBox.height()), mx(x1 + w / 2), my(y1 + h / 2) {}
    // The order matters: members initialise as declared, and mx and my are computed from x1, y1, w
    // and h. A box from (0, 0) to (120, 80) has its middle at (60, 40).
    double x1, y1, x2, y2, w, h, mx, my;
};

QPainterPath FlowPolyline(std::initializer_list<QPointF> aPoints, bool aClosed) {
    QPainterPath path;
    // addPolygon starts a new figure and leaves it open, so closing it is up to the flag.
    path.addPolygon(QPolygonF(aPoints));
    if (aClosed) path.closeSubpath();
    return path;
}

// The lower edge of a document from (x1, y2) to (aRight, y2): two quadratic waves h/6 off the
// edge.
void FlowWave(QPainterPath& aPath, const TFlowBox& b, double aRight) {
    // The move starts a fresh figure, so in a multi-document nothing joins the wave to the sheets
    // added before it.
    aPath.moveTo(b.x1, b.y2);
    // A quadratic swings half as far as its control point: with h = 60 the control lies 10 below
    // the edge and the curve dips 5 below it, outside the box.
    aPath.quadTo(b.x1 + b.w / 4, b.y2 + b.h / 6, b.mx, b.y2);
    // Only the end follows aRight; the control point stays measured from the box's right side.
    aPath.quadTo(b.x2 - b.w / 4, b.y2 - b.h / 6, aRight, b.y2);
}

// The multi-document's back and middle sheets, each a closed figure of its own.
void FlowSheets(QPainterPath& aPath, const TFlowBox& b, double m) {
    // Each sheet is traced as a band m wide along its top and right side, which is all that the
    // sheet in front leaves visible.
    const double x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
    aPath.addPath(FlowPolyline({{x1 + 2 * m, y1},
                                {x2, y1},
                                {x2, y2 - 2 * m},
                                {x2 - m, y2 - 2 * m},
                                {x2 - m, y1 + m},
                                {x1 + 2 * m, y1 + m},
                                {x1 + 2 * m, y1}},
                               true));
    aPath.addPath(FlowPolyline({{x1 + m, y1 + m},
                                {x2 - m, y1 + m},
                                {x2 - m, y2 - m},
                                {x2 - 2 * m, y2 - m},
                                {x2 - 2 * m, y1 + 2 * m},
                                {x1 + m, y1 + 2 * m},
                                {x1 + m, y1 + m}},
                               true));
}

// The outline of every kind drawn as a path, one geometry for the screen, the exports and paper.
QPainterPath FlowOutline(TQDXFlowType aType, const TFlowBox& b) {
    const double x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2, w = b.w, h = b.h, mx = b.mx, my = b.my;
    QPainterPath path;
    switch (aType) {
    case ftDocument:
        FlowWave(path, b, x2);
        path.lineTo(x2, y1);
        path.lineTo(x1, y1);
        path.lineTo(x1, y2);
        break;
    case ftMultiDocument: {
        // The offset comes from the width in both directions: a box 300 wide gives m = 10, so the
        // front sheet ends 20 short of the right side and starts 20 below the top.
        const double m = w / 30;
        FlowSheets(path, b, m);
        FlowWave(path, b, x2 - 2 * m);
        path.lineTo(x2 - 2 * m, y1 + 2 * m);
        path.lineTo(x1, y1 + 2 * m);
        path.lineTo(x1, y2);
        break;
    }
    case ftDecision:
        return FlowPolyline({{mx, y1}, {x2, my}, {mx, y2}, {x1, my}, {mx, y1}}, false);
    case ftData:
        // The slant takes an eighth of the width: in a box 80 wide the top edge starts at 10 and
        // the bottom edge ends at 70.
        return FlowPolyline(
            {{x1 + w / 8, y1}, {x2, y1}, {x2 - w / 8, y2}, {x1, y2}, {x1 + w / 8, y1}}, false);
    case ftDatabase: {
        // The sides stop e short of the box so that the curves just reach it: with h = 200 they
        // end at 10, the control point lies at -10, and the curve peaks at 0.
        const double e = h / 20;
        path.moveTo(x1, y2 - e);
        path.lineTo(x1, y1 + e);
        path.quadTo(mx, y1 - e, x2, y1 + e);
        path.lineTo(x2, y2 - e);
        path.quadTo(mx, y2 + e, x1, y2 - e);
        path.closeSubpath();
        break;
    }
    case ftManualInput:
        return FlowPolyline({{x1, y1 + h / 8}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1 + h / 8}},
                            true);
    case ftManualOperation:
        return FlowPolyline({{x1, y1}, {x2, y1}, {x2 - w / 8, y2}, {x1 + w / 8, y2}, {x1, y1}},
                            true);
    case ftPreparation:
        return FlowPolyline({{x1 + w / 4, y1},
                             {x2 - w / 4, y1},
                             {x2, my},
                             {x2 - w / 4, y2},
                             {x1 + w / 4, y2},
                             {x1, my}},
                            true);
    case ftStart:
        path = FlowPolyline(
            {{x1 + w / 8, y1}, {x2 - w / 8, y1}, {x2, my}, {x2 - w / 8, y2}, {x1 + w / 8, y2}},
            false);
        // The controls lie on the box's left side but the curve stays w/32 inside it: with w = 320
        // it leaves from 40 and comes no nearer than 10.
        path.cubicTo(x1, y2 - h / 4, x1, y1 + h / 4, x1 + w / 8, y1);
        path.closeSubpath();
        break;
    case ftStep:
        return FlowPolyline(
            {{x1, y1}, {x2 - w / 8, y1}, {x2, my}, {x2 - w / 8, y2}, {x1, y2}, {x1 + w / 8, my}},
            true);
    case ftEnd:
        path.moveTo(x1, y1);
        path.lineTo(x2 - w / 8, y1);
        path.cubicTo(x2, y1 + h / 4, x2, y2 - h / 4, x2 - w / 8, y2);
        path.lineTo(x1, y2);
        // The left side is notched inward by an eighth of the width at mid-height, as in ftStep.
        path.lineTo(x1 + w / 8, my);
        path.closeSubpath();
        break;
    // A kind without a case gives an empty path.
    default:
        break;
    }
    return path;
}

// A figure drawn whole: rectangle or ellipse over the box.
QPainterPath FlowFigure(TQDXFlowType aType, const QRectF& aBox) {
    QPainterPath path;
    // Only the ellipse is told apart; the process and the predefined process both get the
    // rectangle.
    if (aType == ftEllipse)
        path.addEllipse(aBox);
    else
        path.addRect(aBox);
    return path;
}

} // namespace

void TQDXFlow::CalcValues(int16_t aMode) {
    TQDXBaseFlow::CalcValues(aMode);
    TQDXCalc::FontSettings(fFontName, fFontHeight, fBold, fItalic, fAscent, fDescent, fPosUnderline,
                           fLineSize, fRatio);
    const int32_t px = GetBasePadX(), py = GetBasePadY();
    // Doubled in 64 bits: a padding of 1,500,000,000 gives 3,000,000,000, which would overflow 32
    // bits before the check below could see it.
    const int64_t width = BaseScaleWidth() - 2 * int64_t{px};
    const int64_t height = BaseScaleHeight() - 2 * int64_t{py};
    // The wrap adds sizes and paddings up in 32 bits; a document may store any padding, and
    // text beyond half a kilometre is not laid out.
    constexpr int64_t kLimit = int64_t{1} << 29;
    // Both signs are tested. Three values at the limit of 536,870,912 add up to 1,610,612,736,
    // which still fits in 32 bits.
    const auto beyond = [](int64_t aValue) { return aValue < -kLimit || aValue > kLimit; };
    if (beyond(width) || beyond(height) || beyond(px) || beyond(py)) {
        // Emptied rather than kept, or Draw and Print would go on writing the lines of an earlier
        // layout.
        aTxtPoints.clear();
        return;
    }
    // The casts lose nothing, since both sizes have passed the limit check.
    TQDXCalc::CalcFlowTxtPoints(fText, nullptr, aTxtPoints, static_cast<int32_t>(width),
                                static_cast<int32_t>(height), px, py, fFlowType, GetScaleX());
}

QPainterPath TQDXFlow::GetPath(const QRectF& aBox) const {
    switch (fFlowType) {
    case ftTerminator:
    case ftProcess:
    case ftPredefined:
    case ftEllipse:
        return {};
    default:
        return FlowOutline(fFlowType, TFlowBox(aBox));
    }
}

QPainterPath TQDXFlow::GetPrintPath(const QRectF& aBox) const {
    const TFlowBox b(aBox);
    QPainterPath path;
    switch (fFlowType) {
    case ftTerminator:
        // A stadium, as on screen.
        return RoundRectPath(aBox, b.h / 2, b.h / 2);
    case ftProcess:
    case ftPredefined:
    case ftEllipse:
        return FlowFigure(fFlowType, aBox);
    default:
        // Only the last figure can still be open here; the sheets of a multi-document were closed
        // one by one.
        path = FlowOutline(fFlowType, b);
        break;
    }
    // The last figure is closed, whatever the screen does with it.
    if (!path.isEmpty()) path.closeSubpath();
    return path;
}

QPainterPath TQDXFlow::ScreenShape(const QRectF& aBox) const {
    switch (fFlowType) {
    case ftTerminator:
        // Half the height as both radii rounds the ends into half circles: a height of 40 gives a
        // radius of 20.
        return RoundRectPath(aBox, aBox.height() / 2, aBox.height() / 2);
    case ftProcess:
    case ftPredefined:
    case ftEllipse:
        return FlowFigure(fFlowType, aBox);
    default:
        return GetPath(aBox);
    }
}

QPainterPath TQDXFlow::InnerLines(const QRectF& aBox) {
    const TFlowBox b(aBox);
    QPainterPath lines;
    // Each line stands a fifteenth of the width inside its side: in a box 150 wide, at 10 and 140.
    for (const double x : {b.x1 + b.w / 15, b.x2 - b.w / 15}) {
        lines.moveTo(x, b.y1);
        lines.lineTo(x, b.y2);
    }
    return lines;
}

void TQDXFlow::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    const QRectF box = ScreenBox(*this, drw).normalized();
    QPainterPath shape = ScreenShape(box);
    // Qt's default odd-even rule would leave holes wherever a path covers itself.
    shape.setFillRule(Qt::WindingFill);
    DrawOutlinedShape(drw, *this, fLineType, shape);
    // Unlike paper, the screen leaves the inner lines out when the pen has no width.
    if (fFlowType == ftPredefined && GetPenWidth() > 0)
        DrawOutline(drw, *this, fLineType, InnerLines(box));
    if (fText.isEmpty()) return;

    const TScreenFont font(fFontName, fBold, fItalic, GetFontHeight() * drw.MMyToPto() * fRatio);
    QPainter& canvas = *drw.kC;
    // Paired with the restore below; a return added between the two would leave the painter
    // shifted for whatever is drawn next.
    canvas.save();
    // The line positions count from the padded corner, so the painter's origin is moved there.
    canvas.translate(box.left() + fOwner->GetDrawValue(int64_t{GetBasePadX()}, drw.Dpix()),
                     box.top() + fOwner->GetDrawValue(int64_t{GetBasePadY()}, drw.Dpiy()));
    // The text draws as a text item would, whatever pen the outline left.
    drw.FreshPens();
    DrawTextLines(drw, canvas, font, *fOwner, fText, aTxtPoints, fAscent, fPosUnderline, fUnderline,
                  fFontColor);
    canvas.restore();
}

void TQDXFlow::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    const QRectF box = PrintBox(*this, drw).normalized();
    QPainterPath path = GetPrintPath(box);
    path.setFillRule(Qt::WindingFill);
    PrintOutlinedShape(drw, *this, fLineType, path);
    if (fFlowType == ftPredefined) {
        // The inner lines appear even without an outline, then one pixel wide.
        const float width = GetPenWidth();
        // Colour, pattern, width and cap are all set anew, so the lines do not depend on how the
        // outline left the pen.
        drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(GetColor())));
        AdjustPrintLineType(drw, width, fLineType);
        SetQPenWidth(drw.aP, drw.DrawBasePtoX(width));
        drw.aP.setCapStyle(Qt::FlatCap);
        StrokePathInView(*drw.aG, InnerLines(box), drw.aP);
    }
    if (fText.isEmpty()) return;

    const QFont font =
        PrintFont(drw, fFontName, GetFontHeight(), fRatio, fBold, fItalic, fUnderline);
    drw.FreshPens();
    drw.ResetMatrix(drw.State());
    // Rounded once the padding is added, which gives the text a corner at a whole pixel.
    const auto x0 = static_cast<int32_t>(
        RoundHalfEven(box.left() + fOwner->GetDrawValue(int64_t{GetBasePadX()}, drw.Dpix())));
    const auto y0 = static_cast<int32_t>(
        RoundHalfEven(box.top() + fOwner->GetDrawValue(int64_t{GetBasePadY()}, drw.Dpiy())));
    // Each line's offset is converted from the text's corner, not from the line before it, so
    // rounding does not build up down the text.
    for (const TQDXTxtInf& line : aTxtPoints)
        PrintText(drw, font, fFontColor, x0 + TQDXPto::GetDraw(line.bX, drw.Dpix()),
                  y0 + TQDXPto::GetDraw(line.bY, drw.Dpiy()), LineText(fText, line));
}

} // namespace qdx::vcl
