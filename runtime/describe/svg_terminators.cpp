// The terminator elements at the open ends of lines.

#include "runtime/core/units.h"
#include "runtime/describe/svg.h"
#include "runtime/describe/svg_outline.h"
#include "runtime/geometry/draw2d.h"

namespace qdx {

namespace {

// The opening every item passes; a damaged dimension style may hand over 0 or less.
constexpr int16_t kItemOpening = 8;

// Joins the elements when a terminator needs more than one, as the open arrow and the cross do; it
// goes between them and not after the last.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// Builds the markup of one terminator at (p1x, p1y), aTerm across. The second point matters to the
// two arrow types alone, which need it for their direction. The lambdas write the opening of an
// element, and the chosen case completes it with a fill and the shared tail.
QString TExSVG::DrawTerm(TQDXTermType aType, TQDXExportSVG ExportType, float p1x, float p1y,
                         float p2x, float p2y, float pW, float Factor, float aTerm,
                         TAlphaColor Color, TAlphaColor FillColor, int16_t aOpen, bool IsArc) {
    // Positions and sizes all go through this one conversion, so they stay in the same scale; the
    // stroke width below is converted separately, in millimetres.
    const auto v = [&](float aValue) { return GetVal(aValue, Factor, ExportType); };
    const float x = p1x, y = p1y, s = aTerm, h = s / 2;
    // Ends with the closing of the element, so it has to come last in whatever uses it.
    const QString tail = GetLineColor(Color) + QStringLiteral(" stroke-width=\"") +
                         GetValUnit(pW, Factor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
                         QStringLiteral("\"/>");
    const QString fill = GetFillColor(FillColor, true);

    const auto line = [&](float x1, float y1, float x2, float y2) {
        return QStringLiteral("<line x1=\"") + v(x1) + QStringLiteral("\" y1=\"") + v(y1) +
               QStringLiteral("\" x2=\"") + v(x2) + QStringLiteral("\" y2=\"") + v(y2) +
               QStringLiteral("\" ") + tail;
    };
    // Leaves the element open and ends in a space, ready for a fill attribute and the tail.
    const auto circle = [&]() {
        return QStringLiteral("<circle cx=\"") + v(x) + QStringLiteral("\" cy=\"") + v(y) +
               QStringLiteral("\" r=\"") + v(h) + QStringLiteral("\" ");
    };
    // Centred on the point: with x = 10 and s = 4 the left edge is at 8 and the right one at 12.
    const auto square = [&]() {
        return QStringLiteral("<rect x=\"") + v(x - h) + QStringLiteral("\" y=\"") + v(y - h) +
               QStringLiteral("\" width=\"") + v(s) + QStringLiteral("\" height=\"") + v(s) +
               QStringLiteral("\" ");
    };
    // Corners run top, right, bottom, left: about (10, 10) with h = 2 they are 10,8 12,10 10,12
    // 8,10. Unlike circle and square it ends without a space, so its cases add one.
    const auto rhombus = [&]() {
        return QStringLiteral("<polygon points=\"") + v(x) + ',' + v(y - h) + ' ' + v(x + h) + ',' +
               v(y) + ' ' + v(x) + ',' + v(y + h) + ' ' + v(x - h) + ',' + v(y) +
               QStringLiteral("\"");
    };
    const auto leftDia = [&]() { return line(x - h, y - h, x + h, y + h); };
    const auto rightDia = [&]() { return line(x + h, y - h, x - h, y + h); };

    if (aType == TQDXTermType::ttArrow || aType == TQDXTermType::ttFillArrow) {
        const float length = s;
        const int16_t open = aOpen > 0 ? aOpen : kItemOpening;
        float w1x, w1y, w2x, w2y;
        // For an arc only p2x is handed on, to another overload of DrawArrow, and p2y is ignored;
        // for a straight line the whole second point is passed first and the tip after it.
        if (IsArc)
            TDraw2D::DrawArrow(x, y, p2x, length, w1x, w1y, w2x, w2y, open);
        else
            TDraw2D::DrawArrow(p2x, p2y, x, y, length, w1x, w1y, w2x, w2y, open);
        // The open arrow is two strokes from the tip to the wing ends; the filled one is a polygon
        // of the same three points, which SVG closes by itself.
        if (aType == TQDXTermType::ttArrow)
            return line(x, y, w1x, w1y) + kCrLf + line(x, y, w2x, w2y);
        return QStringLiteral("<polygon points=\"") + v(x) + ',' + v(y) + ' ' + v(w1x) + ',' +
               v(w1y) + ' ' + v(w2x) + ',' + v(w2y) + QStringLiteral("\" ") + fill + ' ' + tail;
    }

    if (aType == TQDXTermType::ttCircle || aType == TQDXTermType::ttFillCircle) {
        // Under a pen wider than itself the circle is the disc the pen covers, as on screen.
        const TSvgOutline oval = TSvgOutline::Oval(x, y, h, h, pW);
        // These elements carry their own fills, so the tail is not added. This has to be decided
        // before the switch, whose circle cases write the usual stroked element.
        if (oval.Wide())
            return oval
                .WideElements(QString(), aType == TQDXTermType::ttFillCircle, FillColor, Color,
                              TQDLineType::iiSolid, TStrokeStyle::TCap::tcFlat, Factor, ExportType)
                .join(kCrLf);
    }
    switch (aType) {
    case TQDXTermType::ttCircle:
        return circle() + QStringLiteral("fill=\"none\" ") + tail;
    case TQDXTermType::ttFillCircle:
        return circle() + fill + ' ' + tail;
    case TQDXTermType::ttSquare:
        return square() + QStringLiteral(" fill=\"none\" ") + tail;
    case TQDXTermType::ttFillSquare:
        return square() + fill + ' ' + tail;
    case TQDXTermType::ttRhombus:
        return rhombus() + QStringLiteral(" fill=\"none\" ") + tail;
    case TQDXTermType::ttFillRhombus:
        return rhombus() + QStringLiteral(" ") + fill + ' ' + tail;
    case TQDXTermType::ttLeftDia:
        return leftDia();
    case TQDXTermType::ttRightDia:
        return rightDia();
    case TQDXTermType::ttCross:
        return leftDia() + kCrLf + rightDia();
    // A type without a shape here yields an empty string.
    default:
        return {};
    }
}

} // namespace qdx
