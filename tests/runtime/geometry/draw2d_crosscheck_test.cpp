// Random segment/segment and line/circle crossings against a plain extended-precision
// computation, at drawing scales from millimetres to 10^9 base units. Cases inside the
// tolerance bands (nearly parallel lines, lines grazing a circle) are skipped.

#include "runtime/geometry/draw2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

using namespace qdx;

namespace {

using LD = long double;

// The parameter is the drawing scale: coordinates are drawn from -span to span.
class Draw2DCrossCheck : public ::testing::TestWithParam<int64_t> {};

TEST_P(Draw2DCrossCheck, SegmentSegment) {
    const int64_t span = GetParam();
    // A fixed seed makes a failure repeatable; adding the span gives each scale its own sequence.
    std::mt19937_64 rng(20261214 + span);
    std::uniform_int_distribution<int64_t> coord(-span, span);
    int checked = 0;
    // Skipped draws do not count, so the try limit keeps the loop finite, and the check after it
    // makes sure that 400 real comparisons took place.
    for (int i = 0; checked < 400 && i < 10000; ++i) {
        const int64_t x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
        const int64_t x3 = coord(rng), y3 = coord(rng), x4 = coord(rng), y4 = coord(rng);
        const LD d1x = LD(x2) - x1, d1y = LD(y2) - y1, d2x = LD(x4) - x3, d2y = LD(y4) - y3;
        // Equals l1 * l2 times the sine of the angle between the lines, so the 0.2 below leaves
        // out angles under about 11.5 degrees.
        const LD den = d1x * d2y - d1y * d2x;
        const LD l1 = std::sqrt(d1x * d1x + d1y * d1y), l2 = std::sqrt(d2x * d2x + d2y * d2y);
        if (l1 < span / 100.0L || l2 < span / 100.0L || std::fabs(den) < 0.2L * l1 * l2)
            continue; // short or nearly parallel
        // t and s are the positions of the crossing along the first and second line, 0 at the
        // start and 1 at the end.
        const LD t = ((LD(x3) - x1) * d2y - (LD(y3) - y1) * d2x) / den;
        const LD s = ((LD(x3) - x1) * d1y - (LD(y3) - y1) * d1x) / den;
        const LD rx = x1 + t * d1x, ry = y1 + t * d1y;
        int64_t xi = 0, yi = 0;
        // With both flags false the lines are endless, so a crossing must be found even where t or
        // s lies outside 0 to 1.
        ASSERT_TRUE(TDraw2D::IntersectLines(x1, y1, x2, y2, x3, y3, x4, y4, false, false, xi, yi));
        EXPECT_LE(std::fabs(LD(xi) - rx), 1.0L) << i;
        EXPECT_LE(std::fabs(LD(yi) - ry), 1.0L) << i;
        // Whether the crossing lies on both segments, away from their ends.
        const LD margin = 4.0L / std::min(l1, l2);
        // Within 4 units of an end, rounding may decide whether the crossing is on the segment, so
        // such cases are not compared.
        if (std::fabs(t) > margin && std::fabs(t - 1) > margin && std::fabs(s) > margin &&
            std::fabs(s - 1) > margin) {
            const bool onBoth = t > 0 && t < 1 && s > 0 && s < 1;
            int64_t cx, cy;
            EXPECT_EQ(TDraw2D::IntersectLines(x1, y1, x2, y2, x3, y3, x4, y4, true, true, cx, cy),
                      onBoth)
                << i;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 400);
}

TEST_P(Draw2DCrossCheck, LineCircle) {
    const int64_t span = GetParam();
    std::mt19937_64 rng(1214 + span);
    std::uniform_int_distribution<int64_t> coord(-span, span);
    // The lower bound keeps circles from shrinking to a point; at the smallest scale the radius is
    // at least 120.
    std::uniform_int_distribution<int64_t> radius(span / 1000 + 20, span);
    int crossing = 0, missing = 0;
    // Goes on until both outcomes have been seen often enough, or the tries run out and the counts
    // at the end fail.
    for (int i = 0; (crossing < 300 || missing < 100) && i < 20000; ++i) {
        const int64_t cx = coord(rng), cy = coord(rng), r = radius(rng);
        const int64_t x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
        const LD dx = LD(x2) - x1, dy = LD(y2) - y1;
        const LD len = std::sqrt(dx * dx + dy * dy);
        if (len < span / 100.0L) continue;
        const LD ux = dx / len, uy = dy / len;
        // Foot of the perpendicular from the centre and the line's distance from it.
        const LD along = (LD(cx) - x1) * ux + (LD(cy) - y1) * uy;
        const LD fx = x1 + along * ux, fy = y1 + along * uy;
        const LD dist = std::fabs((LD(cx) - x1) * uy - (LD(cy) - y1) * ux);
        int64_t p1x = 0, p1y = 0, p2x = 0, p2y = 0;
        const int16_t n = TDraw2D::LineCrossCircle(x1, y1, x2, y2, cx, cy, r, p1x, p1y, p2x, p2y);
        // A miss is required only clearly outside the circle: for a radius of 10^9 the line must
        // pass more than 1010 units beyond it.
        if (dist > LD(r) + 10 + LD(r) * 1e-6L) {
            EXPECT_EQ(n, 0) << i;
            ++missing;
            continue;
        }
        // Half the chord. A line just outside the circle would give a negative value under the
        // root; the maximum turns that into 0, which the next line skips.
        const LD half = std::sqrt(std::max(LD(0), LD(r) * r - dist * dist));
        if (half < 1e4L) continue; // grazing: inside the touching band
        // The segment's ends play no part in the expected count, so the function has to treat the
        // line as endless.
        ASSERT_EQ(n, 2) << i;
        // The first point lies further along the line's direction.
        EXPECT_LE(std::fabs(LD(p1x) - (fx + half * ux)), 1.0L) << i;
        EXPECT_LE(std::fabs(LD(p1y) - (fy + half * uy)), 1.0L) << i;
        EXPECT_LE(std::fabs(LD(p2x) - (fx - half * ux)), 1.0L) << i;
        EXPECT_LE(std::fabs(LD(p2y) - (fy - half * uy)), 1.0L) << i;
        ++crossing;
    }
    EXPECT_GE(crossing, 300);
    EXPECT_GE(missing, 100);
}

// At the largest scale two points can be 2·10^9 apart on each axis. A squared length then reaches
// 8·10^18, close to the signed 64-bit limit of about 9.2·10^18.
INSTANTIATE_TEST_SUITE_P(Scales, Draw2DCrossCheck,
                         ::testing::Values(int64_t(100'000), int64_t(50'000'000),
                                           int64_t(1'000'000'000)));

} // namespace
