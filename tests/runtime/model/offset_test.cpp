// Offset copies through the dispatch: the copy of each kind beside its base at the action's
// distance, the inward copies that are not made, and the style each kind passes on.

#include "modify_fixture.h"

#include "runtime/core/kind_props.h"
#include "runtime/model/layer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace qdx::test {
namespace {

// The base is given as a function because its item needs a label, and that exists only once the
// test runs. The side point chooses the direction of the copy and the distance says how far it
// goes.
struct TOffsetCase {
    const char* name;
    std::function<TQDXBaseItem*(TModifyLabel&)> base;
    int64_t d;
    TTrimXY side;
    TTrimPoints want; // the copy's points (an arc's three handles); empty: no copy
};

class OffsetCopy : public testing::TestWithParam<TOffsetCase> {};

// Runs one pick for each row, and checks the base before anything else, since it has to stay
// untouched whether or not a copy is made.
TEST_P(OffsetCopy, PlacesTheCopy) {
    const TOffsetCase& c = GetParam();
    TModifyLabel label;
    TQDXBaseItem* base = c.base(label);
    const TTrimPoints baseBefore = PointsOf(*base);
    TQDXBaseItem* copy = OffsetPick(label, base, c.d, c.side.first, c.side.second);
    EXPECT_EQ(PointsOf(*base), baseBefore);
    if (c.want.empty()) {
        EXPECT_EQ(copy, nullptr);
        return;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ItemType(), base->ItemType());
    // An arc is compared by its three handles because the rows describe it that way; other kinds
    // are compared by their stored points.
    EXPECT_EQ(copy->ItemType() == TQDXItemType::itArc ? ArcHandles(*copy) : PointsOf(*copy),
              c.want);
    // The copy and its style are one undo step.
    const int32_t withCopy = label.GetItemsCount();
    // If the style were a step of its own, this Undo would take back only the style and the item
    // count would not drop.
    label.Undo();
    EXPECT_EQ(label.GetItemsCount(), withCopy - 1);
    EXPECT_EQ(PointsOf(*label.GetItem(label.GetItemsCount())), baseBefore);
}

// A quarter circle of radius 10000 about (20000, 20000). Its middle handle lies at 45 degrees,
// where 10000 × 0.7071 gives 7071 on each axis.
TQDXBaseItem* OffsetArcBase(TModifyLabel& aLabel) {
    return aLabel.Arc3({{30000, 20000}, {27071, 27071}, {20000, 30000}});
}
// A rectangle of 10000 × 6000 whose fill is chosen by the caller, because the fill decides whether
// a side point in the middle counts as inside. The casts are to references, so an item without
// these interfaces would throw and not be skipped.
TQDXBaseItem* OffsetRectBase(TModifyLabel& aLabel, bool aFilled) {
    TQDXBaseItem* rect = aLabel.Rect(20000, 20000, 30000, 26000);
    dynamic_cast<IQDXBack&>(*rect).SetFilled(aFilled);
    dynamic_cast<IQDXRadio&>(*rect).SetBaseRadio(1000);
    return rect;
}

// The side point picks growing or shrinking, and the distance is then added or taken away: a
// circle of radius 5000 shrunk by 2000 spans 17000 to 23000. A closed shape is not copied once the
// inward distance reaches its radius or half its smaller side, such as 3000 for a height of 6000.
// An arc differs: it stops at radius 1 and is still made.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetCopy,
    testing::Values(
        TOffsetCase{"LineDistanceZeroOnTop",
                    [](TModifyLabel& l) { return l.Line(20000, 20000, 30000, 20000); },
                    0,
                    {25000, 23000},
                    {{20000, 20000}, {30000, 20000}}},
        TOffsetCase{"LineTowardTheSide",
                    [](TModifyLabel& l) { return l.Line(20000, 20000, 30000, 20000); },
                    2000,
                    {25000, 17000},
                    {{20000, 18000}, {30000, 18000}}},
        // Each corner where the neighbouring offset edges cross; as many points as the base.
        TOffsetCase{"PolylineKeepsItsPoints",
                    [](TModifyLabel& l) {
                        // The offset edges lie on y = 19000 and x = 31000 and cross at (31000,
                        // 19000), the new corner. The free ends only move at right angles to their
                        // own edge.
                        return l.Poly({{20000, 20000}, {30000, 20000}, {30000, 30000}});
                    },
                    1000,
                    {31000, 29500},
                    {{20000, 19000}, {31000, 19000}, {31000, 30000}}},
        TOffsetCase{
            "PolygonGrows",
            [](TModifyLabel& l) {
                // The side point lies outside, beyond the edge at y 20000, yet all four edges move
                // out by 1000 and not just the nearest one.
                return l.Polygon({{20000, 20000}, {30000, 20000}, {30000, 30000}, {20000, 30000}});
            },
            1000,
            {25000, 17000},
            {{19000, 19000}, {31000, 19000}, {31000, 31000}, {19000, 31000}}},
        TOffsetCase{"ArcOutward",
                    OffsetArcBase,
                    2000,
                    {40000, 20000},
                    {{32000, 20000}, {28485, 28485}, {20000, 32000}}},
        // Toward the centre by more than the radius: radius 1 through the same angles.
        TOffsetCase{"ArcInwardRadiusOne",
                    OffsetArcBase,
                    12000,
                    {21000, 21000},
                    {{20001, 20000}, {20001, 20001}, {20000, 20001}}},
        TOffsetCase{"CircleInward",
                    [](TModifyLabel& l) { return l.Circle(20000, 20000, 5000); },
                    2000,
                    {21000, 20000},
                    {{17000, 17000}, {23000, 23000}}},
        TOffsetCase{"CircleOutward",
                    [](TModifyLabel& l) { return l.Circle(20000, 20000, 5000); },
                    2000,
                    {30000, 20000},
                    {{13000, 13000}, {27000, 27000}}},
        TOffsetCase{"CircleInwardAtItsRadiusNotMade",
                    [](TModifyLabel& l) { return l.Circle(20000, 20000, 5000); },
                    5000,
                    {21000, 20000},
                    {}},
        TOffsetCase{"SectorInwardAtItsRadiusNotMade",
                    [](TModifyLabel& l) { return l.AddBaseSector(20000, 20000, 5000, 30, 120); },
                    6000,
                    {21000, 20000},
                    {}},
        // Unfilled, a side point well inside misses the outline: the copy grows.
        TOffsetCase{"UnfilledRectangleInsideGrows",
                    [](TModifyLabel& l) { return OffsetRectBase(l, false); },
                    1000,
                    {25000, 23000},
                    {{19000, 19000}, {31000, 27000}}},
        TOffsetCase{"UnfilledRectangleOutlineShrinks",
                    [](TModifyLabel& l) { return OffsetRectBase(l, false); },
                    1000,
                    {25000, 20000},
                    {{21000, 21000}, {29000, 25000}}},
        TOffsetCase{"FilledRectangleInsideShrinks",
                    [](TModifyLabel& l) { return OffsetRectBase(l, true); },
                    1000,
                    {25000, 23000},
                    {{21000, 21000}, {29000, 25000}}},
        // Corners given the other way round shrink toward the same centre.
        TOffsetCase{"ReversedCornersShrink",
                    [](TModifyLabel& l) {
                        // The first corner is the larger one here. The expected copy has its
                        // smaller corner first, so the order of the base's corners is not kept.
                        TQDXBaseItem* rect = l.Rect(30000, 26000, 20000, 20000);
                        // The side point is the centre, which counts as inside only when the shape
                        // is filled. Without the fill the copy would grow, as in the unfilled row
                        // above.
                        dynamic_cast<IQDXBack&>(*rect).SetFilled(true);
                        return rect;
                    },
                    1000,
                    {25000, 23000},
                    {{21000, 21000}, {29000, 25000}}},
        TOffsetCase{"RectangleInwardAtHalfItsHeightNotMade",
                    [](TModifyLabel& l) { return OffsetRectBase(l, true); },
                    3000,
                    {25000, 23000},
                    {}},
        // A side point on the ellipse counts as inside.
        TOffsetCase{"EllipseSidePointOnItShrinks",
                    [](TModifyLabel& l) { return l.AddBaseEllipse(20000, 20000, 6000, 4000); },
                    1000,
                    {26000, 20000},
                    {{15000, 17000}, {25000, 23000}}},
        TOffsetCase{"EllipseOutsideGrows",
                    [](TModifyLabel& l) { return l.AddBaseEllipse(20000, 20000, 6000, 4000); },
                    1000,
                    {30000, 20000},
                    {{13000, 15000}, {27000, 25000}}},
        TOffsetCase{"EllipseInwardAtItsHalfHeightNotMade",
                    [](TModifyLabel& l) { return l.AddBaseEllipse(20000, 20000, 6000, 4000); },
                    4000,
                    {20000, 20000},
                    {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Checks what the points alone don't show: the angles of a sector and the corner radius of a
// rectangle after growing.
TEST(OffsetCopyShape, SectorAndRectangleKeepTheirOwnAngles) {
    TModifyLabel label;
    auto* sector = dynamic_cast<TQDXBaseSector*>(label.AddBaseSector(20000, 20000, 5000, 30, 120));
    // The quarter turn is held apart from the start angle, so the copy must carry both: 90 degrees
    // here and a start of 30.
    sector->SetAngle(TQDXAngle::ag90);
    // The side point is 10000 from the centre, outside the radius of 5000, so the copy grows to
    // radius 6000 and spans 14000 to 26000.
    auto* copy = dynamic_cast<TQDXBaseSector*>(OffsetPick(label, sector, 1000, 30000, 20000));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PointsOf(*copy), (TTrimPoints{{14000, 14000}, {26000, 26000}}));
    EXPECT_FLOAT_EQ(copy->StartAngle(), 30.0f);
    EXPECT_FLOAT_EQ(copy->SweepAngle(), 120.0f);
    EXPECT_EQ(copy->GetAngle(), TQDXAngle::ag90);

    TQDXBaseItem* rect = OffsetRectBase(label, false);
    // A side point to the right of the shape makes even an unfilled rectangle grow. The corner
    // radius is copied as it is: it stays 1000 and does not become 2000 with the wider outline.
    TQDXBaseItem* grown = OffsetPick(label, rect, 1000, 40000, 23000);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(dynamic_cast<IQDXRadio&>(*grown).GetBaseRadio(), 1000);
}

// The style columns of an item as text, by name; only those its kind has.
std::map<std::string, std::string> OffsetStyleColumns(TQDXBaseItem& aItem) {
    // A column is present only when the item has the matching interface or kind, so two items of
    // one kind give the same names and can be compared by name.
    std::map<std::string, std::string> columns;
    const auto put = [&](const char* aName, auto aValue) {
        columns[aName] = std::to_string(aValue);
    };
    // The address stands for the layer's identity: equal text means the same layer object. It has
    // meaning only while the label lives.
    put("layer", reinterpret_cast<std::uintptr_t>(aItem.Layer()));
    put("colour", aItem.GetColor());
    put("pen width", aItem.GetPenWidth());
    if (const auto* back = dynamic_cast<const IQDXBack*>(&aItem)) {
        put("fill colour", back->GetBackColor());
        put("filled", back->GetFilled());
    }
    if (aItem.ItemType() == TQDXItemType::itRectangle)
        put("corner radius", dynamic_cast<const IQDXRadio&>(aItem).GetBaseRadio());
    if (const auto* angle = dynamic_cast<const IQDXAngle*>(&aItem))
        put("quarter turn", Ord(angle->GetAngle()));
    // The pointer may be null for other kinds. The condition after the semicolon lets only sectors
    // in, and only there is it used.
    if (auto* props = dynamic_cast<IQDXKindProps*>(&aItem);
        aItem.ItemType() == TQDXItemType::itSector) {
        put("sweep", std::get<float>(props->KindProp(TQDXKindProp::kpSectorGap, nullptr)));
        put("start", std::get<float>(props->KindProp(TQDXKindProp::kpSectorStart, nullptr)));
    }
    if (const auto* style = dynamic_cast<const IQDXStyle*>(&aItem))
        put("line type", Ord(style->GetLineType()));
    // Both line ends share one column, the first times 100 plus the second, so ends of 2 and 3
    // would read 203.
    if (const auto* term = dynamic_cast<const IQDXSTerm*>(&aItem))
        put("terminators", Ord(term->GetFromType()) * 100 + Ord(term->GetToType()));
    return columns;
}

// Every style column of the base away from what a new item gets.
void OffsetRestyle(TModifyLabel& aLabel, TQDXBaseItem& aItem) {
    // A layer made just for this item can't be the one that a new item is given by default.
    aItem.SetLayer(aLabel.AddLayer());
    aItem.SetColor(0xFF112233);
    aItem.SetPenWidth(0.9f);
    if (auto* back = dynamic_cast<IQDXBack*>(&aItem)) {
        back->SetBackColor(0xFF445566);
        // The fill is flipped and not set to a fixed value, so it differs from the starting state
        // whichever that was.
        back->SetFilled(!back->GetFilled());
    }
    if (aItem.ItemType() == TQDXItemType::itRectangle)
        dynamic_cast<IQDXRadio&>(aItem).SetBaseRadio(700);
    // A sector's start and sweep are not changed here; they keep the 30 and 120 given when the
    // base was made.
    if (auto* angle = dynamic_cast<IQDXAngle*>(&aItem)) angle->SetAngle(TQDXAngle::ag180);
    if (auto* style = dynamic_cast<IQDXStyle*>(&aItem)) style->SetLineType(TQDLineType::ii11);
    if (auto* term = dynamic_cast<IQDXSTerm*>(&aItem)) {
        term->SetFromType(TQDXTermType::ttArrow);
        term->SetToType(TQDXTermType::ttSquare);
    }
}

// Restyles a base, copies it and collects the columns in which the copy agrees with it. The sets
// must be equal, so a column that stops being copied fails the test, and so does one that starts
// to be.
TEST(OffsetCopyStyle, EachKindPassesOnExactlyItsColumns) {
    using TNames = std::set<std::string>;
    // Terminators are in none of the expected sets, so a copy must not take over the base's line
    // ends. The quarter turn is expected from a sector alone.
    const TNames stroke{"layer", "colour", "pen width", "line type"};
    const TNames area{"layer", "colour", "pen width", "fill colour", "filled", "line type"};
    struct TStyleCase {
        std::function<TQDXBaseItem*(TModifyLabel&)> base;
        TNames copied;
    };
    for (const TStyleCase& c : {
             TStyleCase{[](TModifyLabel& l) { return l.Line(20000, 20000, 30000, 20000); }, stroke},
             TStyleCase{[](TModifyLabel& l) {
                            return l.Poly({{20000, 20000}, {30000, 20000}, {30000, 30000}});
                        },
                        stroke},
             TStyleCase{[](TModifyLabel& l) {
                            return l.Polygon({{20000, 20000}, {30000, 20000}, {30000, 30000}});
                        },
                        area},
             TStyleCase{OffsetArcBase, stroke},
             TStyleCase{[](TModifyLabel& l) { return l.Rect(20000, 20000, 30000, 26000); },
                        {"layer", "colour", "fill colour", "filled", "corner radius", "pen width",
                         "line type"}},
             TStyleCase{[](TModifyLabel& l) { return l.Circle(20000, 20000, 5000); }, area},
             TStyleCase{[](TModifyLabel& l) { return l.AddBaseEllipse(20000, 20000, 6000, 4000); },
                        area},
             TStyleCase{
                 [](TModifyLabel& l) { return l.AddBaseSector(20000, 20000, 5000, 30, 120); },
                 {"layer", "colour", "pen width", "fill colour", "filled", "quarter turn", "sweep",
                  "start", "line type"}},
         }) {
        TModifyLabel label;
        TQDXBaseItem* base = c.base(label);
        OffsetRestyle(label, *base);
        // Read after the restyling and before the pick, so it holds the values that the copy
        // should receive.
        const std::map<std::string, std::string> want = OffsetStyleColumns(*base);
        // The point lies beyond every base in the list, whose coordinates end at 30000. The closed
        // shapes therefore grow, and no copy is lost for being too small.
        TQDXBaseItem* copy = OffsetPick(label, base, 1000, 50000, 50000);
        ASSERT_NE(copy, nullptr) << Ord(base->ItemType());
        TNames copied;
        // Looking up a name that the base lacks would throw, which is fine for a copy of the same
        // kind. A column counts as passed on when its text is equal.
        for (const auto& [name, value] : OffsetStyleColumns(*copy))
            if (want.at(name) == value) copied.insert(name);
        EXPECT_EQ(copied, c.copied) << Ord(base->ItemType());
    }
}

} // namespace
} // namespace qdx::test
