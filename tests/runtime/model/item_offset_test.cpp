#include "item_fixture.h"
#include "label_fixture.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <numbers>

namespace qdx::test {
namespace {

TQDXPtoA Pts(std::initializer_list<std::pair<int64_t, int64_t>> aPoints) {
    TQDXPtoA points;
    for (const auto& [x, y] : aPoints)
        points.push_back(TQDXPto::DefineBase(x, y));
    return points;
}

// The label's new crossing list, as (x, y, first item, second item).
class TCrossLabel : public TTestLabel {
public:
    std::vector<std::array<int64_t, 4>> Found() const {
        std::vector<std::array<int64_t, 4>> found;
        for (const TIntSecPoint& p : newIntersectList)
            found.push_back({p.fPoint.bX(), p.fPoint.bY(), p.fID1, p.fID2});
        return found;
    }
    void Reset() { newIntersectList.clear(); }
};

TEST(ItemOffset, ClosedSquareGrowsOnEverySideTowardsAnOutsidePick) {
    TTestLabel label;
    auto* square = new TKindItem(&label, TQDXItemType::itPolygon);
    square->SetPoints(Pts({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}));
    TQDXPtoA result;
    square->Offset(1000, 5000, -3000, true, result);
    EXPECT_EQ(result, Pts({{-1000, -1000}, {11000, -1000}, {11000, 11000}, {-1000, 11000}}));
    // Picked inside, the copy shrinks.
    square->Offset(1000, 5000, 4000, true, result);
    EXPECT_EQ(result, Pts({{1000, 1000}, {9000, 1000}, {9000, 9000}, {1000, 9000}}));
    // The item itself stays as it was.
    EXPECT_EQ(square->GetPoint(1), TQDXPto::DefineBase(0, 0));
}

TEST(ItemOffset, OpenPolylineTakesItsSideFromTheSegmentToTheNearestVertex) {
    TTestLabel label;
    auto* poly = new TKindItem(&label, TQDXItemType::itPolyLine);
    poly->SetPoints(Pts({{0, 0}, {10000, 0}, {10000, 10000}}));
    TQDXPtoA result;
    // Nearest to vertex 3, right of the segment from vertex 2 to 3 (but below the first).
    poly->Offset(1000, 11000, 9500, false, result);
    EXPECT_EQ(result, Pts({{0, -1000}, {11000, -1000}, {11000, 10000}}));
}

// Mended: a straight-through vertex stayed where it was, and the copy kinked back to it.
TEST(ItemOffset, AStraightThroughVertexShiftsWithItsSegments) {
    TTestLabel label;
    auto* poly = new TKindItem(&label, TQDXItemType::itPolyLine);
    poly->SetPoints(Pts({{0, 0}, {5000, 0}, {10000, 0}}));
    TQDXPtoA result;
    poly->Offset(1000, 0, 3000, false, result);
    EXPECT_EQ(result, Pts({{0, 1000}, {5000, 1000}, {10000, 1000}}));
    // Closed, with the straight vertex first and last.
    auto* polygon = new TKindItem(&label, TQDXItemType::itPolygon);
    polygon->SetPoints(Pts({{5000, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}));
    polygon->Offset(1000, 5000, -3000, true, result);
    EXPECT_EQ(result,
              Pts({{5000, -1000}, {11000, -1000}, {11000, 11000}, {-1000, 11000}, {-1000, -1000}}));
}

TEST(ItemCrossings, RectangleEdgesInOrderTopRightBottomLeft) {
    TCrossLabel label;
    auto* rect = new TKindItem(&label, TQDXItemType::itRectangle);
    Place(*rect, {{0, 0}, {10000, 10000}});
    auto* line = new TKindItem(&label, TQDXItemType::itLine);
    const int64_t r = rect->InID(), l = line->InID();
    struct Case {
        std::pair<int64_t, int64_t> from, to;
        std::vector<std::array<int64_t, 4>> want;
    };
    for (const Case& c :
         {Case{{5000, -1000}, {-1000, 5000}, {{4000, 0, r, l}, {0, 4000, r, l}}},
          Case{{11000, 5000}, {5000, 11000}, {{10000, 6000, r, l}, {6000, 10000, r, l}}},
          Case{{-1000, -1000}, {-500, -200}, {}}}) {
        label.Reset();
        Place(*line, {c.from, c.to});
        rect->IntersectsWith(line);
        EXPECT_EQ(label.Found(), c.want);
    }
    // From the line's side its own number comes first.
    label.Reset();
    Place(*line, {{5000, -1000}, {-1000, 5000}});
    line->IntersectsWith(rect);
    EXPECT_EQ(label.Found(),
              (std::vector<std::array<int64_t, 4>>{{4000, 0, l, r}, {0, 4000, l, r}}));
}

TEST(ItemCrossings, LinesCirclesArcsAndOtherKinds) {
    TCrossLabel label;
    auto* a = new TKindItem(&label, TQDXItemType::itLine);
    auto* b = new TKindItem(&label, TQDXItemType::itLine);
    Place(*a, {{0, 5000}, {10000, 5000}});
    Place(*b, {{5000, 0}, {5000, 10000}});
    a->IntersectsWith(b);
    EXPECT_EQ(label.Found().size(), 1u);

    label.Reset();
    Place(*b, {{0, 6000}, {10000, 6000}});
    a->IntersectsWith(b);
    EXPECT_TRUE(label.Found().empty());

    auto* circle = new TCircle(&label, false);
    Place(*circle, {{0, 0}, {10000, 10000}});
    label.Reset();
    Place(*b, {{5000, -1000}, {5000, 11000}});
    b->IntersectsWith(circle);
    auto found = label.Found();
    ASSERT_EQ(found.size(), 2u);
    std::vector<std::pair<int64_t, int64_t>> points{{found[0][0], found[0][1]},
                                                    {found[1][0], found[1][1]}};
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (std::vector<std::pair<int64_t, int64_t>>{{5000, 0}, {5000, 10000}}));

    // The lower half of the same circle keeps only the lower crossing.
    // From pi down to 0 passes pi/2, below the centre.
    auto* arc = new TArc(&label, 5000, 5000, 5000, std::numbers::pi_v<float>, 0.0f, false);
    label.Reset();
    arc->IntersectsWith(b);
    EXPECT_EQ(label.Found(),
              (std::vector<std::array<int64_t, 4>>{{5000, 10000, arc->InID(), b->InID()}}));

    // Kinds without segments or curves give nothing.
    for (TQDXItemType kind : {TQDXItemType::itText, TQDXItemType::itPoint, TQDXItemType::itImage}) {
        auto* other = new TKindItem(&label, kind);
        Place(*other, {{0, 0}, {10000, 10000}});
        label.Reset();
        other->IntersectsWith(a);
        a->IntersectsWith(other);
        EXPECT_TRUE(label.Found().empty()) << Ord(kind);
    }
}

TEST(ItemCrossings, EllipseIsCrossedByItsChords) {
    TCrossLabel label;
    auto* ellipse = new TEllipse(&label, false);
    Place(*ellipse, {{0, 0}, {20000, 10000}});
    auto* circle = new TCircle(&label, false);
    // A circle of radius 5000 around the ellipse's right end.
    Place(*circle, {{15000, 0}, {25000, 10000}});
    ellipse->IntersectsWith(circle);
    const auto found = label.Found();
    ASSERT_FALSE(found.empty());
    for (const auto& p : found) {
        EXPECT_EQ(p[2], ellipse->InID());
        // Every crossing lies on the circle, within the chords' sag.
        const double d = std::hypot(p[0] - 20000.0, p[1] - 5000.0);
        EXPECT_NEAR(d, 5000.0, 60.0);
    }
}

} // namespace
} // namespace qdx::test
