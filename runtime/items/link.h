#pragma once

#include "runtime/model/base_item.h"

namespace qdx {

// A link between two items that offer IQDXLink, bound to them by their internal numbers.
class TQDXBaseLink : public TQDXBaseItem {
public:
    TQDXBaseLink(TQDXBaseLabel* aOwner, bool aPreview);

    int32_t FromID() const { return fFromID; }
    int32_t ToID() const { return fToID; }
    IQDXLink* FromItem() const { return fFromItem; }
    IQDXLink* ToItem() const { return fToItem; }

    // Store the end's item number and bind the end to the item with that number (none found:
    // the end stays unbound).
    void SetFromID(int32_t aID);
    void SetToID(int32_t aID);

protected:
    int32_t fFromID = 0;
    int32_t fToID = 0;
    IQDXLink* fFromItem = nullptr;
    IQDXLink* fToItem = nullptr;

private:
    IQDXLink* FindEnd(int32_t aID) const;
};

} // namespace qdx
