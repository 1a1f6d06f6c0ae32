// Edits of whole items: what the inspector or an item's dialog changes is one undo step that
// keeps the records of the items it changed, whichever setters it went through and whether they
// record anything of their own.

#include "runtime/core/interfaces.h"
#include "runtime/core/item_kinds.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/selected_ids.h"
#include "runtime/model/undo.h"

#include <QScopedValueRollback>
#include <utility>
#include <vector>

namespace qdx {

void TQDXBaseLabel::BeginItemEdit() {
    if (fItemEdit.depth > 0) {
        ++fItemEdit.depth;
        return;
    }
    std::vector<std::pair<TQDXBaseItem*, TQDXItemRecord>> records;
    for (TQDXBaseItem* item : fSelection)
        records.emplace_back(item, TQDXItemRecord(*item));
    // The links joined to the selection follow what the edit does to their ends, however the
    // selection was made (a pick fills the link list, the host's AddToSelection does not).
    const TSelectedIDs selected(fSelection);
    fBoundsIndex.Refresh(fItems);
    for (TQDXBaseItem* link : fBoundsIndex.Connectors()) {
        const auto* ends = dynamic_cast<const IQDXConnector*>(link);
        if (ends != nullptr && !Selected(link) &&
            (selected.Contains(ends->FromID()) || selected.Contains(ends->ToID())))
            records.emplace_back(link, TQDXItemRecord(*link));
    }
    fItemEdit.records = std::move(records);
    fItemEdit.depth = 1;
}

void TQDXBaseLabel::EndItemEdit() {
    CloseItemEdit(true);
}

void TQDXBaseLabel::CloseItemEdit(bool aDropBlank) {
    if (fItemEdit.depth == 0 || --fItemEdit.depth > 0) return;
    const auto records = std::exchange(fItemEdit.records, {});
    SettleEdited(records);
    // Every item of the edit joins the step of the first one recorded.
    const QScopedValueRollback joined(fJoinedStep);
    std::vector<TQDXBaseItem*> blank;
    for (const auto& [item, before] : records) {
        if (!HasItem(item)) continue;
        const bool changed = ItemRecord(*item) != before.stream;
        // A cell's later changes keep the record from before its first one.
        if (changed && !(fJoinedStep && StepKeepsRecord(item, *fJoinedStep))) {
            const size_t recorded = fUndo.size();
            TQDXItemCmd::AddCommand(item, before);
            if (fUndo.size() > recorded && !fJoinedStep) fJoinedStep = fUndo.back()->UndRedID();
        }
        if (aDropBlank && item->Blank() && (changed || item == fMade.item)) blank.push_back(item);
    }
    for (TQDXBaseItem* item : blank) {
        if (item == fMade.item)
            EndMaking();
        else
            DeleteItem(item, true);
    }
}

// What an item lays out from its values (a text's measures, a shape's text lines, the bounds its
// links start from) is settled at the edit's end, as undo and redo settle it: a setter may leave
// it to a later pass. The links route from the shapes, so they come after them.
void TQDXBaseLabel::SettleEdited(
    const std::vector<std::pair<TQDXBaseItem*, TQDXItemRecord>>& aRecords) {
    const auto isLink = [](const TQDXBaseItem* aItem) {
        return HasKindTrait(aItem->ItemType(), TQDXKindTrait::ktConnector);
    };
    bool moved = false;
    for (const auto& [item, before] : aRecords)
        if (HasItem(item) && !isLink(item) && ItemRecord(*item) != before.stream) {
            item->CalcValues(2);
            item->UpdateBounds();
            moved = true;
        }
    for (const auto& [item, before] : aRecords)
        if (HasItem(item) && isLink(item) && (moved || ItemRecord(*item) != before.stream))
            item->CalcValues(2);
}

bool TQDXBaseLabel::StepKeepsRecord(const TQDXBaseItem* aItem, int32_t aStep) const {
    for (auto it = fUndo.rbegin(); it != fUndo.rend() && (*it)->UndRedID() == aStep; ++it)
        if ((*it)->Kind() == TQDXCmdKind::ckItem && (*it)->Receiver() == aItem) return true;
    return false;
}

void TQDXBaseLabel::DropUnchangedCellStep() {
    if (!fCellEditStep) return;
    auto first = fUndo.end();
    while (first != fUndo.begin() && (*(first - 1))->UndRedID() == *fCellEditStep) {
        const TQDXCmd& command = **(first - 1);
        if (command.Kind() != TQDXCmdKind::ckItem || !HasItem(command.Receiver()) ||
            static_cast<const TQDXItemCmd&>(command).Stream() != ItemRecord(*command.Receiver()))
            return;
        --first;
    }
    if (first == fUndo.end()) return;
    fUndo.erase(first, fUndo.end());
    FireUndoRedo();
}

} // namespace qdx
