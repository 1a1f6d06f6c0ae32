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

struct TFarCase {
    const char* name;
    TFarRun run;
};

// Every fixture lies within this many base units of the origin (20 mm).
constexpr int64_t kReach = 20'000;
constexpr int64_t kKm = 1'000'000'000;

struct TShift {
    const char* name;
    int64_t dx, dy;
};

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
    if (!aCase.run(label, at)) return std::nullopt;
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

void PrintTo(const TFarCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

void PrintTo(const TShift& aShift, std::ostream* aOut) {
    *aOut << aShift.name;
}

class FarModify : public testing::TestWithParam<std::tuple<TFarCase, TShift>> {};

TEST_P(FarModify, GivesTheOriginsResultMoved) {
    const auto& [c, shift] = GetParam();
    const std::optional<std::vector<TTrimPoints>> atOrigin = Outcome(c, 0, 0);
    ASSERT_TRUE(atOrigin.has_value()) << "the fixture does nothing at the origin";
    const std::optional<std::vector<TTrimPoints>> far = Outcome(c, shift.dx, shift.dy);
    ASSERT_TRUE(far.has_value()) << "refused far out";
    EXPECT_EQ(*far, *atOrigin);
}

// Mostly a 10 mm line along the x axis and a boundary or edge a few millimetres from it.
const TFarCase kCases[] = {
    {"ExtendToPolylineOnTheRight",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* boundary = l.Poly({at(16000, -5000), at(15000, 0), at(16000, 5000)});
         TQDXBaseItem* target = Line(l, at(0, 0), at(10000, 0));
         const TTrimXY click = at(9000, 0);
         return l.ExtendLines(boundary, target, click.first, click.second);
     }},
    {"ExtendToPolylineOnTheLeft",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* boundary = l.Poly({at(-6000, -5000), at(-5000, 0), at(-6000, 5000)});
         TQDXBaseItem* target = Line(l, at(0, 0), at(10000, 0));
         const TTrimXY click = at(1000, 0);
         return l.ExtendLines(boundary, target, click.first, click.second);
     }},
    {"ExtendToLine",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* boundary = Line(l, at(15000, -3000), at(15000, 9000));
         TQDXBaseItem* target = Line(l, at(0, 1000), at(10000, 3000));
         const TTrimXY click = at(9000, 2800);
         return l.ExtendLines(boundary, target, click.first, click.second);
     }},
    {"ExtendToRectangle",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* boundary = l.Rect(at(-15000, -5000).first, at(-15000, -5000).second,
                                         at(-5000, 5000).first, at(-5000, 5000).second);
         TQDXBaseItem* target = Line(l, at(0, 0), at(10000, 0));
         const TTrimXY click = at(1000, 0);
         return l.ExtendLines(boundary, target, click.first, click.second);
     }},
    {"ExtendToCircle",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* boundary = l.Circle(at(17000, 0).first, at(17000, 0).second, 2000);
         TQDXBaseItem* target = Line(l, at(0, 0), at(10000, 0));
         const TTrimXY click = at(9000, 0);
         return l.ExtendLines(boundary, target, click.first, click.second);
     }},
    {"ExtendToArc",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* boundary = l.Arc3({at(17000, -2000), at(15000, 0), at(17000, 2000)});
         TQDXBaseItem* target = Line(l, at(0, 0), at(10000, 0));
         const TTrimXY click = at(9000, 0);
         return l.ExtendLines(boundary, target, click.first, click.second);
     }},
    {"ExtendPolylineEnd",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* boundary = Line(l, at(15000, -9000), at(15000, 9000));
         TQDXBaseItem* target = l.Poly({at(0, 5000), at(0, 0), at(10000, 0)});
         const TTrimXY click = at(9000, 0);
         return l.ExtendLines(boundary, target, click.first, click.second);
     }},
    {"TrimAtLine",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* edge = Line(l, at(4000, -1000), at(4000, 1000));
         TQDXBaseItem* target = Line(l, at(0, 0), at(10000, 0));
         const TTrimXY click = at(7000, 0);
         return l.TrimLines(edge, target, click.first, click.second);
     }},
    {"TrimAtArc",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* edge = l.Arc3({at(7000, 1000), at(5000, -1000), at(3000, 1000)});
         TQDXBaseItem* target = Line(l, at(0, 0), at(10000, 0));
         const TTrimXY click = at(9000, 0);
         return l.TrimLines(edge, target, click.first, click.second);
     }},
    {"TrimInsideCircle",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* edge = l.Circle(at(5000, 0).first, at(5000, 0).second, 2000);
         TQDXBaseItem* target = Line(l, at(0, 0), at(10000, 0));
         const TTrimXY click = at(5000, 0);
         return l.TrimLines(edge, target, click.first, click.second);
     }},
    {"TrimBetweenPolygonEdges",
     [](TModifyLabel& l, const TAt& at) {
         TQDXBaseItem* edge =
             l.Polygon({at(3000, -1000), at(3000, 1000), at(6000, 1000), at(6000, -1000)});
         TQDXBaseItem* target = Line(l, at(0, 0), at(10000, 0));
         const TTrimXY click = at(4500, 0);
         return l.TrimLines(edge, target, click.first, click.second);
     }},
    {"JoinCrossing",
     [](TModifyLabel& l, const TAt& at) {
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
         TQDXBaseItem* first = Line(l, at(0, 5000), at(3000, 5000));
         TQDXBaseItem* second = Line(l, at(5000, 0), at(5000, 3000));
         TModifyAction action(TQDXEdAction::eaJoin, TQDXEdState::edSecondRef);
         TModifyAction::Points({at(1000, 5000)});
         const TTrimXY click = at(5000, 1000);
         return l.JoinLines(first, second, click.first, click.second);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, FarModify,
                         testing::Combine(testing::ValuesIn(kCases), testing::ValuesIn(kShifts)),
                         [](const auto& aInfo) {
                             return std::string(std::get<0>(aInfo.param).name) + "_" +
                                    std::get<1>(aInfo.param).name;
                         });

} // namespace
} // namespace qdx::test
