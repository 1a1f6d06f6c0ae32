#pragma once

// The items whose crossings may have changed since the label last handed its changes to the
// crossing cache, by number: whatever sets an item's bounds, its visibility or its layer notes
// it. Past kMostCrossTouched items, or after a change of the whole document, it names none and
// the next check looks at every item.

#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace qdx {

constexpr size_t kMostCrossTouched = 1024;

class TCrossTouched {
public:
    void Touch(int32_t aID) {
        if (fAll) return;
        fIDs.insert(aID);
        if (fIDs.size() > kMostCrossTouched) TouchAll();
    }
    void TouchAll() {
        fAll = true;
        fIDs.clear();
    }
    // The item went, and the cache with it.
    void Forget(int32_t aID) { fIDs.erase(aID); }
    // The cache has been told: nothing is touched.
    void Taken() {
        fAll = false;
        fIDs.clear();
    }

    bool All() const { return fAll; }
    const std::unordered_set<int32_t>& IDs() const { return fIDs; }

private:
    std::unordered_set<int32_t> fIDs;
    // Until the cache has seen every item once.
    bool fAll = true;
};

} // namespace qdx
