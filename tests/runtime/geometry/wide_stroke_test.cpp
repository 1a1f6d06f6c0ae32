#include "runtime/geometry/wide_stroke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx {
namespace {

using TRegion = std::vector<TOutline>;

// An outline's points, its curves in fine steps.
std::vector<TCurvePoint> Flat(const TOutline& aOutline) {
    std::vector<TCurvePoint> points{aOutline.start};
    for (const TOutlinePart& part : aOutline.parts) {
        if (!part.line)
            for (int i = 1; i < 64; ++i)
                points.push_back(part.curve.At(i / 64.0));
        points.push_back(part.curve.p3);
    }
    return points;
}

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

// A region's outlines as polygons.
using TFlatRegion = std::vector<std::vector<TCurvePoint>>;
TFlatRegion Flat(const TRegion& aRegion) {
    TFlatRegion flat;
    for (const TOutline& outline : aRegion)
        flat.push_back(Flat(outline));
    return flat;
}

// Whether the region covers (x, y): under the non-zero rule a point is covered where the
// windings of its outlines add up to anything but 0.
bool Covers(const TFlatRegion& aRegion, double x, double y) {
    int winding = 0;
    for (const auto& polygon : aRegion)
        winding += Winding(polygon, x, y);
    return winding != 0;
}
bool Covers(const TRegion& aRegion, double x, double y) {
    return Covers(Flat(aRegion), x, y);
}

// The region's area, counted on a grid of 150 × 150 points over its box.
double Area(const TRegion& aRegion) {
    const TFlatRegion flat = Flat(aRegion);
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& polygon : flat)
        for (const TCurvePoint& p : polygon) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    constexpr int kSteps = 150;
    const double dx = (x1 - x0) / kSteps, dy = (y1 - y0) / kSteps;
    int covered = 0;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j)
            covered += Covers(flat, x0 + (j + 0.5) * dx, y0 + (i + 0.5) * dy) ? 1 : 0;
    return covered * dx * dy;
}

TOutline Line(const std::vector<TCurvePoint>& aPoints, bool aClosed = false) {
    TOutline line;
    if (!aPoints.empty()) line.start = aPoints.front();
    for (size_t i = 1; i < aPoints.size(); ++i)
        line.LineTo(aPoints[i]);
    line.closed = aClosed;
    return line;
}

// The oval about (0, 0) as four quarter curves, closed, from angle aFrom.
TOutline Oval(double rx, double ry, double aFrom = 0.3) {
    TOutline oval;
    oval.start = {rx * std::cos(aFrom), ry * std::sin(aFrom)};
    for (const TCubicCurve& quarter : OvalArc(0, 0, rx, ry, aFrom, 2 * std::numbers::pi))
        oval.CurveTo(quarter.p1, quarter.p2, quarter.p3);
    oval.closed = true;
    return oval;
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
        TOutline line;
        TStrokeStyle style;
        double area;
    } cases[] = {
        {"flat ends", Line({{0, 0}, {10, 0}}), flat, 20},
        {"square ends", Line({{0, 0}, {10, 0}}), square, 24},
        {"round ends", Line({{0, 0}, {10, 0}}), round, 20 + pi},
        {"dashes from the start", Line({{0, 0}, {10, 0}}), dashed, 6},
        // Half the pen is wider than the circle: a disc, no hole.
        {"a circle under a wider pen", Oval(3, 3), wide, pi * 8 * 8},
    };
    for (const auto& c : cases) {
        const TRegion region = StrokeRegion({c.line}, c.style);
        EXPECT_NEAR(Area(region), c.area, c.area * 0.01) << c.name;
    }
    EXPECT_TRUE(Covers(StrokeRegion({Oval(3, 3)}, wide), 0, 0));
}

TEST(WideStroke, CornersMitreUpToTheLimitAndBevelPastIt) {
    // A peak of 53 degrees: its mitre reaches 1 / sin(26.6°) = 2.24 half widths past the corner.
    const TOutline peak = Line({{0, 0}, {5, 10}, {10, 0}});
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

// However quickly it decides, a curve turns inside out as its sampled bend and its length say.
TEST(WideStroke, TellsItAsTheBendAndTheLengthSay) {
    uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / (1 << 24) * 20 - 10;
    };
    for (int i = 0; i < 20000; ++i) {
        const TCubicCurve c{{next(), next()}, {next(), next()}, {next(), next()}, {next(), next()}};
        const double width = std::abs(next()) / 2;
        const bool sampled =
            width / 2 > 0 && (width > c.PolygonLength() || width / 2 > c.TightestRadius());
        ASSERT_EQ(TurnsInsideOut(c, width), sampled) << i;
    }
}

// An arc's sweep beyond a whole turn goes round once, whatever its size.
TEST(WideStroke, ArcsGoRoundAtMostOnce) {
    for (const double sweep : {7.44e29, -1e300, 2 * std::numbers::pi + 1}) {
        const std::vector<TCubicCurve> arc = OvalArc(0, 0, 2, 1, 0.5, sweep);
        EXPECT_EQ(arc.size(), 4u) << sweep;
    }
    EXPECT_TRUE(OvalArc(0, 0, 2, 1, 0, std::nan("")).empty());
    EXPECT_TRUE(OvalArc(0, 0, 2, 1, INFINITY, 1).empty());
}

TEST(WideStroke, DegenerateLinesGiveFiniteRegions) {
    const TStrokeStyle pens[] = {Pen(2), Pen(2, TCap::tcRound), Pen(2, TCap::tcFlat, {1, 1}),
                                 Pen(0)};
    const std::vector<TOutline> lines[] = {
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
            for (const TOutline& outline : StrokeRegion(line, pen))
                for (const TCurvePoint& p : Flat(outline))
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // A line back over itself is covered as far as it runs, and no further than the pen.
    const TRegion there = StrokeRegion({Line({{0, 0}, {4, 0}, {0, 0}})}, pens[0]);
    EXPECT_TRUE(Covers(there, 2, 0.5));
    EXPECT_FALSE(Covers(there, 2, 1.5));
}

// The distance from (x, y) to the outline, by fine steps along it.
double Distance(const TOutline& aOutline, double x, double y) {
    double nearest = INFINITY;
    TCurvePoint from = aOutline.start;
    const auto segment = [&](TCurvePoint a, TCurvePoint b) {
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t =
            length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0;
        nearest = std::min(nearest, std::hypot(a.x + t * dx - x, a.y + t * dy - y));
    };
    for (const TOutlinePart& part : aOutline.parts) {
        const int steps = part.line ? 1 : 64;
        for (int i = 1; i <= steps; ++i) {
            const TCurvePoint to = part.line ? part.curve.p3 : part.curve.At(double(i) / steps);
            segment(from, to);
            from = to;
        }
    }
    if (aOutline.closed) segment(from, aOutline.start);
    return nearest;
}

TOutline RoundedBox(double w, double h, double r) {
    const double q = std::numbers::pi / 2;
    TOutline box;
    box.start = {r, 0};
    const auto arc = [&](double cx, double cy, double a) {
        box.LineTo(OvalArc(cx, cy, r, r, a, q).front().p0);
        for (const TCubicCurve& c : OvalArc(cx, cy, r, r, a, q))
            box.CurveTo(c.p1, c.p2, c.p3);
    };
    arc(w - r, r, -q);
    arc(w - r, h - r, 0);
    arc(r, h - r, q);
    arc(r, r, 2 * q);
    box.closed = true;
    return box;
}

// A closed smooth outline under a solid pen: the region is every point within half the pen of
// it, the hole in the middle included where the pen leaves one.
TEST(WideStroke, ClosedOutlinesCoverWhatLiesWithinHalfThePen) {
    TCubicCurve hook{{0, 0}, {12, 0}, {12, 8}, {2, 3}};
    TOutline closedHook;
    closedHook.start = hook.p0;
    closedHook.CurveTo(hook.p1, hook.p2, hook.p3);
    closedHook.closed = true;
    const struct {
        const char* name;
        TOutline line;
        double width;
    } cases[] = {
        {"a circle, a hole left", Oval(5, 5), 6},
        {"a circle, no hole", Oval(3, 3), 10},
        {"an oval bent tighter than the pen at its ends", Oval(10, 4, 0), 6},
        {"an oval the pen covers", Oval(10, 2), 6},
        {"a box with small corners", RoundedBox(20, 12, 1.5), 5},
        {"a box with wide corners", RoundedBox(20, 12, 5), 7},
        {"a closed hook", closedHook, 5},
    };
    for (const auto& c : cases) {
        const TFlatRegion region = Flat(StrokeRegion({c.line}, Pen(c.width)));
        int wrong = 0, checked = 0;
        for (double y = -16; y <= 22; y += 0.67)
            for (double x = -16; x <= 28; x += 0.71) {
                const double off = Distance(c.line, x, y) - c.width / 2;
                // Points on the pen's edge may fall either way within the tolerance, and the
                // hook's two corners are mitred.
                if (std::abs(off) < 0.08 || (!c.line.parts.back().line && c.line.closed &&
                                             std::hypot(x - 1, y - 1.5) < 4 * c.width))
                    continue;
                ++checked;
                wrong += Covers(region, x, y) != (off < 0) ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0) << c.name << " of " << checked;
    }
}

// The region keeps its circles: a disc is one circle, a ring two, a thick arc one outline of two
// arcs and two ends, and a round cap the pen's circle.
TEST(WideStroke, RegionsOfCirclesAreCircles) {
    const auto curves = [](const TRegion& aRegion) {
        size_t count = 0;
        for (const TOutline& outline : aRegion)
            for (const TOutlinePart& part : outline.parts)
                count += part.line ? 0 : 1;
        return count;
    };
    const TRegion disc = StrokeRegion({Oval(3, 3)}, Pen(10));
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_EQ(curves(disc), 4u);
    EXPECT_NEAR(Area(disc), std::numbers::pi * 64, 2);
    const TRegion ring = StrokeRegion({Oval(5, 5)}, Pen(6));
    EXPECT_EQ(ring.size(), 2u);
    EXPECT_EQ(curves(ring), 8u);
    TOutline arc;
    const std::vector<TCubicCurve> quarter = OvalArc(0, 0, 10, 10, 0, std::numbers::pi / 2);
    arc.start = quarter.front().p0;
    arc.CurveTo(quarter.front().p1, quarter.front().p2, quarter.front().p3);
    const TRegion thick = StrokeRegion({arc}, Pen(4));
    ASSERT_EQ(thick.size(), 1u);
    EXPECT_EQ(curves(thick), 2u);
    EXPECT_NEAR(Area(thick), std::numbers::pi / 4 * (12 * 12 - 8 * 8), 1);
    const TRegion capped = StrokeRegion({Line({{0, 0}, {10, 0}})}, Pen(2, TCap::tcRound));
    EXPECT_EQ(curves(capped), 8u);
}

// An oval's outline under a pen wider than its bends (the ovals of a label under 2 and 5 mm pens,
// in millimetres) goes as one cubic a quarter, within the tolerance of the pen's edge.
TEST(WideStroke, AnOvalsOutlineIsOneCurveAQuarter) {
    const struct { double rx, width; } cases[] = {{2.4, 5}, {1.2, 5}, {0.4, 5}, {2.4, 2}, {1.6, 2}};
    for (const auto& c : cases) {
        const TOutline oval = Oval(c.rx, c.rx / 2, 0);
        TStrokeStyle pen = Pen(c.width);
        pen.tolerance = 0.02;
        const TRegion region = StrokeRegion({oval}, pen);
        ASSERT_FALSE(region.empty());
        const TOutline& outline = region.front();
        EXPECT_EQ(outline.parts.size(), 4u) << c.rx << " under " << c.width;
        double worst = 0;
        for (const TOutlinePart& part : outline.parts)
            for (int i = 0; i <= 32; ++i) {
                const TCurvePoint p = part.curve.At(i / 32.0);
                worst = std::max(worst, std::abs(Distance(oval, p.x, p.y) - c.width / 2));
            }
        EXPECT_LE(worst, 0.021) << c.rx << " under " << c.width;
    }
}

// A dashed curve costs what its dashes do, and a stretch longer than 10,000 patterns goes solid
// as Qt draws it: however long the line, its region stays small.
TEST(WideStroke, DashesCostWhatTheyShow) {
    const TOutline far = Line({{0, 0}, {4.3e6, 1}});
    const TStrokeStyle dashed = Pen(0.1, TCap::tcRound, {0.5, 0.5});
    EXPECT_EQ(DashCount({far}, dashed), 1);
    const TRegion solid = StrokeRegion({far}, dashed);
    // The band and its two caps.
    EXPECT_EQ(solid.size(), 3u);
    TOutline hook;
    hook.CurveTo({4.3e6, 0}, {-4.3e6, 1e3}, {1, 1});
    EXPECT_GT(DashCount({hook}, dashed), 0);
    const TOutline near = Line({{0, 0}, {100, 0}});
    EXPECT_EQ(DashCount({near}, dashed), 101);
    EXPECT_EQ(StrokeRegion({near}, Pen(0.1, TCap::tcFlat, {0.5, 0.5})).size(), 100u);
}

// A 49 mm square under 1 mm dashes, its corners on the pattern's changes, drawn in any device's
// units and off by any rounding of them: a dash that ends on a corner takes no join there (the
// top right and bottom left), one that starts on one does (the bottom right, and the top left,
// where the last gap ends on the close).
TEST(WideStroke, DashesOnCornersJoinAlikeInEveryUnit) {
    for (const double scale : {1.0, 96 / 25.4, 1200 / 25.4})
        for (const double off : {-1e-12, 0.0, 1e-12}) {
            const double side = 49 * scale * (1 + off);
            const TOutline square =
                Line({{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}}, true);
            const TRegion region = StrokeRegion({square}, Pen(15 * scale, {}, {scale, scale}));
            const double out = 5 * scale;
            EXPECT_FALSE(Covers(region, side + out, -out)) << scale << " " << off;
            EXPECT_TRUE(Covers(region, side + out, side + out)) << scale << " " << off;
            EXPECT_FALSE(Covers(region, -out, side + out)) << scale << " " << off;
            EXPECT_TRUE(Covers(region, -out, -out)) << scale << " " << off;
        }
}

// The dashes after a curve fall where its own length puts them, whatever the tolerance its
// straight steps follow: along the line after a quarter of an ellipse, each dash ends and
// starts where the pattern, run along the curve's length, says.
TEST(WideStroke, DashesRunAlongACurvesOwnLength) {
    TOutline line;
    const TCubicCurve quarter = OvalArc(0, 0, 30, 10, 0, std::numbers::pi / 2).front();
    line.start = quarter.p0;
    line.CurveTo(quarter.p1, quarter.p2, quarter.p3);
    line.LineTo({-60, 10});
    const double pattern = 1.5;
    for (const double tolerance : {0.001, 0.5}) {
        TStrokeStyle pen = Pen(12, {}, {pattern / 2, pattern / 2});
        pen.tolerance = tolerance;
        const TRegion region = StrokeRegion({line}, pen);
        // Where along the line a dash starts: the curve's length rounded up to whole patterns.
        const double first =
            std::ceil(quarter.ArcLength() / pattern) * pattern - quarter.ArcLength();
        for (int k = 0; k < 20; ++k) {
            const double x = -first - k * pattern;
            EXPECT_TRUE(Covers(region, x - 0.02, 10)) << tolerance << " " << k;
            EXPECT_FALSE(Covers(region, x + 0.02, 10)) << tolerance << " " << k;
        }
    }
}

} // namespace
} // namespace qdx
