/*
 * Tests the circle item: the shared kind tests, centre limits, undo, radius changes, picking,
 * snapping, SVG output and the interfaces it offers. MakeCircle stores a circle as the two corners
 * of its bounding box, and the item derives centre and radius from them. The plain setters take
 * millimetres, while the Base methods and the points use base units, 1000 to a millimetre. Most
 * tests build a new label and circle for each case, so no state carries over; the snapping test
 * instead reuses one TQDXRef and sets its last point again between calls.
 */
#include "kind_suite.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TCircleXY = std::pair<int64_t, int64_t>;

// The box corners are the centre minus and plus the radius: centre (20000, 15000) with radius 8000
// gives (12000, 7000) and (28000, 23000).
TCircle* MakeCircle(TKindsLabel& aLabel, int64_t aCx, int64_t aCy, int64_t aR) {
    auto* circle = new TCircle(&aLabel, false);
    Place(*circle, {{aCx - aR, aCy - aR}, {aCx + aR, aCy + aR}});
    return circle;
}

struct TCircleKind {
    using TClass = TCircle;
    static constexpr const char* kGolden = "circle";
    static TCircle* Sample(TKindsLabel& aLabel) {
        TCircle* circle = MakeCircle(aLabel, 20000, 15000, 8000);
        circle->SetFilled(false);
        circle->SetBackColor(0xFF00FF00);
        circle->SetLineType(TQDLineType::ii0505);
        return circle;
    }
    // Each entry moves one property off the sample's value, such as radius 8 to 5 or centre x 20
    // to 30.
    static std::vector<TChange<TCircle>> Changes() {
        return {
            {"filled", [](TCircle& c) { c.SetFilled(true); }},
            {"fill colour", [](TCircle& c) { c.SetBackColor(0x80FF0000); }},
            {"line type", [](TCircle& c) { c.SetLineType(TQDLineType::ii33); }},
            {"radius", [](TCircle& c) { c.SetRadio(5); }},
            {"centre x", [](TCircle& c) { c.SetCenterX(30); }},
            {"centre y", [](TCircle& c) { c.SetCenterY(12); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Circle, KindSuite, TCircleKind);

TEST(Circle, CentreIsKeptOnTheLabelAtItsDrawnSize) {
    // A 60 x 35 mm label; radius 10 mm.
    struct Case {
        int32_t scale;
        bool horz;
        float value;
        int64_t want;
    };
    // The whole circle has to stay on the label, so the centre keeps one radius from the edges: x
    // from 10 to 50 and y from 10 to 25 at scale 1. At scale 5 the label is 300 by 175, so the
    // upper limits are 290 and 165, and x = 200 passes unchanged.
    const Case cases[] = {
        {1, true, 4, 10000},
        {1, true, 55, 50000},
        {1, true, 30, 30000},
        {1, false, 2, 10000},
        {1, false, 40, 25000},
        {5, true, 1000, 5 * 60000 - 10000},
        {5, false, 1000, 5 * 35000 - 10000},
        {5, true, 200, 200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << (c.horz ? " x " : " y ") << c.value);
        TKindsLabel label;
        // The scale is set before the circle is placed, so the circle's coordinates already belong
        // to the enlarged label.
        if (c.scale != 1) label.SetDrawScale(c.scale);
        TCircle* circle = MakeCircle(label, 20000, 20000, 10000);
        c.horz ? circle->SetCenterX(c.value) : circle->SetCenterY(c.value);
        EXPECT_EQ(c.horz ? circle->BaseCenterX() : circle->BaseCenterY(), c.want);
        // Limiting moves the centre and must not shrink the circle.
        EXPECT_EQ(circle->GetBaseRadio(), 10000);
        EXPECT_EQ(c.horz ? circle->GetBaseCenterX() : circle->GetBaseCenterY(), c.want);
    }
}

TEST(Circle, CurrentValuesRecordNothing) {
    TKindsLabel label;
    TCircle* circle = MakeCircle(label, 20000, 20000, 10000);
    // Empties the undo list after the set-up, so whatever is in it at the end comes from the
    // setters below.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    circle->SetCenterX(20);
    circle->SetCenterY(20);
    circle->SetRadio(10);
    circle->SetBaseRadio(10000);
    EXPECT_TRUE(label.IsUndoEmpty());
}

TEST(Circle, RadiusRebuildsTheBoxAroundTheCentre) {
    TKindsLabel label;
    TCircle* circle = MakeCircle(label, 20000, 20000, 10000);
    circle->SetRadio(25); // not limited by the label
    // The centre stays at 20000, and 20000 - 25000 and 20000 + 25000 give the corners, even though
    // the box now leaves the label.
    EXPECT_EQ(circle->GetPoint(1), TQDXPto::DefineBase(-5000, -5000));
    EXPECT_EQ(circle->GetPoint(2), TQDXPto::DefineBase(45000, 45000));
    // A single undo step brings back the old radius.
    label.Undo();
    EXPECT_EQ(circle->GetBaseRadio(), 10000);
}

TEST(Circle, Pick) {
    // Radius 50 mm around (100, 100) mm; gap 1 mm.
    struct Case {
        const char* name;
        bool filled;
        TAlphaColor back;
        int64_t x, y;
        bool want;
    };
    // (140000, 125000) is 40000 and 25000 from the centre: outside the diamond, as the sum is
    // 65000, but inside the disc at a distance of about 47170. (140000, 140000) is about 56570
    // away and misses. With an alpha of 0 the fill does not count and just the outline can be hit,
    // as at 149500, which is 500 inside the rim.
    const Case cases[] = {
        {"filled, beyond the diamond", true, 0xFFFFFFFF, 140000, 125000, true},
        {"filled, in the box corner outside the disc", true, 0xFFFFFFFF, 140000, 140000, false},
        {"transparent fill, inside", true, 0x00FFFFFF, 140000, 125000, false},
        {"transparent fill, outline", true, 0x00FFFFFF, 149500, 100000, true},
        {"unfilled, centre", false, 0xFFFFFFFF, 100000, 100000, false},
        {"unfilled, outline", false, 0xFFFFFFFF, 100000, 50500, true},
        // Mended: the right and bottom rims lie on the bounds' far edges and were missed.
        {"unfilled, right rim", false, 0xFFFFFFFF, 150000, 100000, true},
        {"unfilled, bottom rim", false, 0xFFFFFFFF, 100000, 150000, true},
        {"filled, right rim", true, 0xFFFFFFFF, 150000, 100000, true},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TCircle* circle = MakeCircle(label, 100000, 100000, 50000);
        circle->SetFilled(c.filled);
        circle->SetBackColor(c.back);
        EXPECT_EQ(circle->Pick(c.x, c.y, 1000, false), c.want) << c.name;
    }
}

TEST(Circle, SnapsToCentreAndTangents) {
    TKindsLabel label;
    TCircle* circle = MakeCircle(label, 50000, 50000, 10000);
    TQDXRef ref;
    ref.lbX = ref.lbY = -1;
    // The cursor is 400 and 300 off, a distance of exactly 500, so the limit itself still snaps;
    // 600 in the next call does not.
    ASSERT_TRUE(circle->CheckPoint(50400, 49700, 500, TQDXSnap::snCenter, ref));
    EXPECT_EQ(std::pair(ref.bX, ref.bY), TCircleXY(50000, 50000));
    EXPECT_FALSE(circle->CheckPoint(50600, 50000, 500, TQDXSnap::snCenter, ref));
    // Without a last point: the circle's point toward the cursor.
    ref.lbX = ref.lbY = -1;
    // The cursor is straight below the centre, so the snap lands on the lowest point of the
    // circle, 300 away.
    ASSERT_TRUE(circle->CheckPoint(50000, 60300, 500, TQDXSnap::snTangent, ref));
    EXPECT_EQ(std::pair(ref.bX, ref.bY), TCircleXY(50000, 60000));
    // From a last point inside there is no tangent.
    ref.lbX = 52000, ref.lbY = 50000;
    EXPECT_FALSE(circle->CheckPoint(50000, 60000, 500, TQDXSnap::snTangent, ref));
    // From (70000, 50000) the tangents touch at 60 degrees either side: the lower one is nearer.
    ref.lbX = 70000, ref.lbY = 50000;
    // The last point is 20000 from the centre and the radius is 10000, so the cosine is 0.5. The
    // touching points are at x = 50000 + 5000 and y = 50000 plus or minus 8660; the cursor is 140
    // from the lower one.
    ASSERT_TRUE(circle->CheckPoint(55000, 58800, 500, TQDXSnap::snTangent, ref));
    EXPECT_EQ(std::pair(ref.bX, ref.bY), TCircleXY(55000, 58660));
    ref.lbX = 70000, ref.lbY = 50000;
    ASSERT_TRUE(circle->CheckPoint(55000, 41300, 500, TQDXSnap::snTangent, ref));
    EXPECT_EQ(std::pair(ref.bX, ref.bY), TCircleXY(55000, 41340));
    // A circle has no end points, so snEnd finds nothing even exactly on the rim.
    EXPECT_FALSE(circle->CheckPoint(50000, 40000, 500, TQDXSnap::snEnd, ref));
}

TEST(Circle, SvgElements) {
    struct Case {
        bool filled;
        float pen;
        const char* want;
    };
    // The strings are compared whole, so their double spaces matter too. A null want stands for no
    // output: without fill and with a pen width of 0 there is nothing to draw.
    const Case cases[] = {
        {true, 0.1f,
         "<circle id=\"Circle001\"  cx=\"20\" cy=\"15\" r=\"8\"  fill=\"#FFFFFF\"  "
         "stroke=\"#000000\" stroke-width=\"0.1\" />"},
        {false, 0.1f,
         "<circle id=\"Circle001\"  cx=\"20\" cy=\"15\" r=\"8\" fill=\"none\"  stroke=\"#000000\" "
         "stroke-width=\"0.1\" />"},
        {false, 0, nullptr},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TCircle* circle = MakeCircle(label, 20000, 15000, 8000);
        circle->SetFilled(c.filled);
        circle->SetPenWidth(c.pen);
        const QStringList svg = Svg(*circle);
        if (c.want == nullptr) {
            EXPECT_TRUE(svg.isEmpty());
            continue;
        }
        ASSERT_EQ(svg.size(), 1);
        EXPECT_EQ(svg[0], c.want);
    }
}

TEST(Circle, HandsOverItsCircle) {
    TKindsLabel label;
    TCircle* circle = MakeCircle(label, 20000, 15000, 8000);
    // A cast to a reference throws if the interface is missing, which fails the test at once.
    const TQDXFigure f = dynamic_cast<IQDXFigure&>(*circle).Figure();
    EXPECT_EQ(f.fKind, TQDXFigureKind::fkCircle);
    EXPECT_EQ(std::tuple(f.fCX, f.fCY, f.fR),
              std::tuple(int64_t{20000}, int64_t{15000}, int64_t{8000}));
    // Going through TQDXBaseItem makes this a run-time lookup, as for code that holds just the
    // base pointer; a missing interface would give null.
    EXPECT_NE(dynamic_cast<IQDXCenter*>(static_cast<TQDXBaseItem*>(circle)), nullptr);
    EXPECT_NE(dynamic_cast<IQDXRadio*>(static_cast<TQDXBaseItem*>(circle)), nullptr);
}

} // namespace
} // namespace qdx::test
