/*
 * Checks which editing action the label ends up with and who hears of it. Each test drives the
 * label with calls such as SetAction, then reads the action back together with two records: the
 * changes received by a recorder attached as editor, and the action and state texts passed to
 * OnInfoMsg. The current action also lives in static state of TAct, so a test can preset or reset
 * it without going through the label. Both records add up over a test, so tests clear them after
 * their preparation when only the last call counts.
 */
#include "act_fixture.h"
#include "editing_fixture.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace qdx::test {
namespace {

using A = TQDXEdAction;

class LabelAction : public ActTest {
protected:
    void SetUp() override {
        ActTest::SetUp();
        fLabel.OnInfoMsg = [this](TQDXBaseLabel*, const QString& aAction, const QString& aState) {
            fInfos.emplace_back(aAction, aState);
        };
        fLabel.Attach(&fEditor);
        // Drops whatever attaching recorded, so the counts in a test start at zero.
        fEditor.fGot.clear();
    }
    // Members are destroyed in reverse order, so fEditor goes before fLabel. Detaching here keeps
    // the label from still holding the recorder at that point.
    void TearDown() override { fLabel.Detach(&fEditor); }

    TEditLabel fLabel;
    TRecorder fEditor{TQDDestUpdate::duEditor};
    std::vector<std::pair<QString, QString>> fInfos;
};

TEST_F(LabelAction, LinkActionChoosesThePolyLinkOnlyForPolylineRouting) {
    // Walks the link types by ordinal, so a type added between these two is covered without
    // changing the test.
    for (int type = Ord(TQDLinkType::ltDirLine); type <= Ord(TQDLinkType::ltRoundCorner); ++type) {
        TAct::Reset();
        fLabel.LinkAction(static_cast<TQDLinkType>(type));
        EXPECT_EQ(TAct::fCurLinkType, static_cast<TQDLinkType>(type));
        EXPECT_EQ(fLabel.GetAction(),
                  type == Ord(TQDLinkType::ltPolyline) ? A::eaPolyLink : A::eaLink)
            << type;
    }
}

TEST_F(LabelAction, FlowActionStoresTheShapeAndStartsTheFlowAction) {
    fLabel.FlowAction(TQDXFlowType::ftDecision);
    EXPECT_EQ(TAct::fCurFlowType, TQDXFlowType::ftDecision);
    EXPECT_EQ(fLabel.GetAction(), A::eaFlow);
    EXPECT_EQ(fLabel.GetState(), TQDXEdState::edPickFirst);
}

TEST_F(LabelAction, ANewActionTellsTheEditorAndTheHostOnce) {
    fLabel.SetAction(A::eaLine);
    // Asks for the action that is already set; this must add neither a cursor change nor a
    // message.
    fLabel.SetAction(A::eaLine);
    EXPECT_EQ(fEditor.Count(TQDChange::chCursor), 1);
    ASSERT_EQ(fInfos.size(), 1u);
    EXPECT_EQ(fInfos[0].first, QStringLiteral("Draw Line"));
    EXPECT_EQ(fInfos[0].second, QStringLiteral("Select first point"));
    EXPECT_EQ(fLabel.Info().aAction, QStringLiteral("Draw Line"));
}

TEST_F(LabelAction, EditingTextNeedsATextFirstInTheSelection) {
    struct TCase {
        TQDXItemType selected; // itUndefined: nothing selected
        A result;
    };
    const std::vector<TCase> cases = {{TQDXItemType::itUndefined, A::eaSelection},
                                      {TQDXItemType::itPara, A::eaSelection},
                                      {TQDXItemType::itText, A::eaEdText},
                                      {TQDXItemType::itRichText, A::eaEdText}};
    for (const TCase& c : cases) {
        // Starting from eaLine shows that a refused text edit falls back to eaSelection and does
        // not leave the earlier action in place.
        TAct::SetCurAction(A::eaLine);
        fLabel.ClearSelection(false);
        if (c.selected != TQDXItemType::itUndefined)
            fLabel.AddToSelection(fLabel.AddItem(c.selected), false);
        fLabel.SetAction(A::eaEdText);
        EXPECT_EQ(fLabel.GetAction(), c.result) << Ord(c.selected);
    }
}

TEST_F(LabelAction, ChoosingASymbolAsksForOneEveryTime) {
    // Unlike the line action above, repeating this one is not ignored: both calls send
    // chSelSymbol. The message still comes once, and chCursor is not sent at all.
    fLabel.SetAction(A::eaSymbol);
    fLabel.SetAction(A::eaSymbol);
    EXPECT_EQ(fLabel.GetAction(), A::eaSymbol);
    EXPECT_EQ(fEditor.Count(TQDChange::chSelSymbol), 2);
    EXPECT_EQ(fEditor.Count(TQDChange::chCursor), 0);
    EXPECT_EQ(fInfos.size(), 1u);
}

TEST_F(LabelAction, RepeatingASymbolWithoutALibrarySymbolAsksForOne) {
    fLabel.SetAction(A::eaSymbol);
    TAct::Reset(); // placed
    fEditor.fGot.clear();
    // The repeated action must be remembered apart from the current one, since it comes back after
    // the reset.
    fLabel.LastAction();
    EXPECT_EQ(fLabel.GetAction(), A::eaSymbol);
    EXPECT_EQ(fEditor.Count(TQDChange::chSelSymbol), 1);
    EXPECT_EQ(fEditor.Count(TQDChange::chSelect), 1); // the selection was cleared
}

TEST_F(LabelAction, ResetActionClearsTheSelectionQuietly) {
    fLabel.SetAction(A::eaRectangle);
    TPlainItem* item = fLabel.AddItem(TQDXItemType::itLine);
    fLabel.AddToSelection(item, false);
    fEditor.fGot.clear();
    fInfos.clear();
    fLabel.ResetAction();
    EXPECT_EQ(fLabel.GetAction(), A::eaSelection);
    EXPECT_EQ(fLabel.GetSelectionCount(), 0);
    // A quiet clear sends no chSelect, in contrast to LastAction above; chSelCur is the one sign
    // of the reset.
    EXPECT_EQ(fEditor.Count(TQDChange::chSelect), 0);
    EXPECT_EQ(fEditor.Count(TQDChange::chSelCur), 1);
    ASSERT_EQ(fInfos.size(), 1u);
    EXPECT_EQ(fInfos[0].first, QStringLiteral("Selection"));
}

TEST_F(LabelAction, InfoEventWaitsForAnEditorWhenAsked) {
    fLabel.Detach(&fEditor);
    fLabel.SetAction(A::eaLine);
    EXPECT_TRUE(fInfos.empty());
    // With false the message goes out although no editor is attached. TearDown then detaches the
    // same recorder a second time, which Detach has to accept.
    fLabel.FireInfoEvent(false);
    EXPECT_EQ(fInfos.size(), 1u);
}

TEST_F(LabelAction, DraggingACurvePointAlsoRefreshesTheInspectedPoint) {
    TRecorder inspector(TQDDestUpdate::duInspector);
    fLabel.Attach(&inspector);
    for (TQDXMoveType move : {TQDXMoveType::mtBezier, TQDXMoveType::mtPolyPoint,
                              TQDXMoveType::mtPoint, TQDXMoveType::mtObjects}) {
        inspector.fGot.clear();
        TAct::SetMove(move, 1);
        fLabel.FireInfoEvent(true);
        const bool curve = move == TQDXMoveType::mtBezier || move == TQDXMoveType::mtPolyPoint;
        EXPECT_EQ(inspector.Count(TQDChange::chInspectPoint), curve ? 1 : 0) << Ord(move);
    }
    // The inspector is local and dies before the label, so it has to be detached here.
    fLabel.Detach(&inspector);
}

TEST_F(LabelAction, LoadedResetsTheAction) {
    // Gives Loaded an action other than the default to reset.
    TAct::SetCurAction(A::eaArc);
    fLabel.Loaded();
    EXPECT_EQ(fLabel.GetAction(), A::eaSelection);
    EXPECT_EQ(fLabel.Info().aAction, QStringLiteral("Selection"));
    EXPECT_EQ(fInfos.size(), 1u);
}

} // namespace
} // namespace qdx::test
