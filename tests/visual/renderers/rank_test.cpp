/*
 * Checks a rating item that draws a row of marks, some full and the rest empty. Filled and
 * Outlined record one pass and sort its painted entries by brush and pen, so the tests can compare
 * counts and boxes in pixels with sizes worked out by hand. Many tests rely on the item's starting
 * values of five marks, three of them full, and a gap of 1 mm, which the fixture does not set.
 * Later tests compare whole images, between label units and with the SVG picture, and the class
 * then goes through RendererSuite.
 */
#include "json_record_visual.h"
#include "renderer_suite.h"
#include "support/visual/render_pass.h"
#include "support/visual/visual_label.h"
#include "svg_overlay.h"
#include "visual/component/factory.h"
#include "visual/renderers/rank.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using enum TQDXDrawState;
using enum TQDXRankPos;

constexpr int32_t kRankDpi = 254; // 10 pixels a millimetre
// The two colours must differ, since the brush colour is what tells a full mark from an empty one
// in the recorded paint.
constexpr TAlphaColor kFull = 0xFFFFC800;
constexpr TAlphaColor kEmpty = 0xFFDDDDDD;

// fRank is made on fLabel and is the item that Filled and Outlined record; a test that makes a
// second item has to look at that one by other means.
class RankTest : public ::testing::Test {
protected:
    void SetUp() override { fRank = MakeRank(fLabel, 50000, 10000); }

    // Corner (10, 10) mm; gap 1 mm, pen 0.3 mm, filled.
    static TQDXRank* MakeRank(TQDXBaseLabel& aLabel, int64_t aWidth, int64_t aHeight) {
        // Position and size are in thousandths of a millimetre. The label is a parameter so that a
        // test can put an equal item on another label.
        TQDXRank* rank = TQDXFactory::AddBaseRank(&aLabel, 10000, 10000, aWidth, aHeight);
        rank->SetPenWidth(0.3f);
        rank->SetFilled(true);
        rank->SetBackColor(kFull);
        rank->SetEmptyColor(kEmpty);
        return rank;
    }

    // The boxes of the marks filled with aColor, and of every painted mark, in drawing order.
    std::vector<QRectF> Filled(TQDXDrawState aState, TAlphaColor aColor) {
        // Each path is mapped to page pixels before its box is taken. The box is that of the
        // geometry, so the pen's width is not in it.
        std::vector<QRectF> boxes;
        for (const test::TPainted& p : fPass.Record(*fRank, aState, kRankDpi))
            if (p.fBrush.style() != Qt::NoBrush && p.fBrush.color().rgba() == aColor)
                boxes.push_back(p.fTransform.map(p.fPath).boundingRect());
        return boxes;
    }
    // A mark's outline is painted as an entry of its own without a brush, so this counts marks
    // whatever their fill, as long as the pen has a width.
    std::vector<QRectF> Outlined(TQDXDrawState aState) {
        std::vector<QRectF> boxes;
        for (const test::TPainted& p : fPass.Record(*fRank, aState, kRankDpi))
            if (p.fBrush.style() == Qt::NoBrush && p.fPen.style() != Qt::NoPen)
                boxes.push_back(p.fTransform.map(p.fPath).boundingRect());
        return boxes;
    }

    test::TVisualLabel fLabel;
    TQDXRank* fRank = nullptr;
    test::TRenderPass fPass;
};

// The mark numbers, counted from the left or from the top, of the full marks.
std::vector<int> FullPlaces(const std::vector<QRectF>& aFull, const std::vector<QRectF>& aAll,
                            bool aVertical) {
    // Sorts the starts of all marks and looks up each full one. For starts 130, 220, 310, 400, 490
    // with the last three full, the result is {2, 3, 4}.
    std::vector<double> all;
    for (const QRectF& r : aAll)
        all.push_back(aVertical ? r.top() : r.left());
    std::sort(all.begin(), all.end());
    std::vector<int> places;
    // The exact comparison of doubles works because aAll holds copies of the very boxes in aFull.
    // A box missing from aAll would get the place after the last.
    for (const QRectF& r : aFull)
        places.push_back(static_cast<int>(
            std::find(all.begin(), all.end(), aVertical ? r.top() : r.left()) - all.begin()));
    std::sort(places.begin(), places.end());
    return places;
}

TEST_F(RankTest, FullMarksFillTheRowFromItsDirectionsStart) {
    struct Case {
        TQDXRankPos pos;
        uint16_t maximum, position;
        std::vector<int> full;
    };
    // The vertical rows differ in their start: with 2 of 4 full, rpVertLeft fills the two lowest
    // places and rpVertRight the two highest.
    const Case cases[] = {
        {rpHorzLeft, 5, 3, {0, 1, 2}},        {rpHorzRight, 5, 3, {2, 3, 4}},
        {rpVertLeft, 4, 2, {2, 3}},           {rpVertRight, 4, 2, {0, 1}},
        {rpHorzRight, 5, 5, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const bool vertical = c.pos == rpVertLeft || c.pos == rpVertRight;
        // The long side follows the row, so the box is 50 × 10 mm for a horizontal row and 10 × 50
        // mm for a vertical one.
        fRank->SetBaseWidth(vertical ? 10000 : 50000);
        fRank->SetBaseHeight(vertical ? 50000 : 10000);
        fRank->SetRankPos(c.pos);
        fRank->SetMaximum(c.maximum);
        fRank->SetPosition(c.position);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const auto full = Filled(state, kFull);
            // Begins as a copy of the full marks and takes the empty ones after them, so that it
            // holds the whole row.
            auto all = full;
            const auto empty = Filled(state, kEmpty);
            all.insert(all.end(), empty.begin(), empty.end());
            ASSERT_EQ(all.size(), c.maximum) << Ord(c.pos) << Ord(state);
            EXPECT_EQ(FullPlaces(full, all, vertical), c.full) << Ord(c.pos) << Ord(state);
            EXPECT_EQ(Outlined(state).size(), c.maximum) << Ord(c.pos) << Ord(state);
        }
    }
}

TEST_F(RankTest, WideBoxGivesMarksTheHeightLessTwoGapsAndCentresTheRow) {
    // 50 × 10 mm, five marks, gap 1: square marks of 8.8 mm would not fit the 8 mm between the
    // gaps, so they are 8 mm and the row of 44 mm is centred: 13 to 57 mm.
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        // The row fills from the left, so full marks followed by empty ones are in order from left
        // to right. The checks on front(), marks[2] and back() depend on that.
        auto marks = Filled(state, kFull);
        const auto empty = Filled(state, kEmpty);
        marks.insert(marks.end(), empty.begin(), empty.end());
        ASSERT_EQ(marks.size(), 5u);
        for (const QRectF& m : marks) {
            EXPECT_NEAR(m.width(), 80, 1e-3);
            EXPECT_NEAR(m.height(), 80, 1e-3);
            // The box starts at 10 mm and the gap adds 1 mm: 11 mm, or 110 pixels.
            EXPECT_NEAR(m.top(), 110, 1e-3);
        }
        EXPECT_NEAR(marks.front().left(), 130, 1e-3) << Ord(state);
        // Two marks and two gaps after the first: 13 + 2 * (8 + 1) = 31 mm.
        EXPECT_NEAR(marks[2].left(), 310, 1e-3) << Ord(state);
        EXPECT_NEAR(marks.back().right(), 570, 1e-3) << Ord(state);
    }
    // A narrow box keeps the gaps along the row and centres the marks across it.
    fRank->SetBaseHeight(30000);
    const auto tall = Filled(dsPreview, kFull);
    ASSERT_EQ(tall.size(), 3u);
    EXPECT_NEAR(tall[0].left(), 110, 1e-3);
    // Six gaps leave 44 mm of the 50 mm width, and five marks share them: 8.8 mm each. The height
    // is now 30 mm and no longer the limit.
    EXPECT_NEAR(tall[0].width(), 88, 1e-3);
    // The 88-pixel mark is centred in 300 pixels, with 106 above it, so its top is at 206.
    EXPECT_NEAR(tall[0].top(), 100 + (300 - 88) / 2.0, 1e-3);
}

TEST_F(RankTest, ShapesFollowTheMarkType) {
    fRank->SetPosition(1);
    // The first mark of the fixture's row: 8 mm square, starting at 13 mm across and 11 mm down.
    const QRectF box(130, 110, 80, 80);
    struct Case {
        TQDXRankType type;
        QPointF inside, outside;
    };
    // The star's tip at (50 %, 10 %), the rhombus's corners at the sides' middles.
    const Case cases[] = {
        {TQDXRankType::rtSquare, {131, 111}, {129, 111}},
        {TQDXRankType::rtCircle, {170, 112}, {133, 113}},
        {TQDXRankType::rtStar, {170, 120}, {170, 116}},
        {TQDXRankType::rtRhombus, {131, 150}, {140, 120}},
    };
    // The points lie close to each shape's edge. The circle has its centre at (170, 150) and
    // radius 40: (170, 112) is 38 away and inside, (133, 113) about 52 away and outside. The
    // star's tip is at y = 110 + 8 = 118, between the test points at 120 and 116.
    for (const Case& c : cases) {
        fRank->SetRankType(c.type);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const auto& painted = fPass.Record(*fRank, state, kRankDpi);
            ASSERT_FALSE(painted.empty());
            // The first entry painted belongs to the row's first mark, so its box must start where
            // the expected box does.
            const QPainterPath path = painted.front().fTransform.map(painted.front().fPath);
            EXPECT_NEAR(path.boundingRect().left(), box.left(), 1e-3) << Ord(c.type);
            EXPECT_TRUE(path.contains(c.inside)) << Ord(c.type) << Ord(state);
            EXPECT_FALSE(path.contains(c.outside)) << Ord(c.type) << Ord(state);
        }
    }
    // A five-pointed star has ten corners, tips and notches, and the path returns to the first: 11
    // elements.
    EXPECT_EQ(TQDXRank::GetPathStar(box).elementCount(), 11);
}

TEST_F(RankTest, PenWidthZeroFillsOnly) {
    // Without a pen the outlines are gone, and the fills of three full and two empty marks remain.
    fRank->SetPenWidth(0);
    for (TQDXDrawState state : {dsPreview, dsPrint}) {
        EXPECT_TRUE(Outlined(state).empty()) << Ord(state);
        EXPECT_EQ(Filled(state, kFull).size(), 3u) << Ord(state);
        EXPECT_EQ(Filled(state, kEmpty).size(), 2u) << Ord(state);
    }
    // Without its fill a full mark is then not drawn at all.
    fRank->SetFilled(false);
    // The two entries left are the empty marks, whose fill does not depend on SetFilled.
    for (TQDXDrawState state : {dsPreview, dsPrint})
        EXPECT_EQ(fPass.Record(*fRank, state, kRankDpi).size(), 2u) << Ord(state);
}

TEST_F(RankTest, NothingDrawnWithoutFullMarksOrRoomForMarks) {
    const auto nothing = [&](const char* aWhy) {
        for (TQDXDrawState state : {dsPreview, dsPrint})
            EXPECT_TRUE(fPass.Record(*fRank, state, kRankDpi).empty()) << aWhy << Ord(state);
    };
    fRank->SetPosition(0);
    // Both settings are needed: at position 0 with empty marks shown, five empty marks would still
    // be painted.
    fRank->SetDrawEmpty(false);
    nothing("no full mark, empty ones hidden");
    fRank->SetPosition(3);
    fRank->SetDrawEmpty(true);
    // Gaps of 5 mm leave no height for a mark in the 10 mm box.
    fRank->SetGap(5);
    nothing("marks of size 0");
    // Two gaps of 6 mm in a height of 10 mm leave -2 mm, which must paint nothing as well.
    fRank->SetGap(6);
    nothing("marks of negative size");
}

TEST_F(RankTest, PrintedRatingCountsTheRecordsWholeNumber) {
    fRank->SetData(TQDXFillType::ftNone, QStringLiteral("{Stars"), QString());
    // A preview copy of the item, filled from each record as the merge fills it.
    TQDXRank* copy = MakeRank(fLabel, 50000, 10000);
    copy->SetData(TQDXFillType::ftNone, QStringLiteral("{Stars"), QString());
    test::UseVisualRecords(fLabel,
                           QStringLiteral(R"({"Stars": "abc"}, {"Stars": 7}, {"Stars": " 2 "})"));
    // The values follow the three records: "abc" is no number and counts as 0, 7 fills all five
    // marks, and " 2 " is read as 2 in spite of its spaces.
    for (const size_t full : {0u, 5u, 2u}) {
        copy->FillData(true);
        // The copy may hold a position beyond the row, such as 7, so it is capped at the five
        // marks before comparing.
        EXPECT_EQ(std::min<size_t>(copy->Position(), 5), full) << "the preview shows the same";
        EXPECT_EQ(Filled(dsPrint, kFull).size(), full);
        EXPECT_EQ(Filled(dsPrint, kEmpty).size(), 5 - full);
        // The printed value comes from the record, yet the item's own position must still be 3
        // afterwards.
        EXPECT_EQ(fRank->Position(), 3) << "printing leaves the item as it is";
        // Moves on only after the copy and the print have both been checked against the same
        // record.
        fLabel.Data()->Next();
    }
    // The screen shows the item's own position.
    EXPECT_EQ(Filled(dsLabel, kFull).size(), 3u);
}

TEST_F(RankTest, MillimetreAndInchLabelsDrawAndPrintAlike) {
    test::TVisualLabel inchLabel;
    inchLabel.SetUnits(TQDXUnits::unINCH);
    // The size is given in thousandths of a millimetre, whatever units the label uses, so both
    // items should cover the same paper.
    TQDXRank* inchRank = MakeRank(inchLabel, 50000, 10000);
    for (TQDXRankType type : {TQDXRankType::rtStar, TQDXRankType::rtCircle}) {
        fRank->SetRankType(type);
        inchRank->SetRankType(type);
        for (TQDXDrawState state : {dsPreview, dsPrint}) {
            const QImage mm = fPass.Raster(*fRank, state, 700, 300);
            // Circles from 13 to 57 mm, less and plus half the pen; the star's pointed joins
            // reach further.
            const QRect ink = test::InkBox(mm);
            if (type == TQDXRankType::rtCircle) {
                // 12.85 mm at 300 dpi is about pixel 152, and 57.15 mm is pixel 675.
                EXPECT_NEAR(ink.left(), 12.85 * 300 / 25.4, 1) << Ord(state);
                EXPECT_NEAR(ink.right(), 57.15 * 300 / 25.4, 1) << Ord(state);
            }
            // The images must match pixel for pixel; no tolerance is given for the change of
            // units.
            EXPECT_EQ(fPass.Raster(*inchRank, state, 700, 300), mm) << Ord(type) << Ord(state);
        }
    }
}

TEST_F(RankTest, DrawingCoversTheSvgPicture) {
    for (TQDXRankType type : {TQDXRankType::rtSquare, TQDXRankType::rtCircle, TQDXRankType::rtStar,
                              TQDXRankType::rtRhombus}) {
        fRank->SetRankType(type);
        const QImage svg = test::RenderItemSvg(*fRank, 700, 300);
        ASSERT_FALSE(svg.isNull());
        const QImage drawn = fPass.Raster(*fRank, dsPreview, 700, 300);
        // Compared in both directions, because one alone would miss ink that only the other
        // picture has.
        EXPECT_EQ(test::Uncovered(svg, drawn, 1), 0) << Ord(type);
        EXPECT_EQ(test::Uncovered(drawn, svg, 1), 0) << Ord(type);
    }
}

struct TRankRenderer {
    using TClass = TQDXRank;
    // Maximum and position are set here, so the sample shows full and empty marks. There is no
    // Empty function, so the suite leaves out its case of an emptied value.
    static TClass* Sample(test::TVisualLabel& aLabel) {
        TQDXRank* rank = TQDXFactory::AddBaseRank(&aLabel, 10000, 10000, 50000, 10000);
        rank->SetMaximum(5);
        rank->SetPosition(3);
        return rank;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Rank, RendererSuite, TRankRenderer);

} // namespace
} // namespace qdx::vcl
