#pragma once

// Kinds the runtime does not have yet, as far as the label and the editing engine reach them
// through their capability interfaces. Tests make them concrete with their own Draw and Print.

#include "runtime/items/dim.h"
#include "runtime/items/symbol.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_2d.h"
#include "runtime/model/label.h"
#include "runtime/symbols/lib_symbol.h"

namespace qdx::test {

// The placed symbol is a real kind now.
using TSymbolKind = TQDXBaseSymbol;

// A link between two items that offer IQDXLink, bound to them by their internal numbers.
class TLinkKind : public TQDXBaseItem, public IQDXConnector {
public:
    TLinkKind(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itLink, aPreview) {}

    int32_t FromID() const override { return fFromID; }
    int32_t ToID() const override { return fToID; }
    IQDXLink* FromItem() const { return fFromItem; }
    IQDXLink* ToItem() const { return fToItem; }
    void SetFromID(int32_t aID) override {
        if (aID == fFromID && fFromItem != nullptr) return;
        fFromID = aID;
        fFromItem = FindEnd(aID);
    }
    void SetToID(int32_t aID) override {
        if (aID == fToID && fToItem != nullptr) return;
        fToID = aID;
        fToItem = FindEnd(aID);
    }

protected:
    int32_t fFromID = 0, fToID = 0;
    IQDXLink* fFromItem = nullptr;
    IQDXLink* fToItem = nullptr;

private:
    IQDXLink* FindEnd(int32_t aID) const {
        for (int32_t i = 1; i <= fOwner->GetItemsCount(); ++i) {
            TQDXBaseItem* item = fOwner->GetItem(i);
            if (item->InID() == aID) return dynamic_cast<IQDXLink*>(item);
        }
        return nullptr;
    }
};

// The dimension kind is built; model tests use it under the double's name.
using TDimKind = TQDXBaseDim;

} // namespace qdx::test
