/*
 * Checks polygons through a typed suite shared between item kinds and through tests of picking,
 * containment, point insertion, SVG output, centre and inspector rows. The helpers build each
 * polygon on a label from a point list, and the traits struct hands the shared suite a sample and
 * a set of edits. Geometry tests are tables of cases whose names are printed on failure.
 */
#include "kind_suite.h"
#include "svg_render.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TPoints = std::initializer_list<std::pair<int64_t, int64_t>>;

// The point count given to the constructor and the points placed afterwards come from the same
// list, so they can't disagree.
TPolygon* MakePolygon(TKindsLabel& aLabel, TPoints aPoints, bool aFilled = true) {
    auto* polygon = new TPolygon(&aLabel, static_cast<int32_t>(aPoints.size()), false);
    Place(*polygon, aPoints);
    polygon->SetFilled(aFilled);
    return polygon;
}

// Polygon001 as golden/polygon/record.hex lays it out.
TPolygon* MakeRecordPolygon(TKindsLabel& aLabel) {
    // Left unfilled although a back colour is set, so colour and filled state are separate parts
    // of the sample.
    TPolygon* polygon = MakePolygon(aLabel, {{5000, 6000}, {25000, 6000}, {15000, 16000}}, false);
    polygon->SetBackColor(0xFF00FF00);
    polygon->SetLineType(TQDLineType::ii0505);
    return polygon;
}

struct TPolygonKind {
    using TClass = TPolygon;
    static constexpr const char* kGolden = "polygon";
    static TPolygon* Sample(TKindsLabel& aLabel) { return MakeRecordPolygon(aLabel); }
    // Each edit must set a value the sample doesn't already have, otherwise it changes nothing:
    // here ii0505 becomes ii42, unfilled becomes filled and 0xFF00FF00 becomes 0xFF112233.
    static std::vector<TChange<TPolygon>> Changes() {
        return {
            {"line type", [](TPolygon& p) { p.SetLineType(TQDLineType::ii42); }},
            {"filled", [](TPolygon& p) { p.SetFilled(true); }},
            {"fill colour", [](TPolygon& p) { p.SetBackColor(0xFF112233); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Polygon, KindSuite, TPolygonKind);

// (2000, 2000) is 2000 from the nearest edge, far beyond the tolerance, so only the fill can
// produce that hit. (8000, 8000) lies within the bounding box, but x + y = 16000 puts it past the
// slanted edge, where x + y = 10000. (5000, 4900) is about 71 from that edge, and the outline is
// hit whether the flag is set or not.
TEST(Polygon, InsideOfAFilledPolygonIsPickedOnlyForTheSelection) {
    struct Case {
        const char* name;
        bool filled, flag;
        int64_t x, y;
        bool want;
    };
    // The triangle (0, 0), (10000, 0), (0, 10000), tolerance 200.
    const Case cases[] = {
        {"filled, inside, selecting", true, true, 2000, 2000, true},
        {"filled, inside, not selecting", true, false, 2000, 2000, false},
        {"filled, inside the bounds, outside the outline", true, true, 8000, 8000, false},
        {"unfilled, inside, selecting", false, true, 2000, 2000, false},
        {"unfilled, near the slanted edge", false, false, 5000, 4900, true},
        {"unfilled, near the closing edge", false, true, 100, 5000, true},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TPolygon* polygon = MakePolygon(label, {{0, 0}, {10000, 0}, {0, 10000}}, c.filled);
        EXPECT_EQ(polygon->Pick(c.x, c.y, 200, c.flag), c.want) << c.name;
    }
}

// A ray going right from (7000, 5000) meets only the tip, which must count as one crossing
// although two edges share it: odd, so inside. From (2000, 5000) it meets notch and tip, which
// makes two: even, so outside. At y = 1000 the arrow spans x = 800 to 2000, which holds (1000,
// 1000).
TEST(Polygon, APositionLevelWithAVertexCountsItsEdgesOnce) {
    struct Case {
        const char* name;
        int64_t x, y;
        bool want;
    };
    // The arrow (0, 0), (10000, 5000), (0, 10000), (4000, 5000): two vertices at y = 5000.
    const Case cases[] = {
        {"right of the tip", 12000, 5000, false},
        {"between the notch and the tip", 7000, 5000, true},
        {"inside the notch", 2000, 5000, false},
        {"left of everything", -1000, 5000, false},
        {"level with the top vertex, outside", 500, 0, false},
        {"below the top, inside", 1000, 1000, true},
    };
    TKindsLabel label;
    TPolygon* polygon = MakePolygon(label, {{0, 0}, {10000, 5000}, {0, 10000}, {4000, 5000}});
    for (const Case& c : cases)
        EXPECT_EQ(polygon->Inside(c.x, c.y), c.want) << c.name;
}

TEST(Polygon, InsertPointOnAnEdgeOrAppendedOnTheClosingEdge) {
    struct Case {
        const char* name;
        int64_t x, y;
        // One-based index expected for the new point: a hit between points 3 and 4 gives 4, and a
        // hit between the last and first points gives 5, the end of the list.
        int32_t at;
    };
    // The square (0, 0), (1000, 0), (1000, 1000), (0, 1000).
    const Case cases[] = {
        {"first edge", 500, 20, 2},
        {"third edge", 500, 980, 4},
        {"closing edge", -20, 500, 5},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TPolygon* square = MakePolygon(label, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
        ASSERT_TRUE(square->InsertPoint(c.x, c.y, 50)) << c.name;
        ASSERT_EQ(square->NumPoints(), 5) << c.name;
        // The point keeps the coordinates passed in, 20 off the edge, and isn't projected onto it.
        EXPECT_EQ(square->GetPoint(c.at), TQDXPto::DefineBase(c.x, c.y)) << c.name;
    }
    TKindsLabel label;
    TPolygon* square = MakePolygon(label, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    // The centre is 500 from all four edges, beyond the tolerance of 50, so the call must refuse
    // and leave the count alone.
    EXPECT_FALSE(square->InsertPoint(500, 500, 50));
    EXPECT_EQ(square->NumPoints(), 4);
}

TEST(Polygon, SvgFillOrNone) {
    TKindsLabel label;
    TPolygon* polygon = MakePolygon(label, {{0, 0}, {10000, 0}, {0, 10000}}, false);
    polygon->SetBackColor(0xFF00FF00);
    // The whole element is compared, so spacing and attribute order matter. Coordinates are
    // divided by 1000, and the back colour must not appear while the polygon is unfilled.
    EXPECT_EQ(Svg(*polygon), QStringList{"<polygon id=\"Polygon001\"  points=\"0,0 10,0 0,10\" "
                                         "fill=\"none\"  stroke=\"#000000\" "
                                         "stroke-width=\"0.1\"/>"});
    polygon->SetFilled(true);
    const QStringList filled = Svg(*polygon);
    ASSERT_EQ(filled.size(), 1);
    EXPECT_TRUE(filled[0].contains(TExSVG::GetFillColor(0xFF00FF00, true)))
        << filled[0].toStdString();
    EXPECT_FALSE(filled[0].contains("fill=\"none\"")) << filled[0].toStdString();

    // The drawn triangle reaches 10 on both axes, so 12 by 12 holds it. (8, 8) is inside its
    // bounding box but past the hypotenuse, so a filled rectangle would fail.
    const QImage image = RenderSvg(filled, 12, 12);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(Inked(image, 2, 2)) << "filled inside";
    EXPECT_FALSE(Inked(image, 8, 8)) << "outside the hypotenuse";
}

TEST(Polygon, CenterIsTheMeanOfThePoints) {
    TKindsLabel label;
    // The Y values add up to 2001, and 2001 / 4 = 500.25 must come back as the whole number 500.
    const TQDXBase c =
        MakePolygon(label, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1001}})->CenterPoint();
    EXPECT_EQ(c.X, 500);
    EXPECT_EQ(c.Y, 500);
}

TEST(Polygon, InspectorAddsTheLineTypeToTheBorderRow) {
    TKindsLabel label;
    TPolygon* polygon = MakeRecordPolygon(label);
    TQDXInpectorBaseTypes base{TQDXInsTypeBase::iyID,    TQDXInsTypeBase::iyLayer,
                               TQDXInsTypeBase::iy2D,    TQDXInsTypeBase::iyBack,
                               TQDXInsTypeBase::iyPoint, TQDXInsTypeBase::iyBorder,
                               TQDXInsTypeBase::iySize,  TQDXInsTypeBase::iyTwoPoint};
    TQDXInpectorTypes types{TQDXInsType::iyLine, TQDXInsType::iyLink};
    // Narrows both sets in place: iySize, iyTwoPoint and iyLink must go. FillInspector then works
    // from the reduced sets, so this call comes first.
    polygon->CheckProp(base, types);
    EXPECT_EQ(base, (TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                           TQDXInsTypeBase::iy2D, TQDXInsTypeBase::iyBack,
                                           TQDXInsTypeBase::iyPoint, TQDXInsTypeBase::iyBorder}));
    EXPECT_EQ(types, TQDXInpectorTypes{TQDXInsType::iyLine});
    TJsonArray rows = TJsonArray::array();
    polygon->FillInspector(base, types, rows);
    // Starts false so that a missing border row fails the test too.
    bool lineType = false;
    for (const auto& row : rows)
        if (row["Type"] == Ord(TQDXInsTypeBase::iyBorder) && row["Kind"] == kKindBase)
            lineType = row["N"] == 3 && row["Value3"] == Ord(TQDLineType::ii0505);
    EXPECT_TRUE(lineType) << rows.dump();
}

} // namespace
} // namespace qdx::test
