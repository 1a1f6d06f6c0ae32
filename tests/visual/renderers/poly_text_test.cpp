/*
 * Checks an item made of text runs that are painted one after another as a line or joined into the
 * code of one symbol. MakePoly builds the item without fill or frame and lays it out with
 * CalcValues(2). The tests then change a property, usually lay the item out again, and pass it to
 * fPass, which gives an image or a list of painted entries. Images are measured by their ink or
 * decoded back to text, while the entries tell where each run starts and which way it points. At
 * the end the same class goes through RendererSuite, once as text and once as a QR Code.
 */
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

// Items are made on fLabel and no test deletes them; the raw pointers are used only inside the
// test body, while fLabel is alive.
class PolyTextRendererTest : public ::testing::Test {
protected:
    // Qt needs a QGuiApplication for fonts and text painting, so this comes before a test body
    // makes its first run.
    void SetUp() override { test::UseGui(); }

    // Runs are added in the order given, and an empty list gives an item without any run. The font
    // settings go to the runs alone, so the item itself keeps its own defaults.
    TQDXPolyText* MakePoly(TQDXPolyType aType, std::initializer_list<const char*> aRuns) {
        TQDXPolyText* item = TQDXFactory::AddBasePolyText(&fLabel, 30000, 30000);
        // Without fill and frame, the ink measured later comes from the text or the symbol alone.
        item->SetFilled(false);
        item->SetPenWidth(0);
        item->SetPolyType(aType);
        for (const char* run : aRuns) {
            // The literals hold accented letters in some cases, so they are read as UTF-8.
            TQDXDataPoly* r = item->AddElement(QString::fromUtf8(run), QString());
            r->SetFontName(QStringLiteral("Liberation Sans"));
            r->SetFontHeight(3);
        }
        if (aType == TQDXPolyType::poBarcode) {
            // Code set B carries letters, digits and parentheses, which the joined codes such as
            // "A(01)BC" need.
            item->SetCodeType(TQDXBarType::btCODE128B);
            item->SetBarWidth(0.3f);
        } else if (aType != TQDXPolyType::poText) {
            item->SetFactor(1); // square modules
            item->SetBarWidth(0.5f);
        }
        // Lays the item out with its runs in place; the tests read widths, bounds and the joined
        // code after this.
        item->CalcValues(2);
        return item;
    }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

TEST_F(PolyTextRendererTest, FactoryFormsPlaceTheAnchor) {
    // This form takes thousandths of a millimetre, so the anchor is 1 mm across and 2 mm down.
    // With no runs yet, points 1 and 2 coincide.
    TQDXPolyText* base = TQDXFactory::AddBasePolyText(&fLabel, 1000, 2000);
    EXPECT_EQ(base->GetPoint(1).bX(), base->GetPoint(2).bX());
    EXPECT_EQ(base->GetPoint(1).bY(), base->GetPoint(2).bY());
    EXPECT_EQ(base->GetPoint(1).bX(), TQDXPto::DefineBase(1000, 2000).bX());
    // This form takes the label's own units, so the expected point is worked out with
    // fLabel.Units().
    TQDXPolyText* unit = TQDXFactory::AddPolyText(&fLabel, 5, 6);
    EXPECT_EQ(unit->GetPoint(1).bX(), TQDXPto::Define(5, 6, fLabel.Units()).bX());
    EXPECT_EQ(unit->GetPoint(1).bY(), TQDXPto::Define(5, 6, fLabel.Units()).bY());
    // The component's slot makes one through the renderer table's class.
    EXPECT_NE(dynamic_cast<TQDXPolyText*>(CreateRenderer(&fLabel, TQDXItemType::itPolyText, false)),
              nullptr);
}

TEST_F(PolyTextRendererTest, RunsJoinWithTheirPrefixes) {
    TQDXPolyText* item = MakePoly(TQDXPolyType::poBarcode, {"A", "B", "C"});
    // Runs are numbered from 1, so this is "B". Its prefix gets parentheses and stands before its
    // own text: "A" + "(01)B" + "C".
    item->GetItem(2)->SetIA(QStringLiteral("01"));
    item->GetItem(2)->SetAddPar(true);
    item->CalcValues(2);
    EXPECT_EQ(item->GetCode(), QStringLiteral("A(01)BC"));
    EXPECT_EQ(item->BarCode(), QByteArray("A(01)BC"));
    EXPECT_TRUE(item->IsValid());
}

TEST_F(PolyTextRendererTest, BarcodeWithoutRunsFallsBackToThreeMillimetreArial) {
    // With no run to take a font from, the item must report its fallback; MakePoly's "Liberation
    // Sans" never reaches it.
    TQDXPolyText* item = MakePoly(TQDXPolyType::poBarcode, {});
    EXPECT_FLOAT_EQ(item->GetFontHeight(), 3.0f);
    EXPECT_EQ(item->GetFontName(), QStringLiteral("Arial"));
}

TEST_F(PolyTextRendererTest, TextRunsWidenTheBoxAndTurnWithIt) {
    TQDXPolyText* item = MakePoly(TQDXPolyType::poText, {"Ab", "Cd"});
    // Runs stand side by side, so the box is as wide as their widths together: 4000 and 4500 would
    // give 8500.
    const int32_t w = item->GetItem(1)->BaseWidth() + item->GetItem(2)->BaseWidth();
    EXPECT_GT(item->GetItem(1)->BaseWidth(), 0);
    const TQDXRect& b = item->BoundsRect();
    EXPECT_EQ(b.Right - b.Left, int64_t(w));
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        // The pass for the state before leaves the item at ag90, so the angle is put back first.
        item->SetAngle(TQDXAngle::ag0);
        const QRect flat = test::InkBox(fPass.Raster(*item, state, 800, 300));
        item->SetAngle(TQDXAngle::ag90);
        item->CalcValues(2);
        const QRect turned = test::InkBox(fPass.Raster(*item, state, 800, 300));
        ASSERT_FALSE(flat.isEmpty());
        EXPECT_GT(flat.width(), flat.height()) << int(Ord(state));
        EXPECT_GT(turned.height(), turned.width()) << int(Ord(state));
        // A quarter turn swaps the axes, so the turned height is held against the flat width. At
        // 300 dpi the 6 pixels allowed are about half a millimetre.
        EXPECT_NEAR(turned.height(), flat.width(), 6) << int(Ord(state));
    }
}

// The initializer_list only refers to its strings' array. That array lives as long as the braced
// table of cases it is written in, so a copy of a case must not outlive the table.
struct DecodeCase {
    TQDXPolyType type;
    ZXing::BarcodeFormat format;
    std::initializer_list<const char*> runs;
};

// Every symbol kind drawn and printed at each quarter turn and each horizontal alignment reads
// back as the joined runs.
TEST_F(PolyTextRendererTest, SymbolsDecodeToTheJoinedRuns) {
    // The accented rows check that text outside ASCII survives encoding and reading. With 4
    // angles, 3 alignments and 2 states, each row is read 24 times, 120 readings in all.
    const DecodeCase cases[] = {
        {TQDXPolyType::poQR, ZXing::BarcodeFormat::QRCode, {"Poly ", "QR"}},
        {TQDXPolyType::poQR, ZXing::BarcodeFormat::QRCode, {"Crème ", "brûlée"}},
        {TQDXPolyType::poDataMatrix, ZXing::BarcodeFormat::DataMatrix, {"Poly ", "DM"}},
        {TQDXPolyType::poDataMatrix, ZXing::BarcodeFormat::DataMatrix, {"Façade ", "été"}},
        {TQDXPolyType::poBarcode, ZXing::BarcodeFormat::Code128, {"AB", "12"}},
    };
    for (const DecodeCase& c : cases) {
        TQDXPolyText* item = MakePoly(c.type, c.runs);
        // The expected text is what the item itself joined, as UTF-8, taken once because turning
        // and aligning must not change it.
        const std::string joined = item->GetCode().toStdString();
        for (TQDXAngle angle :
             {TQDXAngle::ag0, TQDXAngle::ag90, TQDXAngle::ag180, TQDXAngle::ag270})
            for (TQDXHorzAlign horz :
                 {TQDXHorzAlign::haLeft, TQDXHorzAlign::haCenter, TQDXHorzAlign::haRight}) {
                item->SetAngle(angle);
                item->SetHorzAlign(horz);
                // Angle and alignment are set before the layout, so both states below paint the
                // same arrangement.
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
    // Starts as a valid Code 128 and is then switched to EAN-13, which takes digits only, so "ABC"
    // cannot be encoded.
    TQDXPolyText* item = MakePoly(TQDXPolyType::poBarcode, {"ABC"});
    item->SetCodeType(TQDXBarType::btEAN13);
    // The fill is switched on too, and the print must still leave no ink.
    item->SetFilled(true);
    item->CalcValues(2);
    EXPECT_FALSE(item->IsValid());
    EXPECT_TRUE(test::InkBox(fPass.Raster(*item, dsPrint, 800, 300)).isEmpty());
    // The rejected text stays in the item and can still be read.
    EXPECT_EQ(item->BarCode(), QByteArray("ABC"));
}

// The printed box across the bars: the bars, the first run's font height for the digits and the
// padding on both sides, also when the item is turned.
TEST_F(PolyTextRendererTest, BarcodeBoxHoldsBarsDigitsAndPaddings) {
    TQDXPolyText* item = MakePoly(TQDXPolyType::poBarcode, {"AB12"});
    item->SetFilled(true);
    // Opaque green serves as a marker: the scan below finds the box by looking for exactly this
    // colour.
    item->SetBackColor(0xFF00FF00);
    item->SetPaddingY(1);
    item->SetBarHeight(10);
    for (TQDXAngle angle : {TQDXAngle::ag0, TQDXAngle::ag90}) {
        item->SetAngle(angle);
        item->CalcValues(2);
        const QImage image = fPass.Raster(*item, dsPrint, 1200, 254); // 10 pixels a millimetre
        const bool turned = angle == TQDXAngle::ag90;
        const QRect ink = test::InkBox(image);
        // If no green is found both stay at -1, the extent comes out as 1, and the check against
        // 150 fails.
        int first = -1, last = -1;
        const int across = turned ? image.width() : image.height();
        for (int i = 0; i < across; ++i) {
            // Scans one pixel inside the ink's edge: down a column at the left when upright, along
            // a row at the top when turned. Only the first and last green pixel count, so bars or
            // digits in between do no harm.
            const QRgb p = turned ? image.pixel(i, ink.top() + 1) : image.pixel(ink.left() + 1, i);
            // An exact match leaves out edge pixels blended with the paper.
            if (p != 0xFF00FF00u) continue;
            if (first < 0) first = i;
            last = i;
        }
        // Bar height 10, font height 3 and two paddings of 1 make 15 mm, which is 150 pixels.
        EXPECT_NEAR(last - first + 1, (10 + 3 + 2 * 1) * 10, 1) << int(Ord(angle));
    }
}

// The ink of the pixels painted in aColor.
QRect PolyInkOf(const QImage& aImage, QRgb aColor) {
    // Starts as a null rectangle, which a union ignores, and is returned that way when no pixel
    // matches.
    QRect box;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x) {
            const QRgb p = aImage.pixel(x, y);
            // The limits drop the pale edges of smoothed glyphs: red half mixed with white is
            // about (255, 128, 128), and its green of 128 is not below 96.
            const bool red = qRed(p) > 160 && qGreen(p) < 96 && qBlue(p) < 96;
            const bool blue = qBlue(p) > 160 && qGreen(p) < 96 && qRed(p) < 96;
            // Opaque red asks for the red pixels; any other value of aColor asks for the blue
            // ones.
            if (aColor == 0xFFFF0000u ? red : blue) box |= QRect(x, y, 1, 1);
        }
    return box;
}

// Centred, each run of a line of two heights moves up by half its own height from where it
// stands at the top; at the bottom by its whole height.
TEST_F(PolyTextRendererTest, EachRunCentresOnItsOwnHalfHeight) {
    TQDXPolyText* item = MakePoly(TQDXPolyType::poText, {"Hg", "Hg"});
    item->GetItem(1)->SetFontColor(0xFFFF0000);
    item->GetItem(2)->SetFontColor(0xFF0000FF);
    // The first run keeps a height of 3, so the two runs differ by a factor of three, and a shift
    // shared by the whole line would fail for one of them.
    item->GetItem(2)->SetFontHeight(9);
    item->SetPaddingY(0);
    constexpr int dpi = 254;
    // Sets the alignment, lays out again and returns the ink of one run, told apart by its colour.
    const auto at = [&](TQDXVertAlign aVert, QRgb aColor) {
        item->SetVertAlign(aVert);
        item->CalcValues(2);
        return PolyInkOf(fPass.Raster(*item, dsPreview, 800, dpi), aColor);
    };
    for (const auto& [color, run] : {std::pair{0xFFFF0000u, 1}, std::pair{0xFF0000FFu, 2}}) {
        // From thousandths of a millimetre to pixels: a BaseHeight of 3000 is 3 mm, and 254 dpi
        // gives 30 pixels.
        const double h = item->GetItem(run)->BaseHeight() / 1000.0 * dpi / 25.4;
        const QRect top = at(TQDXVertAlign::vaTop, color);
        const QRect centre = at(TQDXVertAlign::vaCenter, color);
        const QRect bottom = at(TQDXVertAlign::vaBottom, color);
        ASSERT_FALSE(top.isEmpty()) << run;
        // With a height of 30 pixels the run stands 15 higher when centred and 30 higher at the
        // bottom. The page's y grows downwards, so moving up makes top() smaller and the
        // difference positive.
        EXPECT_NEAR(top.top() - centre.top(), h / 2, 1.5) << run;
        EXPECT_NEAR(top.top() - bottom.top(), h, 1.5) << run;
        // Vertical alignment must not move a run along the line.
        EXPECT_EQ(top.left(), centre.left()) << run;
    }
}

// Printed at a quarter turn, each run is turned and the next starts where the one before ends,
// upwards on the paper: the step that is to the right at ag0.
TEST_F(PolyTextRendererTest, PrintedTurnedRunsFollowEachOtherUpwards) {
    TQDXPolyText* item = MakePoly(TQDXPolyType::poText, {"Lot ", "42", "x"});
    // Lays the item out at the angle, prints it, and returns for each painted text its start on
    // the page and its transform.
    const auto origins = [&](TQDXAngle aAngle) {
        item->SetAngle(aAngle);
        item->CalcValues(2);
        std::vector<QPointF> points;
        std::vector<QTransform> turns;
        // Entries without text are passed over, so the two lists hold runs only, in painting
        // order.
        for (const test::TPainted& p : fPass.Record(*item, dsPrint, 300))
            if (!p.fText.isEmpty()) {
                // fAt is in the painter's own coordinates; the transform brings it to page pixels,
                // where flat and turned starts can be compared.
                points.push_back(p.fTransform.map(p.fAt));
                turns.push_back(p.fTransform);
            }
        return std::pair{points, turns};
    };
    const auto [flat, flatTurns] = origins(TQDXAngle::ag0);
    const auto [turned, turnedTurns] = origins(TQDXAngle::ag90);
    // One entry per run is required here because the loop below indexes up to 2.
    ASSERT_EQ(flat.size(), 3u);
    ASSERT_EQ(turned.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        const double step = flat[i].x() - flat[i - 1].x();
        EXPECT_GT(step, 0) << i;
        EXPECT_NEAR(flat[i].y(), flat[i - 1].y(), 0.5) << i;
        // Page y grows downwards, so a step of 40 pixels to the right at ag0 must show as about
        // -40 in y.
        EXPECT_NEAR(turned[i].y() - turned[i - 1].y(), -step, 1) << i;
        EXPECT_NEAR(turned[i].x(), turned[i - 1].x(), 0.5) << i;
        // Turned a quarter counter-clockwise: the text's x axis points up the paper.
        const QPointF axis = turnedTurns[i].map(QPointF(1, 0)) - turnedTurns[i].map(QPointF(0, 0));
        // Subtracting the mapped origin removes the translation and leaves only the direction of
        // the text.
        EXPECT_NEAR(axis.x(), 0, 1e-6) << i;
        EXPECT_LT(axis.y(), 0) << i;
    }
}

// One line of styled runs and a QR Code of them, framed and filled.
template <TQDXPolyType kType> struct TPolyRenderer {
    using TClass = TQDXPolyText;
    // The suite calls this for each label it sets up and expects an item that prints something.
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXPolyText* item = TQDXFactory::AddBasePolyText(&aLabel, 20000, 20000);
        item->SetPolyType(kType);
        item->SetPenWidth(0.3f);
        item->SetPaddingX(1);
        item->SetPaddingY(1);
        for (const char* text : {"Lot ", "42"})
            item->AddElement(QString::fromLatin1(text), QString())->SetFontHeight(3);
        // Bold on the second run alone gives the line two different styles.
        item->GetItem(2)->SetBold(true);
        item->CalcValues(2);
        return item;
    }
    // The suite detects this function and adds a case for an emptied item. Runs close up after a
    // removal, so removing number 1 until the count is 0 clears them all.
    static void Empty(TClass& aItem) {
        while (aItem.GetItemCount() > 0)
            aItem.Remove(1);
        aItem.CalcValues(2);
    }
};
using TPolyTextLine = TPolyRenderer<TQDXPolyType::poText>;
using TPolyTextQR = TPolyRenderer<TQDXPolyType::poQR>;
// Both instantiations use TQDXPolyText, which the suite's set of classes holds once. GoogleTest
// needs a different prefix for each.
INSTANTIATE_TYPED_TEST_SUITE_P(PolyText, RendererSuite, TPolyTextLine);
INSTANTIATE_TYPED_TEST_SUITE_P(PolyTextQR, RendererSuite, TPolyTextQR);

} // namespace
} // namespace qdx::vcl
