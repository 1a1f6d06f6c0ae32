// What an inspector edit leaves is what the document keeps: the bytes the edit gives are the bytes
// a save and reload in either format give, and those its Undo and Redo give; a value the readers
// would refuse or read otherwise is refused by the edit, and then nothing changes.

#include "update_prop_fixture.h"

#include "support/edit_kept.h"

#include "runtime/barcode/barcode1d.h"
#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/item_enums.h"
#include "runtime/core/msg.h"
#include "runtime/model/update_batch.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace qdx::test {
namespace {

// The edit's bytes, as a reload from each format, an Undo and a Redo give them.
void ExpectKept(TUpdateLabel& aLabel, const std::function<void()>& aEdit) {
    aLabel.SealUndo();
    const QByteArray before = SavedBytes(aLabel);
    aEdit();
    ASSERT_TRUE(SavedBytes(aLabel) != before) << "the edit changed nothing";
    ExpectEditKept<TKindsLabel>(aLabel, before);
}

// A new item of the kind, selected and settled in one step as the tool bar makes it.
TQDXBaseItem* AddSettled(TUpdateLabel& aLabel, TQDXItemType aKind) {
    TQDXUpdateBatch batch(aLabel, true);
    TQDXBaseItem* item = aLabel.AddSelected(aKind);
    item->StateCalc();
    return item;
}

// The refusal of an edit: the catalogue's text, and not a byte or an undo step changed.
void ExpectRefused(TUpdateLabel& aLabel, const std::function<void()>& aEdit, const QString& aWhy) {
    aLabel.SealUndo();
    const QByteArray before = SavedBytes(aLabel);
    const size_t undo = aLabel.UndoCount();
    QString said;
    try {
        aEdit();
    } catch (const EQDXError& e) {
        said = e.Text();
    }
    EXPECT_EQ(said, aWhy);
    EXPECT_TRUE(SavedBytes(aLabel) == before) << "the refused edit changed the document";
    EXPECT_EQ(aLabel.UndoCount(), undo);
}

// --- the bar width: what its row offers saves and reads back

TEST(UpdatePropKept, TheBarWidthRowsRangeSavesAndReadsBack) {
    struct TCase {
        const char* name;
        TQDXItemType kind;
        TQDXInsType type;
        int poly; // the poly text's kind of symbol, or -1
        double typed, held;
    };
    const TCase cases[] = {
        {"barcode, typed 20 mm", TQDXItemType::itBarcode, TQDXInsType::iyBarcode, -1, 20, 20},
        {"barcode, the row's most", TQDXItemType::itBarcode, TQDXInsType::iyBarcode, -1, 100, 100},
        {"barcode, the row's least", TQDXItemType::itBarcode, TQDXInsType::iyBarcode, -1, 0.1,
         0.12},
        {"barcode, beyond the row", TQDXItemType::itBarcode, TQDXInsType::iyBarcode, -1, 250, 100},
        {"poly text bars, typed 20 mm", TQDXItemType::itPolyText, TQDXInsType::iyPolyText, 1, 20,
         20},
        {"poly text bars, the row's most", TQDXItemType::itPolyText, TQDXInsType::iyPolyText, 1,
         100, 100},
        {"poly text bars, beyond the row", TQDXItemType::itPolyText, TQDXInsType::iyPolyText, 1,
         250, 100},
        {"poly text QR Code, typed 20 mm", TQDXItemType::itPolyText, TQDXInsType::iyPolyText, 2, 20,
         20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TUpdateLabel label;
        TQDXBaseItem* item = AddSettled(label, c.kind);
        if (c.poly >= 0)
            label.Kind(TQDXInsType::iyPolyText, TQDXInsProp::ipList, 10, IntValue(c.poly));
        std::optional<TJsonObject> answer;
        ExpectKept(label, [&] {
            answer = label.Kind(c.type, TQDXInsProp::ipFloat, 5, ExtValue(c.typed));
        });
        ASSERT_TRUE(answer);
        EXPECT_FLOAT_EQ((*answer)["ext"].get<float>(), c.held);
        EXPECT_FLOAT_EQ(dynamic_cast<IQDXBarcode*>(item)->GetBarWidth(), c.held);
    }
}

// The poly text's QR Code takes its module width from the bar height and the factor: the
// width stays within what the readers take.
TEST(UpdatePropKept, APolyTextModuleWidthFromItsHeightStaysInRange) {
    TUpdateLabel label;
    TQDXBaseItem* item = AddSettled(label, TQDXItemType::itPolyText);
    label.Kind(TQDXInsType::iyPolyText, TQDXInsProp::ipList, 10, IntValue(2));
    label.Kind(TQDXInsType::iyPolyText, TQDXInsProp::ipFloat, 9, ExtValue(0.01));
    ExpectKept(label, [&] {
        label.Kind(TQDXInsType::iyPolyText, TQDXInsProp::ipFloat, 6, ExtValue(100));
    });
    EXPECT_FLOAT_EQ(dynamic_cast<IQDXBarcode*>(item)->GetBarWidth(), 100);
}

// The poly text's factor as a read bounds it for the symbology and the kind of symbol chosen.
TEST(UpdatePropKept, APolyTextFactorFollowsItsSymbologyAndKind) {
    struct TCase {
        const char* name;
        int32_t kind;      // the kind of symbol before
        double factor;     // the factor typed before
        int32_t pos, list; // the list edited, and its entry
        double held;
    };
    const TCase cases[] = {
        {"Code 128 at 3.5 made EAN-13", 1, 3.5, 2, Ord(TQDXBarType::btEAN13), 3},
        {"a QR Code at 0.5 made bars", 2, 0.5, 10, 1, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TUpdateLabel label;
        TQDXBaseItem* item = AddSettled(label, TQDXItemType::itPolyText);
        label.Kind(TQDXInsType::iyPolyText, TQDXInsProp::ipList, 10, IntValue(c.kind));
        label.Kind(TQDXInsType::iyPolyText, TQDXInsProp::ipList, 2,
                   IntValue(Ord(TQDXBarType::btCODE128B)));
        label.Kind(TQDXInsType::iyPolyText, TQDXInsProp::ipFloat, 9, ExtValue(c.factor));
        ExpectKept(label, [&] {
            label.Kind(TQDXInsType::iyPolyText, TQDXInsProp::ipList, c.pos, IntValue(c.list));
        });
        EXPECT_FLOAT_EQ(dynamic_cast<IQDXBarcode*>(item)->GetFactor(), c.held);
    }
}

// --- list values: an entry of the list is kept, one outside it is refused

struct TListCase {
    const char* name;
    TQDXItemType kind;
    int32_t rowKind;
    int32_t type;
    TQDXInsProp prop;
    int32_t pos;
    int32_t last;     // the list's last entry
    int32_t accepted; // an entry other than the new item's
};

constexpr int32_t B = kKindBase, K = kKindItem;
constexpr int32_t Base(TQDXInsTypeBase aType) {
    return static_cast<int32_t>(aType);
}
constexpr int32_t Item(TQDXInsType aType) {
    return static_cast<int32_t>(aType);
}

class ListValues : public ::testing::TestWithParam<TListCase> {};

TEST_P(ListValues, AnEntryIsKeptAndOneOutsideTheListRefused) {
    const TListCase& c = GetParam();
    TUpdateLabel label;
    AddSettled(label, c.kind);
    const auto send = [&](int32_t aValue) {
        return [&label, &c, aValue] {
            label.UpdateProp(c.prop, c.rowKind, c.type, c.pos, IntValue(aValue));
        };
    };
    for (const int32_t outside : {c.last + 1, -1, 1000}) {
        SCOPED_TRACE(outside);
        ExpectRefused(label, send(outside),
                      TQDXMsg::GetErrorValue(QStringLiteral("ListValue")).arg(outside));
    }
    ExpectKept(label, send(c.accepted));
}

const TListCase kListCases[] = {
    {"TextHorzAlign", TQDXItemType::itText, B, Base(TQDXInsTypeBase::iyAlignHorzVert),
     TQDXInsProp::ipAlignHorzVert, 1, 3, 3},
    {"TextVertAlign", TQDXItemType::itText, B, Base(TQDXInsTypeBase::iyAlignHorzVert),
     TQDXInsProp::ipAlignHorzVert, 2, 2, 2},
    {"ParaHorzAlign", TQDXItemType::itPara, B, Base(TQDXInsTypeBase::iyAlignHorz),
     TQDXInsProp::ipAlignHorz, 1, 3, 2},
    {"PolylineFromTerminator", TQDXItemType::itPolyLine, K, Item(TQDXInsType::iyLink),
     TQDXInsProp::ipList, 3, 11, 11},
    {"ArcToTerminator", TQDXItemType::itArc, K, Item(TQDXInsType::iyLink), TQDXInsProp::ipList, 4,
     11, 4},
    {"LinkFromTerminator", TQDXItemType::itLink, K, Item(TQDXInsType::iyLink), TQDXInsProp::ipList,
     1, 11, 5},
    {"ArrowTextPosition", TQDXItemType::itArrowLine, K, Item(TQDXInsType::iyArrowLine),
     TQDXInsProp::ipList, 1, 5, 5},
    {"BarcodeAngle", TQDXItemType::itBarcode, K, Item(TQDXInsType::iyBarcode), TQDXInsProp::ipList,
     8, 3, 3},
    {"TextAngle", TQDXItemType::itText, B, Base(TQDXInsTypeBase::iyAngle), TQDXInsProp::ipList, 1,
     3, 2},
    {"NutriStyle", TQDXItemType::itNutriScore, B, Base(TQDXInsTypeBase::iyAngle),
     TQDXInsProp::ipList, 6, 1, 1},
    {"NutriValue", TQDXItemType::itNutriScore, B, Base(TQDXInsTypeBase::iyData),
     TQDXInsProp::ipList, 2, 4, 4},
    {"RectangleLineType", TQDXItemType::itRectangle, B, Base(TQDXInsTypeBase::iyBorder),
     TQDXInsProp::ipList, 1, 11, 11},
    {"BarcodeCodeType", TQDXItemType::itBarcode, K, Item(TQDXInsType::iyBarcode),
     TQDXInsProp::ipList, 1, static_cast<int32_t>(TQDXBarType::btPOSTNET),
     static_cast<int32_t>(TQDXBarType::btPOSTNET)},
    {"BarcodeAlign", TQDXItemType::itBarcode, K, Item(TQDXInsType::iyBarcode),
     TQDXInsProp::ipAlignHorz, 1, 3, 2},
    {"PolyCodeType", TQDXItemType::itPolyText, K, Item(TQDXInsType::iyPolyText),
     TQDXInsProp::ipList, 2, static_cast<int32_t>(TQDXBarType::btPOSTNET), 1},
    {"PolyType", TQDXItemType::itPolyText, K, Item(TQDXInsType::iyPolyText), TQDXInsProp::ipList,
     10, 3, 3},
    {"PolyAngle", TQDXItemType::itPolyText, K, Item(TQDXInsType::iyPolyText), TQDXInsProp::ipList,
     8, 3, 1},
    {"RankType", TQDXItemType::itRank, K, Item(TQDXInsType::iyRank), TQDXInsProp::ipList, 6, 3, 3},
    {"RankPos", TQDXItemType::itRank, K, Item(TQDXInsType::iyRank), TQDXInsProp::ipList, 8, 3, 3},
    {"LevelType", TQDXItemType::itLevel, K, Item(TQDXInsType::iyLevel), TQDXInsProp::ipList, 6, 3,
     3},
    {"ImageFilter", TQDXItemType::itImage, K, Item(TQDXInsType::iyImage), TQDXInsProp::ipList, 4, 2,
     2},
    {"ImageFrame", TQDXItemType::itImage, K, Item(TQDXInsType::iyImage), TQDXInsProp::ipList, 5, 3,
     3},
    {"TableGrid", TQDXItemType::itTable, K, Item(TQDXInsType::iyTable), TQDXInsProp::ipList, 5, 3,
     1},
    {"PackageStyle", TQDXItemType::itPackage, K, Item(TQDXInsType::iyPackage), TQDXInsProp::ipList,
     1, 5, 5},
};

INSTANTIATE_TEST_SUITE_P(Rows, ListValues, ::testing::ValuesIn(kListCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// --- a package's typed size: its notation, which sets the sizes on every read, takes it along

struct TPackageCase {
    const char* name;
    TQDXPackageStyle style;
    const char* notation;
    int32_t pos; // width 1, length 2, height 3
    double typed, held;
    const char* kept; // the notation after the edit
};

class PackageSizes : public ::testing::TestWithParam<TPackageCase> {};

TEST_P(PackageSizes, TheNotationAndTheSizeStayTogether) {
    const TPackageCase& c = GetParam();
    TUpdateLabel label;
    TQDXBaseItem* item = AddSettled(label, TQDXItemType::itPackage);
    label.Kind(TQDXInsType::iyPackage, TQDXInsProp::ipList, 1, IntValue(Ord(c.style)));
    label.Base(TQDXInsTypeBase::iyData, TQDXInsProp::ipMemo, 14, TxtValue(c.notation));
    std::optional<TJsonObject> answer;
    ExpectKept(label, [&] {
        answer = label.Kind(TQDXInsType::iyPackage, TQDXInsProp::ipFloat, c.pos, ExtValue(c.typed));
    });
    ASSERT_TRUE(answer);
    EXPECT_FLOAT_EQ((*answer)["ext"].get<float>(), c.held);
    auto* props = dynamic_cast<IQDXKindProps*>(item);
    EXPECT_EQ(std::get<QString>(props->KindProp(TQDXKindProp::kpPackDat, nullptr)),
              QString::fromUtf8(c.kept));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PackageSizes,
    ::testing::Values(
        TPackageCase{"WidthOfABox", TQDXPackageStyle::poSolidDim, "w: 50\nl: 40\nh: 30", 1, 60, 60,
                     "w: 60\nl: 40\nh: 30"},
        TPackageCase{"LengthInAFractionWithCrLf", TQDXPackageStyle::poSolidDim,
                     "w:50\r\n l :40\r\nh:30", 2, 12.3, 12.3, "w:50\r\n l :12.3\r\nh:30"},
        TPackageCase{"HeightAddedAsALine", TQDXPackageStyle::poSolidDim, "w: 50\nl: 40", 3, 25, 25,
                     "w: 50\nl: 40\nh: 25"},
        // A flat part has no height: its line is written and, as on every parse, not read.
        TPackageCase{"HeightOfAFlatPart", TQDXPackageStyle::poPartDrill,
                     "w: 50\nl: 40\nd: \"A\", 5, 5, 2, 1", 3, 25, 0,
                     "w: 50\nl: 40\nd: \"A\", 5, 5, 2, 1\nh: 25"},
        TPackageCase{"WidthWithoutANotation", TQDXPackageStyle::poSolidDim, "", 1, 70, 70, ""}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// A size the notation cannot take (a width of 0, which it reads as none) is refused with the
// notation's own message.
TEST(UpdatePropKept, APackageSizeItsNotationRefusesChangesNothing) {
    TUpdateLabel label;
    AddSettled(label, TQDXItemType::itPackage);
    label.Base(TQDXInsTypeBase::iyData, TQDXInsProp::ipMemo, 14, TxtValue("w: 50\nl: 40"));
    ExpectRefused(
        label, [&] { label.Kind(TQDXInsType::iyPackage, TQDXInsProp::ipFloat, 1, ExtValue(0)); },
        QStringLiteral("The width needs to be defined (w)"));
}

// --- a rounded rectangle made lower than its corners

TEST(UpdatePropKept, ARectangleLowerThanItsCornersKeepsTheRadiusAReloadGives) {
    struct TCase {
        const char* name;
        TQDXInsTypeBase type;
        int32_t pos;
        double value;
    };
    const TCase cases[] = {
        {"Y2 typed", TQDXInsTypeBase::iyTwoPoint, 4, 13},
        {"Y1 typed", TQDXInsTypeBase::iyTwoPoint, 2, 27},
        {"height typed", TQDXInsTypeBase::iyWidthHeight, 2, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TUpdateLabel label;
        TQDXBaseItem* item = AddSettled(label, TQDXItemType::itRectangle);
        label.Base(TQDXInsTypeBase::iyRadio, TQDXInsProp::ipFloat, 1, ExtValue(8));
        auto* radius = dynamic_cast<IQDXRadio*>(item);
        ASSERT_FLOAT_EQ(radius->GetRadio(), 8);
        ExpectKept(label,
                   [&] { label.Base(c.type, TQDXInsProp::ipFloat, c.pos, ExtValue(c.value)); });
        EXPECT_FLOAT_EQ(radius->GetRadio(), 1.5);
    }
}

// --- a placed symbol's colour and pen width

// Mended: set through the shared rows, a placed symbol's colour and pen width were saved, undone
// and redone, but its JSON object holds neither, its binary reader keeps its own, and its drawing
// takes them from the layer and the definition: a reload gave the old values. They are no
// properties of a placed symbol: each row that sets them is refused, alone or beside items that
// have them, before any item changes.
TEST(UpdatePropKept, ASymbolsColourAndPenWidthAreRefused) {
    struct TCase {
        const char* name;
        TQDXInsTypeBase type;
        TQDXInsProp prop;
        int32_t pos;
        TJsonObject value;
    };
    const TCase cases[] = {
        {"colour by the point row", TQDXInsTypeBase::iy1D, TQDXInsProp::ipColor, 1,
         ColorValue(0xFF112233)},
        {"colour by the two-point row", TQDXInsTypeBase::iyTwoPoint, TQDXInsProp::ipColor, 1,
         ColorValue(0xFF445566)},
        {"colour by the border row", TQDXInsTypeBase::iyBorder, TQDXInsProp::ipColor, 2,
         ColorValue(0xFF778899)},
        {"colour by the barcode back row", TQDXInsTypeBase::iyBackBarcode, TQDXInsProp::ipColor, 1,
         ColorValue(0x80AABBCC)},
        {"pen width", TQDXInsTypeBase::iyBorder, TQDXInsProp::ipFloat, 1, ExtValue(0.7)},
    };
    const QString why = TQDXMsg::GetErrorValue(QStringLiteral("NoStroke"));
    ASSERT_FALSE(why.isEmpty());
    for (const bool beside : {false, true})
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (beside ? ", after a rectangle" : ""));
            TUpdateLabel label;
            if (beside) AddSettled(label, TQDXItemType::itRectangle);
            AddSettled(label, TQDXItemType::itSymbol);
            ExpectRefused(
                label, [&] { label.Base(c.type, c.prop, c.pos, c.value); }, why);
        }
}

} // namespace
} // namespace qdx::test
