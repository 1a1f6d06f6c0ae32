/*
 * Lays out and paints a table of title, header, rows and footer for screen and printer. CalcValues
 * wraps the text of the bands into column slots and, for the print layout, stores the bottoms of
 * the bands as line positions. Draw and Print hand these results to PaintTable, which walks the
 * bands once and sends fills, texts and lines to the canvas of its target. A column keeps its
 * header in slot 0, the design row in 1, the footer in 2 and record rows from 3 on. PaintTable
 * wraps nothing itself, so the layout must be current before it runs.
 */
#include "visual/renderers/table.h"

#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "visual/render/colors.h"
#include "visual/render/paint.h"
#include "visual/render/print_text.h"
#include "visual/render/text_metrics.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/shared/device_points.h"
#include "visual/renderers/shared/item_text.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <QLineF>
#include <QPainter>
#include <cmath>
#include <vector>

namespace qdx::vcl {

using enum TQDXDrawState;

namespace {

// The aMode with which CalcValues lays out the record rows; other codes, such as the 2 that Draw
// passes, lay out the design.
constexpr int16_t kPrintLayout = 5;

// A cell's or the title's text as either target writes it.
struct TTableTextStyle {
    QString fFont;
    float fHeightMM = 0;
    bool fBold = false, fItalic = false, fUnderline = false;
    TAlphaColor fColor = 0;
    // Multiplies the font height on both targets: 4 mm at a ratio of 0.9 is written 3.6 mm high.
    double fRatio = 1;
    // In base units, from the layout's font measurement. The screen canvas uses it to find the
    // baseline; the print canvas does not read it.
    int32_t fAscent = 0;
};

// The values are matched to the fields by position, so a change in the order of TTableTextStyle
// must be repeated here. Ratio and ascent come from the column's band, where MeasureCell stored
// them, not from the cell.
TTableTextStyle CellStyle(const TQDXTableCell& aCell, double aRatio, int32_t aAscent) {
    return {aCell.GetFontName(),  aCell.GetFontHeight(), aCell.GetBold(), aCell.GetItalic(),
            aCell.GetUnderline(), aCell.GetFontColor(),  aRatio,          aAscent};
}

// Measures a cell's font, keeps its metrics as band aBand of the column, and leaves it current
// for the wrap that follows.
void MeasureCell(TQDXColumn& aColumn, uint16_t aBand, const TQDXTableCell& aCell) {
    int32_t asc = 0, desc = 0, und = 0, lh = 0;
    double ratio = 1;
    TQDXCalc::FontSettings(aCell.GetFontName(), aCell.BaseFontHeight(), aCell.GetBold(),
                           aCell.GetItalic(), asc, desc, und, lh, ratio);
    aColumn.FontSettings(aBand, asc, desc, und, ratio);
}

// A row cell wrapped into its slot: a wrapping cell grows to its text (never below the row
// height), any other is cut to the row height.
void WrapRowCell(TQDXRowCol& aSlot, const TQDXColumnRow& aCell, int32_t aWidth, int32_t aRow,
                 int32_t aPadX, int32_t aPadY) {
    aSlot.aType = TQDXRowType::rwRow;
    aSlot.aPrint = true;
    if (aCell.GetWrapText()) {
        // A height of 0 is passed here, and the result is the height the text takes. With a row
        // height of 20, a text of 30 gives a slot of 30 and a text of 12 gives 20.
        const int32_t used =
            TQDXCalc::CalcTxtPts(aSlot.aTxt, nullptr, aSlot.aLines, aWidth, 0, aPadX, aPadY,
                                 aCell.GetHorzAlign(), aCell.GetVertAlign(), aCell.GetInterline());
        aSlot.aHeight = std::max(used, aRow);
    } else {
        TQDXCalc::CalcTxtPts(aSlot.aTxt, nullptr, aSlot.aLines, aWidth, aRow, aPadX, aPadY,
                             aCell.GetHorzAlign(), aCell.GetVertAlign(), aCell.GetInterline());
        aSlot.aHeight = aRow;
    }
}

// The two targets behind the one walk over the bands. Each fill, cell text, grid and frame starts
// from the pass's pens, as an item of its own would.
class TTableCanvas {
public:
    virtual ~TTableCanvas() = default;
    virtual void Fill(const QRectF& aRect, TAlphaColor aColor) = 0;
    // The lines of aText in a box whose top-left corner is (x, y).
    virtual void Text(const TTableTextStyle& aStyle, const QString& aText, const TxtLines& aLines,
                      double x, double y) = 0;
    virtual void Lines(const std::vector<QLineF>& aLines, TAlphaColor aColor, float aWidthMM) = 0;
    // The stroke is centred on aBox, so the caller has to move the box in first; PaintTable does
    // so with OutlineInside.
    virtual void Frame(const QRectF& aBox, TAlphaColor aColor, float aWidthMM) = 0;
    // Horizontal grid lines and the frame are moved in by half their stroke, so that the frame
    // lies inside the item's bounds on every target.
    virtual double Inset(float aWidthMM) const = 0;
};

// Paints through the shared paint kP, whose fields take effect on the painter only with Apply;
// each method therefore sets the fields it needs before that call.
class TScreenTableCanvas final : public TTableCanvas {
public:
    explicit TScreenTableCanvas(TQDXDraw& aDrw) : drw(aDrw) {}

    void Fill(const QRectF& aRect, TAlphaColor aColor) override {
        drw.FreshPens();
        drw.kP.fIntervals.clear();
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.fColor = aColor;
        drw.kP.fAntiAlias = true;
        drw.kP.Apply(*drw.kC);
        DrawRectInView(*drw.kC, aRect);
    }
    void Text(const TTableTextStyle& aStyle, const QString& aText, const TxtLines& aLines, double x,
              double y) override {
        drw.FreshPens();
        if (aText.isEmpty() || aLines.empty()) return;
        const TScreenFont font(aStyle.fFont, aStyle.fBold, aStyle.fItalic,
                               aStyle.fHeightMM * drw.MMyToPto() * aStyle.fRatio);
        // The layout's ascent fixes the baseline, while DrawAtTop wants the top of the glyphs, so
        // the screen font's own ascent is taken off again. With a layout ascent of 12 pixels and a
        // font ascent of 11, the line starts 1 pixel lower and its baseline stays at 12.
        const double a = drw.DrawValueY(aStyle.fAscent);
        drw.kP.fIntervals.clear();
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.fColor = aStyle.fColor;
        drw.kP.fAntiAlias = true;
        drw.kP.Apply(*drw.kC);
        // QPainter takes the colour of text from its pen, not from its brush, so the pen is set as
        // well, after Apply so that it has the last word.
        drw.kC->setPen(QColor::fromRgba(aStyle.fColor));
        for (const TQDXTxtInf& line : aLines)
            font.DrawAtTop(*drw.kC, LineText(aText, line), x + drw.DrawValueX(line.bX),
                           y + drw.DrawValueY(line.bY) + a - font.Ascent());
    }
    void Lines(const std::vector<QLineF>& aLines, TAlphaColor aColor, float aWidthMM) override {
        drw.FreshPens();
        Stroke(aColor, aWidthMM);
        for (const QLineF& line : aLines)
            DrawLineInView(*drw.kC, line);
    }
    void Frame(const QRectF& aBox, TAlphaColor aColor, float aWidthMM) override {
        drw.FreshPens();
        Stroke(aColor, aWidthMM);
        DrawRectInView(*drw.kC, aBox);
    }
    // BasePtoY gives the stroke's full width in pixels. Stroke uses the same conversion, so the
    // inset matches the line really drawn.
    double Inset(float aWidthMM) const override { return BasePtoY(aWidthMM, drw) / 2; }

private:
    // Grid lines end flat on every target: a round end would reach past the frame.
    void Stroke(TAlphaColor aColor, float aWidthMM) {
        drw.kP.fIntervals.clear();
        drw.kP.fAntiAlias = true;
        drw.kP.fCap = Qt::FlatCap;
        drw.kP.fStyle = TPaintStyle::psStroke;
        drw.kP.fColor = aColor;
        drw.kP.fStrokeWidth = BasePtoY(aWidthMM, drw);
        drw.kP.Apply(*drw.kC);
    }
    TQDXDraw& drw;
};

// Paints with the context's own pen aP and brush aB. The widths go through DrawBasePtoX in both
// Pen and Inset, which have to agree for the frame to stay inside the bounds.
class TPrintTableCanvas final : public TTableCanvas {
public:
    explicit TPrintTableCanvas(TQDXDraw& aDrw) : drw(aDrw) {}

    void Fill(const QRectF& aRect, TAlphaColor aColor) override {
        drw.FreshPens();
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aColor)));
        FillRectInView(*drw.aG, aRect, drw.aB);
    }
    void Text(const TTableTextStyle& aStyle, const QString& aText, const TxtLines& aLines, double x,
              double y) override {
        drw.FreshPens();
        if (aText.isEmpty() || aLines.empty()) return;
        const QFont font = PrintFont(drw, aStyle.fFont, aStyle.fHeightMM, aStyle.fRatio,
                                     aStyle.fBold, aStyle.fItalic, aStyle.fUnderline);
        // Origin and line offset are rounded apart, so the lines of a cell share one whole-pixel
        // origin: 10.4 and 5.4 give 10 + 5 = 15, not 16. The sum is made in 64 bits before
        // PrintPixels turns it into a coordinate.
        for (const TQDXTxtInf& line : aLines)
            PrintText(drw, font, aStyle.fColor,
                      PrintPixels(int64_t{std::lround(x)} + std::lround(drw.DrawValueX(line.bX))),
                      PrintPixels(int64_t{std::lround(y)} + std::lround(drw.DrawValueY(line.bY))),
                      LineText(aText, line));
    }
    void Lines(const std::vector<QLineF>& aLines, TAlphaColor aColor, float aWidthMM) override {
        drw.FreshPens();
        Pen(aColor, aWidthMM);
        for (const QLineF& line : aLines)
            DrawLineInView(*drw.aG, line);
    }
    void Frame(const QRectF& aBox, TAlphaColor aColor, float aWidthMM) override {
        drw.FreshPens();
        Pen(aColor, aWidthMM);
        // QPainter fills a rectangle with its current brush, so a brush left on the painter would
        // cover the bands already painted.
        drw.aG->setBrush(Qt::NoBrush);
        DrawRectInView(*drw.aG, aBox);
    }
    double Inset(float aWidthMM) const override { return drw.DrawBasePtoX(aWidthMM) / 2; }

private:
    void Pen(TAlphaColor aColor, float aWidthMM) {
        drw.aP.setStyle(Qt::SolidLine);
        drw.aP.setCapStyle(Qt::FlatCap);
        SetStrokeJoin(drw.aP);
        drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(aColor)));
        SetQPenWidth(drw.aP, drw.DrawBasePtoX(aWidthMM));
        // QPainter keeps a copy of the pen, so it is handed over last; later changes to aP would
        // not reach the painter.
        drw.aG->setPen(drw.aP);
    }
    TQDXDraw& drw;
};

// Where the table lies on the target, in device pixels.
struct TTableFrame {
    // The top-left corner and the right edge. The bottom of the painted table is not kept here,
    // because PaintTable takes it from the last line position.
    double x0 = 0, y0 = 0, x1 = 0;
    // The item's bottom edge: where a fixed footer ends.
    double bottom = 0;
};

} // namespace

// --- layout

int32_t TQDXTable::RowIndex(int32_t p) const {
    // Line positions hold the bottoms of the bands from top to bottom, and a title or header that
    // is absent takes no index. With both present, row 1 is at 0 + 1 + 1 = 2; with neither, it is
    // at 0. The lambda rowBottom in PaintTable uses the same formula and must change with it.
    return (p - 1) + (Title()->GetVisible() ? 1 : 0) + (HeaderHeight() != 0 ? 1 : 0);
}

// The height left for title and rows together, in base units: a fixed table ends at its second
// point, any other may reach down to the label's height. The title is not taken off here, since
// LayPrintRows starts its running height with it.
int64_t TQDXTable::RowRoom() const {
    const int64_t top = GetPoint(1).bY();
    const int64_t height =
        GetFixedSize() ? GetPoint(2).bY() - top
                       : fOwner->Measure()->GetSize(TQDXMeasureType::mtLabelHeight, true) - top;
    return height - HeaderHeight() - FooterHeight();
}

void TQDXTable::LayTitle(int32_t aWidth) {
    TQDXBaseTitle& title = *Title();
    int32_t asc = 0, desc = 0, und = 0, lh = 0;
    double ratio = 1;
    // FontSettings must come before CalcTxtPts, which wraps with the font left current. The ascent
    // and ratio stored next are the ones PaintTable reads for the title.
    TQDXCalc::FontSettings(title.GetFontName(), title.BaseFontHeight(), title.GetBold(),
                           title.GetItalic(), asc, desc, und, lh, ratio);
    title.SetBaseSize(0, asc, desc, ratio);
    TxtLines lines;
    TQDXCalc::CalcTxtPts(title.GetText(), nullptr, lines, aWidth, title.BaseHeight(), 0, 0,
                         title.GetHorzAlign(), title.GetVertAlign(), title.GetInterline());
    title.SetLines(lines);
}

void TQDXTable::LayHeader(TQDXColumn& aColumn, int32_t aWidth) {
    const TQDXColumnHeader& cell = *aColumn.ColumnHead();
    MeasureCell(aColumn, 1, cell);
    // The slot is built anew because the caption comes from the header cell itself; the row and
    // footer methods start from the slot's stored text instead. The wrap uses no padding.
    TQDXRowCol slot;
    slot.aHeight = HeaderHeight();
    slot.aType = TQDXRowType::rwHead;
    slot.aTxt = cell.GetText();
    slot.aPrint = true;
    TQDXCalc::CalcTxtPts(slot.aTxt, nullptr, slot.aLines, aWidth, HeaderHeight(), 0, 0,
                         cell.GetHorzAlign(), cell.GetVertAlign(), cell.GetInterline());
    aColumn.SetData(0, slot);
}

void TQDXTable::LayDesignRow(TQDXColumn& aColumn, int32_t aWidth) {
    MeasureCell(aColumn, 2, *aColumn.ColumnRow());
    // The text already in slot 1 is kept and only its lines and height are worked out again.
    TQDXRowCol slot = aColumn.GetLineTxt(1);
    WrapRowCell(slot, *aColumn.ColumnRow(), aWidth, RowHeight(), GetBasePadX(), GetBasePadY());
    aColumn.SetData(1, slot);
}

void TQDXTable::LayPrintRows(TQDXColumn& aColumn, int32_t aWidth) {
    MeasureCell(aColumn, 2, *aColumn.ColumnRow());
    const int64_t room = RowRoom();
    // Runs over title and rows but leaves out the header, which RowRoom has already taken off; it
    // is added back when a position is stored. Take a height of 200, header 30, footer 20, title
    // 50 and rows of 40: the room is 150, used goes 90, 130, and the positions are 120 and 160. A
    // third row would need 170 and is refused.
    int64_t used = Title()->GetVisible() ? Title()->BaseHeight() : 0;
    // PrintCount is read each time: an earlier column may have cut the rows.
    for (int32_t i = 1; i <= PrintCount(); ++i) {
        // Slots 0 to 2 belong to header, design row and footer, so record row 1 is in slot 3.
        TQDXRowCol slot = aColumn.GetLineTxt(i + 2);
        WrapRowCell(slot, *aColumn.ColumnRow(), aWidth, RowHeight(), GetBasePadX(), GetBasePadY());
        if (used + slot.aHeight > room) {
            // A row that does not fit is never cut in part: its position is set to -1 and the
            // column ends before the slot is stored.
            SetLinePos(RowIndex(i), -1);
            return;
        }
        aColumn.SetData(i + 2, slot);
        used += slot.aHeight;
        SetLinePos(RowIndex(i), used + HeaderHeight());
    }
}

void TQDXTable::LayFooter(TQDXColumn& aColumn, int32_t aWidth) {
    const TQDXColumnFooter& cell = *aColumn.ColumnFoot();
    MeasureCell(aColumn, 3, cell);
    // Slot 2 holds the caption or the total that was put there before the columns are laid out, so
    // its text is read back and not taken from the cell.
    TQDXRowCol slot = aColumn.GetLineTxt(2);
    slot.aHeight = FooterHeight();
    slot.aType = TQDXRowType::rwFoot;
    slot.aPrint = true;
    // The footer keeps single spacing whatever its cell says.
    TQDXCalc::CalcTxtPts(slot.aTxt, nullptr, slot.aLines, aWidth, FooterHeight(), GetBasePadX(),
                         GetBasePadY(), cell.GetHorzAlign(), cell.GetVertAlign(), 1.0f);
    aColumn.SetData(2, slot);
}

void TQDXTable::StoreFooterPositions() {
    // The index just after the last row: with title, header and 3 rows, the rows take 2 to 4 and
    // the footer starts at 5.
    const int32_t base = RowIndex(PrintCount() + 1);
    if (GetFixedSize()) {
        const int64_t height = GetPoint(2).bY() - GetPoint(1).bY();
        // A fixed table gets two positions, the footer's top and the table's bottom, because empty
        // space may lie between the last row and the footer. A table of free height needs only
        // one, the last position plus the footer's height.
        SetLinePos(base, height - FooterHeight());
        SetLinePos(base + 1, height);
    } else {
        SetLinePos(base, GetLinePos(base - 1) + FooterHeight());
    }
}

void TQDXTable::CalcValues(int16_t aMode) {
    TQDX2DItem::CalcValues(aMode);
    const bool print = aMode == kPrintLayout;
    // The design layout belongs to the design positions whatever state the last Draw left.
    const TQDXDrawState kept = GetDrawState();
    if (!print) SetDrawState(dsLabel);
    // The table's width in base units, from which the title and the columns take their wrapping
    // widths.
    const auto W = static_cast<int32_t>(BaseScaleWidth());
    if (Title()->GetVisible()) LayTitle(W);
    // A table its page's records filled keeps their totals through a layout of its design (a
    // pending recalculation a preview's next paint takes): the totals row shares the design's
    // slot of the footer captions, and the page is not filled again.
    QStringList totals;
    if (!print && (kept == dsPreview || kept == dsExport || kept == dsPrint))
        for (int32_t c = 1; c <= GetColumnCount(); ++c)
            totals << GetColumn(c)->GetLineTxt(2).aTxt;
    FillTable(true, print);
    // The totals go back after FillTable, which may write the same slot, and before the column
    // loop, where LayFooter wraps whatever text slot 2 holds.
    for (int32_t c = 1; c <= static_cast<int32_t>(totals.size()); ++c)
        GetColumn(c)->AssignTxtLine(totals[c - 1], 2);
    const int64_t titleHeight = Title()->GetVisible() ? Title()->BaseHeight() : 0;
    if (print) {
        // The title and header positions come first, at the indexes RowIndex leaves free before
        // row 1. A title of 50 and a header of 30 give 50 at index 0 and 80 at index 1.
        if (Title()->GetVisible()) SetLinePos(0, titleHeight);
        if (HeaderHeight() != 0)
            SetLinePos(Title()->GetVisible() ? 1 : 0, titleHeight + HeaderHeight());
    }
    // One named column is laid out alone, in the design way, whatever the code.
    const bool single = GetUpdate() >= 1 && GetUpdate() <= GetColumnCount();
    const int32_t first = single ? GetUpdate() : 1;
    const int32_t last = single ? GetUpdate() : GetColumnCount();
    for (int32_t c = first; c <= last; ++c) {
        TQDXColumn& column = *GetColumn(c);
        // A column's percentage of the width, rounded to whole base units: 25 % of 2000 is 500.
        // This width serves only the wrapping; painting uses the unrounded share.
        const auto width = static_cast<int32_t>(std::lround(W * double(column.GetPercent()) / 100));
        const bool design = single || !print;
        if (design) column.ResetPrint();
        if (column.ColumnHead()->GetVisible()) LayHeader(column, width);
        if (design)
            LayDesignRow(column, width);
        else
            LayPrintRows(column, width);
        if (column.ColumnFoot()->GetFooter() != TQDXFooter::foNone) LayFooter(column, width);
    }
    // The footer positions depend on the final PrintCount, so they wait until the columns have had
    // their chance to cut rows. The design layout stores none and gives back the state it found.
    if (print)
        StoreFooterPositions();
    else
        SetDrawState(kept);
}

// --- painting

namespace {

// Base units to target pixels, and a column's share of the table's width.
struct TTablePaintScale {
    const TQDXTable& table;
    double mmToPx;
    double width;
    // FromBase turns base units into millimetres, and mmToPx turns those into target pixels.
    // Nothing is rounded, so bands computed from the same position meet exactly.
    double mm(int64_t v) const { return table.FromBase(v) * mmToPx; }
    double cw(const TQDXColumn& c) const { return width * c.GetPercent() / 100; }
};

void PaintTableHeader(TQDXTable& aTable, TTableCanvas& aCanvas, const TTablePaintScale& aScale,
                      double x, double y, int32_t header) {
    for (int32_t c = 1; c <= aTable.GetColumnCount(); ++c) {
        const TQDXColumn& column = *aTable.GetColumn(c);
        const TQDXColumnHeader& cell = *column.ColumnHead();
        if (cell.GetVisible()) {
            if (cell.GetFillBack())
                aCanvas.Fill(QRectF(x, y, aScale.cw(column), aScale.mm(header)),
                             cell.GetBackColor());
            const TQDXRowCol slot = column.GetLineTxt(0);
            aCanvas.Text(CellStyle(cell, column.RatFont(1), column.AscFont(1)), slot.aTxt,
                         slot.aLines, x, y);
        }
        // The step is taken for a hidden header cell too, so that the cells after it stay above
        // their own columns.
        x += aScale.cw(column);
    }
}

void PaintTableFooter(TQDXTable& aTable, TTableCanvas& aCanvas, const TTablePaintScale& aScale,
                      double xf, double y, int32_t footer) {
    for (int32_t c = 1; c <= aTable.GetColumnCount(); ++c) {
        const TQDXColumn& column = *aTable.GetColumn(c);
        const TQDXColumnFooter& cell = *column.ColumnFoot();
        // The background does not depend on the footer's kind: a column with foNone still gets its
        // fill and only lacks the text.
        if (cell.GetFillBack())
            aCanvas.Fill(QRectF(xf, y, aScale.cw(column), aScale.mm(footer)), cell.GetBackColor());
        if (cell.GetFooter() != TQDXFooter::foNone) {
            const TQDXRowCol slot = column.GetLineTxt(2);
            aCanvas.Text(CellStyle(cell, column.RatFont(3), column.AscFont(3)), slot.aTxt,
                         slot.aLines, xf, y);
        }
        xf += aScale.cw(column);
    }
}

// Column lines below the title and row lines between the bands; the frame draws the outside.
void PaintTableGrid(TQDXTable& aTable, TTableCanvas& aCanvas, const TTableFrame& f,
                    const TTablePaintScale& aScale, int64_t tH, int64_t T, int32_t lineCount) {
    std::vector<QLineF> lines;
    const TQDXGrid grid = aTable.GetGridType();
    if (grid == TQDXGrid::gtVert || grid == TQDXGrid::gtBoth) {
        double xv = f.x0;
        // The title band has no column lines.
        for (int32_t c = 1; c < aTable.GetColumnCount(); ++c) {
            xv += aScale.cw(*aTable.GetColumn(c));
            lines.emplace_back(xv, f.y0 + aScale.mm(tH), xv, f.y0 + aScale.mm(T));
        }
    }
    if ((grid == TQDXGrid::gtHorz || grid == TQDXGrid::gtBoth) && lineCount > 0) {
        // Horizontal lines stop half a grid stroke short of both sides, which uses the grid's
        // width and not the frame's.
        const double s = aCanvas.Inset(aTable.GetGridWidth());
        // The last position, the bottom, is the frame's.
        for (int32_t k = 0; k <= lineCount - 2; ++k) {
            const double y = f.y0 + aScale.mm(aTable.GetLinePos(k));
            lines.emplace_back(f.x0 + s, y, f.x1 - s, y);
        }
    }
    aCanvas.Lines(lines, aTable.GetGridColor(), aTable.GetGridWidth());
}

// The bands in the order both targets paint them.
void PaintTable(TQDXTable& aTable, TTableCanvas& aCanvas, const TTableFrame& f, double aMMToPx,
                bool aDesignRow) {
    // Later bands paint over earlier ones: background, title, header, rows, footer, grid and at
    // last the frame. Moving a fill further down would hide text or lines already painted.
    const TTablePaintScale scale{aTable, aMMToPx, f.x1 - f.x0};
    const auto mm = [&](int64_t v) { return scale.mm(v); };
    const TQDXBaseTitle& title = *aTable.Title();
    const int64_t tH = title.GetVisible() ? title.BaseHeight() : 0;
    const int32_t header = aTable.HeaderHeight(), footer = aTable.FooterHeight();
    const int32_t lineCount = aTable.GetLineCount();
    const int64_t T = aTable.GetLinePos(lineCount - 1);
    const auto cw = [&](const TQDXColumn& c) { return scale.cw(c); };
    const int32_t n = aTable.PrintCount();
    // The bottom of row p in pixels. With title and header present, p = 0 gives index 1, the
    // header's bottom, which is where the footer of a table without rows begins.
    const auto rowBottom = [&](int32_t p) {
        return f.y0 + mm(aTable.GetLinePos((p - 1) + (title.GetVisible() ? 1 : 0) +
                                           (header != 0 ? 1 : 0)));
    };

    // The background reaches down to the last line position and not to the item's own bottom edge.
    if (aTable.GetFilled() && aTable.Alpha() > 0)
        aCanvas.Fill(QRectF(QPointF(f.x0, f.y0), QPointF(f.x1, f.y0 + mm(T))),
                     aTable.GetBackColor());

    if (tH > 0) {
        if (title.GetFillBack())
            aCanvas.Fill(QRectF(QPointF(f.x0, f.y0), QPointF(f.x1, f.y0 + mm(tH))),
                         title.GetBackColor());
        aCanvas.Text({title.GetFontName(), title.GetFontHeight(), title.GetBold(),
                      title.GetItalic(), title.GetUnderline(), title.GetFontColor(), title.Ratio(),
                      title.BaseAscent()},
                     title.GetText(), title.Lines(), f.x0, f.y0);
    }

    if (header > 0) PaintTableHeader(aTable, aCanvas, scale, f.x0, f.y0 + mm(tH), header);

    double x = f.x0;
    for (int32_t c = 1; c <= aTable.GetColumnCount(); ++c) {
        const TQDXColumn& column = *aTable.GetColumn(c);
        const TQDXColumnRow& cell = *column.ColumnRow();
        double y = f.y0 + mm(tH + header);
        // One fill covers the column's whole row area, including the free space above a fixed
        // footer. It has to come before the row texts.
        if (cell.GetFillBack())
            aCanvas.Fill(QRectF(QPointF(x, y), QPointF(x + cw(column), f.y0 + mm(T - footer))),
                         cell.GetBackColor());
        const TTableTextStyle style = CellStyle(cell, column.RatFont(2), column.AscFont(2));
        if (aDesignRow) {
            const TQDXRowCol slot = column.GetLineTxt(1);
            aCanvas.Text(style, slot.aTxt, slot.aLines, x, y);
        } else {
            for (int32_t p = 1; p <= n; ++p) {
                const TQDXRowCol slot = column.GetLineTxt(p + 2);
                aCanvas.Text(style, slot.aTxt, slot.aLines, x, y);
                // The next row starts at the stored line position, not below this cell's own
                // height, so a short cell beside a taller one keeps its next row level with the
                // other columns.
                y = rowBottom(p);
            }
        }
        x += cw(column);
    }

    if (footer > 0) {
        // In a fixed table and in the design view the footer is measured up from the item's bottom
        // edge; otherwise it follows the last row.
        const double y = aTable.GetFixedSize() || aDesignRow ? f.bottom - mm(footer) : rowBottom(n);
        PaintTableFooter(aTable, aCanvas, scale, f.x0, y, footer);
    }

    if (aTable.GetGridType() != TQDXGrid::gtNone)
        PaintTableGrid(aTable, aCanvas, f, scale, tH, T, lineCount);

    if (aTable.GetPenWidth() > 0) {
        const QRectF box(QPointF(f.x0, f.y0), QPointF(f.x1, f.y0 + mm(T)));
        // Inset is half the stroke, so twice its value is the full pen width OutlineInside needs.
        // If a stroke that wide leaves no interior, the whole box is filled in the frame's colour.
        const TOutlineInside inside = OutlineInside(box, 2 * aCanvas.Inset(aTable.GetPenWidth()));
        if (inside.fCovers)
            aCanvas.Fill(box, aTable.GetColor());
        else
            aCanvas.Frame(inside.fAlong, aTable.GetColor(), aTable.GetPenWidth());
    }
}

} // namespace

void TQDXTable::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    // The data merge fills only tables with records: one without lays out its empty set here,
    // so that it still shows its frame, header and grid.
    if (drw.State() != dsLabel && !GetIsData()) {
        FillData(false);
    } else if (drw.State() == dsLabel && (GetDrawState() != dsLabel || !DesignLaidOut())) {
        // A preview or a print filled this table's records since its design was laid out, and
        // their layout counts its own lines and writes its footers' values: the design view lays
        // the design out again.
        SetDrawState(dsLabel);
        // The state was set to dsLabel first, so CalcValues sees no preview or print state and
        // does not carry the records' totals into the design's footer slot.
        CalcValues(2);
    }
    // The item takes the target's state before its points and line positions are read, and after
    // the layout above, which may have changed it.
    SetDrawState(drw.State());
    const QPointF p1 = ScreenPoint(GetPoint(1), drw), p2 = ScreenPoint(GetPoint(2), drw);
    TScreenTableCanvas canvas(drw);
    PaintTable(*this, canvas, {p1.x(), p1.y(), p2.x(), p2.y()}, drw.MMyToPto(),
               drw.State() == dsLabel);
}

void TQDXTable::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    // No layout is made here: the rows and positions painted are those the last layout left. The
    // state is dsPrint only while painting and is dsLabel on return, whatever it was before.
    SetDrawState(dsPrint);
    const QPointF p1 = PrintPoint(GetPoint(1), drw), p2 = PrintPoint(GetPoint(2), drw);
    TPrintTableCanvas canvas(drw);
    PaintTable(*this, canvas, {p1.x(), p1.y(), p2.x(), p2.y()}, drw.MMyToPto(), false);
    SetDrawState(dsLabel);
}

} // namespace qdx::vcl
