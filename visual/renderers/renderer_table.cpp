/*
 * Maps each item kind to a function that makes its renderer. RendererRow searches the constant
 * table, and CreateRenderer calls the row it finds, so both agree on which kinds exist. A new kind
 * needs its header included here, a row in the table and the array's size raised by one.
 */
#include "visual/renderers/renderer_table.h"

#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/datamatrix.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/image.h"
#include "visual/renderers/level.h"
#include "visual/renderers/line.h"
#include "visual/renderers/link.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/pdf417.h"
#include "visual/renderers/point.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/qrcode.h"
#include "visual/renderers/rank.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/sector.h"
#include "visual/renderers/symbol.h"
#include "visual/renderers/table.h"
#include "visual/renderers/text.h"

#include <algorithm>
#include <array>

namespace qdx::vcl {

namespace {

// The lambda captures nothing, so it converts to the plain function pointer of TRendererRow and
// the whole table can be built at compile time. TRenderer must have a constructor taking the owner
// and the preview flag.
template <class TRenderer> constexpr TRendererRow Row(TQDXItemType aType) {
    return {aType, [](TQDXBaseLabel* aOwner, bool aPreview) -> TQDXBaseItem* {
                return new TRenderer(aOwner, aPreview);
            }};
}

// One row per kind whose renderer exists.
// clang-format off
constexpr std::array<TRendererRow, 29> Rows = {{
    Row<TQDXPoint>(TQDXItemType::itPoint),
    Row<TQDXLine>(TQDXItemType::itLine),
    Row<TQDXPolyLine>(TQDXItemType::itPolyLine),
    Row<TQDXPolygon>(TQDXItemType::itPolygon),
    Row<TQDXBezier>(TQDXItemType::itBezier),
    Row<TQDXArc>(TQDXItemType::itArc),
    Row<TQDXCircle>(TQDXItemType::itCircle),
    Row<TQDXEllipse>(TQDXItemType::itEllipse),
    Row<TQDXSector>(TQDXItemType::itSector),
    Row<TQDXRectangle>(TQDXItemType::itRectangle),
    Row<TQDXImage>(TQDXItemType::itImage),
    Row<TQDXBarcode>(TQDXItemType::itBarcode),
    Row<TQDXPDF417>(TQDXItemType::itPDF417),
    Row<TQDXDataMatrix>(TQDXItemType::itDataMatrix),
    Row<TQDXQRCode>(TQDXItemType::itQRCode),
    Row<TQDXText>(TQDXItemType::itText),
    Row<TQDXParagraph>(TQDXItemType::itPara),
    Row<TQDXLevel>(TQDXItemType::itLevel),
    Row<TQDXRichText>(TQDXItemType::itRichText),
    Row<TQDXRank>(TQDXItemType::itRank),
    Row<TQDXNutriScore>(TQDXItemType::itNutriScore),
    Row<TQDXPackage>(TQDXItemType::itPackage),
    Row<TQDXArrowLine>(TQDXItemType::itArrowLine),
    Row<TQDXDim>(TQDXItemType::itDim),
    Row<TQDXFlow>(TQDXItemType::itFlow),
    Row<TQDXLink>(TQDXItemType::itLink),
    Row<TQDXTable>(TQDXItemType::itTable),
    Row<TQDXSymbol>(TQDXItemType::itSymbol),
    Row<TQDXPolyText>(TQDXItemType::itPolyText),
}};
// clang-format on

} // namespace

const TRendererRow* RendererRow(TQDXItemType aType) {
    // The first row with the kind wins, so a second row for the same kind would never be reached.
    // The array size must match the rows: spare places would be zeroed rows with a null create.
    const auto row = std::find_if(Rows.begin(), Rows.end(),
                                  [aType](const TRendererRow& r) { return r.type == aType; });
    // Points into the constant table, so the row stays valid for the whole run and callers must
    // not free it.
    return row != Rows.end() ? &*row : nullptr;
}

TQDXBaseItem* CreateRenderer(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview) {
    const TRendererRow* row = RendererRow(aType);
    // An unknown kind gives nullptr and makes no object, so callers have to test the result before
    // using it.
    return row != nullptr ? row->create(aOwner, aPreview) : nullptr;
}

} // namespace qdx::vcl
