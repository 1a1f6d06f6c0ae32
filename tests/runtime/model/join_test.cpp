// The join tool through the dispatch: two segments meet at the crossing of their lines, each
// keeping the side of its pick, as one undo step.

#include "modify_fixture.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// The picks say which end survives. In the expected points that end comes first and the crossing
// second, whatever the order was before.
struct TJoinCase {
    const char* name;
    TQDXItemType firstKind, secondKind;
    TTrimPoints first, second;
    TTrimXY pick1, pick2;
    TTrimPoints wantFirst, wantSecond;
};

class JoinLines : public testing::TestWithParam<TJoinCase> {};

TEST_P(JoinLines, MeetAtTheCrossing) {
    const TJoinCase& c = GetParam();
    // The action starts at the tool's second step, as if the first segment had been picked
    // already: the selection holds that item and Points its pick, so one UpdateCurAction with the
    // second pick completes the join.
    TModifyAction action(TQDXEdAction::eaJoin, TQDXEdState::edSecondRef);
    TModifyLabel label;
    TQDXBaseItem* first = label.Make(c.firstKind, c.first);
    TQDXBaseItem* second = label.Make(c.secondKind, c.second);
    label.Edges({first});
    TModifyAction::Points({c.pick1});
    ExpectOneUndoStep(label,
                      [&] { return label.UpdateCurAction(second, c.pick2.first, c.pick2.second); });
    EXPECT_EQ(PointsOf(*first, 2), c.wantFirst);
    EXPECT_EQ(PointsOf(*second, 2), c.wantSecond);
}

constexpr TQDXItemType kJoinLine = TQDXItemType::itLine;

// In CrossingCutBack the lines cross at (5000, 5000). Pick 1 at x 2000 lies left of it, so (0,
// 5000) stays; pick 2 at y 8000 lies beyond it, so (5000, 10000) stays. In ShortLengthened both
// ends at 3000 fall short and are drawn out to 5000. ArrowLineAndDimension mixes the two: the
// arrow line is cut back and the dimension lengthened.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinLines,
    testing::Values(
        // Both cut back; the second keeps its point 2, which comes back as its point 1.
        TJoinCase{"CrossingCutBack",
                  kJoinLine,
                  kJoinLine,
                  {{0, 5000}, {10000, 5000}},
                  {{5000, 0}, {5000, 10000}},
                  {2000, 5000},
                  {5000, 8000},
                  {{0, 5000}, {5000, 5000}},
                  {{5000, 10000}, {5000, 5000}}},
        TJoinCase{"ShortLengthened",
                  kJoinLine,
                  kJoinLine,
                  {{0, 5000}, {3000, 5000}},
                  {{5000, 0}, {5000, 3000}},
                  {1000, 5000},
                  {5000, 1000},
                  {{0, 5000}, {5000, 5000}},
                  {{5000, 0}, {5000, 5000}}},
        TJoinCase{"ArrowLineAndDimension",
                  TQDXItemType::itArrowLine,
                  TQDXItemType::itDim,
                  {{0, 5000}, {10000, 5000}},
                  {{5000, 0}, {5000, 3000}},
                  {8000, 5000},
                  {5000, 1000},
                  {{10000, 5000}, {5000, 5000}},
                  {{5000, 0}, {5000, 5000}}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Nothing to join: parallel segments, another kind on either side, or no first item.
TEST(JoinLinesRefused, ChangesNothingAndKeepsTheSecondStep) {
    struct TRefusedCase {
        const char* name;
        TQDXItemType firstKind, secondKind;
        TTrimPoints second;
        bool selectFirst;
    };
    // The circle and the polyline get points that would cross if they belonged to lines, so it is
    // their kind that has to be refused. The parallel line runs 1000 away from the first and never
    // meets it.
    for (const TRefusedCase& c :
         {TRefusedCase{"Parallel", kJoinLine, kJoinLine, {{0, 6000}, {10000, 6000}}, true},
          TRefusedCase{
              "CircleFirst", TQDXItemType::itCircle, kJoinLine, {{5000, 0}, {5000, 10000}}, true},
          TRefusedCase{"PolylineSecond",
                       kJoinLine,
                       TQDXItemType::itPolyLine,
                       {{5000, 0}, {5000, 10000}},
                       true},
          TRefusedCase{"NoneSelected", kJoinLine, kJoinLine, {{5000, 0}, {5000, 10000}}, false}}) {
        SCOPED_TRACE(c.name);
        TModifyAction action(TQDXEdAction::eaJoin, TQDXEdState::edSecondRef);
        TModifyLabel label;
        TQDXBaseItem* first = label.Make(c.firstKind, {{0, 5000}, {10000, 5000}});
        TQDXBaseItem* second = label.Make(c.secondKind, c.second);
        if (c.selectFirst)
            label.Edges({first});
        else
            label.ClearSelection(false);
        TModifyAction::Points({{2000, 5000}});
        const std::vector<QByteArray> before = label.Records();
        // A refused pick must leave the tool waiting at its second step with the selection as it
        // was, so that another item can be picked.
        EXPECT_FALSE(label.UpdateCurAction(second, 5000, 8000));
        EXPECT_EQ(label.Records(), before);
        EXPECT_EQ(TAct::fCurState, TQDXEdState::edSecondRef);
        EXPECT_EQ(label.GetSelectionCount(), c.selectFirst ? 1 : 0);
    }
}

// Mended: segments already meeting at the crossing were joined into a step that changed
// nothing, and marked the document modified.
TEST(JoinLinesThatMeet, LeaveNoStepAndTheDocumentUnmodified) {
    TModifyAction action(TQDXEdAction::eaJoin, TQDXEdState::edSecondRef);
    TModifyLabel label;
    // Point 2 of both segments already lies at (5000, 5000) and both picks keep point 1, so the
    // join gives the same points in the same order.
    TQDXBaseItem* first = label.Make(kJoinLine, {{0, 5000}, {5000, 5000}});
    TQDXBaseItem* second = label.Make(kJoinLine, {{5000, 10000}, {5000, 5000}});
    label.Edges({first});
    TModifyAction::Points({{2000, 5000}});
    // Making the items may itself leave undo steps and the modified mark, so both are wiped after
    // the set-up; what is found at the end then comes from the join.
    label.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    label.RemoveState(TQDXLabelState::lsModified);
    const std::vector<QByteArray> before = label.Records();
    label.UpdateCurAction(second, 5000, 8000);
    EXPECT_EQ(label.Records(), before);
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_FALSE(label.Modified());
}

} // namespace
} // namespace qdx::test
