/*
 * Answers what a kind of item is like from a constant table that is indexed directly by type
 * number. The name and point-count look-ups both go through ItemKind, so one bounds check and one
 * fallback row serve them all. The table is complete at compile time and nothing writes to it, so
 * a look-up needs no set-up or order of calls. Rows are filled by position in the order of the
 * struct's fields, and trailing fields left out take the struct's defaults. The segment, placed
 * and minPoints numbers share one type, so swapping two of them still compiles.
 */
#include "runtime/core/item_kinds.h"

#include <array>

namespace qdx {

namespace {

using enum TQDXItemType;
using enum TQDXKindTrait;
using enum TQDXOutline;
using enum TQDXRefPoints;
using enum TQDXAlignBy;
using enum TQDXGrips;
using enum TQDXRefPick;
using enum TQDXKindEditor;
using enum TQDXCopyStyle;

// By type number; a static_assert below checks that each row sits at its own number.
// clang-format off
constexpr std::array<TQDXItemKind, 30> ItemKinds = {{
    //   type              name           points traits
    //   outline           segment placed minPoints refPoints      alignBy grips refPick
    //   [editor, editorNumber, copyStyle]
    {itUndefined,      "Undefined",   1,  {},
     olNone,           0, 0, 0, rpNone,          abNone, gpNone, rkNone},
    {itPoint,          "Point",       1,  {},
     olNone,           0, 0, 0, rpFirst,         abPoint, gpRefPoint, rkNone},
    {itLine,           "Line",        2,  {ktLineLike, ktTolerantPick, ktKeepsOrder},
     olSegment,        1, 0, 0, rpEnds,          abSpan, gpSegment, rkCut},
    // Points 3 and 4 place its text and may leave the label.
    {itArrowLine,      "ArrowLine",   4,  {ktLineLike, ktTolerantPick, ktKeepsOrder,
                                              ktLayoutBound},
     olSegment,        1, 2, 0, rpEnds,          abSpan, gpSegment, rkCut},
    {itPolyLine,       "Polyline",    0,  {ktGrowsPoints},
     olOpenChain,      0, 0, 2, rpVertices,      abNone, gpVertices, rkCut},
    {itArc,            "Arc",         2,  {},
     olNone,           0, 0, 0, rpFigureEnds, abNone, gpArc, rkCut},
    {itRectangle,      "Rectangle",   2,  {ktPanelRadius},
     olBox,            0, 0, 0, rpCorners,       abSpan, gpBox, rkCut,
     keNone, 0, csRectangle},
    {itPolygon,        "Polygon",     0,  {ktGrowsPoints},
     olClosedChain, 0, 0, 3, rpVertices,      abNone, gpVertices, rkCut,
     keNone, 0, csArea},
    {itCircle,         "Circle",      2,  {ktEqualSided, ktPanelRadius},
     olNone,           0, 0, 0, rpQuadrants,     abSpan, gpRound, rkCut,
     keNone, 0, csArea},
    {itEllipse,        "Ellipse",     2,  {},
     olNone,           0, 0, 0, rpQuadrants,     abSpan, gpEllipse, rkCut,
     keNone, 0, csArea},
    {itText,           "Text",        2,  {ktTextEdit, ktOwnBounds, ktKeepsOrder},
     olNone,           0, 0, 0, rpCorners,       abBox, gpText, rkNone},
    {itPara,           "Paragraph",   2,  {ktLayoutBound},
     olNone,           0, 0, 0, rpCorners,       abSpan, gpBox, rkNone,
     keMemo, 1},
    {itBarcode,        "Barcode",     2,  {ktDerivedPoints, ktFixedWidth},
     olNone,           0, 0, 0, rpCorners,       abBox, gpCode, rkNone},
    {itPDF417,         "PDF417",      2,  {ktDerivedPoints},
     olNone,           0, 0, 0, rpCorners,       abBox, gpCode, rkNone,
     keMemo, 10},
    {itDataMatrix, "DataMatrix",  2,  {ktDerivedPoints},
     olNone,           0, 0, 0, rpCorners,       abBox, gpCode, rkNone,
     keMemo, 11},
    {itQRCode,         "QRCode",      2,  {ktDerivedPoints},
     olNone,           0, 0, 0, rpCorners,       abBox, gpCode, rkNone,
     keMemo, 12},
    {itImage,          "Image",       2,  {},
     olNone,           0, 0, 0, rpCorners,       abSpan, gpBox, rkNone,
     keImage, 1},
    {itFlow,           "FlowDiagram", 2,  {ktLayoutBound},
     olNone,           0, 0, 0, rpCorners,       abSpan, gpBox, rkNone,
     keMemo, 2},
    {itLink,           "Link",        1,  {ktTolerantPick, ktConnector},
     olNone,           0, 0, 0, rpNone,          abNone, gpLink, rkNone},
    {itTable,          "Table",       2,  {ktDerivedPoints, ktDetailRows},
     olNone,           0, 0, 0, rpCorners,       abSpan, gpBox, rkNone,
     keTable, 2},
    {itPolyText,       "Polytext",    2,  {ktDerivedPoints, ktKeepsOrder},
     olNone,           0, 0, 0, rpCorners,       abBox, gpPolyText, rkNone,
     kePolyText, 2},
    {itRank,           "Rank",        2,  {},
     olNone,           0, 0, 0, rpCorners,       abSpan, gpPanel, rkNone},
    {itNutriScore, "NutriScore",  2,  {},
     olNone,           0, 0, 0, rpCorners,       abSpan, gpPanel, rkNone},
    {itLevel,          "Level",       2,  {ktEqualSided},
     olNone,           0, 0, 0, rpQuadrants,     abSpan, gpGauge, rkNone},
    // Aligned by its bounds, like the texts.
    {itSymbol,         "Symbol",      3,  {ktNoPen},
     olNone,           0, 0, 0, rpFirst,         abBox, gpRefPoint, rkNone},
    {itBezier,         "Bezier",      0,  {ktGrowsPoints, ktControlPoints},
     olNone,           0, 0, 4, rpNone,          abNone, gpBezier, rkOffset},
    // Points 5 and 6 are its dimension line.
    {itDim,            "Dimension",   10, {ktLineLike, ktTolerantPick, ktKeepsOrder,
                                              ktLayoutBound},
     olSegment,        5, 8, 0, rpNone,          abSpan, gpDimLine, rkMeasure},
    {itSector,         "Sector",      2,  {ktEqualSided, ktUnclamped},
     olNone,           0, 0, 0, rpQuadrants,     abSpan, gpRound, rkNone,
     keNone, 0, csSector},
    {itPackage,        "Package",     2,  {},
     olNone,           0, 0, 0, rpCorners,       abSpan, gpBox, rkNone,
     keMemo, 14},
    {itRichText,       "RichText",    2,  {ktTextEdit, ktLayoutBound},
     olNone,           0, 0, 0, rpCorners,       abSpan, gpBox, rkNone,
     keMemo, 1},
}};
// clang-format on

consteval bool RowsInOrder() {
    // Compares each row's own type with its index. This also catches a row count raised without
    // adding the row: the extra element is zero-filled, so its type number is 0 where, say, 30 is
    // expected.
    for (size_t i = 0; i < ItemKinds.size(); ++i)
        if (Ord(ItemKinds[i].type) != static_cast<int32_t>(i)) return false;
    return true;
}
// ItemKind relies on this when it indexes without searching. A row moved or inserted out of turn
// stops the build instead of handing one kind's traits to another.
static_assert(RowsInOrder(), "each kind's row sits at its type number");

// Not the same as row 0, although both carry itUndefined. The fields left out here fall back to
// the struct's defaults, so it has rpCorners and abSpan where the "Undefined" row has rpNone and
// abNone.
constexpr TQDXItemKind NoKind{itUndefined, "None", 1, {}};

} // namespace

// The reference is to a constant that lives as long as the program, so a caller may keep it.
const TQDXItemKind& ItemKind(TQDXItemType aType) {
    const auto i = Ord(aType);
    // With 30 rows, 29 gives "RichText", while 30 and -1 give NoKind. Numbers past the table can
    // come from a file, as StoredItemType lets through 0 to 127: a stored 138 is masked to 10 and
    // finds "Text", but a stored 30 ends at NoKind.
    return i >= 0 && static_cast<size_t>(i) < ItemKinds.size() ? ItemKinds[i] : NoKind;
}

QString NameItem(TQDXItemType aType) {
    // Row names are plain ASCII, so the Latin-1 conversion loses nothing. Type 0 reads
    // "Undefined", a number past the table "None".
    return QString::fromLatin1(ItemKind(aType).name);
}

int16_t NumPointsItem(TQDXItemType aType) {
    // A result of 0 is a valid answer, given for Polyline, Polygon and Bezier, whose points are
    // added one by one. An unknown type gives 1, so 0 can't serve as a test for one.
    return ItemKind(aType).points;
}

} // namespace qdx
