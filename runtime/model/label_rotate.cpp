// Quarter turns of the whole label: the sheet turns and every item turns with it.

#include "runtime/core/item_kinds.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo.h"
#include "runtime/model/update_batch.h"

#include <vector>

namespace qdx {

namespace {

// The sheet's quarter turn changes where everything on the page lies.
struct TTurnStored {
    static constexpr TQDXPartStored<TQDXBaseLabel> kTurn{.reach = TQDXReach::rcPage};
};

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
    // each item's record, which undo and redo read back, and their replay turns only the sheet.
    const bool replay = fUndoing || fRedoing;
    const bool recorded = !replay && fOptions.Contains(TQDXLabelOption::loUndoRedo);
    std::vector<TQDXItemRecord> records;
    if (recorded) {
        records.reserve(fItems.size());
        for (const auto& item : fItems)
            records.emplace_back(*item);
    }
    {
        TQDXUpdateBatch batch(*this, true);
        // The items turn inside the sheet's new size, so it has to be swapped first.
        ChangePart(*this, TTurnStored::kTurn, [&] {
            fAngle = static_cast<TQDXAngle>((Ord(fAngle) + (aLeft ? 1 : 3)) & 3);
            fMeasure->SwapSizes();
        });
        TQDXTurnCmd::AddCommand(*this, aLeft);
        if (!replay) {
            for (const auto& item : fItems) {
                aLeft ? item->TurnLeft() : item->TurnRight();
                // What a kind lays out within its size (a table's columns, a paragraph's lines)
                // follows the turned size, as a load of the turned document lays it out.
                item->StateCalc();
            }
            // A link routes itself from its ends, as undo and redo route it: once every item
            // stands turned.
            for (const auto& item : fItems)
                if (HasKindTrait(item->ItemType(), TQDXKindTrait::ktConnector)) item->CalcValues(2);
        }
        for (size_t i = 0; i < records.size(); ++i)
            TQDXItemCmd::AddCommand(fItems[i].get(), std::move(records[i]));
        if (!fSelection.empty()) FillSelPoints();
        AddState(TQDXLabelState::lsUpdateMeasure);
    }
    if (OnLabelRotate) OnLabelRotate(this);
}

} // namespace qdx
