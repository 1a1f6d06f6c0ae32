/*
 * Wraps a text into its box at one of four quarter turns and puts it on screen or paper.
 * CalcValues measures the font and fills aTxtPoints with lines laid out as if the text were not
 * turned; Draw moves and turns the canvas and paints that table, so it needs CalcValues to have
 * run. Print also relies on the font values from CalcValues, but wraps afresh in printer pixels
 * into a table of its own and turns each line's position by hand.
 */
#include "visual/renderers/paragraph.h"

#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "visual/render/data_marker.h"
#include "visual/render/print_text.h"
#include "visual/render/text_helpers.h"
#include "visual/render/text_metrics.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/item_text.h"
#include "visual/renderers/shared/text_box.h"

#include <QPainter>

namespace qdx::vcl {

using enum TQDXAngle;

void TQDXParagraph::IniPara() {
    fFontHeight = 6000;
    fInterline = 1.0f;
}

void TQDXParagraph::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    // The defaults go in first, so values read from the record replace them; set afterwards, they
    // would wipe out what was read.
    IniPara();
    TQDXBasePara::ReadData(aVersion, aReader, aReadType);
}

void TQDXParagraph::CalcValues(int16_t aMode) {
    TQDX2DItem::CalcValues(aMode);
    TQDXCalc::FontSettings(fFontName, fFontHeight, fBold, fItalic, fAscent, fDescent, fPosUnderline,
                           fLineSize, fRatio);
    const auto W = static_cast<int32_t>(BaseScaleWidth());
    const auto H = static_cast<int32_t>(BaseScaleHeight());
    // The wrap pads the exchanged box itself and places the lines inside the padding.
    const int32_t px = GetBasePadX(), py = GetBasePadY();
    // It adds sizes and paddings up in 32 bits; a document may store any padding, and text
    // beyond half a kilometre is not laid out.
    constexpr int32_t kLimit = int32_t{1} << 29;
    // With 1000 units to the millimetre, 2^29 is about 537 m. A size plus two paddings at the
    // limit is 3 * 2^29 = 1610612736, still below the 32-bit maximum of 2147483647.
    const auto beyond = [](int64_t aValue) { return aValue < -kLimit || aValue > kLimit; };
    if (beyond(BaseScaleWidth()) || beyond(BaseScaleHeight()) || beyond(px) || beyond(py)) {
        // Lines left from an earlier layout would be drawn against a text they no longer fit; with
        // the table empty, Draw still paints the box.
        aTxtPoints.clear();
        return;
    }
    // At ag90 and ag270 the lines run along the box's height, so sides and paddings change places:
    // a box 40000 wide and 10000 high is wrapped as one 10000 wide.
    const bool across = fAngle == ag90 || fAngle == ag270;
    TQDXCalc::CalcTxtPts(fText, nullptr, aTxtPoints, across ? H : W, across ? W : H,
                         across ? py : px, across ? px : py, fHorzAlign, fVertAlign, GetScaleX());
}

void TQDXParagraph::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    const QRectF box = ScreenBox(*this, drw);
    const bool round = GetRadio() != 0;
    DrawTextBox(drw, box, {fFill, fBackColor, GetPenWidth(), fColor, GetDrawRadio()},
                round ? drw.GetDrawX(GetBaseRadio()) : 0, round ? drw.GetDrawY(GetBaseRadio()) : 0,
                false);
    // Drawn before the check for empty text, so a bound paragraph shows its marker even without
    // content.
    if (IsData() && drw.State() == TQDXDrawState::dsLabel)
        DrawData(drw, GetRefX(1) * drw.MMyToPto() + drw.DSX(),
                 GetRefY(1) * drw.MMyToPto() + drw.DSY());
    if (fText.isEmpty()) return;

    const TScreenFont font(fFontName, fBold, fItalic, GetFontHeight() * drw.MMyToPto() * fRatio);
    QPainter& canvas = *drw.kC;
    canvas.save();
    // The line table already holds the paddings: the text starts at the box's own corner.
    switch (fAngle) {
    case ag0:
        canvas.translate(box.topLeft());
        break;
    // The lines run upwards here, so they start at the bottom-left corner; each case picks the
    // corner where the first line begins.
    case ag90:
        canvas.translate(box.bottomLeft());
        break;
    case ag180:
        canvas.translate(box.bottomRight());
        break;
    case ag270:
        canvas.translate(box.topRight());
        break;
    }
    TurnCanvas(canvas, fAngle);

    DrawTextLines(drw, canvas, font, *fOwner, fText, aTxtPoints, fAscent, fPosUnderline, fUnderline,
                  fFontColor);
    canvas.restore();
}

namespace {

// A bound text that grows or shrinks with its lines gets a box L long across its lines.
void FitParagraphBox(TQDXAngle aAngle, int32_t L, int32_t& left, int32_t& top, int32_t& right,
                     int32_t& bottom) {
    // Only the edge facing away from the first line moves: at ag180 a bottom of 900 and L of 300
    // put the top at 600.
    switch (aAngle) {
    case ag0:
        bottom = top + L;
        break;
    case ag90:
        right = left + L;
        break;
    case ag180:
        top = bottom - L;
        break;
    case ag270:
        left = right - L;
        break;
    }
}

struct TParagraphCorners {
    int32_t x1, y1, x2, y2;
};

// The laid-out lines from the corner the angle starts at, inside the padding px, py.
void PrintParagraphLines(TQDXDraw& drw, const QFont& font, TAlphaColor aColor, const QString& text,
                         const TxtLines& lines, TQDXAngle aAngle, TParagraphCorners aCorners,
                         int32_t px, int32_t py) {
    const auto [x1, y1, x2, y2] = aCorners;
    // bX counts along the line and bY across the lines. At ag90, with x1 = 100, y2 = 900, paddings
    // of 10, bX = 50 and bY = 20, the line starts at x = 130, y = 840.
    for (const TQDXTxtInf& line : lines) {
        const auto bX = static_cast<int32_t>(line.bX), bY = static_cast<int32_t>(line.bY);
        int32_t x = 0, y = 0;
        switch (aAngle) {
        case ag0:
            x = x1 + px + bX, y = y1 + py + bY;
            break;
        case ag90:
            x = x1 + px + bY, y = y2 - py - bX;
            break;
        case ag180:
            x = x2 - px - bX, y = y2 - py - bY;
            break;
        case ag270:
            x = x2 - px - bY, y = y1 + py + bX;
            break;
        }
        PrintText(drw, font, aColor, drw.DX() + x, drw.DY() + y, LineText(text, line),
                  Escapement(aAngle));
    }
}

} // namespace

void TQDXParagraph::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aC == nullptr) return;
    const QString text = Shown(fText);
    const QFont font =
        PrintFont(drw, fFontName, GetFontHeight(), fRatio, fBold, fItalic, fUnderline);
    // The lines are measured with the printer painter's font, which is put back after them.
    const QFont painterFont = drw.aC->font();
    drw.aC->setFont(font);

    const TQDXPto &p1 = GetPoint(1), &p2 = GetPoint(2);
    const auto x1 = static_cast<int32_t>(p1.PrintX(drw)), y1 = static_cast<int32_t>(p1.PrintY(drw));
    const auto x2 = static_cast<int32_t>(p2.PrintX(drw)), y2 = static_cast<int32_t>(p2.PrintY(drw));
    const int32_t padX2 = drw.PrintBasePtoX(2 * GetPaddingX());
    const int32_t padY2 = drw.PrintBasePtoY(2 * GetPaddingY());
    const TQDXMeasure& measure = *fOwner->Measure();
    int32_t W = x2 - x1 - padX2, H = y2 - y1;
    // W is the room along the lines and H the room across them. With fIncHeight H reaches to the
    // label's edge instead of the box's; at ag180 that edge is 0, so y1 = 700, y2 = 900 and padY2
    // = 20 give 880 rather than 180.
    switch (fAngle) {
    case ag0:
        if (fIncHeight)
            H = fOwner->GetPrintFromBase(measure.GetSize(TQDXMeasureType::mtLabelHeight, false),
                                         drw.Dpiy()) -
                y1;
        break;
    case ag90:
        H = (fIncHeight ? fOwner->GetPrintFromBase(
                              measure.GetSize(TQDXMeasureType::mtLabelWidth, false), drw.Dpix())
                        : x2) -
            x1 - padX2;
        W = y2 - y1 - padY2;
        break;
    case ag180:
        H = (fIncHeight ? y2 : y2 - y1) - padY2;
        break;
    case ag270:
        H = (fIncHeight ? x2 : x2 - x1) - padX2;
        W = y2 - y1 - padY2;
        break;
    }
    const TQDXDrawState state = drw.State();
    drw.ResetMatrix(state);
    const float lh = DrawFromBaseY(fLineSize, drw) * GetScaleX();
    // The printer's line table is this pass's own: the screen keeps the one of CalcValues.
    TxtLines lines;
    const bool across = fAngle == ag90 || fAngle == ag270;
    // The room across the lines goes in before the room along them, the reverse of the order
    // CalcTxtPts gets.
    const int32_t L =
        PrintTxtPoints(text, drw, lines, H, W, lh, fHorzAlign, fVertAlign, fDecHeight) +
        (across ? padX2 : padY2);

    if (GetPenWidth() > 0 || fFill) {
        int32_t left = x1, top = y1, right = x2, bottom = y2;
        const int32_t extent = across ? right - left : bottom - top;
        // A bound box 200 high whose text needs 260 grows only with fIncHeight, and one that needs
        // 140 shrinks only with fDecHeight.
        if (IsData() && ((fIncHeight && extent < L) || (fDecHeight && extent > L)))
            FitParagraphBox(fAngle, L, left, top, right, bottom);
        const QRectF box(QPointF(double(left + drw.DX()), double(top + drw.DY())),
                         QPointF(double(right + drw.DX()), double(bottom + drw.DY())));
        PrintTextBox(drw, box, {fFill, fBackColor, GetPenWidth(), fColor, GetDrawRadio()}, false);
    }

    const int32_t px = drw.PrintBasePtoX(GetPaddingX()), py = drw.PrintBasePtoY(GetPaddingY());
    // The unfitted corners will do, since fitting leaves the corner the lines start from in place.
    PrintParagraphLines(drw, font, fFontColor, text, lines, fAngle, {x1, y1, x2, y2}, px, py);
    drw.aC->setFont(painterFont);
}

} // namespace qdx::vcl
