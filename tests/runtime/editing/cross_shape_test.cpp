/*
 * Checks the crossing points computed for pairs of segments, circles, arcs and ellipses, and the
 * quick bounds test that rules pairs out. Most tests build two shapes, run them through
 * CrossShapes by way of Cross, and compare whole-unit points that were sorted first, so the order
 * of discovery does not matter. Where an ellipse meets another curve, the points are held to a
 * tolerance instead of exact values.
 */
#include "runtime/editing/cross_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace qdx::test {
namespace {

using TPoints = std::vector<std::pair<int64_t, int64_t>>;

TCrossShape Line(int32_t aID, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return TCrossShape::Segments(aID, {{x1, y1, x2, y2}});
}

// The four sides run round the corners and close on the first one. Only the outline can be
// crossed, so a line through the middle gives two points.
TCrossShape Rectangle(int32_t aID, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return TCrossShape::Segments(
        aID, {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}});
}

// Sorts by x, then y, and keeps duplicates, so a crossing reported twice fails the comparison.
TPoints Cross(const TCrossShape& a, const TCrossShape& b) {
    std::vector<TIntSecPoint> out;
    CrossShapes(a, b, out);
    TPoints points;
    for (const TIntSecPoint& p : out)
        points.emplace_back(p.fPoint.bX(), p.fPoint.bY());
    std::sort(points.begin(), points.end());
    return points;
}

struct TCrossCase {
    std::string name;
    TCrossShape a, b;
    TPoints points;
};

TEST(CrossShapes, FindsThePointsTheShapesShare) {
    constexpr double pi = 3.14159265358979323846;
    // The circles of radius 100 with centres 120 apart meet at x = 60, y = ±80, since 60² + 80² =
    // 100². The arc cases reuse them: the quarter from pi/2 to pi holds only (60, 80). In "two
    // arcs" the first arc holds only (60, 80) and the second only (60, -80), so nothing is shared.
    const std::vector<TCrossCase> cases = {
        {"crossing lines", Line(1, 0, 0, 100, 100), Line(2, 0, 100, 100, 0), {{50, 50}}},
        {"lines meeting at an end", Line(1, 0, 0, 100, 0), Line(2, 100, 0, 100, 50), {{100, 0}}},
        {"parallel lines", Line(1, 0, 0, 100, 0), Line(2, 0, 10, 100, 10), {}},
        {"lines whose extensions cross", Line(1, 0, 0, 10, 0), Line(2, 50, -10, 50, 10), {}},
        {"line through a rectangle",
         Line(1, -50, 50, 150, 50),
         Rectangle(2, 0, 0, 100, 100),
         {{0, 50}, {100, 50}}},
        {"line through a circle",
         Line(1, -200, 0, 200, 0),
         TCrossShape::Circle(2, 0, 0, 100),
         {{-100, 0}, {100, 0}}},
        {"circle and a line ending inside it",
         TCrossShape::Circle(1, 0, 0, 100),
         Line(2, 0, 0, 200, 0),
         {{100, 0}}},
        {"short line inside a circle",
         Line(1, -10, 0, 10, 0),
         TCrossShape::Circle(2, 0, 0, 100),
         {}},
        // y grows downward: the arc from 0 to pi/2 clockwise is the lower right quarter.
        {"line across an arc",
         Line(1, -200, 0, 200, 0),
         TCrossShape::Arc(2, 0, 0, 100, 0.0, pi / 2, true),
         {{100, 0}}},
        {"arc missed by a line",
         Line(1, -200, -50, 0, -50),
         TCrossShape::Arc(2, 0, 0, 100, 0.0, pi / 2, true),
         {}},
        {"two circles",
         TCrossShape::Circle(1, 0, 0, 100),
         TCrossShape::Circle(2, 120, 0, 100),
         {{60, -80}, {60, 80}}},
        {"circle and arc",
         TCrossShape::Circle(1, 0, 0, 100),
         TCrossShape::Arc(2, 120, 0, 100, pi / 2, pi, true),
         {{60, 80}}},
        {"two arcs",
         TCrossShape::Arc(1, 0, 0, 100, 0.0, pi / 2, true),
         TCrossShape::Arc(2, 120, 0, 100, pi, 3 * pi / 2, true),
         {}},
        {"line through an ellipse",
         Line(1, -300, 0, 300, 0),
         TCrossShape::Ellipse(2, 0, 0, 200, 100),
         {{-200, 0}, {200, 0}}},
        {"ellipse and a line",
         TCrossShape::Ellipse(1, 0, 0, 200, 100),
         Line(2, 0, -300, 0, 300),
         {{0, -100}, {0, 100}}},
    };
    for (const TCrossCase& c : cases)
        EXPECT_EQ(Cross(c.a, c.b), c.points) << c.name;
}

TEST(CrossShapes, CurvesCrossAnEllipseAlongItsChords) {
    // The ellipse's chords lie inside it, so the crossings sit a little inside the true curve.
    const TCrossShape ellipse = TCrossShape::Ellipse(1, 0, 0, 200, 100);
    const TPoints withCircle = Cross(TCrossShape::Circle(2, 0, 0, 160), ellipse);
    // The loop below would pass on an empty list, so the count is asserted first.
    ASSERT_EQ(withCircle.size(), 4u);
    for (const auto& [x, y] : withCircle)
        EXPECT_NEAR(std::hypot(double(x), double(y)), 160.0, 1.5) << x << "," << y;

    // One ellipse is the other with x and y swapped, so they meet on the diagonals, near ±89 on
    // both axes. Both curves are approximated here, hence the wider tolerance.
    const TPoints withEllipse = Cross(ellipse, TCrossShape::Ellipse(2, 0, 0, 100, 200));
    ASSERT_EQ(withEllipse.size(), 4u);
    for (const auto& [x, y] : withEllipse)
        EXPECT_NEAR(std::abs(double(x)), std::abs(double(y)), 3.0) << x << "," << y;
}

TEST(CrossShapes, PointsCarryTheNumbersOfBothItemsInCallOrder) {
    std::vector<TIntSecPoint> out;
    CrossShapes(Line(7, 0, 0, 100, 100), Line(9, 0, 100, 100, 0), out);
    // Ends the test on a wrong count, before out[0] could read past the end.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].fID1, 7);
    EXPECT_EQ(out[0].fID2, 9);
}

TEST(CrossShapes, BoundsRejectOnlyShapesThatCannotMeet) {
    EXPECT_TRUE(ShapesMayCross(Line(1, 0, 0, 100, 0), Line(2, 100, 0, 100, 50)));
    // The circle reaches x = 100 and the line stands at 104: a gap of 4 still passes, so true
    // means only that the shapes may cross.
    EXPECT_TRUE(ShapesMayCross(TCrossShape::Circle(1, 0, 0, 100), Line(2, 104, -5, 104, 5)));
    EXPECT_FALSE(ShapesMayCross(Line(1, 0, 0, 100, 0), Line(2, 200, 0, 300, 0)));
    // The x ranges coincide, so the gap of 50 in y alone has to reject the pair.
    EXPECT_FALSE(ShapesMayCross(Line(1, 0, 0, 100, 0), Line(2, 0, 50, 100, 50)));
}

// An arc edited into a negative radius still crosses as the circle of its size: its bounds are
// that circle's, not a box turned inside out that meets nothing.
TEST(CrossShapes, ANegativeRadiusBoundsTheCircleOfItsSize) {
    constexpr double pi = 3.14159265358979323846;
    const TCrossShape line = Line(2, -200, 0, 200, 0);
    // The arc makes a full turn, so it must give the same box and the same two crossings as the
    // circle. One crossing lies where its start and end join, and must be counted once.
    for (const TCrossShape& round :
         {TCrossShape::Circle(1, 0, 0, -100), TCrossShape::Arc(1, 0, 0, -100, 0.0, 2 * pi, true)}) {
        EXPECT_EQ(round.fBounds, TQDXRect::Create(-100, -100, 100, 100));
        EXPECT_TRUE(ShapesMayCross(round, line));
        EXPECT_EQ(Cross(round, line).size(), 2u);
    }
}

} // namespace
} // namespace qdx::test
