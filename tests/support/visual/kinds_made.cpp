// One item of every kind the tool bar makes.

#include "support/visual/kinds_made.h"

#include "runtime/symbols/lib_symbol.h"
#include "visual/component/factory.h"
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

#include <cctype>

namespace qdx::test {

using namespace qdx::vcl;

namespace {

// The item is already on the label when its two runs are appended, "Lot" before "42". Positions
// here and in the table are base units, 1000 to the millimetre.
TQDXBaseItem* PolyTextWithRuns(TQDXBaseLabel& aLabel) {
    TQDXPolyText* poly = TQDXFactory::AddBasePolyText(&aLabel, 10000, 10000);
    poly->AddElement(QStringLiteral("Lot"), QString());
    poly->AddElement(QStringLiteral("42"), QString());
    return poly;
}

// Two flowchart shapes joined by a link; the first one, or the link.
TQDXBaseItem* FlowsAndLink(TQDXBaseLabel& aLabel, bool aLink) {
    TQDXFlow* from =
        TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 20000, 10000, TQDXFlowType::ftProcess);
    TQDXFlow* to =
        TQDXFactory::AddBaseFlow(&aLabel, 50000, 40000, 20000, 10000, TQDXFlowType::ftDecision);
    from->SetText(QStringLiteral("Start"));
    // The link names its ends by InID, so both shapes have to be made before it.
    TQDXLink* link = TQDXFactory::AddBaseLink(&aLabel, from->InID(), to->InID(), 2, 4,
                                              TQDLinkType::ltLeftRightTopBottom);
    // The two pointers have different classes and the conditional operator needs one common type,
    // so the link is cast to the base class and the shape converts by itself.
    return aLink ? static_cast<TQDXBaseItem*>(link) : from;
}

TQDXBaseItem* PlacedSymbol(TQDXBaseLabel& aLabel) {
    // AddBaseSymbol below is passed only the label and a position, no definition, so the
    // definition goes to the label first.
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("Mark"), QStringLiteral("Tests"),
                                           QString(), TQDXUnits::unMM, 0, 0);
    // Runs from -5 to 5 both ways: a square of 10 units a side around the origin.
    symbol->Rectangle(-5, -5, 5, 5, 0);
    // release() empties the local smart pointer: nothing in this function deletes the definition
    // any more, and symbol must not be used after this line.
    aLabel.AddSymbol(symbol.release(), true);
    return TQDXFactory::AddBaseSymbol(&aLabel, 40000, 40000);
}

// KindParamName takes an index into this table, so a kind put in the middle shifts the names of
// those behind it. Each entry adds its item to the label it is given and returns it as the base
// class. Names must stay distinct after KindParamName has replaced their spaces and signs, or two
// test parameters would share one. The package alone fills fMemo; the others keep the empty
// default.
const TKindMade kKinds[] = {
    {"point", [](TQDXBaseLabel& l) { return TQDXFactory::AddBasePoint(&l, 20000, 20000); }},
    {"line",
     [](TQDXBaseLabel& l) { return TQDXFactory::AddBaseLine(&l, 10000, 10000, 60000, 30000); }},
    {"arrow line",
     [](TQDXBaseLabel& l) {
         return TQDXFactory::AddBaseArrowLine(&l, 10000, 10000, 60000, 30000);
     }},
    {"rectangle",
     [](TQDXBaseLabel& l) {
         return TQDXFactory::AddBaseRectangle(&l, 10000, 10000, 30000, 20000);
     }},
    {"polyline",
     [](TQDXBaseLabel& l) {
         // Flat x, y pairs, so the count must be even: here (10, 10), (30, 30) and (50, 10) mm.
         return TQDXFactory::AddBasePolyLine(&l, {10000, 10000, 30000, 30000, 50000, 10000});
     }},
    {"arc",
     [](TQDXBaseLabel& l) { return TQDXFactory::AddBaseArc(&l, 40000, 40000, 15000, 0, 90); }},
    {"polygon",
     [](TQDXBaseLabel& l) {
         return TQDXFactory::AddBasePolygon(&l, {10000, 10000, 40000, 10000, 25000, 40000});
     }},
    {"Bezier curve",
     [](TQDXBaseLabel& l) {
         return TQDXFactory::AddBaseBezier(
             &l, {10000, 40000, 20000, 10000, 40000, 10000, 50000, 40000});
     }},
    {"circle",
     [](TQDXBaseLabel& l) { return TQDXFactory::AddBaseCircle(&l, 40000, 40000, 15000); }},
    {"ellipse",
     [](TQDXBaseLabel& l) { return TQDXFactory::AddBaseEllipse(&l, 40000, 40000, 20000, 10000); }},
    {"sector",
     [](TQDXBaseLabel& l) { return TQDXFactory::AddBaseSector(&l, 40000, 40000, 15000, 0, 120); }},
    {"text",
     [](TQDXBaseLabel& l) {
         TQDXText* text = TQDXFactory::AddBaseText(&l, 10000, 20000);
         text->SetText(QStringLiteral("Layout probe"));
         return text;
     }},
    {"paragraph",
     [](TQDXBaseLabel& l) {
         TQDXParagraph* paragraph = TQDXFactory::AddBaseParagraph(&l, 10000, 10000, 40000, 20000);
         paragraph->SetText(QStringLiteral("Two words"));
         return paragraph;
     }},
    {"rich text",
     [](TQDXBaseLabel& l) {
         TQDXRichText* rich = TQDXFactory::AddBaseRichText(&l, 10000, 10000, 40000, 20000);
         rich->SetText(QStringLiteral("Hello <B>world</B>"));
         return rich;
     }},
    {"barcode",
     [](TQDXBaseLabel& l) {
         // Twelve digits, as the thirteenth of an EAN-13 is its check digit: 5+0+2+4+2+4 = 17 and
         // 3 x (9+1+3+1+3+5) = 66 make 83, and 7 more reach the next ten.
         return TQDXFactory::AddBaseBarcode(&l, 10000, 10000, "590123412345", TQDXBarType::btEAN13);
     }},
    {"PDF417", [](TQDXBaseLabel& l) { return TQDXFactory::AddBasePDF417(&l, 10000, 10000, "Hi"); }},
    {"Data Matrix",
     [](TQDXBaseLabel& l) { return TQDXFactory::AddBaseDataMatrix(&l, 10000, 10000, "Hi"); }},
    {"QR Code",
     [](TQDXBaseLabel& l) {
         return TQDXFactory::AddBaseQRCode(&l, 10000, 10000, QStringLiteral("Hi"));
     }},
    {"picture",
     [](TQDXBaseLabel& l) {
         return TQDXFactory::AddBaseImage(&l, 10000, 10000, 30000, 20000, QString());
     }},
    {"flowchart shape with a link", [](TQDXBaseLabel& l) { return FlowsAndLink(l, false); }},
    {"link", [](TQDXBaseLabel& l) { return FlowsAndLink(l, true); }},
    {"table",
     [](TQDXBaseLabel& l) {
         TQDXTable* table = TQDXFactory::AddBaseTable(&l, 10000, 10000, 60000, 30000);
         table->AddColumn(QStringLiteral("Part"), QString());
         return table;
     }},
    {"poly text", PolyTextWithRuns},
    {"rank",
     [](TQDXBaseLabel& l) { return TQDXFactory::AddBaseRank(&l, 10000, 10000, 40000, 8000); }},
    {"Nutri-Score",
     [](TQDXBaseLabel& l) {
         return TQDXFactory::AddBaseNutriScore(&l, 10000, 10000, 40000, 20000);
     }},
    {"level", [](TQDXBaseLabel& l) { return TQDXFactory::AddBaseLevel(&l, 40000, 40000, 15000); }},
    {"symbol", PlacedSymbol},
    {"dimension",
     [](TQDXBaseLabel& l) {
         // The first two points lie 40 mm apart on one horizontal; the third is half way between
         // them, at x = 30 mm, and 10 mm off that line.
         return TQDXFactory::AddBaseDim(&l, 10000, 40000, 50000, 40000, 30000, 30000);
     }},
    {"radius",
     [](TQDXBaseLabel& l) {
         return TQDXFactory::AddBaseDimRadial1(&l, 40000, 40000, 15000, 0.5f);
     }},
    {"diameter",
     [](TQDXBaseLabel& l) {
         return TQDXFactory::AddBaseDimDiameter1(&l, 40000, 40000, 15000, 0.5f);
     }},
    {"angle",
     [](TQDXBaseLabel& l) {
         // Read as x, y pairs, two lines leave (10, 10) mm, one to (50, 10) and one to (40, 40),
         // which makes 45 degrees; the last point, (40, 20), lies between them.
         return TQDXFactory::AddBaseDimAngle(&l, 10000, 10000, 50000, 10000, 10000, 10000, 40000,
                                             40000, 40000, 20000);
     }},
    {"package",
     [](TQDXBaseLabel& l) { return TQDXFactory::AddBasePackage(&l, 10000, 10000, 60000, 40000); },
     QStringLiteral("w: 300\nl: 200\nh: 100")},
};

} // namespace

std::span<const TKindMade> KindsMade() {
    // The span looks into the static table, so it stays valid while the program runs and nothing
    // is copied.
    return kKinds;
}

std::string KindParamName(size_t aIndex) {
    // Copied, so that the table's own name stays as it is. The span does not check aIndex: it must
    // be below KindsMade().size().
    std::string name = KindsMade()[aIndex].fName;
    // GoogleTest takes only ASCII letters, digits and underscores in a parameter's name:
    // "Nutri-Score" becomes "Nutri_Score". The cast keeps a negative char from reaching isalnum,
    // which is undefined for it.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

} // namespace qdx::test
