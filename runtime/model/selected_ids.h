#pragma once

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
    template <class TItems> explicit TSelectedIDs(const TItems& aItems) {
        if (aItems.empty()) return;
        auto [low, high] =
            std::minmax_element(aItems.begin(), aItems.end(),
                                [](const auto* a, const auto* b) { return a->InID() < b->InID(); });
        fLow = (*low)->InID();
        const int64_t span = static_cast<int64_t>((*high)->InID()) - fLow + 1;
        if (span <= 64 * static_cast<int64_t>(aItems.size()) + 4096) {
            fBits.assign(static_cast<size_t>(span), false);
            for (const auto* item : aItems)
                fBits[static_cast<size_t>(item->InID() - fLow)] = true;
            return;
        }
        fSorted.reserve(aItems.size());
        for (const auto* item : aItems)
            fSorted.push_back(item->InID());
        std::sort(fSorted.begin(), fSorted.end());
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
