// Edits of whole items: what an inspector row changes is one undo step that gives the items
// their records back, whichever setters the row goes through.

#include "update_prop_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/items/link.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/update_batch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qdx::test {
namespace {

// Rows whose setters record a command of their own and rows whose setters record none: each
// edit is one step, and its Undo gives the record back to the very item; deleted after it, the
// item comes back as it went.
TEST(UpdatePropUndo, EveryRowIsOneStepWhetherItsSetterRecordsOrNot) {
    struct TCase {
        const char* name;
        TQDXItemType kind;
        TQDXInsTypeBase type;
        TQDXInsProp prop;
        int pos;
        TJsonObject value;
    };
    const TCase cases[] = {
        {"pen width, recorded by its setter", TQDXItemType::itRectangle, TQDXInsTypeBase::iyBorder,
         TQDXInsProp::ipFloat, 1, ExtValue(0.5)},
        {"X1, recorded by its setter", TQDXItemType::itRectangle, TQDXInsTypeBase::iyTwoPoint,
         TQDXInsProp::ipFloat, 1, ExtValue(12)},
        {"a text's font height, not recorded", TQDXItemType::itText, TQDXInsTypeBase::iyFont,
         TQDXInsProp::ipFloat, 1, ExtValue(8)},
        {"a text's horizontal padding, not recorded", TQDXItemType::itText,
         TQDXInsTypeBase::iyPadding, TQDXInsProp::ipFloat, 1, ExtValue(2)},
        {"a paragraph's alignment, not recorded", TQDXItemType::itPara,
         TQDXInsTypeBase::iyAlignHorzVert, TQDXInsProp::ipAlignHorzVert, 1, IntValue(2)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TUpdateLabel label;
        TQDXBaseItem* item = nullptr;
        {
            // Made and settled in one step, as the tool bar makes it.
            TQDXUpdateBatch batch(label, true);
            item = label.AddSelected(c.kind);
            item->StateCalc();
        }
        const size_t undo = label.UndoCount();
        const QByteArray before = Record(*item);

        ASSERT_TRUE(label.Base(c.type, c.prop, c.pos, c.value));
        const QByteArray after = Record(*item);
        ASSERT_NE(after, before);
        EXPECT_EQ(label.UndoCount(), undo + 1);

        label.Undo();
        EXPECT_EQ(label.GetItem(1), item);
        EXPECT_EQ(Record(*item), before);
        EXPECT_EQ(label.UndoCount(), undo);
        label.Redo();
        EXPECT_EQ(Record(*item), after);

        label.ClearSelection(false);
        label.DeleteItem(item, true);
        label.Undo();
        ASSERT_EQ(label.GetItemsCount(), 1);
        EXPECT_EQ(Record(*label.GetItem(1)), after);
    }
}

// Every selected item's change is part of the one step.
TEST(UpdatePropUndo, AnEditOfSeveralSelectedItemsIsOneStep) {
    TUpdateLabel label;
    TQDXBaseItem* first = label.AddSelected(TQDXItemType::itRectangle);
    TQDXBaseItem* second = label.AddSelected(TQDXItemType::itEllipse, {{50000, 50000}});
    label.SealUndo();
    const QByteArray firstBefore = Record(*first), secondBefore = Record(*second);

    label.Base(TQDXInsTypeBase::iyBorder, TQDXInsProp::ipFloat, 1, ExtValue(0.7));
    ASSERT_NE(Record(*first), firstBefore);
    ASSERT_NE(Record(*second), secondBefore);

    label.Undo();
    EXPECT_EQ(Record(*first), firstBefore);
    EXPECT_EQ(Record(*second), secondBefore);
}

// A value typed digit by digit is one step, kept from before its first digit; a cell that closes
// on the value it opened with (Escape, or the same value typed again) leaves none, and the step
// to redo that its first digit cut off is there again.
TEST(UpdatePropUndo, ACellIsOneStepAndNoneWhenItClosesAsItOpened) {
    TUpdateLabel label;
    TQDXBaseItem* box = label.AddSelected(TQDXItemType::itRectangle);
    label.SealUndo();
    const size_t undo = label.UndoCount();
    const QByteArray opened = Record(*box);
    const auto typeX1 = [&label](std::initializer_list<double> aValues) {
        label.BeginCellEdit();
        for (const double value : aValues)
            label.Base(TQDXInsTypeBase::iyTwoPoint, TQDXInsProp::ipFloat, 1, ExtValue(value));
        label.EndCellEdit();
    };

    typeX1({1, 12, 12.5});
    EXPECT_FLOAT_EQ(box->GetPointX(1), 12.5);
    EXPECT_EQ(label.UndoCount(), undo + 1);
    label.Undo();
    EXPECT_EQ(Record(*box), opened);

    typeX1({3, 10});
    EXPECT_EQ(Record(*box), opened);
    EXPECT_EQ(label.UndoCount(), undo) << "nothing to undo";
    ASSERT_EQ(label.RedoCount(), 1u);
    label.Redo();
    EXPECT_FLOAT_EQ(box->GetPointX(1), 12.5);
}

// A flowchart shape, selected, linked to a second one.
struct TLinkedFlows {
    TQDXBaseItem* from;
    TQDXBaseItem* to;
    TQDXBaseLink* link;
};

TLinkedFlows LinkedFlows(TUpdateLabel& aLabel) {
    TQDXBaseItem* from = aLabel.AddSelected(TQDXItemType::itFlow);
    TQDXBaseItem* to = aLabel.CreateItem(TQDXItemType::itFlow);
    Place(*to, {{60000, 50000}, {80000, 60000}});
    auto* link = dynamic_cast<TQDXBaseLink*>(aLabel.CreateItem(TQDXItemType::itLink));
    if (link != nullptr) {
        link->SetFromID(from->InID());
        link->SetToID(to->InID());
        link->SetFromIndex(2);
        link->SetToIndex(4);
        link->CalcLinkPoints(true);
    }
    return {from, to, link};
}

// A refused cell takes back what it applied and its step: the steps to redo that its first
// value cut off come back, and the links that follow its selection are those it found.
TEST(UpdatePropUndo, ACellTakenBackKeepsTheStepsToRedoAndTheLinksItFound) {
    TUpdateLabel label;
    const auto [from, to, link] = LinkedFlows(label);
    ASSERT_NE(link, nullptr);
    label.Base(TQDXInsTypeBase::iyTwoPoint, TQDXInsProp::ipFloat, 1, ExtValue(12));
    label.Undo();
    ASSERT_EQ(label.RedoCount(), 1u);
    label.ClearSelection(false);
    label.AddToSelection(from, false);
    ASSERT_EQ(label.GetLinksCount(), 0) << "the host's selection gathers no links";
    const QByteArray opened = Record(*from);

    label.BeginCellEdit();
    label.Base(TQDXInsTypeBase::iyTwoPoint, TQDXInsProp::ipFloat, 1, ExtValue(15));
    ASSERT_EQ(label.RedoCount(), 0u);
    ASSERT_EQ(label.GetLinksCount(), 1) << "the edit routes the links joined to the selection";
    label.TakeBackCellEdit();
    label.EndCellEdit();
    EXPECT_EQ(Record(*from), opened);
    EXPECT_EQ(label.GetLinksCount(), 0);
    EXPECT_EQ(link->State(), TQDXItemState::isNormal);
    ASSERT_EQ(label.RedoCount(), 1u);
    label.Redo();
    EXPECT_FLOAT_EQ(from->GetPointX(1), 12);
}

// Mended: an item that joined the selection while a cell stayed open (a host's selection made
// without its notice) kept the values typed after it joined when the cell was refused. Every
// item the cell's values reached reads back what it held before the first of them, the links
// that follow it too, and the cell leaves no step.
TEST(UpdatePropUndo, ACellTakenBackGivesBackTheItemsThatJoinedItsSelectionOnTheWay) {
    struct TJoin {
        const char* name;
        // The selection the first value found gives way to the new one.
        bool replaces;
    };
    for (const TJoin join :
         {TJoin{"added to the selection", false}, TJoin{"in the selection's place", true}}) {
        SCOPED_TRACE(join.name);
        TUpdateLabel label;
        const auto [from, to, link] = LinkedFlows(label);
        ASSERT_NE(link, nullptr);
        label.SealUndo();
        QByteArray opened;
        label.SaveToStream(opened);
        const size_t undo = label.UndoCount();

        label.BeginCellEdit();
        label.Base(TQDXInsTypeBase::iyTwoPoint, TQDXInsProp::ipFloat, 1, ExtValue(5));
        if (join.replaces) label.ClearSelection(false);
        label.AddToSelection(to, false);
        for (const double value : {52.0, 52.5})
            label.Base(TQDXInsTypeBase::iyTwoPoint, TQDXInsProp::ipFloat, 1, ExtValue(value));
        ASSERT_FLOAT_EQ(to->GetPointX(1), 52.5);
        EXPECT_THROW(
            label.Base(TQDXInsTypeBase::iyTwoPoint, TQDXInsProp::ipFloat, 1, ExtValue(1e12)),
            EQDXError);
        label.TakeBackCellEdit();
        label.EndCellEdit();

        QByteArray after;
        label.SaveToStream(after);
        EXPECT_TRUE(after == opened) << "every item holds what it held as the cell opened";
        EXPECT_FLOAT_EQ(from->GetPointX(1), 10);
        EXPECT_FLOAT_EQ(to->GetPointX(1), 60);
        EXPECT_EQ(label.UndoCount(), undo) << "the cell leaves no step";
    }
}

// Mended: a dimension brought back by the Undo of its deletion took the active style, not its
// own. Read back into the same item by an inspector edit's Undo, it keeps its own too.
TEST(UpdatePropUndo, ADimensionReadBackFromItsRecordKeepsItsStyle) {
    TUpdateLabel label;
    auto* second =
        new TQDXDimStyle(&label, QStringLiteral("Second"), 0xFF808080, 0xFF808080, true, false);
    TQDXBaseItem* item = label.AddSelected(TQDXItemType::itDim);
    auto* dim = dynamic_cast<IQDXDimStyled*>(item);
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(dim->DimStyle(), second);

    // The style row: one step, and its Undo gives the first style back.
    label.Kind(TQDXInsType::iyDimStyle, TQDXInsProp::ipList, 1, IntValue(1));
    ASSERT_EQ(dim->DimStyle(), second);
    label.Undo();
    EXPECT_EQ(dim->DimStyle(), label.GetDimStyle(1));
    label.Redo();
    ASSERT_EQ(dim->DimStyle(), second);

    // Deleted and brought back.
    const QByteArray kept = Record(*item);
    label.ClearSelection(false);
    label.DeleteItem(item, true);
    label.Undo();
    ASSERT_EQ(label.GetItemsCount(), 1);
    auto* back = dynamic_cast<IQDXDimStyled*>(label.GetItem(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->DimStyle(), second);
    EXPECT_EQ(Record(*label.GetItem(1)), kept);
}

// The change that ends an inspector edit tells an editor which items the edit recorded and where
// each lay before it, so that it redraws only there; an edit of too many items to list says it
// may reach anywhere. At any other time there is nothing to tell.
TEST(UpdatePropUndo, TheEndOfAnEditTellsWhereItsItemsWere) {
    class TEditorView : public IQDObserver {
    public:
        explicit TEditorView(TUpdateLabel& aLabel) : fLabel(aLabel) {}
        TQDDestUpdate TypeDest() const override { return TQDDestUpdate::duEditor; }
        void UpdateCtrl(TQDChange aChange, const TQDChangeValue&) override {
            const TQDXItemEditArea* edit = fLabel.ClosingItemEdit();
            if (aChange == TQDChange::chPropItem && edit != nullptr)
                fSeen = *edit;
            else
                fOther = fOther || edit != nullptr;
        }
        TUpdateLabel& fLabel;
        std::optional<TQDXItemEditArea> fSeen;
        bool fOther = false;
    };
    for (const int selected : {1, 2, static_cast<int>(kMostEditedItems) + 1}) {
        SCOPED_TRACE(selected);
        TUpdateLabel label;
        TEditorView view(label);
        label.Attach(&view);
        std::vector<TQDXRect> bounds;
        for (int i = 0; i < selected; ++i)
            bounds.push_back(
                label
                    .AddSelected(TQDXItemType::itRectangle, {{i * 1000, 0}, {i * 1000 + 800, 800}})
                    ->BoundsRect());
        ASSERT_TRUE(label.Base(TQDXInsTypeBase::iyTwoPoint, TQDXInsProp::ipFloat, 1, ExtValue(90)));
        label.Detach(&view);
        ASSERT_TRUE(view.fSeen);
        EXPECT_FALSE(view.fOther);
        EXPECT_EQ(label.ClosingItemEdit(), nullptr);
        const bool listed = selected <= static_cast<int>(kMostEditedItems);
        EXPECT_EQ(view.fSeen->beyond, !listed);
        ASSERT_EQ(view.fSeen->items.size(), listed ? bounds.size() : 0u);
        for (size_t i = 0; i < view.fSeen->items.size(); ++i) {
            EXPECT_EQ(view.fSeen->items[i].item, label.GetSelection(static_cast<int32_t>(i) + 1));
            EXPECT_EQ(view.fSeen->items[i].bounds, bounds[i]);
            EXPECT_NE(view.fSeen->items[i].item->BoundsRect(), bounds[i]);
        }
    }
}

} // namespace
} // namespace qdx::test
