// The packaging outline on screen: font metrics, frame, size table, box, flat part, drills and
// slots.

#include "visual/renderers/package.h"

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "visual/render/angles.h"
#include "visual/render/fonts.h"
#include "visual/render/line_types.h"
#include "visual/render/text_metrics.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/package_layout.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

namespace qdx::vcl {

using namespace package;

namespace {

// Arial at an em in device pixels, given as glyph outlines.
class TCaptionFont {
public:
    // The font is measured once at the fixed em RefEm, and widths, heights and outlines are then
    // scaled by fK, so texts grow in exact proportion to the em: at twice RefEm each width
    // doubles.
    explicit TCaptionFont(double aEm)
        : fFont(MeasureFont(QStringLiteral("Arial"), false, false, RefEm)), fMetrics(fFont),
          fK(aEm / RefEm) {}

    double Width(const QString& aText) const {
        return aText.isEmpty() ? 0 : fMetrics.horizontalAdvance(aText) * fK;
    }
    double Height() const { return fMetrics.height() * fK; }
    // The text with its baseline starting at (x, y), turned by aDegrees clockwise about there.
    QPainterPath Glyphs(const QString& aText, double x, double y, double aDegrees = 0) const {
        QPainterPath glyphs;
        glyphs.addText(0, 0, fFont, aText);
        QTransform place;
        // QTransform applies the last call first: the outline is scaled at its origin, then
        // turned, then moved to (x, y). In another order the turn or the scale would also shift
        // the text's start.
        place.translate(x, y);
        place.rotate(aDegrees);
        place.scale(fK, fK);
        return place.map(glyphs);
    }

private:
    // Has to stay declared before fMetrics: members are initialised in declaration order, and the
    // metrics are built from this font.
    QFont fFont;
    QFontMetricsF fMetrics;
    double fK;
};

// Captions are filled, as the printer and the SVG write their texts: the pen of the frame or
// of the box never thickens them.
void PaintCaption(TQDXDraw& drw, TAlphaColor aColor, const QPainterPath& aGlyphs) {
    // This rewrites the shared paint and leaves it a fill in the caption's colour, so whatever is
    // stroked after a caption has to set up the paint again.
    drw.kP.fColor = aColor;
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.Apply(*drw.kC);
    DrawPathInView(*drw.kC, aGlyphs);
}

// The solid 0.2 mm outline of the box's edges and of the outlined part.
void SetBoxStroke(TQDXDraw& drw, TAlphaColor aColor) {
    drw.kP.fColor = aColor;
    AdjustLineType(drw, TQDLineType::iiSolid, TQDXItemState::isNormal);
    // Set after AdjustLineType and before Apply, so 0.2 mm holds whatever width the line type left
    // in the paint.
    drw.kP.fStrokeWidth = BasePtoY(0.2f, drw);
    drw.kP.Apply(*drw.kC);
}

// The isometric view about (OX, OY) at scale S: w rises to the right, l to the left, h goes
// down; (0, 0, 0) is the front top corner.
struct TScreenIso {
    // With the origin at (0, 0) and S = 10, the corner w = 2, l = 1, h = 0 lands at x = 8.66, y =
    // -15; h = 3 brings it down by 30 to y = 15.
    double OX = 0, OY = 0, S = 1;
    double X(double w, double l) const { return OX + kCos30 * (w - l) * S; }
    double Y(double w, double l, double h) const { return OY - kSin30 * (w + l) * S + h * S; }
    QPointF At(double w, double l, double h) const { return {X(w, l), Y(w, l, h)}; }
};

// The corners have to come in order around the outline. Closing the subpath joins the last edge to
// the first instead of leaving two line ends there.
QPainterPath ClosedPath(const std::array<QPointF, 4>& aCorners) {
    QPainterPath path(aCorners[0]);
    for (int i = 1; i < 4; ++i)
        path.lineTo(aCorners[i]);
    path.closeSubpath();
    return path;
}

} // namespace

void TQDXPackage::CalcValues(int16_t aMode) {
    TQDX2DItem::CalcValues(aMode);
    int32_t underline = 0, lineHeight = 0;
    // The styles with dimensions measure the size font here and the box font after the switch;
    // those without measure the box font alone. An unlisted style returns before either font is
    // measured.
    switch (fStyle) {
    case TQDXPackageStyle::psWireFrameDim:
    case TQDXPackageStyle::poSolidDim:
    case TQDXPackageStyle::poPartDrillDim:
        TQDXCalc::FontSettings(QStringLiteral("Arial"), fFontHSizes, false, false, fAscSizes,
                               fDesSizes, underline, lineHeight, fRatioSizes);
        break;
    case TQDXPackageStyle::psWireFrameNoDim:
    case TQDXPackageStyle::poSolidNoDim:
    case TQDXPackageStyle::poPartDrill:
        break;
    default:
        return;
    }
    TQDXCalc::FontSettings(QStringLiteral("Arial"), fFontHBox, false, false, fAscBox, fDesBox,
                           underline, lineHeight, fRatioBox);
}

// The ratios come from CalcValues, so that has to run before drawing. CaptionAscent and
// CaptionDescent choose by the same style test; change all three together, or the em and the
// offsets belong to different fonts.
double TQDXPackage::CaptionEm(const TQDXDraw& drw) const {
    return fStyle == TQDXPackageStyle::poPartDrillDim
               ? FontHeightSize() * drw.MMyToPto() * fRatioSizes
               : FontHeightBox() * drw.MMyToPto() * fRatioBox;
}

int32_t TQDXPackage::CaptionAscent() const {
    return fStyle == TQDXPackageStyle::poPartDrillDim ? fAscSizes : fAscBox;
}

int32_t TQDXPackage::CaptionDescent() const {
    return fStyle == TQDXPackageStyle::poPartDrillDim ? fDesSizes : fDesBox;
}

void TQDXPackage::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    DrawFrame(drw);

    // J is the area left for the content. It is normalised because the insets below move each side
    // inward, which needs left before right and top above bottom.
    QRectF J = ScreenBox(*this, drw).normalized();
    if (HasSizeTable(fStyle)) {
        // With bounds 100000 units wide the table gets 35000. DrawSizes works out the same column
        // width for itself, so the two factors have to agree.
        J.setLeft(J.left() + DrawFromBaseX(RoundHalfEven(0.35 * fBoundsRect.GetWidth()), drw));
        DrawSizes(drw);
    }
    if (fStyle == TQDXPackageStyle::poPartDrillDim) {
        // The captions of this style stand to the left of the part and below it, so those two
        // sides give up the text's height plus 2 mm, the others 2 mm alone. Ascent 2400 and
        // descent 600 give 5000 units against 2000. The sum is 64 bits wide so that it cannot
        // overflow.
        const int64_t text = int64_t{fAscSizes} + fDesSizes + 2000;
        J.adjust(DrawFromBaseX(text, drw), DrawFromBaseY(2000, drw), -DrawFromBaseX(2000, drw),
                 -DrawFromBaseY(text, drw));
    } else {
        // Here all four sides give up the same. In a small frame this can turn J's width or height
        // negative, which the test below catches.
        const int64_t margin = int64_t{fAscBox} + fDesBox + 2000;
        const double mx = DrawFromBaseX(margin, drw), my = DrawFromBaseY(margin, drw);
        J.adjust(mx, my, -mx, -my);
    }
    // A notation that did not parse, or sizes nothing can be scaled to, leave the frame and
    // the table alone.
    if (!NotationValid() || !HasPlan(fShape) || !(J.width() > 0) || !(J.height() > 0)) return;
    if (fShape.Height == 0)
        DrawPanel(drw, fShape, J);
    else
        DrawBox(drw, fShape, J);
}

void TQDXPackage::DrawFrame(TQDXDraw& drw) {
    const bool round = GetRadio() != 0;
    DrawBoxFrame(drw, *this, fLineType, ScreenBox(*this, drw),
                 round ? drw.GetDrawX(GetBaseRadio()) : 0,
                 round ? drw.GetDrawY(GetBaseRadio()) : 0);
}

void TQDXPackage::DrawBox(TQDXDraw& drw, const TPackageNotation& aShape, const QRectF& aArea) {
    const double W = aShape.Width, L = aShape.Length, H = aShape.Height;
    // The centre is only a trial origin: it puts the front top corner there, not the middle of the
    // projection, so the origin is then shifted by the difference.
    TScreenIso iso{aArea.center().x(), aArea.center().y(),
                   IsoScale(aShape, aArea.width(), aArea.height())};
    if (iso.S == 0) return;
    // Centre the projection in the area.
    iso.OX += iso.OX - (iso.X(0, L) + iso.X(W, 0)) / 2;
    // The far top corner (W, L, 0) is the highest point, the front bottom one (0, 0, H) the
    // lowest. With OY = 100 and these at 80 and 140, their middle is 110, so OY becomes 90 and the
    // box spans 70 to 130.
    iso.OY += iso.OY - (iso.Y(W, L, 0) + iso.Y(0, 0, H)) / 2;
    QPainter& canvas = *drw.kC;

    const auto at = [&](TBoxCorner c) { return iso.At(c.w ? W : 0, c.l ? L : 0, c.h ? H : 0); };
    if (IsSolidStyle(fStyle)) {
        // Each face is filled and outlined before the next. A later fill covers the inner half of
        // an edge it shares, and that face's own outline draws the edge again.
        for (const auto& corners : kBoxFaces) {
            const QPainterPath face =
                ClosedPath({at(corners[0]), at(corners[1]), at(corners[2]), at(corners[3])});
            drw.kP.fIntervals.clear();
            drw.kP.fColor = fBoxColor;
            drw.kP.fStyle = TPaintStyle::psFill;
            drw.kP.Apply(canvas);
            DrawPathInView(canvas, face);
            drw.kP.fAntiAlias = true;
            SetBoxStroke(drw, fColor);
            DrawPathInView(canvas, face);
        }
    } else {
        SetBoxStroke(drw, fBoxColor);
        for (const auto& [from, to] : kBoxEdges)
            DrawLineInView(canvas, at(from), at(to));
    }

    // The captions always offset by the box font's ascent, also under the size font.
    const TCaptionFont font(CaptionEm(drw));
    const double ax = DrawFromBaseX(fAscBox, drw), ay = DrawFromBaseY(fAscBox, drw);
    const QString h = SizeText(aShape.Height), l = SizeText(aShape.Length),
                  w = SizeText(aShape.Width);
    const double mh = (iso.Y(W, 0, H) + iso.Y(W, 0, 0)) / 2;
    // Turned by 270 degrees the text reads upward, so it starts half its width below the middle of
    // the right edge. Its ascent points left, and ax keeps the glyphs clear of the edge.
    PaintCaption(drw, fFontColor, font.Glyphs(h, iso.X(W, 0) + ax, mh + font.Width(h) / 2, 270));
    // The length ends at the middle of the lower left edge, which rises to the left, so the text
    // hangs free below it. The width mirrors this, starting at the middle of the lower right edge.
    PaintCaption(drw, fFontColor,
                 font.Glyphs(l, (iso.X(0, 0) + iso.X(0, L)) / 2 - font.Width(l),
                             (iso.Y(0, L, H) + iso.Y(0, 0, H)) / 2 + ay));
    PaintCaption(drw, fFontColor,
                 font.Glyphs(w, (iso.X(W, 0) + iso.X(0, 0)) / 2,
                             (iso.Y(W, 0, H) + iso.Y(0, 0, H)) / 2 + ay));
}

void TQDXPackage::DrawPanel(TQDXDraw& drw, const TPackageNotation& aShape, const QRectF& aArea) {
    const TRectF fit = TDraw2D::CenteredRect(aShape.Width, aShape.Length,
                                             TRectF{float(aArea.left()), float(aArea.top()),
                                                    float(aArea.right()), float(aArea.bottom())});
    const QRectF M(QPointF(fit.Left, fit.Top), QPointF(fit.Right, fit.Bottom));
    QPainter& canvas = *drw.kC;
    if (IsSolidStyle(fStyle)) {
        drw.kP.fColor = fBoxColor;
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(canvas);
    } else {
        SetBoxStroke(drw, fBoxColor);
    }
    // The paint applied above decides whether this fills the part or outlines it.
    DrawRectInView(canvas, M);

    if (fStyle != TQDXPackageStyle::poPartDrill) {
        const TCaptionFont font(CaptionEm(drw));
        const int32_t asc = CaptionAscent(), des = CaptionDescent();
        // The longer size is written along the longer side: 600 x 400 drawn 300 x 200 gives true,
        // so the width stands below. For a square drawn square both tests are false, which again
        // puts the width below.
        const bool widthBelow = (aShape.Width > aShape.Length) == (M.width() > M.height());
        const QString below = SizeText(widthBelow ? aShape.Width : aShape.Length);
        const QString left = SizeText(widthBelow ? aShape.Length : aShape.Width);
        // The baseline lies ascent plus descent under the part, so the glyph tops stay one descent
        // clear of it.
        PaintCaption(drw, fFontColor,
                     font.Glyphs(below, M.center().x() - font.Width(below) / 2,
                                 M.bottom() + DrawFromBaseY(int64_t{asc} + des, drw)));
        // For upward text the descenders point at the part, so the baseline keeps the descent and
        // one more millimetre away from it.
        PaintCaption(drw, fFontColor,
                     font.Glyphs(left, M.left() - DrawFromBaseX(int64_t{des} + 1000, drw),
                                 M.center().y() + font.Width(left) / 2, 270));
    }
    if (!IsDrillStyle(fStyle)) return;

    // Hairlines, solid, in the colour of the step before: the outline's or the captions'.
    drw.kP.fColor = fStyle == TQDXPackageStyle::poPartDrill ? fBoxColor : fFontColor;
    AdjustLineType(drw, TQDLineType::ii0505, TQDXItemState::isNormal);
    // These settings follow AdjustLineType so that they replace whatever pattern and width it set.
    drw.kP.fIntervals.clear();
    drw.kP.fStrokeWidth = 0;
    drw.kP.fAntiAlias = true;
    drw.kP.Apply(canvas);
    const double W = aShape.Width, L = aShape.Length;
    const auto mapX = [&](double x) { return M.left() + M.width() * x / W; };
    // Notation y counts upward from the bottom edge, device y downward. With the bottom at 500, a
    // height of 200 and L = 400, y = 100 lands at 450. HasPlan, tested in Draw, keeps W and L from
    // being 0.
    const auto mapY = [&](double y) { return M.bottom() - M.height() * y / L; };
    for (const TDrillPoint& drill : aShape.DrillPoints) {
        // The width's scale serves both radii, so a hole stays round: diameter 20 on a width of
        // 600 drawn 300 wide gives a radius of 5.
        const double r = M.width() * drill.Diameter / W / 2;
        DrawEllipseInView(canvas, QPointF(mapX(drill.X), mapY(drill.Y)), r, r);
    }
    for (const TSlot& slot : aShape.Slots) {
        const TSlotPolygon corners =
            TDraw2D::CalculateSlotPolygon(mapX(slot.X1), mapY(slot.Y1), mapX(slot.X2),
                                          mapY(slot.Y2), M.width() * slot.Diameter / W);
        std::array<QPointF, 4> points;
        for (int i = 0; i < 4; ++i)
            points[i] = QPointF(corners[i].X, corners[i].Y);
        DrawPathInView(canvas, ClosedPath(points));
    }
}

void TQDXPackage::DrawSizes(TQDXDraw& drw, const TPackageNotation& aShape) {
    // Draw has tested this already, but the public overload can be called without it.
    if (drw.kC == nullptr) return;
    const TCaptionFont font(FontHeightSize() * drw.MMyToPto() * fRatioSizes);
    const QPointF p1 = ScreenPoint(GetPoint(1), drw);
    const double x1 = p1.x() + DrawFromBaseX(2000, drw);
    double x2 = p1.x() + DrawFromBaseX(RoundHalfEven(0.35 * fBoundsRect.GetWidth()), drw);
    const bool box = aShape.Height != 0;
    const QString w = SizeText(aShape.Width), l = SizeText(aShape.Length),
                  h = SizeText(aShape.Height);
    const double names =
        std::max({font.Width(fNameWidth), font.Width(fNameLength), font.Width(fNameHeight)});
    // The height's value counts only when its row is shown.
    const double values = std::max({font.Width(w), font.Width(l), box ? font.Width(h) : 0.0});
    // A name and its value stand on lines of their own, so the column needs room for the wider
    // of the two only. Wider texts push the values right; the drawing beside stays where it is.
    x2 = std::max(x2, x1 + std::max(names, values));
    // A line is the font's height at least, as on paper.
    double lh = std::max<double>(DrawFromBaseY(int64_t{fAscSizes} + fDesSizes, drw), font.Height());
    // At least one pixel, so that the rows never fall on top of each other.
    lh = std::max(lh, 1.0);
    // Glyphs places text by its baseline, so the ascent is added to the frame's middle.
    const double y0 = p1.y() + DrawFromBaseY(RoundHalfEven(0.5 * fBoundsRect.GetHeight()), drw) +
                      DrawFromBaseY(fAscSizes, drw);

    // Each name on its line, its value right-aligned on the line below.
    const double first = box ? y0 - 3 * lh : y0 - 2 * lh;
    const std::array<std::pair<QString, QString>, 3> rows = {
        {{fNameWidth, w}, {fNameLength, l}, {fNameHeight, h}}};
    // The height is the last row, so a flat part just stops earlier. With first = 70 and lh = 10
    // the names stand at 70, 90 and 110, the values at 80, 100 and 120.
    for (int i = 0; i < (box ? 3 : 2); ++i) {
        const double y = first + 2 * i * lh;
        PaintCaption(drw, fFontColor, font.Glyphs(rows[i].first, x1, y));
        PaintCaption(drw, fFontColor,
                     font.Glyphs(rows[i].second, x2 - font.Width(rows[i].second), y + lh));
    }
}

} // namespace qdx::vcl
