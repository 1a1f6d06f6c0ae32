// Edits of whole items: what the inspector or an item's dialog changes is one undo step that
// keeps the records of the items it changed, whichever setters it went through and whether they
// record anything of their own.

#include "runtime/core/interfaces.h"
#include "runtime/core/item_kinds.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/selected_ids.h"
#include "runtime/model/undo.h"
#include "runtime/model/update_batch.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace qdx {

void TQDXBaseLabel::BeginItemEdit() {
    if (fItemEdit.depth > 0) {
        ++fItemEdit.depth;
        return;
    }
    std::vector<std::pair<TQDXBaseItem*, TQDXItemRecord>> records;
    records.reserve(fSelection.size() + fLinks.size());
    for (TQDXBaseItem* item : fSelection)
        records.emplace_back(item, TQDXItemRecord(*item));
    // The links joined to the selection follow what the edit does to their ends, however the
    // selection was made (a pick fills the link list, the host's AddToSelection does not).
    const TSelectedIDs selected(fSelection);
    fBoundsIndex.Refresh(fItems);
    for (TQDXBaseItem* link : fBoundsIndex.Connectors()) {
        const auto* ends = dynamic_cast<const IQDXConnector*>(link);
        if (ends != nullptr &&
            (selected.Contains(ends->FromID()) || selected.Contains(ends->ToID())) &&
            !Selected(link))
            records.emplace_back(link, TQDXItemRecord(*link));
    }
    TQDXItemEditArea& area = fItemEdit.area;
    area.items.clear();
    area.modified = Modified();
    area.changes = DrawnChanges();
    area.states = StateChanges();
    area.beyond = records.size() > kMostEditedItems;
    ++area.serial;
    fItemEdit.recorded.clear();
    // Every recorded item is listed, for the edit's close to tell their reports from others.
    for (const auto& [item, record] : records) {
        if (!area.beyond) area.items.push_back({item, item->DrawnBounds(), item->BoundsRect()});
        fItemEdit.recorded.push_back(item);
    }
    std::sort(fItemEdit.recorded.begin(), fItemEdit.recorded.end());
    fItemEdit.records = std::move(records);
    fItemEdit.marks = fModifiedMarks;
    fItemEdit.recordedMarks = 0;
    fItemEdit.dropped = false;
    fItemEdit.step.reset();
    fItemEdit.depth = 1;
}

bool TQDXBaseLabel::EditRecorded(const TQDXBaseItem* aItem) const {
    return aItem != nullptr &&
           std::binary_search(fItemEdit.recorded.begin(), fItemEdit.recorded.end(), aItem);
}

const QByteArray* TQDXBaseLabel::EditRecordOf(const TQDXBaseItem* aItem) const {
    if (!EditRecorded(aItem)) return nullptr;
    for (const auto& [item, record] : fItemEdit.records)
        if (item == aItem) return &record.stream;
    return nullptr;
}

void TQDXBaseLabel::NoteEditChange(const TQDXBaseItem* aItem) {
    if (!fItemEdit.area.beyond && !EditRecorded(aItem)) fItemEdit.area.beyond = true;
}

void TQDXBaseLabel::DropEditRecords(const TQDXBaseItem* aItem) {
    // A freed item has nothing to record, and its place on the sheet is no longer an item's.
    fItemEdit.dropped = true;
    fItemEdit.area.beyond = true;
    fItemEdit.area.items.clear();
    fItemEdit.recorded.clear();
    // The steps a cell's first command cut off may name it: they stay cut off.
    fCellBefore.redo.reset();
    if (aItem == nullptr) {
        fItemEdit.records.clear();
        fCellBefore.records.reset();
        fCellBefore.recorded.clear();
        fCellBefore.selection.clear();
        fCellBefore.links.clear();
        return;
    }
    const auto named = [aItem](const auto& aRecord) { return aRecord.first == aItem; };
    std::erase_if(fItemEdit.records, named);
    if (fCellBefore.records) std::erase_if(*fCellBefore.records, named);
    fCellBefore.recorded.erase(aItem);
    std::erase(fCellBefore.selection, aItem);
    std::erase_if(fCellBefore.links, named);
}

void TQDXBaseLabel::EndItemEdit() {
    if (!CloseItemEdit(true)) return;
    // The editor redraws only where the edited items were and are, as after an inspector edit.
    const QScopedValueRollback closing(fItemEdit.closing, true);
    ChangeValue(TQDChange::chPropItem);
}

bool TQDXBaseLabel::CloseItemEdit(bool aDropBlank) {
    if (fItemEdit.depth == 0 || --fItemEdit.depth > 0) return false;
    // An item the edit freed took its record with it (DropEditRecords).
    auto records = std::exchange(fItemEdit.records, {});
    std::vector<TQDXRect> bounds;
    bounds.reserve(records.size());
    for (const auto& [item, record] : records)
        bounds.push_back(item->BoundsRect());
    std::vector<bool> changed;
    {
        const QScopedValueRollback settling(fItemEdit.settling, true);
        const uint64_t marks = fModifiedMarks;
        changed = SettleEdited(records);
        fItemEdit.recordedMarks += fModifiedMarks - marks;
        // A setter need not report what it changed: each item's drawing is asked again.
        for (const auto& [item, record] : records)
            fBoundsIndex.Moved(*item);
    }
    // Whether the edit marked the document for more than the items it recorded: items made or
    // freed, other items, the label.
    const bool untold =
        fItemEdit.dropped || fModifiedMarks - fItemEdit.marks != fItemEdit.recordedMarks;
    // What the settling laid out may move an item's bounds after its batch built the grips.
    for (size_t i = 0; i < records.size(); ++i)
        if (changed[i] && records[i].first->BoundsRect() != bounds[i]) {
            FillSelPoints();
            break;
        }
    // A cell's later changes keep the records from before its first one.
    const TItemSet kept = fJoinedStep ? KeptRecords(*fJoinedStep) : TItemSet{};
    // Every item of the edit joins the step of the first one recorded, or that of an item it
    // made or deleted: the edit is one step.
    const QScopedValueRollback joined(fJoinedStep);
    if (!fJoinedStep) fJoinedStep = fItemEdit.step;
    std::vector<TQDXBaseItem*> blank;
    bool anyChanged = false;
    bool unkept = false;
    for (size_t i = 0; i < records.size(); ++i) {
        TQDXBaseItem* const item = records[i].first;
        anyChanged = anyChanged || changed[i];
        if (changed[i] && !kept.contains(item)) {
            const size_t recorded = fUndo.size();
            TQDXItemCmd::AddCommand(item, records[i].second);
            if (fUndo.size() > recorded && !fJoinedStep) fJoinedStep = fUndo.back()->UndRedID();
            // Without a history the change is kept by no step.
            unkept = unkept || fUndo.size() == recorded;
        }
        if (aDropBlank && item->Blank() && (changed[i] || item == fMade.item))
            blank.push_back(item);
    }
    // An edit that left every item as it was changed nothing: the document is as it found it.
    if (!untold && !anyChanged && blank.empty() && !fItemEdit.area.modified)
        RemoveState(TQDXLabelState::lsModified);
    // A setter need not mark what it stores, and without a history no step marks it.
    if (anyChanged && !Modified()) AddState(TQDXLabelState::lsModified);
    if (fCellEdit) {
        fCellBefore.editMarks += fModifiedMarks - fItemEdit.marks;
        fCellBefore.untold = fCellBefore.untold || untold;
        fCellBefore.unkept = fCellBefore.unkept || unkept;
    }
    for (TQDXBaseItem* item : blank) {
        if (item == fMade.item)
            EndMaking();
        else
            DeleteItem(item, true);
    }
    return anyChanged;
}

// What an item lays out from its values (a text's measures, a shape's text lines, the bounds its
// links start from) is settled at the edit's end, as undo and redo settle it: a setter may leave
// it to a later pass. The links route from the shapes, so they come after them. Answers which
// records the edit changed.
std::vector<bool>
TQDXBaseLabel::SettleEdited(const std::vector<std::pair<TQDXBaseItem*, TQDXItemRecord>>& aRecords) {
    const auto isLink = [](const TQDXBaseItem* aItem) {
        return HasKindTrait(aItem->ItemType(), TQDXKindTrait::ktConnector);
    };
    QByteArray now;
    const auto differs = [&now, &aRecords](size_t aIndex) {
        WriteItemRecord(*aRecords[aIndex].first, now);
        return now != aRecords[aIndex].second.stream;
    };
    std::vector<bool> changed(aRecords.size(), false);
    bool moved = false;
    for (size_t i = 0; i < aRecords.size(); ++i) {
        TQDXBaseItem* const item = aRecords[i].first;
        if (isLink(item) || !differs(i)) continue;
        item->CalcValues(2);
        item->UpdateBounds();
        changed[i] = moved = true;
    }
    for (size_t i = 0; i < aRecords.size(); ++i) {
        TQDXBaseItem* const item = aRecords[i].first;
        if (!isLink(item)) continue;
        if (moved) item->CalcValues(2);
        changed[i] = differs(i);
        if (changed[i] && !moved) item->CalcValues(2);
    }
    return changed;
}

TQDXBaseLabel::TItemSet TQDXBaseLabel::KeptRecords(int32_t aStep) const {
    TItemSet kept;
    for (auto it = fUndo.rbegin(); it != fUndo.rend() && (*it)->UndRedID() == aStep; ++it)
        if ((*it)->Kind() == TQDXCmdKind::ckItem) kept.insert((*it)->Receiver());
    return kept;
}

void TQDXBaseLabel::BeginCellBefore() {
    fCellBefore = TCellBefore{};
    fCellBefore.modified = Modified();
    fCellBefore.marks = fModifiedMarks;
    fCellBefore.selection = fSelection;
    for (TQDXBaseItem* link : fLinks)
        fCellBefore.links.emplace_back(link, link->State());
    fCellBefore.undoDepth = fUndo.size();
}

void TQDXBaseLabel::KeepCellRecords() {
    if (!fCellBefore.records) fCellBefore.records.emplace();
    for (const auto& [item, record] : fItemEdit.records)
        if (fCellBefore.recorded.insert(item).second)
            fCellBefore.records->emplace_back(item, record);
}

void TQDXBaseLabel::KeepCellRedo() {
    if (fCellEdit && !fCellBefore.redo && !fRedo.empty())
        fCellBefore.redo = std::exchange(fRedo, {});
}

void TQDXBaseLabel::RestoreCellLinks() {
    // Another selection gathers its own links.
    if (fSelection != fCellBefore.selection) return;
    for (TQDXBaseItem* link : fLinks)
        if (!Selected(link)) link->SetState(TQDXItemState::isNormal);
    fLinks.clear();
    for (const auto& [link, state] : fCellBefore.links) {
        link->SetState(state);
        fLinks.push_back(link);
    }
}

void TQDXBaseLabel::TakeBackCellEdit() {
    if (!fCellEdit || !fCellBefore.records) return;
    const auto records = *std::exchange(fCellBefore.records, std::nullopt);
    fCellBefore.recorded.clear();
    // What the items read back joins the cell's step, whose records are those read back: the
    // step then restores nothing and goes as the cell closes.
    const QScopedValueRollback joined(fJoinedStep, fCellEditStep);
    // The edit records the items the cell found, whatever is selected now: the selection may
    // have changed as the cell was left.
    {
        std::vector<TQDXBaseItem*> found;
        found.reserve(records.size());
        for (const auto& [item, record] : records)
            found.push_back(item);
        const QScopedValueRollback selection(fSelection, std::move(found));
        BeginItemEdit();
    }
    {
        TQDXUpdateBatch batch(*this, true);
        for (const auto& [item, record] : records)
            if (ItemRecord(*item) != record.stream) {
                RestoreItemRecord(*item, record);
                CrossingsTouched(*item);
            }
    }
    CloseItemEdit(false);
    fCellBefore.takenBack = true;
    RestoreCellLinks();
    // What the items read back reaches every view and cache as the values typed did.
    TellPropEdit(true, fUndo.size());
}

void TQDXBaseLabel::DropUnchangedCellStep() {
    const bool stepless = !fCellEditStep;
    const auto dropStep = [this] {
        if (!fCellEditStep) return false;
        auto first = fUndo.end();
        while (first != fUndo.begin() && (*(first - 1))->UndRedID() == *fCellEditStep) {
            const TQDXCmd& command = **(first - 1);
            // A receiver freed since is no longer found by its number.
            if (command.Kind() != TQDXCmdKind::ckItem ||
                ItemByInID(command.ID()) != command.Receiver() ||
                static_cast<const TQDXItemCmd&>(command).Stream() !=
                    ItemRecord(*command.Receiver()))
                return false;
            --first;
        }
        if (first == fUndo.end()) return false;
        fUndo.erase(first, fUndo.end());
        FireUndoRedo();
        return true;
    };
    const bool unchanged = dropStep() || stepless;
    // Without a step of its own the cell ended no branch of the history.
    if (fCellBefore.redo && fUndo.size() == fCellBefore.undoDepth && fRedo.empty()) {
        fRedo = std::move(*fCellBefore.redo);
        FireUndoRedo();
    }
    fCellBefore.redo.reset();
    // Marks made while the cell was open by anything but its own edits.
    const bool marked = fModifiedMarks - fCellBefore.marks != fCellBefore.editMarks;
    const bool unkept = fCellBefore.unkept && !fCellBefore.takenBack;
    if (unchanged && !marked && !fCellBefore.untold && !unkept && !fCellBefore.modified)
        RemoveState(TQDXLabelState::lsModified);
}

} // namespace qdx
