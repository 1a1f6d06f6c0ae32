/*
 * Checks dimension items: the text they measure, where their points are placed, picking, moving,
 * style binding and the SVG they write. Most tests set the measured points and a wished position,
 * let the label settle the dimension, then read points or text back; arcs given point by point
 * skip the placement. A dimension takes its prefix, suffix and lengths from a style on the label,
 * so style changes come before the item is made or are followed by a flush. Coordinates are base
 * units, 1000 to the millimetre, and point numbers start at 1.
 */
#include "kind_suite.h"
#include "svg_render.h"

#include "runtime/core/coord_range.h"
#include "runtime/items/dim_build.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/layer.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

namespace qdx::test {
namespace {

using TDimEnd = std::pair<int64_t, int64_t>;

// An empty update pair. Setters and UpdateBounds only ask for a recalculation; ending the update
// makes the label carry it out, so a test that skips this step would read the old text.
void FlushDim(TKindsLabel& aLabel) {
    aLabel.BeginUpdate(false);
    aLabel.EndUpdate();
}

// Bounds the dimension after its points were set, which asks for its placement and text.
void SettleDim(TKindsLabel& aLabel, TQDXBaseItem& aDim) {
    aDim.UpdateBounds();
    FlushDim(aLabel);
}

// Hands out the label's own style, not a copy: what a test sets through it also reaches dimensions
// already using that style at their next recalculation.
TQDXDimStyle& DimStyleOf(TKindsLabel& aLabel) {
    return *aLabel.GetActiveDimStyle();
}

// A dimension measuring a to b, placed toward p; the label places the rest.
TDimItem* MakeDim(TKindsLabel& aLabel, TQDDimType aType, TDimEnd a, TDimEnd b, TDimEnd p) {
    // The item is created on the label and nothing here deletes it, so the returned pointer is
    // good for as long as the label lives.
    auto* dim = new TDimItem(&aLabel, aType, false);
    dim->SetBase(1, a.first, a.second);
    dim->SetBase(2, b.first, b.second);
    // Point 8 goes in as a wish and comes out as a result. FitAndPick passes (0, 0), and settling
    // moves the point to the outer end of the second extension line, at y 15000.
    dim->SetBase(8, p.first, p.second);
    SettleDim(aLabel, *dim);
    return dim;
}

// An angle whose arc the test gives: points 5, 7 and 6 as they are, placement left alone.
TDimItem* MakeArc(TKindsLabel& aLabel, TDimEnd p5, TDimEnd p7, TDimEnd p6) {
    // The arguments follow the arc, start, a point on the way, end, while the point numbers run 5,
    // 7, 6. No centre is given, so these three points alone define the circle.
    auto* dim = new TDimItem(&aLabel, TQDDimType::dmtAngle, false);
    dim->SetBase(5, p5.first, p5.second);
    dim->SetBase(6, p6.first, p6.second);
    dim->SetBase(7, p7.first, p7.second);
    // The qualified name calls the base class version directly and bypasses any override, so the
    // text is worked out from the points exactly as set.
    dim->TQDXBaseDim::CalcValues(0);
    return dim;
}

std::pair<int64_t, int64_t> At(const TQDXBaseItem& aItem, int32_t aIndex) {
    return {aItem.GetPoint(aIndex).bX(), aItem.GetPoint(aIndex).bY()};
}

// Dimension001: horizontal, 10 mm to 35 mm at y 20 mm, placed above; the text broken out.
TDimItem* MakeRecordDim(TKindsLabel& aLabel) {
    DimStyleOf(aLabel).SetTextPos(TQDXTextPos::tpMiddleRemove);
    TDimItem* dim =
        MakeDim(aLabel, TQDDimType::dmtHorz, {10000, 20000}, {35000, 20000}, {20000, 10000});
    dim->SetLayout({20000, 15000}, {25000, 15000}, 0.5f);
    dim->SetDimExt(true);
    // Measuring is still on, so this text is stored in the record without being shown; the shown
    // text stays the measured length.
    dim->SetText("Gap");
    return dim;
}

struct TDimKindTraits {
    using TClass = TDimItem;
    static constexpr const char* kGolden = "dim";
    // The label places points 3 to 8, the renderer 9 and 10.
    static constexpr int32_t kSetPoints = 2;
    static TDimItem* Sample(TKindsLabel& aLabel) { return MakeRecordDim(aLabel); }
    // No setter of a dimension records an undo command.
    static std::vector<TChange<TDimItem>> Changes() { return {}; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Dim, KindSuite, TDimKindTraits);

// Point 1 is fixed at (10000, 0) and b is point 2, so the horizontal cases measure 35000 - 10000 =
// 25000, shown as 25.00. For the radial cases the distance is 12000: dmtDiameter2 takes it as a
// radius and doubles it to 24.00, while dmtDiameter1 takes it as the whole diameter and shows
// 12.00.
TEST(Dim, MeasuredTexts) {
    struct Case {
        const char* name;
        TQDDimType type;
        TDimEnd b;
        const char* prefix;
        const char* suffix;
        const char* want;
    };
    const Case cases[] = {
        {"horizontal", TQDDimType::dmtHorz, {35000, 0}, "", "", "25.00"},
        {"prefix", TQDDimType::dmtHorz, {35000, 0}, "L=", "", "L=25.00"},
        {"suffix", TQDDimType::dmtHorz, {35000, 0}, "", "mm", "25.00mm"},
        {"radius", TQDDimType::dmtRadial1, {10000, 12000}, "", "", "R12.00"},
        {"radius from outside", TQDDimType::dmtRadial2, {10000, 12000}, "", "", "R12.00"},
        {"diameter from outside doubles",
         TQDDimType::dmtDiameter2,
         {10000, 12000},
         "",
         "",
         "Ø24.00"},
        {"diameter across", TQDDimType::dmtDiameter1, {10000, 12000}, "", "", "Ø12.00"},
        {"prefix replaces the symbol", TQDDimType::dmtRadial1, {10000, 12000}, "r", "", "r12.00"},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        DimStyleOf(label).SetPrefix(c.prefix);
        DimStyleOf(label).SetSuffix(c.suffix);
        TDimItem* dim = MakeDim(label, c.type, {10000, 0}, c.b, {20000, 30000});
        EXPECT_EQ(dim->ShownText(), QString::fromUtf8(c.want)) << c.name;
    }
}

TEST(Dim, MeasuredTextUsesTheLocaleAndIgnoresTheDrawingScale) {
    // The default locale belongs to the whole process. It is kept here and put back before the
    // second half, which expects a decimal point; left on German, later tests would get commas as
    // well.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    TKindsLabel label;
    EXPECT_EQ(MakeDim(label, TQDDimType::dmtHorz, {10000, 0}, {35000, 0}, {0, 5000})->ShownText(),
              "25,00");
    QLocale::setDefault(before);
    TKindsLabel drawing;
    drawing.SetDrawScale(10);
    EXPECT_EQ(MakeDim(drawing, TQDDimType::dmtHorz, {10000, 0}, {35000, 0}, {0, 5000})->ShownText(),
              "25.00");
}

// The three points lie 10 mm from the origin, with point 5 at 0 and point 6 at 90 degrees. Point 7
// decides which way round the arc goes: at 45 degrees the sweep is 90, at 225 degrees it is 360 -
// 90 = 270.
TEST(Dim, AngleTexts) {
    struct Case {
        const char* name;
        TDimEnd p7;
        const char* suffix;
        const char* want;
    };
    const Case cases[] = {
        {"right angle", {7071, 7071}, "", "90.00°"},
        {"suffix replaces the degree sign", {7071, 7071}, " deg", "90.00 deg"},
        {"point 7 on the other side", {-7071, -7071}, "", "270.00°"},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        DimStyleOf(label).SetSuffix(c.suffix);
        TDimItem* dim = MakeArc(label, {10000, 0}, c.p7, {0, 10000});
        EXPECT_EQ(dim->ShownText(), QString::fromUtf8(c.want)) << c.name;
    }
}

TEST(Dim, UserTextShowsOnlyOnceMeasuringIsOff) {
    TKindsLabel label;
    TDimItem* dim = MakeDim(label, TQDDimType::dmtHorz, {10000, 0}, {35000, 0}, {0, 5000});
    // The counter is read before and after a flush to tell whether a recalculation ran, which the
    // text alone could not show when it stays the same.
    const int before = dim->fCalcs;
    dim->SetText("about 25");
    FlushDim(label);
    EXPECT_EQ(dim->fCalcs, before) << "a measured dimension is not recalculated";
    EXPECT_EQ(dim->ShownText(), "25.00");
    dim->SetTextMeasure(false);
    FlushDim(label);
    EXPECT_EQ(dim->ShownText(), "about 25");

    const int settled = dim->fCalcs;
    dim->SetDimStyle(dim->DimStyle());
    FlushDim(label);
    EXPECT_EQ(dim->fCalcs, settled) << "its own style changes nothing";
}

TEST(Dim, MoveStopsPoint3OnTheRightEdge) {
    TKindsLabel label;
    const int64_t w = label.Measure()->GetSize(TQDXMeasureType::mtLabelWidth, true);
    // A break longer than the extension puts point 3 outermost, 2 mm from the right edge.
    DimStyleOf(label).SetDimBreak(10);
    // The break of 10 mm puts point 3 at w - 12000 + 10000 = w - 2000. The default extension of 5
    // mm would end at w - 7000, so it is point 3 that meets the edge first.
    TDimItem* dim =
        MakeDim(label, TQDDimType::dmtVert, {w - 12000, 1000}, {w - 12000, 9000}, {w, 5000});
    ASSERT_EQ(At(*dim, 3).first, w - 2000);
    // Point 9 is the text's and may stay outside.
    dim->SetBase(9, w + 90000, 0);
    int64_t dx = 5000, dy = 0;
    // Both arguments are references and are cut down in place: of the 5000 asked for, 2000 are
    // left. The check moves nothing itself, so BoundsMove below, which takes millimetres, still
    // finds the same 2 mm free.
    dim->CheckBaseBoundsMove(dx, dy, TQDXMoveOpt::moAll);
    EXPECT_EQ(dx, 2000);
    float fx = 5, fy = 0;
    dim->BoundsMove(fx, fy);
    EXPECT_FLOAT_EQ(fx, 2);
}

TEST(Dim, FitAndPick) {
    TKindsLabel label;
    TDimItem* dim = MakeDim(label, TQDDimType::dmtHorz, {10000, 20000}, {35000, 20000}, {0, 0});
    // Placed above: points 7 and 8 5 mm above the measured points, 5 and 6 1.5 mm below them.
    EXPECT_EQ(At(*dim, 7), (TDimEnd{10000, 15000}));
    EXPECT_EQ(At(*dim, 6), (TDimEnd{35000, 16500}));
    std::array<int64_t, 4> fit{-1, -1, -1, -1};
    dim->CheckFit(fit[0], fit[1], fit[2], fit[3]);
    // Both y values are 15000, the height of points 7 and 8; neither the measured points at 20000
    // nor the dimension line at 16500 widens the range.
    EXPECT_EQ(fit, (std::array<int64_t, 4>{10000, 35000, 15000, 15000}));

    EXPECT_TRUE(dim->Pick(20000, 16500 + 400, 500, false));
    EXPECT_FALSE(dim->Pick(20000, 20000, 500, false)) << "the measured points are no line";
    // The distance is taken to the dimension line, which ends at (35000, 16500). Here it is the
    // root of 400² + 300², exactly 500, and the limit still counts. One step further down, 400² +
    // 400² gives about 566 and misses, although the extension line at x 35000 is just 400 away:
    // extension lines are not picked.
    EXPECT_TRUE(dim->Pick(35400, 16800, 500, false)) << "no box test around the end";
    EXPECT_FALSE(dim->Pick(35400, 16900, 500, false));

    TDimItem* angle = MakeArc(label, {10000, 0}, {7071, 7071}, {0, 10000});
    // Picking treats the arc as two straight chords. These are the midpoints of 5-7 and 7-6, well
    // inside a gap of 10; the direct chord 5-6 is not part of the figure.
    EXPECT_TRUE(angle->Pick(8535, 3535, 10, false)) << "on 5-7";
    EXPECT_TRUE(angle->Pick(3535, 8535, 10, false)) << "on 7-6";
    EXPECT_FALSE(angle->Pick(5000, 5000, 10, false)) << "on 5-6";
    EXPECT_EQ(angle->CenterPoint().X, 7071);
}

// --- placement

TEST(Dim, CalcDimPointsKindAndStyleLengths) {
    struct Case {
        const char* name;
        TDimEnd a, b;
        TQDDimType want;
    };
    // Equal x is decided before equal y, which is why two identical points give a vertical
    // dimension. The type starts as dmtAngle below, so a call that left it untouched would fail in
    // each case.
    const Case cases[] = {
        {"equal x", {5000, 0}, {5000, 9000}, TQDDimType::dmtVert},
        {"equal x and y", {5000, 5000}, {5000, 5000}, TQDDimType::dmtVert},
        {"equal y", {0, 5000}, {9000, 5000}, TQDDimType::dmtHorz},
        {"slanted", {0, 0}, {9000, 5000}, TQDDimType::dmtAligned},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TQDDimType type = TQDDimType::dmtAngle;
        std::array<TQDXBase, 6> points;
        label.CalcDimPoints(c.a.first, c.a.second, c.b.first, c.b.second, 0, 0, type, points);
        EXPECT_EQ(type, c.want) << c.name;
    }

    TKindsLabel label;
    TQDDimType type = TQDDimType::dmtAngle;
    // Entries 0 to 5 are the item's points 3 to 8. The wished place lies at larger y, so the
    // extension lines run that way: they end at 5000, and the dimension line sits the 1.5 mm gap
    // short of that, at 3500.
    std::array<TQDXBase, 6> p;
    label.CalcDimPoints(0, 0, 20000, 0, 0, 9000, type, p);
    // DimBreak 0: the extension lines start on the measured points.
    EXPECT_EQ(p[0].X, 0);
    EXPECT_EQ(p[0].Y, 0);
    EXPECT_EQ(p[1].X, 20000);
    EXPECT_EQ(p[4].Y, 5000);
    EXPECT_EQ(p[2].Y, 3500);
    DimStyleOf(label).SetExtGap(0);
    label.CalcDimPoints(0, 0, 20000, 0, 0, 9000, type, p);
    EXPECT_EQ(p[2].Y, p[4].Y) << "ExtGap 0: the dimension line at the outer ends";
    EXPECT_EQ(p[3].X, p[5].X);
}

TEST(Dim, StyleLengthsCountTimesTheDrawingScaleIn64Bits) {
    for (const int32_t scale : {10, 100000}) {
        TKindsLabel label;
        label.SetDrawScale(scale);
        DimStyleOf(label).SetDimBreak(1);
        DimStyleOf(label).SetExtSize(25);
        // At scale 100000 this is 10^11, and the 25 mm extension becomes 25000 * 100000 = 2.5 *
        // 10^9, beyond a signed 32-bit integer. The dimension line is expected at 23500 times the
        // scale, the extension less the 1500 gap, so the gap is scaled too.
        const int64_t far = 1000000LL * scale;
        TDimItem* dim = MakeDim(label, TQDDimType::dmtHorz, {0, far}, {far, far}, {0, 0});
        EXPECT_EQ(At(*dim, 3).second, far - 1000LL * scale) << scale;
        EXPECT_EQ(At(*dim, 7).second, far - 25000LL * scale) << scale;
        EXPECT_EQ(At(*dim, 5).second, far - 23500LL * scale) << scale;
    }
}

TEST(Dim, RadialPlacement) {
    TKindsLabel label;
    // A diameter drawn across needs no extension lines, so the placed points fall together on the
    // two measured ends: odd numbers on point 1, even ones on point 2.
    TDimItem* across =
        MakeDim(label, TQDDimType::dmtDiameter1, {10000, 10000}, {20000, 10000}, {0, 0});
    for (const int32_t i : {3, 5, 7})
        EXPECT_EQ(At(*across, i), (TDimEnd{10000, 10000})) << i;
    for (const int32_t i : {4, 6, 8})
        EXPECT_EQ(At(*across, i), (TDimEnd{20000, 10000})) << i;
    // Point 2 lies to the left of point 1, so the line continues left beyond it: point 3 is 5 mm
    // past point 2 and point 4 another 10 mm out.
    TDimItem* left = MakeDim(label, TQDDimType::dmtRadial2, {30000, 10000}, {20000, 10000}, {0, 0});
    EXPECT_EQ(At(*left, 3), (TDimEnd{15000, 10000}));
    EXPECT_EQ(At(*left, 4), (TDimEnd{5000, 10000}));
}

TEST(Dim, AnglePlacement) {
    // Two lines crossing at (10 mm, 10 mm): one along x, one along y.
    const auto make = [](TKindsLabel& aLabel, TDimEnd aPlace) {
        auto* dim = new TDimItem(&aLabel, TQDDimType::dmtAngle, false);
        dim->SetBase(1, 0, 10000);
        dim->SetBase(2, 20000, 10000);
        dim->SetBase(3, 10000, 0);
        dim->SetBase(4, 10000, 20000);
        dim->SetBase(8, aPlace.first, aPlace.second);
        SettleDim(aLabel, *dim);
        return dim;
    };
    TKindsLabel label;
    TDimItem* dim = make(label, {15000, 15000});
    EXPECT_EQ(dim->ShownText(), "90.00°");
    EXPECT_EQ(At(*dim, 7), (TDimEnd{15000, 15000}));
    EXPECT_EQ(At(*dim, 8), (TDimEnd{15000, 15000}));
    EXPECT_EQ(make(label, {5000, 5000})->ShownText(), "90.00°");

    // Slanted second line: the opposite quadrant measures the supplementary sweep.
    const auto slanted = [](TKindsLabel& aLabel, TDimEnd aPlace) {
        auto* d = new TDimItem(&aLabel, TQDDimType::dmtAngle, false);
        d->SetBase(1, 0, 0);
        d->SetBase(2, 20000, 0);
        d->SetBase(3, 0, 0);
        d->SetBase(4, 10000, 10000);
        d->SetBase(8, aPlace.first, aPlace.second);
        SettleDim(aLabel, *d);
        return d;
    };
    // Points 5 to 7 are whole base units: a tenth of a degree is what they hold.
    DimStyleOf(label).SetFormat("0.0");
    // The lines run at 0 and 45 degrees through the origin, and the wished place picks the sector.
    // (10000, 3000) lies at about 17 degrees, between them, and gives 45; (-5000, 8660) lies at
    // 120 degrees, between 45 and 180, and gives 135.
    EXPECT_EQ(slanted(label, {10000, 3000})->ShownText(), "45.0°");
    EXPECT_EQ(slanted(label, {-5000, 8660})->ShownText(), "135.0°");

    auto* parallel = new TDimItem(&label, TQDDimType::dmtAngle, false);
    parallel->SetBase(1, 0, 0);
    parallel->SetBase(2, 10000, 0);
    parallel->SetBase(3, 0, 5000);
    parallel->SetBase(4, 10000, 5000);
    // An unlikely value that placement would overwrite if it ran, so finding it again proves that
    // the arc was left alone.
    parallel->SetBase(5, 1, 2);
    parallel->SetBase(8, 3000, 3000);
    SettleDim(label, *parallel);
    EXPECT_EQ(At(*parallel, 5), (TDimEnd{1, 2})) << "parallel lines leave it unchanged";
    EXPECT_EQ(At(*parallel, 8), (TDimEnd{3000, 3000}));

    // Lines a unit apart over a kilometre meet five thousand kilometres away, beyond the
    // coordinate range: taken as parallel, the arc's points stay where they were and every point
    // stays where both readers take it back.
    auto* almost = new TDimItem(&label, TQDDimType::dmtAngle, false);
    // The second line rises one unit in 10^9 and starts 5000 above the first, so the two would
    // cross at x = -5000 * 10^9 = -5 * 10^12. A test for exactly equal directions would not catch
    // this pair.
    almost->SetBase(1, 0, 0);
    almost->SetBase(2, 1'000'000'000, 0);
    almost->SetBase(3, 0, 5000);
    almost->SetBase(4, 1'000'000'000, 5001);
    almost->SetBase(5, 1, 2);
    almost->SetBase(8, 3000, 3000);
    SettleDim(label, *almost);
    EXPECT_EQ(At(*almost, 5), (TDimEnd{1, 2}));
    for (int32_t i = 1; i <= almost->NumPoints(); ++i) {
        EXPECT_LE(std::abs(almost->GetPoint(i).bX()), kMaxCoord) << i;
        EXPECT_LE(std::abs(almost->GetPoint(i).bY()), kMaxCoord) << i;
    }
}

// The builders return the type and eight points without making an item; PlaceDim copies them onto
// one and SettleDim then runs the usual placement. For dmtDiameter1, which shows the plain
// distance between points 1 and 2, the text of 24.00 means that both ends of the 12 mm circle were
// built.
TEST(Dim, EachKindIsBuiltWithoutTheVisualLibrary) {
    TKindsLabel label;
    using enum TQDDimType;
    struct Case {
        const char* name;
        std::optional<TQDXDimBuild> build;
        TQDDimType type;
        const char* want;
    };
    // Circles of radius 12 mm around (30 mm, 30 mm); two lines crossing at (10 mm, 10 mm).
    const Case cases[] = {
        {"linear", DimLinear(label, 10000, 0, 35000, 0, 20000, 5000), dmtHorz, "25.00"},
        {"radius", DimCircle(label, dmtRadial1, 30000, 30000, 12000, 0.5f), dmtRadial1, "R12.00"},
        {"radius from outside", DimCircle(label, dmtRadial2, 30000, 30000, 12000, 2.5f), dmtRadial2,
         "R12.00"},
        {"diameter across", DimCircle(label, dmtDiameter1, 30000, 30000, 12000, 0.5f), dmtDiameter1,
         "Ø24.00"},
        {"diameter from outside", DimCircle(label, dmtDiameter2, 30000, 30000, 12000, -1.0f),
         dmtDiameter2, "Ø24.00"},
        {"angle", DimAngle(0, 10000, 20000, 10000, 10000, 0, 10000, 20000, 15000, 15000), dmtAngle,
         "90.00°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.build.has_value());
        EXPECT_EQ(c.build->type, c.type);
        ASSERT_EQ(c.build->points.size(), 8u);
        auto* dim = new TDimItem(&label, c.build->type, false);
        PlaceDim(*dim, c.build->points);
        // Checked before the dimension is settled: the item already has the active layer's colour
        // at this stage.
        EXPECT_EQ(dim->GetColor(), label.GetActiveLayer()->Color());
        SettleDim(label, *dim);
        EXPECT_EQ(dim->ShownText(), QString::fromUtf8(c.want));
    }
    // The result is an optional, empty for parallel lines, so a caller must test it before using
    // the points.
    EXPECT_FALSE(DimAngle(0, 0, 10000, 0, 0, 5000, 10000, 5000, 3000, 3000).has_value())
        << "parallel lines make no angle";
}

TEST(Dim, NearestSegmentOfLinesPolylinesAndPolygons) {
    TKindsLabel label;
    auto* polygon = new TPolygon(&label, 4, false);
    Place(*polygon, {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
    auto* polyline = new TPolyLine(&label, 3, false);
    Place(*polyline, {{0, 0}, {10000, 0}, {10000, 10000}});
    TLine* line = new TLine(&label, false);
    Place(*line, {{1, 2}, {3, 4}});
    auto* rectangle = label.CreateItem(TQDXItemType::itRectangle);
    auto* circle = label.CreateItem(TQDXItemType::itCircle);
    struct Case {
        const char* name;
        TQDXBaseItem* item;
        TDimEnd pick;
        bool found;
        int32_t index;
    };
    // Segment n starts at point n, so the polygon's closing edge from point 4 back to point 1 is
    // number 4. The same pick on the polyline falls to segment 1, whose end is about 5 mm away
    // against 10.1 mm for segment 2. There is no distance limit: the line is found from 9 mm off.
    const Case cases[] = {
        {"polygon, closing edge", polygon, {-100, 5000}, true, 4},
        {"polygon, second edge", polygon, {10100, 5000}, true, 2},
        {"polyline has no closing edge", polyline, {-100, 5000}, true, 1},
        {"line", line, {9000, 9000}, true, 1},
        {"rectangle", rectangle, {0, 0}, false, -1},
        {"circle", circle, {0, 0}, false, -1},
        {"nothing", nullptr, {0, 0}, false, -1},
    };
    for (const Case& c : cases) {
        // A start value that no case expects, so the -1 for items without segments has to be
        // written by the call.
        int32_t index = 99;
        int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        EXPECT_EQ(label.GetItemLineSegmentIndex(c.item, c.pick.first, c.pick.second, index, x1, y1,
                                                x2, y2),
                  c.found)
            << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(label.GetItemLineSegment(polygon, -100, 5000, x1, y1, x2, y2));
    // The ends come back in drawing order, from point 4 at (0, 10000) to point 1 at (0, 0).
    EXPECT_EQ((std::array<int64_t, 4>{x1, y1, x2, y2}), (std::array<int64_t, 4>{0, 10000, 0, 0}));
}

TEST(Dim, CalcDimValuesRecalculatesOnlyDimensionsOfChangedStyles) {
    TKindsLabel label;
    TQDXDimStyle* first = label.GetActiveDimStyle();
    auto* second =
        new TQDXDimStyle(&label, QStringLiteral("Second"), 0xFF808080, 0xFF808080, true, false);
    TDimItem* a = MakeDim(label, TQDDimType::dmtHorz, {0, 0}, {25000, 0}, {0, 5000});
    TDimItem* b = MakeDim(label, TQDDimType::dmtHorz, {0, 0}, {25000, 0}, {0, 5000});
    b->SetDimStyle(second);
    FlushDim(label);
    // Creating and assigning styles may leave change marks behind. Clearing them here means that
    // the prefix is the one change CalcDimValues finds, so a, which uses the first style, must
    // keep its count. The call then clears the marks itself.
    label.ResetDimStyles();
    second->SetPrefix("L=");
    ASSERT_TRUE(second->Changed());
    const int aCalcs = a->fCalcs;
    label.CalcDimValues();
    EXPECT_EQ(a->fCalcs, aCalcs);
    EXPECT_EQ(b->ShownText(), "L=25.00");
    EXPECT_FALSE(second->Changed());
    EXPECT_FALSE(first->Changed());
}

TQDXDimStyle* AddDimStyle(TKindsLabel& aLabel, const char* aName, bool aActive = false) {
    return new TQDXDimStyle(&aLabel, QString::fromUtf8(aName), 0xFF808080, 0xFF808080, true,
                            aActive);
}

TEST(Dim, LoadBindsEachDimensionToItsStyleByNumber) {
    TKindsLabel source;
    AddDimStyle(source, "Second");
    TQDXDimStyle* third = AddDimStyle(source, "Third");
    TDimItem* dim = MakeRecordDim(source);
    dim->SetDimStyle(third);
    const QByteArray record = Record(*dim);

    TKindsLabel loaded;
    AddDimStyle(loaded, "Other");
    TQDXDimStyle* match = AddDimStyle(loaded, "Match");
    // Both are the third style of their label and so share a number while their names differ; the
    // binding below can therefore rest on the number alone.
    ASSERT_EQ(match->ID(), third->ID());
    // Pasted, so that the label keeps its styles; a load brings the document's own.
    auto* read = dynamic_cast<TDimItem*>(loaded.ReadRecord(record, TQDXReadType::rdPaste));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->DimStyle(), match);
    EXPECT_EQ(read->IdDim(), third->ID());

    // A number no style has binds the first style, not the active one the item began with.
    TKindsLabel few;
    // This label has two styles, so the third style's number in the record matches neither. Making
    // the added style the active one separates the two possible fallbacks.
    AddDimStyle(few, "Active", true);
    auto* unbound = dynamic_cast<TDimItem*>(few.ReadRecord(record, TQDXReadType::rdPaste));
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->DimStyle(), few.GetDimStyle(1));
}

// --- SVG

TEST(Dim, LinearSvgCountsAndTexts) {
    struct Case {
        const char* name;
        TQDXTextPos pos;
        bool text;
        int strings;
    };
    // Without text there are five strings. Text above the line adds one; text within the line adds
    // two, itself and the second piece of the line it splits.
    const Case cases[] = {
        {"no text", TQDXTextPos::tpMiddleRemove, false, 5},
        {"text breaks the line", TQDXTextPos::tpMiddleRemove, true, 7},
        {"text above", TQDXTextPos::tpAbove, true, 6},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        DimStyleOf(label).SetTextPos(c.pos);
        TDimItem* dim = MakeDim(label, TQDDimType::dmtHorz, {10000, 20000}, {35000, 20000}, {0, 0});
        // The two layout points lie on the dimension line, at 20000 - 5000 + 1500 = 16500, and
        // leave 5 mm between them for the text.
        dim->SetLayout({20000, 16500}, {25000, 16500}, 0);
        if (!c.text) {
            // Turning measuring off shows the user text instead, and as none was set the dimension
            // has no text at all.
            dim->SetTextMeasure(false);
            FlushDim(label);
        }
        const QStringList svg = Svg(*dim);
        EXPECT_EQ(svg.size(), c.strings) << c.name;
        EXPECT_EQ(XmlError(svg), "") << c.name;
        ASSERT_FALSE(RenderSvg(svg, 50, 30).isNull()) << c.name;
    }
}

TEST(Dim, AngleSvg) {
    struct Case {
        const char* name;
        TDimEnd p7, p6;
        const char* flags; // "" when no arc is written
    };
    // The flags are the axis rotation and the large-arc flag of an SVG arc command; the latter
    // must be 1 once the sweep passes 180 degrees, or the short way round would be drawn. Three
    // points on one line define no circle, so just the text is written.
    const Case cases[] = {
        {"90 degrees", {17071, 17071}, {10000, 20000}, " 0 0,"},
        {"270 degrees", {2929, 2929}, {10000, 20000}, " 0 1,"},
        {"collinear", {15000, 10000}, {10000, 10000}, ""},
    };
    for (const Case& c : cases) {
        TKindsLabel label;
        TDimItem* dim = MakeArc(label, {20000, 10000}, c.p7, c.p6);
        dim->SetLayout({0, 0}, {0, 0}, 0, {12000, 12000});
        const QStringList svg = Svg(*dim);
        if (*c.flags == '\0') {
            ASSERT_EQ(svg.size(), 1) << c.name;
            EXPECT_TRUE(svg[0].startsWith("<text")) << c.name;
        } else {
            ASSERT_EQ(svg.size(), 4) << c.name;
            EXPECT_TRUE(svg[0].contains(c.flags)) << c.name << svg[0].toStdString();
        }
        EXPECT_EQ(XmlError(svg), "") << c.name;
        ASSERT_FALSE(RenderSvg(svg, 30, 30).isNull()) << c.name;
    }
}

TEST(Dim, RadialTextTurnsToReadFromTheLeft) {
    struct Case {
        const char* name;
        TDimEnd b;
        const char* rotation;
    };
    // Pointing left is a direction of 180 degrees, which would put the text upside down. Another
    // half turn is added, and the sum is written as 360.0 rather than reduced to 0.
    const Case cases[] = {{"pointing left", {0, 10000}, "rotate(360.0 "},
                          {"pointing right", {20000, 10000}, "rotate(0.0 "}};
    for (const Case& c : cases) {
        TKindsLabel label;
        TDimItem* dim = MakeDim(label, TQDDimType::dmtRadial1, {10000, 10000}, c.b, {0, 0});
        const QStringList svg = Svg(*dim);
        ASSERT_FALSE(svg.isEmpty());
        EXPECT_TRUE(svg.back().contains(c.rotation)) << c.name << svg.back().toStdString();
        EXPECT_EQ(XmlError(svg), "");
        ASSERT_FALSE(RenderSvg(svg, 30, 30).isNull()) << c.name;
    }
}

TEST(Dim, ShownTextIsEscaped) {
    TKindsLabel label;
    TDimItem* dim =
        MakeDim(label, TQDDimType::dmtDiameter2, {10000, 10000}, {15000, 10000}, {0, 0});
    dim->SetTextMeasure(false);
    // Written raw, either of these characters would break the XML; the text comes last in the
    // list, hence the look at svg.back().
    dim->SetText("a<b & c");
    FlushDim(label);
    const QStringList svg = Svg(*dim);
    EXPECT_TRUE(svg.back().contains(">a&lt;b &amp; c</text>")) << svg.back().toStdString();
    EXPECT_EQ(XmlError(svg), "");
    ASSERT_FALSE(RenderSvg(svg, 40, 30).isNull());
}

} // namespace
} // namespace qdx::test
