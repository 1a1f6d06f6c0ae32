// The existing item edited in place: one the editing leaves with nothing to show goes when the
// editing ends, as part of the step that emptied it.

#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo.h"

#include <utility>

namespace qdx {

void TQDXBaseLabel::BeginEditing(TQDXBaseItem* aItem) {
    if (aItem == fEdited) return;
    EndEditing();
    // A new item's first content is its making's; one already blank is the host's to keep.
    if (aItem != fMade.item && !aItem->Blank()) fEdited = aItem;
}

bool TQDXBaseLabel::EndEditing() {
    TQDXBaseItem* const item = std::exchange(fEdited, nullptr);
    if (item == nullptr || !HasItem(item) || !item->Blank()) return false;
    // The newest step is the editing's own, the one that emptied it; when something else was
    // recorded since, the going is a step of its own.
    const TQDXCmd* last = fUndo.empty() ? nullptr : fUndo.back().get();
    if (last != nullptr && last->Receiver() == item) fJoinedStep = last->UndRedID();
    DeleteItem(item, true);
    fJoinedStep.reset();
    return true;
}

void TQDXBaseLabel::EndInPlace() {
    EndMaking();
    EndEditing();
}

} // namespace qdx
