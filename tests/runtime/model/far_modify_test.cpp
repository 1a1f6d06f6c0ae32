// Trim, extend and join kilometres out: each fixture, moved anywhere within the coordinate range
// with its click, gives the result it gives at the origin, moved alike.

#include "modify_fixture.h"

#include "runtime/core/coord_range.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qdx::test {
namespace {

// A point of the fixture, moved by the shift under test.
using TAt = std::function<TTrimXY(int64_t, int64_t)>;

// Places the fixture's items through aAt and runs the command with its click placed alike;
// whether the command changed anything.
using TFarRun = std::function<bool(TModifyLabel&, const TAt&)>;

// The name goes into the generated test name, so it has to be unique and made of letters, digits
// or underscores. The run is called more than once, with different shifts, so it has to take every
// position through its TAt and keep nothing between calls.
struct TFarCase {
    const char* name;
    TFarRun run;
};

// Every fixture lies within this many base units of the origin (20 mm).
constexpr int64_t kReach = 20'000;
// 20'000 units are 20 mm, so a unit is a micrometre and a kilometre is 1e9 of them. Five
// kilometres are 5e9, past the 32-bit limit of 2'147'483'647; the 64-bit type here keeps 5 * kKm
// from overflowing.
constexpr int64_t kKm = 1'000'000'000;

struct TShift {
    const char* name;
    int64_t dx, dy;
};

// The range-end shifts stop kReach short of the limit: a fixture point at x 20'000 lands exactly
// on kMaxCoord, and one at -20'000 on -kMaxCoord. A fixture that reaches further would leave the
// range, so kReach has to grow with it.
const TShift kShifts[] = {
    {"PlusFiveKm", 5 * kKm, 5 * kKm},
    {"MinusFiveKm", -5 * kKm, -5 * kKm},
    {"FiveKmRightDown", 5 * kKm, -5 * kKm},
    {"RangeEndPlus", kMaxCoord - kReach, kMaxCoord - kReach},
    {"RangeEndMinus", -kMaxCoord + kReach, -kMaxCoord + kReach},
    {"RangeEndMixed", kMaxCoord - kReach, -kMaxCoord + kReach},
};

// The lines and polylines after the command, moved back by the shift; nothing where it refused.
std::optional<std::vector<TTrimPoints>> Outcome(const TFarCase& aCase, int64_t aDx, int64_t aDy) {
    TModifyLabel label;
    const auto at = [&](int64_t aX, int64_t aY) { return TTrimXY(aX + aDx, aY + aDy); };
    // A refusal has to stay distinct from an empty list of lines, since the test reports the two
    // differently.
    if (!aCase.run(label, at)) return std::nullopt;
    // Lines come first, then polylines, whatever order they were made in. A boundary of either
    // kind is in the list too, so a command that moved its own boundary would show up as a
    // difference.
    std::vector<TTrimPoints> lines = Segments(label, TQDXItemType::itLine);
    for (TQDXBaseItem* item : label.OfType(TQDXItemType::itPolyLine))
        lines.push_back(PointsOf(*item));
    for (TTrimPoints& line : lines)
        for (auto& [x, y] : line)
            x -= aDx, y -= aDy;
    return lines;
}

// Shorthands that place moved items.
TQDXBaseItem* Line(TModifyLabel& aLabel, const TTrimXY& a, const TTrimXY& b) {
    return aLabel.Line(a.first, a.second, b.first, b.second);
}

// GoogleTest finds this overload through the namespace of the type. Without it a failing parameter
// would be printed as raw bytes.
void PrintTo(const TFarCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

void PrintTo(const TShift& aShift, std::ostream* aOut) {
    *aOut << aShift.name;
}

class FarModify : public testing::TestWithParam<std::tuple<TFarCase, TShift>> {};

// The expected points are not written down: the run at the origin supplies them. The test
// therefore shows that place does not matter, not that the result itself is right, which the tests
// at the origin have to show. The comparison has no tolerance, so a single base unit of drift
// fails it.
TEST_P(FarModify, GivesTheOriginsResultMoved) {
    const auto& [c, shift] = GetParam();
    const std::optional<std::vector<TTrimPoints>> atOrigin = Outcome(c, 0, 0);
    ASSERT_TRUE(atOrigin.has_value()) << "the fixture does nothing at the origin";
    const std::optional<std::vector<TTrimPoints>> far = Outcome(c, shift.dx, shift.dy);
    ASSERT_TRUE(far.has_value()) << "refused far out";
    EXPECT_EQ(*far, *atOrigin);
}

using TEdge = std::function<TQDXBaseItem*(TModifyLabel&, const TAt&)>;
enum class TTool { tlExtend, tlTrim };

// aTool on a target of two points (a line) or more (a polyline) against the edge, clicked at
// aClick.
TFarRun Modify(TTool aTool, TEdge aEdge, TTrimPoints aTarget, TTrimXY aClick) {
    // Captured by value, because the run is called long after the parameters of Modify are gone.
    // The edge is made before the target, and target and click go through the same shift.
    return [=](TModifyLabel& l, const TAt& at) {
        TQDXBaseItem* edge = aEdge(l, at);
        TTrimPoints target;
        for (const auto& [x, y] : aTarget)
            target.push_back(at(x, y));
        // The number of points picks the kind: two give a line, more give a polyline.
        TQDXBaseItem* item = target.size() == 2 ? Line(l, target[0], target[1]) : l.Poly(target);
        const TTrimXY click = at(aClick.first, aClick.second);
        return aTool == TTool::tlExtend ? l.ExtendLines(edge, item, click.first, click.second)
                                        : l.TrimLines(edge, item, click.first, click.second);
    };
}

// A 10 mm line along the x axis.
const TTrimPoints kAxis = {{0, 0}, {10000, 0}};

// Modify copies kAxis while this table is being initialised, so kAxis has to be defined above it:
// within one file such objects are initialised in order of definition.
const TFarCase kCases[] = {
    {"ExtendToPolylineOnTheRight",
     Modify(TTool::tlExtend,
            [](TModifyLabel& l, const TAt& at) {
                // The target's line y = 0 meets this edge exactly at its middle vertex, where both
                // segments end. Rounding far out must not let the crossing slip past both.
                return l.Poly({at(16000, -5000), at(15000, 0), at(16000, 5000)});
            },
            kAxis, {9000, 0})},
    {"ExtendToPolylineOnTheLeft",
     Modify(TTool::tlExtend,
            [](TModifyLabel& l, const TAt& at) {
                // The mirror image, with the click at x 1000, nearer the start of the axis line,
                // so it is the first point that has to reach x -5000.
                return l.Poly({at(-6000, -5000), at(-5000, 0), at(-6000, 5000)});
            },
            kAxis, {1000, 0})},
    {"ExtendToLine", Modify(TTool::tlExtend,
                            [](TModifyLabel& l, const TAt& at) {
                                // The target rises 2000 over 10000, so at x 15000 it stands at
                                // 1000 + 3000 = 4000, within the edge's span of -3000 to 9000.
                                // Here the y of the result has to be computed, not just carried
                                // over.
                                return Line(l, at(15000, -3000), at(15000, 9000));
                            },
                            {{0, 1000}, {10000, 3000}}, {9000, 2800})},
    {"ExtendToRectangle", Modify(TTool::tlExtend,
                                 [](TModifyLabel& l, const TAt& at) {
                                     // Both arguments are corners, so both are shifted. The side
                                     // nearest the target lies at x -5000.
                                     const TTrimXY a = at(-15000, -5000), b = at(-5000, 5000);
                                     return l.Rect(a.first, a.second, b.first, b.second);
                                 },
                                 kAxis, {1000, 0})},
    {"ExtendToCircle", Modify(TTool::tlExtend,
                              [](TModifyLabel& l, const TAt& at) {
                                  // Only the centre is shifted; the radius is a length. The circle
                                  // meets the axis at 15000 and 19000.
                                  return l.Circle(at(17000, 0).first, at(17000, 0).second, 2000);
                              },
                              kAxis, {9000, 0})},
    {"ExtendToArc", Modify(TTool::tlExtend,
                           [](TModifyLabel& l, const TAt& at) {
                               // The left half of the circle about (17000, 0) with radius 2000. It
                               // holds the crossing at 15000 but not the one at 19000.
                               return l.Arc3({at(17000, -2000), at(15000, 0), at(17000, 2000)});
                           },
                           kAxis, {9000, 0})},
    {"ExtendPolylineEnd", Modify(TTool::tlExtend,
                                 [](TModifyLabel& l, const TAt& at) {
                                     return Line(l, at(15000, -9000), at(15000, 9000));
                                 },
                                 {{0, 5000}, {0, 0}, {10000, 0}}, {9000, 0})},
    {"TrimAtLine",
     Modify(TTool::tlTrim,
            [](TModifyLabel& l, const TAt& at) { return Line(l, at(4000, -1000), at(4000, 1000)); },
            kAxis, {7000, 0})},
    {"TrimAtArc", Modify(TTool::tlTrim,
                         [](TModifyLabel& l, const TAt& at) {
                             // The circle has its centre at (5000, 1000) and radius 2000, so it
                             // cuts y = 0 at 5000 ± 1732.05. These crossings fall between whole
                             // units, so both runs have to round alike.
                             return l.Arc3({at(7000, 1000), at(5000, -1000), at(3000, 1000)});
                         },
                         kAxis, {9000, 0})},
    {"TrimInsideCircle", Modify(TTool::tlTrim,
                                [](TModifyLabel& l, const TAt& at) {
                                    // The crossings are at 3000 and 7000, and the click falls
                                    // between them.
                                    return l.Circle(at(5000, 0).first, at(5000, 0).second, 2000);
                                },
                                kAxis, {5000, 0})},
    {"TrimBetweenPolygonEdges",
     Modify(
         TTool::tlTrim,
         [](TModifyLabel& l, const TAt& at) {
             return l.Polygon({at(3000, -1000), at(3000, 1000), at(6000, 1000), at(6000, -1000)});
         },
         kAxis, {4500, 0})},
    // The first pick through the action's point, the second through the dispatch.
    {"JoinCrossing",
     [](TModifyLabel& l, const TAt& at) {
         // The action starts in the state of the second pick, so the first has to be supplied by
         // hand: its line through Edges, its click through Points. Both clicks are shifted; one
         // left at the origin would lie kilometres from its line.
         TModifyAction action(TQDXEdAction::eaJoin, TQDXEdState::edSecondRef);
         TQDXBaseItem* first = Line(l, at(0, 5000), at(10000, 5000));
         TQDXBaseItem* second = Line(l, at(5000, 0), at(5000, 10000));
         l.Edges({first});
         TModifyAction::Points({at(2000, 5000)});
         const TTrimXY click = at(5000, 8000);
         return l.UpdateCurAction(second, click.first, click.second);
     }},
    {"JoinLengthened",
     [](TModifyLabel& l, const TAt& at) {
         // The lines do not touch: each stops 2000 short of (5000, 5000), where they would meet.
         // Both are handed to JoinLines directly, so no Edges call is needed.
         TQDXBaseItem* first = Line(l, at(0, 5000), at(3000, 5000));
         TQDXBaseItem* second = Line(l, at(5000, 0), at(5000, 3000));
         TModifyAction action(TQDXEdAction::eaJoin, TQDXEdState::edSecondRef);
         TModifyAction::Points({at(1000, 5000)});
         const TTrimXY click = at(5000, 1000);
         return l.JoinLines(first, second, click.first, click.second);
     }},
};

// Each case is combined with each shift, under names such as TrimAtLine_PlusFiveKm.
INSTANTIATE_TEST_SUITE_P(Cases, FarModify,
                         testing::Combine(testing::ValuesIn(kCases), testing::ValuesIn(kShifts)),
                         [](const auto& aInfo) {
                             return std::string(std::get<0>(aInfo.param).name) + "_" +
                                    std::get<1>(aInfo.param).name;
                         });

} // namespace
} // namespace qdx::test
