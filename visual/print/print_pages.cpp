/*
 * Paints a label's run, sheet by sheet, onto a painter the caller has opened. SetupPrintDraw
 * prepares the drawing context with the page's size and resolution; PrintPages then walks the
 * cells, moves the origin to each and paints the items there. Its position is kept in the label's
 * print info, so a run starts from the page and label set there and leaves them advanced.
 */
#include "visual/print/print_pages.h"

#include "runtime/core/units.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/sheet_walk.h"
#include "visual/component/label_vcl.h"
#include "visual/render/draw.h"

#include <QPainter>
#include <limits>

namespace qdx::vcl {

namespace {

constexpr int32_t kLastNumber = std::numeric_limits<int32_t>::max();

// Pixels per unit: at 600 dpi a millimetre is about 23.62 pixels and an inch 600. Other units give
// 0.
float UnitFactor(TQDXUnits aUnits, int32_t aDpi) {
    switch (aUnits) {
    case TQDXUnits::unMM:
        return static_cast<float>(aDpi / 25.4);
    case TQDXUnits::unINCH:
        return static_cast<float>(aDpi);
    case TQDXUnits::unCM:
        return static_cast<float>(aDpi / 2.54);
    default:
        return 0;
    }
}

} // namespace

void SetupPrintDraw(TQDXDraw& aDraw, QPainter& aPainter, const TQDXPrintPage& aPage,
                    const TQDXLabelVCL& aLabel) {
    aPainter.setBrush(Qt::NoBrush);
    aPainter.fillRect(QRect(0, 0, aPage.width, aPage.height), Qt::white);
    aPainter.setRenderHint(QPainter::Antialiasing, true);
    // Items set their own colours; these only start the pass.
    const QColor start = QColor::fromRgba(0xFF0000FF);
    // Round ends as the printer pen has them; its joins are the screen's (Qt's default bevels).
    aDraw.aP = QPen(start, 1.0, Qt::SolidLine, Qt::RoundCap);
    SetStrokeJoin(aDraw.aP);
    aDraw.aB = QBrush(start);
    aDraw.SetState(TQDXDrawState::dsPrint);
    aDraw.aC = &aPainter;
    aDraw.xPage = aPainter.transform();
    aDraw.aG = &aPainter;
    aDraw.SetSC(1.0f);
    aDraw.SetDrawScale(aLabel.Measure()->DrawScale());
    aDraw.SetDpix(aPage.dpiX);
    aDraw.SetDpiy(aPage.dpiY);
    aDraw.SetPageX(aPage.width);
    aDraw.SetPageY(aPage.height);
    // 25400 micrometres make an inch, so this is pixels per micrometre, the scale CellOffset uses
    // as well.
    aDraw.SetBDpix(aPage.dpiX / 25400.0);
    aDraw.SetBDpiy(aPage.dpiY / 25400.0);
    aDraw.SetMMyToPto(static_cast<float>(aPage.dpiY / 25.4));
    aDraw.SetFX(UnitFactor(aLabel.Units(), aPage.dpiX));
    aDraw.SetFY(UnitFactor(aLabel.Units(), aPage.dpiY));
    aDraw.SetDashLengths();
    aDraw.StartItems();
}

// Offset in pixels of a row or column counted from 1. With margin 5000, size 50000 and gap 2000,
// cell 3 starts at 109000, which at 300 dpi is 1287.4 and becomes 1287. Rounding once, on the
// whole distance, keeps errors from adding up across the sheet.
int32_t CellOffset(int64_t aMargin, int32_t aCell, int64_t aSize, int64_t aGap, int32_t aDpi) {
    const int64_t cells = aCell - 1;
    const double base = static_cast<double>(aMargin + cells * aSize + cells * aGap);
    return ClampToInt32(RoundHalfEven(base * aDpi / 25400.0));
}

void PrintPages(TQDXLabelVCL& aLabel, TQDXDraw& aDraw, const std::function<void()>& aNewPage) {
    TQDXBasePrintInfo& info = *aLabel.PrintInfo();
    const TQDXMeasure& sheet = *aLabel.Measure();
    const auto size = [&sheet](TQDXMeasureType aType) { return sheet.GetSize(aType, false); };
    const auto labelsLeft = [&info] { return info.CurrentLabel() <= info.LabelsToPrint(); };
    const TQDXSheetWalk walk = TQDXSheetWalk::Of(aLabel);
    // Page and label numbers count from 1 and both limits are inclusive; whichever is passed first
    // ends the run.
    while (info.CurrentPage() <= info.PagesToPrint() && labelsLeft()) {
        for (TQDXSheetCursor cell = walk.Page(info.CurrentPage(), info.CurrentLabel());
             cell.Next();) {
            const TQDXSheetPosition& at = cell.Position();
            aDraw.SetDY(CellOffset(size(TQDXMeasureType::mtMarginTop), at.row,
                                   size(TQDXMeasureType::mtLabelHeight),
                                   size(TQDXMeasureType::mtGapVert), aDraw.Dpiy()));
            aDraw.SetDX(CellOffset(size(TQDXMeasureType::mtMarginLeft), at.column,
                                   size(TQDXMeasureType::mtLabelWidth),
                                   size(TQDXMeasureType::mtGapHorz), aDraw.Dpix()));
            aLabel.PrintBackImage(aDraw);
            // Items are painted in index order, so a later one lies over an earlier one.
            for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i) {
                TQDXBaseItem* item = aLabel.GetItem(i);
                if (item->IsPrinted()) item->PrintElement(aDraw);
            }
            // The data moves on only after the whole cell is painted, so all its items show the
            // same record.
            aLabel.NextData();
            // The run's labels and pages are numbered in 32 bits: the last number ends the run
            // there, as no later one could be counted.
            if (info.CurrentLabel() == kLastNumber) return;
            info.SetCurrentLabel(info.CurrentLabel() + 1);
        }
        if (info.CurrentPage() == kLastNumber) return;
        info.SetCurrentPage(info.CurrentPage() + 1);
        // Called only between pages, as the caller has already opened the first: pages 1 to 3 need
        // two calls. After the last page the current page stands one past the end.
        if (info.CurrentPage() <= info.PagesToPrint()) aNewPage();
    }
}

} // namespace qdx::vcl
