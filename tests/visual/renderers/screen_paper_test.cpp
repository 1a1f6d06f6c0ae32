#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/level.h"
#include "visual/renderers/paragraph.h"
#include "visual/renderers/text.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;

constexpr int32_t kSheetDpi = 300;

// Texts alone (no box, no shape) drawn for the preview and printed at 300 dpi land in the same
// box: a printed text placed by its baseline instead of its top would move by the ascent.
class ScreenPaperTest : public ::testing::TestWithParam<TQDXAngle> {
protected:
    void SetUp() override { test::UseGui(); }

    void ExpectSameInk(TQDXBaseItem& aItem, const char* aKind) {
        const QRect screen = test::InkBox(fPass.Raster(aItem, dsPreview, 700, kSheetDpi));
        const QRect paper = test::InkBox(fPass.Raster(aItem, dsPrint, 700, kSheetDpi));
        ASSERT_FALSE(screen.isEmpty()) << aKind;
        for (const auto& [s, p] :
             {std::pair{screen.left(), paper.left()}, std::pair{screen.top(), paper.top()},
              std::pair{screen.right(), paper.right()}, std::pair{screen.bottom(), paper.bottom()}})
            EXPECT_NEAR(s, p, 2) << aKind << " " << Ord(GetParam());
    }

    // One label a kind: each test looks at its own item's ink alone.
    test::TVisualLabel fTextLabel, fParaLabel, fLevelLabel;
    test::TRenderPass fPass;
};

TEST_P(ScreenPaperTest, TextParagraphAndCaptionLandAlike) {
    TQDXText* text = TQDXFactory::AddBaseText(&fTextLabel, 30000, 30000);
    text->SetFontName(QStringLiteral("Liberation Sans"));
    text->SetFontHeight(4);
    text->SetText(QStringLiteral("Ship 42g"));
    text->SetPaddingX(1);
    text->SetAngle(GetParam());
    ExpectSameInk(*text, "text");

    TQDXParagraph* para = TQDXFactory::AddBaseParagraph(&fParaLabel, 10000, 10000, 35000, 25000);
    para->SetPenWidth(0);
    para->SetFilled(false);
    para->SetFontName(QStringLiteral("Liberation Sans"));
    para->SetFontHeight(3);
    para->SetPaddingX(1);
    para->SetText(QStringLiteral("Keep dry"));
    para->SetAngle(GetParam());
    para->CalcValues(1);
    ExpectSameInk(*para, "paragraph");

    TQDXLevel* level = TQDXFactory::AddBaseLevel(&fLevelLabel, 30000, 30000, 15000);
    level->SetPenWidth(0);
    level->SetFilled(false);
    level->SetValue(0);
    level->SetFontName(QStringLiteral("Liberation Sans"));
    level->SetText(QStringLiteral("Tank"));
    level->SetAngle(GetParam());
    ExpectSameInk(*level, "caption");
}

INSTANTIATE_TEST_SUITE_P(QuarterTurns, ScreenPaperTest,
                         ::testing::Values(TQDXAngle::ag0, TQDXAngle::ag90, TQDXAngle::ag180,
                                           TQDXAngle::ag270));

} // namespace
} // namespace qdx::vcl
