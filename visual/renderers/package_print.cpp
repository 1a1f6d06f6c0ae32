// The packaging outline on paper: geometry in base units rounded to whole units, texts placed
// by their top-left corner, the pen and brush of the printer pass.

#include "visual/renderers/package.h"

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/label.h"
#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/fonts.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/print_text.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/package_layout.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/item_text.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

using namespace package;

namespace {

// The isometric view in base units about (OX, OY) at scale S, each coordinate rounded.
struct TPrintIso {
    int64_t OX = 0, OY = 0;
    float S = 1;
    // The origin is added after rounding, so moving it to centre the box shifts all corners by the
    // same whole amount and leaves the box's shape unchanged.
    int64_t X(double w, double l) const { return RoundHalfEven(kCos30 * (w - l) * S) + OX; }
    int64_t Y(double w, double l, double h) const {
        // Both terms are rounded as one sum; rounding them apart could put a corner one unit off.
        return OY - RoundHalfEven(kSin30 * (w + l) * S - h * S);
    }
};

// A base-unit coordinate of the label in whole printer pixels on the sheet.
int32_t SheetX(int64_t x, const TQDXDraw& drw) {
    // The position is made whole before the sheet offset is added, so the offset does not
    // influence its rounding. The sum is taken in 64 bits so that it cannot overflow before
    // PrintPixels gets it.
    return PrintPixels(PrintPixels(PrintFromBaseX(x, drw)) + int64_t{drw.DX()});
}

int32_t SheetY(int64_t y, const TQDXDraw& drw) {
    return PrintPixels(PrintPixels(PrintFromBaseY(y, drw)) + int64_t{drw.DY()});
}

int32_t TextWidth(const TQDXDraw& drw, const QFont& aFont, const QString& aText) {
    return PrintPixels(PrintTextWidth(drw, aFont, aText));
}

// Every outline of the content is solid, whatever the frame's line type left in the pen.
void SetContentPen(TQDXDraw& drw, TAlphaColor aColor, double aWidth) {
    // For the flat part and its drills and slots. The isometric box does not come through here: it
    // sets its pen with AdjustPrintLineType.
    drw.aP.setStyle(Qt::SolidLine);
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(aColor)));
    SetQPenWidth(drw.aP, aWidth);
}

} // namespace

void TQDXPackage::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    // A record's notation belongs to its label alone: it is parsed beside the item's own, and
    // one that does not parse leaves that label without content while the job goes on.
    TPackageNotation record;
    // Points at the item's own notation until a record brings a different one. fShape itself is
    // never written, so the next label starts from the same state.
    const TPackageNotation* shape = &fShape;
    bool valid = NotationValid();
    if (FromRecord()) {
        const QString value = Shown(fData);
        // Equal text needs no second parse: the item's own notation and its validity still hold.
        if (value != fData) {
            record = fShape;
            shape = &record;
            // Only a notation error is handled here; any other exception leaves Print. After a
            // failure the frame and the size table still print, and valid keeps the box or part
            // away.
            try {
                record.ParseData(value, fStyle);
                valid = true;
            } catch (const EWoodNotationError&) {
                valid = false;
            }
        }
    }
    PrintFrame(drw);

    // A copy in base units, so the insets below leave the item's bounds alone. It shrinks by the
    // same amounts as the screen's area in Draw, and conversion to pixels waits until the geometry
    // is placed.
    TQDXRect A = fBoundsRect;
    if (HasSizeTable(fStyle)) {
        // Has to match the column width in PrintSizes, or table and drawing drift apart: bounds
        // 100000 units wide give up 35000 here.
        A.Left += RoundHalfEven(0.35 * fBoundsRect.GetWidth());
        PrintSizes(drw, *shape);
    }
    if (fStyle == TQDXPackageStyle::poPartDrillDim) {
        const int64_t text = int64_t{fAscSizes} + fDesSizes + 2000;
        A = TQDXRect{A.Left + text, A.Top + 2000, A.Right - 2000, A.Bottom - text};
    } else {
        const int64_t margin = int64_t{fAscBox} + fDesBox + 2000;
        A = TQDXRect{A.Left + margin, A.Top + margin, A.Right - margin, A.Bottom - margin};
    }
    // Insets larger than the frame leave a zero or negative area, which ends the job here with
    // frame and table already printed.
    if (!valid || !HasPlan(*shape) || A.GetWidth() <= 0 || A.GetHeight() <= 0) return;
    if (shape->Height == 0)
        PrintPanel(drw, *shape, A);
    else
        PrintBox(drw, *shape, A);
}

// The em is cut down, not rounded, so 37.8 pixels become 37 and a caption does not outgrow the
// size CaptionEm asks for.
QFont TQDXPackage::CaptionFont(const TQDXDraw& drw) const {
    // The printer's em is whole pixels.
    return MeasureFont(QStringLiteral("Arial"), false, false,
                       PrintPixels(std::trunc(CaptionEm(drw))));
}

void TQDXPackage::PrintFrame(TQDXDraw& drw) {
    const double r = GetRadio() > 0 ? GetMMRadio() * drw.MMyToPto() : 0;
    // The vcl:: is needed: inside the class the plain name finds the member PrintBox, which hides
    // the free function that gives the item's box.
    PrintBoxFrame(drw, *this, fLineType, vcl::PrintBox(*this, drw), r, r);
}

void TQDXPackage::PrintBox(TQDXDraw& drw, const TPackageNotation& aShape, const TQDXRect& aArea) {
    const double W = aShape.Width, L = aShape.Length, H = aShape.Height;
    TPrintIso iso{
        aArea.Left + aArea.GetWidth() / 2, aArea.Top + aArea.GetHeight() / 2,
        static_cast<float>(IsoScale(aShape, double(aArea.GetWidth()), double(aArea.GetHeight())))};
    if (!(iso.S > 0)) return;
    // The projection's extent around the trial origin: the left and right corners, the far top one
    // and the front bottom one.
    const TQDXRect M{iso.X(0, L), iso.Y(W, L, 0), iso.X(W, 0), iso.Y(0, 0, H)};
    // Moves the middle of M onto the area's centre. With OX = 50000 and M from 41340 to 75981,
    // half the width is 17320, so OX becomes 41340 and the box runs from 32680 to 67321. The
    // halves are whole units, so an odd width ends up half a unit off.
    iso.OX += iso.OX - M.Left - M.GetWidth() / 2;
    iso.OY += iso.OY - M.Top - M.GetHeight() / 2;
    QPainter& g = *drw.aG;

    // Faces and edges take the item's line type on paper.
    const float width = 0.2f;
    // A corner in printer pixels on the sheet.
    const auto at = [&](TBoxCorner c) {
        const double w = c.w ? W : 0, l = c.l ? L : 0, h = c.h ? H : 0;
        return QPointF(SheetX(iso.X(w, l), drw), SheetY(iso.Y(w, l, h), drw));
    };
    if (IsSolidStyle(fStyle)) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(fBoxColor)));
        drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(fColor)));
        AdjustPrintLineType(drw, width, fLineType);
        // The width is set after the line type so that it has the last word, as for the edges
        // below.
        SetQPenWidth(drw.aP, drw.DrawBasePtoX(width));
        for (const auto& corners : kBoxFaces) {
            QPainterPath face(at(corners[0]));
            for (int i = 1; i < 4; ++i)
                face.lineTo(at(corners[i]));
            face.closeSubpath();
            face.setFillRule(Qt::OddEvenFill);
            // Fill before outline, face by face: the fill would otherwise cover the inner half of
            // the lines.
            FillPathInView(g, face, drw.aB);
            StrokePathInView(g, face, drw.aP);
        }
    } else {
        drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(fBoxColor)));
        AdjustPrintLineType(drw, width, fLineType);
        SetQPenWidth(drw.aP, drw.DrawBasePtoX(width));
        // QPainter keeps a copy of the pen, so it is handed over only once colour, line type and
        // width are set.
        g.setPen(drw.aP);
        for (const auto& [from, to] : kBoxEdges)
            DrawLineInView(g, at(from), at(to));
    }

    // Texts stand on their top edge, so no ascent is added.
    const QFont captions = CaptionFont(drw);
    const QString h = SizeText(aShape.Height), l = SizeText(aShape.Length),
                  w = SizeText(aShape.Width);
    // Text widths are in printer pixels, so they are added only after SheetX and SheetY have
    // converted the position. The turned text runs upward from its start, hence half its width is
    // added to y to centre it on the edge.
    PrintText(drw, captions, fFontColor, SheetX(iso.X(W, 0), drw),
              SheetY((iso.Y(W, 0, H) + iso.Y(W, 0, 0)) / 2, drw) + TextWidth(drw, captions, h) / 2,
              h, 900);
    // The whole width is taken off, so the text ends at the middle of the lower left edge.
    PrintText(drw, captions, fFontColor,
              SheetX((iso.X(0, 0) + iso.X(0, L)) / 2, drw) - TextWidth(drw, captions, l),
              SheetY((iso.Y(0, L, H) + iso.Y(0, 0, H)) / 2, drw), l);
    PrintText(drw, captions, fFontColor, SheetX((iso.X(W, 0) + iso.X(0, 0)) / 2, drw),
              SheetY((iso.Y(W, 0, H) + iso.Y(0, 0, H)) / 2, drw), w);
}

void TQDXPackage::PrintPanel(TQDXDraw& drw, const TPackageNotation& aShape, const TQDXRect& aArea) {
    const TQDXRect P = TDraw2D::CenteredRect(aShape.Width, aShape.Length, aArea);
    // Position and size are converted separately; the sheet offset belongs to the position alone.
    const QRectF panel(DrawFromBaseX(P.Left, drw) + drw.DX(), DrawFromBaseY(P.Top, drw) + drw.DY(),
                       DrawFromBaseX(P.GetWidth(), drw), DrawFromBaseY(P.GetHeight(), drw));
    QPainter& g = *drw.aG;
    if (IsSolidStyle(fStyle)) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(fBoxColor)));
        FillRectInView(g, panel, drw.aB);
    } else {
        // 0.5 mm on paper where the screen draws 0.2 mm.
        SetContentPen(drw, fBoxColor, drw.DrawBasePtoX(0.5f));
        // Set after SetContentPen, since the painter copies the pen. Without NoBrush a brush set
        // earlier would fill the outlined part.
        g.setPen(drw.aP);
        g.setBrush(Qt::NoBrush);
        DrawRectInView(g, panel);
    }

    if (fStyle != TQDXPackageStyle::poPartDrill) {
        const QFont font = CaptionFont(drw);
        const int64_t asc = CaptionAscent(), des = CaptionDescent();
        // Has to stay the same test as in DrawPanel, or paper and screen could swap the two
        // captions.
        const bool widthBelow = (aShape.Width > aShape.Length) == (P.GetWidth() > P.GetHeight());
        const QString below = SizeText(widthBelow ? aShape.Width : aShape.Length);
        const QString left = SizeText(widthBelow ? aShape.Length : aShape.Width);
        // The top edge lies one descent under the part. The screen gets the same place from a
        // baseline that is lower by the ascent.
        PrintText(drw, font, fFontColor,
                  SheetX(P.Left + P.GetWidth() / 2, drw) - TextWidth(drw, font, below) / 2,
                  SheetY(P.Bottom, drw) + PrintPixels(PrintFromBaseY(des, drw)), below);
        // A millimetre clear of the part, as drawn.
        PrintText(drw, font, fFontColor, SheetX(P.Left - asc - des - 1000, drw),
                  SheetY(P.Top + P.GetHeight() / 2, drw) + TextWidth(drw, font, left) / 2, left,
                  900);
    }
    if (!IsDrillStyle(fStyle)) return;

    // This width is passed without DrawBasePtoX, so unlike the part's 0.5 mm outline it does not
    // scale from millimetres.
    SetContentPen(drw, fBoxColor, 2.0);
    g.setPen(drw.aP);
    g.setBrush(Qt::NoBrush);
    const double W = aShape.Width, L = aShape.Length;
    // The sheet offset goes in here once; mapX and mapY then add or subtract plain distances.
    const double left = DrawFromBaseX(P.Left, drw) + drw.DX();
    const double bottom = DrawFromBaseY(P.Bottom, drw) + drw.DY();
    const auto mapX = [&](double x) {
        // Rounded to a whole base unit before conversion: with P 60000 wide and W = 600, x = 150
        // lies 15000 units from the left.
        return left + DrawFromBaseX(RoundHalfEven(P.GetWidth() * x / W), drw);
    };
    const auto mapY = [&](double y) {
        return bottom - DrawFromBaseY(RoundHalfEven(P.GetHeight() * y / L), drw);
    };
    // Diameters take the width's scale for both axes, so holes stay round.
    const auto mapD = [&](double d) {
        return double(DrawFromBaseX(RoundHalfEven(P.GetWidth() * d / W), drw));
    };
    for (const TDrillPoint& drill : aShape.DrillPoints) {
        const double d = mapD(drill.Diameter), r = d / 2;
        DrawEllipseInView(g, QRectF(mapX(drill.X) - r, mapY(drill.Y) - r, d, d));
    }
    for (const TSlot& slot : aShape.Slots) {
        const TSlotPolygon corners = TDraw2D::CalculateSlotPolygon(
            mapX(slot.X1), mapY(slot.Y1), mapX(slot.X2), mapY(slot.Y2), mapD(slot.Diameter));
        QPolygonF outline;
        for (const TPoint2D& corner : corners)
            outline.append(QPointF(corner.X, corner.Y));
        // A polyline does not close itself, so the first corner is repeated to draw the fourth
        // side.
        outline.append(outline.first());
        DrawPolylineInView(g, outline);
    }
}

void TQDXPackage::PrintSizes(TQDXDraw& drw, const TPackageNotation& aShape) {
    // Returning here drops the table alone; Print goes on with the box or the part.
    if (drw.aC == nullptr) return;
    const QFont font =
        PrintFont(drw, QStringLiteral("Arial"), FontHeightSize(), fRatioSizes, false, false, false);
    const TQDXPto& p1 = GetPoint(1);
    const int32_t x0 = SheetX(p1.bX(), drw);
    // Distances are added to x0, which already holds the sheet offset; SheetX would add it a
    // second time.
    const int32_t x1 = x0 + PrintPixels(PrintFromBaseX(2000, drw));
    int32_t x2 =
        x0 + PrintPixels(PrintFromBaseX(RoundHalfEven(0.35 * fBoundsRect.GetWidth()), drw));
    const bool box = aShape.Height != 0;
    const QString w = SizeText(aShape.Width), l = SizeText(aShape.Length),
                  h = SizeText(aShape.Height);
    const int32_t names =
        std::max({TextWidth(drw, font, fNameWidth), TextWidth(drw, font, fNameLength),
                  TextWidth(drw, font, fNameHeight)});
    const int32_t values = std::max(
        {TextWidth(drw, font, w), TextWidth(drw, font, l), box ? TextWidth(drw, font, h) : 0});
    // Each value stands on the line below its name, as on screen.
    x2 = std::max(x2, x1 + std::max(names, values));
    // The printer font can be taller than the calculated ascent and descent, so the larger one
    // counts, and never less than a pixel.
    const int32_t lh = std::max({PrintPixels(PrintFromBaseY(int64_t{fAscSizes} + fDesSizes, drw)),
                                 PrintPixels(int64_t{PrintTextHeight(drw, font)}), 1});
    const int32_t y0 =
        SheetY(p1.bY(), drw) +
        PrintPixels(PrintFromBaseY(RoundHalfEven(0.5 * fBoundsRect.GetHeight()), drw));

    // Half of the lines go above the middle: three of six for a box, two of four for a flat part.
    // With y0 = 1000 and lh = 40 a box's table runs from 880 to 1120. No ascent is added, since
    // the texts are placed by their top edge.
    const int32_t first = box ? y0 - 3 * lh : y0 - 2 * lh;
    const std::array<std::pair<QString, QString>, 3> rows = {
        {{fNameWidth, w}, {fNameLength, l}, {fNameHeight, h}}};
    for (int i = 0; i < (box ? 3 : 2); ++i) {
        const int32_t y = first + 2 * i * lh;
        PrintText(drw, font, fFontColor, x1, y, rows[i].first);
        // Taking off each value's own width lines the values up on the right at x2.
        PrintText(drw, font, fFontColor, x2 - TextWidth(drw, font, rows[i].second), y + lh,
                  rows[i].second);
    }
}

} // namespace qdx::vcl
