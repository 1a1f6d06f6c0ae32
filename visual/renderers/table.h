#pragma once

#include "runtime/items/table.h"
#include "visual/renderers/renderer.h"

namespace qdx::vcl {

class TQDXDraw;

// A table of title, header, rows and footer. CalcValues lays out the design view (empty rows
// of the row height, placeholder texts, aggregate names) or, for code 5, the print view of the
// detail records that FillData loaded; Draw and Print paint whichever layout the item holds.
class TQDXTable : public TQDXRenderer<TQDXTable, TQDXBaseTable> {
public:
    using TQDXRenderer::TQDXRenderer;

    void CalcValues(int16_t aMode) override;
    void Draw(TQDXBaseDraw& aDraw) override;
    void Print(TQDXBaseDraw& aDraw) override;

private:
    void LayTitle(int32_t aWidth);
    void LayHeader(TQDXColumn& aColumn, int32_t aWidth);
    void LayDesignRow(TQDXColumn& aColumn, int32_t aWidth);
    void LayPrintRows(TQDXColumn& aColumn, int32_t aWidth);
    void LayFooter(TQDXColumn& aColumn, int32_t aWidth);
    void StoreFooterPositions();
    // Room for rows below the title: the item's height, or down to the label's bottom edge.
    int64_t RowRoom() const;
    // Position index of row p's bottom line.
    int32_t RowIndex(int32_t p) const;
};

} // namespace qdx::vcl
