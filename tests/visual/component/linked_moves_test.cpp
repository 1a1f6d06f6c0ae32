// A flowchart's shape moved, resized and aligned through the label's selection operations: the
// links that follow it are routed by the step itself, so that redo, which routes every link
// from its ends, gives back the very records the step left.

#include "runtime/describe/inspector_types.h"
#include "runtime/editing/act.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo.h"
#include "runtime/model/update_batch.h"
#include "support/hex.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/link.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qdx::vcl {
namespace {

// Item indexes are one-based, so the loop runs from 1 up to and including GetItemsCount(). The
// cast drops the flow shapes, and the links come back in item order. The pointers are not const
// although the label is, because the step test calls CalcValues on them.
std::vector<TQDXLink*> Links(const TQDXLabelVCL& aLabel) {
    std::vector<TQDXLink*> links;
    for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i)
        if (auto* link = dynamic_cast<TQDXLink*>(aLabel.GetItem(i))) links.push_back(link);
    return links;
}

// One hex string of the serialized record per link, in item order. Two results are equal only if
// the number of links, their order and every byte of their records agree. Hex keeps a failed
// comparison readable.
std::vector<std::string> LinkRecords(const TQDXLabelVCL& aLabel) {
    std::vector<std::string> records;
    for (const TQDXLink* link : Links(aLabel))
        records.push_back(test::ToHex(ItemRecord(*link)));
    return records;
}

// Three shapes, A above left, B (wider) to the right and C below, joined A to B by a step link, B
// to C by an arc link and C to A by a polyline link through two points.
class LinkedMovesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        fLabel.SetEditorMode(TQDXEditorMode::emFlowChart);
        fLabel.Measure()->SetLabelSizeMM(100, 100);
        // The tests walk back and forth through Undo and Redo, so the label has to record its
        // changes.
        fLabel.SetOptions({TQDXLabelOption::loUniqueID, TQDXLabelOption::loUndoRedo});
        // The batch lives until SetUp returns, so all three shapes and all three links are added
        // inside it.
        TQDXUpdateBatch batch(fLabel, true);
        fA = TQDXFactory::AddBaseFlow(&fLabel, 10000, 10000, 20000, 12000, TQDXFlowType::ftProcess);
        fB =
            TQDXFactory::AddBaseFlow(&fLabel, 55000, 40000, 26000, 16000, TQDXFlowType::ftDecision);
        fC = TQDXFactory::AddBaseFlow(&fLabel, 10000, 70000, 20000, 12000,
                                      TQDXFlowType::ftTerminator);
        // Links name their ends by InID, so the shapes have to exist before the links are added.
        fAB = TQDXFactory::AddBaseLink(&fLabel, fA->InID(), fB->InID(), 7, 15,
                                       TQDLinkType::ltStepLineTwoPto);
        fBC = TQDXFactory::AddBaseLink(&fLabel, fB->InID(), fC->InID(), 11, 3, TQDLinkType::ltArc);
        // This link is not kept in a member because no step addresses it alone. It is still
        // compared, since LinkRecords finds it by walking the items.
        TQDXFactory::AddBasePolyLink(&fLabel, fC->InID(), fA->InID(), 7, 11,
                                     TQDLinkType::ltPolyline, {40000, 80000, 45000, 20000});
    }

    // TAct holds static state, such as the fPos1 that two of the tests write, which would
    // otherwise carry over into the next test.
    void TearDown() override { TAct::Reset(); }

    TQDXLabelVCL fLabel;
    TQDXFlow* fA = nullptr;
    TQDXFlow* fB = nullptr;
    TQDXFlow* fC = nullptr;
    TQDXLink* fAB = nullptr;
    TQDXLink* fBC = nullptr;
};

// Changes a value the way an inspector row does: the number travels as "ext" in a JSON object, and
// the row and position say which value of the selection it replaces.
void Typed(TQDXLabelVCL& aLabel, TQDXInsTypeBase aRow, int32_t aPos, double aMM) {
    TJsonObject value = TJsonObject::object();
    value["ext"] = aMM;
    aLabel.UpdateProp(TQDXInsProp::ipFloat, kKindBase, Ord(aRow), aPos, value);
}

// One row of the table below. The name is also the suffix of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct TStep {
    const char* name;
    // Whether B's two links are selected with it.
    bool withLinks;
    // The shapes come in as arguments because the table is built before any fixture exists, so a
    // lambda has nothing to capture.
    std::function<void(TQDXLabelVCL&, TQDXFlow* aA, TQDXFlow* aB)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of TStep.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const TStep& aStep, std::ostream* aOut) {
    *aOut << aStep.name;
}

// WithParamInterface adds only GetParam, so the chart fixture can stay a plain test fixture that
// the unparameterized test below shares.
class LinkedMoveSteps : public LinkedMovesTest, public ::testing::WithParamInterface<TStep> {};

// The selection is set through the API item by item, without the link list a click fills.
TEST_P(LinkedMoveSteps, LeaveTheLinksRoutedAsRedoRoutesThem) {
    const TStep& step = GetParam();
    // Drops what SetUp recorded. The undo loop below runs until nothing is left, and without this
    // it would go on past the finished chart and take the shapes and links away too.
    fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    const std::vector<std::string> saved = LinkRecords(fLabel);
    fLabel.AddToSelection(fB, false);
    if (step.withLinks) {
        fLabel.AddToSelection(fAB, false);
        fLabel.AddToSelection(fBC, false);
    }
    step.make(fLabel, fA, fB);
    // The first records were taken before anything was selected, so the selection is cleared to
    // compare like with like.
    fLabel.ClearSelection(false);
    const std::vector<std::string> stepped = LinkRecords(fLabel);
    // A step that moved no link would pass the remaining comparisons without proving anything.
    EXPECT_NE(stepped, saved) << "the links did not follow B";

    // Routes every link afresh. If the step already routed them from their final ends, this
    // changes no byte.
    for (TQDXLink* link : Links(fLabel))
        link->CalcValues(2);
    EXPECT_EQ(LinkRecords(fLabel), stepped) << "the step left a link unrouted";
    // A loop, because a step may leave more than one undo entry. If it left none, the comparison
    // after the loop fails, since the stepped records differ from the saved ones.
    while (!fLabel.IsUndoEmpty())
        fLabel.Undo();
    EXPECT_EQ(LinkRecords(fLabel), saved);
    while (!fLabel.IsRedoEmpty())
        fLabel.Redo();
    EXPECT_EQ(LinkRecords(fLabel), stepped);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkedMoveSteps,
    ::testing::Values(TStep{"LeftSideByShiftLeft", true,
                            [](TQDXLabelVCL& l, TQDXFlow*, TQDXFlow*) {
                                l.MoveSize(-6, TQDXMoveOpt::moLeft, false, true);
                            }},
                      TStep{"BottomSideByShiftDown", false,
                            [](TQDXLabelVCL& l, TQDXFlow*, TQDXFlow*) {
                                l.MoveSize(4, TQDXMoveOpt::moBottom, false, true);
                            }},
                      TStep{"WidthTyped", true,
                            [](TQDXLabelVCL& l, TQDXFlow*, TQDXFlow*) {
                                Typed(l, TQDXInsTypeBase::iyWidthHeight, 1, 7);
                            }},
                      TStep{"CornerTyped", false,
                            [](TQDXLabelVCL& l, TQDXFlow*, TQDXFlow*) {
                                Typed(l, TQDXInsTypeBase::iyTwoPoint, 1, 40);
                            }},
                      TStep{"MovedByArrowKeys", true,
                            [](TQDXLabelVCL& l, TQDXFlow*, TQDXFlow*) {
                                l.MoveSelection(-6, 3, false, true);
                            }},
                      TStep{"MovedByADrag", false,
                            [](TQDXLabelVCL& l, TQDXFlow*, TQDXFlow*) {
                                l.MoveBaseSelection(-6000, 3000, false, true);
                            }},
                      TStep{"CornerGripDragged", true,
                            [](TQDXLabelVCL& l, TQDXFlow*, TQDXFlow*) {
                                l.MoveBaseSize(3000, 2000, -1, -1, TQDXMoveOpt::moBotRight, false,
                                               true);
                            }},
                      TStep{"PointMoved", true,
                            [](TQDXLabelVCL& l, TQDXFlow*, TQDXFlow*) {
                                // fPos1 picks the point that MoveBasePoint moves, so it is set
                                // first. The coordinates are the point's destination and not a
                                // distance, as the arc test below shows.
                                TAct::fPos1 = 1;
                                l.MoveBasePoint(45000, 35000, 0, 0, false, true);
                            }},
                      TStep{"AlignedLeftWithA", false,
                            [](TQDXLabelVCL& l, TQDXFlow* aA, TQDXFlow* aB) {
                                // The test body has already selected B, so the selection is
                                // rebuilt with A ahead of it. In the next row B stays first and A
                                // joins after it: in both, the shape named as the model is
                                // selected first.
                                l.ClearSelection(false);
                                l.AddToSelection(aA, false);
                                l.AddToSelection(aB, false);
                                l.AlignObjects(TQDXObjectAlign::oaLeft);
                            }},
                      TStep{"SameWidthAsB", true,
                            [](TQDXLabelVCL& l, TQDXFlow* aA, TQDXFlow*) {
                                l.AddToSelection(aA, false);
                                l.SameWidth();
                            }},
                      // Mended: B's own setters left its links on their old routes, which redo
                      // then routed otherwise.
                      TStep{"OwnPointXSet", false,
                            [](TQDXLabelVCL&, TQDXFlow*, TQDXFlow* aB) { aB->SetPointX(1, 45); }},
                      TStep{"OwnPointYSet", false,
                            [](TQDXLabelVCL&, TQDXFlow*, TQDXFlow* aB) { aB->SetPointY(2, 70); }},
                      TStep{"OwnWidthSet", true,
                            [](TQDXLabelVCL&, TQDXFlow*, TQDXFlow* aB) { aB->SetWidth(12); }},
                      TStep{"OwnHeightSet", false,
                            [](TQDXLabelVCL&, TQDXFlow*, TQDXFlow* aB) { aB->SetHeight(30); }},
                      TStep{"OwnBaseWidthSet", false,
                            [](TQDXLabelVCL&, TQDXFlow*, TQDXFlow* b) { b->SetBaseWidth(12000); }}),
    [](const auto& info) { return std::string(info.param.name); });

// An arc link's curve point moved as a point of the selection: the arc follows it at once, as
// it does when the curve grip is dragged and as redo brings it back.
TEST_F(LinkedMovesTest, ArcPointMovedAsAPointTakesItsArcAlong) {
    fLabel.Clear(TQDXClearOpts{TQDXClearOpt::cleUndoRedo}, false);
    const QByteArray saved = ItemRecord(*fBC);
    fLabel.SetSelection(fBC, TQDXItemState::isSelected);
    TAct::fPos1 = 1;
    fLabel.MoveBasePoint(40000, 90000, 0, 0, false, false);
    fLabel.ClearSelection(false);
    const QByteArray moved = ItemRecord(*fBC);
    EXPECT_EQ(fBC->GetLinkPoint(1).X, 40000);
    EXPECT_EQ(fBC->GetLinkPoint(1).Y, 90000);
    // Routing again must leave the record as the move left it, which shows that the arc was
    // already updated along with its point.
    fBC->CalcValues(2);
    EXPECT_EQ(test::ToHex(ItemRecord(*fBC)), test::ToHex(moved));
    // A single Undo has to restore the whole record, so the point and its arc must have been
    // recorded as one change.
    fLabel.Undo();
    EXPECT_EQ(test::ToHex(ItemRecord(*fBC)), test::ToHex(saved));
    fLabel.Redo();
    EXPECT_EQ(test::ToHex(ItemRecord(*fBC)), test::ToHex(moved));
}

} // namespace
} // namespace qdx::vcl
