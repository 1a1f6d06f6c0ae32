// The trim tool on curved targets: an arc against every selected cutting edge, a circle between
// two lines, and an arc against one line or arc.

#include "trim_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qdx::test {
namespace {

// The point at aDeg degrees on a circle about (aCX, aCY); y grows downward.
TTrimXY At(double aDeg, int64_t aR = 10000, int64_t aCX = 0, int64_t aCY = 0) {
    const double a = aDeg * std::numbers::pi / 180.0;
    return {aCX + std::llround(double(aR) * std::cos(a)),
            aCY + std::llround(double(aR) * std::sin(a))};
}

// A quarter arc about the origin with radius 10000, from (10000, 0) to (0, 10000), with a
// terminator at each end.
TQDXBaseItem* Quarter(TTrimLabel& aLabel) {
    const TTrimXY mid = At(45);
    auto* arc =
        dynamic_cast<TQDXBaseArc*>(aLabel.AddBaseArc(10000, 0, mid.first, mid.second, 0, 10000));
    arc->SetFromType(TQDXTermType::ttArrow);
    arc->SetToType(TQDXTermType::ttSquare);
    arc->SetToColor(0xFF0000FF);
    arc->SetBaseSizeFrom(555);
    return arc;
}

TQDXBaseItem* Vertical(TTrimLabel& aLabel, int64_t aX) {
    return aLabel.Line(aX, -20000, aX, 20000);
}

void ExpectNear(const TTrimXY& aGot, const TTrimXY& aWant) {
    EXPECT_NEAR(double(aGot.first), double(aWant.first), 2.0);
    EXPECT_NEAR(double(aGot.second), double(aWant.second), 2.0);
}

// The arcs left on the label, each as its start and end.
std::vector<TTrimPoints> ArcEnds(const TTrimLabel& aLabel) {
    std::vector<TTrimPoints> ends;
    for (TQDXBaseItem* arc : aLabel.OfType(TQDXItemType::itArc)) {
        const TTrimPoints handles = ArcHandles(*arc);
        ends.push_back({handles[0], handles[2]});
    }
    return ends;
}

void ExpectArcs(const TTrimLabel& aLabel, const std::vector<TTrimPoints>& aWant) {
    const std::vector<TTrimPoints> got = ArcEnds(aLabel);
    ASSERT_EQ(got.size(), aWant.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ExpectNear(got[i][0], aWant[i][0]);
        ExpectNear(got[i][1], aWant[i][1]);
    }
}

struct TArcCase {
    const char* name;
    std::vector<int64_t> edgesAtX;
    double pickDeg;
    std::vector<TTrimPoints> arcs;
};

class TrimArcAtEdges : public testing::TestWithParam<TArcCase> {};

TEST_P(TrimArcAtEdges, KeepsThePiecesOffThePick) {
    const TArcCase& c = GetParam();
    TTrimLabel label;
    TQDXBaseItem* arc = Quarter(label);
    label.ClearSelection(false);
    for (const int64_t x : c.edgesAtX)
        label.AddToSelection(Vertical(label, x), false);
    const TTrimXY pick = At(c.pickDeg);
    ExpectOneUndoStep(label,
                      [&] { return label.TrimArcAtSelection(arc, pick.first, pick.second); });
    ExpectArcs(label, c.arcs);
    for (TQDXBaseItem* piece : label.OfType(TQDXItemType::itArc)) {
        const auto& kept = dynamic_cast<const TQDXBaseArc&>(*piece);
        EXPECT_EQ(kept.GetFromType(), TQDXTermType::ttArrow);
        EXPECT_EQ(kept.GetToType(), TQDXTermType::ttSquare);
        EXPECT_EQ(kept.GetToColor(), 0xFF0000FFu);
        EXPECT_EQ(kept.BaseSizeFrom(), 555);
    }
}

const TTrimXY kStart{10000, 0};
const TTrimXY kEnd{0, 10000};
const TTrimXY kAt5000{5000, 8660};
const TTrimXY kAt8000{8000, 6000};
const TTrimXY kAt4000{4000, 9165};

INSTANTIATE_TEST_SUITE_P(
    Cases, TrimArcAtEdges,
    testing::Values(TArcCase{"OncePickTowardEnd", {5000}, 80, {{kStart, kAt5000}}},
                    TArcCase{"OncePickTowardStart", {5000}, 20, {{kAt5000, kEnd}}},
                    TArcCase{
                        "TwicePickBetween", {4000, 8000}, 50, {{kStart, kAt8000}, {kAt4000, kEnd}}},
                    TArcCase{"TwicePickBefore", {4000, 8000}, 20, {{kAt8000, kEnd}}},
                    TArcCase{"TwicePickAfter", {4000, 8000}, 80, {{kStart, kAt4000}}},
                    // Off the arc the pick acts at the nearer end.
                    TArcCase{"PickBeyondTheEnd", {5000}, 120, {{kStart, kAt5000}}},
                    TArcCase{"PickBeyondTheStart", {5000}, -30, {{kAt5000, kEnd}}},
                    // Its start touches the line 3 units away: nothing stays.
                    TArcCase{"OnlyCrossingIsTheStart", {10003}, 45, {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(TrimArcAtEdgesEnds, AnEndWithinFiveUnitsOfALineCounts) {
    // The line misses the end (0, 10000) by 4 units: that end is the only crossing, so the
    // pick removes the whole arc; 6 units away nothing is cut.
    for (const int64_t y : {10004, 10006}) {
        SCOPED_TRACE(y);
        TTrimLabel label;
        TQDXBaseItem* arc = Quarter(label);
        label.Edges({label.Line(-1000, y, 1000, y)});
        const TTrimXY pick = At(45);
        EXPECT_EQ(label.TrimArcAtSelection(arc, pick.first, pick.second), y == 10004);
        EXPECT_EQ(label.OfType(TQDXItemType::itArc).size(), y == 10004 ? 0u : 1u);
    }
}

TEST(TrimArcAtEdgesEnds, KeptPieceOfCollinearRoundedPointsIsNotMade) {
    // 20 units along the arc its start, middle and end round to the line x = 10000.
    TTrimLabel label;
    TQDXBaseItem* arc = Quarter(label);
    label.Edges({label.Line(9000, 20, 11000, 20)});
    const TTrimXY pick = At(45);
    ExpectOneUndoStep(label,
                      [&] { return label.TrimArcAtSelection(arc, pick.first, pick.second); });
    EXPECT_TRUE(label.OfType(TQDXItemType::itArc).empty());
}

TEST(TrimArcAtEdgesEnds, CircleAndArcEdgesCut) {
    TTrimLabel label;
    TQDXBaseItem* arc = Quarter(label);
    // Both cross the quarter at 60 degrees: counted once.
    TQDXBaseItem* circle = label.Circle(5000 + 10000, 8660, 10000);
    const TTrimXY a = At(150, 10000, 15000, 8660), b = At(180, 10000, 15000, 8660),
                  c = At(210, 10000, 15000, 8660);
    TQDXBaseItem* other = label.AddBaseArc(a.first, a.second, b.first, b.second, c.first, c.second);
    label.Edges({circle, other});
    const TTrimXY pick = At(80);
    ASSERT_TRUE(label.TrimArcAtSelection(arc, pick.first, pick.second));
    std::vector<TTrimPoints> ends = ArcEnds(label);
    ASSERT_EQ(ends.size(), 2u); // the arc edge and the kept piece
    ExpectNear(ends[1][0], kStart);
    ExpectNear(ends[1][1], kAt5000);
}

TEST(TrimLinesArc, LineMovesTheEndOnThePickSide) {
    TTrimLabel label;
    TQDXBaseItem* arc = Quarter(label);
    TQDXBaseItem* line = Vertical(label, 5000);
    const TTrimXY pick = At(80);
    ExpectOneUndoStep(label, [&] { return label.TrimLines(line, arc, pick.first, pick.second); });
    ExpectArcs(label, {{kStart, kAt5000}});
    const auto& kept = dynamic_cast<const TQDXBaseArc&>(*label.OfType(TQDXItemType::itArc)[0]);
    EXPECT_EQ(kept.GetFromType(), TQDXTermType::ttArrow);
    EXPECT_EQ(kept.GetToType(), TQDXTermType::ttSquare);
}

TEST(TrimLinesArc, ArcEdgeUsesTheCrossingNearerThePick) {
    // The edge's circle about (10000, 10000), radius 8000, crosses the quarter near 11.6 and
    // 78.4 degrees; picked at 60, the nearer one (78.4) becomes the new start.
    TTrimLabel label;
    TQDXBaseItem* arc = Quarter(label);
    const TTrimXY a = At(170, 8000, 10000, 10000), b = At(225, 8000, 10000, 10000),
                  c = At(280, 8000, 10000, 10000);
    TQDXBaseItem* edge = label.AddBaseArc(a.first, a.second, b.first, b.second, c.first, c.second);
    const TTrimXY pick = At(60);
    ExpectOneUndoStep(label, [&] { return label.TrimLines(edge, arc, pick.first, pick.second); });
    const std::vector<TTrimPoints> ends = ArcEnds(label);
    ASSERT_EQ(ends.size(), 2u);
    ExpectNear(ends[1][0], {2002, 9798});
    ExpectNear(ends[1][1], kEnd);
}

TEST(TrimLinesArc, NoLengthLeftChangesNothing) {
    TTrimLabel label;
    TQDXBaseItem* arc = Quarter(label);
    TQDXBaseItem* line = Vertical(label, 10000); // touches the start only
    const std::vector<QByteArray> before = label.Records();
    const TTrimXY pick = At(45);
    EXPECT_FALSE(label.TrimLines(line, arc, pick.first, pick.second));
    EXPECT_FALSE(label.TrimLines(Vertical(label, 20000), arc, pick.first, pick.second));
    EXPECT_EQ(label.Records().size(), before.size() + 1);
    EXPECT_EQ(label.Records().front(), before.front());
}

TEST(TrimCircle, TwoLinesCrossingInsideLeaveThreeArcs) {
    TTrimLabel label;
    TQDXBaseItem* circle = label.Circle(0, 0, 10000);
    label.Edges({label.Line(-20000, 0, 20000, 0), Vertical(label, 0)});
    ExpectOneUndoStep(label, [&] { return label.TrimCircle(circle, 5000, 5000); });
    EXPECT_TRUE(label.OfType(TQDXItemType::itCircle).empty());
    ExpectArcs(label,
               {{{0, 10000}, {-10000, 0}}, {{-10000, 0}, {0, -10000}}, {{0, -10000}, {10000, 0}}});
    for (TQDXBaseItem* arc : label.OfType(TQDXItemType::itArc))
        EXPECT_EQ(std::llabs(dynamic_cast<const TQDXBaseArc&>(*arc).BaseRadio() - 10000) <= 1,
                  true);
}

TEST(TrimCircle, LessThanTwoLinesChangesNothing) {
    TTrimLabel label;
    TQDXBaseItem* circle = label.Circle(0, 0, 10000);
    label.Edges({label.Line(-20000, 0, 20000, 0), label.Circle(0, 0, 5000)});
    EXPECT_FALSE(label.TrimCircle(circle, 5000, 5000));
    EXPECT_EQ(label.OfType(TQDXItemType::itCircle).size(), 2u);
}

struct TMissCase {
    int64_t r;
    int64_t miss;
    bool counts;
};

class TrimCircleMiss : public testing::TestWithParam<TMissCase> {};

TEST_P(TrimCircleMiss, LineMissingTheCircleCountsWithinTolerance) {
    // Both lines miss the circle by the same distance above it and right of it; the kept arc
    // runs from the right round to the top, leaving out the quarter between them (picked).
    const TMissCase& c = GetParam();
    TTrimLabel label;
    TQDXBaseItem* circle = label.Circle(0, 0, c.r);
    const int64_t d = c.r + c.miss;
    label.Edges({label.Line(-5000, -d, 5000, -d), label.Line(d, -5000, d, 5000)});
    EXPECT_EQ(label.TrimCircle(circle, c.r * 7 / 10, -c.r * 7 / 10), c.counts);
    if (!c.counts) {
        EXPECT_EQ(label.OfType(TQDXItemType::itCircle).size(), 1u);
        return;
    }
    ExpectArcs(label, {{{c.r, 0}, {0, -c.r}}});
    ExpectNear(ArcHandles(*label.OfType(TQDXItemType::itArc)[0])[1], At(135, c.r));
}

INSTANTIATE_TEST_SUITE_P(Tolerance, TrimCircleMiss,
                         testing::Values(TMissCase{10000, 900, true}, TMissCase{10000, 1100, false},
                                         TMissCase{30000, 1400, true},
                                         TMissCase{30000, 1600, false}));

TEST(TrimCircle, FarMeetingPointRemovesThePartFacingIt) {
    // The lines meet at (10500, -10500), outside the circle: a pick beyond 1.5 r removes the
    // quarter facing that point wherever it lies; a nearer pick on the far side keeps it.
    struct TCase {
        TTrimXY pick;
        TTrimPoints arc;
    };
    for (const TCase& c : {TCase{{-20000, 5000}, {{10000, 0}, {0, -10000}}},
                           TCase{{20000, -20000}, {{10000, 0}, {0, -10000}}},
                           TCase{{-12000, 3000}, {{0, -10000}, {10000, 0}}}}) {
        SCOPED_TRACE(c.pick.first);
        TTrimLabel label;
        TQDXBaseItem* circle = label.Circle(0, 0, 10000);
        label.Edges(
            {label.Line(-30000, -10500, 30000, -10500), label.Line(10500, -30000, 10500, 30000)});
        ExpectOneUndoStep(label,
                          [&] { return label.TrimCircle(circle, c.pick.first, c.pick.second); });
        ExpectArcs(label, {c.arc});
    }
}

} // namespace
} // namespace qdx::test
