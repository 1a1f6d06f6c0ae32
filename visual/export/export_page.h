#pragma once

// The page an export draws: its size and placement on the target, the render context for it
// and the drawing of the label, either the whole sheet page with every label position or, in
// fit mode, the design once, cropped to the extent of its items.

#include "runtime/core/types.h"
#include "runtime/model/document_types.h"

#include <QSizeF>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class QPainter;

namespace qdx {
class TQDXBaseItem;
}

namespace qdx::vcl {

class TQDXDraw;
class TQDXLabelVCL;

// At least 0.2; above 5.0 the export fails with an error naming the cap.
float CheckedExportScale(float aScale);
// Dots per inch the page is drawn at: 300 for documents, 96 for pictures.
int32_t ExportDpi(TQDXExport aType);

struct TQDXExportPage {
    int32_t dpi = 96;
    float scale = 1;
    bool fit = false;
    // Device pixels at dpi, scale included.
    QSizeF size;
    // Fit mode: where the widened extent of the items starts, in base units.
    int64_t minX = 0;
    int64_t minY = 0;
};

// The paper, or in fit mode the extent of what the items draw widened by 1 mm at the drawing's
// scale (at least 10 x 10 pixels), at aDpi and aScale.
TQDXExportPage ExportPage(TQDXLabelVCL& aLabel, int32_t aDpi, float aScale, bool aFit);

// Fills aDraw for an export pass on aPainter, already scaled by the page's scale. aUnitFactor is
// the context's FX and FY.
void SetupExportDraw(TQDXDraw& aDraw, QPainter& aPainter, const TQDXExportPage& aPage,
                     const TQDXLabelVCL& aLabel, float aUnitFactor);

// Every position of the print settings' current page with its data (the page filled first when
// the label has not filled it yet), each drawing the items whose layer and own options hold all
// of aNeeded: the export and the preview draw the cells of a page alike.
void DrawSheetPage(TQDXLabelVCL& aLabel, TQDXDraw& aDraw, TQDLayerOpts aNeeded);

// A position of the print settings' current page, and where DrawSheetPage starts its label on
// the device (TQDXBaseDraw::DSX, DSY).
struct TQDXPageCell {
    int32_t row = 0;
    int32_t column = 0;
    float dsx = 0;
    float dsy = 0;
};
// The positions of the page, in DrawSheetPage's order, at aDraw's resolution.
std::vector<TQDXPageCell> SheetPageCells(TQDXLabelVCL& aLabel, const TQDXDraw& aDraw);
// DrawSheetPage for a part of the page: each of aCells draws its background and then only the
// items aItems gives for it (by its place in aCells), which are in drawing order.
void DrawSheetPageItems(TQDXLabelVCL& aLabel, TQDXDraw& aDraw, TQDLayerOpts aNeeded,
                        std::span<const TQDXPageCell> aCells,
                        const std::function<std::span<TQDXBaseItem* const>(size_t aCell)>& aItems);

// Fit mode draws the design once; otherwise every position of the print settings' current page
// with its data, after which aLabel stands on that page again (aReturnToPage) or where the fill
// left it.
void DrawExportPage(TQDXLabelVCL& aLabel, TQDXDraw& aDraw, const TQDXExportPage& aPage,
                    bool aReturnToPage);

} // namespace qdx::vcl
