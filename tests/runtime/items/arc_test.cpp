#include "kind_suite.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace qdx::test {
namespace {

using TArcXY = std::pair<int64_t, int64_t>;

// Handle 4, the item's centre point.
TArcXY Mid(const TQDXBaseItem& aItem) {
    const TQDXBase b = aItem.CenterPoint();
    return {b.X, b.Y};
}

constexpr double kPi = std::numbers::pi;

TArc* MakeArc(TKindsLabel& aLabel, std::array<int64_t, 6> aP) {
    return new TArc(&aLabel, aP[0], aP[1], aP[2], aP[3], aP[4], aP[5], false);
}

// The point of the circle around (aCx, aCy) at aAngle.
std::pair<int64_t, int64_t> At(int64_t aCx, int64_t aCy, double aR, double aAngle) {
    return {aCx + std::llround(aR * std::cos(aAngle)), aCy + std::llround(aR * std::sin(aAngle))};
}

struct TArcKind {
    using TClass = TArc;
    static constexpr const char* kGolden = "arc";
    static TArc* Sample(TKindsLabel& aLabel) {
        TArc* arc = MakeArc(aLabel, {5000, 15000, 15000, 5000, 25000, 15000});
        arc->SetFromType(TQDXTermType::ttCircle);
        arc->SetFromColor(0xFFFF0000);
        arc->SetSizeFrom(3);
        return arc;
    }
    static std::vector<TChange<TArc>> Changes() {
        return {
            {"line type", [](TArc& a) { a.SetLineType(TQDLineType::ii33); }},
            {"end terminator", [](TArc& a) { a.SetToType(TQDXTermType::ttFillArrow); }},
            {"end colour", [](TArc& a) { a.SetToColor(0xFF00FF00); }},
            {"end size", [](TArc& a) { a.SetSizeTo(4); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Arc, KindSuite, TArcKind);

TEST(Arc, ThreePointsGiveCentreAnglesSenseAndFlags) {
    struct Case {
        const char* name;
        std::array<int64_t, 6> points;
        bool clockWise;
        double start, end, sweep;
        const char* flags;
    };
    const Case cases[] = {
        {"over the top", {0, 10, 10, 0, 20, 10}, true, kPi, 0, kPi, " 0 0,1 "},
        {"under the centre", {0, 10, 10, 20, 20, 10}, false, kPi, 0, -kPi, " 0 0,0 "},
        {"three quarters back", {20, 10, 10, 0, 10, 20}, false, 0, kPi / 2, -1.5 * kPi, " 0 1,0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKindsLabel label;
        TArc* arc = MakeArc(label, c.points);
        EXPECT_EQ(arc->ClockWise(), c.clockWise);
        EXPECT_NEAR(arc->StartAngle(), c.start, 1e-12);
        EXPECT_NEAR(arc->EndAngle(), c.end, 1e-12);
        EXPECT_NEAR(arc->SweepAngle(), c.sweep, 1e-12);
        EXPECT_EQ(std::tuple(arc->BaseCenterX(), arc->BaseCenterY(), arc->BaseRadio()),
                  std::tuple(int64_t{10}, int64_t{10}, int64_t{10}));
        EXPECT_EQ(arc->GetPoint(1), TQDXPto::DefineBase(0, 0));
        EXPECT_EQ(arc->GetPoint(2), TQDXPto::DefineBase(20, 20));
        // A pen no wider than the arc: a wider one would write the region it covers instead.
        arc->SetPenWidth(0.005f);
        EXPECT_TRUE(Svg(*arc).value(0).contains(c.flags)) << Svg(*arc).value(0).toStdString();
    }
}

TEST(Arc, CollinearPointsKeepThePreviousArc) {
    TKindsLabel label;
    TArc* arc = MakeArc(label, {0, 10, 10, 0, 20, 10});
    arc->MoveBasePoint(2, 10, 10);
    EXPECT_EQ(arc->BaseRadio(), 10);
    EXPECT_TRUE(arc->ClockWise());
    // A real drag of the middle handle moves the circle and handle 4 with it.
    arc->MoveBasePoint(2, 10, -40);
    EXPECT_EQ(std::pair(arc->BaseCenterY(), arc->BaseRadio()), TArcXY(-14, 26));
    EXPECT_EQ(Mid(*arc), TArcXY(10, -40));
}

// An angle set by the host keeps the arc's circle and turning sense: the drawn arc runs on to
// the new end, as its end handle and its reloaded record say.
TEST(Arc, AnAngleSetTakesTheSweepAndTheHandles) {
    struct Case {
        const char* name;
        std::function<void(TArc&)> set;
        double sweep;
        TArcXY start, end;
    };
    const Case cases[] = {
        {"end", [](TArc& a) { a.SetEndAngle(kPi / 2); }, 1.5 * kPi, {0, 10}, {10, 20}},
        {"start", [](TArc& a) { a.SetStartAngle(1.5 * kPi); }, kPi / 2, {10, 0}, {20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKindsLabel label;
        // Over the top, clockwise from pi to 0.
        TArc* arc = MakeArc(label, {0, 10, 10, 0, 20, 10});
        c.set(*arc);
        EXPECT_TRUE(arc->ClockWise());
        EXPECT_NEAR(arc->SweepAngle(), c.sweep, 1e-12);
        EXPECT_EQ(TArcXY(arc->GetPto(1).bX(), arc->GetPto(1).bY()), c.start);
        EXPECT_EQ(TArcXY(arc->GetPto(3).bX(), arc->GetPto(3).bY()), c.end);
        TKindsLabel other;
        auto* read = dynamic_cast<TArc*>(other.ReadRecord(Record(*arc), TQDXReadType::rdNormal));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->BoundsRect(), arc->BoundsRect());
        EXPECT_EQ(Mid(*read), Mid(*arc));
    }
}

TEST(Arc, TerminatorSizesAreClamped) {
    TKindsLabel label;
    TArc* arc = MakeArc(label, {0, 10, 10, 0, 20, 10});
    arc->SetSizeFrom(0.2f);
    arc->SetSizeTo(80);
    EXPECT_EQ(std::pair(arc->BaseSizeFrom(), arc->BaseSizeTo()), std::pair(500, 50000));
}

TEST(Arc, PickNearTheArcAndJustBeyondItsEnds) {
    // Over the top of the circle around (100, 100) mm with radius 50 mm, from pi to 0.
    const int64_t c = 100000;
    const double r = 50000;
    struct Case {
        const char* name;
        double angle, radius;
        int32_t gap;
        bool want;
    };
    const double e = 1001 / r; // (gap + 1) / radius for a gap of 1000
    const Case cases[] = {
        {"top", 1.5 * kPi, r, 1000, true},
        {"on the band", 1.2 * kPi, r + 900, 1000, true},
        {"off the band", 1.2 * kPi, r + 1100, 1000, false},
        {"just beyond the right end", 0.9 * e, r, 1000, true},
        {"beyond the right end", 1.1 * e, r, 1000, false},
        {"just beyond the left end", kPi - 0.9 * e, r, 1000, true},
        {"bottom", kPi / 2, r, 1000, false},
        {"a gap of 0 counts 2", 1.5 * kPi, r + 2, 0, true},
        {"beyond a gap of 2", 1.5 * kPi, r + 4, 0, false},
    };
    TKindsLabel label;
    TArc* arc = MakeArc(label, {50000, 100000, 100000, 50000, 150000, 100000});
    for (const Case& k : cases) {
        const auto [x, y] = At(c, c, k.radius, k.angle);
        EXPECT_EQ(arc->Pick(x, y, k.gap, false), k.want) << k.name;
    }
}

TEST(Arc, TangentSnapKeepsToTheArc) {
    TKindsLabel label;
    TArc* arc = MakeArc(label, {50000, 100000, 100000, 50000, 150000, 100000});
    TQDXRef ref;
    // From far below, both tangent points lie on the lower half, off the arc.
    ref.lbX = 100000, ref.lbY = 300000;
    const double c = std::acos(0.25);
    auto [x, y] = At(100000, 100000, 50000, kPi / 2 - c);
    EXPECT_FALSE(arc->CheckPoint(x, y, 500, TQDXSnap::snTangent, ref));
    // From far above both lie on it; the one nearer the cursor wins.
    ref.lbX = 100000, ref.lbY = -100000;
    std::tie(x, y) = At(100000, 100000, 50000, 1.5 * kPi + c);
    ASSERT_TRUE(arc->CheckPoint(x + 100, y, 500, TQDXSnap::snTangent, ref));
    EXPECT_EQ(std::pair(ref.bX, ref.bY), std::pair(x, y));
    // Without a last point, only on the arc.
    ref.lbX = ref.lbY = -1;
    EXPECT_TRUE(arc->CheckPoint(100000, 50300, 500, TQDXSnap::snTangent, ref));
    EXPECT_FALSE(arc->CheckPoint(100000, 150300, 500, TQDXSnap::snTangent, ref));
    EXPECT_FALSE(arc->CheckPoint(100000, 100000, 500, TQDXSnap::snCenter, ref));
    ASSERT_TRUE(arc->CheckPoint(100200, 50200, 500, TQDXSnap::snMiddle, ref));
    EXPECT_EQ(std::pair(ref.bX, ref.bY), TArcXY(100000, 50000));
    ASSERT_TRUE(arc->CheckPoint(149800, 100100, 500, TQDXSnap::snEnd, ref));
    EXPECT_EQ(std::pair(ref.bX, ref.bY), TArcXY(150000, 100000));
}

TEST(Arc, QuarterTurnsBackAndForthRestoreIt) {
    TKindsLabel label;
    label.Measure()->SetLabelSizeMM(80, 80);
    TArc* arc = new TArc(&label, 30000, 20000, 10000, 0.5f, 2.5f, false);
    const auto snapshot = [&] {
        return std::tuple(arc->BaseCenterX(), arc->BaseCenterY(), arc->BaseRadio(), arc->GetPto(1),
                          arc->GetPto(2), arc->GetPto(3), Mid(*arc));
    };
    const auto before = snapshot();
    const double start = arc->StartAngle(), end = arc->EndAngle();
    arc->RotateLeft();
    EXPECT_EQ(arc->BaseCenterX(), 20000);
    EXPECT_EQ(arc->BaseCenterY(), 80000 - 30000);
    EXPECT_NEAR(arc->StartAngle(), start - kPi / 2 + 2 * kPi, 1e-12);
    arc->RotateRight();
    EXPECT_EQ(snapshot(), before);
    EXPECT_NEAR(arc->StartAngle(), start, 1e-12);
    EXPECT_NEAR(arc->EndAngle(), end, 1e-12);
}

TEST(Arc, CentreAndRadiusArcKeepsItsCircle) {
    TKindsLabel label;
    // From pi/2 back to 0: the lower right quarter, counter-clockwise as its handles say.
    TArc* arc = new TArc(&label, 30000, 20000, 10000, 1.5707964f, 0.0f, false);
    EXPECT_FALSE(arc->ClockWise());
    EXPECT_NEAR(arc->SweepAngle(), -kPi / 2, 1e-6);
    EXPECT_EQ(arc->BoundsRect(), TQDXRect::Create(30000, 20000, 40000, 30000));
    arc->UpdateBounds();
    EXPECT_EQ(std::tuple(arc->BaseCenterX(), arc->BaseCenterY(), arc->BaseRadio()),
              std::tuple(int64_t{30000}, int64_t{20000}, int64_t{10000}));
    arc->BaseMove(1000, 2000, 0, 0, TQDXMoveOpt::moAll, true);
    EXPECT_EQ(arc->GetPoint(1), TQDXPto::DefineBase(21000, 12000));
    EXPECT_EQ(arc->BoundsRect(), TQDXRect::Create(31000, 22000, 41000, 32000));
    TKindsLabel other;
    TQDXBaseItem* read = other.ReadRecord(Record(*arc), TQDXReadType::rdNormal);
    EXPECT_EQ(ToHex(Record(*read)), ToHex(Record(*arc)));
    EXPECT_EQ(read->BoundsRect(), arc->BoundsRect());
    EXPECT_EQ(Mid(*read), Mid(*arc));
}

TEST(Arc, MoveClampUsesTheArcsTurningSense) {
    // Circle around (10, 20) mm with radius 9 mm: its leftmost point is 1 mm from the edge.
    struct Case {
        const char* name;
        float start, end;
        int64_t want;
    };
    const Case cases[] = {
        {"lower right quarter: the leftmost point is not on it", 1.5707964f, 0, -5000},
        {"three quarters through the left: it is", 0, 1.5707964f, -1000},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TArc* arc = new TArc(&label, 10000, 20000, 9000, c.start, c.end, false);
        int64_t dx = -5000, dy = 0;
        arc->CheckBaseBoundsMove(dx, dy, TQDXMoveOpt::moAll);
        EXPECT_EQ(dx, c.want) << c.name;
    }
}

// Three quarters from the right over the top and the left to the bottom: the box reaches the
// top and the left of the circle, which neither the ends nor the middle touch.
TEST(Arc, BoundsHoldTheCircleExtremesTheArcPasses) {
    TKindsLabel label;
    TArc* arc = MakeArc(label, {20000, 10000, 10000, 0, 10000, 20000});
    ASSERT_NEAR(arc->SweepAngle(), -1.5 * kPi, 1e-9);
    EXPECT_EQ(arc->BoundsRect(), TQDXRect::Create(0, 0, 20000, 20000));
    // A half turn over the top keeps its box to the upper half.
    TArc* half = MakeArc(label, {0, 10000, 10000, 0, 20000, 10000});
    EXPECT_EQ(half->BoundsRect(), TQDXRect::Create(0, 0, 20000, 10000));
}

TEST(Arc, FitsItsEndsTerminatorsAndTheExtremesItReaches) {
    TKindsLabel label;
    TArc* arc = MakeArc(label, {50000, 100000, 100000, 50000, 150000, 100000});
    arc->SetFromType(TQDXTermType::ttArrow);
    arc->SetSizeFrom(3);
    int64_t l = -1, r = -1, t = -1, b = -1;
    arc->CheckFit(l, r, t, b);
    EXPECT_EQ(std::tuple(l, r, t, b),
              std::tuple(int64_t{47000}, int64_t{150000}, int64_t{50000}, int64_t{103000}));
}

} // namespace
} // namespace qdx::test
