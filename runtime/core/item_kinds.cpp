#include "runtime/core/item_kinds.h"

#include <array>

namespace qdx {

namespace {

using IT = TQDXItemType;
using K = TQDXKindTrait;
using O = TQDXOutline;
using R = TQDXRefPoints;
using A = TQDXAlignBy;

// By type number; a static_assert below checks that each row sits at its own number.
// clang-format off
constexpr std::array<TQDXItemKind, 30> ItemKinds = {{
    //   type              name           points traits
    //   outline           segment placed minPoints refPoints      alignBy
    {IT::itUndefined,  "Undefined",   1,  {},
     O::olNone,        0, 0, 0, R::rpNone,       A::abNone},
    {IT::itPoint,      "Point",       1,  {},
     O::olNone,        0, 0, 0, R::rpFirst,      A::abPoint},
    {IT::itLine,       "Line",        2,  {K::ktLineLike, K::ktTolerantPick, K::ktKeepsOrder},
     O::olSegment,     1, 0, 0, R::rpEnds,       A::abSpan},
    // Points 3 and 4 place its text and may leave the label.
    {IT::itArrowLine,  "ArrowLine",   4,  {K::ktLineLike, K::ktTolerantPick, K::ktKeepsOrder,
                                           K::ktLayoutBound},
     O::olSegment,     1, 2, 0, R::rpEnds,       A::abSpan},
    {IT::itPolyLine,   "Polyline",    0,  {K::ktGrowsPoints},
     O::olOpenChain,   0, 0, 2, R::rpVertices,   A::abNone},
    {IT::itArc,        "Arc",         2,  {},
     O::olNone,        0, 0, 0, R::rpFigureEnds, A::abNone},
    {IT::itRectangle,  "Rectangle",   2,  {},
     O::olBox,         0, 0, 0, R::rpCorners,    A::abSpan},
    {IT::itPolygon,    "Polygon",     0,  {K::ktGrowsPoints},
     O::olClosedChain, 0, 0, 3, R::rpVertices,   A::abNone},
    {IT::itCircle,     "Circle",      2,  {K::ktEqualSided},
     O::olNone,        0, 0, 0, R::rpQuadrants,  A::abSpan},
    {IT::itEllipse,    "Ellipse",     2,  {},
     O::olNone,        0, 0, 0, R::rpQuadrants,  A::abSpan},
    {IT::itText,       "Text",        2,  {K::ktTextEdit, K::ktOwnBounds, K::ktKeepsOrder},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abBox},
    {IT::itPara,       "Paragraph",   2,  {K::ktLayoutBound},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abSpan},
    {IT::itBarcode,    "Barcode",     2,  {K::ktDerivedPoints, K::ktFixedWidth},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abBox},
    {IT::itPDF417,     "PDF417",      2,  {K::ktDerivedPoints},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abBox},
    {IT::itDataMatrix, "DataMatrix",  2,  {K::ktDerivedPoints},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abBox},
    {IT::itQRCode,     "QRCode",      2,  {K::ktDerivedPoints},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abBox},
    {IT::itImage,      "Image",       2,  {},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abSpan},
    {IT::itFlow,       "FlowDiagram", 2,  {K::ktLayoutBound},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abSpan},
    {IT::itLink,       "Link",        1,  {K::ktTolerantPick, K::ktConnector},
     O::olNone,        0, 0, 0, R::rpNone,       A::abNone},
    {IT::itTable,      "Table",       2,  {K::ktDerivedPoints},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abSpan},
    {IT::itPolyText,   "Polytext",    2,  {K::ktDerivedPoints, K::ktKeepsOrder},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abBox},
    {IT::itRank,       "Rank",        2,  {},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abSpan},
    {IT::itNutriScore, "NutriScore",  2,  {},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abSpan},
    {IT::itLevel,      "Level",       2,  {K::ktEqualSided},
     O::olNone,        0, 0, 0, R::rpQuadrants,  A::abSpan},
    // Aligned by its bounds, like the texts.
    {IT::itSymbol,     "Symbol",      3,  {K::ktNoPen},
     O::olNone,        0, 0, 0, R::rpFirst,      A::abBox},
    {IT::itBezier,     "Bezier",      0,  {K::ktGrowsPoints, K::ktControlPoints},
     O::olNone,        0, 0, 4, R::rpNone,       A::abNone},
    // Points 5 and 6 are its dimension line.
    {IT::itDim,        "Dimension",   10, {K::ktLineLike, K::ktTolerantPick, K::ktKeepsOrder,
                                           K::ktLayoutBound},
     O::olSegment,     5, 8, 0, R::rpNone,       A::abSpan},
    {IT::itSector,     "Sector",      2,  {K::ktEqualSided, K::ktUnclamped},
     O::olNone,        0, 0, 0, R::rpQuadrants,  A::abSpan},
    {IT::itPackage,    "Package",     2,  {},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abSpan},
    {IT::itRichText,   "RichText",    2,  {K::ktTextEdit, K::ktLayoutBound},
     O::olNone,        0, 0, 0, R::rpCorners,    A::abSpan},
}};
// clang-format on

consteval bool RowsInOrder() {
    for (size_t i = 0; i < ItemKinds.size(); ++i)
        if (Ord(ItemKinds[i].type) != static_cast<int32_t>(i)) return false;
    return true;
}
static_assert(RowsInOrder(), "each kind's row sits at its type number");

constexpr TQDXItemKind NoKind{IT::itUndefined, "None", 1, {}};

} // namespace

const TQDXItemKind& ItemKind(TQDXItemType aType) {
    const auto i = Ord(aType);
    return i >= 0 && static_cast<size_t>(i) < ItemKinds.size() ? ItemKinds[i] : NoKind;
}

QString NameItem(TQDXItemType aType) {
    return QString::fromLatin1(ItemKind(aType).name);
}

int16_t NumPointsItem(TQDXItemType aType) {
    return ItemKind(aType).points;
}

} // namespace qdx
