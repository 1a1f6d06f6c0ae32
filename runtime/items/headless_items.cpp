/*
 * Makes items by type number for programs that do not draw. CreateHeadlessItem looks the type up
 * in a constant table whose rows pair it with a creating function, and calls that function with
 * the owner and the preview flag. Most kinds use the general THeadless wrapper; barcodes, texts
 * and poly texts have subclasses that replace what would otherwise depend on font measurement.
 * Those subclasses are reached through specialisations of Create, so the table names every kind in
 * the same way.
 */
#include "runtime/items/headless_items.h"

#include "runtime/items/arc.h"
#include "runtime/items/arrow_line.h"
#include "runtime/items/barcode.h"
#include "runtime/items/bezier.h"
#include "runtime/items/circle.h"
#include "runtime/items/datamatrix.h"
#include "runtime/items/dim.h"
#include "runtime/items/ellipse.h"
#include "runtime/items/flow.h"
#include "runtime/items/image.h"
#include "runtime/items/level.h"
#include "runtime/items/line.h"
#include "runtime/items/link.h"
#include "runtime/items/nutri.h"
#include "runtime/items/package.h"
#include "runtime/items/paragraph.h"
#include "runtime/items/pdf417.h"
#include "runtime/items/point.h"
#include "runtime/items/poly_text.h"
#include "runtime/items/polygon.h"
#include "runtime/items/polyline.h"
#include "runtime/items/qrcode.h"
#include "runtime/items/rank.h"
#include "runtime/items/rectangle.h"
#include "runtime/items/rich_text.h"
#include "runtime/items/sector.h"
#include "runtime/items/symbol.h"
#include "runtime/items/table.h"
#include "runtime/items/text.h"

#include <algorithm>
#include <iterator>

namespace qdx {

namespace {

using TCreate = TQDXBaseItem* (*)(TQDXBaseLabel*, bool);

// Gives each kind a plain function of one signature, which is what lets the table hold
// constructors of unrelated classes. The item comes back as a bare pointer made with new.
template <class TKind> TQDXBaseItem* Create(TQDXBaseLabel* aOwner, bool aPreview) {
    return new THeadless<TKind>(aOwner, aPreview);
}

// Without a font to measure, the code is encoded with the default text metrics, so that a
// headless export still writes its bars.
class THeadlessBarcode : public THeadless<TQDXBaseBarcode> {
public:
    using THeadless<TQDXBaseBarcode>::THeadless;
    // The base runs first and the encoding follows on what it calculated. Other modes than 1 and 2
    // leave the encoded bars as they are.
    void CalcValues(int16_t aMode) override {
        TQDXBaseBarcode::CalcValues(aMode);
        if (aMode == 1 || aMode == 2) EncodeCode();
    }
};

// A specialisation has to be declared before its first use, so this one must stay above the table.
// Placed below, it would make the program ill-formed.
template <> TQDXBaseItem* Create<TQDXBaseBarcode>(TQDXBaseLabel* aOwner, bool aPreview) {
    return new THeadlessBarcode(aOwner, aPreview);
}

// Nothing measures a text here: its stored far corner stands.
class THeadlessText : public THeadless<TQDXBaseText> {
public:
    using THeadless<TQDXBaseText>::THeadless;
    // Returns the stored scale unchanged, so no font is asked for a width and the text keeps the
    // extent it was saved with.
    float GetScale() const override { return fScaleX; }
};

template <> TQDXBaseItem* Create<TQDXBaseText>(TQDXBaseLabel* aOwner, bool aPreview) {
    return new THeadlessText(aOwner, aPreview);
}

// Without fonts the runs stay unmeasured, but the code is checked, prepared and encoded.
class THeadlessPoly : public THeadless<TQDXBasePoly> {
public:
    using THeadless<TQDXBasePoly>::THeadless;
    // Follows the barcode's pattern: the base calculation, then the code for modes 1 and 2 only.
    void CalcValues(int16_t aMode) override {
        TQDXBasePoly::CalcValues(aMode);
        if (aMode == 1 || aMode == 2) PrepareCode();
    }
};

template <> TQDXBaseItem* Create<TQDXBasePoly>(TQDXBaseLabel* aOwner, bool aPreview) {
    return new THeadlessPoly(aOwner, aPreview);
}

// Both members are constants known at compile time, so the table needs no start-up code and can be
// read before other static objects are built.
struct TKindRow {
    TQDXItemType type;
    TCreate create;
};

// One row a kind, in type-number order; the table's size follows its rows.
constexpr TKindRow Kinds[] = {
    {TQDXItemType::itPoint, Create<TQDXBasePoint>},
    {TQDXItemType::itLine, Create<TQDXBaseLine>},
    {TQDXItemType::itArrowLine, Create<TQDXBaseArrowLine>},
    {TQDXItemType::itPolyLine, Create<TQDXBasePolyLine>},
    {TQDXItemType::itArc, Create<TQDXBaseArc>},
    {TQDXItemType::itRectangle, Create<TQDXBaseRectangle>},
    {TQDXItemType::itPolygon, Create<TQDXBasePolygon>},
    {TQDXItemType::itCircle, Create<TQDXBaseCircle>},
    {TQDXItemType::itEllipse, Create<TQDXBaseEllipse>},
    {TQDXItemType::itText, Create<TQDXBaseText>},
    {TQDXItemType::itPara, Create<TQDXBasePara>},
    {TQDXItemType::itBarcode, Create<TQDXBaseBarcode>},
    {TQDXItemType::itPDF417, Create<TQDXBasePDF417>},
    {TQDXItemType::itDataMatrix, Create<TQDXBaseDataMatrix>},
    {TQDXItemType::itQRCode, Create<TQDXBaseQRCode>},
    {TQDXItemType::itImage, Create<TQDXBaseImage>},
    {TQDXItemType::itFlow, Create<TQDXBaseFlow>},
    {TQDXItemType::itLink, Create<TQDXBaseLink>},
    {TQDXItemType::itTable, Create<TQDXBaseTable>},
    {TQDXItemType::itPolyText, Create<TQDXBasePoly>},
    {TQDXItemType::itRank, Create<TQDXBaseRank>},
    {TQDXItemType::itNutriScore, Create<TQDXBaseNutri>},
    {TQDXItemType::itLevel, Create<TQDXBaseLevel>},
    {TQDXItemType::itSymbol, Create<TQDXBaseSymbol>},
    {TQDXItemType::itBezier, Create<TQDXBaseBezier>},
    {TQDXItemType::itDim, Create<TQDXBaseDim>},
    {TQDXItemType::itSector, Create<TQDXBaseSector>},
    {TQDXItemType::itPackage, Create<TQDXBasePackage>},
    {TQDXItemType::itRichText, Create<TQDXBaseRichText>},
};

} // namespace

TQDXBaseItem* CreateHeadlessItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview) {
    // Searches by the type in the row and not by position, so a gap in the type numbers does no
    // harm and a new kind needs only a row. Were a type listed twice, the first row would win.
    const auto row = std::find_if(std::begin(Kinds), std::end(Kinds),
                                  [aType](const TKindRow& r) { return r.type == aType; });
    return row != std::end(Kinds) ? row->create(aOwner, aPreview) : nullptr;
}

} // namespace qdx
