/*
 * Checks when a label tells its attached views about a change and which views hear of it. The
 * tests mainly build a label with three recorders, make changes and compare the codes and payloads
 * received with the expected lists. Between BeginUpdate and EndUpdate, a visible item's repaints
 * and recalculations are held back, and the end settles them with a single notice or none. Outside
 * a batch the same calls act at once. Further tests cover the end of a read, the routing of codes
 * by view kind, attaching and detaching, and state flags set from two threads.
 */
#include "label_fixture.h"
#include "runtime/model/layer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace qdx::test {
namespace {

using Codes = std::vector<TQDChange>;

// A label with one item and an editor, an inspector and a preview attached.
struct Watched {
    // The label has to stay the first member: members are initialised in declaration order, and
    // the item below is created from it.
    TTestLabel label;
    TTestItem* item = label.AddItem(TQDXItemType::itRectangle);
    TRecorder editor{TQDDestUpdate::duEditor};
    TRecorder inspector{TQDDestUpdate::duInspector};
    TRecorder preview{TQDDestUpdate::duPreview};

    Watched() {
        label.Attach(&editor);
        label.Attach(&inspector);
        label.Attach(&preview);
        // Attaching an editor sends it chLabelDef, which would otherwise head each list the tests
        // compare. The inspector and the preview are sent nothing on attaching, so they need no
        // clearing.
        editor.fGot.clear();
    }
};

TEST(LabelBatch, ItemChangesInsideABatchSendOneRepaintOrNone) {
    struct Case {
        bool paint;
        Codes editor;
    };
    for (const Case& c : {Case{false, {}}, Case{true, {TQDChange::chPaint}}}) {
        Watched w;
        w.label.BeginUpdate(c.paint);
        w.item->StateUpdate();
        w.item->SetColor(0xFF0000FF);
        w.item->StateCalc();
        // Three changes have been made by now, two repaints or property changes and one
        // recalculation, and none may reach a view before the batch ends.
        EXPECT_TRUE(w.editor.fGot.empty());
        w.label.EndUpdate();

        EXPECT_EQ(w.editor.Codes(), c.editor);
        EXPECT_EQ(w.preview.Codes(), c.editor);
        EXPECT_TRUE(w.inspector.fGot.empty());
        // The quiet batch leaves the list empty, so index 0 exists only in the painting case.
        if (c.paint) {
            EXPECT_EQ(w.editor.fGot[0].second.fInt1, 1);
        }
        // A flag left standing here would make the next change look like part of a batch that is
        // already over.
        EXPECT_FALSE(w.label.Update());
        EXPECT_FALSE(w.label.HasState(TQDXLabelState::lsUpdating));
        EXPECT_FALSE(w.label.HasState(TQDXLabelState::lsUpdate));
    }
}

TEST(LabelBatch, ASheetChangeInsideABatchSendsOneMeasureAndNoRepaint) {
    Watched w;
    w.label.BeginUpdate(true);
    // The measure is sent on both sides of an item repaint. The end must fold the repeat and the
    // repaint into one chMeasure, although the batch was opened with painting on.
    w.label.ChangeValue(TQDChange::chMeasure);
    w.item->StateUpdate();
    w.label.ChangeValue(TQDChange::chMeasure);
    EXPECT_TRUE(w.editor.fGot.empty());
    w.label.EndUpdate();

    EXPECT_EQ(w.editor.Codes(), Codes{TQDChange::chMeasure});
    EXPECT_EQ(w.preview.Codes(), Codes{TQDChange::chMeasure});
    EXPECT_TRUE(w.inspector.fGot.empty());
    // The sender gave no payload, so the label fills in these two numbers itself. They are the
    // same pair that chLabelDef carries to a newly attached editor.
    EXPECT_EQ(w.editor.fGot[0].second.fInt1, 60000);
    EXPECT_EQ(w.editor.fGot[0].second.fInt2, 35000);
}

TEST(LabelBatch, AnItemChangedTwiceIsRecalculatedOnceAtTheEnd) {
    Watched w;
    TTestItem* other = w.label.AddItem();
    w.label.BeginUpdate(true);
    // Queuing the same item twice must leave one entry, so its count ends at 1 rather than 2,
    // while the second item still gets a calculation of its own. The two together cause one
    // repaint, not two.
    w.item->StateCalc();
    w.item->StateCalc();
    other->StateCalc();
    EXPECT_EQ(w.item->fCalcs, 0);
    w.label.EndUpdate();
    EXPECT_EQ(w.item->fCalcs, 1);
    EXPECT_EQ(other->fCalcs, 1);
    EXPECT_EQ(w.editor.Count(TQDChange::chPaint), 1);
}

TEST(LabelBatch, AHiddenItemIsRecalculatedAtOnceWithoutARepaint) {
    Watched w;
    // With lopPrint alone the item no longer shows in the editor. The editor's list is not cleared
    // after this call, so the last check also requires SetOptions itself to send the editor
    // nothing.
    w.item->SetOptions({TQDLayerOp::lopPrint});
    w.label.BeginUpdate(true);
    w.item->StateCalc();
    EXPECT_EQ(w.item->fCalcs, 1);
    w.label.EndUpdate();
    EXPECT_TRUE(w.editor.fGot.empty());
}

// The editor draws only what shows, the preview what prints: a change to an item hidden in the
// editor, by its own options or its layer's, repaints the previews alone when the item prints,
// at a batch's end (unless the batch paints nothing) or, between batches, at once.
TEST(LabelBatch, AHiddenItemThatPrintsRepaintsThePreviewsOnly) {
    struct Case {
        const char* what;
        TQDLayerOpts options;
        bool ownOptions; // else its layer's
        bool calc;       // StateCalc, else StateUpdate
        enum { kBatch, kQuietBatch, kBetween } when;
        int previewPaints;
    };
    const TQDLayerOpts printed{TQDLayerOp::lopPrint};
    // In the second row the item's own options hide it and StateCalc runs inside a painting batch:
    // fCalcs is 1 at once, the preview stays silent until EndUpdate and then gets one chPaint. The
    // fourth row differs from the first only in the batch's paint flag, which brings the preview's
    // count down to 0.
    const Case cases[] = {
        {"hidden item, repaint in a batch", printed, true, false, Case::kBatch, 1},
        {"hidden item, recalculation in a batch", printed, true, true, Case::kBatch, 1},
        {"hidden layer, repaint in a batch", printed, false, false, Case::kBatch, 1},
        {"hidden item, batch that paints nothing", printed, true, false, Case::kQuietBatch, 0},
        {"hidden item, between batches", printed, true, true, Case::kBetween, 1},
        {"hidden layer, between batches", printed, false, false, Case::kBetween, 1},
        {"hidden item, not printed", {}, true, true, Case::kBatch, 0},
        {"hidden layer, not printed", {}, false, false, Case::kBetween, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Watched w;
        if (c.ownOptions) {
            w.item->SetOptions(c.options);
        } else {
            TQDXLayer* layer = w.label.AddLayer();
            layer->SetOptions(c.options);
            w.item->SetLayer(layer);
        }
        // Changing options or layers may itself notify the views, so the lists start empty only
        // from here.
        for (TRecorder* view : {&w.editor, &w.inspector, &w.preview})
            view->fGot.clear();
        // The argument is the paint flag: true for kBatch, false for kQuietBatch. For kBetween no
        // batch is opened, and none is ended below.
        if (c.when != Case::kBetween) w.label.BeginUpdate(c.when == Case::kBatch);
        if (c.calc)
            w.item->StateCalc();
        else
            w.item->StateUpdate();
        if (c.when != Case::kBetween) {
            EXPECT_TRUE(w.preview.fGot.empty());
            w.label.EndUpdate();
        }
        EXPECT_EQ(w.preview.Count(TQDChange::chPaint), c.previewPaints);
        // Comparing the size with the same number as the count shows that the preview received
        // repaints and nothing else.
        EXPECT_EQ(w.preview.fGot.size(), static_cast<size_t>(c.previewPaints));
        EXPECT_TRUE(w.editor.fGot.empty());
        EXPECT_TRUE(w.inspector.fGot.empty());
        // Recalculated at once, as before, whether or not it prints.
        EXPECT_EQ(w.item->fCalcs, c.calc ? 1 : 0);
    }
}

TEST(LabelBatch, BatchesDoNotNest) {
    Watched w;
    w.label.BeginUpdate(true);
    w.label.BeginUpdate(true);
    w.item->StateCalc();
    // Begins are not counted: this one end closes both. With a nesting counter lsUpdating would
    // still be set here and the repaint would still be waiting.
    w.label.EndUpdate();
    EXPECT_EQ(w.editor.Codes(), Codes{TQDChange::chPaint});
    EXPECT_EQ(w.item->fCalcs, 1);
    EXPECT_FALSE(w.label.HasState(TQDXLabelState::lsUpdating));

    // The second end finds nothing left to settle.
    w.label.EndUpdate();
    EXPECT_EQ(w.editor.Codes(), Codes{TQDChange::chPaint});
}

TEST(LabelBatch, AfterASelectionChangeItemChangesRepaintAtOnce) {
    Watched w;
    w.label.AddToSelection(w.item, false);
    w.label.EndUpdateSelection();
    // The selection's end sends chSelect before chPaint, and the comparison holds that order.
    EXPECT_EQ(w.editor.Codes(), (Codes{TQDChange::chSelect, TQDChange::chPaint}));
    w.editor.fGot.clear();

    w.item->StateUpdate();
    w.item->StateCalc();
    // No batch is open, so the two changes are not merged: each gives its own chPaint.
    EXPECT_EQ(w.editor.Codes(), (Codes{TQDChange::chPaint, TQDChange::chPaint}));
    EXPECT_EQ(w.editor.fGot[0].second.fInt1, 1);
    EXPECT_EQ(w.item->fCalcs, 1);

    // Until the next batch begins.
    w.label.BeginUpdate(false);
    // The batch was begun without painting, so this change is swallowed and the editor's count
    // stays at the 2 from before.
    w.item->StateUpdate();
    w.label.EndUpdate();
    EXPECT_EQ(w.editor.Count(TQDChange::chPaint), 2);
}

// Mended: the preview's copies queued their recalculation and were freed with the preview list
// while still queued; the next batch's end calculated the freed copies.
TEST(LabelBatch, AnItemFreedWhileQueuedLeavesTheQueue) {
    Watched w;
    w.label.BeginUpdate(true);
    // There is no delete for this item here: it belongs to the label's preview list, and the Clear
    // below frees it while its recalculation is still queued.
    auto* copy = new TTestItem(&w.label, TQDXItemType::itFlow, true);
    copy->StateCalc();
    w.item->StateCalc();
    w.label.Clear(TQDXClearOpts{TQDXClearOpt::clePreview}, false);
    ASSERT_EQ(w.label.GetPreviewCount(), 0);
    // If Clear left the copy's entry in the queue, this call would use freed memory. The ordinary
    // item queued after it must still be calculated.
    w.label.EndUpdate();
    EXPECT_EQ(w.item->fCalcs, 1);
}

// Mended: between batches a change waited in the queue until some later batch ended.
TEST(LabelBatch, AChangeBetweenBatchesIsCalculatedAndPaintedAtOnce) {
    Watched w;
    // An empty batch runs first, so that the change below meets the state a finished batch leaves
    // behind, not that of a label that has had none.
    w.label.BeginUpdate(true);
    w.label.EndUpdate();
    w.editor.fGot.clear();
    ASSERT_FALSE(w.label.Update());
    w.item->StateCalc();
    EXPECT_EQ(w.item->fCalcs, 1);
    ASSERT_EQ(w.editor.Codes(), Codes{TQDChange::chPaint});
    // A repaint that an editor takes as the end of an update, not the start of one.
    EXPECT_EQ(w.editor.fGot[0].second.fInt1, 1);
    w.item->StateUpdate();
    EXPECT_EQ(w.editor.Count(TQDChange::chPaint), 2);
    EXPECT_FALSE(w.label.Update());
    // A later batch finds nothing queued.
    w.label.BeginUpdate(true);
    w.label.EndUpdate();
    EXPECT_EQ(w.item->fCalcs, 1);
}

TEST(LabelBatch, TheScopeGuardClosesTheBatchWhenAnExceptionPasses) {
    Watched w;
    // The guard's destructor runs while the stack unwinds, before the macro catches the exception,
    // so the checks below already see the batch closed. The work queued before the throw is
    // settled, not dropped: one calculation and one repaint.
    EXPECT_THROW(
        {
            TQDXUpdateBatch batch(w.label, true);
            w.item->StateCalc();
            throw std::runtime_error("edit failed");
        },
        std::runtime_error);
    EXPECT_FALSE(w.label.HasState(TQDXLabelState::lsUpdating));
    EXPECT_EQ(w.item->fCalcs, 1);
    EXPECT_EQ(w.editor.Codes(), Codes{TQDChange::chPaint});
}

TEST(LabelBatch, ReadEndsWithUnitsThenMeasureAndAPasteKeepsTheNextNumber) {
    struct Case {
        bool paste;
        bool units;
        Codes sent;
    };
    // A load first clears the document it replaces.
    for (const Case& c : {Case{false,
                               true,
                               {TQDChange::chClearSelect, TQDChange::chSelect, TQDChange::chUnits,
                                TQDChange::chMeasure}},
                          Case{true, false, {TQDChange::chMeasure}}}) {
        TTestLabel label;
        label.AddItem();
        TRecorder editor(TQDDestUpdate::duEditor);
        label.Attach(&editor);
        // Cleared before BeginRead, so the expected list also takes in the chClearSelect and
        // chSelect that come from emptying the old document.
        editor.fGot.clear();
        label.BeginRead(c.paste);
        EXPECT_FALSE(label.Options().Contains(TQDXLabelOption::loUndoRedo));
        // Read after BeginRead, so that whatever the clearing does to the number stays out of the
        // comparison. From here to EndRead a load moves it up by one and a paste leaves it alone.
        const int32_t before = label.MaxID();
        label.EndRead(c.units);

        EXPECT_EQ(editor.Codes(), c.sent);
        EXPECT_EQ(label.MaxID(), c.paste ? before : before + 1);
        EXPECT_TRUE(label.Options().Contains(TQDXLabelOption::loUndoRedo));
        EXPECT_FALSE(label.HasState(TQDXLabelState::lsReading));
    }
}

// Receivers of each change code by view kind: editor, inspector, preview, symbol view.
struct RouteCase {
    TQDChange change;
    // The symbol view has no column, because the test expects its list to stay empty for each code
    // in the table.
    bool editor, inspector, preview;
};

class LabelRouting : public ::testing::TestWithParam<RouteCase> {};

TEST_P(LabelRouting, EachCodeReachesOnlyItsViews) {
    const RouteCase& c = GetParam();
    Watched w;
    TRecorder symbols(TQDDestUpdate::duSymbol);
    w.label.Attach(&symbols);
    w.label.ChangeValue(c.change);
    EXPECT_EQ(w.editor.Count(c.change), c.editor ? 1 : 0);
    EXPECT_EQ(w.inspector.Count(c.change), c.inspector ? 1 : 0);
    EXPECT_EQ(w.preview.Count(c.change), c.preview ? 1 : 0);
    EXPECT_TRUE(symbols.fGot.empty());
}

using enum TQDChange;
// The chMeasure row reads true, false, true: editor and preview count one each, the inspector
// none. The chEndInspect row is false throughout, so none of the views gets it. Test names are
// built from the code's number and must be unique, so a code can have just one row.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelRouting,
    ::testing::Values(
        RouteCase{chLabelDef, true, false, false}, RouteCase{chBackSurf, true, false, false},
        RouteCase{chAligns, true, false, false}, RouteCase{chMeasure, true, false, true},
        RouteCase{chPropItem, true, true, false}, RouteCase{chUnits, true, false, false},
        RouteCase{chPaint, true, false, true}, RouteCase{chDraw, true, false, true},
        RouteCase{chSelect, true, true, false}, RouteCase{chScrollSelect, true, true, false},
        RouteCase{chClearSelect, true, false, false}, RouteCase{chCursor, true, false, false},
        RouteCase{chSelCur, true, false, false}, RouteCase{chInspect, false, true, false},
        RouteCase{chEditInspect, false, true, false}, RouteCase{chEndInspect, false, false, false},
        RouteCase{chInspectPoint, false, true, false}, RouteCase{chText, true, true, false},
        RouteCase{chChText, true, true, false}, RouteCase{chPickSel, true, false, false},
        RouteCase{chSelSymbol, true, false, false}),
    [](const auto& info) { return "code" + std::to_string(Ord(info.param.change)); });

TEST(LabelRoutingState, InspectorsSkipDragPreviewsAndInteractiveScrolls) {
    Watched w;
    for (int i = 0; i < 3; ++i)
        w.label.AddToSelection(w.label.AddItem(), false);
    w.label.SetMultiDragPreview(true);
    // The routing table sends this code to inspectors; the drag preview set above is what holds it
    // back here.
    w.label.ChangeValue(TQDChange::chPropItem);
    EXPECT_EQ(w.editor.Count(TQDChange::chPropItem), 1);
    EXPECT_EQ(w.inspector.Count(TQDChange::chPropItem), 0);

    w.label.SetEditorModeField(TQDXEditorMode::emInteractive);
    w.label.ChangeValue(TQDChange::chScrollSelect);
    EXPECT_EQ(w.editor.Count(TQDChange::chScrollSelect), 1);
    EXPECT_EQ(w.inspector.Count(TQDChange::chScrollSelect), 0);
}

TEST(LabelRoutingState, EditInspectCarriesThePayloadItsSenderStored) {
    Watched w;
    // The payload has to be stored before ChangeValue is called, since that call passes on what it
    // finds. For chMeasure the label supplies the numbers itself.
    w.label.ChangeVal() = TQDChangeValue{4, 5, 1.5f, true, "text"};
    w.label.ChangeValue(TQDChange::chEditInspect);
    ASSERT_EQ(w.inspector.fGot.size(), 1u);
    EXPECT_EQ(w.inspector.fGot[0].second.fStr, "text");
    EXPECT_EQ(w.inspector.fGot[0].second.fInt2, 5);
}

TEST(LabelObservers, ANewEditorAloneIsSentTheLabelDefinition) {
    Watched w;
    TRecorder second(TQDDestUpdate::duEditor);
    w.label.Attach(&second);
    EXPECT_EQ(second.Codes(), Codes{TQDChange::chLabelDef});
    EXPECT_EQ(second.fGot[0].second.fInt1, 60000);
    EXPECT_EQ(second.fGot[0].second.fInt2, 35000);
    EXPECT_TRUE(w.editor.fGot.empty());
    EXPECT_TRUE(w.inspector.fGot.empty());

    // Attaching twice or attaching nothing changes nothing.
    w.label.Attach(&second);
    w.label.Attach(nullptr);
    EXPECT_EQ(second.fGot.size(), 1u);
    w.label.Refresh();
    // A view listed twice would count two repaints here, so this also proves that the second
    // Attach was ignored.
    EXPECT_EQ(second.Count(TQDChange::chPaint), 1);
}

TEST(LabelObservers, ADetachedViewIsSentNothing) {
    Watched w;
    w.label.Detach(&w.editor);
    // A removal notice for a null pointer must leave the remaining views attached: the preview
    // still gets its repaint from Refresh.
    w.label.Notification(nullptr, TQDXBaseLabel::TOperation::opRemove);
    w.label.Refresh();
    EXPECT_TRUE(w.editor.fGot.empty());
    EXPECT_EQ(w.preview.Count(TQDChange::chPaint), 1);
}

TEST(LabelStates, ThePrintThreadsFlagDoesNotLoseTheInterfacesFlags) {
    TTestLabel label;
    // Both threads change the same set of flags. If adding or removing were a plain read followed
    // by a write, one thread could write back a stale copy and undo the other's change. Each
    // thread ends by adding one flag, so the final set is known whatever the interleaving.
    std::thread printer([&] {
        for (int i = 0; i < 20000; ++i) {
            label.AddState(TQDXLabelState::lsPrint);
            label.RemoveState(TQDXLabelState::lsPrint);
        }
        label.AddState(TQDXLabelState::lsPrint);
    });
    for (int i = 0; i < 20000; ++i) {
        label.AddState(TQDXLabelState::lsUpdate);
        label.RemoveState(TQDXLabelState::lsUpdate);
    }
    label.AddState(TQDXLabelState::lsUpdating);
    // The join has to come before the comparison, or the printer's last AddState might not have
    // happened yet.
    printer.join();
    EXPECT_EQ(label.States(),
              (TQDXLabelStateOptions{TQDXLabelState::lsPrint, TQDXLabelState::lsUpdating}));
    // Ordinals above 15 are ignored.
    label.AddState(static_cast<TQDXLabelState>(16));
    EXPECT_EQ(
        label.States().ToBits(),
        TQDXLabelStateOptions({TQDXLabelState::lsPrint, TQDXLabelState::lsUpdating}).ToBits());
}

} // namespace
} // namespace qdx::test
