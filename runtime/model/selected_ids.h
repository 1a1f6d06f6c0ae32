#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qdx {

// The internal numbers of a selection, sorted once so that searches over every item or every
// cached crossing ask in logarithmic time whether a number is selected.
class TSelectedIDs {
public:
    template <class TItems> explicit TSelectedIDs(const TItems& aItems) {
        fIDs.reserve(aItems.size());
        for (const auto* item : aItems)
            fIDs.push_back(item->InID());
        std::sort(fIDs.begin(), fIDs.end());
    }
    bool Contains(int32_t aID) const { return std::binary_search(fIDs.begin(), fIDs.end(), aID); }

private:
    std::vector<int32_t> fIDs;
};

} // namespace qdx
