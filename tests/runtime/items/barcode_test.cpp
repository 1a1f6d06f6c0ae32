/*
 * Takes the linear barcode item from its defaults through measuring, clamping, undo, data binding
 * and storage to an SVG that a reader decodes. Changing a code only asks for a recalculation,
 * which runs when an update batch ends, so the helpers close a batch before a test looks at sizes
 * or validity. One fully set sample goes to the shared kind suite through a traits struct, while
 * the other tests mostly start from a small item anchored at 10 mm and 20 mm. Expected extents are
 * in base units of 0.001 mm and are built from bar width, margins, bar height and text line.
 */
#include "kind_suite.h"

#include "runtime/core/cp1252.h"
#include "runtime/core/data_markers.h"
#include "runtime/core/msg.h"
#include "runtime/items/data_binding.h"
#include "runtime/model/measure.h"
#include "runtime/model/update_batch.h"
#include "support/hex.h"
#include "support/qt_print.h"
#include "zxing_decode.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace qdx::test {
namespace {

using Bar = TQDXBarType;

// The label recalculates what its items asked for when a batch ends.
void Recalc(TKindsLabel& aLabel) {
    // The work is done by the destructor at the closing brace. Nothing is needed in between,
    // because the setters called earlier have already left their requests with the label.
    TQDXUpdateBatch batch(aLabel, false);
}

// Only point 1 is placed, since point 2 is derived from the measures. The closing recalculation
// means that the returned item already has its size and validity for this code, even when the code
// is invalid.
TBarcodeItem* MakeBarcode(TKindsLabel& aLabel, Bar aType, const QByteArray& aCode) {
    auto* item = new TBarcodeItem(&aLabel, false);
    Place(*item, {{10000, 20000}});
    item->SetCodeType(aType);
    item->SetCode(aCode);
    Recalc(aLabel);
    return item;
}

// Every stored setting away from its default.
TBarcodeItem* MakeSample(TKindsLabel& aLabel) {
    TBarcodeItem* item = MakeBarcode(aLabel, Bar::btEAN13, "590123412345");
    Place(*item, {{40000, 20000}});
    // The sample has 12 digits, so the check digit, here 7, is left for the item to work out.
    item->SetCheckSum(true);
    item->SetBarWidth(0.33f);
    item->SetBarHeight(15);
    item->SetDistance(0.5f);
    item->SetPaddingX(2);
    item->SetPaddingY(1);
    // 2.5 lies inside the range that EAN-13 allows, 2 to 3, so it is stored as given and differs
    // from the default of 3.
    item->SetFactor(2.5f);
    item->SetHorzAlign(TQDXHorzAlign::haCenter);
    item->SetFontName(QStringLiteral("Sans"));
    item->SetFontHeight(2.5f);
    item->SetBackColor(0xFFFFFF00);
    // The marker in the name decides the binding, not the ftNone passed with it: "~Article"
    // becomes a field binding to "Article".
    item->SetData(TQDXFillType::ftNone, QStringLiteral("~Article"), QStringLiteral("0"));
    Recalc(aLabel);
    return item;
}

// The traits through which the typed KindSuite reaches this kind. The members are static because
// the suite is given the type and not an object.
struct TBarcodeKind {
    using TClass = TBarcodeItem;
    static constexpr const char* kGolden = "barcode";
    // Point 2 follows from the measures.
    static constexpr int32_t kSetPoints = 1;
    static TBarcodeItem* Sample(TKindsLabel& aLabel) { return MakeSample(aLabel); }
    // Only the bar sizes record undo entries.
    static std::vector<TChange<TBarcodeItem>> Changes() {
        // Both values must differ from those of the sample, 0.33 and 15, because setting a size to
        // the value it already has records no undo entry.
        return {
            {"bar width", [](TBarcodeItem& b) { b.SetBarWidth(0.5f); }},
            {"bar height", [](TBarcodeItem& b) { b.SetBarHeight(20); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Barcode, KindSuite, TBarcodeKind);

// Where the kind's own fields start in a record: after the type number and the 2D record.
int KindOffset(const TQDXBaseBarcode& aItem) {
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    // The qualified call switches off virtual dispatch, so only the part of the 2D base is
    // written. Measuring it keeps the offsets right when that part grows: with 60 bytes there, the
    // kind's own fields would start at 64.
    aItem.TQDX2DItem::WriteData(writer);
    return 4 + static_cast<int>(bytes.size());
}

TEST(Barcode, StartsAsAnEmptyCode39AndMeasuresAnInvalidCodeAsSixtyBars) {
    TKindsLabel label;
    // Built without MakeBarcode, so that the values below are the constructor's own and no batch
    // has run.
    auto* item = new TBarcodeItem(&label, false);
    EXPECT_EQ(item->GetID(), "Barcode001");
    EXPECT_EQ(item->GetBarType(), Bar::btCODE39);
    EXPECT_TRUE(item->GetAnsiCode().isEmpty());
    EXPECT_EQ(item->GetBarWidth(), 0.3f);
    EXPECT_EQ(item->GetBarHeight(), 10.0f);
    EXPECT_EQ(item->GetPaddingX(), 3.0f);
    EXPECT_EQ(item->GetFactor(), 3.0f);
    EXPECT_EQ(item->GetFontName(), "Arial");
    EXPECT_EQ(item->GetFontHeight(), 3.0f);
    EXPECT_TRUE(item->GetShowNumber());
    EXPECT_FALSE(item->Resize());
    EXPECT_FALSE(item->IsValid());

    TBarcodeItem* ean = MakeBarcode(label, Bar::btEAN13, "123");
    EXPECT_FALSE(ean->IsValid());
    // The code is too short for EAN-13, so there is no pattern to measure and 60 bars stand in for
    // it. 60 * 300 plus two margins of 3000 gives 24000 base units, which also puts point 2 at x =
    // 34000.
    EXPECT_EQ(ean->BaseBarCodeWidth(), 60 * 300 + 2 * 3000);
    // Bars, then the text line's ascent and descent.
    EXPECT_EQ(ean->GetPoint(2), TQDXPto::DefineBase(10000 + 24000, 20000 + 10000 + 2716 + 636));
}

TEST(Barcode, SettersClampAndOnlyBarSizesRecordUndo) {
    struct Case {
        const char* name;
        std::function<void(TBarcodeItem&)> apply;
        std::function<float(const TBarcodeItem&)> read;
        float want;
        // Entries on the undo list after the change, starting from an empty list. Font height,
        // margin and factor do change the item but leave 0 here.
        size_t undo;
    };
    const auto barWidth = [](const TBarcodeItem& b) { return b.GetBarWidth(); };
    const auto barHeight = [](const TBarcodeItem& b) { return b.GetBarHeight(); };
    const Case cases[] = {
        {"bar width below 0.12 mm", [](TBarcodeItem& b) { b.SetBarWidth(0.1f); }, barWidth, 0.12f,
         1},
        {"the clamped width again",
         [](TBarcodeItem& b) {
             // The first call is raised to 0.12 and records one entry. The second matches the
             // stored value, so the count stays at 1, which shows that the comparison is made with
             // the clamped value.
             b.SetBarWidth(0.1f);
             b.SetBarWidth(0.12f);
         },
         barWidth, 0.12f, 1},
        {"bar height 0", [](TBarcodeItem& b) { b.SetBarHeight(0); }, barHeight, 2, 1},
        {"the stored height again", [](TBarcodeItem& b) { b.SetBarHeight(10); }, barHeight, 10, 0},
        {"font height", [](TBarcodeItem& b) { b.SetFontHeight(0.2f); },
         [](const TBarcodeItem& b) { return b.GetFontHeight(); }, 1, 0},
        {"negative margin", [](TBarcodeItem& b) { b.SetPaddingX(-2); },
         [](const TBarcodeItem& b) { return b.GetPaddingX(); }, 0, 0},
        {"factor", [](TBarcodeItem& b) { b.SetFactor(2.5f); },
         [](const TBarcodeItem& b) { return b.GetFactor(); }, 2.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKindsLabel label;
        TBarcodeItem* item = MakeBarcode(label, Bar::btCODE39, "ABC");
        // Creating the item goes through setters as well, so the list is emptied to count the
        // tested change alone.
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        c.apply(*item);
        EXPECT_EQ(c.read(*item), c.want);
        EXPECT_EQ(label.UndoCount(), c.undo);
    }
}

TEST(Barcode, WidthSettingsMeasureTheStoredPatternAgain) {
    TKindsLabel label;
    TBarcodeItem* item = MakeBarcode(label, Bar::btCODE128B, "Hello");
    // The width formula turned round: 6000 is both margins of 3000, and 300 is the default bar
    // width. A measured width of 33000 would mean 90 modules.
    const int32_t modules = (item->BaseBarCodeWidth() - 6000) / 300;
    item->SetBarWidth(0.5f);
    // No batch is closed between the setter and this check. The setter itself measures again from
    // the stored pattern, so the number of modules stays and only their width changes.
    EXPECT_EQ(item->BaseBarCodeWidth(), modules * 500 + 6000);
    item->SetPaddingX(1);
    EXPECT_EQ(item->BaseBarCodeWidth(), modules * 500 + 2000);
    EXPECT_EQ(item->GetPoint(2).bX(), 10000 + modules * 500 + 2000);
    // Without the number the text line drops out of the height, and only the 10 mm of the bars
    // remain.
    item->SetShowNumber(false);
    EXPECT_EQ(item->GetPoint(2).bY(), 20000 + 10000);
}

TEST(Barcode, FactorIsClampedBySymbology) {
    struct Case {
        Bar from;
        float factor;
        Bar to;
        float want;
    };
    const Case cases[] = {
        {Bar::btCODE128AUTO, 3.5f, Bar::btEAN13, 3},
        {Bar::btCODE128AUTO, 3.5f, Bar::btCODE128B, 3.5f},
        {Bar::btCODE128AUTO, 2, Bar::btMATRIX_25, 2.25f},
        {Bar::btCODE128AUTO, 0.5f, Bar::btUPCE0, 1},
        {Bar::btCODE39, 3.5f, Bar::btCODE39, 3},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TBarcodeItem* item = MakeBarcode(label, c.from, "1234");
        // The factor first passes the limits of the starting symbology, then those of the new one
        // when the type changes. CODE128AUTO keeps 3.5, which EAN13 cuts to 3 and CODE128B leaves
        // alone, while 2 is raised to 2.25 for MATRIX_25.
        item->SetFactor(c.factor);
        item->SetCodeType(c.to);
        EXPECT_EQ(item->GetFactor(), c.want) << int(c.from) << " " << c.factor << " " << int(c.to);
    }
}

TEST(Barcode, JustifiedAlignmentIsStoredAsLeft) {
    TKindsLabel label;
    TBarcodeItem* item = MakeBarcode(label, Bar::btCODE39, "A");
    // Setting another alignment first makes the result telling: if justify were simply ignored,
    // the item would still be aligned right.
    item->SetHorzAlign(TQDXHorzAlign::haRight);
    item->SetHorzAlign(TQDXHorzAlign::haJustify);
    EXPECT_EQ(item->GetHorzAlign(), TQDXHorzAlign::haLeft);
}

TEST(Barcode, BindingNamesParseByTheKindsMarkerSet) {
    // The entry for no binding is built from the message table, since its text is the one that the
    // list shows and not a fixed word.
    const QString unassign = QStringLiteral("- %1 -").arg(TQDXMsg::GetListValue("Unassign"));
    struct Case {
        TQDXMarkerSet set;
        QString name;
        TQDXFillType fill;
        QString field;
    };
    // The marker sets do not agree on the same sign. "~" means a field for text and indicators,
    // but in the picture set it is an ordinary character, so "~Photo" stays whole and keeps the
    // CSV type passed in.
    const Case cases[] = {
        {TQDXMarkerSet::msText, "~Name", TQDXFillType::ftField, "Name"},
        {TQDXMarkerSet::msText, "Name", TQDXFillType::ftCsv, "Name"},
        {TQDXMarkerSet::msText, "@", TQDXFillType::ftCounter, ""},
        {TQDXMarkerSet::msText, "{Item.Price", TQDXFillType::ftJson, "Item.Price"},
        {TQDXMarkerSet::msText, "=List", TQDXFillType::ftList, "List"},
        {TQDXMarkerSet::msText, "?Ask", TQDXFillType::ftAsk, "Ask"},
        {TQDXMarkerSet::msText, unassign, TQDXFillType::ftNone, ""},
        {TQDXMarkerSet::msPicture, "[Photo", TQDXFillType::ftField, "Photo"},
        {TQDXMarkerSet::msPicture, "6Photo", TQDXFillType::ftImg64, "Photo"},
        {TQDXMarkerSet::msPicture, "~Photo", TQDXFillType::ftCsv, "~Photo"},
        {TQDXMarkerSet::msIndicator, "=List", TQDXFillType::ftCsv, "=List"},
        {TQDXMarkerSet::msIndicator, "~Score", TQDXFillType::ftField, "Score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The binding starts out filled with another type and field, so a branch that forgot to
        // overwrite one of them would be seen.
        TQDXBinding binding{TQDXFillType::ftField, QStringLiteral("Old"), {}};
        binding.Assign(TQDXFillType::ftCsv, c.name, QStringLiteral("0.00"), c.set);
        EXPECT_EQ(binding.fFillType, c.fill);
        EXPECT_EQ(binding.fField, c.field);
        EXPECT_EQ(binding.fFormat, "0.00");
        if (c.set != TQDXMarkerSet::msText) continue;
        // The barcode binds through the text set; the data flag needs a named entry.
        TKindsLabel label;
        TBarcodeItem* item = MakeBarcode(label, Bar::btCODE39, "A");
        item->SetData(TQDXFillType::ftCsv, c.name, QStringLiteral("0.00"));
        EXPECT_EQ(item->FillName(), c.field);
        // A counter has a fill type but no field name, so "@" leaves the flag off although the
        // binding itself is not ftNone.
        EXPECT_EQ(item->DataFlag(), c.fill != TQDXFillType::ftNone && !c.field.isEmpty());
        EXPECT_EQ(item->SymFillName(), IncSymData(c.field, c.fill));
    }
}

TEST(Barcode, FillTypeIsNoneWhileTheDataLinkIsOff) {
    TKindsLabel label;
    TBarcodeItem* item = MakeBarcode(label, Bar::btCODE39, "A");
    item->SetData(TQDXFillType::ftNone, QStringLiteral("~Article"), QString());
    // Switching the link off only hides the binding. The item keeps it, and the field type is back
    // once the link is on again.
    label.Data()->SetLinkData(false);
    EXPECT_EQ(item->FillType(), TQDXFillType::ftNone);
    label.Data()->SetLinkData(true);
    EXPECT_EQ(item->FillType(), TQDXFillType::ftField);
}

// Stored fields that the record trusts, and those it brings back into range.
TEST(Barcode, RecordFieldsOutOfRangeReadAsDefaults) {
    struct Case {
        const char* name;
        int offset; // from the kind's first field
        QByteArray bytes;
        std::function<void(const TBarcodeItem&)> check;
    };
    // The numbers are little-endian. 266 and 258 do not fit in one byte, so a reader that looked
    // at the low byte alone would see 10 and 2 and miss that they are out of range. The factor
    // ends at different limits for Code 39: 10 is cut to the upper one, 3, and a value that is not
    // a number becomes the lower one, 2.
    const Case cases[] = {
        {"symbology 200", 0, FromHex("C8 00 00 00"),
         [](const TBarcodeItem& b) { EXPECT_EQ(b.GetBarType(), Bar::btCODE39); }},
        {"negative check type", 4, FromHex("FF FF FF FF"),
         [](const TBarcodeItem& b) { EXPECT_EQ(b.CheckType(), TQDXCheckType::ctMod10); }},
        {"plan 266", 8, FromHex("0A 01 00 00"),
         [](const TBarcodeItem& b) { EXPECT_EQ(b.E128Auto(), TQDX128AutoType::at128None); }},
        {"alignment 258", 12, FromHex("02 01"),
         [](const TBarcodeItem& b) { EXPECT_EQ(b.GetHorzAlign(), TQDXHorzAlign::haLeft); }},
        {"factor 10", 44, FromHex("00 00 20 41"),
         [](const TBarcodeItem& b) { EXPECT_EQ(b.GetFactor(), 3.0f); }},
        {"factor not a number", 44, FromHex("00 00 C0 7F"),
         [](const TBarcodeItem& b) { EXPECT_EQ(b.GetFactor(), 2.0f); }},
        {"fill type 11", -2, FromHex("0B 00"),
         [](const TBarcodeItem& b) { EXPECT_EQ(b.WriteJson()["Data"]["FillType"], 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKindsLabel label;
        TBarcodeItem* item = MakeBarcode(label, Bar::btCODE39, "A");
        // The binding makes the stored fill type something other than 0, so the 0 expected in the
        // last case can only come from the range check.
        item->SetData(TQDXFillType::ftNone, QStringLiteral("~Article"), QString());
        QByteArray record = Record(*item);
        // A negative offset counts from the end of the record, where the fill type takes the last
        // two bytes. Other offsets count from the kind's first field.
        const int at = c.offset < 0 ? int(record.size()) + c.offset : KindOffset(*item) + c.offset;
        // As many bytes are replaced as are put in, so the record keeps its length and the fields
        // behind the patch stay in place.
        record.replace(at, c.bytes.size(), c.bytes);
        auto* read = dynamic_cast<TBarcodeItem*>(label.ReadRecord(record, TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        c.check(*read);
    }
}

TEST(Barcode, JsonRoundsSizesAndMissingMembersGoThroughTheClamps) {
    TKindsLabel label;
    TBarcodeItem* item = MakeBarcode(label, Bar::btEAN13, "590123412345");
    item->SetBarWidth(0.333f);
    item->SetPaddingX(2.3456f);
    const TJsonObject json = item->WriteJson();
    // Exactly as the record keeps it.
    EXPECT_EQ(json["BarWidth"].dump(), "0.333");
    // Sizes are written with three decimals, so 2.3456 becomes 2.346. The dumped text is compared
    // because a float merely widened to double would show extra digits.
    EXPECT_EQ(json["PaddingX"].dump(), "2.346");
    EXPECT_EQ(json["Factor"].dump(), "3.0");

    struct Case {
        const char* drop;
        Bar type;
        float barHeight;
        float factor;
    };
    const Case cases[] = {
        {"BarHeight", Bar::btEAN13, 2, 3},
        {"Factor", Bar::btEAN13, 10, 2},
        {"Factor", Bar::btMATRIX_25, 10, 2.25f},
        {"Factor", Bar::btCODE128B, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        TJsonObject changed = json;
        // The type is changed in the JSON too, as the lower limit of the factor depends on it.
        changed["CodeType"] = Ord(c.type);
        changed.erase(c.drop);
        auto* read = new TBarcodeItem(&label, false);
        read->ReadFromJson(3100, changed);
        // A missing size does not fall back to the default: the height ends at its minimum of 2
        // instead of 10. The factor likewise ends at the lowest value of its symbology, 2 for
        // EAN13, 2.25 for MATRIX_25 and 1 for CODE128B.
        EXPECT_EQ(read->GetBarHeight(), c.barHeight);
        EXPECT_EQ(read->GetFactor(), c.factor);
    }
    TJsonObject unknown = json;
    // A number that is no symbology is read as Code 39, the same result as for a binary record.
    unknown["CodeType"] = 200;
    auto* read = new TBarcodeItem(&label, false);
    read->ReadFromJson(3100, unknown);
    EXPECT_EQ(read->GetBarType(), Bar::btCODE39);
}

TEST(Barcode, SvgWritesTheBackgroundThenTheBarsAndKeepsThePlan) {
    TKindsLabel label;
    TBarcodeItem* invalid = MakeBarcode(label, Bar::btEAN13, "123");
    // An invalid code draws nothing at all, not even its background.
    EXPECT_TRUE(Svg(*invalid).isEmpty());

    TBarcodeItem* item = MakeBarcode(label, Bar::btCODE128AUTO, "AB12345678");
    const QStringList svg = Svg(*item);
    ASSERT_EQ(svg.size(), 2);
    // The SVG is in millimetres, so the anchor of 10000 and 20000 base units is written as 10 and
    // 20.
    EXPECT_TRUE(svg[0].startsWith("<rect x=\"10\" y=\"20\" ")) << svg[0].toStdString();
    EXPECT_TRUE(svg[0].endsWith(" stroke-width=\"0\"/>")) << svg[0].toStdString();
    EXPECT_TRUE(svg[1].startsWith("<path d=\"M")) << svg[1].toStdString();
    // For CODE128AUTO the plan chosen while encoding must still be there after the export, because
    // it is stored with the item.
    EXPECT_NE(item->E128Auto(), TQDX128AutoType::at128None);
    EXPECT_EQ(item->WriteJson()["AutoType128"], Ord(item->E128Auto()));

    item->SetFilled(false);
    EXPECT_EQ(Svg(*item).size(), 1);
}

// A code changed while its recalculation waits for the batch is not encoded for export: the
// check digit rule would raise on the letters.
TEST(Barcode, SvgOfACodeNotYetRecalculatedIsSkippedWhenInvalid) {
    TKindsLabel label;
    TBarcodeItem* item = MakeBarcode(label, Bar::btEAN13, "590123412345");
    item->SetCheckSum(true);
    Recalc(label);
    // The item has to be valid before the change, or the old state that the next lines rely on
    // would not exist.
    ASSERT_TRUE(item->IsValid());
    // While this batch is open, a changed code is stored but not yet recalculated. It is declared
    // after the label and so ends before the label is destroyed.
    TQDXUpdateBatch batch(label, false);
    item->SetCode("1234567890AB");
    // The validity still speaks of the old digits. The export therefore cannot rely on it and has
    // to look at the new code itself.
    EXPECT_TRUE(item->IsValid());
    EXPECT_TRUE(Svg(*item).isEmpty());
}

TEST(Barcode, QuarterTurnsMoveOnlyTheAnchorAndFourRestoreTheTurn) {
    TKindsLabel label;
    TBarcodeItem* item = MakeBarcode(label, Bar::btCODE39, "ABC");
    const int64_t w = label.Measure()->BaseWidth(), h = label.Measure()->BaseHeight();
    const TQDXPto start = item->GetPoint(1);
    item->RotateLeft();
    EXPECT_EQ(item->GetAngle(), TQDXAngle::ag90);
    // A left turn takes (x, y) to (y, h - x), so the anchor (10000, 20000) goes to (20000, h -
    // 10000).
    EXPECT_EQ(item->GetPoint(1), TQDXPto::DefineBase(start.bY(), h - start.bX()));
    // Point 2 keeps the measured extent from the new anchor.
    EXPECT_EQ(item->GetPoint(2).bX() - item->GetPoint(1).bX(), item->BaseBarCodeWidth());
    // With the first turn this makes four. The anchor runs on through (h - 10000, h - 20000) and
    // (h - 20000, 10000) back to (10000, 20000), which is why the right turn below can be compared
    // with the starting point.
    for (int i = 0; i < 3; ++i)
        item->RotateLeft();
    EXPECT_EQ(item->GetAngle(), TQDXAngle::ag0);
    item->RotateRight();
    EXPECT_EQ(item->GetAngle(), TQDXAngle::ag270);
    // The right turn uses the label's width instead of its height: (x, y) goes to (w - y, x).
    EXPECT_EQ(item->GetPoint(1), TQDXPto::DefineBase(w - start.bY(), start.bX()));
}

TEST(Barcode, ReferencePointIsTheAnchorOfTheTurnedBox) {
    TKindsLabel label;
    TBarcodeItem* item = MakeBarcode(label, Bar::btCODE39, "ABC");
    item->SetHorzAlign(TQDXHorzAlign::haCenter);
    const TQDXRect r = item->BoundsRect();
    // With centred alignment the reference point is the middle of the box horizontally and its top
    // edge vertically.
    EXPECT_EQ(item->GetRefX(1), label.GetVal(int32_t(r.Left + (r.Right - r.Left) / 2), false));
    EXPECT_EQ(item->GetRefY(1), label.GetVal(int32_t(r.Top), false));
    // The anchor stays where the user put it: the box is centred on it.
    EXPECT_EQ(r.Left + (r.Right - r.Left) / 2, 10000);
}

// What we draw is what a reader reads: each symbology, turn and alignment through librsvg.
TEST(Barcode, RenderedSvgDecodesToThePreparedText) {
    using ZXing::BarcodeFormat;
    struct Case {
        Bar type;
        QByteArray code;
        // EAN-13 and UPC-A are given without their last digit and let the item add it. Code 39 and
        // Code 128 are drawn without this option.
        bool checkSum;
        BarcodeFormat format;
    };
    const Case cases[] = {
        {Bar::btEAN13, "590123412345", true, BarcodeFormat::EAN13},
        {Bar::btUPCA, "03600029145", true, BarcodeFormat::UPCA},
        {Bar::btCODE39, "CODE-39", false, BarcodeFormat::Code39},
        {Bar::btCODE128AUTO, "Ab1234567890", false, BarcodeFormat::Code128},
    };
    // The folder and its two files are removed when this object goes out of scope. The same file
    // names serve all 48 renderings.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString svgPath = dir.filePath("code.svg"), pngPath = dir.filePath("code.png");
    for (const Case& c : cases) {
        for (const TQDXHorzAlign align :
             {TQDXHorzAlign::haLeft, TQDXHorzAlign::haCenter, TQDXHorzAlign::haRight}) {
            for (int turn = 0; turn < 4; ++turn) {
                SCOPED_TRACE(c.code.toStdString() + " align " + std::to_string(int(align)) +
                             " turn " + std::to_string(turn));
                TKindsLabel label;
                TBarcodeItem* item = MakeBarcode(label, c.type, c.code);
                // The anchor is the middle of the 120 mm sheet, so the symbol has 60 mm on every
                // side whichever way alignment and turn move it.
                Place(*item, {{60000, 60000}});
                item->SetCheckSum(c.checkSum);
                item->SetBarWidth(0.4f);
                item->SetHorzAlign(align);
                item->SetAngle(static_cast<TQDXAngle>(turn));
                // The check digit and the new sizes must be worked out before the item is checked
                // and drawn.
                Recalc(label);
                ASSERT_TRUE(item->IsValid());
                QFile file(svgPath);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120mm\" "
                            "height=\"120mm\" viewBox=\"0 0 120 120\">" +
                            Svg(*item).join(QString()) + "</svg>")
                               .toUtf8());
                // Closing flushes the buffered text to disk, which the converter, a separate
                // process, needs in order to read the whole file.
                file.close();
                // 127 dpi is exactly 5 pixels per millimetre, so a bar of 0.4 mm is 2 pixels wide
                // and the sheet is 600 pixels square.
                ASSERT_EQ(QProcess::execute(QDX_RSVG_CONVERT, {"--dpi-x", "127", "--dpi-y", "127",
                                                               "--background-color", "white",
                                                               "--output", pngPath, svgPath}),
                          0);
                const QImage image = QImage(pngPath).convertToFormat(QImage::Format_Grayscale8);
                ASSERT_FALSE(image.isNull());
                const auto decoded = DecodeImage(image.constBits(), image.width(), image.height(),
                                                 int(image.bytesPerLine()), c.format);
                ASSERT_TRUE(decoded.has_value());
                // The prepared code is compared, not the one passed in, because it includes the
                // added check digit. It is held as CP1252 bytes and is converted to UTF-8 for the
                // comparison.
                EXPECT_EQ(decoded->text, Cp1252ToString(item->GetCCode()).toStdString());
            }
        }
    }
}

} // namespace
} // namespace qdx::test
