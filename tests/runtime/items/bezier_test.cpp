/*
 * Tests the Bezier curve item: the shared kind tests, picking, size limits, SVG output, incomplete
 * segments, point insertion and inspector rows. Curves are built on a TKindsLabel through
 * MakeBezier, mostly as the one-segment arch or the two-segment record sample. A complete curve
 * has 1 + 3k points, neighbouring segments share an end point, and GetPoint counts from 1.
 * Coordinates are base units, which the SVG shows divided by 1000. CurveAt evaluates a segment
 * without help from the item's own curve code, so the split test has an independent measure of the
 * shape.
 */
#include "kind_suite.h"
#include "svg_render.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TPoints = std::initializer_list<std::pair<int64_t, int64_t>>;

TBezier* MakeBezier(TKindsLabel& aLabel, TPoints aPoints, bool aFilled) {
    // The constructor takes the point count and Place then sets the coordinates; deriving the
    // count from the same list keeps the two in step.
    auto* curve = new TBezier(&aLabel, static_cast<int32_t>(aPoints.size()), false);
    Place(*curve, aPoints);
    curve->SetFilled(aFilled);
    return curve;
}

// An arch over (0, 0) to (10000, 0), bulging down to y = 7500.
TBezier* MakeArch(TKindsLabel& aLabel, bool aFilled) {
    return MakeBezier(aLabel, {{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}}, aFilled);
}

// Bezier001 as golden/bezier/record.hex lays it out.
TBezier* MakeRecordBezier(TKindsLabel& aLabel) {
    // Seven points make two segments, 1 + 3 * 2, sharing (30000, 10000). The control points beside
    // that joint lie (5000, 10000) before and after it, so the curve runs through without a kink.
    TBezier* curve = MakeBezier(aLabel,
                                {{10000, 10000},
                                 {15000, 0},
                                 {25000, 0},
                                 {30000, 10000},
                                 {35000, 20000},
                                 {45000, 20000},
                                 {50000, 10000}},
                                false);
    curve->SetBackColor(0xFF00FF00);
    curve->SetLineType(TQDLineType::ii0505);
    curve->SetToType(TQDXTermType::ttFillArrow);
    curve->SetToColor(0xFF0000FF);
    curve->SetSizeTo(4);
    return curve;
}

// Hands the typed KindSuite its class, golden name, sample and named changes. Each change sets a
// single property; give a new entry a value that differs from the sample's, as the end size goes
// from 4 to 12, or it would change nothing.
struct TBezierKind {
    using TClass = TBezier;
    static constexpr const char* kGolden = "bezier";
    static TBezier* Sample(TKindsLabel& aLabel) { return MakeRecordBezier(aLabel); }
    static std::vector<TChange<TBezier>> Changes() {
        return {
            {"line type", [](TBezier& b) { b.SetLineType(TQDLineType::ii42); }},
            {"filled", [](TBezier& b) { b.SetFilled(true); }},
            {"fill colour", [](TBezier& b) { b.SetBackColor(0xFF112233); }},
            {"start type", [](TBezier& b) { b.SetFromType(TQDXTermType::ttRhombus); }},
            {"end type", [](TBezier& b) { b.SetToType(TQDXTermType::ttNone); }},
            {"start colour", [](TBezier& b) { b.SetFromColor(0xFF102030); }},
            {"end colour", [](TBezier& b) { b.SetToColor(0xFF405060); }},
            {"start size", [](TBezier& b) { b.SetSizeFrom(1); }},
            {"end size", [](TBezier& b) { b.SetSizeTo(12); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Bezier, KindSuite, TBezierKind);

TEST(Bezier, PicksTheCurveAndWhenFilledItsClosingLine) {
    struct Case {
        const char* name;
        bool filled;
        int64_t x, y;
        bool want;
    };
    // The chord from (10000, 0) back to (0, 0) counts as outline only when the curve is filled.
    // The interior is no hit even then: (5000, 4000) is 4000 from the chord and 3500 from the
    // curve's lowest point, far beyond the gap of 200.
    const Case cases[] = {
        {"unfilled, the curve's midpoint", false, 5000, 7500, true},
        {"unfilled, the chord's midpoint", false, 5000, 0, false},
        {"filled, the curve's midpoint", true, 5000, 7500, true},
        {"filled, the chord's midpoint", true, 5000, 0, true},
        {"filled, inside", true, 5000, 4000, false},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        EXPECT_EQ(MakeArch(label, c.filled)->Pick(c.x, c.y, 200, true), c.want) << c.name;
    }
}

TEST(Bezier, EndSizeIsClampedInBaseUnits) {
    TKindsLabel label;
    TBezier* curve = MakeArch(label, false);
    // Sizes go in as display units and come back multiplied by 1000. 75 would be 75000 and is cut
    // to 50000; 0.3 would be 300 and is raised to 500.
    curve->SetSizeTo(75);
    EXPECT_EQ(curve->BaseSizeTo(), 50000);
    curve->SetSizeTo(0.3f);
    EXPECT_EQ(curve->BaseSizeTo(), 500);
    // Without a point count the constructor leaves the curve empty.
    EXPECT_EQ((new TBezier(&label, false))->NumPoints(), 0);
}

TEST(Bezier, SvgPathOpenOrClosed) {
    TKindsLabel label;
    TBezier* curve = MakeArch(label, false);
    curve->SetToType(TQDXTermType::ttFillArrow);
    const QStringList open = Svg(*curve);
    // One element is the path, the other the arrow at the end; the start has no mark of its own.
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0], "<path id=\"Bezier001\"  d=\"M 0,0 C 0,10 10,10 10,0\"  stroke=\"#000000\" "
                       "fill=\"none\" stroke-width=\"0.1\"" +
                           TExSVG::GetCap(true) + "/>");
    // The arrow sits on the last point (10, 0) and takes its direction from the control point
    // before it, (10, 10).
    EXPECT_EQ(open[1],
              TExSVG::DrawTerm(TQDXTermType::ttFillArrow, TQDXExportSVG::svCurrentUnit, 10, 0, 10,
                               10, 0.1f, 1, 2.5f, 0xFF000000, 0xFFFFFFFF, 8, false));

    // Filled, the curve is closed: no ends, so no arrow, as on screen and paper; its dashes end
    // round all the same.
    curve->SetFilled(true);
    const QStringList closed = Svg(*curve);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_TRUE(closed[0].contains("10,0 Z\" ")) << closed[0].toStdString();
    EXPECT_TRUE(closed[0].contains(TExSVG::GetCap(true))) << closed[0].toStdString();
    EXPECT_EQ(XmlError(closed), "");

    // The arch reaches down to y = 7.5, so (5, 4) lies between chord and curve while (5, 9) lies
    // below both.
    const QImage image = RenderSvg(closed, 12, 12);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(Inked(image, 5, 4)) << "filled inside";
    EXPECT_FALSE(Inked(image, 5, 9)) << "beyond the curve";

    // A single point forms no segment, so nothing is written.
    EXPECT_TRUE(Svg(*MakeBezier(label, {{1000, 1000}}, false)).isEmpty());
}

// A record's count between 1 + 3k values: the tail is kept but only whole segments count.
TEST(Bezier, IncompleteSegmentsAreNeitherWrittenPickedNorFitted) {
    TKindsLabel label;
    TBezier* curve = MakeBezier(
        label, {{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}, {20000, 0}, {20000, 10000}}, false);
    // An end mark makes visible which point the curve treats as its end.
    curve->SetToType(TQDXTermType::ttCircle);
    TKindsLabel other;
    auto* read = dynamic_cast<TBezier*>(other.ReadRecord(Record(*curve), TQDXReadType::rdNormal));
    ASSERT_NE(read, nullptr);
    // Reading the record keeps the six points, but one segment needs four and two need seven, so
    // CompletePoints stops at 4.
    ASSERT_EQ(read->NumPoints(), 6);
    EXPECT_EQ(read->CompletePoints(), 4);

    const QStringList svg = Svg(*read);
    ASSERT_EQ(svg.size(), 2);
    EXPECT_TRUE(svg[0].contains("d=\"M 0,0 C 0,10 10,10 10,0\"")) << svg[0].toStdString();
    // The mark belongs to the fourth point, (10, 0), not to the sixth, where the stored list ends.
    EXPECT_EQ(svg[1], TExSVG::DrawTerm(TQDXTermType::ttCircle, TQDXExportSVG::svCurrentUnit, 10, 0,
                                       10, 10, 0.1f, 1, 2.5f, 0xFF000000, 0xFFFFFFFF, 8, false));
    // The position is 50 units from the leg (10000, 0) to (20000, 0), well within the gap of 200,
    // so a hit would mean that the tail was being tested.
    EXPECT_FALSE(read->Pick(15000, 50, 200, false)) << "on the leg into the tail";
    EXPECT_FALSE(read->InsertPoint(15000, 50, 200));

    int64_t l = -1, r = -1, t = -1, b = -1;
    read->CheckFit(l, r, t, b);
    // Left is 0 - 50 and bottom 10000 + 50, half the pen width of 100 around the control points
    // rather than the curve. Right and top are 2500 out from the end at (10000, 0), the room for
    // its mark. Counting the tail would push the right side past 20000.
    EXPECT_EQ((std::vector<int64_t>{l, r, t, b}), (std::vector<int64_t>{-50, 12500, -2500, 10050}));
}

struct TXY {
    double x, y;
};

// Evaluates the segment of the four points starting at aFirst, which is 1-based, for t from 0 to
// 1. The weights are the cubic Bernstein polynomials and add up to 1; at t = 0.5 they are 1/8,
// 3/8, 3/8 and 1/8, which puts the arch at (5000, 7500).
TXY CurveAt(const TQDXBaseItem& aItem, int32_t aFirst, double t) {
    const double u = 1 - t;
    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    TXY p{0, 0};
    for (int i = 0; i < 4; ++i) {
        p.x += w[i] * double(aItem.GetPoint(aFirst + i).bX());
        p.y += w[i] * double(aItem.GetPoint(aFirst + i).bY());
    }
    return p;
}

// The old curve against the two halves of the split segment at matching parameters.
TEST(Bezier, InsertPointSplitsASegmentAndKeepsTheShape) {
    struct Case {
        const char* name;
        int64_t x, y;
    };
    // The positions lie near the legs of the control polygon, not necessarily near the curve:
    // (3000, 9980) is 20 from the leg at y = 10000, though the curve never goes below 7500.
    const Case cases[] = {
        {"first control leg", 20, 3000},
        {"middle control leg", 3000, 9980},
        {"last control leg", 9990, 7000},
        {"near the start", 10, 50},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        // An untouched twin keeps the old shape for comparison after the insertion changes the
        // other curve.
        TBezier* before = MakeArch(label, false);
        TBezier* curve = MakeArch(label, false);
        ASSERT_TRUE(curve->InsertPoint(c.x, c.y, 100)) << c.name;
        // One segment becomes two: the outer ends stay, and point 4 is the new joint that both
        // halves share.
        ASSERT_EQ(curve->NumPoints(), 7) << c.name;
        EXPECT_EQ(curve->GetPoint(1), before->GetPoint(1));
        EXPECT_EQ(curve->GetPoint(7), before->GetPoint(4));

        // The split parameter: where the old curve passes through the new joint.
        const TQDXPto joint = curve->GetPoint(4);
        // Tries t in steps of 0.01 and keeps the nearest. Neighbouring steps on the arch are about
        // 150 units apart or more, so a distance below 2 also means that the split fell
        // practically on a whole hundredth.
        double split = 0, best = 1e18;
        for (int i = 0; i <= 100; ++i) {
            const TXY p = CurveAt(*before, 1, i / 100.0);
            const double d = std::hypot(p.x - double(joint.bX()), p.y - double(joint.bY()));
            if (d < best) best = d, split = i / 100.0;
        }
        ASSERT_LT(best, 2) << c.name;
        // The comparison below divides by split and by 1 - split, so neither may be zero.
        ASSERT_GT(split, 0) << c.name;
        ASSERT_LT(split, 1) << c.name;
        for (int i = 0; i <= 1000; ++i) {
            const double t = i / 1000.0;
            const TXY old = CurveAt(*before, 1, t);
            // Maps t onto the half that covers it. With a split at 0.25, t = 0.1 becomes 0.4 of
            // the first half and t = 0.5 becomes 1/3 of the second. The tolerance of 2 units
            // leaves room for joints and control points stored as whole units.
            const TXY now = t <= split ? CurveAt(*curve, 1, t / split)
                                       : CurveAt(*curve, 4, (t - split) / (1 - split));
            EXPECT_LE(std::hypot(old.x - now.x, old.y - now.y), 2) << c.name << " at " << t;
        }
    }
    TKindsLabel label;
    TBezier* curve = MakeArch(label, false);
    // The middle of the arch is thousands of units from the control legs, so the insertion is
    // refused and the points stay as they were.
    EXPECT_FALSE(curve->InsertPoint(5000, 4000, 100));
    EXPECT_EQ(curve->NumPoints(), 4);
}

TEST(Bezier, SampleRendersWithInk) {
    TKindsLabel label;
    // The sample's points span x 10 to 50 and y 0 to 20, so they fit in 60 by 30.
    const QImage image = RenderSvg(Svg(*MakeRecordBezier(label)), 60, 30);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(InkedPixels(image), 100);
}

TEST(Bezier, InspectorOffersThePolylinesRowsAndTheFill) {
    TKindsLabel label;
    TBezier* curve = MakeRecordBezier(label);
    TQDXInpectorBaseTypes base{
        TQDXInsTypeBase::iyID,     TQDXInsTypeBase::iyLayer, TQDXInsTypeBase::iy1D,
        TQDXInsTypeBase::iy2D,     TQDXInsTypeBase::iyBack,  TQDXInsTypeBase::iyPoint,
        TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iySize,  TQDXInsTypeBase::iyTwoPoint};
    TQDXInpectorTypes types{TQDXInsType::iyLine, TQDXInsType::iyLink, TQDXInsType::iyText};
    // CheckProp narrows the offered sets in place: iyTwoPoint and iyText drop out, the rest stays.
    curve->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                           TQDXInsTypeBase::iy1D, TQDXInsTypeBase::iy2D,
                                           TQDXInsTypeBase::iyBack, TQDXInsTypeBase::iyPoint,
                                           TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iySize}));
    EXPECT_EQ(types, (TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iyLink}));
    TJsonArray rows = TJsonArray::array();
    curve->FillInspector(base, types, rows);
    std::vector<std::pair<int, int>> kinds;
    for (const auto& row : rows)
        kinds.emplace_back(row["Kind"].get<int>(), row["Type"].get<int>());
    // The order of the rows is part of the check. iyLink gives two rows, while iyID, iy2D, iyPoint
    // and iyLine give none here, although CheckProp kept them.
    EXPECT_EQ(kinds, (std::vector<std::pair<int, int>>{{kKindBase, Ord(TQDXInsTypeBase::iyLayer)},
                                                       {kKindBase, Ord(TQDXInsTypeBase::iy1D)},
                                                       {kKindBase, Ord(TQDXInsTypeBase::iyBorder)},
                                                       {kKindBase, Ord(TQDXInsTypeBase::iyBack)},
                                                       {kKindItem, Ord(TQDXInsType::iyLink)},
                                                       {kKindItem, Ord(TQDXInsType::iyLink)},
                                                       {kKindBase, Ord(TQDXInsTypeBase::iySize)}}));
}

} // namespace
} // namespace qdx::test
