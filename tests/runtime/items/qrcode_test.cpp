/*
 * Checks the QR code item from its settings to the finished symbol: defaults and measured size,
 * the text kept, the stored encoding option, and text too long for any symbol. Items are made on a
 * label by the 2D fixture; where a test sets new text and then looks at the symbol on the same
 * item, Recalc2D comes in between. The encoding test goes furthest, patching a binary record,
 * reading it back and decoding the modules to compare the actual bytes.
 */
#include "barcode_2d_fixture.h"
#include "kind_suite.h"

#include "runtime/barcode/qr_encoder.h"
#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Every stored setting away from its default, turned a quarter.
TQRItem* MakeQRSample(TKindsLabel& aLabel) {
    auto* item = Make2D<TQRItem>(aLabel, 40000, 20000);
    item->SetEncoding(TQRCodeEncoding::ISO88591);
    item->SetCode(QStringLiteral("Hello 2D"));
    item->SetBarWidth(0.5f);
    item->SetBarHeight(0.4f);
    item->SetPaddingX(1);
    item->SetPaddingY(1.5f);
    item->SetHorzAlign(TQDXHorzAlign::haCenter);
    item->SetVertAlign(TQDXVertAlign::vaBottom);
    item->SetAngle(TQDXAngle::ag90);
    item->SetBackColor(0xFFFFFF00);
    item->SetData(TQDXFillType::ftNone, QStringLiteral("~Article"), QString());
    // Comes after the last setter, so that the symbol and the size of the turned item follow from
    // all the settings above.
    Recalc2D(aLabel);
    return item;
}

// Gives KindSuite the sample and the changes to try; both new module sizes differ from the
// sample's 0.5 and 0.4.
struct TQRKind {
    using TClass = TQRItem;
    static constexpr const char* kGolden = "qrcode";
    // Point 2 follows from the symbol.
    static constexpr int32_t kSetPoints = 1;
    static TQRItem* Sample(TKindsLabel& aLabel) { return MakeQRSample(aLabel); }
    // Only the module sizes record undo entries.
    static std::vector<TChange<TQRItem>> Changes() {
        return {
            {"module width", [](TQRItem& q) { q.SetBarWidth(0.6f); }},
            {"module height", [](TQRItem& q) { q.SetBarHeight(0.7f); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(QRCode, KindSuite, TQRKind);

TEST(QRCodeItem, StartsAsVersionOneOfQRWithTwoMillimetreMargins) {
    TKindsLabel label;
    auto* item = Make2D<TQRItem>(label, 10000, 10000);
    EXPECT_EQ(item->GetID(), "QRCode001");
    EXPECT_EQ(item->Code(), "QR");
    EXPECT_EQ(item->Encoding(), TQRCodeEncoding::Automatic);
    EXPECT_TRUE(item->IsValid());
    EXPECT_FALSE(item->Resize());
    // A symbol of version v has 17 + 4v modules a side, so version 1 has 21.
    EXPECT_EQ(item->Rows(), 21);
    EXPECT_EQ(item->Cols(), 21);
    // Modules of 0.3 mm and a margin of 2 mm on each side: 6300 + 4000 = 10300. Added to the
    // origin at 10000, this puts point 2 at 20300.
    EXPECT_EQ(item->BaseBarCodeWidth(), 21 * 300 + 2 * 2000);
    EXPECT_EQ(item->BaseBarCodeHeight(), 10300);
    EXPECT_EQ(item->GetPoint(2), TQDXPto::DefineBase(20300, 20300));
    // The finder pattern's corner is dark, the separator beside it light.
    EXPECT_TRUE(item->Dark(0, 0));
    // The finder pattern covers columns 0 to 6, so column 7 is the first light one.
    EXPECT_FALSE(item->Dark(7, 0));
}

TEST(QRCodeItem, SetCodeStripsOnlyTheAcuteAccents) {
    TKindsLabel label;
    auto* item = Make2D<TQRItem>(label);
    // The text is changed as it is set, so Code() no longer returns what was passed in; the tilde
    // and the umlaut stay.
    item->SetCode(QStringLiteral("Caf\u00E9 \u00C1 \u00F1 \u00FC"));
    EXPECT_EQ(item->Code(), QStringLiteral("Cafe A \u00F1 \u00FC"));
}

// The option numbers 4 and 5 read the wrong way round; documents keep the numbers.
TEST(QRCodeItem, StoredEncodingFourWritesTheByteOrderMarkAndFiveDoesNot) {
    struct Case {
        int16_t stored;
        TQRCodeEncoding read;
        std::string decoded;
    };
    // C3 B1 is the UTF-8 form of the first letter and EF BB BF the byte order mark. The numbers 6
    // and -1 name no option and are read as Automatic instead of failing the read.
    const Case cases[] = {
        {4, TQRCodeEncoding::UTF8NoBOM, "\xEF\xBB\xBF\xC3\xB1u"},
        {5, TQRCodeEncoding::UTF8BOM, "\xC3\xB1u"},
        {6, TQRCodeEncoding::Automatic, "\xC3\xB1u"},
        {-1, TQRCodeEncoding::Automatic, "\xC3\xB1u"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TKindsLabel label;
        auto* item = Make2D<TQRItem>(label);
        item->SetCode(QStringLiteral("\u00F1u"));
        QByteArray record = Record(*item);
        QByteArray stored;
        // The option is patched into the record as a plain number because SetEncoding takes the
        // enumeration, while the cases also need values outside it.
        TBinaryWriter(stored).WriteInt16(c.stored);
        // The option follows the 2D record.
        QByteArray base;
        TBinaryWriter writer(base);
        // The qualified call skips the QR item's own override and writes just the 2D part. Its
        // length, after the 4 bytes that come before it in the record, is where the option starts.
        item->TQDX2DItem::WriteData(writer);
        record.replace(4 + base.size(), 2, stored);
        auto* read = dynamic_cast<TQRItem*>(label.ReadRecord(record, TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Encoding(), c.read);
        ModuleRows rows(size_t(read->Rows()), std::vector<bool>(size_t(read->Cols())));
        // The grid is indexed by row first, Dark by column first. The modules come from the item
        // as read, with no Recalc2D in between.
        for (int y = 0; y < read->Rows(); ++y)
            for (int x = 0; x < read->Cols(); ++x)
                rows[size_t(y)][size_t(x)] = read->Dark(x, y);
        const auto decoded = DecodeModules(rows, ZXing::BarcodeFormat::QRCode);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->text, c.decoded);
    }
}

// Beyond version 40 there is no symbol: the item says why, writes no SVG, and its document
// still saves and loads in both formats.
TEST(QRCodeItem, TextBeyondVersionFortyLeavesAnInvalidItemThatStillLoads) {
    // Version 40 at its lowest error correction holds 7089 digits, so this is one too many.
    const QString digits(7090, QChar('7'));
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "bound" : "typed");
        TKindsLabel label;
        auto* item = Make2D<TQRItem>(label);
        if (bound) {
            // The field, its answer and the data link are all in place before FillData, which then
            // carries the answer into the item's text.
            label.Data()->AddAskVal(QStringLiteral("Serial"));
            label.Data()->GetAskField(QStringLiteral("Serial"))->SetAnsText(digits);
            label.Data()->SetLinkData(true);
            item->SetData(TQDXFillType::ftNone, QStringLiteral("?Serial"), QString());
            item->FillData(true);
        } else {
            item->SetCode(digits);
            Recalc2D(label);
        }
        // The item keeps the full text although it has no symbol, so nothing is lost when the
        // document is saved.
        EXPECT_EQ(item->Code(), digits);
        EXPECT_FALSE(item->IsValid());
        EXPECT_FALSE(item->ErrorText().isEmpty());
        EXPECT_TRUE(Svg(*item).isEmpty());
        // Measured as the smallest symbol.
        EXPECT_EQ(item->BaseBarCodeWidth(), 10300);

        QByteArray binary;
        label.SaveToStream(binary);
        TKindsLabel loaded;
        loaded.LoadFromStream(binary);
        ASSERT_EQ(loaded.GetItemsCount(), 1);
        // Items are counted from 1, so the single item checked above is number 1.
        auto* read = dynamic_cast<TQRItem*>(loaded.GetItem(1));
        ASSERT_NE(read, nullptr);
        EXPECT_FALSE(read->IsValid());
        TKindsLabel fromJson;
        fromJson.LoadFromJsonText(label.GetJsonString(false).toUtf8());
        ASSERT_EQ(fromJson.GetItemsCount(), 1);
        EXPECT_FALSE(dynamic_cast<TQRItem*>(fromJson.GetItem(1))->IsValid());

        // One digit less fits version 40 again.
        item->SetCode(digits.left(7089));
        Recalc2D(label);
        EXPECT_TRUE(item->IsValid());
        // 17 + 4 * 40 = 177 modules. The item recovers from the invalid state by new text alone,
        // in the bound case too.
        EXPECT_EQ(item->Rows(), 177);
    }
}

} // namespace
} // namespace qdx::test
