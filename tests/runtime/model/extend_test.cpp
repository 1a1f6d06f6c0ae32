// The extend tool: straight targets by boundary kind, polyline ends, and arcs that only grow.

#include "modify_fixture.h"

#include "runtime/editing/extend_arc.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TMakeBoundary = std::function<TQDXBaseItem*(TModifyLabel&)>;

struct TExtendLineCase {
    const char* name;
    TMakeBoundary boundary;
    bool extends;
};

// A line from (1000, 5000) to (3000, 5000), picked near its point 2, toward boundaries whose
// near side lies at x 6000.
class ExtendLineTo : public testing::TestWithParam<TExtendLineCase> {};

TEST_P(ExtendLineTo, MovesTheEndNearerThePickOntoTheBoundary) {
    const TExtendLineCase& c = GetParam();
    TModifyLabel label;
    TQDXBaseItem* boundary = c.boundary(label);
    TQDXBaseItem* target = label.Line(1000, 5000, 3000, 5000);
    if (!c.extends) {
        const std::vector<QByteArray> before = label.Records();
        EXPECT_FALSE(label.ExtendLines(boundary, target, 2900, 5000));
        EXPECT_EQ(label.Records(), before);
        return;
    }
    ExpectOneUndoStep(label, [&] { return label.ExtendLines(boundary, target, 2900, 5000); });
    EXPECT_EQ(PointsOf(*target), (TTrimPoints{{1000, 5000}, {6000, 5000}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendLineTo,
    testing::Values(
        TExtendLineCase{"Line", [](TModifyLabel& l) { return l.Line(6000, 0, 6000, 10000); }, true},
        TExtendLineCase{"Polyline",
                        [](TModifyLabel& l) {
                            return l.Poly({{8000, 1000}, {6000, 1000}, {6000, 9000}});
                        },
                        true},
        // The edge at x 6000 is the polygon's closing edge.
        TExtendLineCase{
            "PolygonClosingEdge",
            [](TModifyLabel& l) {
                return l.Polygon({{6000, 9000}, {9000, 9000}, {9000, 1000}, {6000, 1000}});
            },
            true},
        TExtendLineCase{"Rectangle", [](TModifyLabel& l) { return l.Rect(9000, 9000, 6000, 1000); },
                        true},
        TExtendLineCase{"Circle", [](TModifyLabel& l) { return l.Circle(8000, 5000, 2000); }, true},
        TExtendLineCase{"Ellipse",
                        [](TModifyLabel& l) { return l.AddBaseEllipse(9000, 5000, 3000, 2000); },
                        true},
        TExtendLineCase{"Arc",
                        [](TModifyLabel& l) {
                            return l.Arc3({{8000, 3000}, {6000, 5000}, {8000, 7000}});
                        },
                        true},
        TExtendLineCase{"ArrowLineNever",
                        [](TModifyLabel& l) {
                            return l.Make(TQDXItemType::itArrowLine, {{6000, 0}, {6000, 10000}});
                        },
                        false},
        TExtendLineCase{"DimensionNever",
                        [](TModifyLabel& l) {
                            return l.Make(TQDXItemType::itDim, {{6000, 0}, {6000, 10000}});
                        },
                        false},
        TExtendLineCase{"Parallel", [](TModifyLabel& l) { return l.Line(6000, 6000, 9000, 6000); },
                        false}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(ExtendLine, ItselfOrNothingIsNoBoundary) {
    TModifyLabel label;
    TQDXBaseItem* target = label.Line(1000, 5000, 3000, 5000);
    EXPECT_FALSE(label.ExtendLines(target, target, 2900, 5000));
    EXPECT_FALSE(label.ExtendLines(nullptr, target, 2900, 5000));
    EXPECT_FALSE(label.ExtendLines(target, nullptr, 2900, 5000));
}

struct TExtendPolyCase {
    const char* name;
    TQDXItemType boundaryKind;
    TTrimXY pick;
    TTrimPoints want;
};

// A U open at the top, both ends 1000 below a horizontal boundary at y 1000.
class ExtendPolyline : public testing::TestWithParam<TExtendPolyCase> {};

TEST_P(ExtendPolyline, MovesTheEndNearerThePick) {
    const TExtendPolyCase& c = GetParam();
    TModifyLabel label;
    TQDXBaseItem* boundary = label.Make(c.boundaryKind, {{0, 1000}, {10000, 1000}});
    TQDXBaseItem* target = label.Poly({{2000, 2000}, {2000, 5000}, {4000, 5000}, {4000, 2000}});
    ExpectOneUndoStep(
        label, [&] { return label.ExtendLines(boundary, target, c.pick.first, c.pick.second); });
    EXPECT_EQ(PointsOf(*target), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendPolyline,
    testing::Values(
        // Equally far from both ends: the first point moves.
        TExtendPolyCase{"TieFirstPoint",
                        TQDXItemType::itLine,
                        {3000, 3000},
                        {{2000, 1000}, {2000, 5000}, {4000, 5000}, {4000, 2000}}},
        TExtendPolyCase{"NearerLast",
                        TQDXItemType::itLine,
                        {3100, 3000},
                        {{2000, 2000}, {2000, 5000}, {4000, 5000}, {4000, 1000}}},
        // An arrow line or a dimension does bound a polyline.
        TExtendPolyCase{"ArrowLineBoundary",
                        TQDXItemType::itArrowLine,
                        {2100, 3000},
                        {{2000, 1000}, {2000, 5000}, {4000, 5000}, {4000, 2000}}},
        TExtendPolyCase{"DimensionBoundary",
                        TQDXItemType::itDim,
                        {3900, 3000},
                        {{2000, 2000}, {2000, 5000}, {4000, 5000}, {4000, 1000}}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(ExtendPolylineEnd, APickNearerTheNeighbourChangesNothing) {
    TModifyLabel label;
    // The end segment's far end (the neighbour) reaches the boundary; the end itself does not.
    TQDXBaseItem* boundary = label.Line(6000, 0, 6000, 10000);
    TQDXBaseItem* target = label.Poly({{2000, 5000}, {3000, 5000}, {3000, 8000}});
    const std::vector<QByteArray> before = label.Records();
    EXPECT_FALSE(label.ExtendLines(boundary, target, 2900, 5000));
    EXPECT_EQ(label.Records(), before);
}

// A quarter of the circle of radius 10000 about the origin, from (10000, 0) to (0, 10000),
// turning toward growing angles, with terminators and its own style.
TQDXBaseItem* StyledQuarter(TModifyLabel& aLabel) {
    auto* arc = dynamic_cast<TQDXBaseArc*>(aLabel.Arc3({{10000, 0}, {7071, 7071}, {0, 10000}}));
    arc->SetFromType(TQDXTermType::ttArrow);
    arc->SetToType(TQDXTermType::ttSquare);
    arc->SetToColor(0xFF0000FF);
    arc->SetBaseSizeFrom(555);
    arc->TQDXBaseItem::SetColor(0xFF123456);
    arc->SetPenWidth(0.7f);
    arc->SetLineType(TQDLineType::ii11);
    return arc;
}

struct TExtendArcCase {
    const char* name;
    TMakeBoundary boundary;
    TTrimXY pick;
    TTrimPoints want; // first and third handles of the new arc; none when nothing changes
};

class ExtendArc : public testing::TestWithParam<TExtendArcCase> {};

TEST_P(ExtendArc, GrowsOnItsCircle) {
    const TExtendArcCase& c = GetParam();
    TModifyLabel label;
    TQDXBaseItem* boundary = c.boundary(label);
    TQDXBaseItem* arc = StyledQuarter(label);
    if (c.want.empty()) {
        const std::vector<QByteArray> before = label.Records();
        EXPECT_FALSE(label.ExtendLines(boundary, arc, c.pick.first, c.pick.second));
        EXPECT_EQ(label.Records(), before);
        return;
    }
    QByteArray style;
    {
        TBinaryWriter writer(style);
        arc->Write(writer);
    }
    ExpectOneUndoStep(
        label, [&] { return label.ExtendLines(boundary, arc, c.pick.first, c.pick.second); });
    const std::vector<TQDXBaseItem*> arcs = label.OfType(TQDXItemType::itArc);
    ASSERT_EQ(arcs.size(), boundary->ItemType() == TQDXItemType::itArc ? 2u : 1u);
    const auto& grown = dynamic_cast<const TQDXBaseArc&>(*arcs.back());
    const TTrimPoints handles = ArcHandles(grown);
    EXPECT_EQ((TTrimPoints{handles[0], handles[2]}), c.want);
    // The middle handle halves the new sweep on the same circle.
    const double r = std::hypot(double(handles[1].first), double(handles[1].second));
    EXPECT_NEAR(r, 10000.0, 1.0);
    EXPECT_EQ(grown.GetFromType(), TQDXTermType::ttArrow);
    EXPECT_EQ(grown.GetToType(), TQDXTermType::ttSquare);
    EXPECT_EQ(grown.GetToColor(), 0xFF0000FFu);
    EXPECT_EQ(grown.BaseSizeFrom(), 555);
    EXPECT_EQ(grown.TQDXBaseItem::GetColor(), 0xFF123456u);
    EXPECT_FLOAT_EQ(grown.GetPenWidth(), 0.7f);
    EXPECT_EQ(grown.GetLineType(), TQDLineType::ii11);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendArc,
    testing::Values(
        // Exactly halfway along the arc: the start moves, to the crossing behind it.
        TExtendArcCase{"HalfwayMovesTheStart",
                       [](TModifyLabel& l) { return l.Line(5000, -20000, 5000, 20000); },
                       {7071, 7071},
                       {{5000, -8660}, {0, 10000}}},
        // Both crossings of the circle lie beyond the end: the nearer in the turning sense.
        TExtendArcCase{"NearerOfTwoCandidates",
                       [](TModifyLabel& l) { return l.Circle(-10000, 0, 10000); },
                       {1000, 9950},
                       {{10000, 0}, {-5000, 8660}}},
        // Of the boundary arc's circle only the crossing on that arc counts.
        TExtendArcCase{"OnTheBoundaryArcOnly",
                       [](TModifyLabel& l) {
                           return l.Arc3({{0, 0}, {-2929, -7071}, {-10000, -10000}});
                       },
                       {1000, 9950},
                       {{10000, 0}, {-5000, -8660}}},
        // A short line far off: its extension meets the circle.
        TExtendArcCase{"LineExtension",
                       [](TModifyLabel& l) { return l.Line(-5000, 12000, -5000, 11000); },
                       {1000, 9950},
                       {{10000, 0}, {-5000, 8660}}},
        // Of a polyline only the segment nearest the pick: here the one at y 15000, which
        // misses the circle, though the next one crosses it.
        TExtendArcCase{"PolylineNearestSegmentMisses",
                       [](TModifyLabel& l) {
                           return l.Poly({{20000, 15000}, {-5000, 15000}, {-5000, 5000}});
                       },
                       {500, 9990},
                       {}},
        // Picked off the arc beyond its end, nearer the crossing segment.
        TExtendArcCase{"PolylineNearestSegmentCrosses",
                       [](TModifyLabel& l) {
                           return l.Poly({{20000, 15000}, {-5000, 15000}, {-5000, 5000}});
                       },
                       {-100, 9999},
                       {{10000, 0}, {-5000, 8660}}},
        // A crossing inside the arc would shorten it.
        TExtendArcCase{"NeverShrinks",
                       [](TModifyLabel& l) { return l.Line(-20000, 5000, 5000, 5000); },
                       {1000, 9950},
                       {{10000, 0}, {-8660, 5000}}},
        TExtendArcCase{"RectangleIsNoBoundary",
                       [](TModifyLabel& l) { return l.Rect(-5000, -5000, 5000, 20000); },
                       {1000, 9950},
                       {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(ExtendArcGeometry, OnlyACrossingBeyondTheSweepByMoreThanAMicroradianCounts) {
    const std::optional<TExtendArc> arc = ExtendArcOf({10000, 0, 7071, 7071, 0, 10000});
    ASSERT_TRUE(arc);
    struct TCandidateCase {
        TTrimXY crossing;
        bool grows;
    };
    for (const TCandidateCase& c : {TCandidateCase{{0, 10000}, false}, // the end itself
                                    TCandidateCase{{0, 10001}, false}, // at the end's angle
                                    TCandidateCase{{1, 10000}, false}, // inside the sweep
                                    TCandidateCase{{-1, 10000}, true}}) {
        const std::optional<TArcPiece> grown =
            ExtendArcTo(*arc, {{0.0, c.crossing.first, c.crossing.second}}, 1000, 9950);
        EXPECT_EQ(grown.has_value(), c.grows) << c.crossing.first << " " << c.crossing.second;
    }
}

} // namespace
} // namespace qdx::test
