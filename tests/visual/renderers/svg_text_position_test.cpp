// Where each kind's SVG puts its texts when librsvg draws it, against the item drawn by its
// renderer at the same resolution: the texts' ink boxes agree within two pixels at 300 dpi.
// The texts carry their baseline as alignment-baseline and dominant-baseline, but librsvg 2.54
// (this machine's) honours neither and sets every text on its alphabetic baseline at y, so the
// SVG's texts land up to an ascent away from the drawing. Disabled until the SVG writes y at the
// alphabetic baseline itself; run with --gtest_also_run_disabled_tests to see the offsets.

#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "svg_overlay.h"
#include "visual/component/factory.h"
#include "visual/renderers/barcode.h"
#include "visual/renderers/level.h"
#include "visual/renderers/nutri.h"
#include "visual/renderers/package.h"
#include "visual/renderers/paragraph.h"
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
         p->SetFontName(QStringLiteral("Liberation Sans"));
         p->SetFontHeight(4);
         p->SetFontColor(kTextBlue);
         p->SetText(QStringLiteral("Keep dry and away from the sun"));
         p->CalcValues(1);
         return p;
     },
     true},
    {"barcode digits",
     [](test::TVisualLabel& aLabel) -> TQDXBaseItem* {
         TQDXBarcode* b = TQDXFactory::AddBaseBarcode(&aLabel, 10000, 10000, "590123412345",
                                                      TQDXBarType::btEAN13);
         b->SetCheckSum(true);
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
         n->SetValueColor(kTextBlue);
         return n;
     },
     true},
    {"package",
     [](test::TVisualLabel& aLabel) -> TQDXBaseItem* {
         TQDXPackage* p = TQDXFactory::AddBasePackage(&aLabel, 10000, 10000, 60000, 40000);
         p->SetFontColor(kTextBlue);
         return p;
     },
     true},
};

class SvgTextPositionTest : public ::testing::TestWithParam<TSvgTextCase> {
protected:
    void SetUp() override { test::UseGui(); }

    test::TVisualLabel fLabel;
    test::TRenderPass fPass;
};

TEST_P(SvgTextPositionTest, DISABLED_LibrsvgPutsTheTextsWhereTheRendererDraws) {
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
