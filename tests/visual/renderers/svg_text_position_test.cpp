// Where each kind's SVG puts its texts when librsvg draws it, against the item drawn by its
// renderer at the same resolution: the texts' ink boxes agree within two pixels at 300 dpi.
// librsvg 2.54 honours neither alignment-baseline nor dominant-baseline and sets every text on
// its alphabetic baseline at y, so the writers put y there themselves.

#include "runtime/model/dim_style.h"
#include "runtime/symbols/lib_symbol.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "svg_overlay.h"
#include "visual/component/factory.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/level.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/poly_text.h"
#include "visual/renderers/rich_text.h"
#include "visual/renderers/symbol.h"
#include "visual/renderers/text.h"

#include <functional>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int kSvgTextDpi = 300;
constexpr int kSvgTextSheet = 1000; // pixels, about 85 mm
constexpr QRgb kTextBlue = 0xFF0000FF;

bool SvgTextOpaque(const QImage& aImage, int x, int y) {
    return x >= 0 && y >= 0 && x < aImage.width() && y < aImage.height() &&
           qAlpha(aImage.pixel(x, y)) >= 128;
}

// The box of the pixels drawn in the text's colour; edges blended with other ink are left out
// alike on both sides.
QRect BlueInkBox(const QImage& aImage) {
    QRect box;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x) {
            const QRgb p = aImage.pixel(x, y);
            if (qAlpha(p) >= 128 && qBlue(p) > 160 && qRed(p) < 96 && qGreen(p) < 96)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The box of the ink that lies away from the item's shapes (its SVG without texts): the texts
// of a kind that draws them in its shapes' colour.
QRect InkOffShapes(const QImage& aImage, const QImage& aShapes) {
    constexpr int reach = 2;
    QRect box;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x) {
            if (!SvgTextOpaque(aImage, x, y)) continue;
            bool shape = false;
            for (int dy = -reach; dy <= reach && !shape; ++dy)
                for (int dx = -reach; dx <= reach && !shape; ++dx)
                    shape = SvgTextOpaque(aShapes, x + dx, y + dy);
            if (!shape) box |= QRect(x, y, 1, 1);
        }
    return box;
}

struct TSvgTextCase {
    const char* fName;
    std::function<TQDXBaseItem*(test::TVisualLabel&)> fMake;
    bool fByColour; // texts told apart by colour, else by lying off the shapes
};

// A text with ascender, descender and accent, so its ink spans the font's whole height.
TQDXBaseItem* BlueText(test::TVisualLabel& aLabel, TQDXVertAlign aVert) {
    TQDXText* t = TQDXFactory::AddBaseText(&aLabel, 20000, 30000);
    t->SetFontName(QStringLiteral("Liberation Sans"));
    t->SetFontHeight(8);
    t->SetFontColor(kTextBlue);
    t->SetVertAlign(aVert);
    t->SetText(QStringLiteral("Hamburg Ägypt"));
    t->CalcValues(1);
    return t;
}

// A kind that wraps its text into lines, with a sentence in blue.
template <class TItem> TQDXBaseItem* BlueSentence(TItem* aItem) {
    aItem->SetFontName(QStringLiteral("Liberation Sans"));
    aItem->SetFontColor(kTextBlue);
    aItem->SetText(QStringLiteral("Keep dry and away from the sun"));
    aItem->CalcValues(1);
    return aItem;
}

// A dimension in the label's active style, its text in blue.
TQDXBaseItem* BlueDim(TQDXDim* aDim, test::TVisualLabel& aLabel, TQDXTextPos aPos) {
    TQDXDimStyle& style = *aLabel.GetActiveDimStyle();
    style.SetFontName(QStringLiteral("Liberation Sans"));
    style.SetFontColor(kTextBlue);
    style.SetTextPos(aPos);
    aDim->CalcValues(2);
    return aDim;
}

TQDXBaseItem* BlueArrowLine(test::TVisualLabel& aLabel, TQDXTextPos aPos) {
    TQDXArrowLine* a = TQDXFactory::AddBaseArrowLine(&aLabel, 10000, 40000, 60000, 20000);
    a->SetFontName(QStringLiteral("Liberation Sans"));
    a->SetFontColor(kTextBlue);
    a->SetTextPos(aPos);
    a->SetText(QStringLiteral("Hamburg Ägypt"));
    a->CalcValues(2);
    return a;
}

TQDXBaseItem* BluePackage(test::TVisualLabel& aLabel, TQDXPackageStyle aStyle,
                          const QString& aNotation) {
    TQDXPackage* p = TQDXFactory::AddBasePackage(&aLabel, 10000, 10000, 60000, 40000);
    p->SetFontColor(kTextBlue);
    p->SetStyle(aStyle);
    if (!aNotation.isEmpty()) p->SetDat(aNotation);
    p->CalcValues(2);
    return p;
}

const TSvgTextCase kSvgTextCases[] = {
    {"text top", [](test::TVisualLabel& aLabel) { return BlueText(aLabel, TQDXVertAlign::vaTop); },
     true},
    {"text centre",
     [](test::TVisualLabel& aLabel) { return BlueText(aLabel, TQDXVertAlign::vaCenter); }, true},
    {"text bottom",
     [](test::TVisualLabel& aLabel) { return BlueText(aLabel, TQDXVertAlign::vaBottom); }, true},
    {"paragraph",
     [](test::TVisualLabel& aLabel) -> TQDXBaseItem* {
         TQDXParagraph* p = TQDXFactory::AddBaseParagraph(&aLabel, 10000, 10000, 40000, 20000);
         p->SetFontHeight(4);
         return BlueSentence(p);
     },
     true},
    {"barcode digits",
     [](test::TVisualLabel& aLabel) -> TQDXBaseItem* {
         TQDXBarcode* b = TQDXFactory::AddBaseBarcode(&aLabel, 10000, 10000, "590123412345",
                                                      TQDXBarType::btEAN13);
         b->SetCheckSum(true);
         b->SetFilled(false); // a background would count as shape under the digits
         b->SetFontName(QStringLiteral("Liberation Sans"));
         b->CalcValues(2);
         return b;
     },
     false},
    {"level",
     [](test::TVisualLabel& aLabel) -> TQDXBaseItem* {
         TQDXLevel* l = TQDXFactory::AddBaseLevel(&aLabel, 30000, 30000, 15000);
         l->SetFontName(QStringLiteral("Liberation Sans"));
         l->SetFontColor(kTextBlue);
         l->SetValue(40);
         l->SetText(QStringLiteral("Tank"));
         return l;
     },
     true},
    {"nutri",
     [](test::TVisualLabel& aLabel) -> TQDXBaseItem* {
         TQDXNutriScore* n = TQDXFactory::AddBaseNutriScore(&aLabel, 10000, 10000, 40000, 20000);
         n->SetValue(QLatin1Char('C'));
         n->SetTitleColor(kTextBlue);
         n->SetCharColor(kTextBlue);
         // The selected letter's cell grows, and in the SVG its letter with it, while the
         // renderer keeps every letter at one size: that letter is left out.
         n->SetValueColor(0xFFFF0000);
         return n;
     },
     true},
    // The size table's layout follows the drawn widths of its texts, which the SVG writer
    // cannot measure: the cases leave it out.
    {"package flat",
     [](test::TVisualLabel& aLabel) {
         return BluePackage(aLabel, TQDXPackageStyle::poPartDrillDim, {});
     },
     true},
    {"package box",
     [](test::TVisualLabel& aLabel) {
         return BluePackage(aLabel, TQDXPackageStyle::psWireFrameNoDim,
                            QStringLiteral("w: 50\nl: 40\nh: 30"));
     },
     true},
    {"arrow line above",
     [](test::TVisualLabel& aLabel) { return BlueArrowLine(aLabel, TQDXTextPos::tpAbove); }, true},
    {"arrow line middle",
     [](test::TVisualLabel& aLabel) { return BlueArrowLine(aLabel, TQDXTextPos::tpMiddleRemove); },
     true},
    {"dimension below",
     [](test::TVisualLabel& aLabel) {
         return BlueDim(TQDXFactory::AddBaseDim(&aLabel, 5000, 20000, 45000, 20000, 25000, 30000),
                        aLabel, TQDXTextPos::tpBelow);
     },
     true},
    {"dimension angle",
     [](test::TVisualLabel& aLabel) {
         return BlueDim(TQDXFactory::AddBaseDimAngle(&aLabel, 0, 20000, 10000, 30000, 0, 20000, 0,
                                                     40000, 20000, 40000),
                        aLabel, TQDXTextPos::tpAbove);
     },
     true},
    {"poly text",
     [](test::TVisualLabel& aLabel) -> TQDXBaseItem* {
         TQDXPolyText* p = TQDXFactory::AddBasePolyText(&aLabel, 30000, 30000);
         p->SetPenWidth(0);
         p->SetFilled(false);
         p->SetVertAlign(TQDXVertAlign::vaCenter);
         const std::pair<const char*, float> runs[] = {{"Ham", 3}, {"burg Äg", 6}, {"ypt", 4}};
         for (const auto& [text, height] : runs) {
             TQDXDataPoly* r = p->AddElement(QString::fromUtf8(text), QString());
             r->SetFontName(QStringLiteral("Liberation Sans"));
             r->SetFontHeight(height);
             r->SetFontColor(kTextBlue);
         }
         p->CalcValues(2);
         return p;
     },
     true},
    {"symbol text",
     [](test::TVisualLabel& aLabel) -> TQDXBaseItem* {
         auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("S"), {}, {}, TQDXUnits::unMM, 0, 0);
         symbol->FontName(QStringLiteral("Liberation Sans"))
             .FontHeight(5)
             .FontColor(kTextBlue)
             .Text(10, 10, QStringLiteral("Hamburg Ägypt"), TQDXHorzAlign::haCenter,
                   TQDXVertAlign::vaBottom, 30);
         aLabel.AddSymbol(symbol.release(), true);
         return TQDXFactory::AddBaseSymbol(&aLabel, 20000, 20000);
     },
     true},
    {"flow",
     [](test::TVisualLabel& aLabel) {
         return BlueSentence(TQDXFactory::AddBaseFlow(&aLabel, 10000, 10000, 40000, 20000,
                                                      TQDXFlowType::ftProcess));
     },
     true},
    {"rich text",
     [](test::TVisualLabel& aLabel) {
         TQDXRichText* r = TQDXFactory::AddBaseRichText(&aLabel, 10000, 10000, 40000, 20000);
         r->SetFontHeight(4);
         r->SetPenWidth(0);
         r->SetFilled(false);
         return BlueSentence(r);
     },
     true},
};

class SvgTextPositionTest : public ::testing::TestWithParam<TSvgTextCase> {
protected:
    void SetUp() override { test::UseGui(); }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

TEST_P(SvgTextPositionTest, LibrsvgPutsTheTextsWhereTheRendererDraws) {
    TQDXBaseItem& item = *GetParam().fMake(fLabel);
    const QImage svg = test::RenderItemSvg(item, kSvgTextSheet, kSvgTextDpi);
    ASSERT_FALSE(svg.isNull());
    const QImage drawn = fPass.Raster(item, dsPreview, kSvgTextSheet, kSvgTextDpi);
    QRect inSvg, inDrawing;
    if (GetParam().fByColour) {
        inSvg = BlueInkBox(svg);
        inDrawing = BlueInkBox(drawn);
    } else {
        const QImage shapes = test::RenderItemSvg(item, kSvgTextSheet, kSvgTextDpi, false);
        inSvg = InkOffShapes(svg, shapes);
        inDrawing = InkOffShapes(drawn, shapes);
    }
    ASSERT_FALSE(inDrawing.isEmpty());
    EXPECT_NEAR(inSvg.left(), inDrawing.left(), 2);
    EXPECT_NEAR(inSvg.top(), inDrawing.top(), 2);
    EXPECT_NEAR(inSvg.right(), inDrawing.right(), 2);
    EXPECT_NEAR(inSvg.bottom(), inDrawing.bottom(), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SvgTextPositionTest, ::testing::ValuesIn(kSvgTextCases),
                         [](const auto& aInfo) {
                             QString name = QString::fromLatin1(aInfo.param.fName);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

} // namespace
} // namespace qdx::vcl
