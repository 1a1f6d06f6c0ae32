// The modify-tool dispatch: which trim routine a pick runs, the extend loop in selection order,
// the offset pick's reset, the one update batch of every pick, and the reference search that
// hands its picks to the dispatch.

#include "modify_fixture.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

struct TTrimDispatchCase {
    const char* name;
    std::vector<TTrimPoints> edges; // selected in this order
    TTrimPoints target;             // a line, or a polyline of more points
    TTrimXY pick;
    TTrimPoints want; // the target's points afterwards
};

class ModifyDispatchTrim : public testing::TestWithParam<TTrimDispatchCase> {};

TEST_P(ModifyDispatchTrim, RunsTheRoutinesInTurn) {
    const TTrimDispatchCase& c = GetParam();
    TModifyAction action(TQDXEdAction::eaTrim);
    TModifyLabel label;
    std::vector<TQDXBaseItem*> edges;
    for (const TTrimPoints& e : c.edges)
        edges.push_back(label.Line(e[0].first, e[0].second, e[1].first, e[1].second));
    TQDXBaseItem* target = c.target.size() == 2 ? label.Line(c.target[0].first, c.target[0].second,
                                                             c.target[1].first, c.target[1].second)
                                                : label.Poly(c.target);
    label.ClearSelection(false);
    for (TQDXBaseItem* edge : edges)
        label.AddToSelection(edge, false);

    EXPECT_TRUE(label.UpdateCurAction(target, c.pick.first, c.pick.second));
    EXPECT_EQ(PointsOf(*target), c.want);
}

const TTrimPoints kEdgeAt3000{{3000, -1000}, {3000, 1000}};
const TTrimPoints kEdgeAt6000{{6000, -1000}, {6000, 1000}};

INSTANTIATE_TEST_SUITE_P(Cases, ModifyDispatchTrim,
                         testing::Values(
                             // One edge: only the one-edge trim runs, which at the crossing itself
                             // moves point 2 (the all-edges trim would move point 1).
                             TTrimDispatchCase{"OneEdgeOnlyTrimLines",
                                               {kEdgeAt3000},
                                               {{0, 0}, {10000, 0}},
                                               {3000, 0},
                                               {{0, 0}, {3000, 0}}},
                             // Two edges: the all-edges trim runs first and takes the pick.
                             TTrimDispatchCase{"TwoEdgesAllEdgesFirst",
                                               {kEdgeAt3000, kEdgeAt6000},
                                               {{0, 0}, {10000, 0}},
                                               {3000, 0},
                                               {{3000, 0}, {10000, 0}}},
                             // A polyline end picked before both crossings: the end-segment trim
                             // declines, the one-edge trim with the first edge moves the end.
                             TTrimDispatchCase{"PolylineFallsBackToTrimLines",
                                               {kEdgeAt3000, kEdgeAt6000},
                                               {{0, 0}, {10000, 0}, {10000, 10000}},
                                               {1000, 0},
                                               {{3000, 0}, {10000, 0}, {10000, 10000}}}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(ModifyDispatch, AnArcRunsTheAllEdgesTrimWithASingleEdge) {
    TModifyAction action(TQDXEdAction::eaTrim);
    TModifyLabel label;
    // Touching the arc's start only: the all-edges trim counts it and drops the whole arc; the
    // one-edge trim would find no length to keep and change nothing.
    TQDXBaseItem* edge = label.Line(10000, -20000, 10000, 20000);
    TQDXBaseItem* arc = label.Arc3({{10000, 0}, {7071, 7071}, {0, 10000}});
    label.Edges({edge});
    EXPECT_TRUE(label.UpdateCurAction(arc, 0, 10000));
    EXPECT_TRUE(label.OfType(TQDXItemType::itArc).empty());
}

TEST(ModifyDispatch, ExtendTakesTheFirstBoundaryInSelectionOrderThatYields) {
    TModifyAction action(TQDXEdAction::eaExtend);
    TModifyLabel label;
    TQDXBaseItem* parallel = label.Line(0, 6000, 10000, 6000);
    TQDXBaseItem* far = label.Line(9000, 0, 9000, 10000);
    TQDXBaseItem* near = label.Line(5000, 0, 5000, 10000);
    TQDXBaseItem* target = label.Line(1000, 5000, 3000, 5000);
    label.Edges({parallel, far, near});
    EXPECT_TRUE(label.UpdateCurAction(target, 2900, 5000));
    EXPECT_EQ(PointsOf(*target), (TTrimPoints{{1000, 5000}, {9000, 5000}}));
}

TEST(ModifyDispatch, OffsetPickWithoutACopyClearsTheSelectionAndResets) {
    for (const TQDXItemType kind : {TQDXItemType::itArrowLine, TQDXItemType::itBezier}) {
        TModifyAction action(TQDXEdAction::eaEquidist, TQDXEdState::edPickSide);
        TModifyAction::Points({{0, 0}, {0, 1000}});
        TModifyLabel label;
        TQDXBaseItem* base =
            label.Make(kind, {{1000, 1000}, {3000, 1000}, {5000, 3000}, {7000, 3000}});
        label.Edges({base});
        const int32_t before = label.GetItemsCount();
        EXPECT_FALSE(label.UpdateCurAction(base, 4000, 5000)) << Ord(kind);
        EXPECT_EQ(label.GetItemsCount(), before);
        EXPECT_EQ(label.GetSelectionCount(), 0);
        EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
        EXPECT_TRUE(TAct::fPoints.empty());
    }
}

TEST(ModifyDispatch, OffsetWithoutABaseItemOnlyResets) {
    TModifyAction action(TQDXEdAction::eaEquidist, TQDXEdState::edPickSide);
    TModifyAction::Points({{0, 0}, {0, 1000}});
    TModifyLabel label;
    TQDXBaseItem* line = label.Line(0, 0, 1000, 0);
    label.ClearSelection(false);
    EXPECT_FALSE(label.UpdateCurAction(line, 500, 500));
    EXPECT_EQ(label.GetItemsCount(), 1);
    EXPECT_EQ(TAct::fCurAction, TQDXEdAction::eaSelection);
}

// Each pick is one batch: the grips are rebuilt once, the batch is closed on every way out,
// and the next edit is an undo step of its own.
TEST(ModifyDispatch, EveryPickIsOneClosedBatch) {
    struct TBatchCase {
        const char* name;
        TQDXEdAction action;
        bool raises;
    };
    for (const TBatchCase& c : {TBatchCase{"TrimNothing", TQDXEdAction::eaTrim, false},
                                TBatchCase{"TrimRaises", TQDXEdAction::eaTrim, true},
                                TBatchCase{"ExtendNothing", TQDXEdAction::eaExtend, false},
                                TBatchCase{"JoinParallel", TQDXEdAction::eaJoin, false},
                                TBatchCase{"NoModifyTool", TQDXEdAction::eaLine, false}}) {
        SCOPED_TRACE(c.name);
        TModifyAction action(c.action);
        TModifyLabel label;
        TQDXBaseItem* first = label.Line(3000, -1000, 3000, 1000);
        TQDXBaseItem* second = label.Line(6000, -1000, 6000, 1000);
        // Parallel to both edges unless it is to be split between them.
        TQDXBaseItem* target = c.raises ? label.Line(0, 0, 10000, 0) : label.Line(0, 0, 0, 9000);
        label.Edges({first, second});
        first->SetColor(0xFF00FF00); // an earlier edit, which must stay
        label.fFailNewLines = c.raises;
        const int rebuilds = label.fGripRebuilds;
        if (c.raises)
            EXPECT_THROW(label.UpdateCurAction(target, 4500, 0), EQDXError);
        else
            EXPECT_FALSE(label.UpdateCurAction(target, 0, 100));
        EXPECT_EQ(label.fGripRebuilds, rebuilds + 1);
        EXPECT_FALSE(label.Updating());
        EXPECT_TRUE(label.IncUnReID());

        const std::vector<QByteArray> before = label.Records();
        target->SetColor(0xFFFF0000);
        label.Undo();
        EXPECT_EQ(label.Records(), before);
    }
}

// The reference search hands each pick to the dispatch, which applies the tool once.
class ModifyDispatchSearch : public testing::Test {
protected:
    TModifyLabel label;
    static constexpr int32_t kGap = 100;
    static constexpr TShiftState kNoShift{};
};

TEST_F(ModifyDispatchSearch, TrimSplitsTheTargetOnce) {
    TModifyAction action(TQDXEdAction::eaTrim, TQDXEdState::edTrim);
    label.Edges({label.Line(3000, -1000, 3000, 1000), label.Line(6000, -1000, 6000, 1000)});
    label.Line(0, 0, 10000, 0);
    EXPECT_TRUE(label.SearchRef(4500, 0, kGap, kNoShift, true));
    TModifySegs lines = Segments(label, TQDXItemType::itLine);
    lines.erase(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines, (TModifySegs{{{0, 0}, {3000, 0}}, {{6000, 0}, {10000, 0}}}));
}

TEST_F(ModifyDispatchSearch, ExtendReachesTheFirstBoundaryOnce) {
    TModifyAction action(TQDXEdAction::eaExtend, TQDXEdState::edExtend);
    label.Edges({label.Line(5000, 0, 5000, 10000), label.Line(9000, 0, 9000, 10000)});
    TQDXBaseItem* target = label.Line(1000, 5000, 3000, 5000);
    EXPECT_TRUE(label.SearchRef(2900, 5000, kGap, kNoShift, true));
    EXPECT_EQ(PointsOf(*target), (TTrimPoints{{1000, 5000}, {5000, 5000}}));
}

TEST_F(ModifyDispatchSearch, JoinMeetsTheFirstItemOnce) {
    TModifyAction action(TQDXEdAction::eaJoin, TQDXEdState::edSecondRef);
    TQDXBaseItem* first = label.Line(0, 5000, 4000, 5000);
    TQDXBaseItem* second = label.Line(6000, 0, 6000, 3000);
    label.Edges({first});
    TModifyAction::Points({{1000, 5000}});
    const std::vector<QByteArray> before = label.Records();
    EXPECT_TRUE(label.SearchRef(6000, 1000, kGap, kNoShift, true));
    EXPECT_EQ(PointsOf(*first), (TTrimPoints{{0, 5000}, {6000, 5000}}));
    EXPECT_EQ(PointsOf(*second), (TTrimPoints{{6000, 0}, {6000, 5000}}));
    label.Undo();
    EXPECT_EQ(label.Records(), before);
}

TEST_F(ModifyDispatchSearch, OffsetMakesOneCopy) {
    TModifyAction action(TQDXEdAction::eaEquidist, TQDXEdState::edPickSide);
    TModifyAction::Points({{0, 0}, {0, 2000}});
    TQDXBaseItem* base = label.Line(0, 0, 10000, 0);
    label.Line(0, 3000, 10000, 3000); // the side point lies on this one
    label.Edges({base});
    EXPECT_FALSE(label.SearchRef(5000, 3000, kGap, kNoShift, true));
    EXPECT_EQ(Segments(label, TQDXItemType::itLine),
              (TModifySegs{
                  {{0, 0}, {10000, 0}}, {{0, 3000}, {10000, 3000}}, {{0, 2000}, {10000, 2000}}}));
    EXPECT_EQ(label.GetSelectionCount(), 0);
}

} // namespace
} // namespace qdx::test
