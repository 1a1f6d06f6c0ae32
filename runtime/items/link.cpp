#include "runtime/items/link.h"

#include "runtime/model/label.h"

namespace qdx {

TQDXBaseLink::TQDXBaseLink(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itLink, aPreview) {}

void TQDXBaseLink::SetFromID(int32_t aID) {
    if (aID == fFromID && fFromItem != nullptr) return;
    fFromID = aID;
    fFromItem = FindEnd(aID);
}

void TQDXBaseLink::SetToID(int32_t aID) {
    if (aID == fToID && fToItem != nullptr) return;
    fToID = aID;
    fToItem = FindEnd(aID);
}

IQDXLink* TQDXBaseLink::FindEnd(int32_t aID) const {
    for (int32_t i = 1; i <= fOwner->GetItemsCount(); ++i) {
        TQDXBaseItem* item = fOwner->GetItem(i);
        if (item->InID() == aID) return dynamic_cast<IQDXLink*>(item);
    }
    return nullptr;
}

} // namespace qdx
