#include "barcode_images.h"
#include "renderer_suite.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/renderer_table.h"

#include <gtest/gtest.h>

#include <string>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

class PolyTextRendererTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseGui(); }

    TQDXPolyText* MakePoly(TQDXPolyType aType, std::initializer_list<const char*> aRuns) {
        TQDXPolyText* item = TQDXFactory::AddBasePolyText(&fLabel, 30000, 30000);
        item->SetFilled(false);
        item->SetPenWidth(0);
        item->SetPolyType(aType);
        for (const char* run : aRuns) {
            TQDXDataPoly* r = item->AddElement(QString::fromUtf8(run), QString());
            r->SetFontName(QStringLiteral("Liberation Sans"));
            r->SetFontHeight(3);
        }
        if (aType == TQDXPolyType::poBarcode) {
            item->SetCodeType(TQDXBarType::btCODE128B);
            item->SetBarWidth(0.3f);
        } else if (aType != TQDXPolyType::poText) {
            item->SetFactor(1); // square modules
            item->SetBarWidth(0.5f);
        }
        item->CalcValues(2);
        return item;
    }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

TEST_F(PolyTextRendererTest, FactoryFormsPlaceTheAnchor) {
    TQDXPolyText* base = TQDXFactory::AddBasePolyText(&fLabel, 1000, 2000);
    EXPECT_EQ(base->GetPoint(1).bX(), base->GetPoint(2).bX());
    EXPECT_EQ(base->GetPoint(1).bY(), base->GetPoint(2).bY());
    EXPECT_EQ(base->GetPoint(1).bX(), TQDXPto::DefineBase(1000, 2000).bX());
    TQDXPolyText* unit = TQDXFactory::AddPolyText(&fLabel, 5, 6);
    EXPECT_EQ(unit->GetPoint(1).bX(), TQDXPto::Define(5, 6, fLabel.Units()).bX());
    EXPECT_EQ(unit->GetPoint(1).bY(), TQDXPto::Define(5, 6, fLabel.Units()).bY());
    // The component's slot makes one through the renderer table's class.
    EXPECT_NE(dynamic_cast<TQDXPolyText*>(CreateRenderer(&fLabel, TQDXItemType::itPolyText, false)),
              nullptr);
}

TEST_F(PolyTextRendererTest, RunsJoinWithTheirPrefixes) {
    TQDXPolyText* item = MakePoly(TQDXPolyType::poBarcode, {"A", "B", "C"});
    item->GetItem(2)->SetIA(QStringLiteral("01"));
    item->GetItem(2)->SetAddPar(true);
    item->CalcValues(2);
    EXPECT_EQ(item->GetCode(), QStringLiteral("A(01)BC"));
    EXPECT_EQ(item->BarCode(), QByteArray("A(01)BC"));
    EXPECT_TRUE(item->IsValid());
}

TEST_F(PolyTextRendererTest, BarcodeWithoutRunsFallsBackToThreeMillimetreArial) {
    TQDXPolyText* item = MakePoly(TQDXPolyType::poBarcode, {});
    EXPECT_FLOAT_EQ(item->GetFontHeight(), 3.0f);
    EXPECT_EQ(item->GetFontName(), QStringLiteral("Arial"));
}

TEST_F(PolyTextRendererTest, TextRunsWidenTheBoxAndTurnWithIt) {
    TQDXPolyText* item = MakePoly(TQDXPolyType::poText, {"Ab", "Cd"});
    const int32_t w = item->GetItem(1)->BaseWidth() + item->GetItem(2)->BaseWidth();
    EXPECT_GT(item->GetItem(1)->BaseWidth(), 0);
    const TQDXRect& b = item->BoundsRect();
    EXPECT_EQ(b.Right - b.Left, int64_t(w));
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        item->SetAngle(TQDXAngle::ag0);
        const QRect flat = test::InkBox(fPass.Raster(*item, state, 800, 300));
        item->SetAngle(TQDXAngle::ag90);
        item->CalcValues(2);
        const QRect turned = test::InkBox(fPass.Raster(*item, state, 800, 300));
        ASSERT_FALSE(flat.isEmpty());
        EXPECT_GT(flat.width(), flat.height()) << int(Ord(state));
        EXPECT_GT(turned.height(), turned.width()) << int(Ord(state));
        EXPECT_NEAR(turned.height(), flat.width(), 6) << int(Ord(state));
    }
}

struct DecodeCase {
    TQDXPolyType type;
    ZXing::BarcodeFormat format;
    std::initializer_list<const char*> runs;
};

// Every symbol kind drawn and printed at each quarter turn and each horizontal alignment reads
// back as the joined runs.
TEST_F(PolyTextRendererTest, SymbolsDecodeToTheJoinedRuns) {
    const DecodeCase cases[] = {
        {TQDXPolyType::poQR, ZXing::BarcodeFormat::QRCode, {"Poly ", "QR"}},
        {TQDXPolyType::poQR, ZXing::BarcodeFormat::QRCode, {"Crème ", "brûlée"}},
        {TQDXPolyType::poDataMatrix, ZXing::BarcodeFormat::DataMatrix, {"Poly ", "DM"}},
        {TQDXPolyType::poDataMatrix, ZXing::BarcodeFormat::DataMatrix, {"Façade ", "été"}},
        {TQDXPolyType::poBarcode, ZXing::BarcodeFormat::Code128, {"AB", "12"}},
    };
    for (const DecodeCase& c : cases) {
        TQDXPolyText* item = MakePoly(c.type, c.runs);
        const std::string joined = item->GetCode().toStdString();
        for (TQDXAngle angle :
             {TQDXAngle::ag0, TQDXAngle::ag90, TQDXAngle::ag180, TQDXAngle::ag270})
            for (TQDXHorzAlign horz :
                 {TQDXHorzAlign::haLeft, TQDXHorzAlign::haCenter, TQDXHorzAlign::haRight}) {
                item->SetAngle(angle);
                item->SetHorzAlign(horz);
                item->CalcValues(2);
                for (TQDXDrawState state : {dsPreview, dsPrint})
                    EXPECT_EQ(test::ReadSymbol(fPass.Raster(*item, state, 1000, 300), c.format),
                              joined)
                        << joined << " turn " << int(Ord(angle)) << " align " << int(Ord(horz))
                        << " state " << int(Ord(state));
            }
    }
}

TEST_F(PolyTextRendererTest, InvalidCodePrintsNothingAndKeepsTheDesign) {
    TQDXPolyText* item = MakePoly(TQDXPolyType::poBarcode, {"ABC"});
    item->SetCodeType(TQDXBarType::btEAN13);
    item->SetFilled(true);
    item->CalcValues(2);
    EXPECT_FALSE(item->IsValid());
    EXPECT_TRUE(test::InkBox(fPass.Raster(*item, dsPrint, 800, 300)).isEmpty());
    EXPECT_EQ(item->BarCode(), QByteArray("ABC"));
}

TEST_F(PolyTextRendererTest, BarcodeBoxHoldsBarsDigitsAndPaddings) {
    TQDXPolyText* item = MakePoly(TQDXPolyType::poBarcode, {"AB12"});
    item->SetFilled(true);
    item->SetBackColor(0xFF00FF00);
    item->SetPaddingY(1);
    item->SetBarHeight(10);
    item->CalcValues(2);
    const QImage image = fPass.Raster(*item, dsPrint, 1200, 254); // 10 pixels a millimetre
    int top = -1, bottom = -1;
    const int x = test::InkBox(image).left() + 1;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) == 0xFF00FF00u) {
            if (top < 0) top = y;
            bottom = y;
        }
    EXPECT_NEAR(bottom - top + 1, (10 + 3 + 2 * 1) * 10, 1);
}

// One line of styled runs and a QR Code of them, framed and filled.
template <TQDXPolyType kType> struct TPolyRenderer {
    using TClass = TQDXPolyText;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXPolyText* item = TQDXFactory::AddBasePolyText(&aLabel, 20000, 20000);
        item->SetPolyType(kType);
        item->SetPenWidth(0.3f);
        item->SetPaddingX(1);
        item->SetPaddingY(1);
        for (const char* text : {"Lot ", "42"})
            item->AddElement(QString::fromLatin1(text), QString())->SetFontHeight(3);
        item->GetItem(2)->SetBold(true);
        item->CalcValues(2);
        return item;
    }
    static void Empty(TClass& aItem) {
        while (aItem.GetItemCount() > 0)
            aItem.Remove(1);
        aItem.CalcValues(2);
    }
};
using TPolyTextLine = TPolyRenderer<TQDXPolyType::poText>;
using TPolyTextQR = TPolyRenderer<TQDXPolyType::poQR>;
INSTANTIATE_TYPED_TEST_SUITE_P(PolyText, RendererSuite, TPolyTextLine);
INSTANTIATE_TYPED_TEST_SUITE_P(PolyTextQR, RendererSuite, TPolyTextQR);

} // namespace
} // namespace qdx::vcl
