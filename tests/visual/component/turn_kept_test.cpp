// A quarter turn of the label leaves what its document keeps. For an item of every kind, bound to
// a record and not, with its own turn, alignment and corners and without, and for all of them
// together on a single label, a sheet of rows and columns and one of circles, each turn of a row
// (left, back, right, on, and back to the start) gives the bytes that a save and reload in either
// format and its Undo and Redo give, and each unbound item draws what it draws reopened; undoing
// them all gives back the document of the start byte for byte.

#include "runtime/core/interfaces.h"
#include "runtime/data/data.h"
#include "runtime/items/poly_text_run.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "runtime/symbols/lib_symbol.h"
#include "support/edit_kept.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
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

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qdx::vcl {
namespace {

// The record every bound item shows: a value for each kind of entry, none of them the item's
// own, so that a bound item measures otherwise than an unbound one.
const char* const kRecord =
    R"({"r": [{"t": "Bound value, longer than the own", "n": "3", "s": "C",)"
    R"( "c": "4006381333931", "p": "w: 300\nl: 200\nh: 100"}]})";

// What a styled case sets beside the kind's own look, where the kind has it: its own quarter
// turn, its alignment about its anchor, its corner radius.
enum TStyle : unsigned { sNone = 0, sAngle = 1, sAlign = 2, sCorner = 4 };

// One kind as a document holds it, within a label of 60 x 35 mm; the entry of the record it is
// bound to, empty for a kind that binds to nothing; the styles its styled case sets.
struct TKind {
    const char* fName;
    std::function<TQDXBaseItem*(TQDXLabelVCL&, const QString& aPicture)> fMake;
    const char* fField = "";
    unsigned fStyles = sNone;
};

TQDXFlow* Flow(TQDXLabelVCL& aLabel, int64_t aX, int64_t aY, TQDXFlowType aType) {
    return TQDXFactory::AddBaseFlow(&aLabel, aX, aY, 14000, 8000, aType);
}

// Two flowchart shapes, one up left and one down right, joined by a link of aType; the link.
TQDXBaseItem* Linked(TQDXLabelVCL& aLabel, TQDLinkType aType, std::vector<int64_t> aRoute = {}) {
    TQDXFlow* from = Flow(aLabel, 4000, 4000, TQDXFlowType::ftProcess);
    TQDXFlow* to = Flow(aLabel, 38000, 22000, TQDXFlowType::ftDecision);
    from->SetText(QStringLiteral("Start"));
    if (!aRoute.empty())
        return TQDXFactory::AddBasePolyLink(&aLabel, from->InID(), to->InID(), 2, 4, aType, aRoute);
    return TQDXFactory::AddBaseLink(&aLabel, from->InID(), to->InID(), 2, 4, aType);
}

// A placement of a library symbol with a link point on its right edge.
TQDXSymbol* PlacedSymbol(TQDXLabelVCL& aLabel, int64_t aX, int64_t aY) {
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("Mark"), QStringLiteral("Tests"),
                                           QString(), TQDXUnits::unMM, 0, 0);
    symbol->Rectangle(-5, -3, 5, 3, 0);
    symbol->Line(-5, -3, 5, 3);
    symbol->LinkPoint(5, 0);
    aLabel.AddSymbol(symbol.release(), true);
    return TQDXFactory::AddBaseSymbol(&aLabel, aX, aY);
}

// A flowchart shape linked to the first link point of a symbol.
TQDXBaseItem* LinkedToSymbol(TQDXLabelVCL& aLabel) {
    TQDXFlow* from = Flow(aLabel, 4000, 4000, TQDXFlowType::ftProcess);
    TQDXSymbol* to = PlacedSymbol(aLabel, 40000, 26000);
    return TQDXFactory::AddBaseLink(&aLabel, from->InID(), to->InID(), 2, 51,
                                    TQDLinkType::ltTopBottomLeftRight);
}

TQDXBaseItem* PolyText(TQDXLabelVCL& aLabel, TQDXPolyType aType, bool aBound) {
    TQDXPolyText* poly = TQDXFactory::AddBasePolyText(&aLabel, 6000, 9000);
    poly->AddElement(QStringLiteral("Lot "), QString());
    TQDXDataPoly* run = poly->AddElement(QStringLiteral("42"), QString());
    if (aBound) run->SetField(QStringLiteral("{t"));
    if (aType != TQDXPolyType::poText) {
        poly->SetPolyType(aType);
        poly->SetCodeType(TQDXBarType::btCODE128B);
    }
    return poly;
}

using L = TQDXLabelVCL;
using P = const QString&;

const TKind kKinds[] = {
    {"Point", [](L& l, P) { return TQDXFactory::AddBasePoint(&l, 20000, 20000); }},
    {"Line", [](L& l, P) { return TQDXFactory::AddBaseLine(&l, 10000, 8000, 52000, 30000); }},
    {"ArrowLine",
     [](L& l, P) { return TQDXFactory::AddBaseArrowLine(&l, 10000, 8000, 52000, 30000); }, "{t"},
    {"Polyline",
     [](L& l, P) {
         return TQDXFactory::AddBasePolyLine(&l, {10000, 10000, 30000, 31000, 52000, 6000});
     }},
    {"Arc", [](L& l, P) { return TQDXFactory::AddBaseArc(&l, 30000, 18000, 12000, 10, 130); }},
    {"Rectangle",
     [](L& l, P) { return TQDXFactory::AddBaseRectangle(&l, 9000, 7000, 30000, 20000); }, "",
     sCorner},
    {"Polygon",
     [](L& l, P) {
         return TQDXFactory::AddBasePolygon(&l, {10000, 10000, 40000, 7000, 25000, 31000});
     }},
    {"Circle", [](L& l, P) { return TQDXFactory::AddBaseCircle(&l, 30000, 18000, 12000); }},
    {"Ellipse",
     [](L& l, P) { return TQDXFactory::AddBaseEllipse(&l, 30000, 18000, 20000, 11000); }},
    {"Text",
     [](L& l, P) {
         TQDXText* text = TQDXFactory::AddBaseText(&l, 9000, 14000);
         text->SetText(QStringLiteral("Layout probe"));
         return text;
     },
     "{t", sAngle | sAlign | sCorner},
    {"TextCentredBottom",
     [](L& l, P) {
         TQDXText* text = TQDXFactory::AddBaseText(&l, 30000, 24000);
         text->SetText(QStringLiteral("Layout probe"));
         text->SetHorzAlign(TQDXHorzAlign::haCenter);
         text->SetVertAlign(TQDXVertAlign::vaBottom);
         return text;
     },
     "{t"},
    {"Paragraph",
     [](L& l, P) {
         TQDXParagraph* paragraph = TQDXFactory::AddBaseParagraph(&l, 5000, 5000, 40000, 20000);
         paragraph->SetText(QStringLiteral("Two words"));
         return paragraph;
     },
     "{t", sAngle | sAlign | sCorner},
    {"Barcode",
     [](L& l, P) {
         return TQDXFactory::AddBaseBarcode(&l, 5000, 5000, "590123412345", TQDXBarType::btEAN13);
     },
     "{c", sAngle},
    {"PDF417", [](L& l, P) { return TQDXFactory::AddBasePDF417(&l, 5000, 5000, "Hi"); }, "{t",
     sAngle | sAlign},
    {"DataMatrix", [](L& l, P) { return TQDXFactory::AddBaseDataMatrix(&l, 5000, 5000, "Hi"); },
     "{t", sAngle | sAlign},
    {"QRCode",
     [](L& l, P) { return TQDXFactory::AddBaseQRCode(&l, 5000, 5000, QStringLiteral("Hi")); }, "{t",
     sAngle | sAlign},
    {"Image",
     [](L& l, P aPicture) {
         return TQDXFactory::AddBaseImage(&l, 5000, 5000, 30000, 20000, aPicture);
     },
     "", sAngle},
    {"Flow",
     [](L& l, P) {
         TQDXFlow* flow = Flow(l, 9000, 7000, TQDXFlowType::ftDecision);
         flow->SetText(QStringLiteral("Check"));
         return flow;
     }},
    {"LinkLeftRightTopBottom",
     [](L& l, P) { return Linked(l, TQDLinkType::ltLeftRightTopBottom); }},
    {"LinkStepLine", [](L& l, P) { return Linked(l, TQDLinkType::ltStepLineTwoPto); }},
    {"LinkArc", [](L& l, P) { return Linked(l, TQDLinkType::ltArc); }},
    {"LinkDirLine", [](L& l, P) { return Linked(l, TQDLinkType::ltDirLine); }},
    {"LinkPolyline",
     [](L& l, P) {
         return Linked(l, TQDLinkType::ltPolyline, {30000, 6000, 33000, 30000});
     }},
    {"Table",
     [](L& l, P) {
         TQDXTable* table = TQDXFactory::AddBaseTable(&l, 5000, 5000, 50000, 25000);
         table->AddColumn(QStringLiteral("Part"), QString());
         return table;
     },
     "", sAlign},
    {"PolyText", [](L& l, P) { return PolyText(l, TQDXPolyType::poText, false); }, "",
     sAngle | sAlign | sCorner},
    {"PolyTextBound", [](L& l, P) { return PolyText(l, TQDXPolyType::poText, true); }},
    {"PolyTextBarcode", [](L& l, P) { return PolyText(l, TQDXPolyType::poBarcode, false); }, "",
     sAngle | sAlign},
    {"PolyTextQR", [](L& l, P) { return PolyText(l, TQDXPolyType::poQR, false); }, "",
     sAngle | sAlign},
    {"PolyTextDataMatrix", [](L& l, P) { return PolyText(l, TQDXPolyType::poDataMatrix, true); }},
    {"Rank", [](L& l, P) { return TQDXFactory::AddBaseRank(&l, 5000, 5000, 40000, 8000); }, "{n"},
    {"NutriScore",
     [](L& l, P) { return TQDXFactory::AddBaseNutriScore(&l, 5000, 5000, 40000, 20000); }, "{s",
     sAngle | sCorner},
    {"Level", [](L& l, P) { return TQDXFactory::AddBaseLevel(&l, 30000, 18000, 12000); }, "{n",
     sAngle},
    {"Symbol", [](L& l, P) { return PlacedSymbol(l, 22000, 14000); }},
    {"LinkToSymbol", [](L& l, P) { return LinkedToSymbol(l); }},
    {"Bezier",
     [](L& l, P) {
         return TQDXFactory::AddBaseBezier(&l,
                                           {10000, 30000, 20000, 5000, 40000, 5000, 50000, 30000});
     }},
    {"Dimension",
     [](L& l, P) { return TQDXFactory::AddBaseDim(&l, 10000, 26000, 50000, 26000, 30000, 16000); }},
    {"DimensionRadius",
     [](L& l, P) { return TQDXFactory::AddBaseDimRadial1(&l, 30000, 18000, 12000, 0.5f); }},
    {"DimensionDiameter",
     [](L& l, P) { return TQDXFactory::AddBaseDimDiameter1(&l, 30000, 18000, 12000, 0.5f); }},
    {"DimensionAngle",
     [](L& l, P) {
         return TQDXFactory::AddBaseDimAngle(&l, 10000, 10000, 50000, 10000, 10000, 10000, 40000,
                                             30000, 40000, 20000);
     }},
    {"Sector", [](L& l, P) { return TQDXFactory::AddBaseSector(&l, 30000, 18000, 12000, 0, 120); },
     "", sAngle},
    {"Package", [](L& l, P) { return TQDXFactory::AddBasePackage(&l, 5000, 4000, 50000, 28000); },
     "{p", sCorner},
    {"RichText",
     [](L& l, P) {
         TQDXRichText* rich = TQDXFactory::AddBaseRichText(&l, 5000, 5000, 40000, 20000);
         rich->SetText(QStringLiteral("Hello <B>world</B>"));
         return rich;
     }},
};

// The sheet the label is one cell of.
struct TSheet {
    const char* fName;
    std::function<void(TQDXMeasure&)> fSet;
};

const TSheet kSheets[] = {
    {"OneLabel",
     [](TQDXMeasure& m) {
         m.SetPaperSizeMM(60, 35);
         m.SetLabelSizeMM(60, 35);
         m.SetNuHor(1);
         m.SetNuVer(1);
         m.SetMarLeft(0);
         m.SetMarTop(0);
     }},
    {"RowsAndColumns",
     [](TQDXMeasure& m) {
         m.SetPaperSizeMM(210, 297);
         m.SetLabelSizeMM(60, 35);
         m.SetNuHor(7);
         m.SetNuVer(3);
         m.SetMarLeft(8);
         m.SetMarTop(12);
         m.SetDiHor(4);
         m.SetDiVer(3);
     }},
    {"CirclesOfOddSize",
     [](TQDXMeasure& m) {
         m.SetPaperSizeMM(210, 297);
         m.SetLabelSizeMM(61.7, 36.3);
         m.SetLabelType(TQDXLabelType::ltCircle);
         m.SetInnerCircle(5);
         m.SetNuHor(4);
         m.SetNuVer(2);
         m.SetMarLeft(7.3);
         m.SetMarTop(3.1);
         m.SetDiHor(2.3);
         m.SetDiVer(1.9);
     }},
};

// The sheet a single kind turns on.
const TSheet& kSheetOfRows = kSheets[1];

// The turns made one after the other, each one undo step, true for a left one: a turn to the
// left, one back, one to the right, a second one on, and two to the left back to the start.
const std::vector<bool> kTurns = {true, false, false, false, true, true};

struct TCase {
    const TKind* fKind;
    bool fBound;
    bool fStyled;
};

std::string CaseName(const TCase& aCase) {
    return std::string(aCase.fKind->fName) + (aCase.fBound ? "Bound" : "") +
           (aCase.fStyled ? "Styled" : "");
}

// The styles of aStyles the item has: a quarter turn of its own, right and bottom alignment, a
// corner radius of 2 mm.
void Style(TQDXBaseItem& aItem, unsigned aStyles) {
    if (auto* angled = dynamic_cast<IQDXAngle*>(&aItem); angled && (aStyles & sAngle))
        angled->SetAngle(TQDXAngle::ag270);
    if (auto* aligned = dynamic_cast<IQDXAlign*>(&aItem); aligned && (aStyles & sAlign)) {
        aligned->SetHorzAlign(TQDXHorzAlign::haRight);
        aligned->SetVertAlign(TQDXVertAlign::vaBottom);
    }
    if (auto* round = dynamic_cast<IQDXRadio*>(&aItem); round && (aStyles & sCorner))
        round->SetBaseRadio(2000);
}

void PrintTo(const TCase& aCase, std::ostream* aOut) {
    *aOut << CaseName(aCase);
}

// A label of aSheet with the record every bound item shows, and no item yet.
void SetUpLabel(TQDXLabelVCL& aLabel, const TSheet& aSheet) {
    aLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
    aSheet.fSet(*aLabel.Measure());
    TQDXData& data = *aLabel.Data();
    data.SetJson(QString::fromUtf8(kRecord));
    data.SetSaveJson(true);
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
}

// An item of aKind, bound and styled when asked, made and settled as a document holds it.
void AddItem(TQDXLabelVCL& aLabel, const TKind& aKind, bool aBound, bool aStyled,
             const QString& aPicture) {
    TQDXBaseItem* item = nullptr;
    {
        TQDXUpdateBatch batch(aLabel, true);
        item = aKind.fMake(aLabel, aPicture);
        ASSERT_NE(item, nullptr);
        if (auto* bound = dynamic_cast<IQDXData*>(item); bound && aBound)
            bound->SetData(TQDXFillType::ftNone, QString::fromLatin1(aKind.fField), QString());
        if (aStyled) Style(*item, aKind.fStyles);
        item->StateCalc();
    }
    if (aBound) {
        // The record read, as a preview or a print reads it: the item shows its value.
        aLabel.CheckPrintData();
        EXPECT_TRUE(item->GetIsData());
    }
}

// Each item draws on the screen what the same item of the saved document reopened draws: a turn
// lays out what a load lays out.
void ExpectDrawnAsReopened(TQDXLabelVCL& aLabel) {
    TQDXLabelVCL reopened;
    reopened.LoadFromStream(qdx::test::SavedBytes(aLabel));
    ASSERT_EQ(reopened.ItemsCount(), aLabel.ItemsCount());
    qdx::test::TRenderPass pass;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i) {
        // A bound item shows the record a run read, which the reopened document has not read.
        if (aLabel.GetItem(i)->GetIsData()) continue;
        const QImage live = pass.Raster(*aLabel.GetItem(i), TQDXDrawState::dsLabel, 300, 96);
        const QImage again = pass.Raster(*reopened.GetItem(i), TQDXDrawState::dsLabel, 300, 96);
        EXPECT_TRUE(live == again)
            << aLabel.GetItem(i)->GetID().toStdString() << " draws otherwise than reopened";
    }
}

// Each of the turns, made one after the other, leaves what a reload and its Undo and Redo give;
// undoing them all gives back the document of the start, redoing them all that of the end.
void ExpectTurnsKept(TQDXLabelVCL& aLabel) {
    aLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    const QByteArray start = qdx::test::SavedBytes(aLabel);
    {
        // What the turns start from is kept already: a difference below is the turn's.
        TQDXLabelVCL reload;
        reload.LoadFromStream(start);
        ASSERT_TRUE(qdx::test::SavedBytes(reload) == start) << "the document before the turns";
    }
    for (size_t i = 0; i < kTurns.size(); ++i) {
        SCOPED_TRACE("turn " + std::to_string(i + 1) + (kTurns[i] ? " left" : " right"));
        aLabel.SealUndo();
        const QByteArray before = qdx::test::SavedBytes(aLabel);
        kTurns[i] ? aLabel.RotateLeft() : aLabel.RotateRight();
        ASSERT_TRUE(qdx::test::SavedBytes(aLabel) != before) << "the turn changed nothing";
        ExpectDrawnAsReopened(aLabel);
        qdx::test::ExpectEditKept<TQDXLabelVCL>(aLabel, before);
    }
    const QByteArray end = qdx::test::SavedBytes(aLabel);
    for (size_t i = 0; i < kTurns.size(); ++i)
        aLabel.Undo();
    EXPECT_TRUE(aLabel.IsUndoEmpty());
    EXPECT_TRUE(qdx::test::SavedBytes(aLabel) == start) << "every turn undone";
    for (size_t i = 0; i < kTurns.size(); ++i)
        aLabel.Redo();
    EXPECT_TRUE(qdx::test::SavedBytes(aLabel) == end) << "every turn redone";
}

// A picture file for the picture items.
class TurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        qdx::test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        fPicture = fDir.filePath(QStringLiteral("swatch.png"));
        ASSERT_TRUE(picture.save(fPicture));
    }

    // Every kind of the table on one label, bound where it binds.
    void AddEveryKind(TQDXLabelVCL& aLabel) {
        for (const TKind& kind : kKinds)
            AddItem(aLabel, kind, *kind.fField != '\0', false, fPicture);
    }

    QTemporaryDir fDir;
    QString fPicture;
};

class TurnKept : public TurnTest, public ::testing::WithParamInterface<TCase> {};

TEST_P(TurnKept, EveryTurnLeavesWhatTheFileAndUndoKeep) {
    const TCase& c = GetParam();
    TQDXLabelVCL label;
    SetUpLabel(label, kSheetOfRows);
    AddItem(label, *c.fKind, c.fBound, c.fStyled, fPicture);
    ExpectTurnsKept(label);
}

// Every kind together, the links among them, on each sheet: what one item's turn leaves does not
// depend on the others standing turned or not yet.
TEST_F(TurnTest, EveryKindTogether) {
    for (const TSheet& sheet : kSheets) {
        SCOPED_TRACE(sheet.fName);
        TQDXLabelVCL label;
        SetUpLabel(label, sheet);
        AddEveryKind(label);
        ExpectTurnsKept(label);
    }
}

// Only a label turns: in the other modes a turn leaves the document and its undo history as
// they were.
TEST_F(TurnTest, OtherModesTurnNothing) {
    using enum TQDXEditorMode;
    for (const TQDXEditorMode mode : {emFlowChart, emDrawing, emInteractive}) {
        SCOPED_TRACE(Ord(mode));
        TQDXLabelVCL label;
        SetUpLabel(label, kSheetOfRows);
        label.SetEditorMode(mode);
        AddEveryKind(label);
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        const QByteArray start = qdx::test::SavedBytes(label);
        label.RotateLeft();
        label.RotateRight();
        label.RotateRight();
        EXPECT_TRUE(qdx::test::SavedBytes(label) == start);
        EXPECT_TRUE(label.IsUndoEmpty());
    }
}

std::vector<TCase> Cases() {
    std::vector<TCase> cases;
    for (const TKind& kind : kKinds)
        for (const bool styled : {false, true})
            if (!styled || kind.fStyles != sNone) {
                cases.push_back({&kind, false, styled});
                if (*kind.fField != '\0') cases.push_back({&kind, true, styled});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TurnKept, ::testing::ValuesIn(Cases()),
                         [](const auto& aInfo) { return CaseName(aInfo.param); });

} // namespace
} // namespace qdx::vcl
