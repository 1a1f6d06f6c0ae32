/*
 * Checks how linear barcodes come out on screen and on paper. A test either builds a real item
 * through Make or hands a TGivenBarcode straight to the drawing functions through Twin. The pass
 * in fPass then records the paint operations, which BarsOf and TextsOf split into bar boxes and
 * text pieces in device pixels, or it rasterises the item so that ReadSymbol can decode the
 * symbol. Tests that change an item's size or angle call CalcValues again before they paint it.
 * Expected positions follow from 1000 base units a millimetre and the 10 pixels a millimetre of
 * kLinearDpi.
 */
#include "barcode_images.h"
#include "json_record_visual.h"
#include "renderer_suite.h"
#include "runtime/barcode/barcode1d.h"
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/data/data.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/render/barcode_draw.h"
#include "visual/renderers/barcode.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <algorithm>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int32_t kLinearDpi = 254; // 10 pixels a millimetre

// A symbol handed to the drawing twins as any barcode item would hand it.
struct TGivenBarcode : IQDXBarcode {
    float GetBarWidth() const override { return fModule; }
    float GetBarHeight() const override { return 10; }
    float GetPaddingX() const override { return 0; }
    float GetPaddingY() const override { return 0; }
    float GetFactor() const override { return 2; }
    TQDXHorzAlign GetHorzAlign() const override { return fAlign; }
    TQDXAngle GetAngle() const override { return TQDXAngle::ag0; }
    float GetFontHeight() const override { return 3; }
    bool GetShowNumber() const override { return fShow; }
    TQDXBarType GetBarType() const override { return TQDXBarType::btEAN13; }
    QByteArray GetCCode() const override { return fCode; }
    QByteArray GetDrCode() const override { return fPattern; }
    QByteArray GetAnsiCode() const override { return fCode; }
    QString GetFontName() const override { return QStringLiteral("Liberation Sans"); }
    // The screen value keeps its fraction while the print value below is rounded to whole pixels.
    // At 254 dpi the default module of 0.5 mm gives 5 either way, so both twins can be held to the
    // same expected numbers.
    float GetDrawValue(float aValue, int32_t aDpi) const override { return aValue * aDpi / 25.4f; }
    int32_t GetPrintValue(float aValue, int32_t aDpi) const override {
        return static_cast<int32_t>(std::lround(aValue * aDpi / 25.4f));
    }

    float fModule = 0.5f;
    TQDXHorzAlign fAlign = TQDXHorzAlign::haLeft;
    QByteArray fCode;
    // Enough for tests that look at the text or at the first bar and do not care which symbol is
    // drawn. It is independent of fCode: a test that counts or measures bars must set a pattern
    // made from its code.
    QByteArray fPattern = "A1A";
    bool fShow = true;
};

// Collects the box of each bar in device pixels, since the path goes through the recorded
// transform first. The boxes keep the order of the subpaths, which lets tests compare front() with
// back() as the first and last bar.
std::vector<QRectF> BarsOf(const std::vector<test::TPainted>& aPainted) {
    std::vector<QRectF> bars;
    // The bars come as the subpaths of one filled path.
    for (const test::TPainted& p : aPainted)
        if (p.fText.isEmpty() && p.fBrush.style() != Qt::NoBrush)
            for (const QPolygonF& bar : p.fTransform.map(p.fPath).toSubpathPolygons())
                bars.push_back(bar.boundingRect());
    return bars;
}

// The pointers lead into aPainted, so the recorded vector has to outlive the result; callers keep
// it in a named variable and never pass a temporary.
std::vector<const test::TPainted*> TextsOf(const std::vector<test::TPainted>& aPainted) {
    std::vector<const test::TPainted*> texts;
    for (const test::TPainted& p : aPainted)
        if (!p.fText.isEmpty()) texts.push_back(&p);
    return texts;
}

class LinearBarcodeTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseGui(); }

    // Builds an item 20 mm from the left and top, which is pixel 200 at kLinearDpi. With the check
    // sum on, twelve digits are enough: 590123412345 weighs 17 + 3 * 22 = 83, so 7 is added and
    // the symbol reads 5901234123457. CalcValues comes last so that it sees the settings made
    // before it.
    TQDXBarcode* Make(const QByteArray& aCode, TQDXBarType aType) {
        TQDXBarcode* item = TQDXFactory::AddBaseBarcode(&fLabel, 20000, 20000, aCode, aType);
        item->SetCheckSum(true);
        item->SetFilled(false);
        item->SetFontName(QStringLiteral("Liberation Sans"));
        item->CalcValues(2);
        return item;
    }

    // The drawing twin of aState draws aGiven at 10 mm, 10 mm in a box aWidth long.
    const std::vector<test::TPainted>& Twin(const TGivenBarcode& aGiven, int32_t aWidth,
                                            TQDXDrawState aState) {
        // 10000 base units are 10 mm, so the anchor lies at pixel 100 in both directions.
        const TQDXPto anchor = TQDXPto::DefineBase(10000, 10000);
        return fPass.Record(
            [&](TQDXDraw& drw) {
                // The print twin takes code and pattern as arguments of their own, which lets a
                // caller print other values than the barcode object holds; the screen twin gets
                // nothing but the object. Here both are fed the same values.
                if (aState == dsPrint)
                    PrintBarcode(drw, aGiven, anchor, claBlack, aWidth, 0, 1, aGiven.fCode,
                                 aGiven.fPattern);
                else
                    DrawBarcode(drw, aGiven, anchor, claBlack, aWidth, 0, 1);
            },
            aState, kLinearDpi);
    }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

TEST_F(LinearBarcodeTest, InvalidCodeShowsOnlyADashedRedCross) {
    TQDXBarcode* item = Make("12AB", TQDXBarType::btEAN13);
    // Filling and a data binding are switched on so that a background or a data marker would show
    // up in the count below if the invalid state did not suppress them.
    item->SetFilled(true);
    item->SetData(TQDXFillType::ftField, QStringLiteral("Code"), QString());
    ASSERT_FALSE(item->IsValid());
    const auto painted = fPass.Record(*item, dsLabel, kLinearDpi);
    ASSERT_EQ(painted.size(), 2u) << "no background, bars or data marker";
    // At 1000 units a millimetre and 10 pixels a millimetre, 100 base units make a pixel, hence
    // the division.
    const QRectF box(QPointF(200, 200),
                     QSizeF(item->BaseBarCodeWidth() / 100.0, item->BaseBarCodeHeight() / 100.0));
    for (const test::TPainted& line : painted) {
        EXPECT_EQ(line.fPen.color().rgba(), 0xFFFF0000u);
        EXPECT_FALSE(line.fPen.dashPattern().isEmpty());
        EXPECT_EQ(line.fBrush.style(), Qt::NoBrush);
        // A diagonal has the same bounding box as the rectangle it crosses, so two lines that each
        // span the full width and height are the two strokes of the cross.
        EXPECT_NEAR(line.fPath.boundingRect().width(), box.width(), 0.01);
        EXPECT_NEAR(line.fPath.boundingRect().height(), box.height(), 0.01);
    }
}

TEST_F(LinearBarcodeTest, EachRecordPrintsItsOwnValueAndAnInvalidOneNothing) {
    TQDXBarcode* item = Make("590123412345", TQDXBarType::btEAN13);
    // Pattern and width are kept from before the data is linked, to show at the end that printing
    // records did not overwrite the design symbol.
    const QByteArray pattern = item->GetDrCode();
    const int32_t width = item->BaseBarCodeWidth();
    TQDXData& data = *fLabel.Data();
    data.SetJson(QStringLiteral(
        R"({"r": [{"c": "12AB"}, {"c": "400638133393"}, {"c": "ABC"}, {"c": "590123412345"}]})"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    item->SetData(TQDXFillType::ftJson, QStringLiteral("c"), QString());
    // The data is rewound once the item is bound, and Next closes each round of the loop, so the
    // four expected values meet the four records in order.
    data.Reset();
    for (const char* want : {"", "4006381333931", "", "5901234123457"}) {
        const QImage image = fPass.Raster(*item, dsPrint, 800, 300);
        // An undecodable image also turns into an empty string, so for the invalid records this
        // line alone cannot tell a damaged symbol from a blank page. The ink test below settles
        // that.
        EXPECT_EQ(test::ReadSymbol(image, ZXing::BarcodeFormat::EAN13).value_or(""), want);
        if (*want == 0) {
            EXPECT_TRUE(test::InkBox(image).isEmpty());
        }
        data.Next();
    }
    EXPECT_EQ(item->GetDrCode(), pattern) << "the design symbol stays on screen";
    EXPECT_EQ(item->BaseBarCodeWidth(), width);
    EXPECT_TRUE(item->IsValid());
}

// The print takes a record's value only where the model's valid-data test finds one: a question
// that the data does not ask leaves the design code, as filling the item does.
TEST_F(LinearBarcodeTest, BindingWithoutValidDataPrintsTheDesignCode) {
    TQDXBarcode* item = Make("590123412345", TQDXBarType::btEAN13);
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"c": "400638133393"})"));
    // The item is handed ftNone with a question as its source and reports ftAsk afterwards; the
    // assertion makes sure that the test really runs on the question route.
    item->SetData(TQDXFillType::ftNone, QStringLiteral("?Missing"), QString());
    ASSERT_EQ(item->FillType(), TQDXFillType::ftAsk);
    const QImage image = fPass.Raster(*item, dsPrint, 800, 300);
    EXPECT_EQ(test::ReadSymbol(image, ZXing::BarcodeFormat::EAN13).value_or(""), "5901234123457");
    item->FillData(false);
    // The stored code keeps its twelve digits; the thirteenth appears in the decoded symbol, not
    // in the code.
    EXPECT_EQ(item->GetAnsiCode(), "590123412345");
}

// The pattern decides which bars are guards; the text being shown or not changes nothing.
TEST_F(LinearBarcodeTest, GuardBarsReachThreeQuartersOfTheFontBelowTheBars) {
    TGivenBarcode given;
    given.fCode = "5901234123457";
    given.fPattern = TBarcode::FillBarPattern(given.fCode, TQDXBarType::btEAN13,
                                              TQDX128AutoType::at128None, true);
    for (bool shown : {true, false}) {
        given.fShow = shown;
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const auto& painted = Twin(given, 50000, state);
            for (const test::TPainted& p : painted) {
                if (p.fText.isEmpty()) {
                    EXPECT_FALSE(p.fAntiAlias) << "bars keep hard edges";
                }
            }
            const auto bars = BarsOf(painted);
            // An EAN-13 symbol has two bars in each of its three guards and two in each of its
            // twelve encoded digits: 6 + 24 = 30. Counting them first proves that the shortest and
            // longest bars are taken from a full symbol.
            ASSERT_EQ(bars.size(), 30u);
            double shortest = 1e9, longest = 0;
            for (const QRectF& bar : bars) {
                shortest = std::min(shortest, bar.height());
                longest = std::max(longest, bar.height());
            }
            // 10 mm bars, 3 mm font, 10 pixels a millimetre.
            EXPECT_NEAR(shortest, 100, 0.01) << shown << int(Ord(state));
            // Three quarters of the 3 mm font are 2.25 mm, which is 22.5 pixels. The longest bar
            // is a guard and the shortest a digit bar, so their difference is the overhang.
            EXPECT_NEAR(longest - shortest, 22.5, 0.01) << shown << int(Ord(state));
        }
    }
}

// A pasted barcode is encoded while it is read; a loaded one waits for the label's
// recalculation at the end of the load.
TEST_F(LinearBarcodeTest, PasteEncodesWhileReading) {
    TQDXBarcode* item = Make("590123412345", TQDXBarType::btEAN13);
    QByteArray record;
    TBinaryWriter writer(record);
    item->WriteData(writer);
    for (auto [type, encoded] :
         {std::pair{TQDXReadType::rdPaste, true}, {TQDXReadType::rdNormal, false}}) {
        // Each round opens a new reader on the same bytes, so both read types start from the
        // beginning of an identical record.
        TBinaryReader reader(record);
        auto* read = dynamic_cast<TQDXBarcode*>(fLabel.ReadItemRecord(reader, 3100, type));
        ASSERT_NE(read, nullptr);
        // Comparing against the flag covers both directions: the pasted item must already have the
        // pattern of the source, and the loaded one must still differ from it and count as
        // invalid.
        EXPECT_EQ(read->GetDrCode() == item->GetDrCode(), encoded) << int(Ord(type));
        EXPECT_EQ(read->IsValid(), encoded) << int(Ord(type));
    }
}

// The first EAN-13 digit stands left of the bars, a module away, on screen and on paper alike.
TEST_F(LinearBarcodeTest, FirstDigitKeepsAModuleFromTheBarsOnEveryRoute) {
    TQDXBarcode* item = Make("590123412345", TQDXBarType::btEAN13);
    item->SetBarWidth(0.5f);
    item->CalcValues(2);
    // The gap is one module: 0.5 mm at 10 pixels a millimetre makes 5 pixels.
    for (auto [state, gap] : {std::pair{dsPreview, 5.0}, {dsPrint, 5.0}}) {
        const auto painted = fPass.Record(*item, state, kLinearDpi);
        const auto bars = BarsOf(painted);
        const auto texts = TextsOf(painted);
        ASSERT_EQ(texts.size(), 3u) << Ord(state);
        // The thirteen digits split 1 + 6 + 6: one before the bars and one group under each half.
        EXPECT_EQ(texts[0]->fText, "5");
        EXPECT_EQ(texts[1]->fText, "901234");
        EXPECT_EQ(texts[2]->fText, "123457");
        double firstBar = 1e9;
        for (const QRectF& bar : bars)
            firstBar = std::min(firstBar, bar.left());
        // The recorded position is the left end of the text, so its advance width is added to
        // reach the right edge. That holds here because the text is not turned.
        const double right = texts[0]->fTransform.map(texts[0]->fAt).x() +
                             QFontMetricsF(texts[0]->fFont).horizontalAdvance(texts[0]->fText);
        EXPECT_NEAR(firstBar - right, gap, 1.0) << Ord(state);
    }
}

TEST_F(LinearBarcodeTest, QuarterTurnReadsBottomToTopWithTheTextOnTheRight) {
    TQDXBarcode* item = Make("590123412345", TQDXBarType::btEAN13);
    item->SetAngle(TQDXAngle::ag90);
    item->CalcValues(2);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const auto painted = fPass.Record(*item, state, kLinearDpi);
        const auto bars = BarsOf(painted);
        ASSERT_GT(bars.size(), 2u);
        // Device y grows downward, so the larger top belongs to the lower bar.
        EXPECT_GT(bars.front().top(), bars.back().top()) << "the first bar at the bottom";
        EXPECT_GT(bars.front().width(), bars.front().height()) << "bars lie across";
        // The 10 mm bars end 100 pixels right of where they start; the text lies beyond.
        double barsLeft = 1e9;
        for (const QRectF& bar : bars)
            barsLeft = std::min(barsLeft, bar.left());
        const auto texts = TextsOf(painted);
        ASSERT_FALSE(texts.empty());
        // The threshold is 99 and not 100 to leave one pixel for rounding.
        for (const test::TPainted* text : texts)
            EXPECT_GE(text->fTransform.map(text->fAt).x(), barsLeft + 99) << Ord(state);
    }
}

// Texts too short for the EAN/UPC layout go as one piece centred on the box, on both targets;
// on paper no piece reads past the text.
TEST_F(LinearBarcodeTest, ShortTextIsOneCentredPiece) {
    TGivenBarcode given;
    given.fCode = "12345";
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        const auto& painted = Twin(given, 20000, state);
        const auto texts = TextsOf(painted);
        ASSERT_EQ(texts.size(), 1u) << Ord(state);
        EXPECT_EQ(texts[0]->fText, "12345");
        const double left = texts[0]->fTransform.map(texts[0]->fAt).x();
        const double width = QFontMetricsF(texts[0]->fFont).horizontalAdvance("12345");
        // The box starts at pixel 100 and is 20000 units or 200 pixels long, so its middle is at
        // 200. The given barcode is aligned left, which shows that the text is centred on the box
        // whatever the alignment.
        EXPECT_NEAR(left + width / 2, 100 + 100, 1.0) << Ord(state);
    }
}

// A centred box of odd length starts half a unit short of half the length: at 1000 pixels a
// millimetre a unit is a pixel.
TEST_F(LinearBarcodeTest, CentringAnOddLengthDropsTheHalfUnit) {
    TGivenBarcode given;
    given.fAlign = TQDXHorzAlign::haCenter;
    const TQDXPto anchor = TQDXPto::DefineBase(100, 100);
    const auto bars = BarsOf(
        fPass.Record([&](TQDXDraw& drw) { DrawBarcode(drw, given, anchor, claBlack, 5, 0, 1); },
                     dsPreview, 25400));
    ASSERT_FALSE(bars.empty());
    // Half of 5 in whole units is 2, so the box starts at 100 - 2 = 98 and not at 97.5.
    EXPECT_DOUBLE_EQ(bars.front().left(), 100 - 2);
}

// Tells the shared renderer suite which class to test and how to make a sample of it. Empty is an
// extra that takes the code away again; the samples for polylines, polygons, curves and dimensions
// do without it.
struct TBarcodeRenderer {
    using TClass = TQDXBarcode;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXBarcode* item = TQDXFactory::AddBaseBarcode(&aLabel, 10000, 10000, "590123412345",
                                                        TQDXBarType::btEAN13);
        item->SetCheckSum(true);
        item->SetFontName(QStringLiteral("Liberation Sans"));
        item->CalcValues(2);
        return item;
    }
    static void Empty(TClass& aItem) { aItem.SetCode(QByteArray()); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Barcode, RendererSuite, TBarcodeRenderer);

} // namespace
} // namespace qdx::vcl
