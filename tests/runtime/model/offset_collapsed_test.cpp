// Offset copies of items collapsed to a point: a copy that can grow around the point lies there,
// one that would be a point again (or has no side to go to) is refused like a kind without a
// copy, leaving the document as it was. Mended: a line of no length and an arc of no radius or
// sweep put a copy of no size at the origin.

#include "modify_fixture.h"

#include "runtime/core/item_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace qdx::test {
namespace {

constexpr int64_t kAtX = 40000, kAtY = 30000;

struct TCollapsedCase {
    const char* name;
    std::function<TQDXBaseItem*(TModifyLabel&)> base;
    int64_t d;
    TTrimXY side;
    TTrimPoints want; // the copy's points; empty: refused
};
void PrintTo(const TCollapsedCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

// kAtX, kAtY widened by aD on every side: a box kind's copy grown around the point.
TTrimPoints AroundThePoint(int64_t aD) {
    return {{kAtX - aD, kAtY - aD}, {kAtX + aD, kAtY + aD}};
}

TQDXBaseItem* ArcAbout(TModifyLabel& aLabel, int64_t aRadius, float aStart, float aEnd) {
    return new THeadless<TQDXBaseArc>(&aLabel, kAtX, kAtY, aRadius, aStart, aEnd, false);
}

class OffsetCollapsed : public testing::TestWithParam<TCollapsedCase> {};

TEST_P(OffsetCollapsed, CopiesAtThePointOrRefuses) {
    const TCollapsedCase& c = GetParam();
    TModifyLabel label;
    TQDXBaseItem* base = c.base(label);
    label.RemoveState(TQDXLabelState::lsModified);
    const std::vector<QByteArray> before = label.Records();
    const size_t steps = label.UndoCount();
    TQDXBaseItem* copy = OffsetPick(label, base, c.d, c.side.first, c.side.second);
    if (c.want.empty()) {
        EXPECT_EQ(copy, nullptr);
        EXPECT_EQ(label.Records(), before);
        EXPECT_EQ(label.UndoCount(), steps);
        EXPECT_FALSE(label.Modified());
        return;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ItemType(), base->ItemType());
    EXPECT_EQ(PointsOf(*copy), c.want);
    label.Undo();
    EXPECT_EQ(label.Records(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OffsetCollapsed,
    testing::Values(
        TCollapsedCase{"LineOfNoLength",
                       [](TModifyLabel& l) { return l.Line(kAtX, kAtY, kAtX, kAtY); },
                       2000,
                       {45000, 33000},
                       {}},
        TCollapsedCase{"ArcOfNoRadius",
                       [](TModifyLabel& l) { return ArcAbout(l, 0, 0.0f, 1.0f); },
                       2000,
                       {45000, 33000},
                       {}},
        TCollapsedCase{"ArcOfNoSweep",
                       [](TModifyLabel& l) { return ArcAbout(l, 5000, 1.0f, 1.0f); },
                       2000,
                       {45000, 33000},
                       {}},
        // Ten units of arc shrunk to the radius of one unit: its three handles meet.
        TCollapsedCase{"ArcShrunkToOnePoint",
                       [](TModifyLabel& l) { return ArcAbout(l, 10000, 0.0f, 0.001f); },
                       20000,
                       {kAtX + 1000, kAtY},
                       {}},
        TCollapsedCase{"PolylineOfOnePoint",
                       [](TModifyLabel& l) {
                           return l.Poly({{kAtX, kAtY}, {kAtX, kAtY}, {kAtX, kAtY}});
                       },
                       2000,
                       {45000, 33000},
                       {}},
        TCollapsedCase{"PolygonOfOnePoint",
                       [](TModifyLabel& l) {
                           return l.Polygon({{kAtX, kAtY}, {kAtX, kAtY}, {kAtX, kAtY}});
                       },
                       2000,
                       {45000, 33000},
                       {}},
        TCollapsedCase{"RectangleOfNoSizeGrows",
                       [](TModifyLabel& l) { return l.Rect(kAtX, kAtY, kAtX, kAtY); },
                       2000,
                       {45000, 33000},
                       AroundThePoint(2000)},
        TCollapsedCase{"RectangleOfNoSizeAtNoDistance",
                       [](TModifyLabel& l) { return l.Rect(kAtX, kAtY, kAtX, kAtY); },
                       0,
                       {45000, 33000},
                       {}},
        TCollapsedCase{"CircleOfNoRadiusGrows",
                       [](TModifyLabel& l) { return l.Circle(kAtX, kAtY, 0); },
                       2000,
                       {45000, 33000},
                       AroundThePoint(2000)},
        TCollapsedCase{"CircleOfNoRadiusAtNoDistance",
                       [](TModifyLabel& l) { return l.Circle(kAtX, kAtY, 0); },
                       0,
                       {45000, 33000},
                       {}},
        TCollapsedCase{"EllipseOfNoRadiiGrows",
                       [](TModifyLabel& l) { return l.AddBaseEllipse(kAtX, kAtY, 0, 0); },
                       2000,
                       {kAtX, kAtY},
                       AroundThePoint(2000)},
        TCollapsedCase{"EllipseOfNoRadiiAtNoDistance",
                       [](TModifyLabel& l) { return l.AddBaseEllipse(kAtX, kAtY, 0, 0); },
                       0,
                       {45000, 33000},
                       {}},
        TCollapsedCase{"SectorOfNoRadiusGrows",
                       [](TModifyLabel& l) { return l.AddBaseSector(kAtX, kAtY, 0, 30, 120); },
                       2000,
                       {kAtX, kAtY},
                       AroundThePoint(2000)},
        TCollapsedCase{"SectorOfNoRadiusAtNoDistance",
                       [](TModifyLabel& l) { return l.AddBaseSector(kAtX, kAtY, 0, 30, 120); },
                       0,
                       {45000, 33000},
                       {}},
        // A kind without a copy, for the refusal to compare with.
        TCollapsedCase{"BezierOfOnePoint",
                       [](TModifyLabel& l) {
                           return l.Make(TQDXItemType::itBezier, {{kAtX, kAtY}});
                       },
                       2000,
                       {45000, 33000},
                       {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Whatever kind later gains a copy: collapsed, it is copied around its point or not at all.
TEST(OffsetCollapsedKinds, NoKindPutsACopyAwayFromThePointOrOfNoSize) {
    for (int32_t type = 1; type <= static_cast<int32_t>(TQDXItemType::itRichText); ++type) {
        const auto kind = static_cast<TQDXItemType>(type);
        TModifyLabel label;
        TQDXBaseItem* base = label.Kind(kind);
        const int32_t n = std::max(base->NumPoints(), ItemKind(kind).points);
        TModifyLabel::PutPoints(*base,
                                TTrimPoints(static_cast<size_t>(std::max(n, 2)), {kAtX, kAtY}));
        const TQDXBaseItem* copy = OffsetPick(label, base, 2000, 45000, 33000);
        if (copy == nullptr) continue;
        const TTrimPoints points = PointsOf(*copy);
        const auto [left, right] = std::minmax_element(
            points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
        const auto [top, bottom] = std::minmax_element(
            points.begin(), points.end(), [](auto& a, auto& b) { return a.second < b.second; });
        EXPECT_LT(left->first, kAtX) << ItemKind(kind).name;
        EXPECT_GT(right->first, kAtX) << ItemKind(kind).name;
        EXPECT_LT(top->second, kAtY) << ItemKind(kind).name;
        EXPECT_GT(bottom->second, kAtY) << ItemKind(kind).name;
    }
}

} // namespace
} // namespace qdx::test
