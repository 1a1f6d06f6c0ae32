#pragma once

#include "runtime/items/lib_symbol.h"
#include "runtime/model/base_item.h"

namespace qdx {

// A placed symbol: shows a library symbol of its document, found by GUID.
class TQDXBaseSymbol : public TQDXBaseItem {
public:
    TQDXBaseSymbol(TQDXBaseLabel* aOwner, bool aPreview)
        : TQDXBaseItem(aOwner, TQDXItemType::itSymbol, aPreview) {}

    QString Guid() const { return fGuid; }
    TQDXBaseLibSymbol* Symbol() const { return fSymbol; }
    void SetSymbol(TQDXBaseLibSymbol* aValue) {
        if (aValue == fSymbol) return;
        fSymbol = aValue;
        fGuid = aValue->Guid();
        UpdateBounds();
    }

protected:
    QString fGuid;
    TQDXBaseLibSymbol* fSymbol = nullptr;
};

} // namespace qdx
