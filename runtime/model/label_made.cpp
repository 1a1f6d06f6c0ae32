// The item a drawing tool has just made and handed on for its first content: its content joins
// the step that made it, and an item left blank goes again.

#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo.h"

#include <algorithm>
#include <utility>

namespace qdx {

void TQDXBaseLabel::BeginMaking(TQDXBaseItem* aItem) {
    EndMaking();
    if (aItem == nullptr) return;
    fMade.item = aItem;
    // Without its creation on the undo stack there is no step to join.
    const auto made = std::find_if(fUndo.rbegin(), fUndo.rend(), [aItem](const auto& aCommand) {
        return aCommand->Kind() == TQDXCmdKind::ckCreate && aCommand->Receiver() == aItem;
    });
    fMade.joins = made != fUndo.rend();
    fMade.step = fMade.joins ? (*made)->UndRedID() : 0;
}

bool TQDXBaseLabel::EndMaking() {
    TQDXBaseItem* const item = std::exchange(fMade, TMadeItem{}).item;
    if (item == nullptr || !HasItem(item) || !item->Blank()) return false;
    const bool selected = Selected(item);
    DiscardMade(item);
    if (selected) ChangeValue(TQDChange::chSelect);
    return true;
}

int32_t TQDXBaseLabel::StepOf(const TQDXBaseItem* aReceiver) {
    if (fUndoing || fRedoing) return UnReID();
    if (fJoinedStep) return *fJoinedStep;
    if (fMade.joins) {
        if (aReceiver == fMade.item) return fMade.step;
        // A step of its own lies on the stack now: the making step is closed below it.
        fMade.joins = false;
    }
    return UnReID();
}

void TQDXBaseLabel::ClearSelectionFor(const TQDXBaseItem* aNext) {
    // Selected again, the item in making or in editing goes on being so.
    const bool made = aNext != nullptr && aNext == fMade.item;
    const bool edited = aNext != nullptr && aNext == fEdited;
    const TMadeItem making = made ? std::exchange(fMade, TMadeItem{}) : TMadeItem{};
    TQDXBaseItem* const editing = edited ? std::exchange(fEdited, nullptr) : nullptr;
    ClearSelection(false);
    if (made) fMade = making;
    if (edited) fEdited = editing;
}

} // namespace qdx
