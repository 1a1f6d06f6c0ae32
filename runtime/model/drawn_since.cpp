/*
 * Collects which items changed between two draws of a view, each with the state first noted for
 * it, until an unmeasured item or one too many drops the list for a flag that only Restart clears.
 */
#include "runtime/model/drawn_since.h"

namespace qdx {

void TDrawnSince::Restart() {
    fChanges.clear();
    fAt.clear();
    fWhole = false;
}

void TDrawnSince::Reach() {
    fChanges.clear();
    fAt.clear();
    fWhole = true;
}

void TDrawnSince::Note(const TQDXBaseItem& aItem, std::optional<TQDXRect> aBefore, bool aKnown) {
    if (fWhole || fAt.contains(&aItem)) return;
    if (!aKnown || fChanges.size() >= kMostItems) {
        Reach();
        return;
    }
    // Taken before the push, so it is the index the new entry gets.
    fAt.emplace(&aItem, fChanges.size());
    fChanges.push_back({&aItem, 0, aBefore, std::nullopt});
}

void TDrawnSince::Freed(const TQDXBaseItem& aItem, int32_t aID, size_t aPlace) {
    if (fWhole) return;
    const auto at = fAt.find(&aItem);
    if (at == fAt.end()) return;
    TChange& change = fChanges[at->second];
    change.item = nullptr;
    change.id = aID;
    change.place = aPlace;
    // Another item may be made where this one lay in memory.
    fAt.erase(at);
}

} // namespace qdx
