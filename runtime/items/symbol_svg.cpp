// The placed symbol as SVG: one <use> per item and, once per definition, a group in the defs
// that holds the definition's drawing.

#include "runtime/core/draw_target.h"
#include "runtime/core/units.h"
#include "runtime/geometry/straight_cubic.h"
#include "runtime/items/symbol.h"
#include "runtime/model/layer.h"
#include "runtime/symbols/base_lib_symbol.h"
#include "runtime/symbols/sym_arc.h"
#include "runtime/symbols/sym_flags.h"
#include "runtime/symbols/sym_points.h"
#include "runtime/symbols/sym_round.h"
#include "runtime/symbols/sym_styles.h"
#include "runtime/symbols/sym_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace qdx {

namespace {

// Seven significant digits without trailing zeros: 90 gives "90" and 0.5 gives "0.5". It serves
// the angle and the scale of the placed item, which are plain numbers and so must not pass through
// GetVal with the export factor, as lengths do.
QString Number(double aValue) {
    return QString::number(aValue, 'g', 7);
}

// Walks a definition's elements with the running drawing state and writes each primitive, or
// adds it to the open outline.
class TSymbolSvg {
public:
    // The definition is held by reference and has to outlive the writer. The draw scale goes into
    // fDraw here, before the first coordinate is converted, because every conversion to
    // millimetres reads it. Call StartFrom next and then Write: the elements change only parts of
    // the drawing state, so a starting state has to be there first.
    TSymbolSvg(const TQDXBaseLibSymbol& aSymbol, int32_t aDrawScale, float aFactor,
               TQDXExportSVG aType, float aScale, bool aItemPen)
        : fSymbol(aSymbol), fFactor(aFactor), fType(aType), fScale(aScale), fItemPen(aItemPen) {
        fDraw.SetDrawScale(aDrawScale);
    }

    // Sets the state that the definition's elements then change one by one. Without a layer the
    // state is reset and the font set apart: black, no bold, italic or underline, Arial, height 3.
    // With one, the colours, fill, line type, pen and font all come from the layer.
    void StartFrom(const TQDXLayer* aLayer) {
        if (aLayer == nullptr) {
            fConf.Reset();
            fConf.IniFont(claBlack, false, false, false, QStringLiteral("Arial"), 3, 1);
            return;
        }
        fConf.Ini(aLayer->Color(), aLayer->BackColor(), aLayer->Fill(), aLayer->LineType(),
                  aLayer->GetPenWidth());
        fConf.IniFont(aLayer->FontColor(), aLayer->Bold(), aLayer->Italic(), aLayer->Underline(),
                      aLayer->FontName(), aLayer->GetFontHeight(), 1);
    }

    // Elements are numbered from 1 and their order counts: a colour or pen element acts on the
    // primitives after it. fOut is only appended to and never cleared, so one writer serves one
    // call.
    QString Write() {
        for (int32_t i = 1; i <= fSymbol.GetItemsCount(); ++i)
            Element(*fSymbol.GetItem(i));
        return fOut;
    }

private:
    // Takes millimetres and applies the export's factor and type. Positions, radii and font sizes
    // go through here, so that they stay in proportion to each other.
    QString V(float aValue) const { return TExSVG::GetVal(aValue, fFactor, fType); }
    // The separator is a space or a comma. SVG path data accepts both, so the choice changes the
    // text and not the drawing.
    QString XY(float aX, float aY, const char* aSep) const {
        return V(aX) + QLatin1String(aSep) + V(aY);
    }
    // Base units of the definition to millimetres, as its primitives convert them.
    float MM(int64_t aValue) const { return fSymbol.DrawMM(aValue, fDraw); }
    // The argument's type picks the overload: a float is a value in the definition's unit and goes
    // through Base first, an int64_t is already in base units. Changing a variable's type can
    // therefore silently change the conversion.
    float MM(float aUnits) const { return MM(Base(aUnits)); }
    // A stored coordinate read back in the definition's unit: its float may round a little past
    // the range's end, which is no input to refuse.
    int64_t Base(float aUnits) const {
        // The product is formed in double, as a float has only about seven digits to spare. With a
        // unit factor of 1000, a stored 12.345 may read back as 12.3450003; the product 12345.0003
        // rounds to the intended 12345.
        return RoundHalfEven(static_cast<double>(aUnits) *
                             static_cast<double>(UnitFactor(fSymbol.Units())));
    }

    QString Width() const {
        // The placed group is scaled as a whole, and its pens with it. A pen that must keep its
        // width is divided by that scale beforehand: 0.3 at scale 2 is written as 0.15 and drawn
        // as 0.3 again. With fScalePen set, 0.3 is written as it is and drawn as 0.6.
        const float pen = fConf.fScalePen ? fConf.fPenWidth : fConf.fPenWidth / fScale;
        // Undone by the group's scale, a thin pen is a fraction of a tenth: four decimals keep
        // it from being written as no pen at all.
        QString width = QString::number(static_cast<double>(pen), 'f', 4);
        // "0.1500" becomes "0.15". The loop stops at the decimal point, so the zero of "10.0000"
        // that belongs to the whole part survives.
        while (width.endsWith(QLatin1Char('0')))
            width.chop(1);
        // A whole number is left with a bare point, as in "2.", which goes too.
        if (width.endsWith(QLatin1Char('.'))) width.chop(1);
        return QStringLiteral(" stroke-width=\"") + width + QLatin1Char('"');
    }
    // Like the other attribute helpers below, it reads the state at the moment of the call. A
    // primitive therefore shows the state as it stands when its text is put together.
    QString Stroke() const { return TExSVG::GetLineColor(fConf.fFColor); }
    QString Fill() const { return TExSVG::GetFillColor(fConf.fBColor, true); }
    QString Dash() const { return TExSVG::GetLineStyle(fConf.fLinType); }
    QString Cap() const { return TExSVG::GetCap(fConf.fRound); }
    // The paint of a closed shape: its fill, or none, then the pen.
    QString Paint(bool aCap) const {
        // The fill has to be switched off in words: SVG paints a shape without a fill attribute
        // black.
        const QString fill =
            fConf.fFill ? Fill() + QLatin1Char(' ') : QStringLiteral(" fill=\"none\" ");
        return fill + Stroke() + Width() + Dash() + (aCap ? Cap() : QString());
    }
    // Paint for lines, open curves and unfilled outlines. The fill is "none" whatever the state
    // says, because SVG would otherwise fill the area between an open path's ends.
    QString OpenPaint() const {
        return QStringLiteral(" ") + Stroke() + QStringLiteral(" fill=\"none\"") + Width() +
               Dash() + Cap();
    }

    // A part of the open outline; aStart only when it is the outline's first. It ends at
    // (aEndX, aEndY), where the next part goes on.
    void Segment(const QString& aStart, const QString& aRest, float aEndX, float aEndY) {
        // Only the first part may carry its "M". A second one would begin a new subpath, and the
        // closing "Z" would then lead back to that point and not to the outline's start.
        if (fFirst) fPath += aStart;
        fPath += aRest;
        fFirst = false;
        // ArcOn reads this point to find the direction from which the outline arrives, so it has
        // to match the end of the text just added.
        fAtX = aEndX;
        fAtY = aEndY;
    }

    // State elements only change fConf, the others write markup. The casts rely on SymType naming
    // the element's real class, so a new type needs its case and its class together. A type
    // without a case is passed over without a message.
    void Element(const TQDXBaseSym& e) {
        switch (e.SymType()) {
        case TQDXSymEle::syPenW:
            fConf.fPenWidth = static_cast<const TQDXSymPenWidth&>(e).PenWidth();
            break;
        case TQDXSymEle::syFill:
            fConf.fFill = static_cast<const TQDXSymFill&>(e).Fill();
            break;
        case TQDXSymEle::syRoundCap:
            fConf.fRound = static_cast<const TQDXSymRoundCap&>(e).Round();
            break;
        case TQDXSymEle::syScalePen:
            fConf.fScalePen = static_cast<const TQDXSymScalePen&>(e).ScalePen();
            break;
        // The three colour elements share one class, so only the type tells which colour of the
        // state is meant.
        case TQDXSymEle::syFColor:
            fConf.fFColor = static_cast<const TQDXSymColor&>(e).Color();
            break;
        case TQDXSymEle::syBColor:
            fConf.fBColor = static_cast<const TQDXSymColor&>(e).Color();
            break;
        case TQDXSymEle::syFontColor:
            fConf.fFontColor = static_cast<const TQDXSymColor&>(e).Color();
            break;
        case TQDXSymEle::syLineType:
            fConf.fLinType = static_cast<const TQDXSymLineType&>(e).LineType();
            break;
        case TQDXSymEle::syFontHeight:
            fConf.fFontHeight = static_cast<const TQDXSymFontHeight&>(e).FontHeight();
            break;
        case TQDXSymEle::syFontName:
            fConf.fFontName = static_cast<const TQDXSymFontName&>(e).Name();
            break;
        case TQDXSymEle::syFontBold:
            fConf.fBold = static_cast<const TQDXSymBold&>(e).Bold();
            break;
        case TQDXSymEle::syFontItalic:
            fConf.fItalic = static_cast<const TQDXSymItalic&>(e).Italic();
            break;
        case TQDXSymEle::syFontUnderline:
            fConf.fUnderline = static_cast<const TQDXSymUnderline&>(e).Underline();
            break;
        // Stored as it comes, zero included; Text replaces a zero when it uses the value.
        case TQDXSymEle::syFontScale:
            fConf.fFontScale = static_cast<const TQDXSymFontScale&>(e).Scale();
            break;
        case TQDXSymEle::syPath:
            PathElement(static_cast<const TQDXSymPath&>(e).Open());
            break;
        case TQDXSymEle::syLine:
            Line(e);
            break;
        case TQDXSymEle::syCircle:
            Circle(e);
            break;
        case TQDXSymEle::syEllipse:
            Ellipse(e);
            break;
        case TQDXSymEle::syRectangle:
            Rect(e);
            break;
        case TQDXSymEle::syPolyline:
            Polyline(static_cast<const TQDXSymPolyline&>(e));
            break;
        case TQDXSymEle::syArc:
            Arc(static_cast<const TQDXSymArc&>(e));
            break;
        case TQDXSymEle::syBezier:
            Bezier(static_cast<const TQDXSymBezier&>(e));
            break;
        case TQDXSymEle::sySector:
            Sector(static_cast<const TQDXSymSector&>(e));
            break;
        case TQDXSymEle::syText:
            Text(static_cast<const TQDXSymText&>(e));
            break;
        }
    }

    // Opens or closes an outline. In between, lines, polylines, arcs and curves add their parts
    // through Segment and write nothing themselves; the finished path reaches fOut only at the
    // closing element.
    void PathElement(bool aOpen) {
        if (aOpen) {
            // A second opening element changes nothing: starting over here would drop the parts
            // collected so far.
            if (fConf.fPath) return;
            fConf.fPath = true;
            fFirst = true;
            // Assigned, not appended, so nothing of an earlier outline is carried over.
            fPath = QStringLiteral("<path d=\"");
            return;
        }
        // A closing element without an open outline has nothing to write.
        if (!fConf.fPath) return;
        fConf.fPath = false;
        // The paint is read only now. Colour, fill and pen elements standing between the parts
        // therefore act on the whole outline with their last values, and not on the single parts.
        // The "Z" closes it whether it is filled or not.
        fOut += fPath + (fConf.fFill ? QStringLiteral(" Z\" ") + Fill() + Stroke() + Width() +
                                           Dash() + Cap() + QStringLiteral("/>")
                                     : QStringLiteral(" Z\"") + OpenPaint() + QStringLiteral("/>"));
    }

    // Points are numbered from 1, and not each of them is a position: point 3 of a circle, a
    // rectangle or a sector holds a radius in its X.
    float X(const TQDXBaseSym& e, uint16_t aPos) const { return e.PointMMX(aPos, fDraw); }
    float Y(const TQDXBaseSym& e, uint16_t aPos) const { return e.PointMMY(aPos, fDraw); }

    // Inside an outline the line's own start is used only when it is the first part. Later the
    // line runs from wherever the outline ends to point 2: with the outline at (10, 0), a line
    // from (10.2, 0) to (20, 0) only adds an "L" to (20, 0).
    void Line(const TQDXBaseSym& e) {
        if (fConf.fPath) {
            Segment(QStringLiteral(" M") + XY(X(e, 1), Y(e, 1), " "),
                    QStringLiteral(" L") + XY(X(e, 2), Y(e, 2), " "), X(e, 2), Y(e, 2));
            return;
        }
        fOut += QStringLiteral("<line x1=\"") + V(X(e, 1)) + QStringLiteral("\" y1=\"") +
                V(Y(e, 1)) + QStringLiteral("\" x2=\"") + V(X(e, 2)) + QStringLiteral("\" y2=\"") +
                V(Y(e, 2)) + QStringLiteral("\" ") + Stroke() + Width() + Dash() + Cap() +
                QStringLiteral("/>");
    }

    // Does not join an open outline. It goes to fOut at once and so stands before the outline
    // around it, which is appended at its closing and painted over it. The ellipse, the rectangle,
    // the sector and the text do the same.
    void Circle(const TQDXBaseSym& e) {
        // The pen tested is the placed item's and not the one in the running state: with no fill
        // and an item pen of zero the circle is left out.
        if (!fConf.fFill && !fItemPen) return;
        fOut += QStringLiteral("<circle cx=\"") + V(X(e, 1)) + QStringLiteral("\" cy=\"") +
                V(Y(e, 1)) + QStringLiteral("\" r=\"") + V(X(e, 3)) + QStringLiteral("\" ") +
                Paint(true) + QStringLiteral("/>");
    }

    // The ellipse converts nothing itself: its values in the definition's unit are converted
    // like every other primitive's, so that it lands where the others do.
    void Ellipse(const TQDXBaseSym& e) {
        if (!fConf.fFill && !fItemPen) return;
        // Point 3 holds both radii, the horizontal one in X and the vertical one in Y. GetPointX
        // and GetPointY give values in the definition's unit, which is why they pass through MM
        // and not through V alone.
        fOut += QStringLiteral("<ellipse cx=\"") + V(MM(e.GetPointX(1))) +
                QStringLiteral("\" cy=\"") + V(MM(e.GetPointY(1))) + QStringLiteral("\" rx=\"") +
                V(MM(e.GetPointX(3))) + QStringLiteral("\" ry=\"") + V(MM(e.GetPointY(3))) +
                QStringLiteral("\" ") + Paint(true) + QStringLiteral("/>");
    }

    void Rect(const TQDXBaseSym& e) {
        // The stored value is compared with zero before any conversion; without the attribute the
        // corners stay square. One radius is enough, since SVG takes ry from rx when ry is absent.
        const QString radius = e.GetPointX(3) != 0
                                   ? QStringLiteral(" rx=\"") + V(X(e, 3)) + QStringLiteral("\" ")
                                   : QString();
        // SVG wants a position and a size where the element has two corners: (5, 5) and (25, 15)
        // become x 5, y 5, width 20, height 10. SVG draws no negative size, so point 2 has to lie
        // to the right of point 1 and below it.
        fOut += QStringLiteral("<rect x=\"") + V(X(e, 1)) + QStringLiteral("\" y=\"") + V(Y(e, 1)) +
                QStringLiteral("\" width=\"") + V(X(e, 2) - X(e, 1)) +
                QStringLiteral("\" height=\"") + V(Y(e, 2) - Y(e, 1)) + QStringLiteral("\" ") +
                radius + Paint(true) + QStringLiteral("/>");
    }

    void Polyline(const TQDXSymPolyline& e) {
        const int32_t n = e.NumPoints();
        // One point makes no line.
        if (n < 2) return;
        if (fConf.fPath) {
            QString rest;
            for (int32_t i = 2; i <= n; ++i)
                rest += QStringLiteral(" L") + XY(X(e, i), Y(e, i), " ");
            const QString first = XY(X(e, 1), Y(e, 1), " ");
            // Unlike a line, a polyline keeps its first point in a running outline and is joined
            // to it by a straight piece. Three points give "M p1 L p2 L p3" as the first part and
            // "L p1 L p2 L p3" later. fFirst is read while the arguments are built, before Segment
            // clears it.
            Segment(QStringLiteral(" M") + first,
                    (fFirst ? QString() : QStringLiteral(" L") + first) + rest, X(e, n), Y(e, n));
            return;
        }
        QStringList points;
        for (int32_t i = 1; i <= n; ++i)
            points << XY(X(e, i), Y(e, i), ",");
        // Only a polygon takes the state's fill, and it needs no cap, having no ends. An unfilled
        // polygon is still closed by its SVG element and gets the open paint, whose fill is
        // "none".
        const bool polygon = e.IsPolygon();
        fOut += (polygon ? QStringLiteral("<polygon points=\"")
                         : QStringLiteral("<polyline points=\"")) +
                points.join(QLatin1Char(' ')) +
                (polygon && fConf.fFill ? QStringLiteral("\" ") + Fill() + QLatin1Char(' ') +
                                              Stroke() + Width() + Dash()
                                        : QStringLiteral("\"") + OpenPaint()) +
                QStringLiteral("/>");
    }

    // Point of the circle (aCX, aCY, aR) at aDegrees, millimetres.
    QString OnCircle(int64_t aCX, int64_t aCY, int64_t aR, double aDegrees,
                     const char* aSep) const {
        // The offset from the centre is rounded to whole base units before it is added, so the
        // point lies on the same grid as stored coordinates. With a radius of 1000 at 60 degrees
        // the offset is (500, 866).
        const double a = aDegrees * std::numbers::pi / 180;
        const auto r = static_cast<double>(aR);
        return XY(MM(aCX + RoundHalfEven(r * std::cos(a))),
                  MM(aCY + RoundHalfEven(r * std::sin(a))), aSep);
    }

    // The flags after the radii are the axis rotation, always 0, then the large arc and the
    // direction. A clockwise sweep of 270 gives "0 1,1", a counter-clockwise one of 90 gives "0
    // 0,0". The sweep's sign does not matter for the size, hence the absolute value.
    void Arc(const TQDXSymArc& e) {
        const QString r = V(MM(e.BaseRadio()));
        // An arc of more than half a turn takes the large of the two arcs between its ends.
        const QString flags =
            QStringLiteral(" 0 ") +
            (std::abs(e.SweepAngle()) > 180 ? QStringLiteral("1") : QStringLiteral("0")) +
            (e.ClockWise() ? QStringLiteral(",1 ") : QStringLiteral(",0 "));
        const QString start = OnCircle(e.BaseX(), e.BaseY(), e.BaseRadio(), e.StartAngle(), ",");
        const QString arc = QStringLiteral(" A ") + r + QLatin1Char(',') + r + flags +
                            OnCircle(e.BaseX(), e.BaseY(), e.BaseRadio(), e.EndAngle(), ",");
        // A later part of an outline is built from other points than the angles computed above, so
        // the texts prepared so far are dropped here.
        if (fConf.fPath && !fFirst) {
            ArcOn(e);
            return;
        }
        if (fConf.fPath) {
            // OnCircle returns text, so the end is worked out again as numbers for Segment. It has
            // to use the same rounding, or the next part would start beside the end that was
            // written.
            const double end = e.EndAngle() * std::numbers::pi / 180;
            const auto radius = static_cast<double>(e.BaseRadio());
            Segment(QStringLiteral(" M") + start, arc,
                    MM(e.BaseX() + RoundHalfEven(radius * std::cos(end))),
                    MM(e.BaseY() + RoundHalfEven(radius * std::sin(end))));
            return;
        }
        // An arc on its own has no "Z": its ends stay unconnected and it takes the open paint.
        fOut += QStringLiteral("<path d=\"M ") + start + arc + QStringLiteral("\"") + OpenPaint() +
                QStringLiteral("/>");
    }

    // An arc after the first part of an open outline goes on from where the outline ends, as the
    // renderer draws it.
    void ArcOn(const TQDXSymArc& e) {
        // The arc converts none of its points itself.
        const float cx = MM(e.GetPointX(2)), cy = MM(e.GetPointY(2));
        // The outline's current end, points 2 and 3 and the radius describe a corner at point 2.
        // The result is the arc that rounds it, with its start, end and direction, or nothing when
        // there is no such arc.
        const std::optional<TTangentArc> arc = TangentArc(fAtX, fAtY, cx, cy, MM(e.GetPointX(3)),
                                                          MM(e.GetPointY(3)), MM(e.BaseRadio()));
        // Without an arc the corner stays sharp: the outline runs straight to point 2 and goes on
        // from there.
        if (!arc) {
            Segment(QString(), QStringLiteral(" L") + XY(cx, cy, " "), cx, cy);
            return;
        }
        const QString r = V(MM(e.BaseRadio()));
        const auto at = [](double aValue) { return static_cast<float>(aValue); };
        // The start text is empty because an outline that gets here already has its first part. A
        // straight piece leads to the arc's start. The large-arc flag is fixed at 0, as an arc
        // touching both sides of a corner spans less than half a turn. The outline then goes on
        // from the arc's end and not from point 3.
        Segment(QString(),
                QStringLiteral(" L") + XY(at(arc->startX), at(arc->startY), " ") +
                    QStringLiteral(" A ") + r + QLatin1Char(',') + r +
                    (arc->clockWise ? QStringLiteral(" 0 0,1 ") : QStringLiteral(" 0 0,0 ")) +
                    XY(at(arc->endX), at(arc->endY), ","),
                at(arc->endX), at(arc->endY));
    }

    // Whole cubic segments only, as the renderer draws them: a trailing point or two starts
    // none.
    void Bezier(const TQDXSymBezier& e) {
        const int32_t n = e.NumPoints();
        if (n < 2) return;
        // A segment whose points lie on one line goes as the lines it runs along.
        QString curve;
        // The last point the curve really reaches. It stays at 1 when there are too few points for
        // a segment, and it keeps the outline from going on at a trailing point that was not
        // drawn.
        int32_t last = 1;
        const auto at = [&](int32_t i) { return TLinePoint{X(e, i), Y(e, i)}; };
        // k is a segment's first control point; k - 1 is its start and k + 2 its end, which is
        // also the start of the next one. Seven points give segments 1 to 4 and 4 to 7; with eight
        // or nine, k reaches 8, k + 2 passes n, and the rest is left.
        for (int32_t k = 2; k + 2 <= n; k += 3) {
            if (const auto lines = StraightCubic(at(k - 1), at(k), at(k + 1), at(k + 2))) {
                for (const TLinePoint& corner : *lines)
                    curve += QStringLiteral(" L ") +
                             XY(static_cast<float>(corner.x), static_cast<float>(corner.y), ",");
            } else {
                curve += QStringLiteral(" C ") + XY(X(e, k), Y(e, k), ",") + QLatin1Char(' ') +
                         XY(X(e, k + 1), Y(e, k + 1), ",") + QLatin1Char(' ') +
                         XY(X(e, k + 2), Y(e, k + 2), ",");
            }
            last = k + 2;
        }
        // As a later part the curve loses its "M", so its first segment starts where the outline
        // ends. Whether the curve itself is closed is not asked here, since the outline closes as
        // a whole.
        if (fConf.fPath) {
            Segment(QStringLiteral(" M") + XY(X(e, 1), Y(e, 1), " "), curve, X(e, last),
                    Y(e, last));
            return;
        }
        // A closed curve is outlined closed, and filled when the state fills.
        const bool filled = e.Close() && fConf.fFill;
        // A curve that is not closed gets no "Z" and the fill "none", even while the state fills.
        fOut += QStringLiteral("<path d=\"M ") + XY(X(e, 1), Y(e, 1), ",") + curve +
                (e.Close() ? QStringLiteral(" Z") : QString()) +
                (filled ? QStringLiteral("\" ") + Fill() + QLatin1Char(' ') + Stroke() + Width() +
                              Dash() + Cap()
                        : QStringLiteral("\"") + OpenPaint()) +
                QStringLiteral("/>");
    }

    // Drawn as a closed path: from the centre to the start angle, along the arc, and back to the
    // centre by "Z". The same test as for the circle leaves it out when there is neither a fill
    // nor an item pen.
    void Sector(const TQDXSymSector& e) {
        if (!fConf.fFill && !fItemPen) return;
        // OnCircle works in base units, so the centre and the radius are needed there as whole
        // numbers as well as in the converted form that is written.
        const int64_t cx = Base(e.GetPointX(1));
        const int64_t cy = Base(e.GetPointY(1));
        const int64_t r = Base(e.GetPointX(3));
        const QString radius = V(X(e, 3));
        // The direction flag is fixed at 1, so the sweep counts towards growing angles. A start of
        // 30 with a sweep of 200 ends at 230 with the large flag set. An end past 360 needs no
        // care: 300 plus 90 gives 390, the same point as 30.
        fOut += QStringLiteral("<path d=\"M") + XY(X(e, 1), Y(e, 1), ",") + QStringLiteral(" L") +
                OnCircle(cx, cy, r, e.Start(), ",") + QStringLiteral(" A") + radius +
                QLatin1Char(',') + radius + QStringLiteral(" 0 ") +
                (e.Sweep() > 180 ? QStringLiteral("1") : QStringLiteral("0")) +
                QStringLiteral(",1 ") + OnCircle(cx, cy, r, e.Start() + e.Sweep(), ",") +
                (fConf.fFill ? QStringLiteral(" Z\" ") + Fill() + QLatin1Char(' ')
                             : QStringLiteral(" Z\" fill=\"none\" ")) +
                Stroke() + Width() + QLatin1Char(' ') + Dash() + Cap() + QStringLiteral("/>");
    }

    void Text(const TQDXSymText& e) {
        // Indexed by the alignment's ordinal. The last entry names no anchor, which SVG treats as
        // the start; the clamp below sends values past the table there.
        static const char* const kAnchor[] = {" text-anchor=\"start\" ", " text-anchor=\"middle\" ",
                                              " text-anchor=\"end\" ", " "};
        const float x = MM(e.GetPointX(1)), y = MM(e.GetPointY(1));
        // A zero would divide the X position below, so it counts as no stretching.
        const float scale = fConf.fFontScale != 0 ? fConf.fFontScale : 1;
        // SVG applies the rightmost transform first: the text is moved, then stretched in X.
        // Dividing X by the scale cancels the stretching for the position: at scale 2 an X of 30
        // is moved by 15 and lands at 30, with the letters twice as wide. The text ends with the
        // attribute's closing quote, which both forms of the transform rely on.
        const QString place = QStringLiteral("scale(") + TExSVG::GetVal(scale, 1, fType) +
                              QStringLiteral(", 1) translate(") +
                              TExSVG::GetVal(x / scale, 1, fType) + QStringLiteral(", ") +
                              TExSVG::GetVal(y, 1, fType) + QStringLiteral(")\"");
        // The rotation stands first and so acts last, turning the placed text about its anchor.
        // The angle is rounded to whole degrees: 89.6 is written as 90.
        const QString transform = e.Angle() != 0 ? QStringLiteral(" transform=\"rotate(-") +
                                                       QString::number(std::lround(e.Angle())) +
                                                       QLatin1Char(' ') + XY(x, y, " ") +
                                                       QStringLiteral(") ") + place
                                                 : QStringLiteral("transform=\"") + place;
        // The baseline moves down the text's own axis from the anchor, as the renderer sets it.
        const float baseline =
            TExSVG::BaselineOffset(e.VertAlign(), 0, 0, static_cast<float>(fConf.fFontHeight));
        // X stays 0 because the transform does the placing; Y carries just the baseline's offset.
        // GetTextStyle is put in while the quote of font-family is open, and the next piece begins
        // with a closing quote, so its text has to leave one attribute value open. The font name
        // and the text pass through ScapeText, and "preserve" keeps runs of spaces.
        fOut += QStringLiteral("<text x=\"0\" y=\"") + V(baseline) +
                QStringLiteral("\" font-family=\"") + TExSVG::ScapeText(fConf.fFontName) +
                TExSVG::GetTextStyle(fConf.fBold, fConf.fItalic, false) +
                QStringLiteral("\" font-size=\"") + V(fConf.fFontHeight) + QStringLiteral("\" ") +
                TExSVG::GetFillColor(fConf.fFontColor, true) +
                QStringLiteral(" xml:space=\"preserve\"") +
                QLatin1String(kAnchor[std::clamp<int>(static_cast<int>(e.HorzAlign()), 0, 3)]) +
                transform + QLatin1Char('>') + TExSVG::ScapeText(e.Text()) +
                QStringLiteral("</text>");
    }

    const TQDXBaseLibSymbol& fSymbol;
    // Carries the item's draw scale into the conversions to millimetres.
    TQDXBaseDraw fDraw;
    float fFactor;
    TQDXExportSVG fType;
    // The scale the placed item applies to the whole group; Width divides by it.
    float fScale;
    bool fItemPen;
    // The running state. Its fPath is a flag that tells whether an outline is open, while the
    // fPath below is that outline's text.
    TQDXDrawConf fConf;
    QString fOut;
    QString fPath;
    // True from the opening of an outline until its first part is added.
    bool fFirst = true;
    // Where the open outline's last part ends, millimetres.
    float fAtX = 0, fAtY = 0;
};

} // namespace

// The prefix makes the id begin with a letter whatever the GUID begins with, and what is not an
// ASCII letter or digit becomes an underscore: "{1A-2B}" gives "sym__1A_2B_". The definition's
// group and the reference to it both depend on this same text.
QString SymbolDefId(const QString& aGuid) {
    QString id = QStringLiteral("sym_");
    for (const QChar c : aGuid)
        id += c.isLetterOrNumber() && c.unicode() < 0x80 ? c : QChar('_');
    return id;
}

void TQDXBaseSymbol::WriteSymbolDefs(QStringList& aDefs, const QString& aKey, float aFactor,
                                     TQDXExportSVG aType) const {
    // The opening tag doubles as the mark that the group is already there. It is searched for as a
    // whole list entry, so it has to be added alone and in exactly this form.
    const QString open = QStringLiteral("<g id=\"") + aKey + QStringLiteral("\">");
    if (aDefs.contains(open)) return;
    // fSymbol has to be set, which WriteSVG checks before it calls. The draw scale, the scale, the
    // pen and the layer are those of the item that writes the group; later items with the same
    // definition refer to that drawing.
    TSymbolSvg writer(*fSymbol, DrawScale(), aFactor, aType, SvgScale(), fPenWidth > 0);
    writer.StartFrom(fLayer);
    aDefs << open << writer.Write() << QStringLiteral("</g>");
}

void TQDXBaseSymbol::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                              float aFactor, bool aID) {
    // An item without a definition leaves both lists untouched.
    if (fSymbol == nullptr) return;
    const QString key = SymbolDefId(fSymbol->Guid());
    WriteSymbolDefs(aDefs, key, aFactor, aType);
    // Turned and scaled about the insert point, as the corners and connection points are: the
    // group's insert point is carried to P + I.
    TQDXBaseDraw draw;
    draw.SetDrawScale(DrawScale());
    // The insert point as it lies in the group's drawing, converted like the primitives' own
    // points, so that moving back by it brings exactly that spot to the origin.
    const float ix = fSymbol->DrawMM(fSymbol->BInsertX(), draw);
    const float iy = fSymbol->DrawMM(fSymbol->BInsertY(), draw);
    const TQDXPto p = GetPoint(1);
    // Where the insert point belongs on the label. The sum is made in base units and converted
    // once.
    const float px = FromBase(p.bX() + fSymbol->BInsertX());
    const float py = FromBase(p.bY() + fSymbol->BInsertY());
    const auto val = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    // Read the transforms from the right: the insert point goes to the origin, then scaling,
    // turning and the move to its place. With the insert point at (10, 5), P at (100, 50), scale 2
    // and no angle, the group's point (12, 5) becomes (2, 0), then (4, 0), then (114, 55). Another
    // order would scale or turn about the wrong point.
    aElements << QStringLiteral("<use") + GetSVGID(aID) + QStringLiteral(" href=\"#") + key +
                     QStringLiteral("\" x=\"0\" y=\"0\" transform=\"translate(") + val(px) +
                     QLatin1Char(' ') + val(py) + QStringLiteral(") rotate(") +
                     Number(GetAngleDeg()) + QStringLiteral(") scale(") + Number(SvgScale()) +
                     QStringLiteral(") translate(") + val(-ix) + QLatin1Char(' ') + val(-iy) +
                     QStringLiteral(")\"/>");
}

} // namespace qdx
