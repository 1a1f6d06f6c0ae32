/*
 * Tests links, the items that join two connection positions on a label, from the route they
 * compute to the records and SVG they write. The helpers build boxes or points on a label, join
 * them with a link that works out its route, and reduce that route to plain coordinate pairs for
 * comparison. On top of them the tests check routing, picking and arrow heads, then reading and
 * writing in binary and JSON, then undo and redo, and last the SVG elements. Coordinates are in
 * thousandths of a millimetre with y growing downwards, while SVG output, SetLinkPoint and
 * SetPointX work in millimetres. Items number themselves on the label in the order they are
 * created, and links refer to their ends by those numbers, so the ends must exist before a link is
 * connected.
 */
#include "kind_suite.h"
#include "svg_render.h"

#include "runtime/describe/inspector_types.h"
#include "runtime/describe/svg.h"
#include "runtime/editing/act.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/link.h"
#include "runtime/items/point.h"
#include "runtime/model/settings.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace qdx::test {
namespace {

using TLink = THeadless<TQDXBaseLink>;

// The constructor enters the box on the label, which is why GetItem finds it later without an add
// call, and the tests never delete what they create.
TFlow* LinkBox(TKindsLabel& aLabel, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    auto* box = new TFlow(&aLabel, false);
    Place(*box, {{x1, y1}, {x2, y2}});
    box->SetFlowType(TQDXFlowType::ftProcess);
    return box;
}

// A point item: its only connection position, 0, is the point itself.
TPoint* LinkEnd(TKindsLabel& aLabel, int64_t x, int64_t y) {
    auto* point = new TPoint(&aLabel, false);
    Place(*point, {{x, y}});
    return point;
}

// In the factory's order: type, ends, positions, route.
TLink* Connect(TKindsLabel& aLabel, TQDXBaseItem* aFrom, int16_t aFromPos, TQDXBaseItem* aTo,
               int16_t aToPos, TQDLinkType aType) {
    // The ends are stored as item numbers, so both must already be on the label. CalcLinkPoints
    // comes last because the route depends on the type, both ends and both positions. A test that
    // needs its own route points sets them after this call, or builds the link by hand.
    auto* link = new TLink(&aLabel, false);
    link->SetLinkType(aType);
    link->SetFromID(aFrom->InID());
    link->SetToID(aTo->InID());
    link->SetFromIndex(aFromPos);
    link->SetToIndex(aToPos);
    link->CalcLinkPoints(true);
    return link;
}

using TXY = std::pair<int64_t, int64_t>;

// Pairs compare and print by value, so a failed expectation shows both coordinates.
TXY XY(const TQDXBase& aPoint) {
    return {aPoint.X, aPoint.Y};
}

// Link points are numbered from 1, so the loop includes the count itself. A link without route
// points gives an empty vector.
std::vector<TXY> Route(const TLink& aLink) {
    std::vector<TXY> route;
    for (int32_t i = 1; i <= aLink.GetNumLinkPoints(); ++i)
        route.push_back(XY(aLink.GetLinkPoint(static_cast<uint16_t>(i))));
    return route;
}

// A step link between two boxes with every stored field away from its default.
TLink* MakeRecordLink(TKindsLabel& aLabel) {
    // The creation order fixes the numbers: the boxes are 1 and 2 and the link is 3. Later tests
    // rely on this when they fetch the boxes with GetItem(1) and GetItem(2) or expect FromID 1 and
    // ToID 2.
    TFlow* a = LinkBox(aLabel, 10000, 10000, 30000, 30000);
    TFlow* b = LinkBox(aLabel, 50000, 40000, 70000, 60000);
    TLink* link = Connect(aLabel, a, 7, b, 15, TQDLinkType::ltStepLineTwoPto);
    link->SetFromType(TQDXTermType::ttFillArrow);
    link->SetToType(TQDXTermType::ttCircle);
    link->SetFromColor(0xFF00FF00);
    link->SetLineType(TQDLineType::ii22);
    return link;
}

// Describes links to the shared typed suite: how to build a sample and which edits to try on it.
struct TLinkKind {
    using TClass = TLink;
    static constexpr const char* kGolden = "link";
    static constexpr bool kEndsElsewhere = true;
    static TLink* Sample(TKindsLabel& aLabel) { return MakeRecordLink(aLabel); }
    // The link's type, ends and positions record no undo.
    static std::vector<TChange<TLink>> Changes() {
        // The first four edits set a value other than the one MakeRecordLink stored, for example
        // ii33 over ii22 and ttCross over ttFillArrow, so each really changes the sample. A change
        // to the sample must keep them different.
        return {
            {"line type", [](TLink& l) { l.SetLineType(TQDLineType::ii33); }},
            {"start terminator", [](TLink& l) { l.SetFromType(TQDXTermType::ttCross); }},
            {"end terminator", [](TLink& l) { l.SetToType(TQDXTermType::ttSquare); }},
            {"start colour", [](TLink& l) { l.SetFromColor(0xFF112233); }},
            {"end colour", [](TLink& l) { l.SetToColor(0xFF445566); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Link, KindSuite, TLinkKind);

TEST(Link, RouteLengthFollowsTheLinkTypeAndIndexesAreChecked) {
    TKindsLabel label;
    auto* link = new TLink(&label, false);
    // The type alone sets the number of points here: a round corner gets 14, all at zero until a
    // route is calculated, and going back to a straight line drops them again.
    link->SetLinkType(TQDLinkType::ltRoundCorner);
    EXPECT_EQ(Route(*link), std::vector<TXY>(14, TXY{}));
    link->SetLinkType(TQDLinkType::ltDirLine);
    EXPECT_EQ(link->GetNumLinkPoints(), 0);

    // A polyline keeps the count given to the constructor, and the point stored before the type
    // was set survives the change of type.
    auto* poly = new TLink(&label, 2, false);
    ASSERT_TRUE(poly->SetBasePoint(2, 7000, 8000, false));
    poly->SetLinkType(TQDLinkType::ltPolyline);
    EXPECT_EQ(Route(*poly), (std::vector<TXY>{{0, 0}, {7000, 8000}}));

    // A negative position leaves the index at 0. Point numbers outside 1 to 2 are refused with
    // false, and reading point 3 yields a zero point. SetLinkPoint also returns false when nothing
    // changes: (7, 8) in millimetres is the stored (7000, 8000).
    link->SetFromIndex(-3);
    EXPECT_EQ(link->FromIndex(), 0);
    EXPECT_FALSE(poly->SetLinkPoint(0, 1, 1));
    EXPECT_FALSE(poly->SetLinkPoint(3, 1, 1));
    EXPECT_FALSE(poly->SetLinkPoint(2, 7, 8)) << "already there (millimetres)";
    EXPECT_TRUE(poly->SetLinkPoint(2, 9, 8));
    EXPECT_EQ(XY(poly->GetLinkPoint(2)), (TXY{9000, 8000}));
    EXPECT_FALSE(poly->SetBasePoint(3, 1, 1, false));
    EXPECT_EQ(XY(poly->GetLinkPoint(3)), TXY{});
}

// The expected routes hold only the corners between the ends. Side by side, both ends lie at y
// 10000, so no corner is needed. Stacked, the line runs from (20000, 10000) to (40000, 50000) and
// turns at the middle x, 30000. Top to top, the higher end is at y 0, and one gap of 5000 above it
// gives -5000. Left to right, the route leaves by a gap to x -5000, crosses at y 30000, halfway
// between 10000 and 50000, and comes back from x 65000, a gap beyond the right side at 60000.
TEST(Link, StepLinesFollowTheSidesOfTheirEnds) {
    struct Case {
        const char* name;
        std::array<int64_t, 4> to; // the second box
        int16_t fromPos, toPos;
        std::vector<TXY> route;
    };
    // The first box spans (0, 0) to (20000, 20000); positions 7 and 15 are the middles of its
    // right and left sides, 3 of its top.
    const Case cases[] = {
        {"right to left, side by side", {40000, 0, 60000, 20000}, 7, 15, {}},
        {"right to left, stacked",
         {40000, 40000, 60000, 60000},
         7,
         15,
         {{30000, 10000}, {30000, 50000}}},
        {"top to top: one gap above the higher end",
         {40000, 10000, 60000, 30000},
         3,
         3,
         {{10000, -5000}, {50000, -5000}}},
        {"left to right: around both ends",
         {40000, 40000, 60000, 60000},
         15,
         7,
         {{-5000, 10000}, {-5000, 30000}, {65000, 30000}, {65000, 50000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKindsLabel label;
        TFlow* a = LinkBox(label, 0, 0, 20000, 20000);
        TFlow* b = LinkBox(label, c.to[0], c.to[1], c.to[2], c.to[3]);
        auto* link = new TLink(&label, false);
        link->SetLinkType(TQDLinkType::ltStepLineTwoPto);
        // No expected route contains (1, 2), so whatever this call stores has to be replaced by
        // CalcLinkPoints. That is also why the link is put together here and not by Connect.
        link->SetBasePoint(1, 1, 2, false);
        link->SetFromID(a->InID());
        link->SetToID(b->InID());
        link->SetFromIndex(c.fromPos);
        link->SetToIndex(c.toPos);
        link->CalcLinkPoints(true);
        EXPECT_EQ(Route(*link), c.route);
    }
}

// Every pair of positions, with the second box in each quarter around the first: step legs run
// along the axes, each end is left and entered across its side (a corner either way), and no
// route or control point strays beyond the ends' reach (none at the page origin).
TEST(Link, CurvesAndStepsLeaveAndEnterAcrossTheSidesOfEveryPairOfPositions) {
    // Gives the axis a link must follow at a position: 0 for no demand, 1 for along x, 2 for along
    // y. Positions 1, 5, 9 and 13 are the corners. Of the rest, 2 to 4 lie on the top and 10 to 12
    // on the bottom, so they are crossed along y; 6 to 8 and 14 to 16 lie on the right and left
    // and are crossed along x.
    const auto axis = [](int16_t aPos) {
        if (aPos == 0 || aPos % 4 == 1) return 0; // no side or a corner
        return (aPos >= 2 && aPos <= 4) || (aPos >= 10 && aPos <= 12) ? 2 : 1; // 2: along y
    };
    // A leg along x keeps its y, and a leg along y keeps its x. Two equal points have no direction
    // and pass on either axis.
    const auto along = [](int aAxis, const TQDXBase& a, const TQDXBase& b) {
        return aAxis == 0 || (a.X == b.X && a.Y == b.Y) || (aAxis == 1 ? a.Y == b.Y : a.X == b.X);
    };
    // With sides of 20000, these offsets leave the boxes 20000 apart in x and 10000 in y, so they
    // never overlap. Four offsets, 17 by 17 positions and two types make 2312 links.
    const std::array<std::array<int64_t, 2>, 4> offsets{
        {{40000, 30000}, {-40000, -30000}, {40000, -30000}, {-40000, 30000}}};
    for (const auto& offset : offsets)
        for (int16_t from = 0; from <= 16; ++from)
            for (int16_t to = 0; to <= 16; ++to)
                for (const TQDLinkType type :
                     {TQDLinkType::ltCurve, TQDLinkType::ltStepLineTwoPto}) {
                    SCOPED_TRACE(testing::Message()
                                 << "offset " << offset[0] << "," << offset[1] << " from " << from
                                 << " to " << to << " type " << static_cast<int>(type));
                    TKindsLabel label;
                    // The boxes stand far from the page origin so that a point left at (0, 0) is
                    // noticed. The ends' y is at least 70000 and the reach at most 60000, so the
                    // lower bound on y stays at 10000 or more.
                    constexpr int64_t kAt = 100000, kSide = 20000;
                    TFlow* a = LinkBox(label, kAt, kAt, kAt + kSide, kAt + kSide);
                    TFlow* b = LinkBox(label, kAt + offset[0], kAt + offset[1],
                                       kAt + offset[0] + kSide, kAt + offset[1] + kSide);
                    TLink* link = Connect(label, a, from, b, to, type);
                    const TQDXBase p1 = a->LinkPoint(uint16_t(from));
                    const TQDXBase p2 = b->LinkPoint(uint16_t(to));
                    std::vector<TQDXBase> between;
                    // For a curve the control points come straight from TDraw2D::CurvePoints, so
                    // this branch checks that function and not what the link stores.
                    if (type == TQDLinkType::ltCurve) {
                        TQDXBase pa, pb;
                        TDraw2D::CurvePoints(p1, p2, uint16_t(from), uint16_t(to), pa, pb);
                        between = {pa, pb};
                    } else {
                        for (int32_t i = 1; i <= link->GetNumLinkPoints(); ++i)
                            between.push_back(link->GetLinkPoint(uint16_t(i)));
                    }
                    // A route may go beyond its ends by their larger distance along one axis, but
                    // by no less than one gap, which ends close together still need to get around.
                    // From position 7 to 15 at offset (40000, 30000), the ends are (120000,
                    // 110000) and (140000, 140000), the reach is 30000 and x may run from 90000 to
                    // 170000.
                    const int64_t reach = std::max({std::abs(p2.X - p1.X), std::abs(p2.Y - p1.Y),
                                                    int64_t(label.Settings()->BaseLinkGap())});
                    for (const TQDXBase& p : between) {
                        EXPECT_LE(p.X, std::max(p1.X, p2.X) + reach);
                        EXPECT_GE(p.X, std::min(p1.X, p2.X) - reach);
                        EXPECT_LE(p.Y, std::max(p1.Y, p2.Y) + reach);
                        EXPECT_GE(p.Y, std::min(p1.Y, p2.Y) - reach);
                    }
                    // Adding the ends turns the points between into the whole line. The chain
                    // therefore has at least two points, and with an empty route its neighbour
                    // checks compare the two ends directly.
                    std::vector<TQDXBase> chain{p1};
                    chain.insert(chain.end(), between.begin(), between.end());
                    chain.push_back(p2);
                    if (type == TQDLinkType::ltStepLineTwoPto) {
                        for (size_t i = 1; i < chain.size(); ++i)
                            EXPECT_TRUE(chain[i - 1].X == chain[i].X ||
                                        chain[i - 1].Y == chain[i].Y)
                                << "leg " << i;
                    }
                    // Ends without a side between sided ones are free; a leg of no length too.
                    if (from != 0 && to != 0) {
                        // The first leg is judged by the side it leaves and the last by the side
                        // it enters, the latter read backwards from the end. On a curve these are
                        // the lines from each end to its control point, which set the direction of
                        // the curve there.
                        EXPECT_TRUE(along(axis(from), chain[0], chain[1])) << "leaves";
                        EXPECT_TRUE(along(axis(to), chain.back(), chain[chain.size() - 2]))
                            << "enters";
                    }
                }
}

TEST(Link, ArcRoutePointLiesOneGapAboveTheMiddle) {
    TKindsLabel label;
    // The two ends are created as arguments of one call, and C++ does not fix which is made first.
    // Their item numbers can therefore differ between compilers, and tests written this way must
    // not rely on them.
    TLink* link = Connect(label, LinkEnd(label, 20000, 50000), 0, LinkEnd(label, 40000, 50000), 0,
                          TQDLinkType::ltArc);
    // The middle of the ends is (30000, 50000). Up is towards smaller y, so a gap of 5000 gives
    // 45000.
    EXPECT_EQ(Route(*link), (std::vector<TXY>{{30000, 45000}}));
}

// The route runs level, turns at x 30000, halfway between the ends, and runs level again. It is
// spaced alike from both ends: the first point is 3000 after the start and the last, at 57000, is
// 3000 before the end.
TEST(Link, RoundCornerRoute) {
    TKindsLabel label;
    TPoint* origin = LinkEnd(label, 0, 0);
    TPoint* far = LinkEnd(label, 60000, 30000);
    const std::vector<TXY> down =
        Route(*Connect(label, origin, 0, far, 0, TQDLinkType::ltRoundCorner));
    ASSERT_EQ(down.size(), 14u);
    EXPECT_EQ(down[0], (TXY{3000, 0}));
    EXPECT_EQ(down[1], (TXY{6000, 0}));
    EXPECT_EQ(down[2], (TXY{9000, 0}));
    EXPECT_EQ(down[5], (TXY{30000, 12000}));
    EXPECT_EQ(down[13], (TXY{57000, 30000}));

    // The end above and left of the start: the middle run climbs.
    const std::vector<TXY> up =
        Route(*Connect(label, far, 0, origin, 0, TQDLinkType::ltRoundCorner));
    // Compares route points 6 to 9, which lie on the middle run. Climbing means that y gets
    // smaller from point to point.
    for (size_t i = 6; i <= 8; ++i)
        EXPECT_LT(up[i].second, up[i - 1].second) << "point " << i + 1;
}

TEST(Link, HitTestFollowsTheLegs) {
    TKindsLabel label;
    // The single corner at (40000, 0) shows that the level leg comes first. Both hits are 300 away
    // from their leg, within the tolerance of 500. The last miss lies on the line of the level leg
    // but 20000 past its end, so a leg must not be treated as endless.
    TLink* elbow = Connect(label, LinkEnd(label, 0, 0), 0, LinkEnd(label, 40000, 30000), 0,
                           TQDLinkType::ltLeftRightTopBottom);
    ASSERT_EQ(Route(*elbow), (std::vector<TXY>{{40000, 0}}));
    EXPECT_TRUE(elbow->Pick(20000, 300, 500, false)) << "horizontal leg";
    EXPECT_TRUE(elbow->Pick(39700, 15000, 500, false)) << "vertical leg";
    EXPECT_FALSE(elbow->Pick(10000, 20000, 500, false)) << "inside the bounds, off the legs";
    EXPECT_FALSE(elbow->Pick(60000, 0, 500, false)) << "outside the bounds";

    // Every leg of this route has no length.
    TPoint* spot = LinkEnd(label, 5000, 5000);
    // Both ends are the same point item and the route point lies on it, so the pick is exactly on
    // the line and still has to miss. The link is built by hand because the number of points goes
    // to the constructor, and its bounds are updated here as no route is calculated.
    auto* poly = new TLink(&label, 1, false);
    poly->SetLinkType(TQDLinkType::ltPolyline);
    poly->SetFromID(spot->InID());
    poly->SetToID(spot->InID());
    poly->SetBasePoint(1, 5000, 5000, false);
    poly->UpdateBounds();
    EXPECT_FALSE(poly->Pick(5000, 5000, 500, false));
}

// The point before the tip lies to the left in every case. The top, right and bottom cases can
// therefore pass only if a step link takes its direction from the position, and the straight line
// at position 3 only if it ignores the position.
TEST(Link, ArrowHeadsPointIntoTheSideOrAlongTheLastLeg) {
    struct Case {
        const char* name;
        TQDLinkType type;
        int16_t pos;
        int dx, dy; // the side of the tip both wings lie on: -1, 0 (level) or +1
    };
    // The tip at (10000, 10000), the point before it 10 mm to its left.
    const Case cases[] = {
        {"top position: down into the item", TQDLinkType::ltStepLineTwoPto, 3, 0, -1},
        {"right position: leftwards", TQDLinkType::ltStepLineTwoPto, 7, 1, 0},
        {"bottom position: upwards", TQDLinkType::ltStepLineTwoPto, 11, 0, 1},
        {"left position: rightwards", TQDLinkType::ltStepLineTwoPto, 15, -1, 0},
        {"straight line: along the line", TQDLinkType::ltDirLine, 3, -1, 0},
    };
    // The two wings spread to either side of the arrow's axis, so their average cancels the spread
    // and leaves the direction from the tip. Anything within 500 counts as level, which absorbs
    // rounding against a head size of 3000.
    const auto sign = [](int64_t v) { return v > 500 ? 1 : v < -500 ? -1 : 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKindsLabel label;
        auto* link = new TLink(&label, false);
        link->SetLinkType(c.type);
        int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The last four arguments receive the two wing points. For the left position both must lie
        // left of the tip, so their average x falls below 9500 and gives -1, while the average y
        // stays near 10000 and gives 0.
        link->Arrow(10000, 10000, 0, 10000, c.pos, 3000, x1, y1, x2, y2);
        EXPECT_EQ(sign((x1 + x2) / 2 - 10000), c.dx);
        EXPECT_EQ(sign((y1 + y2) / 2 - 10000), c.dy);
    }
}

TEST(Link, BinaryRecordsAreBoundOnlyWhenTheReadEnds) {
    QByteArray records;
    QByteArray linkRecord;
    {
        TKindsLabel source;
        TLink* link = MakeRecordLink(source);
        linkRecord = Record(*link);
        // The link's record goes first, ahead of both boxes, so its ends cannot be found while it
        // is being read. The source label is gone before the reading starts, so nothing but the
        // bytes carries over.
        records = linkRecord + Record(*source.GetItem(1)) + Record(*source.GetItem(2));
    }
    TKindsLabel label;
    label.BeginRead(false);
    TBinaryReader reader(records);
    auto* link = dynamic_cast<TLink*>(label.ReadItem(reader, 3100, TQDXReadType::rdNormal));
    TQDXBaseItem* a = label.ReadItem(reader, 3100, TQDXReadType::rdNormal);
    TQDXBaseItem* b = label.ReadItem(reader, 3100, TQDXReadType::rdNormal);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->FromItem(), nullptr);
    EXPECT_EQ(link->ToItem(), nullptr);
    // Binding waits for EndRead, when all three items are on the label. Before that the link has
    // only the numbers of its ends, and both item pointers are null.
    label.EndRead(false);
    EXPECT_EQ(link->FromItem(), dynamic_cast<IQDXLink*>(a));
    EXPECT_EQ(link->ToItem(), dynamic_cast<IQDXLink*>(b));
    EXPECT_EQ(ToHex(Record(*link)), ToHex(linkRecord));
    EXPECT_TRUE(label.LoadWarnings().isEmpty());
}

TEST(Link, EndsThatFindNoLinkableItemStayUnboundAndAreReported) {
    QByteArray record;
    {
        TKindsLabel source;
        // Only the link's record is kept, so its end numbers 1 and 2 refer to boxes the new label
        // does not have. A line takes number 1 there, which covers an item of the wrong kind, and
        // each end that stays unbound adds a warning.
        record = Record(*MakeRecordLink(source));
    }
    TKindsLabel label;
    new TLine(&label, false); // number 1: an item without connection positions
    auto* link = dynamic_cast<TLink*>(label.ReadRecord(record, TQDXReadType::rdNormal));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->FromItem(), nullptr);
    EXPECT_EQ(link->ToItem(), nullptr);
    EXPECT_EQ(label.LoadWarnings().size(), 2);
    // Skipped wherever it needs its ends, and written with the numbers it was read with.
    EXPECT_TRUE(Svg(*link).isEmpty());
    // A tolerance of 100000 would reach any part of the route from here, so the miss can only come
    // from the unbound ends. CalcLinkPoints then has to leave the stored route alone, or the
    // record compared next would differ.
    EXPECT_FALSE(link->Pick(20000, 20000, 100000, false));
    link->CalcLinkPoints(true);
    EXPECT_EQ(ToHex(Record(*link)), ToHex(record));
    const TJsonObject json = link->WriteJson();
    EXPECT_EQ(json["FromID"], 1);
    EXPECT_EQ(json["ToID"], 2);
}

TEST(Link, JsonKeepsRoutePointsBeyondThirtyTwoBits) {
    TKindsLabel label;
    auto* link = new TLink(&label, 1, false);
    link->SetLinkType(TQDLinkType::ltPolyline);
    // A signed 32-bit number ends at 2147483647, so 3000000000 does not fit. The negative value
    // also rules out an unsigned one.
    link->SetBasePoint(1, 3'000'000'000, -3'000'000'000, false);
    const TJsonObject json = link->WriteJson();
    TKindsLabel other;
    auto* copy = dynamic_cast<TLink*>(other.ReadJsonItem(TQDXItemType::itLink, json));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(XY(copy->GetLinkPoint(1)), (TXY{3'000'000'000, -3'000'000'000}));
}

TEST(Link, LeftThenRightRotationOfASquareLabelRestoresTheRoute) {
    TKindsLabel label;
    // On a square label of 80000 by 80000 both turns map the label onto itself, so the second can
    // undo the first exactly. The check in between makes sure that the first turn moved the route
    // at all, since two turns that did nothing would also restore it.
    label.Measure()->SetLabelSizeMM(80, 80);
    auto* link = new TLink(&label, 3, false);
    link->SetLinkType(TQDLinkType::ltPolyline);
    link->SetBasePoint(1, 1000, 2000, false);
    link->SetBasePoint(2, 30000, 7000, false);
    link->SetBasePoint(3, 79000, 40000, false);
    const std::vector<TXY> before = Route(*link);
    link->RotateLeft();
    EXPECT_NE(Route(*link), before);
    link->RotateRight();
    EXPECT_EQ(Route(*link), before);
}

TEST(Link, DeletingAnEndItemThenUndoAndRedoTouchesNoFreedItem) {
    TKindsLabel label;
    TLink* link = MakeRecordLink(label);
    // The number is noted before the deletion because neither pointer, link nor end, may be used
    // afterwards. The link is looked up again by this number once it has been restored.
    const int32_t linkID = link->InID();
    TQDXBaseItem* end = label.GetItem(1);
    // Drops the steps recorded while building but keeps the items, so the single Undo below takes
    // back the deletion and nothing else.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    // Every use of the ends, on whatever links the label holds.
    const auto useLinks = [&label] {
        for (int32_t i = 1; i <= label.GetItemsCount(); ++i)
            if (auto* l = dynamic_cast<TLink*>(label.GetItem(i))) {
                l->CalcValues(2);
                l->Pick(20000, 20000, 500, false);
                (void)Svg(*l);
                (void)Record(*l);
            }
    };
    // Deleting the box takes the link attached to it along, which leaves only the second box of
    // the three items. One Undo must bring back both and bind the link to its end again.
    label.DeleteItem(end, true);
    EXPECT_EQ(label.GetItemsCount(), 1);
    useLinks();
    label.Undo();
    ASSERT_EQ(label.GetItemsCount(), 3);
    useLinks();
    auto* back = dynamic_cast<TLink*>(label.SearchItem(linkID, false));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->FromItem(), nullptr);
    label.Redo();
    EXPECT_EQ(label.GetItemsCount(), 1);
    useLinks();
}

// Boxes joined by a step, an arc and a polyline link, edited at random: moved alone or
// selected, point by point, turned, aligned, the links restyled and deleted. Undoing everything
// gives back every record byte for byte, and redoing everything the edited ones.
TEST(Link, UndoingRandomEditsOfAFlowchartRestoresEveryRecord) {
    // Every record in drawing order, so that a difference names its item.
    const auto document = [](TKindsLabel& aLabel) {
        // Used before and after the edits. The list also changes when the drawing order or the
        // number of items does, so undo has to restore those too.
        std::vector<std::string> records;
        for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i)
            records.push_back(ToHex(Record(*aLabel.GetItem(i))));
        return records;
    };
    // The seed in the trace names the run that failed. Repeating it gives the same edits only with
    // the same standard library and compiler, since neither the distribution's results nor the
    // order in which two picks in one call are made is fixed by C++.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        TKindsLabel label;
        TFlow* a = LinkBox(label, 10000, 10000, 30000, 30000);
        TFlow* b = LinkBox(label, 50000, 40000, 70000, 60000);
        TFlow* c = LinkBox(label, 10000, 70000, 30000, 90000);
        Connect(label, a, 7, b, 15, TQDLinkType::ltStepLineTwoPto);
        Connect(label, b, 11, c, 3, TQDLinkType::ltArc);
        TLink* poly = Connect(label, c, 7, a, 11, TQDLinkType::ltPolyline);
        poly->SetBasePoint(2, 40000, 80000, true);
        // As the editor does after each of its edits, the links route themselves again.
        const auto route = [&label] {
            for (int32_t i = 1; i <= label.GetItemsCount(); ++i)
                if (auto* l = dynamic_cast<TLink*>(label.GetItem(i))) l->CalcValues(2);
        };
        // The routes settle first and only then are the undo steps dropped, so the saved records
        // are exactly the state that undoing everything has to reach.
        route();
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        const std::vector<std::string> saved = document(label);

        std::mt19937 random(seed);
        const auto pick = [&random](int aFrom, int aTo) {
            return std::uniform_int_distribution<int>(aFrom, aTo)(random);
        };
        for (int edit = 0; edit < 30; ++edit) {
            // Deletions can empty the label, and a pick from 1 to 0 would break the distribution's
            // rule that the lower bound must not exceed the upper.
            if (label.GetItemsCount() == 0) break;
            TQDXBaseItem* item = label.GetItem(pick(1, label.GetItemsCount()));
            auto* link = dynamic_cast<TLink*>(item);
            // Values 0 to 6 have a case each and 7 falls to the default, so about one edit in
            // eight deletes an item. Its links go with it, which is why deletions stay rare.
            switch (pick(0, 7)) {
            case 0:
                item->BaseMove(pick(-3000, 3000), pick(-3000, 3000), -1, -1, TQDXMoveOpt::moAll,
                               true);
                break;
            case 1:
                label.SetSelection(item, TQDXItemState::isSelected);
                label.MoveBaseSelection(pick(-2000, 2000), pick(-2000, 2000), false, true);
                label.ClearSelection(false);
                break;
            case 2:
                // Points are numbered from 1 and the new coordinate is in millimetres. It can be
                // anywhere from 0 to 90, so a box may well end up turned inside out.
                item->SetPointX(pick(1, item->NumPoints()), static_cast<float>(pick(0, 90)));
                break;
            case 3:
                item->SetPointY(pick(1, item->NumPoints()), static_cast<float>(pick(0, 90)));
                break;
            case 4:
                item->SetAngle(static_cast<TQDXAngle>(pick(0, 3)));
                break;
            case 5:
                // A box drawn for this case is left unchanged, so an edit does not always add an
                // undo step.
                if (link != nullptr) {
                    link->SetLineType(static_cast<TQDLineType>(pick(0, 5)));
                    link->SetFromColor(0xFF000000u | static_cast<uint32_t>(pick(0, 255)));
                }
                break;
            case 6:
                // Everything is selected, so the links move in the same step as the items they are
                // bound to.
                for (int32_t i = 1; i <= label.GetItemsCount(); ++i)
                    label.AddToSelection(label.GetItem(i), false);
                label.MoveBaseSelection(pick(-2000, 2000), pick(-2000, 2000), false, true);
                label.ClearSelection(false);
                break;
            default:
                label.DeleteItem(item, true);
                break;
            }
            // Rerouting after each edit changes the links' records as well, and undo has to take
            // back those changes along with the edit.
            route();
        }
        const std::vector<std::string> edited = document(label);
        // Runs until the stack is empty instead of counting to 30, as the number of steps differs
        // from the number of edits. The links are not rerouted after undoing or redoing, so the
        // stacks alone must restore their routes.
        while (!label.IsUndoEmpty())
            label.Undo();
        EXPECT_EQ(document(label), saved);
        while (!label.IsRedoEmpty())
            label.Redo();
        EXPECT_EQ(document(label), edited);
    }
}

// The editor's gestures on a flowchart that moved a shape or a link point without the links or
// the undo stack following: undoing the gesture gives back every record, and redoing it the
// records it made.
TEST(Link, EveryGestureOnAFlowchartIsUndoneAndRedoneRecordForRecord) {
    const auto document = [](TKindsLabel& aLabel) {
        std::vector<std::string> records;
        for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i)
            records.push_back(ToHex(Record(*aLabel.GetItem(i))));
        return records;
    };
    // The drags, key moves and typed values below act on the selection, so every gesture starts
    // here.
    const auto select = [](TKindsLabel& aLabel, TQDXBaseItem* aItem) {
        aLabel.SetSelection(aItem, TQDXItemState::isSelected);
        aLabel.FillLinkList();
    };
    // Plays a press, a move and a release of the mouse on a grip. The current action is a static
    // member of TAct shared by all labels, so it is set for the move and reset at the end, or the
    // next gesture would start in the middle of this one.
    const auto drag = [](TKindsLabel& aLabel, TQDXMoveType aGrip, int64_t dx, int64_t dy) {
        aLabel.StartGripDrag(aGrip, 1);
        TAct::fCurAction = TQDXEdAction::eaMove;
        aLabel.MoveEditor(dx, dy, -1, -1, false, false);
        aLabel.UpEditor(0, 0);
        TAct::Reset();
    };
    // Enters a value the way the inspector does: as JSON holding millimetres, addressed by a row
    // and a position within it.
    const auto typed = [](TKindsLabel& aLabel, TQDXInsTypeBase aRow, int32_t aPos, double aMM) {
        TJsonObject value = TJsonObject::object();
        value["ext"] = aMM;
        aLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase, Ord(aRow), aPos, value);
    };
    // Each gesture gets a fresh label, the second box and the arc link, and ignores the one it
    // does not need.
    struct TGesture {
        const char* name;
        std::function<void(TKindsLabel&, TFlow*, TLink*)> make;
    };
    const std::vector<TGesture> gestures = {
        {"the curve point of the arc link dragged",
         [&](TKindsLabel& l, TFlow*, TLink* arc) {
             select(l, arc);
             drag(l, TQDXMoveType::mtLinkCurve, 30000, 65000);
         }},
        {"a side dragged past the opposite one",
         [&](TKindsLabel& l, TFlow* box, TLink*) {
             select(l, box);
             drag(l, TQDXMoveType::mtE, 26000, 0);
         }},
        {"a box widened by Shift+Right",
         [&](TKindsLabel& l, TFlow* box, TLink*) {
             select(l, box);
             l.MoveSize(5, TQDXMoveOpt::moRight, false, true);
         }},
        {"a width typed into the inspector",
         [&](TKindsLabel& l, TFlow* box, TLink*) {
             select(l, box);
             typed(l, TQDXInsTypeBase::iyWidthHeight, 1, 5);
         }},
        {"a box typed inside out, then a grip pressed and let go",
         [&](TKindsLabel& l, TFlow* box, TLink*) {
             select(l, box);
             typed(l, TQDXInsTypeBase::iyTwoPoint, 2, 80);
             l.SealUndo();
             drag(l, TQDXMoveType::mtE, 0, 0);
         }},
    };
    for (const TGesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        TKindsLabel label;
        TFlow* a = LinkBox(label, 10000, 10000, 30000, 30000);
        TFlow* b = LinkBox(label, 50000, 40000, 70000, 60000);
        TFlow* c = LinkBox(label, 10000, 70000, 30000, 90000);
        Connect(label, a, 7, b, 15, TQDLinkType::ltStepLineTwoPto);
        TLink* arc = Connect(label, b, 11, c, 3, TQDLinkType::ltArc);
        Connect(label, c, 7, a, 11, TQDLinkType::ltStepLineTwoPto);
        label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
        const std::vector<std::string> saved = document(label);
        // The second box is an end of both the first step link and the arc, so changing it affects
        // two links. The test does not reroute them itself as the random one does, so the gesture
        // and its undo must deal with them.
        gesture.make(label, b, arc);
        label.ClearSelection(false);
        const std::vector<std::string> edited = document(label);
        // Stops a gesture that changed nothing, for which the comparisons after undo and redo
        // would pass without proving anything.
        ASSERT_NE(edited, saved);
        while (!label.IsUndoEmpty())
            label.Undo();
        EXPECT_EQ(document(label), saved);
        while (!label.IsRedoEmpty())
            label.Redo();
        EXPECT_EQ(document(label), edited);
    }
}

// --- SVG

int Count(const QStringList& aElements, const QString& aText) {
    // Joining with a line break keeps a search text from matching across the border of two
    // elements.
    return static_cast<int>(aElements.join(QChar('\n')).count(aText));
}

TEST(LinkSvg, StraightLinkWritesOneLine) {
    TKindsLabel label;
    TLink* link = Connect(label, LinkEnd(label, 10000, 10000), 0, LinkEnd(label, 30000, 20000), 0,
                          TQDLinkType::ltDirLine);
    const QStringList svg = Svg(*link, false);
    ASSERT_EQ(svg.size(), 1);
    EXPECT_EQ(Count(svg, "<line"), 1);
    EXPECT_TRUE(svg[0].contains(" x1=\"10\" y1=\"10\" x2=\"30\" y2=\"20\""))
        << svg[0].toStdString();
}

TEST(LinkSvg, StartTerminatorOnlyFollowsTheMainElement) {
    TKindsLabel label;
    TLink* link = Connect(label, LinkEnd(label, 10000, 10000), 0, LinkEnd(label, 30000, 20000), 0,
                          TQDLinkType::ltDirLine);
    link->SetFromType(TQDXTermType::ttFillSquare);
    const QStringList svg = Svg(*link, false);
    // The end terminator keeps its default, which draws nothing, so the second element belongs to
    // the start.
    ASSERT_EQ(svg.size(), 2);
    EXPECT_TRUE(svg[0].startsWith("<line"));
    EXPECT_FALSE(svg[1].startsWith("<line"));
}

TEST(LinkSvg, RoundCornerWithoutRouteWritesOnlyItsTerminators) {
    TKindsLabel label;
    TLink* link = Connect(label, LinkEnd(label, 0, 0), 0, LinkEnd(label, 60000, 30000), 0,
                          TQDLinkType::ltRoundCorner);
    link->SetFromType(TQDXTermType::ttCircle);
    link->SetToType(TQDXTermType::ttFillArrow);
    // With a route, the link itself is the one path, and neither terminator is written as a path.
    // The count of 0 further down therefore means that the link's own line was left out.
    EXPECT_EQ(Count(Svg(*link, false), "<path"), 1);
    // A stored link whose route was written empty, pasted next to its ends.
    TJsonObject json = link->WriteJson();
    json["LinkPoints"] = TJsonArray::array();
    // The copy is read onto the same label, so its end numbers lead to the two points the first
    // link uses, and EndRead binds them. Binding must not calculate a route, which the check for
    // zero points confirms before the drawing is examined.
    label.BeginRead(true);
    auto* bare = new TLink(&label, false);
    bare->ReadFromJson(3100, json);
    label.EndRead(false);
    ASSERT_EQ(bare->GetNumLinkPoints(), 0);
    const QStringList svg = Svg(*bare, false);
    EXPECT_EQ(svg.size(), 2);
    EXPECT_EQ(Count(svg, "<path"), 0);
}

TEST(LinkSvg, DrawingScaleTwoHalvesEveryCoordinate) {
    const QRegularExpression numbers(QStringLiteral("-?\\d+(\\.\\d+)?"));
    // Collects every number in the first element's coordinate attribute, d for a curve and points
    // for a step line. Without any element, value(0) is an empty string, and the size check below
    // fails instead of the access.
    const auto coords = [&](int32_t aScale, TQDLinkType aType) {
        TKindsLabel label;
        label.SetDrawScale(aScale);
        TFlow* a = LinkBox(label, 0, 0, 20000, 20000);
        TFlow* b = LinkBox(label, 60000, 40000, 80000, 60000);
        TLink* link = Connect(label, a, 7, b, 15, aType);
        const QString element = Svg(*link, false).value(0);
        const QString attribute =
            element.section(aType == TQDLinkType::ltCurve ? "d=\"" : "points=\"", 1)
                .section('"', 0, 0);
        std::vector<double> values;
        for (const auto& m : numbers.globalMatch(attribute))
            values.push_back(m.captured(0).toDouble());
        return values;
    };
    for (const TQDLinkType type : {TQDLinkType::ltCurve, TQDLinkType::ltStepLineTwoPto}) {
        SCOPED_TRACE(Ord(type));
        const std::vector<double> one = coords(1, type), two = coords(2, type);
        // Eight values are four points: both ends and the two between them. The step line runs
        // through (20, 10), (40, 10), (40, 50) and (60, 50) at scale 1, and through (10, 5), (20,
        // 5), (20, 25) and (30, 25) at scale 2.
        ASSERT_EQ(one.size(), 8u);
        ASSERT_EQ(two.size(), one.size());
        for (size_t i = 0; i < one.size(); ++i)
            EXPECT_DOUBLE_EQ(two[i], one[i] / 2) << "value " << i;
    }
}

// Ends 20 mm apart on one level and the middle point moved below them: 2 mm below gives the
// short arc, 20 mm below one beyond half a turn.
TLink* MovedArc(TKindsLabel& aLabel, int64_t aMidY) {
    TLink* link = Connect(aLabel, LinkEnd(aLabel, 20000, 50000), 0, LinkEnd(aLabel, 40000, 50000),
                          0, TQDLinkType::ltArc);
    link->SetPenWidth(1);
    // Has to follow Connect, which calculates the route and puts the middle point one gap above
    // the ends.
    link->SetBasePoint(1, 30000, aMidY, true);
    return link;
}

TEST(LinkSvg, CounterClockwiseArcTurnsItsTerminatorsByAHalfTurn) {
    TKindsLabel label;
    TLink* link = MovedArc(label, 52000);
    link->SetFromType(TQDXTermType::ttArrow);
    ASSERT_FALSE(link->ClockWise());
    const QStringList svg = Svg(*link, false);
    ASSERT_EQ(svg.size(), 2);
    // These are the rotation and the two flags of an SVG arc command: not the large arc, and drawn
    // counter-clockwise. On the page the arc runs from the left end down through (30, 52) and up
    // to the right end.
    EXPECT_TRUE(svg[0].contains(" 0 0,0 ")) << svg[0].toStdString();
    // The tip is the start end.
    const double tangent =
        std::atan2(double(link->Cx() - 20000), double(50000 - link->Cy())) + std::numbers::pi;
    const float termSize = GetBaseValue(label.Settings()->BaseTermSize());
    EXPECT_EQ(svg[1], TExSVG::DrawTerm(TQDXTermType::ttArrow, TQDXExportSVG::svCurrentUnit, 20, 50,
                                       static_cast<float>(tangent), 0, 1, 1, termSize,
                                       link->GetColor(), link->FromColor(), 8, true));
}

TEST(LinkSvg, ArcBeyondAHalfTurnIsDrawnThroughItsMiddlePoint) {
    TKindsLabel label;
    TLink* link = MovedArc(label, 70000);
    // With the middle point 20 mm below the ends, the radius is 12.5 mm and the centre lies at
    // (30, 57.5), below the ends. The sweep is then about 254 degrees, and its lowest point is the
    // middle point at y 70. The rest of the circle peaks at y 45, where nothing may be drawn.
    ASSERT_GT(std::fabs(link->ArcSweep()), std::numbers::pi);
    const QImage image = RenderSvg(Svg(*link, false), 80, 90);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(Inked(image, 30, 70));
    EXPECT_FALSE(Inked(image, 30, 45)) << "the other arc";
}

} // namespace
} // namespace qdx::test
