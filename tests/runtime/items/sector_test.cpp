/*
 * Checks the sector item: the limits on its angles, quarter turns, picking, fitting, window search
 * and SVG output. Most tests use MakeSector with centre (30, 17) mm and radius 10 mm, so expected
 * values follow from that circle. Angles are in degrees, start at the rightmost point and grow
 * clockwise on the sheet, because y points down. Picking and window search go by the whole disc,
 * while fitting and drawing go by the slice.
 */
#include "kind_suite.h"

#include "runtime/items/sector.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TSector = THeadless<TQDXBaseSector>;

// The box is the square around the circle, in thousandths of a millimetre. The start is set before
// the sweep so that the sweep is limited against the start it will keep.
TSector* MakeSector(TKindsLabel& aLabel, int64_t aCx, int64_t aCy, int64_t aR, float aStart,
                    float aSweep) {
    auto* sector = new TSector(&aLabel, false);
    Place(*sector, {{aCx - aR, aCy - aR}, {aCx + aR, aCy + aR}});
    sector->SetAngleStart(aStart);
    sector->SetAngleGap(aSweep);
    return sector;
}

struct TSectorKind {
    using TClass = TSector;
    static constexpr const char* kGolden = "sector";
    // The quarter turn makes the drawing start differ from the stored start angle, so the sample
    // covers both.
    static TSector* Sample(TKindsLabel& aLabel) {
        TSector* sector = MakeSector(aLabel, 30000, 17000, 10000, 30, 120);
        sector->SetAngle(TQDXAngle::ag90);
        return sector;
    }
    static std::vector<TChange<TSector>> Changes() {
        return {
            {"filled", [](TSector& s) { s.SetFilled(false); }},
            {"line type", [](TSector& s) { s.SetLineType(TQDLineType::ii33); }},
            {"centre x", [](TSector& s) { s.SetCenterX(40); }},
            {"centre y", [](TSector& s) { s.SetCenterY(12); }},
        };
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sector, KindSuite, TSectorKind);

TEST(Sector, AnglesAreClamped) {
    struct Case {
        float start, sweep;
        float wantStart, wantSweep;
    };
    // The start is held between -359 and 360, and the sweep between 0 and 360 less the size of the
    // start. A start of 90 or of -90 therefore cuts a sweep of 300 to 270.
    const Case cases[] = {
        {-400, 0, -359, 0}, {400, 0, 360, 0},     {90, 300, 90, 270},
        {90, -10, 90, 0},   {-90, 300, -90, 270}, {45, 90, 45, 90},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TSector* sector = MakeSector(label, 30000, 17000, 10000, c.start, c.sweep);
        EXPECT_EQ(sector->StartAngle(), c.wantStart) << c.start << " " << c.sweep;
        EXPECT_EQ(sector->SweepAngle(), c.wantSweep) << c.start << " " << c.sweep;
    }
}

TEST(Sector, DrawingStartFollowsTheQuarterTurn) {
    TKindsLabel label;
    TSector* sector = MakeSector(label, 30000, 17000, 10000, 0, 90);
    sector->SetAngle(TQDXAngle::ag90);
    EXPECT_EQ(sector->CalcStart(), -90);
    // Takes back the SetAngle call, the latest change, so the rotation below begins from an
    // unturned item.
    label.Undo();
    EXPECT_EQ(sector->CalcStart(), 0);
    sector->RotateLeft();
    EXPECT_EQ(sector->CalcStart(), -90);
    // Turning alters only the start used for drawing; the stored angle stays at 0.
    EXPECT_EQ(sector->StartAngle(), 0);
    sector->RotateRight();
    EXPECT_EQ(sector->CalcStart(), 0);
}

TEST(Sector, IsPickedAnywhereInItsDisc) {
    TKindsLabel label;
    // The slice covers the lower right quarter. The first point is about 7.8 mm from the centre,
    // inside the radius of 10; the second is about 12.7 mm away, beyond the radius plus the
    // tolerance of 0.5.
    TSector* sector = MakeSector(label, 30000, 17000, 10000, 0, 90);
    EXPECT_TRUE(sector->Pick(24000, 12000, 500, false)); // opposite the slice
    EXPECT_FALSE(sector->Pick(21000, 8000, 500, false)); // box corner, outside the disc
}

TEST(Sector, FitsToTheCircleWhereTheSliceReachesIt) {
    struct Case {
        const char* name;
        float start, sweep;
        int64_t left, right, top, bottom;
    };
    // Centre (30000, 17000), radius 10000.
    const Case cases[] = {
        {"45 over 90 reaches the lowest point", 45, 90, 22929, 37071, 17000, 27000},
        {"0 over 90 ends at the extremes", 0, 90, 30000, 40000, 17000, 27000},
        {"full circle", 0, 360, 20000, 40000, 7000, 27000},
        {"-60 over 90 reaches the rightmost point", -60, 90, 30000, 40000, 8340, 22000},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TSector* sector = MakeSector(label, 30000, 17000, 10000, c.start, c.sweep);
        int64_t l = -1, r = -1, t = -1, b = -1;
        sector->CheckFit(l, r, t, b);
        EXPECT_EQ(std::tuple(l, r, t, b), std::tuple(c.left, c.right, c.top, c.bottom)) << c.name;
    }
}

TEST(Sector, TouchingWindowIsTestedAgainstTheDisc) {
    TKindsLabel label;
    TSector* sector = MakeSector(label, 30000, 17000, 10000, 45, 90);
    // A strip across the lower part of the disc: every corner lies outside it.
    EXPECT_TRUE(sector->SearchRect(TQDXRect::Create(10000, 23000, 50000, 25000), true));
    // Inside the box but in a corner the disc does not reach.
    EXPECT_FALSE(sector->SearchRect(TQDXRect::Create(19000, 6000, 21500, 8500), true));
    // The strip that matched above is refused once touching is not enough, as it does not enclose
    // the disc.
    EXPECT_FALSE(sector->SearchRect(TQDXRect::Create(10000, 23000, 50000, 25000), false));
}

TEST(Sector, SvgElements) {
    struct Case {
        const char* name;
        float sweep;
        const char* start;
    };
    // A full sweep needs its own element, since an SVG arc that ends where it starts draws
    // nothing.
    const Case cases[] = {
        {"a full sweep is a circle", 360, "<circle id=\"Sector001\"  cx=\"30\" cy=\"17\" r=\"10\""},
        {"just short of it takes the large arc", 359.9f, "<path"},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TSector* sector = MakeSector(label, 30000, 17000, 10000, 0, c.sweep);
        const QStringList svg = Svg(*sector);
        ASSERT_EQ(svg.size(), 1) << c.name;
        EXPECT_TRUE(svg[0].startsWith(c.start)) << c.name << ": " << svg[0].toStdString();
        if (c.sweep < 360) {
            // The two ones are the large-arc flag and the clockwise flag; without the first, the
            // short way round would be drawn.
            EXPECT_TRUE(svg[0].contains(" 0 1,1 ")) << svg[0].toStdString();
        }
    }
    // From the centre to the point right of it, clockwise on the sheet to the point below.
    TKindsLabel label;
    TSector* quarter = MakeSector(label, 30000, 17000, 10000, 0, 90);
    EXPECT_EQ(Svg(*quarter).value(0),
              "<path id=\"Sector001\"  d=\"M30,17 L40,17 A10,10 0 0,1 30,27 Z\"  fill=\"#FFFFFF\"  "
              "stroke=\"#000000\" stroke-width=\"0.1\" />");
    // With neither fill nor pen width there is nothing to show, and no element is written.
    quarter->SetFilled(false);
    quarter->SetPenWidth(0);
    EXPECT_TRUE(Svg(*quarter).isEmpty());
}

} // namespace
} // namespace qdx::test
