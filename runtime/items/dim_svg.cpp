// The dimension kind's SVG, per kind: extension and dimension lines, leaders and shoulders or
// the arc of an angle, the heads in the style's look, and the shown text.

#include "runtime/items/dim.h"

#include "runtime/describe/svg.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/dim_style.h"

#include <cmath>
#include <numbers>

namespace qdx {

namespace {

constexpr double kPi = std::numbers::pi;

// At these text positions the dimension line is written as two pieces, 5 to 9 and 10 to 6, which
// leaves a gap for the text.
bool BreaksDimLine(TQDXTextPos aPos) {
    using enum TQDXTextPos;
    return aPos == tpMiddleRemove || aPos == tpHorz || aPos == tpVert;
}

// Closes the font-family value and leaves its own last value open.
QString DimFontStyle(bool aBold, bool aItalic) {
    // The caller adds the closing quote itself, whichever branch is taken. For bold, the font name
    // is followed by the quote that ends font-family, then by font-weight with its value still
    // open, and the caller's quote before font-size closes it.
    if (aBold && aItalic) return QStringLiteral("\" font-weight=\"bold\" font-style=\"italic");
    if (aBold) return QStringLiteral("\" font-weight=\"bold");
    if (aItalic) return QStringLiteral("\" font-style=\"italic");
    return {};
}

// Angular distance of two directions, within 0 to π.
double AngleApart(double a, double b) {
    // Directions of 10 and 350 degrees differ by 340 as plain numbers; the second step turns that
    // into the true distance of 20.
    const double d = std::fabs(TDraw2D::NormalizeAngle(a) - TDraw2D::NormalizeAngle(b));
    return d > kPi ? 2 * kPi - d : d;
}

QString Centred() {
    return QStringLiteral(" text-anchor=\"middle\" ");
}

// What every element of one dimension shares: the export's number form, the style and the item.
class TDimSvgWriter {
public:
    // Item, style and element list are held by reference, so a writer must not outlive the call
    // that made it. Use one writer per dimension, since the count behind the numbered ids lives in
    // it.
    TDimSvgWriter(const TQDXBaseItem& aItem, const TQDXDimStyle& aStyle, double aRatio,
                  TQDXExportSVG aType, float aFactor, bool aID, QStringList& aElements)
        : fItem(aItem), fStyle(aStyle), fRatio(aRatio), fType(aType), fFactor(aFactor), fID(aID),
          fElements(aElements) {}

    QString Val(float aValue) const { return TExSVG::GetVal(aValue, fFactor, fType); }
    // Point numbers count from 1, as in the dimension's own description, and the result is in
    // millimetres.
    float X(int32_t aIndex) const { return fItem.GetPointMMX(aIndex); }
    float Y(int32_t aIndex) const { return fItem.GetPointMMY(aIndex); }

    // aID tells whether this line takes an id. Passing false also leaves the part count alone, so
    // the ids of later elements do not shift.
    void DimLine(int32_t a, int32_t b, bool aID) {
        Line(a, b, fStyle.DimColor(), fStyle.GetDimPenWidth(), fStyle.DimLineType(), aID);
    }
    void ExtLine(int32_t a, int32_t b) {
        Line(a, b, fStyle.ExtColor(), fStyle.GetExtPenWidth(), fStyle.ExtLineType(), true);
    }
    // A head at (aX, aY) pointing away from (aFromX, aFromY), millimetres.
    void Head(float aX, float aY, float aFromX, float aFromY) {
        if (fStyle.HeadType() == TQDXTermType::ttNone) return;
        fElements.append(TExSVG::DrawTerm(fStyle.HeadType(), fType, aX, aY, aFromX, aFromY,
                                          fStyle.GetDimPenWidth(), fFactor, fStyle.GetHeadSize(),
                                          fStyle.HeadColor(), fStyle.FillColor(),
                                          fStyle.ArrowOpen(), false));
    }
    void Head(int32_t aAt, int32_t aFrom) { Head(X(aAt), Y(aAt), X(aFrom), Y(aFrom)); }
    // Starts with a blank so that it can follow another attribute directly. The angle comes in
    // radians and is written in degrees, as SVG's rotate expects; the pivot is given in
    // millimetres and scaled like every other coordinate.
    QString Rotation(float aAngle, float aX, float aY) const {
        return QStringLiteral(" transform=\"rotate(") + TExSVG::GetDegAngle(aAngle) +
               QLatin1Char(' ') + Val(aX) + QLatin1Char(' ') + Val(aY) + QStringLiteral(")\"");
    }
    // The shown text comes from the user or the style: escaped, it cannot break the document.
    // (aX, aY) lies on the line the text's box stands on by aVert; a turn keeps that point.
    void Text(const QString& aText, float aX, float aY, TQDXVertAlign aVert, const QString& aAlign,
              const QString& aTransform) {
        // Only y is shifted here, before any turn. The transform then rotates the shifted text
        // about its pivot, so the offset from the line turns along with the text.
        const float baseline = TExSVG::BaselineOffset(aVert, 0, 0, FontHeight());
        Baseline(aText, aX, aY + baseline, aAlign, aTransform);
    }
    // The renderer's layout gives the start of the text's baseline and its direction; false for
    // a text never laid out (aWidth 0), which stands where each kind of dimension centres it.
    bool LaidOut(const QString& aText, int32_t aWidth, float aX, float aY, float aAngle) {
        // The width serves only as the mark of a finished layout; the position and angle are used
        // as they come, with the text starting at that point instead of being centred on it.
        if (aWidth <= 0) return false;
        Baseline(aText, aX, aY, QStringLiteral(" text-anchor=\"start\" "),
                 Rotation(aAngle, aX, aY));
        // True even when the text is empty and nothing was written, so the caller skips its
        // fallback in that case too.
        return true;
    }
    // The text with its baseline at (aX, aY).
    void Baseline(const QString& aText, float aX, float aY, const QString& aAlign,
                  const QString& aTransform) {
        if (aText.isEmpty()) return;
        const float fontSize = FontHeight();
        // The font name is escaped as well as the text, since it also ends up inside the markup.
        // The xml:space attribute keeps runs of blanks in the text from being collapsed.
        fElements.append(
            QStringLiteral("<text x=\"") + Val(aX) + QStringLiteral("\" y=\"") + Val(aY) +
            QStringLiteral("\" font-family=\"") + TExSVG::ScapeText(fStyle.FontName()) +
            DimFontStyle(fStyle.Bold(), fStyle.Italic()) + QStringLiteral("\" font-size=\"") +
            Val(fontSize) + QStringLiteral("\" ") + TExSVG::GetFillColor(fStyle.FontColor(), true) +
            QStringLiteral(" xml:space=\"preserve\" ") + aAlign + aTransform + QLatin1Char('>') +
            TExSVG::ScapeText(aText) + QStringLiteral("</text>"));
    }
    // The style's height times the item's ratio, so the font size and the baseline offset always
    // scale together.
    float FontHeight() const { return static_cast<float>(fStyle.GetFontHeight() * fRatio); }
    // The item's id on the first element that carries one, numbered ids on the others.
    QString Id() { return fItem.GetSVGID(fID, ++fParts); }

private:
    void Line(int32_t a, int32_t b, TAlphaColor aColor, float aWidth, TQDLineType aLineType,
              bool aID) {
        // Coordinates follow the export's own number form, while the stroke width is handed over
        // in millimetres and uses a fixed form whatever fType is.
        fElements.append(
            QStringLiteral("<line") + (aID ? Id() : QString()) + QStringLiteral(" x1=\"") +
            Val(X(a)) + QStringLiteral("\" y1=\"") + Val(Y(a)) + QStringLiteral("\" x2=\"") +
            Val(X(b)) + QStringLiteral("\" y2=\"") + Val(Y(b)) + QStringLiteral("\" ") +
            TExSVG::GetLineColor(aColor) + QStringLiteral(" stroke-width=\"") +
            TExSVG::GetValUnit(aWidth, fFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed) +
            QLatin1Char('"') + TExSVG::GetLineStyle(aLineType) + QStringLiteral("/>"));
    }

    const TQDXBaseItem& fItem;
    const TQDXDimStyle& fStyle;
    double fRatio;
    TQDXExportSVG fType;
    float fFactor;
    bool fID;
    // Raised before each use, so the first element with an id is part 1. Id must therefore be
    // called once per element, not to look the id up again.
    int32_t fParts = 0;
    QStringList& fElements;
};

} // namespace

void TQDXBaseDim::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                           float aFactor, bool aID) {
    (void)aDefs;
    // Colours, widths and font all come from the style, so a dimension without one writes nothing.
    // WriteAngleSVG relies on this test and dereferences the style without its own.
    if (fDimStyle == nullptr) return;
    if (fDimType == TQDDimType::dmtAngle) {
        WriteAngleSVG(aElements, aType, aFactor, aID);
        return;
    }
    TDimSvgWriter svg(*this, *fDimStyle, fRatio, aType, aFactor, aID, aElements);
    switch (fDimType) {
    // Points 1 and 2 are the measured line, from centre to circle or right across it, and 3 to 4
    // is the shoulder.
    case TQDDimType::dmtRadial1:
    case TQDDimType::dmtDiameter1: {
        svg.DimLine(1, 2, true);
        svg.DimLine(3, 4, false);
        // A diameter has a head at both ends, a radius only at point 2 on the circle, since its
        // point 1 is the centre.
        if (fDimType == TQDDimType::dmtDiameter1) svg.Head(1, 2);
        svg.Head(2, 1);
        // Along the measured line, read from the left, half a text height off it.
        float a = std::atan2(svg.Y(2) - svg.Y(1), svg.X(2) - svg.X(1));
        // A line pointing left would turn the text upside down. An angle of 3.0 becomes about
        // 6.14, which is the same turn as -0.14, so the text stays readable; exactly vertical
        // lines are left as they are.
        if (std::fabs(a) > kPi / 2) a += static_cast<float>(kPi);
        const float mx = (svg.X(1) + svg.X(2)) / 2, my = (svg.Y(1) + svg.Y(2)) / 2;
        const float h = svg.FontHeight() / 2;
        if (!svg.LaidOut(fDText, fTxtWidth, FromBase(fTxtX), FromBase(fTxtY), fAngleText))
            svg.Text(fDText, mx - std::sin(a) * h, my + std::cos(a) * h, TQDXVertAlign::vaCenter,
                     Centred(), svg.Rotation(a, mx, my));
        break;
    }
    // Point 3 is the bend outside the circle: one line runs back to point 2 on the circle, the
    // other along the shoulder to point 4. The head at 2 points away from the bend, so toward the
    // centre. A text without a layout stands on the middle of the shoulder.
    case TQDDimType::dmtRadial2:
    case TQDDimType::dmtDiameter2:
        svg.DimLine(3, 2, true);
        svg.DimLine(3, 4, false);
        svg.Head(2, 3);
        if (!svg.LaidOut(fDText, fTxtWidth, FromBase(fTxtX), FromBase(fTxtY), fAngleText))
            svg.Text(fDText, (svg.X(3) + svg.X(4)) / 2, svg.Y(3), TQDXVertAlign::vaBottom,
                     Centred(), QString());
        break;
    default: {
        // The linear kinds: 3 to 7 and 4 to 8 are the extension lines, 5 to 6 the dimension line.
        // The extension lines come first and so take the first two ids.
        svg.ExtLine(3, 7);
        svg.ExtLine(4, 8);
        const TQDXTextPos pos = fDimStyle->TextPos();
        // An empty text needs no gap, so the line then stays whole even at a position that would
        // break it. Points 9 and 10, the edges of the gap, are the ones the renderer's layout
        // wrote.
        if (BreaksDimLine(pos) && !fDText.isEmpty()) {
            svg.DimLine(5, 9, false);
            svg.DimLine(10, 6, false);
        } else {
            svg.DimLine(5, 6, true);
        }
        svg.Head(5, 6);
        svg.Head(6, 5);
        const float mx = (svg.X(5) + svg.X(6)) / 2, my = (svg.Y(5) + svg.Y(6)) / 2;
        if (!svg.LaidOut(fDText, fTxtWidth, FromBase(fTxtX), FromBase(fTxtY), fAngleText))
            svg.Text(fDText, mx, my, TExSVG::BoxAgainstLine(pos), Centred(),
                     svg.Rotation(fAngleText, mx, my));
        break;
    }
    }
}

void TQDXBaseDim::WriteAngleSVG(QStringList& aElements, TQDXExportSVG aType, float aFactor,
                                bool aID) {
    TDimSvgWriter svg(*this, *fDimStyle, fRatio, aType, aFactor, aID, aElements);
    const TQDXPto p5 = GetPoint(5), p6 = GetPoint(6), p7 = GetPoint(7);
    TDimArc arc;
    // Points that lie on one line have no circle through them: the arc and both heads are left
    // out, but the text below is still written.
    if (AngleArc(arc)) {
        const int64_t cx = arc.cx, cy = arc.cy, r = arc.r;
        const double start = arc.start, end = arc.end, sweep = arc.sweep;
        const bool clockWise = arc.clockWise;
        const auto px = [&](double a) { return XFromBaseAngle(cx, r, static_cast<float>(a)); };
        const auto py = [&](double a) { return YFromBaseAngle(cy, r, static_cast<float>(a)); };
        const QString radius = svg.Val(FromBase(r));
        // The arc command takes the radius twice, no axis rotation, then the large-arc and sweep
        // flags and the end point. A clockwise sweep of 3π/2 gives the flags 1,1; a quarter turn
        // the other way gives 0,0. Start and end alone would fit several arcs, so both flags are
        // needed.
        aElements.append(QStringLiteral("<path") + svg.Id() + QStringLiteral(" d=\"M ") +
                         svg.Val(px(start)) + QLatin1Char(',') + svg.Val(py(start)) +
                         QStringLiteral(" A ") + radius + QLatin1Char(',') + radius +
                         QStringLiteral(" 0 ") + (std::fabs(sweep) > kPi ? u'1' : u'0') +
                         QLatin1Char(',') + (clockWise ? u'1' : u'0') + QLatin1Char(' ') +
                         svg.Val(px(end)) + QLatin1Char(',') + svg.Val(py(end)) +
                         QStringLiteral("\" ") + TExSVG::GetLineColor(fDimStyle->DimColor()) +
                         QStringLiteral(" fill=\"none\" stroke-width=\"") +
                         TExSVG::GetValUnit(fDimStyle->GetDimPenWidth(), aFactor, TQDXUnits::unMM,
                                            TQDXExportSVG::svCurUnitNoMed) +
                         QLatin1Char('"') + TExSVG::GetLineStyle(fDimStyle->DimLineType()) +
                         QStringLiteral("/>"));
        // Each head lies along the arc's tangent, its back toward point 7.
        const float size = fDimStyle->GetHeadSize();
        // The tangent at p is c plus or minus a quarter turn, and the one nearer to point 7
        // carries the head's back. With the centre at (0,0), p at (1000,0) and point 7 at
        // (707,707), d is about 112.5 degrees: the plus side is 22.5 away and the minus side
        // 157.5, so the back goes to the plus side and the tip points out of the arc.
        const auto head = [&](int32_t aAt, const TQDXPto& p) {
            const double c = std::atan2(double(p.bY() - cy), double(p.bX() - cx));
            const double d = std::atan2(double(p7.bY() - p.bY()), double(p7.bX() - p.bX()));
            const double minus = AngleApart(c - kPi / 2, d), plus = AngleApart(c + kPi / 2, d);
            double t = c + kPi / 2;
            if (minus < plus || (minus == plus && clockWise)) t = c - kPi / 2;
            svg.Head(svg.X(aAt), svg.Y(aAt), svg.X(aAt) + size * static_cast<float>(std::cos(t)),
                     svg.Y(aAt) + size * static_cast<float>(std::sin(t)));
        };
        head(5, p5);
        head(6, p6);
    }
    if (!svg.LaidOut(fDText, fTxtWidth, FromBase(fTxtX), FromBase(fTxtY), fAngleText))
        svg.Text(fDText, FromBase(fTxtX), FromBase(fTxtY), TQDXVertAlign::vaCenter, Centred(),
                 QString());
}

} // namespace qdx
