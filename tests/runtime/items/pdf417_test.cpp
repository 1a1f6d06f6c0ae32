/*
 * Checks the PDF417 item from its settings to the finished symbol, including stored values out of
 * range and texts that cannot be encoded. Items come from Make2D, and a new code is followed by
 * Recalc2D before the symbol is examined, while the layout setters encode by themselves. Where the
 * content matters, the item is drawn as SVG and read back with ZXing-C++, so the result does not
 * rest on the encoder's own view.
 */
#include "barcode_2d_fixture.h"
#include "kind_suite.h"

#include "runtime/core/cp1252.h"
#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"
#include "support/hex.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Every stored setting away from its default.
TPDF417Item* MakePDF417Sample(TKindsLabel& aLabel) {
    auto* item = Make2D<TPDF417Item>(aLabel, 40000, 20000);
    item->SetCode("PDF-417 sample");
    item->SetCorrecLevel(TQDXPdf417CorrectionLevel::Level3);
    item->SetBarWidth(0.4f);
    item->SetBarHeight(1.2f);
    item->SetPaddingX(2);
    item->SetPaddingY(0.5f);
    item->SetTruncated(true);
    item->SetCols(4);
    item->SetHorzAlign(TQDXHorzAlign::haCenter);
    item->SetBackColor(0xFFFFFF00);
    item->SetData(TQDXFillType::ftNone, QStringLiteral("~Article"), QString());
    // Comes last, so the symbol is built from all the settings above.
    Recalc2D(aLabel);
    return item;
}

struct TPDF417Kind {
    using TClass = TPDF417Item;
    static constexpr const char* kGolden = "pdf417";
    // Point 1 alone is set; point 2 follows from the size of the symbol.
    static constexpr int32_t kSetPoints = 1;
    static TPDF417Item* Sample(TKindsLabel& aLabel) { return MakePDF417Sample(aLabel); }
    static std::vector<TChange<TPDF417Item>> Changes() {
        return {
            {"module width", [](TPDF417Item& p) { p.SetBarWidth(0.5f); }},
            {"row height", [](TPDF417Item& p) { p.SetBarHeight(1.5f); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(PDF417, KindSuite, TPDF417Kind);

TEST(PDF417Item, StartsAsThreeColumnsByFiveRowsOfPdfCode) {
    TKindsLabel label;
    auto* item = Make2D<TPDF417Item>(label, 10000, 10000);
    EXPECT_EQ(item->GetID(), "PDF417001");
    EXPECT_EQ(item->Code(), "PdfCode");
    EXPECT_FALSE(item->Resize());
    ASSERT_TRUE(item->IsValid());
    const TPdf417Symbol& s = item->Encoded();
    EXPECT_EQ(s.XCount, 3);
    EXPECT_EQ(s.YCount, 5);
    EXPECT_EQ(s.ErrorLevel, 2);
    // Level 2 means 2 to the power of 3, or 8, correction codewords. With the 7 that the length
    // descriptor counts they fill the 3 × 5 = 15 places.
    EXPECT_EQ(s.NumErrorCWords, 8);
    // Length descriptor 7: itself, five data codewords and one pad.
    EXPECT_EQ(s.CodeWords[0], 7);
    EXPECT_EQ(s.UsedCWords, 6);
    EXPECT_EQ(s.CodeWords[6], 900);
    // Two margins of 3000 and modules of 300: 17 for each data column, and 69 for the start and
    // stop patterns with the two row indicators. That makes 6000 + 300 × 120 = 42000.
    EXPECT_EQ(item->BaseBarCodeWidth(), 2 * 3000 + 300 * (17 * 3 + 69));
    EXPECT_EQ(item->BaseBarCodeHeight(), 3000);
    // The truncated form drops the right row indicator, 17 modules, and cuts the stop pattern from
    // 18 modules to 1. That is 34 × 300 = 10200 less than 42000.
    item->SetTruncated(true);
    EXPECT_EQ(item->BaseBarCodeWidth(), 31800);
}

TEST(PDF417Item, RowIndicatorsOfFiveRowsThreeColumnsLevelTwo) {
    TKindsLabel label;
    auto* item = Make2D<TPDF417Item>(label);
    ASSERT_EQ(item->Encoded().YCount, 5);
    // Left and right indicators take turns in carrying (rows - 1) / 3 = 1, level × 3 + (rows - 1)
    // % 3 = 7 and columns - 1 = 2. Each group of three rows adds 30, so row 3 repeats row 0 as 31
    // and 32.
    const std::pair<int, int> want[] = {{1, 2}, {7, 1}, {2, 7}, {31, 32}};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(item->RowIndicators(row), want[row]) << "row " << row;
}

// Rows and columns from a file come into the codeword array's range in both formats.
TEST(PDF417Item, StoredRowsAndColumnsClampAndAnUnknownLevelReadsAuto) {
    struct Case {
        int16_t rows, cols;
        int32_t level;
        int16_t wantRows, wantCols;
        TQDXPdf417CorrectionLevel wantLevel;
    };
    // Rows stop at 90 and columns at 30, and negative counts become 0. PDF417 has the levels 0 to
    // 8, so 9 and 12 read as Auto.
    const Case cases[] = {
        {120, 45, 9, 90, 30, TQDXPdf417CorrectionLevel::Auto},
        {-4, -1, 12, 0, 0, TQDXPdf417CorrectionLevel::Auto},
        {10, 2, 4, 10, 2, TQDXPdf417CorrectionLevel::Level4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        TKindsLabel label;
        TKindsLabel reader;
        auto* item = Make2D<TPDF417Item>(label);
        // The base part is written on its own just to learn its length; the item's own fields
        // start after it and the four bytes in front.
        QByteArray base;
        TBinaryWriter writer(base);
        item->TQDX2DItem::WriteData(writer);
        QByteArray record = Record(*item);
        const int at = 4 + int(base.size());
        QByteArray level, counts;
        TBinaryWriter(level).WriteInt32(c.level);
        TBinaryWriter counter(counts);
        counter.WriteInt16(c.rows);
        counter.WriteInt16(c.cols);
        record.replace(at, 4, level);
        // Level, four sizes, the ratio and the truncated flag come before the counts.
        record.replace(at + 4 + 20 + 1, 4, counts);
        auto* read = dynamic_cast<TPDF417Item*>(reader.ReadRecord(record, TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->RowCount(), c.wantRows);
        EXPECT_EQ(read->ColCount(), c.wantCols);
        EXPECT_EQ(read->CorrectionLevel(), c.wantLevel);

        TJsonObject json = item->WriteJson();
        json["Rows"] = c.rows;
        json["Cols"] = c.cols;
        json["CorrecLevel"] = c.level;
        auto* copy = dynamic_cast<TPDF417Item*>(reader.ReadJsonItem(TQDXItemType::itPDF417, json));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->RowCount(), c.wantRows);
        EXPECT_EQ(copy->ColCount(), c.wantCols);
        EXPECT_EQ(copy->CorrectionLevel(), c.wantLevel);
    }
}

// A change of level, rows, columns or form encodes at once: no codeword of the earlier symbol
// stays behind.
TEST(PDF417Item, LayoutSettersEncodeAtOnce) {
    TKindsLabel label;
    auto* item = Make2D<TPDF417Item>(label);
    item->SetCode("Level change");
    Recalc2D(label);
    // Encodes the present text again with the present settings; a codeword left over from an
    // earlier symbol would make the two arrays differ.
    const auto fresh = [&] {
        return item->Symbol(item->Code(), true).CodeWords == item->Encoded().CodeWords;
    };
    item->SetCorrecLevel(TQDXPdf417CorrectionLevel::Level5);
    EXPECT_EQ(item->Encoded().ErrorLevel, 5);
    EXPECT_TRUE(fresh());
    // Going down matters most: level 5 has 64 correction codewords and level 2 only 8, so parts of
    // the larger symbol could stay behind.
    item->SetCorrecLevel(TQDXPdf417CorrectionLevel::Level2);
    EXPECT_EQ(item->Encoded().ErrorLevel, 2);
    EXPECT_TRUE(fresh());
    item->SetRows(12);
    EXPECT_EQ(item->Encoded().YCount, 12);
    EXPECT_TRUE(fresh());
    item->SetCols(2);
    EXPECT_EQ(item->Encoded().XCount, 2);
    EXPECT_TRUE(fresh());
    const int32_t wide = item->BaseBarCodeWidth();
    item->SetTruncated(true);
    EXPECT_EQ(item->BaseBarCodeWidth(), wide - 34 * 300);

    // No Recalc2D runs after the setters, so this reads the symbol they encoded themselves.
    const auto decoded = DecodeSvg(*item, ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->text, "Level change");
    EXPECT_EQ(decoded->ecLevel, "2");
}

// Escapes belong to the design text; a merged value is encoded as it stands.
TEST(PDF417Item, MergedValueKeepsItsBackslashes) {
    TKindsLabel label;
    auto* item = Make2D<TPDF417Item>(label);
    // The path reaches the item through an ask field: its answer is the merged value, "?Path"
    // binds to it, and FillData fetches it.
    label.Data()->AddAskVal(QStringLiteral("Path"));
    label.Data()->GetAskField(QStringLiteral("Path"))->SetAnsText(QStringLiteral("C:\\100\\"));
    label.Data()->SetLinkData(true);
    item->SetData(TQDXFillType::ftNone, QStringLiteral("?Path"), QString());
    item->FillData(true);
    ASSERT_TRUE(item->IsValid()) << item->ErrorText().toStdString();
    const auto decoded = DecodeSvg(*item, ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->text, "C:\\100\\");

    // Typed, "\\100" is the escape of the character code 100.
    item->SetCode("C:\\100\\");
    Recalc2D(label);
    const auto typed = DecodeSvg(*item, ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(typed.has_value());
    // Character 100 is "d". The last backslash has no digits after it and stays as it is.
    EXPECT_EQ(typed->text, "C:d\\");
}

// A text that makes no symbol leaves the item invalid, measured as one column by three rows.
TEST(PDF417Item, TextWithoutASymbolIsInvalidAndMeasuresOneColumnByThreeRows) {
    struct Case {
        const char* name;
        QByteArray code;
        QString error;
    };
    // Letters pack two to a codeword, so 2000 of them need about 1000, more than the 928 a symbol
    // can have.
    const Case cases[] = {
        {"nothing printable", QByteArray("\x01\x02", 2),
         "The text has no character a PDF417 symbol can carry"},
        {"ECI escape without six digits", "ECI \\G12ab56", "The text holds a malformed escape"},
        {"raw codeword above 928", "\\C999", "The text holds a malformed escape"},
        {"more than 928 codewords", QByteArray(2000, 'A'), "The text does not fit a PDF417 symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKindsLabel label;
        auto* item = Make2D<TPDF417Item>(label);
        item->SetCode(c.code);
        Recalc2D(label);
        EXPECT_FALSE(item->IsValid());
        EXPECT_EQ(item->ErrorText(), c.error);
        EXPECT_TRUE(Svg(*item).isEmpty());
        // Width is 6000 + 300 × 86 = 31800 and height three rows of 600, so the item still has a
        // size that can be seen and selected.
        EXPECT_EQ(item->BaseBarCodeWidth(), 2 * 3000 + 300 * (17 + 69));
        EXPECT_EQ(item->BaseBarCodeHeight(), 3 * 600);
        // Its document still loads.
        TKindsLabel loaded;
        // The saved label must load with the item in it, still invalid; a text that cannot be
        // encoded may not stop the document from opening.
        loaded.LoadFromStream([&] {
            QByteArray bytes;
            label.SaveToStream(bytes);
            return bytes;
        }());
        ASSERT_EQ(loaded.GetItemsCount(), 1);
        EXPECT_FALSE(dynamic_cast<TPDF417Item*>(loaded.GetItem(1))->IsValid());
    }
}

} // namespace
} // namespace qdx::test
