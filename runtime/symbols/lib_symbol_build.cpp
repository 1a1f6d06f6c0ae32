/*
 * Composes a symbol call by call. Shapes, colours, pen and font settings, and path marks alike
 * become elements in the one list fItems, so the order of calls is the order of the list.
 * Constructing an element already appends it, after which the builder fills it through its
 * setters. fOpenPath, switched by Path, decides whether a call adds its element or returns without
 * effect. The builders do not call UpdateBounds or AdjustTranslate, so these must be run after
 * composing for bounds and translation to match.
 */
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/symbols/lib_symbol.h"
#include "runtime/symbols/sym_arc.h"
#include "runtime/symbols/sym_flags.h"
#include "runtime/symbols/sym_points.h"
#include "runtime/symbols/sym_round.h"
#include "runtime/symbols/sym_styles.h"
#include "runtime/symbols/sym_text.h"

// The builders. Within an open path only what can join the outline is added: lines, arcs,
// polylines and Bezier curves; everything else is skipped until the path closes.

namespace qdx {

TQDXLibSymbol& TQDXLibSymbol::Line(float aX1, float aY1, float aX2, float aY2) {
    // The pointer is only borrowed for filling in the points: the symbol's list owns the line from
    // its construction on.
    auto* line = Add<TQDXSymLine>();
    line->SetPointX(1, aX1);
    line->SetPointY(1, aY1);
    line->SetPointX(2, aX2);
    line->SetPointY(2, aY2);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Arc(float aX1, float aY1, float aX2, float aY2, float aX3,
                                  float aY3) {
    auto* arc = Add<TQDXSymArc>();
    arc->SetPointX(1, aX1);
    arc->SetPointY(1, aY1);
    arc->SetPointX(2, aX2);
    arc->SetPointY(2, aY2);
    arc->SetPointX(3, aX3);
    arc->SetPointY(3, aY3);
    // Comes last, when the three points it can draw on are set.
    arc->CalcPoints();
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Circle(float aX1, float aY1, float aR) {
    // Tested before Add, since a constructed element would already be in the list.
    if (fOpenPath) return *this;
    auto* circle = Add<TQDXSymCircle>();
    circle->SetPointX(1, aX1);
    circle->SetPointY(1, aY1);
    // The radius goes in as the x of point 3; Sector does the same, and Ellipse uses x and y of
    // point 3 for its two radii.
    circle->SetPointX(3, aR);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Sector(float aX1, float aY1, float aR, float aStart, float aSweep) {
    if (fOpenPath) return *this;
    auto* sector = Add<TQDXSymSector>();
    sector->SetPointX(1, aX1);
    sector->SetPointY(1, aY1);
    sector->SetPointX(3, aR);
    sector->SetStart(aStart);
    sector->SetSweep(aSweep);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Ellipse(float aX1, float aY1, float aRX, float aRY) {
    if (fOpenPath) return *this;
    auto* ellipse = Add<TQDXSymEllipse>();
    ellipse->SetPointX(1, aX1);
    ellipse->SetPointY(1, aY1);
    ellipse->SetPointX(3, aRX);
    ellipse->SetPointY(3, aRY);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Rectangle(float aX1, float aY1, float aX2, float aY2, float aR) {
    if (fOpenPath) return *this;
    auto* rect = Add<TQDXSymRect>();
    rect->SetPointX(1, aX1);
    rect->SetPointY(1, aY1);
    rect->SetPointX(2, aX2);
    rect->SetPointY(2, aY2);
    // Point 3 is no corner here: its x carries aR.
    rect->SetPointX(3, aR);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Rectangle(float aX1, float aY1, float aWith, float aHeight) {
    // x 10 with width 30 gives corners at 10 and 40. The other overload makes the test for an open
    // path.
    return Rectangle(aX1, aY1, aX1 + aWith, aY1 + aHeight, 0);
}

// aFlag closes the curve when aBezier is set, and otherwise makes the polyline a polygon.
void TQDXLibSymbol::AddPoints(bool aFlag, const std::vector<float>& aPoints, bool aBezier) {
    // Checked before an element exists, so an odd count leaves the symbol unchanged.
    if (aPoints.size() % 2 != 0)
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("EvenNumber")));
    // Six values make three points.
    const auto count = static_cast<int32_t>(std::min<size_t>(aPoints.size() / 2, INT32_MAX));
    TQDXSymPoints* element = nullptr;
    if (aBezier) {
        auto* bezier = new TQDXSymBezier(this);
        bezier->SetClose(aFlag);
        element = bezier;
    } else {
        auto* polyline = new TQDXSymPolyline(this);
        polyline->SetIsPolygon(aFlag);
        element = polyline;
    }
    try {
        element->SetNumPoints(count);
    } catch (const EQDXError&) {
        // The new element is already last in the list and would stay there without its points.
        // Removing it destroys it, so element must not be used afterwards.
        fItems.pop_back();
        throw;
    }
    for (int32_t i = 1; i <= count; ++i) {
        // Points count from 1, values from 0: point 1 takes values 0 and 1, point 2 takes values 2
        // and 3.
        element->SetPointX(i, aPoints[static_cast<size_t>(2 * i - 2)]);
        element->SetPointY(i, aPoints[static_cast<size_t>(2 * i - 1)]);
    }
}

TQDXLibSymbol& TQDXLibSymbol::Polyline(const std::vector<float>& aPoints) {
    AddPoints(false, aPoints, false);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Polygon(const std::vector<float>& aPoints) {
    // In an open path the values are not even looked at, so an odd number raises nothing there.
    if (!fOpenPath) AddPoints(true, aPoints, false);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Bezier(const std::vector<float>& aPoints, bool IsClose) {
    AddPoints(IsClose, aPoints, true);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Text(float aX1, float aY1, const QString& aText, TQDXHorzAlign aHorz,
                                   TQDXVertAlign aVert, float aAngle) {
    if (fOpenPath) return *this;
    auto* text = Add<TQDXSymText>();
    text->SetPointX(1, aX1);
    text->SetPointY(1, aY1);
    text->SetText(aText);
    text->SetHorzAlign(aHorz);
    text->SetVertAlign(aVert);
    text->SetAngle(aAngle);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::LinkPoint(float aX1, float aY1) {
    // Connection points are kept in fLinks, not among the elements, so an open path does not hold
    // them back.
    AddNewLink(aX1, aY1);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::ForeColor(TAlphaColor aValue) {
    // In an open path the colour is dropped, not saved for later; it has to be set again after
    // Path(false). The other style builders below behave the same way.
    if (!fOpenPath) Add<TQDXSymFColor>()->SetColor(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::BackColor(TAlphaColor aValue) {
    if (!fOpenPath) Add<TQDXSymBColor>()->SetColor(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::FontColor(TAlphaColor aValue) {
    if (!fOpenPath) Add<TQDXSymFontColor>()->SetColor(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Filled(bool aValue) {
    if (!fOpenPath) Add<TQDXSymFill>()->SetFill(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::RoundCap(bool aValue) {
    if (!fOpenPath) Add<TQDXSymRoundCap>()->SetRound(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::ScalePen(bool aValue) {
    if (!fOpenPath) Add<TQDXSymScalePen>()->SetScalePen(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::FontBold(bool aValue) {
    if (!fOpenPath) Add<TQDXSymBold>()->SetBold(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::FontItalic(bool aValue) {
    if (!fOpenPath) Add<TQDXSymItalic>()->SetItalic(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::FontUnderline(bool aValue) {
    if (!fOpenPath) Add<TQDXSymUnderline>()->SetUnderline(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::LineWidth(float aValue) {
    if (!fOpenPath) Add<TQDXSymPenWidth>()->SetPenWidth(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::LineType(TQDLineType aValue) {
    if (!fOpenPath) Add<TQDXSymLineType>()->SetLineType(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::FontName(const QString& aValue) {
    if (!fOpenPath) Add<TQDXSymFontName>()->SetName(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::FontHeight(float aValue) {
    if (!fOpenPath) Add<TQDXSymFontHeight>()->SetFontHeight(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::FontScale(float aValue) {
    if (!fOpenPath) Add<TQDXSymFontScale>()->SetFontScale(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::SetNotDrawScale(bool aValue) {
    // The qualified name reaches the base setter that this builder hides; without it the function
    // would call itself endlessly. It sets a property of the whole symbol, adds no element and
    // works in an open path too.
    TQDXBaseLibSymbol::SetNotDrawScale(aValue);
    return *this;
}

TQDXLibSymbol& TQDXLibSymbol::Path(bool aValue) {
    // Path(true), Line, Circle, Path(false) leaves three elements: the opening mark, the line and
    // the closing mark. The circle is skipped.
    if (aValue && fOpenPath) return *this;
    Add<TQDXSymPath>()->SetOpen(aValue);
    fOpenPath = aValue;
    return *this;
}

} // namespace qdx
