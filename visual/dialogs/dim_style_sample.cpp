/*
 * Paints the fixed sample for one dimension style into an image, and the small head pictures for
 * the dialog's list. DrawDimSample fills the background and the shape, then lets a TSampleDrawer,
 * which holds the style's measures in pixels and its pens, draw extension lines, heads, dimension
 * lines and texts around fixed corners. The lines drawn and the texts come back in a TDimSample.
 * The caller's pen links one call to the next: it outlines the shape and is then replaced by the
 * style's dimension pen.
 */
#include "visual/dialogs/dim_style_sample.h"

#include "runtime/data/number_format.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/dim_style.h"
#include "visual/render/line_types.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace qdx::vcl {

namespace {

constexpr qreal kSamplePxPerMm = 8;
// The corners run clockwise on screen from the top left, with y growing downwards. They are not
// scaled to the image, so a smaller image cuts the drawing off.
const QPointF kSampleCorners[6] = {{140, 170}, {400, 170}, {400, 220},
                                   {580, 260}, {580, 400}, {140, 400}};

// Keeps the alpha byte, so 0x80FF0000 draws as half-transparent red.
QColor Argb(TAlphaColor aColor) {
    return QColor::fromRgba(aColor);
}

QPen SamplePen(const QColor& aColor, qreal aWidth, TQDLineType aType) {
    QPen pen(aColor, aWidth, Qt::SolidLine, Qt::SquareCap);
    const QList<qreal> dashes = SampleDashes(aType, aWidth);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
    return pen;
}

// An inset outline: the stroke lies inside the shape, as wide as the pen.
void InsetOutline(QPainter& aPainter, const QPainterPath& aShape, QPen aPen) {
    aPainter.save();
    aPainter.setClipPath(aShape);
    // A stroke is centred on its path and the clip removes the outer half: a 3-pixel pen is
    // doubled to 6 and leaves 3 inside. aPen is a copy, so the caller's width is untouched.
    aPen.setWidthF(aPen.widthF() * 2);
    aPainter.strokePath(aShape, aPen);
    aPainter.restore();
}

// Refers to the painter and the style without owning them; both have to outlive it. Measures and
// pens are taken once in the constructor, so a changed style calls for a new drawer.
class TSampleDrawer {
public:
    TSampleDrawer(QPainter& aPainter, const TQDXDimStyle& aStyle) : p(aPainter), fStyle(aStyle) {
        // Distances count outwards from a corner of the shape: an extension line runs from B to E,
        // and the dimension line lies at D. With an extension size of 5 mm and a gap of 1 mm, E is
        // 40, G is 8 and D is 32 pixels.
        E = aStyle.GetExtSize() * kSamplePxPerMm;
        G = aStyle.GetExtGap() * kSamplePxPerMm;
        B = aStyle.GetDimBreak() * kSamplePxPerMm;
        D = E - G;
        hs = aStyle.GetHeadSize() * kSamplePxPerMm;
        fExtPen = SamplePen(Argb(aStyle.ExtColor()), aStyle.GetExtPenWidth() * kSamplePxPerMm,
                            TQDLineType::iiSolid);
        fDimPen = SamplePen(Argb(aStyle.DimColor()), aStyle.GetDimPenWidth() * kSamplePxPerMm,
                            aStyle.DimLineType());
        fHeadPen = SamplePen(Argb(aStyle.HeadColor()), aStyle.GetDimPenWidth() * kSamplePxPerMm,
                             TQDLineType::iiSolid);
    }

    void Line(const QPen& aPen, QPointF a, QPointF b) {
        p.setPen(aPen);
        p.drawLine(a, b);
    }

    void Head(QPointF aTip, QPointF aFrom);
    // The value text at the line's middle and the dimension line, broken around the text for
    // middle-remove; aVertical turns the text to read upwards.
    void StraightDimension(QPointF a, QPointF b, double aValue, bool aVertical,
                           QList<QLineF>& aDrawn, QStringList& aTexts);
    void SlantedText(QPointF a, QPointF b, double aValue, QStringList& aTexts);

    QPainter& p;
    const TQDXDimStyle& fStyle;
    qreal E = 0, G = 0, B = 0, D = 0, hs = 0;
    QPen fExtPen, fDimPen, fHeadPen;
};

// aFrom only gives the direction, for the arrow and tick heads; circle, square and rhombus are
// symmetric about aTip and ignore it. The fill brush is set up front, and the outline-only shapes
// take it away before drawing.
void TSampleDrawer::Head(QPointF aTip, QPointF aFrom) {
    p.setPen(fHeadPen);
    p.setBrush(Argb(fStyle.FillColor()));
    const QRectF box(aTip.x() - hs / 2, aTip.y() - hs / 2, hs, hs);
    // The helper fills the four floats with the ends of the two wings. The head size is rounded to
    // a whole pixel first, so 10.4 counts as 10.
    const auto wings = [&](float& x1, float& y1, float& x2, float& y2) {
        TDraw2D::DrawArrow(float(aFrom.x()), float(aFrom.y()), float(aTip.x()), float(aTip.y()),
                           float(std::lround(hs)), x1, y1, x2, y2, float(fStyle.ArrowOpen()));
    };
    const auto tick = [&](bool aLeft) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const float half = float(std::lround(hs / 2));
        if (aLeft)
            TDraw2D::DrawLeft(float(aFrom.x()), float(aFrom.y()), float(aTip.x()), float(aTip.y()),
                              half, x1, y1, x2, y2);
        else
            TDraw2D::DrawRight(float(aFrom.x()), float(aFrom.y()), float(aTip.x()), float(aTip.y()),
                               half, x1, y1, x2, y2);
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    };
    const QPolygonF rhombus{
        QPointF(aTip.x(), aTip.y() - hs / 2), QPointF(aTip.x() + hs / 2, aTip.y()),
        QPointF(aTip.x(), aTip.y() + hs / 2), QPointF(aTip.x() - hs / 2, aTip.y())};
    using enum TQDXTermType;
    switch (fStyle.HeadType()) {
    case ttNone:
        break;
    case ttCircle:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
        break;
    case ttFillCircle:
        p.drawEllipse(box);
        break;
    case ttArrow:
    case ttFillArrow: {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        wings(x1, y1, x2, y2);
        if (fStyle.HeadType() == ttArrow) {
            p.drawLine(aTip, QPointF(x1, y1));
            p.drawLine(aTip, QPointF(x2, y2));
        } else {
            p.drawPolygon(QPolygonF{aTip, QPointF(x1, y1), QPointF(x2, y2)});
        }
        break;
    }
    case ttSquare:
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        break;
    case ttFillSquare:
        p.drawRect(box);
        break;
    case ttRhombus:
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(rhombus);
        break;
    case ttFillRhombus:
        // Without a pen the filled rhombus has no outline, so the head colour does not show in it.
        p.setPen(Qt::NoPen);
        p.drawPolygon(rhombus);
        break;
    case ttLeftDia:
        tick(true);
        break;
    case ttRightDia:
        tick(false);
        break;
    case ttCross:
        tick(true);
        tick(false);
        break;
    }
    // The brush belongs to the shared painter; clearing it keeps the fill out of what is drawn
    // next.
    p.setBrush(Qt::NoBrush);
}

void TSampleDrawer::StraightDimension(QPointF a, QPointF b, double aValue, bool aVertical,
                                      QList<QLineF>& aDrawn, QStringList& aTexts) {
    const QString text = DimSampleText(fStyle, aValue);
    aTexts.append(text);
    const QFontMetricsF metrics(p.font());
    const qreal w = metrics.horizontalAdvance(text), h = metrics.height();
    const QPointF mid = (a + b) / 2;
    const TQDXTextPos pos = fStyle.TextPos();
    // Across the line: above, below or centred on it.
    const qreal across = pos == TQDXTextPos::tpAbove   ? -h
                         : pos == TQDXTextPos::tpBelow ? 0
                                                       : -h / 2;
    p.setPen(Argb(fStyle.FontColor()));
    if (aVertical) {
        p.save();
        // After the turn, local x runs up the screen and local y to the right. Starting half the
        // text's width below the middle centres it, and an across of -h puts it left of the line.
        p.translate(mid.x(), mid.y() + w / 2);
        p.rotate(-90);
        p.drawText(QRectF(0, across, w, h), Qt::AlignLeft | Qt::AlignTop, text);
        p.restore();
    } else {
        p.drawText(QRectF(mid.x() - w / 2, mid.y() + across, w, h), Qt::AlignLeft | Qt::AlignTop,
                   text);
    }
    // These two positions get the text but no dimension line, so aDrawn gains nothing.
    if (pos == TQDXTextPos::tpHorz || pos == TQDXTextPos::tpVert) return;
    QList<QLineF> pieces{QLineF(a, b)};
    if (pos == TQDXTextPos::tpMiddleRemove) {
        // The line stops half the text's width before its middle and resumes as far after it.
        const QPointF toward = (b - a) / QLineF(a, b).length();
        // On the top line from x = 140 to 400 the middle is 270; a text 60 wide leaves the pieces
        // 140 to 240 and 300 to 400. The division by the length needs a and b apart.
        pieces = {QLineF(a, mid - toward * w / 2), QLineF(mid + toward * w / 2, b)};
    }
    for (const QLineF& piece : pieces)
        Line(fDimPen, piece.p1(), piece.p2());
    aDrawn.append(pieces);
}

// Draws the text alone: DrawDimSample has already drawn the slanted line, unbroken whatever the
// text position.
void TSampleDrawer::SlantedText(QPointF a, QPointF b, double aValue, QStringList& aTexts) {
    const QString text = DimSampleText(fStyle, aValue);
    aTexts.append(text);
    const QFontMetricsF metrics(p.font());
    const qreal w = metrics.horizontalAdvance(text), h = metrics.height();
    const TQDXTextPos pos = fStyle.TextPos();
    const qreal across = pos == TQDXTextPos::tpAbove   ? -h
                         : pos == TQDXTextPos::tpBelow ? 0
                                                       : -h / 2;
    const QPointF origin((a.x() + b.x()) / 2 - w / 2, (a.y() + b.y()) / 2 + across);
    p.save();
    p.translate(origin);
    // The division needs the ends at different x. The sample's edge drops 40 pixels over 180,
    // which turns the text clockwise by about 12.5 degrees.
    p.rotate(qRadiansToDegrees(std::atan((b.y() - a.y()) / (b.x() - a.x()))));
    p.setPen(Argb(fStyle.FontColor()));
    p.drawText(QRectF(0, 0, w, h), Qt::AlignLeft | Qt::AlignTop, text);
    p.restore();
}

// The parallel of the edge a–b at aDistance on the side away from aInside.
QLineF Outside(QPointF a, QPointF b, qreal aDistance, QPointF aInside) {
    if (aDistance == 0) return QLineF(a, b);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    TDraw2D::DrawParallelLine(float(a.x()), float(a.y()), float(b.x()), float(b.y()),
                              float(aDistance), x1, y1, x2, y2);
    QLineF line(QPointF(x1, y1), QPointF(x2, y2));
    // For the edge from (400, 220) to (580, 260) with the inside at (360, 285), the vector from a
    // to the inside is (-40, 65). A shift along (-40, 180) gives a dot product of 13300, which is
    // positive, so both ends go the other way.
    const QPointF shift = line.p1() - a;
    // On the inside's side the shift points toward it; take the other side then.
    if (QPointF::dotProduct(shift, aInside - a) > 0) line = QLineF(a - shift, b - shift);
    return line;
}

} // namespace

QList<qreal> SampleDashes(TQDLineType aType, qreal aWidth) {
    QList<qreal> dashes;
    // Qt counts a dash pattern in pen widths, so each length is divided by the width: 8 for a pen
    // 2 wide becomes 4. A width of zero or less returns no pattern, before the division.
    if (aWidth <= 0) return dashes;
    for (float length : LineTypePattern(aType))
        dashes.append(length / aWidth);
    return dashes;
}

QString DimSampleText(const TQDXDimStyle& aStyle, double aValue) {
    QString pattern = aStyle.Format();
    if (pattern.isEmpty())
        pattern = aValue != std::trunc(aValue) ? QStringLiteral("0") : QStringLiteral("0.0");
    return aStyle.Prefix() +
           FormatFloat(pattern, aValue, TQDXFormatSettings::FromLocale(QLocale())) +
           aStyle.Suffix();
}

TDimSample DrawDimSample(QImage& aImage, const TQDXDimStyle& aStyle, QPen& aPen) {
    TDimSample sample;
    QPainter painter(&aImage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(aStyle.FontName());
    // A height of 2.5 mm gives 2.5 * 8 * 0.65 = 13 points. The floor of 1 keeps the size positive,
    // as Qt refuses a point size of zero or less.
    font.setPointSizeF(std::max<qreal>(aStyle.GetFontHeight() * kSamplePxPerMm * 0.65, 1));
    font.setBold(aStyle.Bold());
    font.setItalic(aStyle.Italic());
    painter.setFont(font);
    TSampleDrawer d(painter, aStyle);
    const QPointF* c = kSampleCorners;

    painter.fillRect(aImage.rect(), Qt::white);
    QPainterPath shape;
    shape.addPolygon(QPolygonF(QList<QPointF>(c, c + 6)));
    shape.closeSubpath();
    painter.fillPath(shape, QColor(0xC0, 0xC0, 0xC0));
    InsetOutline(painter, shape, aPen);

    // Top: extension lines up from the corners, heads on the dimension line.
    for (const QPointF& corner : {c[0], c[1]})
        d.Line(d.fExtPen, corner - QPointF(0, d.B), corner - QPointF(0, d.E));
    const QPointF topA = c[0] - QPointF(0, d.D), topB = c[1] - QPointF(0, d.D);
    d.Head(topA, topB);
    d.Head(topB, topA);

    // Slanted: along the edge from corner 3 to corner 4, outside the shape.
    const QPointF inside = shape.boundingRect().center();
    const QLineF extTo = Outside(c[2], c[3], d.E, inside);
    const QLineF extFrom = Outside(c[2], c[3], d.B, inside);
    const QLineF slanted = Outside(c[2], c[3], d.D, inside);
    d.Line(d.fExtPen, extFrom.p1(), extTo.p1());
    d.Line(d.fExtPen, extFrom.p2(), extTo.p2());
    d.Line(d.fDimPen, slanted.p1(), slanted.p2());
    sample.fSlanted.append(slanted);
    d.Head(slanted.p1(), slanted.p2());
    d.Head(slanted.p2(), slanted.p1());

    // Bottom: extension lines down from corners 5 and 6.
    for (const QPointF& corner : {c[4], c[5]})
        d.Line(d.fExtPen, corner + QPointF(0, d.B), corner + QPointF(0, d.E));
    const QPointF bottomA = c[4] + QPointF(0, d.D), bottomB = c[5] + QPointF(0, d.D);
    d.Head(bottomA, bottomB);
    d.Head(bottomB, bottomA);

    // Left: extension lines to the left of corners 1 and 6.
    for (const QPointF& corner : {c[0], c[5]})
        d.Line(d.fExtPen, corner - QPointF(d.B, 0), corner - QPointF(d.E, 0));

    // The order of these calls is the order of fTexts. The value is the edge's length in pixels
    // times 0.27: 260 gives 70.2 here, 440 gives 118.8 at the bottom and 230 gives 62.1 on the
    // left.
    d.StraightDimension(topA, topB, (c[1].x() - c[0].x()) * 0.27, false, sample.fTop,
                        sample.fTexts);
    d.StraightDimension(bottomB, bottomA, (c[4].x() - c[5].x()) * 0.27, false, sample.fBottom,
                        sample.fTexts);
    const QPointF leftA = c[0] - QPointF(d.D, 0), leftB = c[5] - QPointF(d.D, 0);
    d.StraightDimension(leftA, leftB, (c[5].y() - c[0].y()) * 0.27, true, sample.fLeft,
                        sample.fTexts);
    d.Head(leftA, leftB);
    d.Head(leftB, leftA);
    const double slantedLength = static_cast<double>(TDraw2D::Distance(
        int64_t(c[2].x()), int64_t(c[2].y()), int64_t(c[3].x()), int64_t(c[3].y())));
    d.SlantedText(slanted.p1(), slanted.p2(), slantedLength * 0.27, sample.fTexts);
    // The next drawing outlines the shape with the pen this one ended with.
    aPen = d.fDimPen;
    return sample;
}

// The dialog casts the list index to TQDXTermType, so the case numbers have to keep to that enum's
// values. Index 0 and unknown ones draw nothing.
void DrawHeadGlyph(QPainter& aPainter, const QRect& aRect, int aIndex, const QColor& aPen,
                   const QColor& aBrush) {
    const int cx = aRect.left() + aRect.width() / 2, hh = aRect.height() / 2;
    const int top = aRect.top(), bottom = aRect.bottom();
    aPainter.save();
    aPainter.setPen(aPen);
    aPainter.setBrush(aBrush);
    // QRect's bottom is its last row: in a 100 by 16 rectangle at the origin, cx is 50, hh is 8
    // and bottom is 15, so the box spans 43 to 57 across and 1 to 14 down.
    const QRect box(QPoint(cx - hh + 1, top + 1), QPoint(cx + hh - 1, bottom - 1));
    const QPolygon rhombus{QPoint(cx, top), QPoint(cx - 8, top + hh), QPoint(cx, bottom),
                           QPoint(cx + 8, top + hh)};
    switch (aIndex) {
    case 1:
        aPainter.setBrush(Qt::NoBrush);
        [[fallthrough]];
    case 2:
        aPainter.drawEllipse(box);
        break;
    case 3:
        aPainter.drawLine(cx, top + 1, cx - 8, bottom - 1);
        aPainter.drawLine(cx, top + 1, cx + 8, bottom - 1);
        break;
    case 4:
        aPainter.drawPolygon(
            QPolygon{QPoint(cx, top + 1), QPoint(cx - 8, bottom - 1), QPoint(cx + 8, bottom - 1)});
        break;
    case 5:
        aPainter.setBrush(Qt::NoBrush);
        [[fallthrough]];
    case 6:
        aPainter.drawRect(box);
        break;
    case 7:
        aPainter.drawPolyline(QPolygon(rhombus) << rhombus.first());
        break;
    case 8:
        aPainter.drawPolygon(rhombus);
        break;
    case 9:
        aPainter.drawLine(cx - 8, top + 1, cx + 8, bottom - 1);
        break;
    case 10:
        aPainter.drawLine(cx + 8, top + 1, cx - 8, bottom - 1);
        break;
    case 11:
        aPainter.drawLine(cx - 8, top + 1, cx + 8, bottom - 1);
        aPainter.drawLine(cx + 8, top + 1, cx - 8, bottom - 1);
        break;
    default:
        break;
    }
    aPainter.restore();
}

} // namespace qdx::vcl
