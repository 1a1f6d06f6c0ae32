// The arrow line kind's SVG: the line, whole or broken around its text, the terminators and the
// text at the segment's middle.

#include "runtime/items/arrow_line.h"

#include "runtime/describe/svg.h"
#include "runtime/items/point_chain.h"

namespace qdx {

namespace {

bool BreaksLine(TQDXTextPos aPos) {
    using enum TQDXTextPos;
    return aPos == tpMiddleRemove || aPos == tpHorz || aPos == tpVert;
}

// Closes the font-family value and leaves its own last value open; underline and strikeout
// have no SVG form here.
QString FontStyle(bool aBold, bool aItalic) {
    if (aBold && aItalic) return QStringLiteral("\" font-weight=\"bold\" font-style=\"italic");
    if (aBold) return QStringLiteral("\" font-weight=\"bold");
    if (aItalic) return QStringLiteral("\" font-style=\"italic");
    return {};
}

} // namespace

void TQDXBaseArrowLine::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                                 float aFactor, bool aID) {
    (void)aDefs;
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const QString stroke =
        QStringLiteral("\" ") + TExSVG::GetLineColor(fColor) + QStringLiteral(" stroke-width=\"") +
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
        QLatin1Char('"') + TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>");
    int32_t part = 0;
    const auto line = [&](int32_t a, int32_t b) {
        aElements.append(QStringLiteral("<line") + GetSVGID(aID, ++part) +
                         QStringLiteral(" x1=\"") + val(GetPointMMX(a)) +
                         QStringLiteral("\" y1=\"") + val(GetPointMMY(a)) +
                         QStringLiteral("\" x2=\"") + val(GetPointMMX(b)) +
                         QStringLiteral("\" y2=\"") + val(GetPointMMY(b)) + stroke);
    };
    if (BreaksLine(fTextPos) && !fDText.isEmpty()) {
        line(1, 3);
        line(4, 2);
    } else {
        line(1, 2);
    }
    point_chain::TerminatorSVG(*this, *this, 1, 2, 1, 2, aType, aFactor, aElements);
    if (fDText.isEmpty()) return;

    const float fontSize = static_cast<float>(GetFontHeight() * fRatio);
    // The renderer's layout gives the start of the baseline and its direction; a text never laid
    // out is centred on the segment with its box set against the line as the position asks.
    float x = 0, y = 0, baseline = 0;
    QString anchor;
    if (fTxtWidth > 0) {
        x = FromBase(fTxtX);
        y = FromBase(fTxtY);
        anchor = QStringLiteral(" text-anchor=\"start\" ");
    } else {
        x = (GetPointMMX(1) + GetPointMMX(2)) / 2;
        y = (GetPointMMY(1) + GetPointMMY(2)) / 2;
        baseline = TExSVG::BaselineOffset(TExSVG::BoxAgainstLine(fTextPos), 0, 0, fontSize);
        anchor = QStringLiteral(" text-anchor=\"middle\" ");
    }
    // The shown text and the font name come from documents and data: escaped, they cannot
    // close the element or open another.
    aElements.append(
        QStringLiteral("<text x=\"") + val(x) + QStringLiteral("\" y=\"") + val(y + baseline) +
        QStringLiteral("\" font-family=\"") + TExSVG::ScapeText(fFontName) +
        FontStyle(fBold, fItalic) + QStringLiteral("\" font-size=\"") + val(fontSize) +
        QStringLiteral("\" ") + TExSVG::GetFillColor(fFontColor, true) +
        QStringLiteral(" xml:space=\"preserve\" ") + anchor +
        QStringLiteral(" transform=\"rotate(") + TExSVG::GetDegAngle(fAngleText) +
        QLatin1Char(' ') + val(x) + QLatin1Char(' ') + val(y) + QStringLiteral(")\">") +
        TExSVG::ScapeText(fDText) + QStringLiteral("</text>"));
}

} // namespace qdx
