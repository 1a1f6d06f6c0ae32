/*
 * Drives TAct, the process-wide state machine behind the editing tools, and checks its fields
 * after each input. Choosing an action applies its first step; picked points, links and NextStep
 * then move the step on, while the draw type names the shape being previewed. For most drawing
 * tools edEnd means that the input is complete, and Reset or the right button leads back to
 * selection. Because all of this lives in static fields, the fixture restores them before each
 * test, and loops over independent cases call SetUp again themselves.
 */
#include "act_fixture.h"

#include "runtime/core/msg.h"
#include "runtime/editing/action_table.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qdx::test {
namespace {

using A = TQDXEdAction;
using S = TQDXEdState;
using D = TQDXDrawType;
using E = TQDXStEditor;

// One pick and the state expected straight after it. The shape is the preview left for the next
// pick, so it usually becomes dtNone at the end. Text and the radial and diameter dimensions are
// exceptions: they end on their first pick with their shape still set.
struct TPick {
    int64_t x, y;
    S step; // after the pick
    D shape;
};

// The final points are compared with the stored list, not with the raw picks, because an action
// may reorder its points or insert new ones.
struct TPickCase {
    std::string name;
    A action;
    std::vector<TPick> picks;
    std::vector<std::pair<int64_t, int64_t>> points; // picked points at the end
};

// Leaves out the flag that each stored point carries, so the tests compare coordinates alone, in
// stored order.
std::vector<std::pair<int64_t, int64_t>> PickedPoints() {
    std::vector<std::pair<int64_t, int64_t>> result;
    for (const TQDXBPoint& p : TAct::fPoints)
        result.emplace_back(p.X, p.Y);
    return result;
}

TEST_F(ActTest, AddPointWalksEachActionToItsEnd) {
    // A rectangle is stored as its smallest and largest corner: picks (300, 50) and (100, 400)
    // become (100, 50) and (300, 400). A Bezier pick adds two control points at the thirds of the
    // segment, each coordinate rounded separately. From (0, 0) to (1, 2) the thirds are (0.33,
    // 0.67) and (0.67, 1.33), stored as (0, 1) and (1, 1). Selection returns to edPickPoint
    // instead of edEnd, and chains stay at edPickNext for as long as points arrive.
    const std::vector<TPickCase> cases = {
        {"selection rectangle",
         A::eaSelection,
         {{5, 5, S::edSelectDrag, D::dtSelRect}, {9, 9, S::edPickPoint, D::dtNone}},
         {{5, 5}, {9, 9}}},
        {"point", A::eaPoint, {{7, 8, S::edEnd, D::dtNone}}, {{7, 8}}},
        {"line",
         A::eaLine,
         {{0, 0, S::edPickSecond, D::dtLine}, {50, 60, S::edEnd, D::dtNone}},
         {{0, 0}, {50, 60}}},
        {"rectangle picked lower-right then upper-left",
         A::eaRectangle,
         {{300, 400, S::edPickSecond, D::dtRect}, {100, 50, S::edEnd, D::dtNone}},
         {{100, 50}, {300, 400}}},
        {"rectangle corners on the other diagonal",
         A::eaRectangle,
         {{300, 50, S::edPickSecond, D::dtRect}, {100, 400, S::edEnd, D::dtNone}},
         {{100, 50}, {300, 400}}},
        {"two-point circle normalised keeps centre and radius",
         A::eaCircle2P,
         {{40, 40, S::edPickSecond, D::dtCircle2P}, {0, 0, S::edEnd, D::dtNone}},
         {{0, 0}, {40, 40}}},
        {"Bezier with control points at the thirds",
         A::eaBezier,
         {{0, 0, S::edPickNext, D::dtLine}, {300, 600, S::edPickNext, D::dtLine}},
         {{0, 0}, {100, 200}, {200, 400}, {300, 600}}},
        {"short Bezier rounds each control coordinate",
         A::eaBezier,
         {{0, 0, S::edPickNext, D::dtLine}, {1, 2, S::edPickNext, D::dtLine}},
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}}},
        {"polyline stays open for more points",
         A::eaPolyline,
         {{0, 0, S::edPickNext, D::dtLine},
          {10, 0, S::edPickNext, D::dtLine},
          {10, 10, S::edPickNext, D::dtLine}},
         {{0, 0}, {10, 0}, {10, 10}}},
        {"three-point arc",
         A::eaArc,
         {{0, 0, S::edPickSecond, D::dtCircle2P},
          {5, 5, S::edPickThird, D::dtArc3P},
          {10, 0, S::edEnd, D::dtNone}},
         {{0, 0}, {5, 5}, {10, 0}}},
        {"three-point circle",
         A::eaCircle3P,
         {{0, 0, S::edPickSecond, D::dtCircle2P},
          {5, 5, S::edPickThird, D::dtCircle3P},
          {10, 0, S::edEnd, D::dtNone}},
         {{0, 0}, {5, 5}, {10, 0}}},
        {"circle by centre and radius",
         A::eaCirclePR,
         {{50, 50, S::edPickRadio, D::dtCircle}, {10, 80, S::edEnd, D::dtNone}},
         {{10, 50}, {50, 80}}},
        {"ellipse",
         A::eaEllipse,
         {{50, 50, S::edPickRadioX, D::dtEllipse},
          {80, 50, S::edPickRadioY, D::dtEllipse},
          {50, 70, S::edEnd, D::dtNone}},
         {{50, 50}, {80, 50}, {50, 70}}},
        {"text", A::eaText, {{20, 30, S::edEnd, D::dtText}}, {{20, 30}}},
        {"linear dimension",
         A::eaDim,
         {{0, 0, S::edPickSecond, D::dtLine},
          {100, 0, S::edPickSide, D::dtNone},
          {50, 20, S::edEnd, D::dtNone}},
         {{0, 0}, {100, 0}, {50, 20}}},
        {"radial dimension", A::eaDimRad2, {{3, 4, S::edEnd, D::dtDimRad2}}, {{3, 4}}},
        {"diameter dimension", A::eaDimDia1, {{3, 4, S::edEnd, D::dtDimDia1}}, {{3, 4}}},
        {"angle dimension",
         A::eaDimAng,
         {{1, 1, S::edSecondRef, D::dtNone},
          {2, 2, S::edPickSide, D::dtNone},
          {3, 3, S::edEnd, D::dtNone}},
         {{1, 1}, {2, 2}, {3, 3}}},
        {"join",
         A::eaJoin,
         {{1, 1, S::edSecondRef, D::dtNone}, {2, 2, S::edEnd, D::dtNone}},
         {{1, 1}, {2, 2}}},
        {"trim references take no step from a point",
         A::eaTrim,
         {{1, 1, S::edPickRef, D::dtNone}},
         {{1, 1}}},
    };
    for (const TPickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, not once per row. Without this call, points and
        // steps of one row would leak into the next.
        SetUp();
        TAct::SetCurAction(c.action);
        for (const TPick& pick : c.picks) {
            TAct::AddPoint(pick.x, pick.y);
            EXPECT_EQ(TAct::fCurState, pick.step);
            EXPECT_EQ(TAct::fDrawType, pick.shape);
        }
        // Checked after the last pick, since normalising and inserting happen as the picks come
        // in.
        EXPECT_EQ(PickedPoints(), c.points);
    }
}

// Every tool that makes its item from picked points reaches its end from its first step, so a
// new row whose walk does not fit its first step shows here.
TEST_F(ActTest, EveryPointToolWalksFromItsFirstStepToItsEnd) {
    using P = TQDXPressRole;
    // Counts the tools that pass the filter, so that the test cannot succeed by skipping every
    // row.
    int tools = 0;
    // Relies on consecutive action values that end at eaDimAng. An action added after it would not
    // be visited until this bound moves.
    for (int i = 0; i <= static_cast<int>(A::eaDimAng); ++i) {
        const auto action = static_cast<A>(i);
        const TQDXActionRow& row = ActionRow(action);
        // The row must belong to the action it was looked up by; a row out of place would make all
        // the checks below test the wrong tool.
        ASSERT_EQ(row.action, action);
        // Other press roles do not make their item from picked points alone, so AddPoint could not
        // be expected to finish them.
        if (row.press != P::prPoint && row.press != P::prPlaced && row.press != P::prPoints &&
            row.press != P::prCircle && row.press != P::prDimAngle)
            continue;
        ++tools;
        // Going through selection gives each tool the same start: edPickPoint, seSelect and no
        // shape. Nothing of the previous tool's edEnd can then pass for this one's.
        TAct::SetCurAction(A::eaSelection);
        TAct::SetCurAction(action);
        EXPECT_TRUE(row.first.setStep) << row.key;
        // The limit of four picks turns a walk that never ends into a failure below instead of an
        // endless loop. The picks differ from each other, so no tool is given a zero-length
        // segment.
        for (int pick = 0; pick < 4 && TAct::fCurState != S::edEnd; ++pick)
            TAct::AddPoint(100 * pick, 50 * pick);
        EXPECT_EQ(TAct::fCurState, S::edEnd) << row.key;
        EXPECT_GT(TAct::NumPoints(), 0) << row.key;
    }
    EXPECT_GT(tools, 0);
}

TEST_F(ActTest, FlowShapeFollowsTheFlowType) {
    // Several flow types share one preview: process and manual input both draw dtRect.
    const std::vector<std::pair<TQDXFlowType, D>> cases = {
        {TQDXFlowType::ftTerminator, D::dtTerminator},  {TQDXFlowType::ftProcess, D::dtRect},
        {TQDXFlowType::ftMultiDocument, D::dtDocument}, {TQDXFlowType::ftDecision, D::dtDiamond},
        {TQDXFlowType::ftPreparation, D::dtHexagon},    {TQDXFlowType::ftEllipse, D::dtFlowEllipse},
        {TQDXFlowType::ftManualInput, D::dtRect},       {TQDXFlowType::ftEnd, D::dtEnd},
    };
    for (const auto& [flow, shape] : cases) {
        SCOPED_TRACE(Ord(flow));
        SetUp();
        // Must follow SetUp, which sets the flow type back to ftTerminator, and precede the first
        // point, which turns the type into a shape.
        TAct::fCurFlowType = flow;
        TAct::SetCurAction(A::eaFlow);
        TAct::AddPoint(40, 40);
        EXPECT_EQ(TAct::fDrawType, shape);
        // The second corner lies above and to the left of the first, so this also shows that the
        // corners are stored in ascending order.
        TAct::AddPoint(10, 10);
        EXPECT_EQ(TAct::fCurState, S::edEnd);
        EXPECT_EQ(TAct::fDrawType, D::dtNone);
        EXPECT_EQ(PickedPoints(), (std::vector<std::pair<int64_t, int64_t>>{{10, 10}, {40, 40}}));
    }
}

TEST_F(ActTest, APressThatStartsAnActionDropsPointsLeftFromAnEarlierOne) {
    TAct::SetCurAction(A::eaLine);
    TAct::AddPoint(1, 1);
    for (A action : {A::eaPoint, A::eaSymbol, A::eaBarcode}) {
        // Written straight into the list to imitate leftovers. These actions take their first
        // press as a fresh start, so one point must remain, not three.
        TAct::fPoints = {{1, 1, false}, {2, 2, false}};
        TAct::SetCurAction(action);
        TAct::AddPoint(9, 9);
        EXPECT_EQ(PickedPoints(), (std::vector<std::pair<int64_t, int64_t>>{{9, 9}}));
    }
}

TEST_F(ActTest, OffsetCopyPicksTwoDistancePointsAndASide) {
    TAct::SetCurAction(A::eaEquidist);
    // Set to a different editor on purpose, so that the later check for seDraw proves that the
    // first distance point changed it.
    TAct::fCurEditor = E::seSelect;
    EXPECT_EQ(TAct::fCurState, S::edPickRef);
    // The reference item is confirmed by NextStep, not by a point. The two distance points are
    // accepted after that.
    TAct::NextStep(false);
    EXPECT_EQ(TAct::fCurState, S::edPick1Distance);
    TAct::AddPoint(0, 0);
    EXPECT_EQ(TAct::fCurState, S::edPick2Distance);
    EXPECT_EQ(TAct::fDrawType, D::dtLine);
    EXPECT_EQ(TAct::fCurEditor, E::seDraw);
    // The second distance point ends the measuring line, so the preview is cleared while the side
    // is still to be picked.
    TAct::AddPoint(0, 500);
    EXPECT_EQ(TAct::fCurState, S::edPickSide);
    EXPECT_EQ(TAct::fDrawType, D::dtNone);
}

// What choosing an action must leave behind. The last field tells whether the action becomes
// fCurLastAction, the one that the right button repeats.
struct TFirstCase {
    A action;
    S step;
    E editor;
    D shape;
    bool remembered;
};

// Each row starts from step edPickThird, editor seEditProp and shape dtSector, so that an
// unchanged field shows as such. SetCurAction itself clears the shape when the action changes,
// which eaNone (already current) does not.
TEST_F(ActTest, ChoosingAnActionAppliesItsFirstStep) {
    // A row that shows edPickThird or seEditProp expects the action to leave that field alone.
    // Moving sets the editor but no step, while extending sets the step but no editor. Selection
    // and the two moves are not remembered, so the right button does not repeat them.
    const std::vector<TFirstCase> cases = {
        {A::eaNone, S::edPickThird, E::seEditProp, D::dtSector, false},
        {A::eaSelection, S::edPickPoint, E::seSelect, D::dtNone, false},
        {A::eaMove, S::edPickThird, E::seDrag, D::dtNone, false},
        {A::eaMoveText, S::edPickThird, E::seDrag, D::dtNone, false},
        {A::eaQRCode, S::edPickPoint, E::seDraw, D::dtNone, true},
        {A::eaArrowLine, S::edPickFirst, E::seDraw, D::dtNone, true},
        {A::eaPackage, S::edPickFirst, E::seDraw, D::dtNone, true},
        {A::eaLink, S::edPickFirst, E::seDraw, D::dtLink, true},
        {A::eaPolyLink, S::edPickFirst, E::seDraw, D::dtPolyLink, true},
        {A::eaLevel, S::edPickCenter, E::seDraw, D::dtNone, true},
        {A::eaEdText, S::edEditing, E::seDraw, D::dtText, true},
        {A::eaExtend, S::edPickRef, E::seEditProp, D::dtNone, true},
        {A::eaDimAng, S::edFirstRef, E::seEditProp, D::dtNone, true},
        {A::eaDimDia2, S::edPickCircle, E::seDraw, D::dtNone, true},
    };
    for (const TFirstCase& c : cases) {
        SCOPED_TRACE(Ord(c.action));
        SetUp();
        // The marker values go in after SetUp, which would overwrite them, and before the choice
        // under test.
        TAct::fCurState = S::edPickThird;
        TAct::fCurEditor = E::seEditProp;
        TAct::fDrawType = D::dtSector;
        TAct::SetCurAction(c.action);
        EXPECT_EQ(TAct::fCurAction, c.action);
        EXPECT_EQ(TAct::fCurState, c.step);
        EXPECT_EQ(TAct::fCurEditor, c.editor);
        EXPECT_EQ(TAct::fDrawType, c.shape);
        // An action that is not remembered leaves the value from SetUp, eaNone.
        EXPECT_EQ(TAct::fCurLastAction, c.remembered ? c.action : A::eaNone);
    }
}

TEST_F(ActTest, ChoosingTheCurrentActionAgainKeepsItsShape) {
    TAct::SetCurAction(A::eaRectangle);
    TAct::AddPoint(0, 0);
    ASSERT_EQ(TAct::fDrawType, D::dtRect);
    // The step goes back to the first pick, but the preview stays, because the action itself did
    // not change.
    TAct::SetCurAction(A::eaRectangle);
    EXPECT_EQ(TAct::fCurState, S::edPickFirst);
    EXPECT_EQ(TAct::fDrawType, D::dtRect);
}

TEST_F(ActTest, RightButtonRepeatsTheLastActionThenReturnsToSelection) {
    TAct::SetCurAction(A::eaLine);
    TAct::AddPoint(0, 0);
    TAct::AddPoint(10, 10);
    // Reset selects eaSelection without touching the remembered action, and SetLastAction below
    // depends on that.
    TAct::Reset(); // the item was created
    EXPECT_EQ(TAct::fCurAction, A::eaSelection);
    EXPECT_EQ(TAct::fCurLastAction, A::eaLine);

    TAct::SetLastAction();
    EXPECT_EQ(TAct::fCurAction, A::eaLine);
    EXPECT_EQ(TAct::fCurState, S::edPickFirst);
    EXPECT_EQ(TAct::fCurEditor, E::seDraw);
    EXPECT_EQ(TAct::NumPoints(), 0);

    TAct::AddPoint(3, 3);
    // The same call now has the opposite effect: a line in progress is dropped, its first point
    // included, and selection returns.
    TAct::SetLastAction();
    EXPECT_EQ(TAct::fCurAction, A::eaSelection);
    EXPECT_EQ(TAct::fCurState, S::edPickPoint);
    EXPECT_EQ(TAct::NumPoints(), 0);
}

// The right button pressed during a band of the selection tool starts the last drawing tool:
// without the band, which would otherwise follow the pointer in it from the band's corner.
TEST_F(ActTest, RightButtonDuringABandStartsTheLastToolWithoutTheBand) {
    for (A last : {A::eaRectangle, A::eaLine, A::eaPoint, A::eaCirclePR, A::eaTrim}) {
        SCOPED_TRACE(Ord(last));
        SetUp();
        // Choosing the tool and then resetting makes it the remembered one while selection is
        // current. The next point therefore opens a band instead of starting the tool.
        TAct::SetCurAction(last);
        TAct::Reset();
        TAct::AddPoint(5, 5);
        // Asserted because the checks below would prove nothing if no band had been open.
        ASSERT_EQ(TAct::fCurState, S::edSelectDrag);
        ASSERT_EQ(TAct::fDrawType, D::dtSelRect);
        TAct::SetLastAction();
        EXPECT_EQ(TAct::fCurAction, last);
        // The tool starts with neither the preview nor the corner of the band, so its first pick
        // will be its own first point.
        EXPECT_EQ(TAct::fDrawType, D::dtNone);
        EXPECT_EQ(TAct::NumPoints(), 0);
    }
}

TEST_F(ActTest, RightButtonEndsAChainThatHasBegun) {
    for (A action : {A::eaPolyline, A::eaPolygon, A::eaBezier}) {
        SCOPED_TRACE(Ord(action));
        SetUp();
        TAct::SetCurAction(action);
        TAct::AddPoint(0, 0);
        TAct::AddPoint(10, 0);
        // With points already picked, the right button completes the chain rather than leaving it.
        // The action stays current and the points stay stored, ready for the item to be built from
        // them.
        TAct::SetLastAction();
        EXPECT_EQ(TAct::fCurAction, action);
        EXPECT_EQ(TAct::fCurState, S::edEnd);
        EXPECT_EQ(TAct::fCurEditor, E::seSelect);
        // Two picks give a Bezier four points, because two control points were inserted between
        // them.
        EXPECT_EQ(TAct::NumPoints(), action == A::eaBezier ? 4 : 2);
    }
}

TEST_F(ActTest, RightButtonBeforeAChainsFirstPointLeavesIt) {
    TAct::SetCurAction(A::eaPolyline);
    // No point has been picked, so there is no chain to finish and the tool is left, even though
    // it is also the remembered action.
    TAct::SetLastAction();
    EXPECT_EQ(TAct::fCurAction, A::eaSelection);
}

TEST_F(ActTest, RightButtonWithNothingRememberedKeepsTheAction) {
    TAct::SetCurAction(A::eaSelection);
    // Opens a band, so the test also shows that the right button drops it when there is no tool to
    // repeat.
    TAct::AddPoint(5, 5);
    TAct::SetLastAction();
    EXPECT_EQ(TAct::fCurAction, A::eaSelection);
    EXPECT_EQ(TAct::fCurState, S::edPickPoint);
    EXPECT_EQ(TAct::NumPoints(), 0);
}

TEST_F(ActTest, NextStepAdvancesTheStepsThatNoPointDrives) {
    // The flag is passed to NextStep and stands for the right button. Each row names the action as
    // well as the step, because finishing a text placement also changes the action to eaEdText.
    struct TCase {
        A action;
        S from;
        bool right;
        A toAction;
        S to;
    };
    // Trim and extend gather references: a left press at edPickNextRef stays there for another
    // one, and the right button moves on to the operation. Join does not react, since its steps
    // are driven by points.
    const std::vector<TCase> cases = {
        {A::eaText, S::edEnd, false, A::eaEdText, S::edEditing},
        {A::eaText, S::edPickPoint, true, A::eaText, S::edPickPoint},
        {A::eaTrim, S::edPickRef, false, A::eaTrim, S::edPickNextRef},
        {A::eaTrim, S::edPickNextRef, false, A::eaTrim, S::edPickNextRef},
        {A::eaTrim, S::edPickNextRef, true, A::eaTrim, S::edTrim},
        {A::eaExtend, S::edPickRef, true, A::eaExtend, S::edPickNextRef},
        {A::eaExtend, S::edPickNextRef, true, A::eaExtend, S::edExtend},
        {A::eaEquidist, S::edPickRef, false, A::eaEquidist, S::edPick1Distance},
        {A::eaJoin, S::edFirstRef, true, A::eaJoin, S::edFirstRef},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(Ord(c.action)) + "/" + std::to_string(Ord(c.from)));
        SetUp();
        // Sets the action and step directly, so a row can start in the middle of a walk without
        // replaying the earlier steps.
        TAct::SetActionState(c.action, c.from);
        TAct::NextStep(c.right);
        EXPECT_EQ(TAct::fCurAction, c.toAction);
        EXPECT_EQ(TAct::fCurState, c.to);
    }
    SetUp();
    TAct::SetActionState(A::eaText, S::edEnd);
    // Changed after SetActionState so that the last check shows NextStep itself choosing seDraw
    // for the text editor.
    TAct::fCurEditor = E::seSelect;
    TAct::NextStep(false);
    EXPECT_EQ(TAct::fDrawType, D::dtText);
    EXPECT_EQ(TAct::fCurEditor, E::seDraw);
}

TEST_F(ActTest, AddLinkRecordsBothEndsOfALink) {
    TAct::SetCurAction(A::eaLink);
    // The same call fills either end: at the first step it stores fID1 and fPos1, and at
    // edPickSecond it stores fID2 and fPos2 and ends the link.
    TAct::AddLink(7, 2);
    EXPECT_EQ(TAct::fCurState, S::edPickSecond);
    TAct::AddLink(9, 4);
    EXPECT_EQ(TAct::fCurState, S::edEnd);
    EXPECT_EQ(TAct::fDrawType, D::dtNone);
    EXPECT_EQ((std::vector<int32_t>{TAct::fID1, TAct::fPos1, TAct::fID2, TAct::fPos2}),
              (std::vector<int32_t>{7, 2, 9, 4}));
}

TEST_F(ActTest, AddLinkOfAPolyLinkWaitsForTheEditorToReachItsEnd) {
    TAct::SetCurAction(A::eaPolyLink);
    // Unlike a plain link, this goes on to edPickNext, because route points may follow before the
    // second end.
    TAct::AddLink(7, 2);
    EXPECT_EQ(TAct::fCurState, S::edPickNext);
    EXPECT_EQ(TAct::fDrawType, D::dtPolyLink);
    TAct::AddLink(8, 3); // still picking route points: ignored
    EXPECT_EQ(TAct::fID2, 0);
    TAct::SetState(S::edEnd); // the pointer rests on a connection point
    // Accepted now because the step is already edEnd. The step stays as it is, and the call
    // records the second end and clears the preview.
    TAct::AddLink(9, 4);
    EXPECT_EQ(TAct::fCurState, S::edEnd);
    EXPECT_EQ(TAct::fDrawType, D::dtNone);
    EXPECT_EQ(TAct::fID2, 9);
    EXPECT_EQ(TAct::fPos2, 4);
}

TEST_F(ActTest, SetMoveNamesTheDragKind) {
    // Several drag kinds share one text: moving objects and dragging the mtSE handle both read
    // "Objects". Kinds without a text of their own give an empty string, which is different from
    // the catalogue's not-found text.
    const std::vector<std::pair<TQDXMoveType, QString>> cases = {
        {TQDXMoveType::mtObjects, TQDXMsg::GetActionsValue("Objects")},
        {TQDXMoveType::mtSE, TQDXMsg::GetActionsValue("Objects")},
        {TQDXMoveType::mtRadioY, TQDXMsg::GetActionsValue("Radio")},
        {TQDXMoveType::mtBezierCtrl, TQDXMsg::GetActionsValue("Point")},
        {TQDXMoveType::mtLinkCurve, QString()},
        {TQDXMoveType::mtDispWidth, QString()},
    };
    for (const auto& [type, step] : cases) {
        SCOPED_TRACE(Ord(type));
        SetUp();
        // The second argument is kept in fPos1, as the last check of the loop shows.
        const TQDXSInfo info = TAct::SetMove(type, 3);
        EXPECT_EQ(info.aAction, QStringLiteral("Move"));
        EXPECT_EQ(info.sState, step);
        EXPECT_EQ(TAct::fCurAction, A::eaMove);
        EXPECT_EQ(TAct::fCurEditor, E::seDrag);
        EXPECT_EQ(TAct::fMoveType, type);
        EXPECT_EQ(TAct::fPos1, 3);
    }
}

TEST_F(ActTest, EveryActionAndStepTextIsInTheCatalogue) {
    // Starts at eaSelection because eaNone has no text; the end of the test checks that
    // separately.
    for (int a = Ord(A::eaSelection); a <= Ord(A::eaDimAng); ++a) {
        TAct::fCurAction = static_cast<A>(a);
        const QString text = TAct::GetInfo().aAction;
        EXPECT_FALSE(text.isEmpty()) << a;
        // An empty text and the not-found text are two different failures, so both are ruled out.
        EXPECT_NE(text, TQDXMsg::NotFound()) << a;
    }
    // Steps that are meant to show no text. A new step without one has to be listed here, or the
    // loop below reports it.
    const std::vector<S> silent = {S::edSelectDrag, S::edPickRadio, S::edEnd,
                                   S::edExtend,     S::edEquidist,  S::edPackage};
    for (int s = Ord(S::edPickPoint); s <= Ord(S::edPickCircle); ++s) {
        TAct::fCurState = static_cast<S>(s);
        const QString text = TAct::GetInfo().sState;
        const bool hasText =
            std::find(silent.begin(), silent.end(), TAct::fCurState) == silent.end();
        // Works in both directions: a silent step that gains a text fails just as a speaking step
        // that loses one does.
        EXPECT_EQ(!text.isEmpty(), hasText) << s;
        EXPECT_NE(text, TQDXMsg::NotFound()) << s;
    }
    TAct::fCurAction = A::eaNone;
    EXPECT_TRUE(TAct::GetInfo().aAction.isEmpty());
}

TEST_F(ActTest, InfoTextsComeFromTheActionGroup) {
    // The returned info already describes the new action and its first step, so no separate
    // GetInfo call is needed.
    const TQDXSInfo info = TAct::SetCurAction(A::eaLine);
    EXPECT_EQ(info.aAction, QStringLiteral("Draw Line"));
    EXPECT_EQ(info.sState, QStringLiteral("Select first point"));
    // A poly link reports the same action text as its group, not one of its own.
    EXPECT_EQ(TAct::SetCurAction(A::eaPolyLink).aAction, QStringLiteral("Draw Link"));
    EXPECT_EQ(TAct::SetCurAction(A::eaDimRad1).sState, QStringLiteral("Select Circle"));
}

TEST_F(ActTest, ResetReturnsToSelectionAndClearsThePicks) {
    TAct::SetCurAction(A::eaArc);
    TAct::AddPoint(1, 2);
    // Fills auxiliary point 2 with values other than -1, so the checks below can only pass if
    // Reset overwrites them.
    TAct::DataPto(2, 5, 6, 7, 8, 9.5f, 10.5f);
    TAct::fPos1 = 4;
    TAct::fMoveType = TQDXMoveType::mtN;
    const TQDXSInfo info = TAct::Reset();
    EXPECT_EQ(TAct::fCurAction, A::eaSelection);
    EXPECT_EQ(TAct::fCurState, S::edPickPoint);
    EXPECT_EQ(TAct::fCurEditor, E::seSelect);
    EXPECT_EQ(TAct::fDrawType, D::dtNone);
    EXPECT_EQ(TAct::fMoveType, TQDXMoveType::mtNone);
    // The remembered action outlives the reset; without it the right button would have nothing to
    // repeat.
    EXPECT_EQ(TAct::fCurLastAction, A::eaArc);
    EXPECT_EQ(TAct::NumPoints(), 0);
    EXPECT_EQ(TAct::fPos1, 0);
    // Cleared auxiliary points read -1, whereas an index outside 1 to 3 reads 0.
    EXPECT_EQ(TAct::GetBaseX(2), -1);
    EXPECT_EQ(TAct::GetIntY(2), -1);
    EXPECT_EQ(TAct::GetSinX(2), -1.0f);
    EXPECT_EQ(info.aAction, QStringLiteral("Selection"));
}

TEST_F(ActTest, ResetPolyKeepsTheEditor) {
    TAct::SetCurAction(A::eaPolyline);
    TAct::AddPoint(1, 1);
    TAct::fPos2 = 3;
    TAct::ResetPoly();
    EXPECT_EQ(TAct::fCurAction, A::eaSelection);
    EXPECT_EQ(TAct::fCurState, S::edPickPoint);
    EXPECT_EQ(TAct::fDrawType, D::dtNone);
    // This is the difference from Reset, which would switch the editor to seSelect. Points, step,
    // shape and positions are cleared by both.
    EXPECT_EQ(TAct::fCurEditor, E::seDraw);
    EXPECT_EQ(TAct::fPos2, 0);
    EXPECT_EQ(TAct::NumPoints(), 0);
}

TEST_F(ActTest, AuxiliaryPointsAreAddressedOneToThree) {
    // Three points are written through three setters of different number types, and each value is
    // read back through the getter of the same type.
    TAct::DataBase(1, 10, 11);
    TAct::DataInt(3, 30, 31);
    TAct::DataSingle(2, 2.5f, 3.5f);
    TAct::DataBase(4, 99, 99); // no such point
    EXPECT_EQ(TAct::GetBaseX(1), 10);
    EXPECT_EQ(TAct::GetBaseY(1), 11);
    EXPECT_EQ(TAct::GetIntX(3), 30);
    EXPECT_EQ(TAct::GetIntY(3), 31);
    EXPECT_EQ(TAct::GetSinX(2), 2.5f);
    EXPECT_EQ(TAct::GetSinY(2), 3.5f);
    // An index outside 1 to 3 is ignored when writing and gives 0 when reading, so neither call
    // disturbs a neighbouring point.
    EXPECT_EQ(TAct::GetBaseX(4), 0);
    EXPECT_EQ(TAct::GetIntY(0), 0);
    EXPECT_EQ(TAct::GetPointX(0), 0); // no picked point yet
}

TEST_F(ActTest, DistanceBetweenPickedPoints) {
    struct TCase {
        TQDXBPoint a, b;
        int64_t distance;
    };
    // The result is a whole number with the fraction cut off: (10, 10) is 14.142 away and gives
    // 14. Points in a vertical or horizontal line give the plain absolute difference, such as 10
    // to -20 = 30.
    const std::vector<TCase> cases = {
        {{0, 0, false}, {0, 0, false}, 0},
        {{5, 10, false}, {5, -20, false}, 30},
        {{-7, 3, false}, {8, 3, false}, 15},
        {{0, 0, false}, {3, 4, false}, 5},
        {{0, 0, false}, {1, 1, false}, 1},    // 1.414 rounds down
        {{0, 0, false}, {10, 10, false}, 14}, // 14.142
        // X values that are equal as 32-bit floats count as the same X.
        {{16777216, 0, false}, {16777217, 9, false}, 9},
    };
    for (const TCase& c : cases) {
        // Replaces the whole list, so the indices 0 and 1 below refer to this row alone.
        TAct::fPoints = {c.a, c.b};
        EXPECT_EQ(TAct::Distance(0, 1), c.distance) << c.b.X << "," << c.b.Y;
    }
}

TEST_F(ActTest, OrderPointsArcSortsTheFirstThreeByX) {
    // The fourth point has the smallest X but must stay last, which shows that the sort stops
    // after three. Each Y travels with its X: (30, 1) moves from first to third place as a pair.
    TAct::fPoints = {{30, 1, false}, {10, 2, false}, {20, 3, false}, {0, 4, false}};
    TAct::OrderPointsArc();
    EXPECT_EQ(PickedPoints(),
              (std::vector<std::pair<int64_t, int64_t>>{{10, 2}, {20, 3}, {30, 1}, {0, 4}}));
}

} // namespace
} // namespace qdx::test
