// The document-free geometry of the trim tool: crossing order, the gap of a pick, arc parameters
// and the arc pieces a trim keeps.

#include "runtime/editing/trim_cuts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qdx {
namespace {

constexpr double kCutPi = std::numbers::pi;

TEST(TrimCuts, SortOrdersByParameter) {
    TTrimCuts cuts{{0.5, 1, 0}, {0.2, 2, 0}, {0.7, 3, 0}, {0.1, 4, 0}};
    SortCuts(cuts);
    std::vector<int64_t> order;
    for (const TTrimCut& cut : cuts)
        order.push_back(cut.x);
    EXPECT_EQ(order, (std::vector<int64_t>{4, 2, 1, 3}));
}

TEST(TrimCuts, GapOfAPick) {
    const TTrimCuts cuts{{0.2, 0, 0}, {0.5, 0, 0}, {0.8, 0, 0}};
    struct TCase {
        double t;
        std::optional<size_t> gap;
    };
    for (const TCase& c : {TCase{0.1, std::nullopt}, TCase{0.2, 0}, TCase{0.3, 0}, TCase{0.5, 0},
                           TCase{0.6, 1}, TCase{0.8, 1}, TCase{0.9, std::nullopt}})
        EXPECT_EQ(CutGap(cuts, c.t), c.gap) << c.t;
}

TEST(TrimCuts, NearCutIsWithinTwoUnitsInBothDirections) {
    const TTrimCuts cuts{{0.0, 100, 100}};
    EXPECT_TRUE(HasNearCut(cuts, 102, 98));
    EXPECT_FALSE(HasNearCut(cuts, 103, 100));
    EXPECT_FALSE(HasNearCut(cuts, 100, 97));
}

TEST(TrimCuts, SegmentParameterIsExactForFarCoordinates) {
    const TTrimSegment s{0, 0, 4000000000, 0};
    EXPECT_DOUBLE_EQ(s.Param(1000000000, 77), 0.25);
    EXPECT_DOUBLE_EQ((TTrimSegment{5, 5, 5, 5}.Length2()), 0.0);
    EXPECT_DOUBLE_EQ(s.LineDistance(123, -40), 40.0);
}

TEST(TrimCuts, ArcParametersFollowTheTurningSense) {
    // A quarter from 0 to pi/2 with increasing angles, and the same quarter run backwards.
    const TTrimArc up{0, 0, 1000, 0.0, kCutPi / 2, true};
    const TTrimArc down{0, 0, 1000, kCutPi / 2, 0.0, false};
    EXPECT_NEAR(up.Sweep(), kCutPi / 2, 1e-12);
    EXPECT_NEAR(down.Sweep(), kCutPi / 2, 1e-12);
    EXPECT_NEAR(up.Param(kCutPi / 6), kCutPi / 6, 1e-12);
    EXPECT_NEAR(down.Param(kCutPi / 6), kCutPi / 3, 1e-12);
    // Just before the start: a small negative parameter within the margin, none beyond it.
    EXPECT_NEAR(*up.ParamWithin(2 * kCutPi - 0.001, 0.002), -0.001, 1e-9);
    EXPECT_FALSE(up.ParamWithin(2 * kCutPi - 0.003, 0.002));
    EXPECT_FALSE(up.ParamWithin(kCutPi, 0.002));
    // A pick off the arc acts at the nearer end, the start on a tie.
    EXPECT_NEAR(up.PickParam(-10, -1000), 0.0, 1e-12);
    EXPECT_NEAR(up.PickParam(-1000, 10), kCutPi / 2, 1e-12);
    EXPECT_NEAR(up.PickParam(-1000, -1000), 0.0, 1e-12);
}

TEST(TrimCuts, ArcPieceTakesCutPointsAndRefusesDegenerateOnes) {
    const TTrimArc up{0, 0, 10000, 0.0, kCutPi / 2, true};
    const TTrimCut cut{kCutPi / 3, 5001, 8660};
    const std::optional<TArcPiece> piece = ArcPieceBetween(up, 0.0, cut.t, nullptr, &cut);
    ASSERT_TRUE(piece);
    EXPECT_EQ(std::pair(piece->x1, piece->y1), std::pair(int64_t{10000}, int64_t{0}));
    EXPECT_EQ(std::pair(piece->x2, piece->y2), std::pair(int64_t{8660}, int64_t{5000}));
    EXPECT_EQ(std::pair(piece->x3, piece->y3), std::pair(int64_t{5001}, int64_t{8660}));
    EXPECT_FALSE(ArcPieceBetween(up, 0.2, 0.2 + 1e-7, nullptr, nullptr));
    // 20 units of arc: start, middle and end round onto x = 10000.
    EXPECT_FALSE(ArcPieceBetween(up, 0.0, 0.002, nullptr, nullptr));
    EXPECT_FALSE(DefinesCircle({0, 0, 5, 5, 0, 0}));
    EXPECT_TRUE(DefinesCircle({0, 0, 5, 5, 10, 0}));
}

TEST(TrimCuts, CircleCrossingsOnAnArcOnly) {
    const TTrimArc target{0, 0, 10000, 0.0, 0.0, true};
    // The other circle about (10000, 10000) with radius 10000 meets it at (10000, 0) and
    // (0, 10000); an arc of it from 180 to 250 degrees holds only the second.
    const TTrimArc other{10000, 10000, 10000, kCutPi, kCutPi * 250 / 180, true};
    EXPECT_EQ(CircleCrossings(target, other, nullptr).size(), 2u);
    const std::vector<TTrimCut> on = CircleCrossings(target, other, &other);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(std::pair(on[0].x, on[0].y), std::pair(int64_t{0}, int64_t{10000}));
}

TEST(TrimCuts, CirclePointOfALine) {
    const TTrimArc circle{0, 0, 10000, 0.0, 0.0, true};
    struct TCase {
        const char* name;
        TTrimSegment line;
        std::optional<double> toward;
        std::optional<std::pair<int64_t, int64_t>> point;
    };
    const std::vector<TCase> cases = {
        {"foot within tolerance", {-100, -10900, 100, -10900}, {}, {{0, -10900}}},
        {"foot beyond tolerance", {-100, -11100, 100, -11100}, {}, std::nullopt},
        {"crossing nearer the pick", {-20000, 0, 20000, 0}, {}, {{10000, 0}}},
        {"crossing toward an angle", {-20000, 0, 20000, 0}, kCutPi * 0.9, {{-10000, 0}}},
        {"close crossings meet halfway", {-20000, -9990, 20000, -9990}, {}, {{0, -9990}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TTrimCut> got = CirclePointOfLine(c.line, circle, 9000, 100, c.toward);
        ASSERT_EQ(got.has_value(), c.point.has_value());
        if (got) {
            EXPECT_EQ(std::pair(got->x, got->y), *c.point);
        }
    }
}

} // namespace
} // namespace qdx
