/*
 * Draws a score panel with an optional title and five cells lettered A to E, one of them enlarged,
 * on screen and on paper. Draw and Print paint the panel's background and outline, then pass its
 * device box to Frame, which works out the title size, the cells and the letter size for either
 * target. EachCell walks that result, decides the order and which cell is current, and leaves the
 * painting to a callback. Title and cells come after the panel because they lie on top of it.
 */
#include "visual/renderers/nutri.h"

#include "runtime/geometry/placement.h"
#include "runtime/model/label.h"
#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/data_marker.h"
#include "visual/render/fonts.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/print_text.h"
#include "visual/render/stroke_path.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/item_text.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

namespace {

const QString kNutriFont = QStringLiteral("Arial");
constexpr TAlphaColor kNutriBlack = 0xFF000000;
constexpr TAlphaColor kNutriWhite = 0xFFFFFFFF;

// The bound field's value for the record being printed.
TRectF NutriRectF(const QRectF& aRect) {
    return {static_cast<float>(aRect.left()), static_cast<float>(aRect.top()),
            static_cast<float>(aRect.right()), static_cast<float>(aRect.bottom())};
}

QRectF NutriQRect(const TRectF& aRect) {
    return QRectF(aRect.Left, aRect.Top, aRect.Width(), aRect.Height());
}

// aText with its top-left corner at (x, y), turned with aTurn about that corner.
void DrawNutriText(TQDXDraw& drw, const TScreenFont& aFont, TAlphaColor aColor, float x, float y,
                   TQDXAngle aTurn, const QString& aText) {
    // The canvas is not checked here; Draw returns early without one, before it reaches the title
    // and cells.
    QPainter& canvas = *drw.kC;
    drw.kP.fColor = aColor;
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.Apply(canvas);
    // Set before the save, so the text colour remains in the canvas pen after the restore.
    // Whatever strokes next has to apply its own paint.
    canvas.setPen(QColor::fromRgba(aColor));
    canvas.save();
    // Moving the origin before turning is what makes the text's corner the pivot.
    canvas.translate(x, y);
    TurnCanvas(canvas, aTurn);
    aFont.DrawAtTop(canvas, aText);
    canvas.restore();
}

} // namespace

// A gives 0, C gives 2 and E gives 4. Lower-case letters, an empty character and anything else
// give -1, which callers must not use as an index.
int TQDXNutriScore::CellOf(QChar aLetter) {
    return aLetter >= u'A' && aLetter <= u'E' ? aLetter.unicode() - u'A' : -1;
}

TQDXAngle TQDXNutriScore::TitleTurn() const {
    const int second = fNutriType == TQDXNutriType::ntStyle2 ? 1 : 0;
    // Style 2 turns the title one step further than the item. The mask wraps the sum, so ordinal 3
    // plus 1 becomes 0; this relies on the angles being numbered 0 to 3 in turning order.
    return static_cast<TQDXAngle>((Ord(fAngle) + second) & 3);
}

// Works in the units of aBox and expects its edges in order, left before right and top before
// bottom, which is why both callers normalize the box first.
TNutriFrame TQDXNutriScore::Frame(const TRectF& aBox, const TQDXBaseDraw& drw) const {
    const float mx = drw.BasePtoX(Margin()), my = drw.BasePtoY(Margin());
    const float g = drw.BasePtoX(Gap()), v = drw.BasePtoX(GapValue());
    const bool alongWidth = ScoreRowAlongWidth(fAngle, fNutriType);
    TNutriFrame frame;
    frame.fGrow = v;
    frame.fPanel = {aBox.Left + mx, aBox.Top + my, aBox.Right - mx, aBox.Bottom - my};
    // The title and cells need different rectangles: fPanel keeps the whole area inside the
    // margins for placing the title, while this copy is cut down for the cells.
    TRectF panel = frame.fPanel;
    if (fShowTitle) {
        // A third of the panel's extent across the row, less the growth. A box of 100 by 40 with
        // margins of 2 leaves 96 by 36; with the row along the width and v at 1, the title size is
        // 36 / 3 - 1 = 11.
        frame.fTitleSize = (alongWidth ? panel.Height() : panel.Width()) / 3 - v;
        AdjustNutriTitle(panel, fAngle, fNutriType);
    }
    // Reserves a border of v on all sides, so that a cell at the panel's edge can grow by v and
    // still stay within it.
    panel = {panel.Left + v, panel.Top + v, panel.Right - v, panel.Bottom - v};
    float s = 0;
    TRectF cell = FirstScoreRect(panel, g, fAngle, fNutriType, s);
    frame.fSide = s;
    // Leaves v free on both sides of the letter: a side of 10 with v at 1 gives 8. In a tiny box
    // this can be zero or negative, so the cell painters test it before making a font.
    frame.fLetterSize = s - 2 * v;
    for (TRectF& c : frame.fCells) {
        // Stores the place, then moves on by a side and a gap. With a side of 10 and a gap of 2
        // the cells start 0, 12, 24, 36 and 48 from the first.
        c = cell;
        OffsetScoreRect(cell, s + g, fAngle, fNutriType, false);
    }
    return frame;
}

template <class TCellFn>
void TQDXNutriScore::EachCell(const TNutriFrame& aFrame, QChar aLetter, TCellFn aFn) const {
    // Written as a negated comparison so that a NaN side is rejected along with zero and negative
    // ones.
    if (!(aFrame.fSide > 0)) return;
    const int current = CellOf(aLetter);
    // The grown cell is left for last, since it reaches into the gaps and has to lie over its
    // neighbours.
    for (int i = 0; i < 5; ++i)
        if (i != current) aFn(i, aFrame.fCells[i], false);
    // A letter outside A to E grows A, drawn as not current.
    const int grown = current >= 0 ? current : 0;
    const TRectF& c = aFrame.fCells[grown];
    const float v = aFrame.fGrow;
    aFn(grown, TRectF{c.Left - v, c.Top - v, c.Right + v, c.Bottom + v}, current >= 0);
}

// --- screen

void TQDXNutriScore::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    QPainter& canvas = *drw.kC;
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    const QRectF box = ScreenBox(*this, drw).normalized();
    const double rx = drw.GetDrawX(fRadio), ry = drw.GetDrawY(fRadio);
    const float pen = GetPenWidth();
    const auto outline = [&](TAlphaColor aColor, const QRectF& aBox) {
        drw.kP.fColor = aColor;
        // Selection dashes end flat, as on the rating's and the shapes' outlines.
        drw.kP.fCap = Qt::FlatCap;
        AdjustLineType(drw, TQDLineType::iiSolid, State());
        drw.kP.fStrokeWidth = BasePtoY(pen, drw);
        drw.kP.Apply(canvas);
        DrawStroked(canvas, BoxPath(aBox, rx, ry));
    };
    // Black-and-white mode skips the background even when a fill is set, and so takes the branch
    // with the outline inside the box.
    if (fFill && Alpha() != 0 && !fBlackWhite) {
        drw.kP.fColor = fBackColor;
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(canvas);
        DrawPathInView(canvas, BoxPath(box, rx, ry));
        if (pen > 0) outline(fColor, box);
    } else if (pen > 0) {
        // Without a fill the outline stays inside the box.
        const TAlphaColor color = fBlackWhite ? kNutriBlack : fColor;
        // A pen too thick for the box leaves no line to stroke inside it; fCovers reports that,
        // and the box is then filled with the pen's colour.
        const TOutlineInside inside = OutlineInside(box, BasePtoY(pen, drw));
        if (inside.fCovers)
            FillCoveredBox(drw, color, BoxPath(box, rx, ry));
        else
            outline(color, inside.fAlong);
    }
    const TNutriFrame frame = Frame(NutriRectF(box), drw);
    if (fShowTitle) DrawTitle(drw, frame);
    EachCell(frame, fValue, [&](int aCell, const TRectF& aRect, bool aCurrent) {
        DrawCell(drw, aCell, aRect, aCurrent, frame.fLetterSize);
    });
    // Comes last so that the marker of a bound item is not hidden by the panel or cells.
    if (IsData() && drw.State() == TQDXDrawState::dsLabel) {
        const QPointF p = ScreenPoint(GetPoint(1), drw);
        DrawData(drw, static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
}

void TQDXNutriScore::DrawTitle(TQDXDraw& drw, const TNutriFrame& aFrame) const {
    // In a small panel a third of the height can be less than the growth, which makes the size
    // zero or negative; the title is then left out.
    if (!(aFrame.fTitleSize > 0) || fTitle.isEmpty()) return;
    const TScreenFont font(kNutriFont, false, false, aFrame.fTitleSize);
    const TRectF& p = aFrame.fPanel;
    float x = 0, y = 0;
    NutriTxtPos(x, y, p.Left, p.Top, p.Width(), p.Height(), fAngle, fNutriType);
    DrawNutriText(drw, font, fBlackWhite ? kNutriBlack : fColors[crTitle], x, y, TitleTurn(),
                  fTitle);
}

void TQDXNutriScore::DrawCell(TQDXDraw& drw, int aCell, const TRectF& aRect, bool aCurrent,
                              float aLetterSize) const {
    QPainter& canvas = *drw.kC;
    const QRectF rect = NutriQRect(aRect);
    // The panel's outline may have left selection dashes in the shared paint, which would break up
    // the stroked black-and-white cells.
    drw.kP.fIntervals.clear();
    TAlphaColor letter;
    if (!fBlackWhite) {
        drw.kP.fColor = fColors[aCell];
        drw.kP.fStyle = TPaintStyle::psFill;
        // The first five colours belong to the cells, in letter order; the letter's colour comes
        // from a named entry of the same array.
        letter = fColors[aCurrent ? crValue : crChar];
    } else if (aCurrent) {
        drw.kP.fColor = kNutriBlack;
        drw.kP.fStyle = TPaintStyle::psFill;
        letter = kNutriWhite;
    } else {
        // Without colours, the current cell is told apart by being solid black with a white
        // letter, while the others are outlined with a black one.
        drw.kP.fColor = kNutriBlack;
        drw.kP.fStyle = TPaintStyle::psStroke;
        drw.kP.fStrokeWidth = BasePtoY(GetPenWidth(), drw);
        letter = kNutriBlack;
    }
    drw.kP.Apply(canvas);
    DrawPathInView(canvas, BoxPath(rect, drw.GetDrawX(fInnerRadio), drw.GetDrawY(fInnerRadio)));
    // The cell is already painted at this point, so a box too small for letters still shows its
    // row of cells.
    if (!(aLetterSize > 0)) return;
    const QString text(QChar(u'A' + aCell));
    const TScreenFont font(kNutriFont, false, false, aLetterSize);
    const QPointF c = rect.center();
    float x = 0, y = 0;
    DrawTxtPos(x, y, static_cast<float>(c.x()), static_cast<float>(c.y()), 0, 0,
               static_cast<float>(font.Width(text)),
               static_cast<float>(font.Ascent() + font.Descent()), TQDXHorzAlign::haCenter,
               TQDXVertAlign::vaCenter, fAngle);
    DrawNutriText(drw, font, letter, x, y, fAngle, text);
}

// --- printer

void TQDXNutriScore::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    // Paper takes the letter from ShownLetter, while the screen uses fValue directly.
    const QChar letter = ShownLetter();
    const QRectF box = PrintBox(*this, drw).normalized();
    const double d = FromBase(fRadio) * drw.MMyToPto() * 2;
    const auto shape = [&](const QRectF& aBox) {
        // A radius of zero or less gives square corners.
        return BoxPath(aBox, fRadio > 0 ? d / 2 : 0, fRadio > 0 ? d / 2 : 0);
    };
    const float pen = GetPenWidth();
    const auto outline = [&](TAlphaColor aColor, const QRectF& aBox) {
        drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(aColor)));
        AdjustPrintLineType(drw, pen, TQDLineType::iiSolid);
        SetQPenWidth(drw.aP, drw.DrawBasePtoX(pen));
        StrokeAlike(*drw.aG, shape(aBox), drw.aP);
    };
    // As on screen: filled, the outline on the panel's edges; otherwise inside them.
    if (fFill && Alpha() != 0 && !fBlackWhite) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(fBackColor)));
        FillPathInView(*drw.aG, shape(box), drw.aB);
        if (pen > 0) outline(fColor, box);
    } else if (pen > 0) {
        const TAlphaColor color = fBlackWhite ? kNutriBlack : fColor;
        const TOutlineInside inside = OutlineInside(box, drw.DrawBasePtoX(pen));
        if (inside.fCovers) {
            drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(color)));
            FillPathInView(*drw.aG, shape(box), drw.aB);
        } else {
            outline(color, inside.fAlong);
        }
    }
    const TNutriFrame frame = Frame(NutriRectF(box), drw);
    drw.ResetMatrix(drw.State());
    if (fShowTitle) PrintTitle(drw, frame);
    EachCell(frame, letter, [&](int aCell, const TRectF& aRect, bool aCurrent) {
        PrintCell(drw, aCell, aRect, aCurrent, frame.fLetterSize);
    });
}

void TQDXNutriScore::PrintTitle(TQDXDraw& drw, const TNutriFrame& aFrame) const {
    // Print fonts are sized in whole pixels: 11.7 becomes 11, and a size below 1 becomes 0 and
    // leaves the title out.
    const int32_t em = PrintPixels(std::trunc(double{aFrame.fTitleSize}));
    if (em <= 0 || fTitle.isEmpty()) return;
    const QFont font = MeasureFont(kNutriFont, false, false, em);
    const TQDXPto &p1 = GetPoint(1), &p2 = GetPoint(2);
    // The item's two points may be in either order, so the smaller coordinate is the left edge.
    // The sum is made in 64 bits so that it cannot overflow before PrintPixels narrows it.
    const int32_t left = PrintPixels(std::min(p1.PrintX(drw), p2.PrintX(drw)) +
                                     int64_t{drw.PrintBasePtoX(Margin())});
    const int32_t top = PrintPixels(std::min(p1.PrintY(drw), p2.PrintY(drw)) +
                                    int64_t{drw.PrintBasePtoY(Margin())});
    const TRectF& p = aFrame.fPanel;
    int32_t x = 0, y = 0;
    NutriPrintTxtPos(x, y, left, top, PrintPixels(double{p.Width()}),
                     PrintPixels(double{p.Height()}), fAngle, fNutriType);
    // The corner was measured from the item's points, so the label's offset is still to be added
    // here.
    PrintText(drw, font, fBlackWhite ? kNutriBlack : fColors[crTitle],
              PrintPixels(int64_t{x} + drw.DX()), PrintPixels(int64_t{y} + drw.DY()), fTitle,
              Escapement(TitleTurn()));
}

void TQDXNutriScore::PrintCell(TQDXDraw& drw, int aCell, const TRectF& aRect, bool aCurrent,
                               float aLetterSize) const {
    const QRectF rect = NutriQRect(aRect);
    const double d = FromBase(fInnerRadio) * drw.MMyToPto() * 2;
    const QPainterPath shape =
        BoxPath(rect, fInnerRadio > 0 ? d / 2 : 0, fInnerRadio > 0 ? d / 2 : 0);
    const auto fill = [&](TAlphaColor aColor) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aColor)));
        FillPathInView(*drw.aG, shape, drw.aB);
    };
    TAlphaColor letter;
    if (!fBlackWhite) {
        fill(fColors[aCell]);
        letter = fColors[aCurrent ? crValue : crChar];
    } else if (aCurrent) {
        fill(kNutriBlack);
        letter = kNutriWhite;
    } else {
        drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(fColor)));
        drw.aP.setStyle(Qt::SolidLine);
        SetQPenWidth(drw.aP, drw.DrawBasePtoX(GetPenWidth()));
        StrokePathInView(*drw.aG, shape, drw.aP);
        letter = kNutriBlack;
    }
    // A letter and its place beyond some hundred thousand pixels are off any sheet.
    const int32_t em = PrintPixels(std::trunc(double{aLetterSize}));
    // The shape has been painted already, so only the letter is dropped when its size truncates to
    // zero.
    if (em <= 0) return;
    const QFont font = MeasureFont(kNutriFont, false, false, em);
    const QString text(QChar(u'A' + aCell));
    const QPointF c = rect.center();
    int32_t x = 0, y = 0;
    PrintTxtPos(x, y, PrintPixels(c.x()), PrintPixels(c.y()), 0, 0,
                PrintPixels(PrintTextWidth(drw, font, text)), PrintTextHeight(drw, font),
                TQDXHorzAlign::haCenter, TQDXVertAlign::vaCenter, fAngle);
    // No offset is added, unlike for the title: x and y come from the same rectangle that was just
    // painted, so the letter stays with its cell.
    PrintText(drw, font, letter, x, y, text, Escapement(fAngle));
}

} // namespace qdx::vcl
