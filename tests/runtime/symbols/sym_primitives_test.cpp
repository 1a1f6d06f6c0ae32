/*
 * Checks the shape elements of a symbol definition by setting, drawing or serialising them and
 * comparing against worked values. A shape gets into a TQDXLibSymbol by constructing it with the
 * symbol as parent, by the symbol's chained calls, or through MakeSym on a kind looked up by its
 * JSON name; GetItem then finds it, counting from 1. Setters, the JSON reader and the record
 * writer are tried separately because they do not limit values alike. Target supplies the
 * resolution and scale for the drawing cases.
 */
#include "symbol_fixture.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/draw_target.h"
#include "runtime/core/errors.h"
#include "runtime/symbols/sym_arc.h"
#include "runtime/symbols/sym_points.h"
#include "runtime/symbols/sym_round.h"
#include "runtime/symbols/sym_text.h"

#include <gtest/gtest.h>

namespace qdx {
namespace {

// Resolutions are dots per inch and the scale divides the result: 25.4 mm at 300 dpi is 300 dots,
// and 150 with a scale of 2.
TQDXBaseDraw Target(int32_t aDpix, int32_t aDpiy, int32_t aScale) {
    TQDXBaseDraw draw;
    draw.SetDpix(aDpix);
    draw.SetDpiy(aDpiy);
    draw.SetDrawScale(aScale);
    return draw;
}

// An angle outside 0 to 360 is replaced by 0, not wrapped: 400 gives 0 and not 40, while 360
// itself is kept.
TEST(SymPrimitives, TextAngleOutsideOneTurnIsZero) {
    const std::pair<float, float> cases[] = {
        {400, 0}, {-10, 0}, {360, 360}, {0, 0}, {45.5f, 45.5f}};
    for (const auto& [given, stored] : cases) {
        TQDXLibSymbol symbol;
        auto* text = new TQDXSymText(&symbol);
        // Starting from 90 shows that a refused angle resets the stored one instead of leaving it
        // unchanged.
        text->SetAngle(90);
        text->SetAngle(given);
        EXPECT_FLOAT_EQ(text->Angle(), stored) << given;
    }
}

// The setters hold the start within -359 to 359 and cut the sweep so that the start's magnitude
// plus the sweep is at most 360. A start of 90 therefore leaves room for 270 of the 300 asked, and
// a negative sweep becomes 0.
TEST(SymPrimitives, SectorStartAndSweepStayWithinOneTurn) {
    struct Case {
        float start;
        float sweep;
        float storedStart;
        float storedSweep;
    };
    const Case cases[] = {
        {-400, 360, -359, 1}, {400, 360, 359, 1}, {90, 300, 90, 270},
        {10, -5, 10, 0},      {-90, 90, -90, 90},
    };
    for (const Case& c : cases) {
        TQDXLibSymbol symbol;
        auto* sector = new TQDXSymSector(&symbol);
        EXPECT_FLOAT_EQ(sector->Sweep(), 360);
        // The start goes in first because the limit on the sweep depends on it: -400 is stored as
        // -359, which leaves a sweep of 1.
        sector->SetStart(c.start);
        sector->SetSweep(c.sweep);
        EXPECT_FLOAT_EQ(sector->Start(), c.storedStart) << c.start;
        EXPECT_FLOAT_EQ(sector->Sweep(), c.storedSweep) << c.start;
    }
    // The JSON reader does not apply the setter's limit, so a start of 500 is kept as given.
    TQDXLibSymbol symbol;
    ASSERT_TRUE(
        SymKindOf(QStringLiteral("Sector"))
            ->MakeSym(1, {{"CX", 0}, {"CY", 0}, {"R", 1}, {"Start", 500}, {"Sweep", 10}}, &symbol));
    EXPECT_FLOAT_EQ(dynamic_cast<TQDXSymSector*>(symbol.GetItem(1))->Start(), 500);
}

// Values are given and read back in the symbol's own unit, but the record holds thousandths of a
// millimetre: 2 cm is 20 mm, written as 20000.
TEST(SymPrimitives, CoordinatesInTheSymbolsUnit) {
    TQDXLibSymbol symbol;
    symbol.SetUnits(TQDXUnits::unCM);
    auto* circle = new TQDXSymCircle(&symbol);
    // Index 3 is the radius, which GetPointX and GetPointY both return; an index the circle does
    // not have, such as 7, reads as the centre.
    circle->SetPointX(3, 1.5f);
    circle->SetPointX(1, 2);
    EXPECT_FLOAT_EQ(circle->GetPointX(3), 1.5f);
    EXPECT_FLOAT_EQ(circle->GetPointY(3), 1.5f);
    EXPECT_FLOAT_EQ(circle->GetPointX(7), 2);
    const QByteArray bytes = test::RecordOf(symbol);
    // The last three 64-bit values of the record are centre X, centre Y and radius, so the test
    // need not know what precedes them.
    const QByteArray coords = bytes.right(3 * 8);
    TBinaryReader reader(coords);
    EXPECT_EQ(reader.ReadInt64(), 20000);
    EXPECT_EQ(reader.ReadInt64(), 0);
    EXPECT_EQ(reader.ReadInt64(), 15000);
}

// Points come as a flat list of X and Y, so an odd count is refused, as are a non-numeric entry
// and a list longer than kMaxPoints. An empty list is valid and gives a polyline with no points.
TEST(SymPrimitives, PointsFromJson) {
    struct Case {
        TJsonObject points;
        bool made;
        int32_t count;
    };
    // The last case holds one point more than the limit, as each point takes two numbers.
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, false, 0},
        {TJsonArray::array(), true, 0},
        {{1, 2.5, -3, 4}, true, 2},
        {{1, "2"}, false, 0},
        {TJsonArray(2 * TQDXSymPoints::kMaxPoints + 2, 0), false, 0},
    };
    for (const Case& c : cases) {
        TQDXLibSymbol symbol;
        const bool made = SymKindOf(QStringLiteral("Polyline"))
                              ->MakeSym(1, {{"Polygon", true}, {"Points", c.points}}, &symbol);
        EXPECT_EQ(made, c.made) << c.points.size();
        // A refused element must not stay behind in the symbol.
        EXPECT_EQ(symbol.ItemsCount(), made ? 1 : 0);
        if (made) {
            auto* polyline = dynamic_cast<TQDXSymPolyline*>(symbol.GetItem(1));
            EXPECT_EQ(polyline->NumPoints(), c.count);
            EXPECT_TRUE(polyline->IsPolygon());
        }
    }
    TQDXLibSymbol symbol;
    EXPECT_FALSE(SymKindOf(QStringLiteral("Bezier"))->MakeSym(1, {{"Points", {1, 2}}}, &symbol));
}

// Points count from 1: reading index 4 of three gives 0, and writing index 0 changes nothing, as
// the unchanged coordinates in the record show.
TEST(SymPrimitives, PolylineRecordAndPointLimit) {
    TQDXLibSymbol symbol;
    symbol.Polyline({1, 2, 3, 4, 5, 6});
    auto* polyline = dynamic_cast<TQDXSymPolyline*>(symbol.GetItem(1));
    EXPECT_FLOAT_EQ(polyline->GetPointX(4), 0);
    polyline->SetPointX(0, 9);
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    polyline->WriteData(writer);
    TBinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), 17);
    EXPECT_FALSE(reader.ReadBool());
    // The count is 16 bits wide and the coordinates 32, unlike the circle's 64-bit ones.
    EXPECT_EQ(reader.ReadInt16(), 3);
    for (const int32_t value : {1000, 2000, 3000, 4000, 5000, 6000})
        EXPECT_EQ(reader.ReadInt32(), value);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_THROW(polyline->SetNumPoints(TQDXSymPoints::kMaxPoints + 1),
                 EArgumentOutOfRangeException);
    // The count is checked before anything is changed, so the three points survive the exception.
    EXPECT_EQ(polyline->NumPoints(), 3);
}

// The centre is the point equally far from all three: for (0,0), (1,1) and (2,0) it is (1,0) with
// radius 1, stored as 1000. The arc runs from 180 degrees to 0 over the middle point, a sweep of
// -180.
TEST(SymPrimitives, ArcThroughThreePoints) {
    TQDXLibSymbol symbol;
    symbol.Arc(0, 0, 1, 1, 2, 0).Arc(0, 0, 1, 0, 2, 0);
    auto* arc = dynamic_cast<TQDXSymArc*>(symbol.GetItem(1));
    EXPECT_EQ(arc->BaseX(), 1000);
    EXPECT_EQ(arc->BaseY(), 0);
    EXPECT_EQ(arc->BaseRadio(), 1000);
    EXPECT_DOUBLE_EQ(arc->StartAngle(), 180);
    EXPECT_DOUBLE_EQ(arc->EndAngle(), 0);
    EXPECT_DOUBLE_EQ(arc->SweepAngle(), -180);
    EXPECT_FALSE(arc->ClockWise());
    // At 25400 dpi a millimetre is 1000 dots, and the scale of 1000 brings that back to 1, so
    // DrawX answers in millimetres.
    const TQDXBaseDraw draw = Target(25400, 25400, 1000);
    EXPECT_FLOAT_EQ(arc->DrawX(4, draw), 0);
    EXPECT_FLOAT_EQ(arc->DrawX(5, draw), 2);
    EXPECT_EQ(arc->PrintX(5, draw), 0);

    // Three points on one line have no circle through them; the arc is still made, with radius and
    // sweep 0.
    auto* collinear = dynamic_cast<TQDXSymArc*>(symbol.GetItem(2));
    EXPECT_EQ(collinear->BaseRadio(), 0);
    EXPECT_DOUBLE_EQ(collinear->SweepAngle(), 0);

    TQDXLibSymbol noEnd;
    EXPECT_FALSE(SymKindOf(QStringLiteral("Arc"))
                     ->MakeSym(1, {{"X1", 0}, {"Y1", 0}, {"X2", 1}, {"Y2", 1}, {"Y3", 0}}, &noEnd));
}

TEST(SymPrimitives, TextAnchorConvertsLikeEveryOtherPoint) {
    struct Case {
        bool notDrawScale;
        float text;
        float line;
    };
    // One inch at 300 dpi is 300 dots, halved to 150 unless the symbol is marked as not following
    // the draw scale.
    for (const Case c : {Case{false, 150, 150}, Case{true, 300, 300}}) {
        TQDXLibSymbol symbol;
        symbol.SetNotDrawScale(c.notDrawScale);
        symbol
            .Text(25.4f, 25.4f, QStringLiteral("A"), TQDXHorzAlign::haLeft, TQDXVertAlign::vaTop, 0)
            .Line(25.4f, 0, 25.4f, 0);
        const TQDXBaseDraw draw = Target(300, 600, 2);
        EXPECT_FLOAT_EQ(symbol.GetItem(1)->DrawX(7, draw), c.text);
        EXPECT_FLOAT_EQ(symbol.GetItem(2)->DrawX(1, draw), c.line);
        // Y uses the 600 dpi of the vertical axis, hence twice the X value.
        EXPECT_EQ(symbol.GetItem(1)->PrintY(1, draw), static_cast<int32_t>(2 * c.text));
    }
}

// Unequal resolutions would expose a mix-up of the axes: the same 25.4 mm gives 600 dots down and
// 300 across.
TEST(SymPrimitives, EllipseConvertsYWithTheVerticalResolution) {
    TQDXLibSymbol symbol;
    symbol.Ellipse(25.4f, 25.4f, 1, 2);
    const TQDXBaseDraw draw = Target(300, 600, 1);
    EXPECT_EQ(symbol.GetItem(1)->PrintY(1, draw), 600);
    EXPECT_FLOAT_EQ(symbol.GetItem(1)->DrawX(1, draw), 300);
    EXPECT_FLOAT_EQ(symbol.GetItem(1)->GetPointY(3), 2);
}

TEST(SymPrimitives, RectangleRadiusSurvivesJson) {
    TQDXLibSymbol symbol;
    symbol.Rectangle(0, 0, 2, 1, 0.25f).Rectangle(0, 0, 2, 1);
    TJsonObject rounded = TJsonObject::object();
    symbol.GetItem(1)->WriteJson(rounded);
    // Comparing the whole text also fixes the order of the members.
    EXPECT_EQ(rounded.dump(),
              R"({"Type":"Rectangle","X1":0.0,"Y1":0.0,"X2":2.0,"Y2":1.0,"R":0.25})");
    TJsonObject square = TJsonObject::object();
    symbol.GetItem(2)->WriteJson(square);
    EXPECT_FALSE(square.contains("R"));
    // The written object is read back as a third element, after the two rectangles already there.
    ASSERT_TRUE(SymKindOf(QStringLiteral("Rectangle"))->MakeSym(1, rounded, &symbol));
    EXPECT_FLOAT_EQ(symbol.GetItem(3)->GetPointX(3), 0.25f);
}

// An alignment outside its enumeration does not refuse the element, unlike a missing member; it
// falls back to left and top.
TEST(SymPrimitives, AlignmentsOutOfRangeReadTopLeft) {
    TQDXLibSymbol symbol;
    ASSERT_TRUE(SymKindOf(QStringLiteral("Text"))
                    ->MakeSym(1,
                              {{"X1", 0},
                               {"Y1", 0},
                               {"Angle", 0},
                               {"Text", "T"},
                               {"AlignHorz", 9},
                               {"AlignVert", -1}},
                              &symbol));
    auto* text = dynamic_cast<TQDXSymText*>(symbol.GetItem(1));
    EXPECT_EQ(text->HorzAlign(), TQDXHorzAlign::haLeft);
    EXPECT_EQ(text->VertAlign(), TQDXVertAlign::vaTop);
    EXPECT_EQ(text->Text(), "T");
}

} // namespace
} // namespace qdx
