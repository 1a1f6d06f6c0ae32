#pragma once

// One item of every kind the tool bar makes, as the inspector walks make them: with something to
// show, a flowchart shape joined by a link, a symbol placed from a definition the label holds.

#include "runtime/symbols/lib_symbol.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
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

#include <QString>
#include <functional>

namespace qdx::vcl::test {

// One kind of the tool bar: how it is made on the label, the item selected for the walk, and
// the text its Text dialog gets when a " more" added to its own would not do.
struct TKind {
    const char* fName;
    std::function<TQDXBaseItem*(TQDXLabelVCL&)> fMake;
    QString fMemo = {};
};

inline TQDXBaseItem* PolyTextWithRuns(TQDXLabelVCL& aLabel) {
    TQDXPolyText* poly = TQDXFactory::AddBasePolyText(&aLabel, 10000, 10000);
    poly->AddElement(QStringLiteral("Lot"), QString());
    poly->AddElement(QStringLiteral("42"), QString());
    return poly;
}

// Two flowchart shapes joined by a link; the first one, or the link.
inline TQDXBaseItem* FlowsAndLink(TQDXLabelVCL& aLabel, bool aLink) {
    TQDXFlow* from =
        TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 20000, 10000, TQDXFlowType::ftProcess);
    TQDXFlow* to =
        TQDXFactory::AddBaseFlow(&aLabel, 50000, 40000, 20000, 10000, TQDXFlowType::ftDecision);
    from->SetText(QStringLiteral("Start"));
    TQDXLink* link = TQDXFactory::AddBaseLink(&aLabel, from->InID(), to->InID(), 2, 4,
                                              TQDLinkType::ltLeftRightTopBottom);
    return aLink ? static_cast<TQDXBaseItem*>(link) : from;
}

inline TQDXBaseItem* PlacedSymbol(TQDXLabelVCL& aLabel) {
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("Mark"), QStringLiteral("Tests"),
                                           QString(), TQDXUnits::unMM, 0, 0);
    symbol->Rectangle(-5, -5, 5, 5, 0);
    aLabel.AddSymbol(symbol.release(), true);
    return TQDXFactory::AddBaseSymbol(&aLabel, 40000, 40000);
}

inline const TKind kKinds[] = {
    {"point", [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePoint(&l, 20000, 20000); }},
    {"line",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseLine(&l, 10000, 10000, 60000, 30000); }},
    {"arrow line",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseArrowLine(&l, 10000, 10000, 60000, 30000); }},
    {"rectangle",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseRectangle(&l, 10000, 10000, 30000, 20000); }},
    {"polyline",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBasePolyLine(&l, {10000, 10000, 30000, 30000, 50000, 10000});
     }},
    {"arc",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseArc(&l, 40000, 40000, 15000, 0, 90); }},
    {"polygon",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBasePolygon(&l, {10000, 10000, 40000, 10000, 25000, 40000});
     }},
    {"Bezier curve",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseBezier(
             &l, {10000, 40000, 20000, 10000, 40000, 10000, 50000, 40000});
     }},
    {"circle", [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseCircle(&l, 40000, 40000, 15000); }},
    {"ellipse",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseEllipse(&l, 40000, 40000, 20000, 10000); }},
    {"sector",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseSector(&l, 40000, 40000, 15000, 0, 120); }},
    {"text",
     [](TQDXLabelVCL& l) {
         TQDXText* text = TQDXFactory::AddBaseText(&l, 10000, 20000);
         text->SetText(QStringLiteral("Layout probe"));
         return text;
     }},
    {"paragraph",
     [](TQDXLabelVCL& l) {
         TQDXParagraph* paragraph = TQDXFactory::AddBaseParagraph(&l, 10000, 10000, 40000, 20000);
         paragraph->SetText(QStringLiteral("Two words"));
         return paragraph;
     }},
    {"rich text",
     [](TQDXLabelVCL& l) {
         TQDXRichText* rich = TQDXFactory::AddBaseRichText(&l, 10000, 10000, 40000, 20000);
         rich->SetText(QStringLiteral("Hello <B>world</B>"));
         return rich;
     }},
    {"barcode",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseBarcode(&l, 10000, 10000, "590123412345", TQDXBarType::btEAN13);
     }},
    {"PDF417", [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePDF417(&l, 10000, 10000, "Hi"); }},
    {"Data Matrix",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseDataMatrix(&l, 10000, 10000, "Hi"); }},
    {"QR Code",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseQRCode(&l, 10000, 10000, QStringLiteral("Hi"));
     }},
    {"picture",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseImage(&l, 10000, 10000, 30000, 20000, QString());
     }},
    {"flowchart shape with a link", [](TQDXLabelVCL& l) { return FlowsAndLink(l, false); }},
    {"link", [](TQDXLabelVCL& l) { return FlowsAndLink(l, true); }},
    {"table",
     [](TQDXLabelVCL& l) {
         TQDXTable* table = TQDXFactory::AddBaseTable(&l, 10000, 10000, 60000, 30000);
         table->AddColumn(QStringLiteral("Part"), QString());
         return table;
     }},
    {"poly text", PolyTextWithRuns},
    {"rank",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseRank(&l, 10000, 10000, 40000, 8000); }},
    {"Nutri-Score",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseNutriScore(&l, 10000, 10000, 40000, 20000);
     }},
    {"level", [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseLevel(&l, 40000, 40000, 15000); }},
    {"symbol", PlacedSymbol},
    {"dimension",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseDim(&l, 10000, 40000, 50000, 40000, 30000, 30000);
     }},
    {"radius",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBaseDimRadial1(&l, 40000, 40000, 15000, 0.5f); }},
    {"diameter",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseDimDiameter1(&l, 40000, 40000, 15000, 0.5f);
     }},
    {"angle",
     [](TQDXLabelVCL& l) {
         return TQDXFactory::AddBaseDimAngle(&l, 10000, 10000, 50000, 10000, 10000, 10000, 40000,
                                             40000, 40000, 20000);
     }},
    {"package",
     [](TQDXLabelVCL& l) { return TQDXFactory::AddBasePackage(&l, 10000, 10000, 60000, 40000); },
     QStringLiteral("w: 300\nl: 200\nh: 100")},
};

} // namespace qdx::vcl::test
