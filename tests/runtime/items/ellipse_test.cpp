/*
 * Checks ellipses, which are stored as the two corners of a box and handled through centre and
 * radii. MakeEllipse turns centre and radii into that box for the tests, and the sample built on
 * it goes to the shared kind suite through a traits struct. The separate tests cover keeping the
 * centre on the label, changing radii, a quarter turn, picking and the SVG element. Base units are
 * 1000 to the millimetre, while setters such as SetCenterX take millimetres.
 */
#include "kind_suite.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

TEllipse* MakeEllipse(TKindsLabel& aLabel, int64_t aCx, int64_t aCy, int64_t aRx, int64_t aRy) {
    auto* ellipse = new TEllipse(&aLabel, false);
    // Centre plus and minus radius gives the corners: the sample's 25000 ± 15000 and 13000 ± 5000
    // become (10000, 8000) and (40000, 18000).
    Place(*ellipse, {{aCx - aRx, aCy - aRy}, {aCx + aRx, aCy + aRy}});
    return ellipse;
}

struct TEllipseKind {
    using TClass = TEllipse;
    static constexpr const char* kGolden = "ellipse";
    static TEllipse* Sample(TKindsLabel& aLabel) {
        TEllipse* ellipse = MakeEllipse(aLabel, 25000, 13000, 15000, 5000);
        // The top byte is the opacity: 0x80 is 128 of 255, which SvgElements expects as a
        // fill-opacity of 0.5 next to the colour #FF0000.
        ellipse->SetBackColor(0x80FF0000);
        return ellipse;
    }
    // The radius setters are absent because they record no undo command, as
    // RadiiRebuildTheBoxWithoutUndo shows.
    static std::vector<TChange<TEllipse>> Changes() {
        return {
            {"filled", [](TEllipse& e) { e.SetFilled(false); }},
            {"line type", [](TEllipse& e) { e.SetLineType(TQDLineType::ii33); }},
            {"centre x", [](TEllipse& e) { e.SetCenterX(30); }},
            {"centre y", [](TEllipse& e) { e.SetCenterY(20); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Ellipse, KindSuite, TEllipseKind);

TEST(Ellipse, CentreIsKeptOnTheLabelByItsOwnRadius) {
    // Radii 30 and 10 mm on a 60 x 35 mm label.
    struct Case {
        bool horz;
        float value;
        int64_t want;
    };
    // The centre may go from one radius inside the near edge to one inside the far edge. For x
    // that is 30 to 60 - 30 = 30, a single place, so 10 and 45 both end at 30; for y it is 10 to
    // 35 - 10 = 25, so 5 becomes 10 and 30 becomes 25.
    const Case cases[] = {
        {true, 10, 30000}, {false, 5, 10000}, {false, 30, 25000}, {true, 45, 30000}};
    for (const Case& c : cases) {
        TKindsLabel label;
        TEllipse* ellipse = MakeEllipse(label, 30000, 15000, 30000, 10000);
        c.horz ? ellipse->SetCenterX(c.value) : ellipse->SetCenterY(c.value);
        EXPECT_EQ(c.horz ? ellipse->BaseCenterX() : ellipse->BaseCenterY(), c.want)
            << c.horz << " " << c.value;
        EXPECT_EQ(ellipse->BaseRadioX(), 30000);
        EXPECT_EQ(ellipse->BaseRadioY(), 10000);
    }
}

TEST(Ellipse, RadiiRebuildTheBoxWithoutUndo) {
    TKindsLabel label;
    TEllipse* ellipse = MakeEllipse(label, 30000, 15000, 30000, 10000);
    // Drops whatever making the ellipse may have recorded, so the check below speaks of the two
    // radius setters alone.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    ellipse->SetRadioX(30);
    ellipse->SetRadioY(4);
    EXPECT_TRUE(label.IsUndoEmpty());
    // The centre (30000, 15000) stays put and the corners are set anew around it: 15000 - 4000 =
    // 11000 and 15000 + 4000 = 19000.
    EXPECT_EQ(ellipse->GetPoint(1), TQDXPto::DefineBase(0, 11000));
    EXPECT_EQ(ellipse->GetPoint(2), TQDXPto::DefineBase(60000, 19000));
    EXPECT_EQ(ellipse->BaseRadioY(), 4000);
}

TEST(Ellipse, QuarterTurnExchangesTheRadii) {
    TKindsLabel label;
    TEllipse* ellipse = MakeEllipse(label, 30000, 15000, 30000, 10000);
    ellipse->RotateLeft();
    EXPECT_EQ(ellipse->BaseRadioX(), 10000);
    EXPECT_EQ(ellipse->BaseRadioY(), 30000);
    EXPECT_FLOAT_EQ(ellipse->GetRadioX(), 10);
    EXPECT_FLOAT_EQ(ellipse->GetRadioY(), 30);
}

TEST(Ellipse, Pick) {
    // Radii 20 and 10 mm around (50, 50) mm; a gap of 2 mm makes a band 1 mm either side.
    struct Case {
        const char* name;
        int64_t rx, ry;
        bool filled;
        int64_t x, y;
        bool want;
    };
    // With radius 20000 the right edge is at x 70000: 69100 is 900 inside it and hits, 68800 is
    // 1200 inside and misses. With radius 1000 the inner limit of the band shrinks to 1000 - 1000
    // = 0, a line along the axis; a point on that line counts as inside and misses, while one 500
    // beside it hits.
    const Case cases[] = {
        {"filled, inside", 20000, 10000, true, 60000, 52000, true},
        {"unfilled, inside", 20000, 10000, false, 60000, 52000, false},
        {"unfilled, on the band inside", 20000, 10000, false, 69100, 50000, true},
        {"unfilled, on the band outside", 20000, 10000, false, 50000, 59500, true},
        {"unfilled, beyond the band", 20000, 10000, false, 68800, 50000, false},
        {"flat: radius 0, on its axis", 0, 10000, false, 50000, 55000, true},
        {"flat: radius 0, beside it", 0, 10000, false, 50800, 55000, true},
        {"radius half the gap: beside its axis", 1000, 10000, false, 50500, 50000, true},
        {"radius half the gap: on its axis", 1000, 10000, false, 50000, 50000, false},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TEllipse* ellipse = MakeEllipse(label, 50000, 50000, c.rx, c.ry);
        ellipse->SetFilled(c.filled);
        EXPECT_EQ(ellipse->Pick(c.x, c.y, 2000, false), c.want) << c.name;
    }
}

TEST(Ellipse, SvgElements) {
    struct Case {
        bool filled;
        float pen;
        const char* want;
    };
    // Without fill and with a pen of 0 there is nothing to draw, so the null entry stands for an
    // empty list rather than an element with no visible part.
    const Case cases[] = {
        {true, 0.1f,
         "<ellipse id=\"Ellipse001\"  cx=\"25\" cy=\"13\" rx=\"15\" ry=\"5\"  fill=\"#FF0000\" "
         "fill-opacity=\"0.5\"  stroke=\"#000000\" stroke-width=\"0.1\"/>"},
        {false, 0.1f,
         "<ellipse id=\"Ellipse001\"  cx=\"25\" cy=\"13\" rx=\"15\" ry=\"5\" fill=\"none\"  "
         "stroke=\"#000000\" stroke-width=\"0.1\"/>"},
        {false, 0, nullptr},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TEllipse* ellipse = TEllipseKind::Sample(label);
        ellipse->SetFilled(c.filled);
        ellipse->SetPenWidth(c.pen);
        const QStringList svg = Svg(*ellipse);
        if (c.want == nullptr) {
            EXPECT_TRUE(svg.isEmpty());
            continue;
        }
        ASSERT_EQ(svg.size(), 1);
        EXPECT_EQ(svg[0], c.want);
    }
}

} // namespace
} // namespace qdx::test
