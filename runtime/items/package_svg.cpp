// The packaging outline's SVG elements: the outer rectangle, then the legend of sizes, the
// isometric box with its edge numbers, or the flat part with its dimension numbers, drill points
// and slots. Geometry is worked out in base units and written in millimetres at the drawing
// scale; the renderer draws the same.

#include "runtime/items/package.h"

#include "runtime/core/units.h"
#include "runtime/data/number_format.h"
#include "runtime/describe/svg_outline.h"
#include "runtime/geometry/draw2d.h"

#include <QLocale>

#include <cmath>
#include <numbers>

namespace qdx {

namespace {

// Builds the SVG strings of a package item and appends them to the caller's list. WriteSVG writes
// the frame first and then asks WriteShape for the drawing inside it. WriteShape takes room for
// the legend and the numbers off the item's bounds, then passes the remaining rectangle to
// WriteBox when the shape has a height and to WriteFlatPart when it has none. These writers share
// one TSvgPen, which carries the target list, scale, unit mode and font colour. The font metrics
// are read as the renderer left them, with the nominal cell standing in while they are zero.
bool HasLegend(TQDXPackageStyle aStyle) {
    return aStyle == TQDXPackageStyle::psWireFrameDim || aStyle == TQDXPackageStyle::poSolidDim;
}

// For a box this chooses three filled faces instead of twelve lines; for a flat part it only turns
// the fill of the rectangle on.
bool IsSolid(TQDXPackageStyle aStyle) {
    return aStyle == TQDXPackageStyle::poSolidNoDim || aStyle == TQDXPackageStyle::poSolidDim;
}

// The isometric projection about (cx, cy) with factor k, in base units.
struct TIso {
    // The factor starts at 1 so that WriteBox can measure the unscaled box before it sets the
    // fitted one.
    double cx = 0, cy = 0, k = 1;
    // The first coordinate runs to the right and the second to the left, each shortened by cos
    // 30°. With k = 1, (10, 0) lies about 8.66 right of cx and (0, 10) as far left of it.
    double X(double a, double b) const { return cx + (a - b) * std::cos(std::numbers::pi / 6) * k; }
    // Page Y grows downwards, so the first two coordinates climb the page while the third descends
    // it. With k = 1, (10, 10, 0) lies 10 above cy and (0, 0, 5) lies 5 below it. Third coordinate
    // 0 is therefore the top face of the box, which the face and edge tables below rely on.
    double Y(double a, double b, double c) const {
        return cy - ((a + b) * std::sin(std::numbers::pi / 6) * k - c * k);
    }
};

} // namespace

// An empty format falls back to the pattern "0". The separators follow the application's default
// locale, so the same package can be written with different number texts under another locale.
QString TQDXBasePackage::SizeText(float aValue) const {
    const QString pattern = fBinding.fFormat.isEmpty() ? QStringLiteral("0") : fBinding.fFormat;
    return FormatFloat(pattern, aValue, TQDXFormatSettings::FromLocale(QLocale()));
}

void TQDXBasePackage::WriteOutline(QStringList& aElements, float aFactor, TQDXExportSVG aType,
                                   bool aID) const {
    const auto N = [&](float aValue) { return TExSVG::GetVal(aValue, aFactor, aType); };
    const QString pen =
        TExSVG::GetValUnit(GetPenWidth(), aFactor, TQDXUnits::unMM, TQDXExportSVG::svCurUnitNoMed);
    // The frame runs where the screen and the printer draw it.
    const TSvgBoxFrame frame =
        FrameInside(FromBase(fBoundsRect.Left), FromBase(fBoundsRect.Top), GetWidthMM(),
                    GetHeightMM(), GetPenWidth(), fFill && Alpha() != 0);
    // Both branches below use these attributes. The corner radius is written only when it is not
    // zero.
    const QString box = GetSVGID(aID) + TExSVG::Attr("x", N(frame.x)) +
                        TExSVG::Attr("y", N(frame.y)) + TExSVG::Attr("width", N(frame.w)) +
                        TExSVG::Attr("height", N(frame.h)) +
                        (fRadio != 0 ? TExSVG::Attr("rx", N(GetMMRadio())) : QString());
    // A covered frame becomes one rectangle filled with the line colour and given no stroke; the
    // back colour and the line style do not appear in it.
    if (frame.fCovered) {
        aElements.append(QStringLiteral("<rect") + box + TExSVG::GetFillColor(fColor, true) +
                         TExSVG::Attr("stroke-width", QStringLiteral("0")) + QStringLiteral("/>"));
        return;
    }
    const QString shape = QStringLiteral("<rect") + box;
    aElements.append(shape + TExSVG::GetFillColor(fBackColor, fFill) +
                     TExSVG::GetLineColor(fColor) + TExSVG::Attr("stroke-width", pen) +
                     TExSVG::GetLineStyle(fLineType) + QStringLiteral("/>"));
}

void TQDXBasePackage::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                               float aFactor, bool aID) {
    (void)aDefs;
    WriteOutline(aElements, aFactor, aType, aID);
    // A notation that did not parse, or a shape nothing can be scaled to, leave the outline alone.
    QStringList shape;
    // The shape is gathered in its own list because WriteShape writes the legend before WriteBox
    // or WriteFlatPart can still give up. When it returns false, the legend is dropped along with
    // the rest and only the frame remains.
    if (NotationValid() && WriteShape(shape, aFactor, aType)) aElements += shape;
}

// The writer every part of the shape shares: numbers at the drawing scale, texts in the item's
// font colour, polygon corners.
struct TQDXBasePackage::TSvgPen {
    // How a text stands on its anchor.
    enum class TTail { START, END, MIDDLE, ROT_BEFORE, ROT_AFTER };

    // The pen borrows the caller's list, so it must not outlive it. The reference also lets the
    // const writers append through a const pen.
    QStringList& elements;
    float factor;
    TQDXExportSVG type;
    TAlphaColor fontColor;

    QString N(double aValue) const {
        return TExSVG::GetVal(static_cast<float>(aValue), factor, type);
    }
    // Takes a range of x and y pairs in millimetres and joins them as SVG expects: corners (1, 2)
    // and (3, 4) become two comma pairs with a blank between them.
    template <class Corners> QString Points(const Corners& aCorners) const {
        QStringList pairs;
        for (const auto& [x, y] : aCorners)
            pairs.append(N(x) + QLatin1Char(',') + N(y));
        return TExSVG::Attr("points", pairs.join(QLatin1Char(' ')));
    }
    void Text(double x, double y, double fs, TTail aTail, const QString& aText) const;
};

// The anchor and the font height come in millimetres; N applies the drawing scale only as the
// attributes are written.
void TQDXBasePackage::TSvgPen::Text(double x, double y, double fs, TTail aTail,
                                    const QString& aText) const {
    // The pivot is the anchor itself, before the baseline offset is added. Minus 90 degrees makes
    // the text read upwards.
    const QString rotate =
        QStringLiteral("rotate(-90 ") + N(x) + QLatin1Char(' ') + N(y) + QLatin1Char(')');
    const QString middle = TExSVG::Attr("text-anchor", QStringLiteral("middle"));
    const QString end = TExSVG::Attr("text-anchor", QStringLiteral("end"));
    QString tail;
    switch (aTail) {
    case TTail::START:
        break;
    case TTail::END:
        tail = end;
        break;
    case TTail::MIDDLE:
        tail = middle;
        break;
    // Both turned forms are centred on the anchor and differ only in the vertical alignment chosen
    // below.
    case TTail::ROT_BEFORE:
    case TTail::ROT_AFTER:
        tail = TExSVG::Attr("transform", rotate) + middle;
        break;
    }
    // Every text hangs from its anchor but the one set on it.
    const TQDXVertAlign vert =
        aTail == TTail::ROT_AFTER ? TQDXVertAlign::vaBottom : TQDXVertAlign::vaTop;
    // SVG places a text by its baseline, so the alignment has to be turned into a shift of y. In a
    // turned text that shift turns too: a downward offset ends up to the right of the anchor,
    // which keeps a hanging text on the right of its edge.
    const double baseline = TExSVG::BaselineOffset(vert, 0, 0, static_cast<float>(fs));
    elements.append(QStringLiteral("<text") + TExSVG::Attr("x", N(x)) +
                    TExSVG::Attr("y", N(y + baseline)) +
                    TExSVG::Attr("font-family", QStringLiteral("Arial") +
                                                    TExSVG::GetTextStyle(false, false, false)) +
                    TExSVG::Attr("font-size", N(fs)) + TExSVG::GetFillColor(fontColor, true) +
                    tail + TExSVG::Attr("xml:space", QStringLiteral("preserve")) +
                    QLatin1Char('>') + TExSVG::ScapeText(aText) + QStringLiteral("</text>"));
}

bool TQDXBasePackage::WriteShape(QStringList& aElements, float aFactor, TQDXExportSVG aType) const {
    const double W = fShape.Width, L = fShape.Length;
    // Written as negated comparisons so that a value that is not a number is refused as well. Both
    // sizes are divisors when drill points and slots are placed.
    if (!(W > 0) || !(L > 0)) return false;

    const TSvgPen pen{aElements, aFactor, aType, fFontColor};
    // The lines of the shape are 0.1 mm wide whatever pen width the outer frame has.
    const QString SW =
        TExSVG::Attr("stroke-width", TExSVG::GetValUnit(0.1f, aFactor, TQDXUnits::unMM,
                                                        TQDXExportSVG::svCurUnitNoMed));
    const QString boxStroke = TExSVG::GetLineColor(fBoxColor) + SW;

    // A font's cell is its ascent plus descent: until the renderer has measured the fonts (a
    // document written without drawing), the cell stands for them, so that the legend's rows
    // still stand apart.
    const int64_t sizesCell =
        fAscSizes + fDesSizes > 0 ? int64_t{fAscSizes} + fDesSizes : int64_t{fFontHSizes};
    const int64_t boxCell = fAscBox + fDesBox > 0 ? int64_t{fAscBox} + fDesBox : int64_t{fFontHBox};
    const TQDXRect& b = fBoundsRect;
    // The legend takes 35 percent of the full width: bounds 40000 wide give a column of 14000.
    const int64_t legendWidth = RoundHalfEven(0.35 * b.GetWidth());
    TQDXRect A = b;
    // Only A is narrowed. WriteLegend still works from the full bounds, whose left part is the
    // column freed here.
    if (HasLegend(fStyle)) {
        A.Left += legendWidth;
        WriteLegend(pen, sizesCell, legendWidth);
    }

    double fs = 0, d = 0;
    // The numbers of this style stand to the left of the part and below it, so only those two
    // sides get room for a text. With bounds 60000 by 40000 from the origin and a cell of 3000, A
    // runs from 5000 to 58000 across and from 2000 to 35000 down.
    if (fStyle == TQDXPackageStyle::poPartDrillDim) {
        const int64_t text = sizesCell + 2000;
        A = TQDXRect{A.Left + text, A.Top + 2000, A.Right - 2000, A.Bottom - text};
        fs = FontHeightSize() * fRatioSizes;
        d = fDesSizes;
    } else {
        // The other styles use the box font and keep the same margin on all four sides: one text
        // cell plus 2 mm.
        const int64_t margin = boxCell + 2000;
        A = TQDXRect{A.Left + margin, A.Top + margin, A.Right - margin, A.Bottom - margin};
        fs = FontHeightBox() * fRatioBox;
        d = fDesBox;
    }

    // A height of exactly zero is what makes the part flat. The descent d matters only there,
    // where it sets the gap above the lower number.
    if (fShape.Height != 0) return WriteBox(pen, A, fs, SW, boxStroke);
    return WriteFlatPart(pen, A, fs, d, boxStroke);
}

void TQDXBasePackage::WriteLegend(const TSvgPen& aPen, int64_t sizesCell,
                                  int64_t legendWidth) const {
    const double W = fShape.Width, L = fShape.Length, H = fShape.Height;
    // Rounds to whole base units before converting, so that positions fall on the base grid.
    const auto mm = [&](double aBase) { return FromBase(RoundHalfEven(aBase)); };
    const TQDXRect& b = fBoundsRect;
    const double fs = FontHeightSize() * fRatioSizes;
    const double t = mm(sizesCell);
    // Names start 2 mm inside the left edge and values end at the right edge of the column. With
    // the left edge at 0 and a column of 14000 these are 2 and 14.
    const double xn = mm(b.Left) + mm(2000), xv = mm(b.Left) + mm(legendWidth);
    const double y0 = mm(b.Top) + mm(RoundHalfEven(0.5 * b.GetHeight()));
    // Each name has its value one row below it. With y0 = 20 and t = 3 the six rows hang at 11,
    // 14, 17, 20, 23 and 26, in the order width, length, height.
    if (H != 0) {
        aPen.Text(xv, y0, fs, TSvgPen::TTail::END, SizeText(L));
        aPen.Text(xn, y0 - t, fs, TSvgPen::TTail::START, fNameLength);
        aPen.Text(xv, y0 - 2 * t, fs, TSvgPen::TTail::END, SizeText(W));
        aPen.Text(xn, y0 - 3 * t, fs, TSvgPen::TTail::START, fNameWidth);
        aPen.Text(xn, y0 + t, fs, TSvgPen::TTail::START, fNameHeight);
        aPen.Text(xv, y0 + 2 * t, fs, TSvgPen::TTail::END, SizeText(H));
    } else {
        // Without a height there are four rows, width above length: with the same numbers they
        // hang at 14, 17, 20 and 23.
        aPen.Text(xn, y0, fs, TSvgPen::TTail::START, fNameLength);
        aPen.Text(xv, y0 + t, fs, TSvgPen::TTail::END, SizeText(L));
        aPen.Text(xn, y0 - 2 * t, fs, TSvgPen::TTail::START, fNameWidth);
        aPen.Text(xv, y0 - t, fs, TSvgPen::TTail::END, SizeText(W));
    }
}

bool TQDXBasePackage::WriteBox(const TSvgPen& aPen, const TQDXRect& A, double fs, const QString& SW,
                               const QString& boxStroke) const {
    const double W = fShape.Width, L = fShape.Length, H = fShape.Height;
    const auto mm = [&](double aBase) { return FromBase(RoundHalfEven(aBase)); };
    TIso iso{static_cast<double>(A.Left + A.GetWidth() / 2),
             static_cast<double>(A.Top + A.GetHeight() / 2), 1};
    // Both extents read iso by reference, so the same lambdas measure the box before and after k
    // changes. Leftmost is (0, L) and rightmost (W, 0); the top is (W, L, 0) and the bottom (0, 0,
    // H).
    const auto extentW = [&] { return iso.X(W, 0) - iso.X(0, L); };
    const auto extentH = [&] { return iso.Y(0, 0, H) - iso.Y(W, L, 0); };
    if (!(extentW() > 0) || !(extentH() > 0)) return false;
    // The smaller ratio makes the box fit both ways. A cube of 10 measures about 17.32 by 20, so
    // an area of 34641 by 60000 allows 2000 across and 3000 down, and k becomes about 2000.
    iso.k = std::min(A.GetWidth() / extentW(), A.GetHeight() / extentH());
    // Checked again because an area without width or height gives a factor that is not positive.
    if (!(extentW() > 0) || !(extentH() > 0)) return false;
    // The projection is centred on the corner (0, 0, 0), not on the middle of the picture. With W
    // = 30 and L = 10 the box reaches three times as far right as left, so it has to move left.
    // The shift is measured at the fitted scale, hence after k is set.
    const double dx = iso.cx - RoundHalfEven(iso.X(0, L) + extentW() / 2);
    const double dy = iso.cy - RoundHalfEven(iso.Y(W, L, 0) + extentH() / 2);
    iso.cx += dx;
    iso.cy += dy;
    struct TP {
        double w, l, h;
    };
    const auto at = [&](TP p) {
        return std::pair<double, double>{mm(iso.X(p.w, p.l)), mm(iso.Y(p.w, p.l, p.h))};
    };
    if (IsSolid(fStyle)) {
        // The top, left and right faces, which meet at the near corner (0, 0, 0). Their lines take
        // the item's line colour, since the box colour would not show against the fill.
        const TP faces[3][4] = {{{0, 0, 0}, {W, 0, 0}, {W, L, 0}, {0, L, 0}},
                                {{0, L, 0}, {0, 0, 0}, {0, 0, H}, {0, L, H}},
                                {{0, 0, 0}, {0, 0, H}, {W, 0, H}, {W, 0, 0}}};
        for (const auto& face : faces) {
            std::array<std::pair<double, double>, 4> corners;
            for (int i = 0; i < 4; ++i)
                corners[i] = at(face[i]);
            aPen.elements.append(QStringLiteral("<polygon") + aPen.Points(corners) +
                                 TExSVG::GetFillColor(fBoxColor, true) +
                                 TExSVG::GetLineColor(fColor) + SW + QStringLiteral("/>"));
        }
    } else {
        // All twelve, the three at the hidden corner too, as drawn and printed.
        const TP edges[12][2] = {
            {{0, 0, 0}, {W, 0, 0}}, {{W, 0, 0}, {W, L, 0}}, {{W, L, 0}, {0, L, 0}},
            {{0, L, 0}, {0, L, H}}, {{0, L, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, H}},
            {{0, 0, H}, {W, 0, H}}, {{W, 0, 0}, {W, 0, H}}, {{W, L, 0}, {W, L, H}},
            {{0, L, H}, {0, 0, H}}, {{W, 0, H}, {W, L, H}}, {{W, L, H}, {0, L, H}}};
        for (const auto& e : edges) {
            const auto [x1, y1] = at(e[0]);
            const auto [x2, y2] = at(e[1]);
            aPen.elements.append(QStringLiteral("<line") + TExSVG::Attr("x1", aPen.N(x1)) +
                                 TExSVG::Attr("y1", aPen.N(y1)) + TExSVG::Attr("x2", aPen.N(x2)) +
                                 TExSVG::Attr("y2", aPen.N(y2)) + boxStroke + QStringLiteral("/>"));
        }
    }
    // The height stands turned beside the right vertical edge, halfway between its ends.
    aPen.Text(mm(iso.X(W, 0)), (mm(iso.Y(W, 0, H)) + mm(iso.Y(W, 0, 0))) / 2, fs,
              TSvgPen::TTail::ROT_BEFORE, SizeText(H));
    // The length ends at the middle of the lower left edge and the width starts at the middle of
    // the lower right one, so both run away from the box.
    aPen.Text(mm((iso.X(0, 0) + iso.X(0, L)) / 2), mm((iso.Y(0, L, H) + iso.Y(0, 0, H)) / 2), fs,
              TSvgPen::TTail::END, SizeText(L));
    aPen.Text(mm((iso.X(W, 0) + iso.X(0, 0)) / 2), mm((iso.Y(W, 0, H) + iso.Y(0, 0, H)) / 2), fs,
              TSvgPen::TTail::START, SizeText(W));
    return true;
}

// The flat part, X from its left edge and Y up from its bottom edge in the unit of W and L.
bool TQDXBasePackage::WriteFlatPart(const TSvgPen& aPen, const TQDXRect& A, double fs, double d,
                                    const QString& boxStroke) const {
    const double W = fShape.Width, L = fShape.Length;
    const auto mm = [&](double aBase) { return FromBase(RoundHalfEven(aBase)); };
    // Narrow bounds can be used up by the margins, and then there is no area to fit the part into.
    if (A.GetWidth() <= 0 || A.GetHeight() <= 0) return false;
    const TQDXRect P = TDraw2D::CenteredRect(static_cast<float>(W), static_cast<float>(L), A);
    const int64_t pw = P.GetWidth(), ph = P.GetHeight();
    aPen.elements.append(
        QStringLiteral("<rect") + TExSVG::Attr("x", aPen.N(mm(P.Left))) +
        TExSVG::Attr("y", aPen.N(mm(P.Top))) + TExSVG::Attr("width", aPen.N(mm(pw))) +
        TExSVG::Attr("height", aPen.N(mm(ph))) + TExSVG::GetFillColor(fBoxColor, IsSolid(fStyle)) +
        boxStroke + QStringLiteral("/>"));
    if (fStyle != TQDXPackageStyle::poPartDrill) {
        // The larger size belongs to the longer side of the rectangle. For W = 100 and L = 50, a
        // rectangle 40000 by 20000 gets W below it, while one 20000 by 40000 gets L below and W at
        // the side.
        const bool widthBelow = (W > L) == (ph < pw);
        aPen.Text(mm(P.Left + pw / 2), mm(P.Bottom + d), fs, TSvgPen::TTail::MIDDLE,
                  SizeText(static_cast<float>(widthBelow ? W : L)));
        // Set 1 mm left of the part and reading upwards, with the text on the far side of its
        // anchor.
        aPen.Text(mm(P.Left - 1000), mm(P.Top + ph / 2), fs, TSvgPen::TTail::ROT_AFTER,
                  SizeText(static_cast<float>(widthBelow ? L : W)));
    }
    if (!IsDrillStyle(fStyle)) return true;
    // Scales a position in the part to base units: with pw = 40000 and W = 100, x = 25 lies 10000
    // right of the left edge.
    const auto px = [&](double x) { return P.Left + RoundHalfEven(pw * x / W); };
    // Counted up from the bottom edge because page Y grows downwards: with ph = 20000 and L = 50,
    // y = 10 lies 4000 above it.
    const auto py = [&](double y) { return P.Bottom - RoundHalfEven(ph * y / L); };
    const QString noFill = TExSVG::GetFillColor(0, false);
    // The radius uses the horizontal scale alone, so that the hole stays a circle: a diameter of 5
    // on a part 100 wide drawn at 40000 gives 1000.
    for (const TDrillPoint& drill : fShape.DrillPoints)
        aPen.elements.append(QStringLiteral("<circle") +
                             TExSVG::Attr("cx", aPen.N(mm(px(drill.X)))) +
                             TExSVG::Attr("cy", aPen.N(mm(py(drill.Y)))) +
                             TExSVG::Attr("r", aPen.N(mm(pw * drill.Diameter / W / 2))) + noFill +
                             boxStroke + QStringLiteral("/>"));
    // The ends are mapped like drill points and the slot's width is scaled like a diameter. The
    // result is a polygon of four straight sides, without rounded ends.
    for (const TSlot& slot : fShape.Slots) {
        const TSlotPolygon corners =
            TDraw2D::CalculateSlotPolygon(px(slot.X1), py(slot.Y1), px(slot.X2), py(slot.Y2),
                                          RoundHalfEven(pw * slot.Diameter / W));
        std::array<std::pair<double, double>, 4> pts;
        for (int i = 0; i < 4; ++i)
            pts[i] = {mm(corners[i].X), mm(corners[i].Y)};
        aPen.elements.append(QStringLiteral("<polygon") + aPen.Points(pts) + noFill + boxStroke +
                             QStringLiteral("/>"));
    }
    return true;
}

} // namespace qdx
