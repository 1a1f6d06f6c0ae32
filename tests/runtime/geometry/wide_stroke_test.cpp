#include "runtime/geometry/wide_stroke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx {
namespace {

using TRegion = std::vector<std::vector<TCurvePoint>>;

// The winding of the closed polygon aPolygon about (x, y).
int Winding(const std::vector<TCurvePoint>& aPolygon, double x, double y) {
    int winding = 0;
    for (size_t i = 0; i < aPolygon.size(); ++i) {
        const TCurvePoint& a = aPolygon[i];
        const TCurvePoint& b = aPolygon[(i + 1) % aPolygon.size()];
        const double side = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
        if (a.y <= y && b.y > y && side > 0) ++winding;
        if (a.y > y && b.y <= y && side < 0) --winding;
    }
    return winding;
}

// Whether the region covers (x, y): its polygons all turn one way, so under the non-zero rule a
// point is covered where their windings add up to anything but 0.
bool Covers(const TRegion& aRegion, double x, double y) {
    int winding = 0;
    for (const auto& polygon : aRegion)
        winding += Winding(polygon, x, y);
    return winding != 0;
}

// The region's area, counted on a grid of 150 × 150 points over its box.
double Area(const TRegion& aRegion) {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& polygon : aRegion)
        for (const TCurvePoint& p : polygon) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    constexpr int kSteps = 150;
    const double dx = (x1 - x0) / kSteps, dy = (y1 - y0) / kSteps;
    int covered = 0;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j)
            covered += Covers(aRegion, x0 + (j + 0.5) * dx, y0 + (i + 0.5) * dy) ? 1 : 0;
    return covered * dx * dy;
}

TPolyline Line(std::vector<TCurvePoint> aPoints, bool aClosed = false) {
    return {std::move(aPoints), aClosed};
}

TPolyline Oval(double r) {
    TPolyline circle{{}, true};
    const std::vector<TCubicCurve> quarters = OvalArc(0, 0, r, r, 0, 2 * std::numbers::pi);
    circle.points.push_back(quarters.front().p0);
    for (const TCubicCurve& quarter : quarters)
        AppendPolyline(circle.points, quarter, 10, 0.01, 0.05);
    circle.points.pop_back(); // the start again
    return circle;
}

using TCap = TStrokeStyle::TCap;

TStrokeStyle Pen(double aWidth, TCap aCap = TCap::tcFlat, std::vector<double> aDashes = {}) {
    TStrokeStyle pen;
    pen.width = aWidth;
    pen.cap = aCap;
    pen.dashes = std::move(aDashes);
    return pen;
}

TEST(WideStroke, RegionCoversWhatThePenCovers) {
    const double pi = std::numbers::pi;
    const TStrokeStyle flat = Pen(2), square = Pen(2, TCap::tcSquare), dashed = Pen(1, {}, {2, 2}),
                       wide = Pen(10);
    TStrokeStyle round = Pen(2, TCap::tcRound);
    round.tolerance = 0.001;
    const struct {
        const char* name;
        TPolyline line;
        TStrokeStyle style;
        double area;
    } cases[] = {
        {"flat ends", Line({{0, 0}, {10, 0}}), flat, 20},
        {"square ends", Line({{0, 0}, {10, 0}}), square, 24},
        {"round ends", Line({{0, 0}, {10, 0}}), round, 20 + pi},
        {"dashes from the start", Line({{0, 0}, {10, 0}}), dashed, 6},
        // Half the pen is wider than the circle: a disc, no hole.
        {"a circle under a wider pen", Oval(3), wide, pi * 8 * 8},
    };
    for (const auto& c : cases) {
        const TRegion region = StrokeRegion({c.line}, c.style);
        EXPECT_NEAR(Area(region), c.area, c.area * 0.01) << c.name;
    }
    EXPECT_TRUE(Covers(StrokeRegion({Oval(3)}, wide), 0, 0));
}

TEST(WideStroke, CornersMitreUpToTheLimitAndBevelPastIt) {
    // A peak of 53 degrees: its mitre reaches 1 / sin(26.6°) = 2.24 half widths past the corner.
    const TPolyline peak = Line({{0, 0}, {5, 10}, {10, 0}});
    const TStrokeStyle style = Pen(2);
    const TRegion mitred = StrokeRegion({peak}, style);
    EXPECT_TRUE(Covers(mitred, 5, 12.1));
    EXPECT_FALSE(Covers(mitred, 5, 12.4));
    // Past a limit of 2 half widths the corner is bevelled: it ends a little past the corner.
    TStrokeStyle tight = style;
    tight.miterLimit = 2;
    const TRegion bevelled = StrokeRegion({peak}, tight);
    EXPECT_TRUE(Covers(bevelled, 5, 10.3));
    EXPECT_FALSE(Covers(bevelled, 5, 11));
}

TEST(WideStroke, TellsWhichPensTurnACurveInsideOut) {
    EXPECT_FALSE(OvalTurnsInsideOut(3, 3, 2));
    EXPECT_TRUE(OvalTurnsInsideOut(3, 3, 10));
    // A flat oval's ends bend tightly: 10 × 1 has a radius of 0.1 there.
    EXPECT_TRUE(OvalTurnsInsideOut(10, 1, 1));
    const TCubicCurve gentle{{0, 0}, {10, 0}, {20, 0}, {30, 1}};
    EXPECT_FALSE(TurnsInsideOut(gentle, 1));
    const TCubicCurve hook{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(TurnsInsideOut(hook, 20));
}

TEST(WideStroke, DegenerateLinesGiveFiniteRegions) {
    const TStrokeStyle pens[] = {Pen(2), Pen(2, TCap::tcRound), Pen(2, TCap::tcFlat, {1, 1}),
                                 Pen(0)};
    const std::vector<TPolyline> lines[] = {
        {},
        {Line({})},
        {Line({{1, 1}})},
        {Line({{1, 1}, {1, 1}, {1, 1}})},
        {Line({{0, 0}, {4, 0}}, true)},
        {Line({{0, 0}, {4, 0}, {0, 0}})},
        {Line({{0, 0}, {1e-12, 0}, {4, 0}})},
    };
    for (const TStrokeStyle& pen : pens)
        for (const auto& line : lines)
            for (const auto& polygon : StrokeRegion(line, pen))
                for (const TCurvePoint& p : polygon)
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // A line back over itself is covered as far as it runs, and no further than the pen.
    const TRegion there = StrokeRegion({Line({{0, 0}, {4, 0}, {0, 0}})}, pens[0]);
    EXPECT_TRUE(Covers(there, 2, 0.5));
    EXPECT_FALSE(Covers(there, 2, 1.5));
}

} // namespace
} // namespace qdx
