// The flowchart shape's SVG: its outline, then one text element per wrapped line. Every number
// is in millimetres at the drawing scale, outline and text alike, so the label's display unit
// does not move the text against the outline.

#include "runtime/items/flow.h"

#include "runtime/describe/svg_outline.h"

#include "runtime/items/txt_lines_records.h"

#include <algorithm>

namespace qdx {

void TQDXBaseFlow::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                            float aFactor, bool aID) {
    (void)aDefs;
    // The outline goes in first because SVG paints elements in list order: a filled shape added
    // after the text would cover it. Only the outline gets aID, so the text elements carry no id.
    WriteOutline(aElements, aType, aFactor, aID);
    WriteText(aElements, aType, aFactor);
}

// Picks one shape by fFlowType and appends it; a type without a case appends nothing. Shapes with
// curves are described twice, as TSvgOutline steps and as SVG markup, and curved() chooses between
// them, so a change to one description has to be made in the other too.
void TQDXBaseFlow::WriteOutline(QStringList& aElements, TQDXExportSVG aType, float aFactor,
                                bool aID) const {
    const float X1 = GetPointMMX(1), Y1 = GetPointMMY(1), X2 = GetPointMMX(2), Y2 = GetPointMMY(2);
    const float w = X2 - X1, h = Y2 - Y1;
    // Coordinates written straight into markup pass through val. Those given to a TSvgOutline stay
    // raw, since WideElements receives aFactor and aType itself and a value put through val first
    // would be converted twice.
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const auto pt = [&](float aX, float aY) { return val(aX) + QLatin1Char(',') + val(aY); };
    const QString id = GetSVGID(aID);
    // Dashed as the screen and the printer dash it.
    const QString stroke =
        TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QLatin1Char('"') + TExSVG::GetLineStyle(fLineType);
    // Ends the element as well as painting it, so every other attribute has to be written before
    // it.
    const QString paint =
        (fFill ? TExSVG::GetFillColor(fBackColor, true) : QStringLiteral(" fill=\"none\"")) +
        stroke + QStringLiteral("/>");
    // Point lists are pairs separated by blanks; path commands are a letter, then numbers.
    const auto polygon = [&](const QString& aId, std::initializer_list<QString> aPoints) {
        // The id is a parameter here, unlike in path and rect, because the rear sheets of the
        // multi-document pass an empty one. A polygon closes itself, so a list need not repeat its
        // first point.
        const QStringList points(aPoints);
        return QStringLiteral("<polygon") + aId + QStringLiteral(" points=\"") +
               points.join(QLatin1Char(' ')) + QLatin1Char('"') + paint;
    };
    const auto cmd = [&](char aLetter, std::initializer_list<float> aNumbers) {
        // The capital letters used below mean absolute coordinates. Where val writes 10 and 5,
        // cmd('L', {10, 5}) gives " L10 5"; the leading blank lets the commands be strung together
        // as they are.
        QStringList numbers;
        for (const float n : aNumbers)
            numbers.append(val(n));
        return QStringLiteral(" ") + QLatin1Char(aLetter) + numbers.join(QLatin1Char(' '));
    };
    const auto path = [&](const QString& aData) {
        // The M is written here, so aData has to start with a bare point and not with a command of
        // its own. Z joins the last point to the first.
        return QStringLiteral("<path") + id + QStringLiteral(" d=\"M") + aData +
               QStringLiteral(" Z\"") + paint;
    };
    // A curved outline a wide pen would turn inside out goes as a polyline instead.
    const double pen = GetPenWidth();
    // Gives a list, since the wide form may take several elements; callers therefore add it with
    // += where a single element is appended. The ordinary markup is already built when this is
    // called and is dropped if the outline is wide.
    const auto curved = [&](const TSvgOutline& aOutline, const QString& aElement) {
        return aOutline.Wide() ? aOutline.WideElements(id, fFill, fBackColor, fColor, fLineType,
                                                       TStrokeStyle::TCap::tcFlat, aFactor, aType)
                               : QStringList{aElement};
    };
    // The lower edge of a document as aPath's, from (X1, Y2) to (aRight, Y2).
    const auto waveTo = [&](TSvgOutline& aPath, float aRight) {
        // Two quadratic curves meet at mid-width. With X1 = 0, Y2 = 24, w = 40 and h = 24 the
        // controls are (10, 28) and (30, 20). A quadratic curve between level ends reaches half
        // way to its control, so the edge dips to 26 and rises to 22: the shape hangs h / 12 below
        // its own box.
        aPath.MoveTo(X1, Y2);
        aPath.QuadTo(X1 + w / 4, Y2 + h / 6, X1 + w / 2, Y2);
        aPath.QuadTo(X2 - w / 4, Y2 - h / 6, aRight, Y2);
    };
    // aExtra lands between the size and the paint, where terminators put their corner radius.
    const auto rect = [&](const QString& aExtra) {
        return QStringLiteral("<rect") + id + QStringLiteral(" x=\"") + val(X1) +
               QStringLiteral("\" y=\"") + val(Y1) + QStringLiteral("\" width=\"") +
               val(GetWidthMM()) + QStringLiteral("\" height=\"") + val(GetHeightMM()) +
               QLatin1Char('"') + aExtra + paint;
    };
    // The lower edge of a document, waving down then up from (X1, Y2) to (aRight, Y2).
    const auto wave = [&](float aRight) {
        // The same two curves as waveTo, as path data. It opens with a bare point because path()
        // writes the M before it.
        return pt(X1, Y2) + cmd('Q', {X1 + w / 4, Y2 + h / 6, X1 + w / 2, Y2}) +
               cmd('Q', {X2 - w / 4, Y2 - h / 6, aRight, Y2});
    };
    switch (fFlowType) {
    case TQDXFlowType::ftTerminator:
        // A radius of half the height rounds each end into a half circle: a box 40 by 20 gets rx
        // 10. With ry left out, SVG uses rx for both directions, which matches the two equal radii
        // given to Box.
        aElements += (curved(TSvgOutline::Box(X1, Y1, w, h, h / 2, h / 2, pen),
                             rect(QStringLiteral(" rx=\"") + val(h / 2) + QLatin1Char('"'))));
        break;
    case TQDXFlowType::ftProcess:
        // Straight-sided shapes skip curved() and are written directly.
        aElements.append(rect(QString()));
        break;
    case TQDXFlowType::ftDocument: {
        TSvgOutline outline(pen);
        // The outline runs left to right along the wave, up the right side, back across the top
        // and down to its start. The path data below follows the same order.
        waveTo(outline, X2);
        outline.LineTo(X2, Y1);
        outline.LineTo(X1, Y1);
        outline.LineTo(X1, Y2);
        outline.Close();
        aElements += (curved(outline, path(wave(X2) + cmd('L', {X2, Y1}) + cmd('L', {X1, Y1}) +
                                           cmd('L', {X1, Y2}))));
        break;
    }
    case TQDXFlowType::ftMultiDocument: {
        // Both steps come from the width and serve for both axes, so the sheets are offset equally
        // across and down. At w = 60, e is 2 and d is 4.
        const float e = w / 30, d = w / 15;
        // The rear sheet is only the angle that shows behind the others: a strip e thick along the
        // top and down the right side. As no hidden part is drawn, nothing shows through when the
        // shape has no fill.
        aElements.append(
            polygon(QString(), {pt(X1 + d, Y1), pt(X2, Y1), pt(X2, Y2 - d), pt(X2 - e, Y2 - d),
                                pt(X2 - e, Y1 + e), pt(X1 + d, Y1 + e), pt(X1 + d, Y1)}));
        // The middle sheet is the same kind of angle moved in by e: at w = 60 its top strip lies
        // between Y1 + 2 and Y1 + 4 and ends 2 short of X2.
        aElements.append(
            polygon(QString(),
                    {pt(X1 + e, Y1 + e), pt(X2 - e, Y1 + e), pt(X2 - e, Y2 - e), pt(X2 - d, Y2 - e),
                     pt(X2 - d, Y1 + d), pt(X1 + e, Y1 + d), pt(X1 + e, Y1 + e)}));
        TSvgOutline outline(pen);
        // The front sheet ends d short of X2 and starts d below Y1, clear of both strips, and it
        // alone carries the id. The wave still bends at half of the full width, so at w = 60 its
        // halves are 30 and 26 wide.
        waveTo(outline, X2 - d);
        outline.LineTo(X2 - d, Y1 + d);
        outline.LineTo(X1, Y1 + d);
        outline.LineTo(X1, Y2);
        outline.Close();
        aElements += (curved(outline, path(wave(X2 - d) + cmd('L', {X2 - d, Y1 + d}) +
                                           cmd('L', {X1, Y1 + d}) + cmd('L', {X1, Y2}))));
        break;
    }
    case TQDXFlowType::ftDecision:
        aElements.append(polygon(
            id, {pt(X1 + w / 2, Y1), pt(X2, Y1 + h / 2), pt(X1 + w / 2, Y2), pt(X1, Y1 + h / 2)}));
        break;
    case TQDXFlowType::ftData:
        // The slant takes an eighth of the width: at w = 40 the top edge runs from 5 to 40 and the
        // bottom edge from 0 to 35.
        aElements.append(
            polygon(id, {pt(X1 + w / 8, Y1), pt(X2, Y1), pt(X2 - w / 8, Y2), pt(X1, Y2)}));
        break;
    case TQDXFlowType::ftDatabase: {
        // The sides stop f inside the box and the controls lie f outside it, so each curve just
        // touches the box at mid-width. With Y1 = 0 and h = 40, f is 2: the top curve starts at 2,
        // has its control at -2 and peaks at 0.
        const float f = h / 20;
        TSvgOutline outline(pen);
        outline.MoveTo(X1, Y2 - f);
        outline.LineTo(X1, Y1 + f);
        outline.QuadTo(X1 + w / 2, Y1 - f, X2, Y1 + f);
        outline.LineTo(X2, Y2 - f);
        outline.QuadTo(X1 + w / 2, Y2 + f, X1, Y2 - f);
        outline.Close();
        aElements += (curved(outline, path(pt(X1, Y2 - f) + cmd('L', {X1, Y1 + f}) +
                                           cmd('Q', {X1 + w / 2, Y1 - f, X2, Y1 + f}) +
                                           cmd('L', {X2, Y2 - f}) +
                                           cmd('Q', {X1 + w / 2, Y2 + f, X1, Y2 - f}))));
        break;
    }
    case TQDXFlowType::ftPredefined: {
        aElements.append(rect(QString()));
        // The two bars stand a fifteenth of the width inside the sides, 4 at w = 60. They use
        // stroke and not paint, as a line has no area to fill, and so close their own tags. The id
        // stays on the rectangle.
        for (const float x : {X1 + w / 15, X2 - w / 15})
            aElements.append(QStringLiteral("<line x1=\"") + val(x) + QStringLiteral("\" y1=\"") +
                             val(Y1) + QStringLiteral("\" x2=\"") + val(x) +
                             QStringLiteral("\" y2=\"") + val(Y2) + QLatin1Char('"') + stroke +
                             QStringLiteral("/>"));
        break;
    }
    case TQDXFlowType::ftManualInput:
        aElements.append(polygon(id, {pt(X1, Y1 + h / 8), pt(X2, Y1), pt(X2, Y2), pt(X1, Y2)}));
        break;
    case TQDXFlowType::ftManualOperation:
        aElements.append(
            polygon(id, {pt(X1, Y1), pt(X2, Y1), pt(X2 - w / 8, Y2), pt(X1 + w / 8, Y2)}));
        break;
    case TQDXFlowType::ftPreparation:
        // The flat edges take the middle half of the width: at w = 40 they run from 10 to 30, with
        // the points at half height.
        aElements.append(polygon(id, {pt(X1 + w / 4, Y1), pt(X2 - w / 4, Y1), pt(X2, Y1 + h / 2),
                                      pt(X2 - w / 4, Y2), pt(X1 + w / 4, Y2), pt(X1, Y1 + h / 2)}));
        break;
    case TQDXFlowType::ftEllipse:
        aElements += (curved(
            TSvgOutline::Oval(X1 + w / 2, Y1 + h / 2, w / 2, h / 2, pen),
            QStringLiteral("<ellipse") + id + QStringLiteral(" cx=\"") + val(X1 + w / 2) +
                QStringLiteral("\" cy=\"") + val(Y1 + h / 2) + QStringLiteral("\" rx=\"") +
                val(w / 2) + QStringLiteral("\" ry=\"") + val(h / 2) + QLatin1Char('"') + paint));
        break;
    case TQDXFlowType::ftStart: {
        // The left side is one cubic curve with both controls on X1. It goes three quarters of the
        // way from X1 + s towards them: at w = 80, s is 10 and the curve comes no nearer than 2.5
        // to X1. The right side is a point at 2 * q, half the height.
        const float s = w / 8, q = h / 4;
        TSvgOutline outline(pen);
        outline.MoveTo(X1 + s, Y1);
        outline.LineTo(X2 - s, Y1);
        outline.LineTo(X2, Y1 + 2 * q);
        outline.LineTo(X2 - s, Y2);
        outline.LineTo(X1 + s, Y2);
        outline.CubicTo(X1, Y2 - q, X1, Y1 + q, X1 + s, Y1);
        outline.Close();
        aElements += (curved(outline, path(pt(X1 + s, Y1) + cmd('L', {X2 - s, Y1}) +
                                           cmd('L', {X2, Y1 + 2 * q}) + cmd('L', {X2 - s, Y2}) +
                                           cmd('L', {X1 + s, Y2}) +
                                           cmd('C', {X1, Y2 - q, X1, Y1 + q, X1 + s, Y1}))));
        break;
    }
    case TQDXFlowType::ftStep:
        aElements.append(
            polygon(id, {pt(X1, Y1), pt(X2 - w / 8, Y1), pt(X2, Y1 + h / 2), pt(X2 - w / 8, Y2),
                         pt(X1, Y2), pt(X1 + w / 8, Y1 + h / 2), pt(X1, Y1)}));
        break;
    case TQDXFlowType::ftEnd: {
        // The bulge is now on the right, with its controls on X2, and the left side is notched to
        // depth s at half height. The other outlines return to their start themselves; here Close,
        // and Z in the path, draw the last edge from the notch to the upper left corner.
        const float s = w / 8, q = h / 4;
        TSvgOutline outline(pen);
        outline.MoveTo(X1, Y1);
        outline.LineTo(X2 - s, Y1);
        outline.CubicTo(X2, Y1 + q, X2, Y2 - q, X2 - s, Y2);
        outline.LineTo(X1, Y2);
        outline.LineTo(X1 + s, Y1 + 2 * q);
        outline.Close();
        aElements += (curved(outline, path(pt(X1, Y1) + cmd('L', {X2 - s, Y1}) +
                                           cmd('C', {X2, Y1 + q, X2, Y2 - q, X2 - s, Y2}) +
                                           cmd('L', {X1, Y2}) + cmd('L', {X1 + s, Y1 + 2 * q}))));
        break;
    }
    }
}

void TQDXBaseFlow::WriteText(QStringList& aElements, TQDXExportSVG aType, float aFactor) const {
    if (fText.isEmpty()) return;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    // The lines are laid out inside the paddings.
    const float X1 = GetPointMMX(1) + FromBase(GetBasePadX()),
                Y1 = GetPointMMY(1) + FromBase(GetBasePadY());
    // Built once for all lines. It starts with the quote that ends the y attribute and finishes
    // with the bracket that opens the content, so it fits only between those two. GetTextStyle is
    // inserted before the closing quote, so its result has to leave a quote open. Preserving space
    // keeps leading and repeated blanks.
    const QString style =
        QStringLiteral("\" font-family=\"") + TExSVG::ScapeText(fFontName) +
        TExSVG::GetTextStyle(fBold, fItalic, fUnderline) + QStringLiteral("\" font-size=\"") +
        val(static_cast<float>(FromBase(fFontHeight) * fRatio)) + QLatin1Char('"') +
        TExSVG::GetFillColor(fFontColor, true) + QStringLiteral(" xml:space=\"preserve\">");
    // The lines are taken as already laid out in aTxtPoints; nothing is wrapped here, and without
    // entries no text is written.
    for (const TQDXTxtInf& line : aTxtPoints) {
        QString text = TxtLineText(fText, line);
        // Under preserved space, a carriage return left from a line break could show as a blank.
        text.remove(QLatin1Char('\r'));
        aElements.append(QStringLiteral("<text x=\"") + val(X1 + FromBase(line.bX)) +
                         QStringLiteral("\" y=\"") +
                         val(Y1 + FromBase(line.bY) + FromBase(fAscent)) + style +
                         TExSVG::ScapeText(text) + QStringLiteral("</text>"));
    }
}

} // namespace qdx
