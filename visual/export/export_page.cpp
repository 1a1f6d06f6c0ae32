/*
 * Sizes an exported page and draws a label on it. ExportPage gives the size in device pixels, from
 * the paper or, in fit mode, from a trial drawing of the exported items. SetupExportDraw then
 * fills the render context from that page and DrawExportPage draws with it, so the three run in
 * that order with the same page. Sheet mode fills the page's data, lists its positions with
 * SheetPageCells and draws the items once for each of them; fit mode draws the design once,
 * without a data fill. Lengths stay in base units, 25400 to the inch, until a resolution turns
 * them into pixels.
 */
#include "visual/export/export_page.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/model/base_item.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/sheet_walk.h"
#include "visual/component/label_vcl.h"
#include "visual/render/draw.h"

#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>

namespace qdx::vcl {

namespace {

constexpr float kMinScale = 0.2f;
constexpr float kMaxScale = 5.0f;
constexpr double kMinPagePixels = 10.0;
constexpr double kBasePerInch = 25400.0;

const TQDLayerOpts kExportedOpts{TQDLayerOp::lopVisible, TQDLayerOp::lopExport};

// An option missing on the layer rules the item out even when the item itself has it, and an item
// without a layer is not drawn at all.
bool LayerAndItemHold(const TQDXBaseItem& aItem, TQDLayerOpts aNeeded) {
    const TQDXLayer* layer = aItem.Layer();
    return layer != nullptr && layer->Options().ContainsAll(aNeeded) &&
           aItem.Options().ContainsAll(aNeeded);
}

bool Exported(const TQDXBaseItem& aItem) {
    return LayerAndItemHold(aItem, kExportedOpts);
}

void DrawItem(TQDXBaseItem& aItem, TQDXDraw& aDraw, bool aWithData, TQDLayerOpts aNeeded) {
    if (!LayerAndItemHold(aItem, aNeeded)) return;
    if (aWithData)
        aItem.DrawElement(aDraw);
    else
        aItem.DrawOwn(aDraw);
}

// On a sheet position a data-bound item draws its data copy for that position; the design alone
// has no position, so there every item draws itself.
void DrawItems(TQDXLabelVCL& aLabel, TQDXDraw& aDraw, bool aWithData, TQDLayerOpts aNeeded) {
    // Drawn first, so that the items lie on top of it.
    aLabel.DrawBackImage(*aDraw.kC, aDraw);
    for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i)
        DrawItem(*aLabel.GetItem(i), aDraw, aWithData, aNeeded);
}

// The extent, in base units at the drawing's scale, of what the exported items draw: a turned
// symbol lies elsewhere than its unturned points, and outlines, terminators and texts reach
// beyond them. The items are drawn once on a recording at a resolution fine enough for the
// widened extent's whole pixels; the label's own item extent stands in when nothing is drawn.
void ExportedExtent(TQDXLabelVCL& aLabel, int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY,
                    int64_t& aMaxY) {
    // At this resolution one recorded pixel is one base unit at drawing scale 1, and ten base
    // units at drawing scale 10.
    constexpr int32_t kMeasureDpi = 25400;
    TQDXExportPage probe;
    probe.dpi = kMeasureDpi;
    // The probe's minX and minY are still 0, so the recording starts at the label's corner and
    // whatever reaches left of or above it gets negative coordinates.
    probe.fit = true;
    QPicture picture;
    QPainter painter(&picture);
    TQDXDraw draw;
    SetupExportDraw(draw, painter, probe, aLabel, 0.0f);
    draw.aRow = 0;
    draw.aCol = 0;
    for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i) {
        TQDXBaseItem* item = aLabel.GetItem(i);
        if (Exported(*item)) item->DrawOwn(draw);
    }
    painter.end();
    const QRect drawn = picture.boundingRect();
    if (drawn.isEmpty()) {
        aLabel.CheckFit(aMinX, aMaxX, aMinY, aMaxY);
        return;
    }
    const double perPixel = std::max(aLabel.Measure()->DrawScale(), 1) * kBasePerInch / kMeasureDpi;
    const auto base = [perPixel](double aPixels) {
        return static_cast<int64_t>(std::llround(aPixels * perPixel));
    };
    // Items left of or above the label's corner count as well: a symbol turned about an anchor
    // near the edge reaches there.
    aMinX = base(drawn.left());
    aMinY = base(drawn.top());
    // QRect's right() is the last pixel inside the rectangle, one short of its edge: from 100 with
    // a width of 50 it is 149, while the edge is 150.
    aMaxX = base(drawn.right() + 1.0);
    aMaxY = base(drawn.bottom() + 1.0);
}

// Device offset of a label cell at aDpi, unrounded.
float CellStart(int64_t aMargin, int32_t aCell, int64_t aSize, int64_t aGap, int32_t aDpi) {
    // Cells count from 1, so the first one starts right at the margin. With margin 2000, size
    // 50000 and gap 3000, cell 3 starts at 2000 + 100000 + 6000 = 108000 base units, or 1275.59
    // pixels at 300 dpi.
    const int64_t cells = aCell - 1;
    return static_cast<float>(static_cast<double>(aMargin + cells * aSize + cells * aGap) * aDpi /
                              kBasePerInch);
}

} // namespace

// The offsets are computed from aDraw's Dpix and Dpiy, so its resolution has to be set before this
// call and stay the same while the cells are drawn.
std::vector<TQDXPageCell> SheetPageCells(TQDXLabelVCL& aLabel, const TQDXDraw& aDraw) {
    const TQDXBasePrintInfo& info = *aLabel.PrintInfo();
    const TQDXMeasure& sheet = *aLabel.Measure();
    const auto size = [&sheet](TQDXMeasureType aType) { return sheet.GetSize(aType, false); };
    std::vector<TQDXPageCell> cells;
    for (TQDXSheetCursor cell =
             TQDXSheetWalk::Of(aLabel).Page(info.CurrentPage(), info.CurrentLabel());
         cell.Next();) {
        const TQDXSheetPosition& at = cell.Position();
        cells.push_back({at.row, at.column,
                         CellStart(size(TQDXMeasureType::mtMarginLeft), at.column,
                                   size(TQDXMeasureType::mtLabelWidth),
                                   size(TQDXMeasureType::mtGapHorz), aDraw.Dpix()),
                         CellStart(size(TQDXMeasureType::mtMarginTop), at.row,
                                   size(TQDXMeasureType::mtLabelHeight),
                                   size(TQDXMeasureType::mtGapVert), aDraw.Dpiy())});
    }
    return cells;
}

namespace {

// Row and column select the data copy an item draws, DSX and DSY the place on the device; both
// have to change together, or a cell shows the data of another.
void EnterCell(TQDXDraw& aDraw, const TQDXPageCell& aCell) {
    aDraw.aRow = aCell.row;
    aDraw.SetDSY(aCell.dsy);
    aDraw.aCol = aCell.column;
    aDraw.SetDSX(aCell.dsx);
}

} // namespace

void DrawSheetPage(TQDXLabelVCL& aLabel, TQDXDraw& aDraw, TQDLayerOpts aNeeded) {
    // The data copies have to be in place before the first cell draws.
    aLabel.FillDataPage(aLabel.PrintInfo()->CurrentPage());
    for (const TQDXPageCell& cell : SheetPageCells(aLabel, aDraw)) {
        EnterCell(aDraw, cell);
        DrawItems(aLabel, aDraw, true, aNeeded);
    }
}

void DrawSheetPageItems(TQDXLabelVCL& aLabel, TQDXDraw& aDraw, TQDLayerOpts aNeeded,
                        std::span<const TQDXPageCell> aCells,
                        const std::function<std::span<TQDXBaseItem* const>(size_t aCell)>& aItems) {
    aLabel.FillDataPage(aLabel.PrintInfo()->CurrentPage());
    // aItems is asked once per cell, just before that cell's items draw, so its span needs to stay
    // valid only until the next cell. Its pointers are dereferenced unchecked and must not be
    // null.
    for (size_t i = 0; i < aCells.size(); ++i) {
        EnterCell(aDraw, aCells[i]);
        aLabel.DrawBackImage(*aDraw.kC, aDraw);
        for (TQDXBaseItem* item : aItems(i))
            DrawItem(*item, aDraw, true, aNeeded);
    }
}

// Small scales are lifted silently while large ones fail: 0.1 becomes 0.2, exactly 5.0 still
// passes and 5.1 raises the error.
float CheckedExportScale(float aScale) {
    // Larger pictures than the cap are refused rather than drawn smaller than asked.
    if (aScale > kMaxScale)
        throw EQDXError(
            TQDXMsg::GetErrorValue(QStringLiteral("ExportScale")).arg(aScale).arg(kMaxScale));
    return std::max(aScale, kMinScale);
}

int32_t ExportDpi(TQDXExport aType) {
    return aType == TQDXExport::exPDF || aType == TQDXExport::exXPS ? 300 : 96;
}

TQDXExportPage ExportPage(TQDXLabelVCL& aLabel, int32_t aDpi, float aScale, bool aFit) {
    const TQDXMeasure& sheet = *aLabel.Measure();
    TQDXExportPage page;
    page.dpi = aDpi;
    page.scale = aScale;
    page.fit = aFit;
    if (!aFit) {
        // A paper width of 210000 base units at 96 dpi and scale 1 gives 210000 * 96 / 25400 =
        // 793.7 pixels; the fraction is kept.
        const double factor = aScale * aDpi / kBasePerInch;
        page.size = QSizeF(sheet.GetSize(TQDXMeasureType::mtPaperWidth, false) * factor,
                           sheet.GetSize(TQDXMeasureType::mtPaperHeight, false) * factor);
        return page;
    }
    // A drawn extent overwrites all four; the start values can matter only when nothing is drawn
    // and CheckFit gets them.
    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    ExportedExtent(aLabel, minX, maxX, minY, maxY);
    const int64_t drawScale = std::max(sheet.DrawScale(), 1);
    // The border grows with the drawing scale and the factor below divides by it again, so it is 1
    // mm on the page either way: 3.78 pixels at 96 dpi and scale 1.
    const int64_t border = drawScale * 1000;
    page.minX = minX - border;
    page.minY = minY - border;
    const double factor = aScale * aDpi / (static_cast<double>(drawScale) * kBasePerInch);
    // The border counts on both sides, as minX already lies one border further out. At drawing
    // scale 1 an extent of 0 to 50800 becomes 52800 base units, or 199.6 pixels at 96 dpi and
    // scale 1.
    page.size =
        QSizeF(std::max(static_cast<double>(maxX + border - page.minX) * factor, kMinPagePixels),
               std::max(static_cast<double>(maxY + border - page.minY) * factor, kMinPagePixels));
    return page;
}

void SetupExportDraw(TQDXDraw& aDraw, QPainter& aPainter, const TQDXExportPage& aPage,
                     const TQDXLabelVCL& aLabel, float aUnitFactor) {
    const int32_t drawScale = aLabel.Measure()->DrawScale();
    // The page's scale is left out because the painter already carries it; multiplied in here, it
    // would apply twice.
    const double perBase = aPage.dpi / (std::max(drawScale, 1) * kBasePerInch);
    aDraw.ResetMatrix(TQDXDrawState::dsExport);
    aDraw.kC = &aPainter;
    aDraw.kP.fAntiAlias = true;
    aDraw.kP.fCap = Qt::RoundCap;
    aDraw.aC = nullptr;
    aDraw.aG = nullptr;
    aDraw.SetDX(0);
    aDraw.SetDY(0);
    // Moves the start of the widened extent to the device's origin: a minX of -1000 shifts the
    // drawing right by 3.78 pixels at 96 dpi and drawing scale 1. In sheet mode EnterCell sets the
    // offsets for each cell instead.
    aDraw.SetDSX(aPage.fit ? static_cast<float>(-aPage.minX * perBase) : 0.0f);
    aDraw.SetDSY(aPage.fit ? static_cast<float>(-aPage.minY * perBase) : 0.0f);
    aDraw.SetDpix(aPage.dpi);
    aDraw.SetDpiy(aPage.dpi);
    aDraw.SetBDpix(perBase);
    aDraw.SetBDpiy(perBase);
    aDraw.SetSC(aPage.scale);
    aDraw.SetDrawScale(drawScale);
    aDraw.SetMMyToPto(static_cast<float>(aPage.dpi / 25.4));
    aDraw.SetFX(aUnitFactor);
    aDraw.SetFY(aUnitFactor);
    // The page size already includes the scale, and the cast drops its fraction: 793.7 becomes
    // 793.
    aDraw.SetPageX(static_cast<int32_t>(aPage.size.width()));
    aDraw.SetPageY(static_cast<int32_t>(aPage.size.height()));
    aDraw.SetDashLengths();
    aDraw.StartItems();
}

void DrawExportPage(TQDXLabelVCL& aLabel, TQDXDraw& aDraw, const TQDXExportPage& aPage,
                    bool aReturnToPage) {
    if (aPage.fit) {
        // Sheet positions count from 1, so 0 stands for the bare design. The offsets set by
        // SetupExportDraw stay in force.
        aDraw.aRow = 0;
        aDraw.aCol = 0;
        DrawItems(aLabel, aDraw, false, kExportedOpts);
        return;
    }
    DrawSheetPage(aLabel, aDraw, kExportedOpts);
    // Comes after the drawing, because the page fill in DrawSheetPage may leave the label
    // elsewhere. An exception while drawing skips it.
    if (aReturnToPage) aLabel.GoToPage(aLabel.PrintInfo()->CurrentPage(), false, true);
}

} // namespace qdx::vcl
