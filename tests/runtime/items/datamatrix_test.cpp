/*
 * Checks Data Matrix items from the encoded text to the stored record. A sample with settings away
 * from their defaults goes to the shared kind suite through a traits struct, while the separate
 * tests pin down symbol size, padding codewords, the stored size and shape, and a text too long to
 * encode. Make2D puts the item on a label, and a test that changes the code calls Recalc2D before
 * it reads validity or module counts. Lengths are in base units, 1000 to the millimetre.
 */
#include "barcode_2d_fixture.h"
#include "kind_suite.h"

#include "support/hex.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Every stored setting that a setter reaches away from its default.
TDataMatrixItem* MakeDataMatrixSample(TKindsLabel& aLabel) {
    auto* item = Make2D<TDataMatrixItem>(aLabel, 40000, 20000);
    item->SetCode("Lot 42");
    item->SetBarWidth(0.4f);
    item->SetFactor(1.5f);
    item->SetPaddingX(1);
    item->SetPaddingY(0);
    item->SetHorzAlign(TQDXHorzAlign::haRight);
    item->SetVertAlign(TQDXVertAlign::vaCenter);
    item->SetFilled(false);
    item->SetData(TQDXFillType::ftNone, QStringLiteral("{Lot.Number"), QStringLiteral("0"));
    Recalc2D(aLabel);
    return item;
}

struct TDataMatrixKind {
    using TClass = TDataMatrixItem;
    static constexpr const char* kGolden = "datamatrix";
    // Point 1 alone is given from outside; point 2 follows from module count, module size and
    // padding.
    static constexpr int32_t kSetPoints = 1;
    static TDataMatrixItem* Sample(TKindsLabel& aLabel) { return MakeDataMatrixSample(aLabel); }
    static std::vector<TChange<TDataMatrixItem>> Changes() {
        return {
            {"module width", [](TDataMatrixItem& d) { d.SetBarWidth(0.6f); }},
            {"module height", [](TDataMatrixItem& d) { d.SetBarHeight(0.5f); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(DataMatrix, KindSuite, TDataMatrixKind);

TEST(DataMatrixItem, StartsAsTheSmallestSquareOfDMatrix) {
    TKindsLabel label;
    auto* item = Make2D<TDataMatrixItem>(label, 10000, 10000);
    EXPECT_EQ(item->GetID(), "DataMatrix001");
    EXPECT_EQ(item->Code(), "DMatrix");
    EXPECT_TRUE(item->IsValid());
    EXPECT_FALSE(item->Resize());
    // In ASCII encodation the seven letters take seven codewords; a 12x12 symbol holds five and a
    // 14x14 symbol eight.
    EXPECT_EQ(item->Rows(), 14);
    EXPECT_EQ(item->Cols(), 14);
    // 14 modules of 300 plus 2000 of padding on both sides is 4200 + 4000 = 8200, which puts point
    // 2 at 10000 + 8200 = 18200.
    EXPECT_EQ(item->BaseBarCodeWidth(), 8200);
    EXPECT_EQ(item->BaseBarCodeHeight(), 8200);
    EXPECT_EQ(item->GetPoint(2), TQDXPto::DefineBase(18200, 18200));
}

TEST(DataMatrixItem, EmptyCodeIsTenByTenPadding) {
    TKindsLabel label;
    auto* item = Make2D<TDataMatrixItem>(label);
    item->SetCode("");
    Recalc2D(label);
    ASSERT_TRUE(item->IsValid());
    EXPECT_EQ(item->Rows(), 10);
    EXPECT_EQ(item->Cols(), 10);
    EXPECT_EQ(item->Modules(), TDataMatrixItem::Symbol("").Modules);
    // The three data codewords of an empty symbol: the first pad and two scrambled pads.
    const auto codewords = ECC200AddErrorCorrection(
        ECC200Codewords(""), ECC200SymbolParams[size_t(TECC200Size::ecc200_10x10)]);
    ASSERT_GE(codewords.size(), 3u);
    // The pad value is 129. At position 2 the scrambler adds (149 * 2) mod 253 + 1 = 46, giving
    // 175; at position 3 it adds 195, and as 324 exceeds 254, 254 is taken off, leaving 70.
    EXPECT_EQ(std::vector<uint8_t>(codewords.begin(), codewords.begin() + 3),
              (std::vector<uint8_t>{129, 175, 70}));
}

// The stored size and shape come back as they were but never steer the encoder.
TEST(DataMatrixItem, StoredSizeAndShapeRoundTripAndTheSymbolStaysTheSmallestSquare) {
    struct Case {
        QByteArray bytes; // size (Int32) and shape (UInt8)
        TECC200Size size;
        TECC200Shape shape;
    };
    // The size is little-endian, so 05 00 00 00 is 5. Shape 02 comes back as square, just as 00
    // does.
    const Case cases[] = {
        {FromHex("05 00 00 00 01"), TECC200Size::ecc200_18x18, TECC200Shape::ecc200_Rectangle},
        {FromHex("1E 00 00 00 00"), TECC200Size::ecc200_16x48, TECC200Shape::ecc200_Square},
        {FromHex("1F 00 00 00 02"), TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToHex(c.bytes));
        TKindsLabel label;
        auto* item = Make2D<TDataMatrixItem>(label);
        QByteArray base;
        TBinaryWriter writer(base);
        item->TQDX2DItem::WriteData(writer);
        QByteArray record = Record(*item);
        // The qualified WriteData call above wrote just the 2D base part, so its length, after the
        // record's first 4 bytes, gives the offset of size and shape. Five bytes replace five,
        // which keeps the rest of the record in place.
        record.replace(4 + base.size(), 5, c.bytes);
        auto* read =
            dynamic_cast<TDataMatrixItem*>(label.ReadRecord(record, TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->DMSize(), c.size);
        EXPECT_EQ(read->DMShape(), c.shape);
        EXPECT_EQ(read->Rows(), 14);
        EXPECT_EQ(read->Cols(), 14);
        TKindsLabel other;
        auto* copy = dynamic_cast<TDataMatrixItem*>(
            other.ReadJsonItem(TQDXItemType::itDataMatrix, read->WriteJson()));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->DMSize(), c.size);
        EXPECT_EQ(copy->DMShape(), c.shape);
        EXPECT_EQ(ToHex(Record(*copy)), ToHex(Record(*read)));
    }
}

// A text that no square holds leaves the item invalid instead of raising out of the reader.
TEST(DataMatrixItem, TextBeyondTheLargestSquareLeavesAnInvalidItemThatStillLoads) {
    TKindsLabel label;
    auto* item = Make2D<TDataMatrixItem>(label);
    // Digits go two to a codeword, so 3200 need 1600, while the largest square, 144x144, holds
    // 1558.
    item->SetCode(QByteArray(3200, '5'));
    Recalc2D(label);
    EXPECT_FALSE(item->IsValid());
    EXPECT_EQ(item->ErrorText(), "MakeCodeword Error");
    EXPECT_TRUE(Svg(*item).isEmpty());
    // With no symbol to measure, the box keeps the width of a ten-module one: 3000 + 4000 = 7000.
    EXPECT_EQ(item->BaseBarCodeWidth(), 10 * 300 + 2 * 2000);

    QByteArray binary;
    label.SaveToStream(binary);
    TKindsLabel loaded;
    loaded.LoadFromStream(binary);
    ASSERT_EQ(loaded.GetItemsCount(), 1);
    EXPECT_FALSE(dynamic_cast<TDataMatrixItem*>(loaded.GetItem(1))->IsValid());
    TKindsLabel fromJson;
    fromJson.LoadFromJsonText(label.GetJsonString(false).toUtf8());
    ASSERT_EQ(fromJson.GetItemsCount(), 1);
    EXPECT_FALSE(dynamic_cast<TDataMatrixItem*>(fromJson.GetItem(1))->IsValid());
}

} // namespace
} // namespace qdx::test
