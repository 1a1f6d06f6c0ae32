// Quarter turns of the whole label: the sheet turns and every item turns with it.

#include "runtime/core/cast_cache.h"
#include "runtime/core/item_kinds.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo.h"
#include "runtime/model/update_batch.h"

#include <QScopedValueRollback>
#include <utility>
#include <vector>

namespace qdx {

namespace {

// The sheet's quarter turn changes where everything on the page lies: every view draws it again.
// What each item draws is noted by the item as it turns (or as its record is read back), so the
// measures of the others are kept.
struct TTurnStored {
    static constexpr TQDXPartStored<TQDXBaseLabel> kTurn{.reach = TQDXReach::rcSheet};
};

// Whether an item that turns back has a crossing shape that its turn maps exactly: one taken from
// its points alone (which the turn maps exactly), as a box, or as a chain whose points keep
// their order. Own figures (circles, arcs) lay out their centres and angles anew.
bool CrossShapeTurnsExactly(const TQDXBaseItem& aItem, const IQDXFigure* aOwn) {
    if (aOwn != nullptr) return false;
    const TQDXItemKind& kind = ItemKind(aItem.ItemType());
    return kind.outline == TQDXOutline::olBox ||
           HasKindTrait(aItem.ItemType(), TQDXKindTrait::ktKeepsOrder);
}

} // namespace

void TQDXBaseLabel::RotateLeft() {
    RotateLabel(true);
}

void TQDXBaseLabel::RotateRight() {
    RotateLabel(false);
}

// Only labels turn: a drawing's sheet is its paper, which stays as it is.
void TQDXBaseLabel::RotateLabel(bool aLeft) {
    if (fEditorMode != TQDXEditorMode::emLabelling) return;
    TurnLabel(aLeft);
}

void TQDXBaseLabel::TurnLabel(bool aLeft) {
    // Turned back and forth, an item's angles need not come back to the same bits: the step keeps
    // the record of each item whose turn back may not give it back (TurnsBack), which undo and
    // redo read back. The others (shapes, by the thousand in a drawing) are turned back by the
    // replay itself, which turns the sheet too.
    const bool replay = fUndoing || fRedoing;
    const bool recorded = !replay && fOptions.Contains(TQDXLabelOption::loUndoRedo);
    // The turn reads each item once, a hundred thousand of them scattered in memory: each is
    // asked, recorded and turned in one pass. A record holds the item alone, not the sheet.
    std::vector<std::pair<TQDXBaseItem*, TQDXItemRecord>> records;
    // The links as the index holds them, in drawing order, without reading every item.
    fBoundsIndex.Refresh(fItems);
    const std::vector<TQDXBaseItem*> links = fBoundsIndex.Connectors();
    {
        TQDXUpdateBatch batch(*this, true);
        // The items turn inside the sheet's new size, so it has to be swapped first.
        ChangePart(*this, TTurnStored::kTurn, [&] {
            fAngle = static_cast<TQDXAngle>((Ord(fAngle) + (aLeft ? 1 : 3)) & 3);
            fMeasure->SwapSizes();
        });
        TQDXTurnCmd::AddCommand(*this, aLeft);
        bool turned = false;
        TCastCache<const IQDXFigure> asFigure;
        const int64_t scale = fMeasure->DrawScale();
        // The map of every coordinate (TQDXBaseItem::TurnLeft, TurnRight).
        const TCrossFrame turn = aLeft ? TCrossFrame::Left(fMeasure->BaseHeight() * scale)
                                       : TCrossFrame::Right(fMeasure->BaseWidth() * scale);
        const size_t count = fItems.size();
        for (size_t i = 0; i < count; ++i) {
            // The items lie scattered in memory, each with its points in a block of its own: they
            // are fetched ahead, so that the pass does not wait for each in turn.
            if (i + 16 < count) __builtin_prefetch(fItems[i + 16].get());
            if (i + 8 < count) __builtin_prefetch(fItems[i + 8]->fPoints.data());
            TQDXBaseItem* item = fItems[i].get();
            const bool back = item->TurnsBack();
            // A replay's records give the other items back.
            if (replay && !back) continue;
            if (recorded && !back) records.emplace_back(item, TQDXItemRecord(*item));
            const bool exact = back && CrossShapeTurnsExactly(*item, asFigure(item));
            const TQDXRect was = item->BoundsRect();
            {
                const QScopedValueRollback<const TQDXBaseItem*> quiet(fTurnedExactly,
                                                                      exact ? item : nullptr);
                aLeft ? item->TurnLeft() : item->TurnRight();
            }
            turned = true;
            if (exact) {
                // Not where the map puts it: noted as any item that moved.
                const bool mapped = item->BoundsRect() == turn.Map(was);
                if (!mapped) CrossingsTouched(*item);
                if (mapped && fBoundsIndex.Turned(*item, turn)) continue;
                ItemChanged(*item);
            }
            if (back) {
                // A shape's stroke turns with it: its kind's bound holds what it draws.
                fBoundsIndex.Bounded(*item);
                continue;
            }
            // What a kind lays out within its size (a table's columns, a paragraph's lines)
            // follows the turned size, as a load of the turned document lays it out.
            item->StateCalc();
        }
        // A link routes itself from its ends, as undo and redo route it: once every item stands
        // turned.
        if (turned)
            for (TQDXBaseItem* link : links)
                link->CalcValues(2);
        for (auto& [item, record] : records)
            TQDXItemCmd::AddCommand(item, std::move(record));
        fBoundsIndex.Reblock();
        // The crossings cached, and the shapes the worker holds, turn with the items.
        fIntersect.Turn(turn);
        if (!fSelection.empty()) FillSelPoints();
        AddState(TQDXLabelState::lsUpdateMeasure);
    }
    // The snap to crossings sees the turned drawing, as after the turn's undo and redo (whose
    // replay asks for them).
    if (!replay) CheckEditCrossings();
    if (OnLabelRotate) OnLabelRotate(this);
}

} // namespace qdx
