/*
 * Checks how a level gauge turns its value into shapes: a fluid disc that shows background, a
 * segment or the whole value, and a radial arc whose sweep follows the fraction. The first test
 * feeds GaugeShape plain numbers. The others share one fixture, which places a single level in a
 * label, records what a draw state paints and picks out shapes by fill colour or captions by text.
 * Two tests bind the level to JSON records and compare what is painted with what the item itself
 * holds. The level also joins the shared typed renderer suite at the end.
 */
#include "json_record_visual.h"
#include "renderer_suite.h"
#include "support/visual/gui.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "visual/component/factory.h"
#include "visual/renderers/level.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;
using enum TQDXLevelType;

constexpr int32_t kLevelDpi = 254; // 10 pixels a millimetre
// Opaque and different from each other, because Filled tells the background from the value by
// exact colour alone.
constexpr TAlphaColor kLevelBack = 0xFF0000FF;
constexpr TAlphaColor kLevelValue = 0xFFFFD700;

TEST(GaugeShapeTest, FractionIsClampedAndAMissingMaximumKeepsItsMeaning) {
    struct Case {
        TQDXLevelType type;
        float value, maximum, gap;
        float sweep;
        bool full, level, arc;
    };
    const Case cases[] = {
        {ltRadialHorz, 50, 100, 90, 135, false, false, true},
        {ltRadialVert, 5, 0, 90, 270, false, false, true},
        {ltRadialHorz, 150, 100, 30, 330, false, false, true},
        {ltRadialHorz, -5, 100, 0, 0, false, false, false},
        {ltFluidVert, 5, 0, 0, 180, false, false, false},
        {ltFluidVert, 150, 100, 0, 360, true, false, false},
        {ltFluidHorz, 100, 100, 0, 360, true, false, false},
        {ltFluidHorz, 40, 100, 0, 0, false, true, false},
        {ltFluidVert, -5, 100, 0, 0, false, false, false},
        {ltFluidVert, 0, 100, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        const TGaugeShape s = GaugeShape(c.type, c.value, c.maximum, c.gap);
        // A partly filled or empty fluid row has its sweep column left uncompared; just its three
        // flags count.
        if (c.type == ltRadialHorz || c.type == ltRadialVert || c.full) {
            // Compared without its sign, so the direction of the sweep is not pinned here.
            EXPECT_NEAR(std::abs(s.fAngleS), c.sweep, 1e-3) << Ord(c.type) << c.value;
        }
        EXPECT_EQ(s.fFull, c.full) << Ord(c.type) << c.value;
        EXPECT_EQ(s.fLevel, c.level) << Ord(c.type) << c.value;
        EXPECT_EQ(s.fArc, c.arc) << Ord(c.type) << c.value;
    }
}

class LevelRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        // Centre (30, 30) mm, radius 20 mm: pixels 100 to 500 both ways.
        fLevel = TQDXFactory::AddBaseLevel(&fLabel, 30000, 30000, 20000);
        fLevel->SetFontName(QStringLiteral("Liberation Sans"));
        fLevel->SetPenWidth(0.5f);
        fLevel->SetFilled(true);
        fLevel->SetBackColor(kLevelBack);
        fLevel->SetValueColor(kLevelValue);
        // A level rising from the bottom.
        fLevel->SetLevelType(ltFluidHorz);
    }

    // The boxes of the shapes filled with aColor.
    std::vector<QRectF> Filled(TQDXDrawState aState, TAlphaColor aColor) {
        // Paths are mapped through their transform before the box is taken, so boxes are in page
        // pixels and can be compared with 100 to 500. Each call records a new pass and so sees the
        // value and data record current at that moment.
        std::vector<QRectF> boxes;
        for (const test::TPainted& p : fPass.Record(*fLevel, aState, kLevelDpi))
            if (p.fText.isEmpty() && p.fBrush.style() != Qt::NoBrush &&
                p.fBrush.color().rgba() == aColor)
                boxes.push_back(p.fTransform.map(p.fPath).boundingRect());
        return boxes;
    }
    QStringList Captions(TQDXDrawState aState) {
        QStringList texts;
        for (const test::TPainted& p : fPass.Record(*fLevel, aState, kLevelDpi))
            if (!p.fText.isEmpty()) texts << p.fText;
        return texts;
    }

    test::TVisualLabel fLabel;
    TQDXLevel* fLevel = nullptr;
    test::TRenderPass fPass;
};

TEST_F(LevelRendererTest, FluidShowsBackgroundSegmentOrWholeValue) {
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        fLevel->SetValue(0);
        EXPECT_EQ(Filled(state, kLevelBack).size(), 1u) << Ord(state);
        EXPECT_TRUE(Filled(state, kLevelValue).empty()) << Ord(state);

        fLevel->SetValue(100);
        EXPECT_TRUE(Filled(state, kLevelBack).empty()) << Ord(state);
        ASSERT_EQ(Filled(state, kLevelValue).size(), 1u) << Ord(state);
        // The whole disc: twice the 20 mm radius at 10 pixels a millimetre is 400.
        EXPECT_NEAR(Filled(state, kLevelValue)[0].height(), 400, 1) << Ord(state);

        // A quarter full: the segment under a chord, a quarter of the height from the bottom.
        fLevel->SetValue(25);
        const auto level = Filled(state, kLevelValue);
        ASSERT_EQ(level.size(), 1u) << Ord(state);
        EXPECT_NEAR(level[0].bottom(), 500, 1) << Ord(state);
        EXPECT_NEAR(level[0].height(), 100, 2) << Ord(state);
    }
}

TEST_F(LevelRendererTest, RadialArcFollowsTheFraction) {
    fLevel->SetLevelType(ltRadialHorz);
    fLevel->SetAngleGap(90);
    fLevel->SetValue(50);
    // Recorded before the angles are read from the item; the painted shapes are not looked at.
    fPass.Record(*fLevel, dsPreview, kLevelDpi);
    EXPECT_NEAR(fLevel->AngleS(), 135, 1e-3);
    EXPECT_NEAR(fLevel->AngleF(), 135, 1e-3);
    // Without a maximum the arc takes all 270 degrees the gap leaves, although the value is just
    // 5.
    fLevel->SetMaximum(0);
    fLevel->SetValue(5);
    fPass.Record(*fLevel, dsPreview, kLevelDpi);
    EXPECT_NEAR(fLevel->AngleS(), 270, 1e-3);
}

TEST_F(LevelRendererTest, BoundGaugeShowsEachRecordWhileTheItemKeepsItsValues) {
    fLevel->SetData(TQDXFillType::ftNone, QStringLiteral("{Fill"), QString());
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"Fill": 20}, {"Fill": 80})"));
    const float keptValue = fLevel->ValData();
    const QString keptText = fLevel->PText();
    const auto designRecord = [this] {
        QByteArray record;
        TBinaryWriter writer(record);
        fLevel->WriteData(writer);
        return record;
    };
    // The item's serialised bytes from before any printing: comparing them again after each record
    // catches a stored field that printing changed, beyond the value and text compared on their
    // own.
    const QByteArray design = designRecord();
    for (const float fill : {20.0f, 80.0f}) {
        const auto level = Filled(dsPrint, kLevelValue);
        ASSERT_EQ(level.size(), 1u) << fill;
        // A fill of 20 gives 80 pixels of the 400, a fill of 80 gives 320.
        EXPECT_NEAR(level[0].height(), 400 * fill / 100, 3) << fill;
        EXPECT_EQ(Captions(dsPrint), QStringList{QString::number(fill)});
        EXPECT_EQ(fLevel->ValData(), keptValue);
        EXPECT_EQ(fLevel->PText(), keptText);
        EXPECT_EQ(designRecord(), design) << fill;
        // The record moves on here and not while printing: Filled and Captions each print once per
        // round and must show the same record.
        fLabel.Data()->Next();
    }
}

TEST_F(LevelRendererTest, ExportShowsTheMergedRecordLikeThePreview) {
    fLevel->SetText(QStringLiteral("Tank"));
    fLevel->SetData(TQDXFillType::ftNone, QStringLiteral("{Fill"), QString());
    test::UseVisualRecords(fLabel, QStringLiteral(R"({"Fill": 80})"));
    // Merges the record into the item, whose PText the preview and export must then show.
    fLevel->FillData(false);
    for (TQDXDrawState state : {dsPreview, dsExport}) {
        EXPECT_EQ(Captions(state), QStringList{fLevel->PText()}) << Ord(state);
        ASSERT_EQ(Filled(state, kLevelValue).size(), 1u) << Ord(state);
        EXPECT_NEAR(Filled(state, kLevelValue)[0].height(), 320, 3) << Ord(state);
    }
    EXPECT_EQ(Captions(dsLabel), QStringList{fLevel->DText()});
    // The label state keeps to the design: half of the 400 pixels, not the 320 of the merged
    // record.
    EXPECT_NEAR(Filled(dsLabel, kLevelValue)[0].height(), 200, 3);
}

// What RendererSuite needs to run on a level: the class, a sample that has a fill, a value and a
// caption, and a way to take the caption away.
struct TLevelRenderer {
    using TClass = TQDXLevel;
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXLevel* level = TQDXFactory::AddBaseLevel(&aLabel, 30000, 30000, 15000);
        level->SetFontName(QStringLiteral("Liberation Sans"));
        level->SetPenWidth(0.5f);
        level->SetFilled(true);
        level->SetValue(40);
        level->SetText(QStringLiteral("Tank"));
        return level;
    }
    static void Empty(TClass& aItem) { aItem.SetText(QString()); }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Level, RendererSuite, TLevelRenderer);

} // namespace
} // namespace qdx::vcl
