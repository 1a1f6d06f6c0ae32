#pragma once

#include "runtime/model/fetch_ahead.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qdx {

// The internal numbers of a selection, gathered once so that searches over every item or every
// cached crossing ask cheaply whether a number is selected. Numbers are handed out in sequence,
// so they usually span a narrow range: a bit per number in that range; a sorted list when the
// range is wide.
class TSelectedIDs {
public:
    // One pass over the items, which lie wherever they were allocated; the rest works on the
    // numbers alone.
    template <class TItems> explicit TSelectedIDs(const TItems& aItems) {
        if (aItems.empty()) return;
        std::vector<int32_t> ids;
        ids.reserve(aItems.size());
        for (auto it = aItems.begin(); it != aItems.end(); ++it) {
            FetchAhead<16>(it, aItems.end());
            ids.push_back((*it)->InID());
        }
        auto [low, high] = std::minmax_element(ids.begin(), ids.end());
        fLow = *low;
        const int64_t span = static_cast<int64_t>(*high) - fLow + 1;
        if (span <= 64 * static_cast<int64_t>(ids.size()) + 4096) {
            fBits.assign(static_cast<size_t>(span), false);
            for (const int32_t id : ids)
                fBits[static_cast<size_t>(id - fLow)] = true;
            return;
        }
        std::sort(ids.begin(), ids.end());
        fSorted = std::move(ids);
    }
    bool Contains(int32_t aID) const {
        if (!fBits.empty()) {
            const int64_t i = static_cast<int64_t>(aID) - fLow;
            return i >= 0 && i < static_cast<int64_t>(fBits.size()) &&
                   fBits[static_cast<size_t>(i)];
        }
        return std::binary_search(fSorted.begin(), fSorted.end(), aID);
    }

private:
    int32_t fLow = 0;
    std::vector<bool> fBits;
    std::vector<int32_t> fSorted;
};

} // namespace qdx
