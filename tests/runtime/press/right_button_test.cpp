/*
 * Checks what the right button and the double click do in different situations of the label. The
 * right button ends a chain that has a point, inserts a vertex when it hits the outline of the
 * selected chain, moves trim on by a step, or repeats the last action when there is nothing to
 * finish or insert. The double click opens an editor for a single selected item and reports its
 * choice through ChangeVal.
 */
#include "press_fixture.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using A = TQDXEdAction;
using S = TQDXEdState;

TEST(RightButton, FinishesAChainOfOnePoint) {
    TPressLabel label;
    TActionGuard guard;
    TAct::SetCurAction(A::eaPolyline);
    label.PickEditor(5000, 6000, 50, {}, false);
    ASSERT_EQ(label.GetState(), S::edPickNext);
    // The click at (9000, 9000) adds no point of its own: the call gets only the pressed (5000,
    // 6000).
    label.RightButton(9000, 9000, 50, {});
    ASSERT_EQ(label.fCalls.size(), 1u);
    EXPECT_EQ(label.fCalls.front().slot, QStringLiteral("PolyLine"));
    EXPECT_EQ(label.fCalls.front().args, (std::vector<int64_t>{5000, 6000}));
    EXPECT_EQ(label.fCrossingRequests, 1);
    EXPECT_EQ(label.GetSelectionCount(), 1);
    EXPECT_EQ(label.GetAction(), A::eaSelection);
}

TEST(RightButton, BeforeAnyPointRepeatsTheLastAction) {
    TPressLabel label;
    TActionGuard guard;
    TAct::SetCurAction(A::eaPolygon);
    TAct::fCurLastAction = A::eaRectangle;
    label.RightButton(9000, 9000, 50, {});
    EXPECT_TRUE(label.fCalls.empty());
    EXPECT_EQ(label.GetAction(), A::eaRectangle);
    EXPECT_EQ(label.fEditor.fGot.back().first, TQDChange::chCursor);
}

TEST(RightButton, InsertsAVertexOnTheSelectedChainsOutlineOnly) {
    struct TCase {
        const char* name;
        int64_t x, y;
        int32_t points;
        A action;
    };
    // The polyline runs (2000, 2000) - (20000, 2000) - (20000, 20000).
    const std::vector<TCase> cases = {
        {"on the outline", 10000, 2000, 4, A::eaSelection},
        {"away from it", 10000, 10000, 3, A::eaLine},
    };
    // (10000, 2000) lies on the first segment, so 3 points become 4 and the action ends as
    // selection; (10000, 10000) is 8000 from the nearest segment, so the last action is repeated
    // instead.
    for (const TCase& c : cases) {
        TPressLabel label;
        TActionGuard guard;
        TQDXBaseItem* chain =
            label.MakeChain(TQDXItemType::itPolyLine, {2000, 2000, 20000, 2000, 20000, 20000});
        label.SetSelection(chain, TQDXItemState::isSelected);
        TAct::fCurLastAction = A::eaLine;
        // Notices sent while the chain was created and selected must not count, so that the check
        // below sees those of the click alone.
        label.fEditor.fGot.clear();
        label.RightButton(c.x, c.y, 50, {});
        EXPECT_EQ(chain->NumPoints(), c.points) << c.name;
        EXPECT_EQ(label.fEditor.Count(TQDChange::chPropItem), c.points == 4 ? 1 : 0) << c.name;
        EXPECT_EQ(label.GetAction(), c.action) << c.name;
    }
}

TEST(RightButton, MovesTrimFromEdgesToCuttingAndThenEndsIt) {
    TPressLabel label;
    TActionGuard guard;
    TQDXBaseItem* edge = MakeLine(label, 0, 0, 10000, 0);
    label.SetSelection(edge, TQDXItemState::isSelected);
    TAct::SetActionState(A::eaTrim, S::edPickNextRef);
    label.RightButton(0, 0, 50, {});
    EXPECT_EQ(label.GetAction(), A::eaTrim);
    EXPECT_EQ(label.GetState(), S::edTrim);
    EXPECT_EQ(label.GetSelectionCount(), 1);
    // The first click keeps the edge selected for cutting; only this second one ends the action
    // and empties the selection.
    label.RightButton(0, 0, 50, {});
    EXPECT_EQ(label.GetAction(), A::eaSelection);
    EXPECT_EQ(label.GetSelectionCount(), 0);
}

TEST(DoDblClick, OpensTheEditorOfTheSingleSelectedItem) {
    struct TCase {
        TQDXItemType type;
        bool opens;
        TQDXInsProp editor;
        int32_t number;
    };
    const std::vector<TCase> cases = {
        {TQDXItemType::itPackage, true, TQDXInsProp::ipMemo, 14},
        {TQDXItemType::itImage, true, TQDXInsProp::ipImage, 1},
        {TQDXItemType::itTable, true, TQDXInsProp::ipTable, 2},
        {TQDXItemType::itPara, true, TQDXInsProp::ipMemo, 1},
        {TQDXItemType::itLine, false, TQDXInsProp::ipText, 0},
    };
    for (const TCase& c : cases) {
        TPressLabel label;
        label.SetSelection(label.CreateItem(c.type), TQDXItemState::isSelected);
        EXPECT_EQ(label.DoDblClick(), c.opens) << Ord(c.type);
        EXPECT_EQ(label.fInspector.Count(TQDChange::chEditInspect), c.opens ? 1 : 0);
        // The editor and number of a row that opens nothing are not checked, so those values in
        // the line's row have no meaning.
        if (!c.opens) continue;
        EXPECT_EQ(label.ChangeVal().fInt1, Ord(c.editor)) << Ord(c.type);
        EXPECT_EQ(label.ChangeVal().fInt2, c.number) << Ord(c.type);
    }
    // A table alone opens its editor, as the cases above show, so it is the second selected item
    // that makes this return false.
    TPressLabel two;
    two.AddToSelection(two.CreateItem(TQDXItemType::itTable), false);
    two.AddToSelection(two.CreateItem(TQDXItemType::itTable), false);
    EXPECT_FALSE(two.DoDblClick());
}

} // namespace
} // namespace qdx::test
