#include "runtime/model/bounds_index.h"

#include "runtime/core/item_kinds.h"
#include "runtime/model/base_item.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>

namespace qdx {

namespace {

constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();

// A negative gap narrows no pick below the bounds themselves.
int64_t Below(int64_t aValue, int64_t aGap) {
    return aValue < kLowest + aGap ? kLowest : aValue - aGap;
}
int64_t Above(int64_t aValue, int64_t aGap) {
    return aValue > kHighest - aGap ? kHighest : aValue + aGap;
}

TQDXRect Plane() {
    return TQDXRect::Create(kLowest, kLowest, kHighest, kHighest);
}

// The drawn box of an item not measured since it was noted: no measured box is turned round.
TQDXRect UnknownBox() {
    return TQDXRect::Create(1, 1, 0, 0);
}
bool Unknown(const TQDXRect& aBox) {
    return aBox.Left > aBox.Right;
}

// Past this many items freed one by one a rebuild takes their entries out: a click passes over
// each, and a drawing place counts the ones before it.
constexpr size_t kMostFreedSlots = 64;

// The pick box of an empty entry: every click misses it; the drawn box of a block that holds
// no measure yet.
TQDXRect Nowhere() {
    return TQDXRect::Create(kHighest, kHighest, kLowest, kLowest);
}

// The entries a box of the drawn boxes (fBlockBoxes) holds, one after the other: an area is
// looked for among the blocks first, and among the entries of a block only where it meets the
// block's box, which in a drawing added row by row is a band of rows.
constexpr size_t kBlock = 256;

size_t BlocksOf(size_t aEntries) {
    return (aEntries + kBlock - 1) / kBlock;
}

TQDXRect PickBox(const TQDXBaseItem& aItem) {
    return aItem.PicksWithinBounds() ? aItem.BoundsRect() : Plane();
}

TQDXRect InkBoundOf(const TQDXBaseItem& aItem) {
    return aItem.InkBound().value_or(UnknownBox());
}

// An item whose bounds are a point has not laid itself out yet: it may draw anywhere.
TQDXRect Measured(const TQDXBaseItem& aItem) {
    const TQDXRect b = aItem.BoundsRect();
    if (b.Left == b.Right && b.Top == b.Bottom) return Plane();
    TQDXRect box = aItem.DrawnBounds();
    box.NormalizeRect();
    return box;
}

} // namespace

TItemBoundsIndex::TClick::TClick(int64_t aX, int64_t aY, int32_t aGap) {
    const int64_t gap = std::max(aGap, 0);
    left = Below(aX, gap);
    top = Below(aY, gap);
    right = Above(aX, gap);
    bottom = Above(aY, gap);
}

void TItemBoundsIndex::Invalidate() {
    for (TDrawnSince* since : fFollowers)
        since->Reach();
    ListChanged(nullptr);
}

void TItemBoundsIndex::ListChanged(const TQDXBaseItem* aItem, bool aRebuild) {
    if (aItem != nullptr) NoteFollowers(*aItem);
    if (fNoteLog != nullptr) fNoteLog->push_back(nullptr);
    ++fChanges;
    ++fListChanges;
    if (!aRebuild) return;
    fStale = true;
    fMoved.clear();
}

void TItemBoundsIndex::Placed(const TQDXBaseItem& aItem) {
    ListChanged(&aItem);
}

void TItemBoundsIndex::Freed(const TQDXBaseItem& aItem) {
    // Its place is known while the index holds the list as it stood.
    const bool held = !fStale && Holds(aItem);
    const size_t place = held ? Place(aItem) : SIZE_MAX;
    const bool alone = held && fFreedSlots.size() < kMostFreedSlots;
    ListChanged(&aItem, !alone);
    if (alone) Vacate(aItem);
    for (TDrawnSince* since : fFollowers)
        since->Freed(aItem, aItem.InID(), place);
}

void TItemBoundsIndex::Vacate(const TQDXBaseItem& aItem) {
    const size_t slot = aItem.fBoundsSlot;
    fItems[slot] = nullptr;
    fPickBoxes[slot] = Nowhere();
    fInkBounds[slot] = UnknownBox();
    // Nothing is measured there: the entry is never to measure (ToMeasure).
    if (slot < fDrawnBoxes.size()) {
        fDrawnBoxes[slot] = UnknownBox();
        fBounded[slot] = 0;
    }
    if (slot < fBeforeBoxes.size()) fBeforeBoxes[slot] = UnknownBox();
    if (HasKindTrait(aItem.ItemType(), TQDXKindTrait::ktConnector)) std::erase(fConnectors, &aItem);
    const auto at = std::upper_bound(fFreedSlots.begin(), fFreedSlots.end(), slot);
    fFreedIDs.insert(fFreedIDs.begin() + (at - fFreedSlots.begin()), aItem.InID());
    fFreedSlots.insert(at, slot);
}

void TItemBoundsIndex::PutBack(TQDXBaseItem& aItem, size_t aPlace) {
    if (fStale || Holds(aItem) || aPlace > fItems.size() - fFreedSlots.size()) {
        Placed(aItem);
        return;
    }
    // An empty entry after the item before the place and before the one now at it: the one
    // the item left when it went under its number, so that deletions undone in turn each find
    // their own, else the last.
    const size_t from = aPlace == 0 ? 0 : SlotOf(aPlace - 1) + 1;
    const auto first = std::lower_bound(fFreedSlots.begin(), fFreedSlots.end(), from);
    const auto end = std::lower_bound(first, fFreedSlots.end(), SlotOf(aPlace));
    if (first == end) {
        Placed(aItem);
        return;
    }
    auto freed = end - 1;
    for (auto it = first; it != end; ++it)
        if (fFreedIDs[static_cast<size_t>(it - fFreedSlots.begin())] == aItem.InID()) freed = it;
    const size_t slot = *freed;
    // Noted while the index does not hold it: new since, for the followers.
    ListChanged(&aItem, false);
    fFreedIDs.erase(fFreedIDs.begin() + (freed - fFreedSlots.begin()));
    fFreedSlots.erase(freed);
    aItem.fBoundsSlot = slot;
    fItems[slot] = &aItem;
    fPickBoxes[slot] = PickBox(aItem);
    fInkBounds[slot] = InkBoundOf(aItem);
    if (slot < fBeforeBoxes.size()) fBeforeBoxes[slot] = UnknownBox();
    if (!fDrawnStale && slot < fDrawnBoxes.size()) {
        fDrawnBoxes[slot] = UnknownBox();
        fBounded[slot] = 0;
        fRedrawn.push_back(slot);
    }
    if (HasKindTrait(aItem.ItemType(), TQDXKindTrait::ktConnector))
        fConnectors.insert(std::upper_bound(fConnectors.begin(), fConnectors.end(), slot,
                                            [](size_t aSlot, const TQDXBaseItem* aLink) {
                                                return aSlot < aLink->fBoundsSlot;
                                            }),
                           &aItem);
}

size_t TItemBoundsIndex::SlotOf(size_t aPlace) const {
    // A place past the items (SIZE_MAX among them) is past every entry.
    if (aPlace >= fItems.size() - fFreedSlots.size()) return fItems.size();
    size_t slot = aPlace;
    for (const size_t freed : fFreedSlots) {
        if (freed > slot) break;
        ++slot;
    }
    return slot;
}

void TItemBoundsIndex::NoteFollowers(const TQDXBaseItem& aItem) {
    if (fFollowers.empty() || fMeasuring) return;
    // A follower has every item measured or bounded once it has drawn (DrewFollowed): what the
    // index knows an item to draw, or drew before a note since (its state, which a follower
    // does not draw), is what the follower shows of it. An item the index does not hold came
    // after the last refresh, which a follower makes once it has drawn: it drew nothing there yet.
    const std::optional<TQDXRect> before = DrawnBefore(aItem);
    const bool known = before.has_value() || !Holds(aItem);
    for (TDrawnSince* since : fFollowers)
        since->Note(aItem, before, known);
}

void TItemBoundsIndex::Follow(TDrawnSince* aSince) {
    if (std::find(fFollowers.begin(), fFollowers.end(), aSince) == fFollowers.end())
        fFollowers.push_back(aSince);
}

void TItemBoundsIndex::Unfollow(TDrawnSince* aSince) {
    std::erase(fFollowers, aSince);
}

void TItemBoundsIndex::Moved(const TQDXBaseItem& aItem) {
    NoteFollowers(aItem);
    if (fNoteLog != nullptr) fNoteLog->push_back(&aItem);
    ++fChanges;
    // An item the index does not hold yet (one being read or made) is taken whole when it is
    // refreshed: nothing else to note, at a few instructions for each item a load reads.
    const size_t slot = aItem.fBoundsSlot;
    if (slot >= fItems.size() || fItems[slot] != &aItem) return;
    Redraw(slot);
    if (fStale) return;
    // Past a quarter of the items a rebuild costs less than the entries one by one.
    if (fMoved.size() > fItems.size() / 4) {
        fStale = true;
        fMoved.clear();
        return;
    }
    fMoved.push_back(slot);
}

void TItemBoundsIndex::StateChanged(const TQDXBaseItem& aItem) {
    if (fNoteLog != nullptr) fNoteLog->push_back(&aItem);
    ++fStateChanges;
    if (Holds(aItem)) Redraw(aItem.fBoundsSlot);
}

void TItemBoundsIndex::Recorded(const TQDXBaseItem& aItem) {
    NoteFollowers(aItem);
    if (fNoteLog != nullptr) fNoteLog->push_back(&aItem);
    ++fChanges;
    if (Holds(aItem)) Redraw(aItem.fBoundsSlot);
}

void TItemBoundsIndex::Whole(bool aRestyled) {
    for (TDrawnSince* since : fFollowers)
        since->Reach();
    if (fNoteLog != nullptr) fNoteLog->push_back(nullptr);
    ++fChanges;
    ++fWholeChanges;
    if (!aRestyled) return;
    ++fRestyles;
    Restyled();
}

// Measuring what an item draws costs its drawing: only the items noted are measured again, also
// across a rebuild of the index (which keeps the others' boxes), unless Restyled asks for all.
void TItemBoundsIndex::Redraw(size_t aSlot) {
    const size_t slot = aSlot;
    if (slot < fInkBounds.size()) fInkBounds[slot] = UnknownBox();
    if (fDrawnStale || slot >= fDrawnBoxes.size() || Unknown(fDrawnBoxes[slot])) return;
    // A bound taken before the change holds what the item drew before it.
    fBeforeBoxes.resize(fDrawnBoxes.size(), UnknownBox());
    fBeforeBoxes[slot] = fDrawnBoxes[slot];
    fDrawnBoxes[slot] = UnknownBox();
    if (!fBounded[slot]) fRedrawn.push_back(slot);
    fBounded[slot] = 0;
}

bool TItemBoundsIndex::ToMeasure(size_t aSlot) const {
    return aSlot < fDrawnBoxes.size() && fItems[aSlot] != nullptr &&
           (Unknown(fDrawnBoxes[aSlot]) || fBounded[aSlot]);
}

void TItemBoundsIndex::Measure(size_t aSlot) {
    // Measuring may note the item again (a text typed in place lays itself out as it draws):
    // what it drew is kept all the same.
    // A throw from the item's drawing must not leave every later note unheard.
    const QScopedValueRollback measuring(fMeasuring, true);
    ++fMeasures;
    const TQDXRect box = Measured(*fItems[aSlot]);
    Keep(aSlot, box);
    fBounded[aSlot] = 0;
}

void TItemBoundsIndex::Bounded(const TQDXBaseItem& aItem) {
    if (fDrawnStale || !Holds(aItem) || aItem.fBoundsSlot >= fDrawnBoxes.size()) return;
    const std::optional<TQDXRect> bound = aItem.InkBound();
    if (!bound) return;
    // Left among the places to measure, where it is passed over as measured. Its entry is taken
    // now, which a rebuild of the index keeps (it moved with every other item).
    const size_t slot = aItem.fBoundsSlot;
    Keep(slot, *bound);
    fBounded[slot] = 0;
    if (slot < fInkBounds.size() && slot < fPickBoxes.size()) {
        fInkBounds[slot] = *bound;
        fPickBoxes[slot] = PickBox(aItem);
    }
}

bool TItemBoundsIndex::Turned(const TQDXBaseItem& aItem, const TCrossFrame& aTurn) {
    if (fStale || !Holds(aItem)) return false;
    const size_t slot = aItem.fBoundsSlot;
    if (slot >= fInkBounds.size() || slot >= fPickBoxes.size()) return false;
    // A bound not taken since the item was last noted is taken now, from the turned item.
    std::optional<TQDXRect> bound;
    if (Unknown(fInkBounds[slot])) {
        bound = aItem.InkBound();
        if (!bound) return false;
    }
    // The whole plane (a kind picked anywhere) stays the plane.
    const auto turn = [&](const TQDXRect& r) {
        if (r.Left == kLowest || r.Top == kLowest || r.Right == kHighest || r.Bottom == kHighest)
            return r;
        return aTurn.Map(r);
    };
    fInkBounds[slot] = bound ? *bound : turn(fInkBounds[slot]);
    fPickBoxes[slot] = turn(fPickBoxes[slot]);
    if (fDrawnStale || slot >= fDrawnBoxes.size()) return true;
    // As a note and Bounded leave it: what it drew before the turn, and its bound since.
    if (!Unknown(fDrawnBoxes[slot])) {
        fBeforeBoxes.resize(fDrawnBoxes.size(), UnknownBox());
        fBeforeBoxes[slot] = fDrawnBoxes[slot];
    }
    // Its block's box grows to where it now draws, as a measure's would (Reblock).
    Keep(slot, fInkBounds[slot]);
    fBounded[slot] = 0;
    return true;
}

void TItemBoundsIndex::Restyled() {
    // A label setting may change what bounds its items too.
    fInkBounds.assign(fInkBounds.size(), UnknownBox());
    fDrawnStale = true;
    fRedrawn.clear();
}

bool TItemBoundsIndex::Holds(const TQDXBaseItem& aItem) const {
    const size_t slot = aItem.fBoundsSlot;
    return slot < fItems.size() && fItems[slot] == &aItem;
}

size_t TItemBoundsIndex::Place(const TQDXBaseItem& aItem) const {
    if (!Holds(aItem)) return fItems.size() - fFreedSlots.size();
    const size_t slot = aItem.fBoundsSlot;
    const auto before = std::lower_bound(fFreedSlots.begin(), fFreedSlots.end(), slot);
    return slot - static_cast<size_t>(before - fFreedSlots.begin());
}

void TItemBoundsIndex::Unstale() {
    if (!fDrawnStale && fDrawnBoxes.size() == fItems.size()) return;
    fDrawnBoxes.assign(fItems.size(), UnknownBox());
    fBlockBoxes.assign(BlocksOf(fItems.size()), Nowhere());
    fBounded.assign(fItems.size(), 0);
    fBeforeBoxes.clear();
    // Taken from the back: the first items in drawing order are measured first.
    fRedrawn.resize(fItems.size());
    for (size_t i = 0; i < fItems.size(); ++i)
        fRedrawn[i] = fItems.size() - 1 - i;
    fDrawnStale = false;
}

TQDXRect TItemBoundsIndex::DrawnBox(const TQDXBaseItem& aItem) {
    if (!Holds(aItem)) return Measured(aItem);
    Unstale();
    const size_t slot = aItem.fBoundsSlot;
    if (ToMeasure(slot)) Measure(slot);
    return fDrawnBoxes[slot];
}

bool TItemBoundsIndex::MeasureUntil(std::chrono::steady_clock::time_point aUntil) {
    Unstale();
    while (!fRedrawn.empty()) {
        const size_t slot = fRedrawn.back();
        fRedrawn.pop_back();
        if (!ToMeasure(slot)) continue;
        Measure(slot);
        if (std::chrono::steady_clock::now() >= aUntil) break;
    }
    return fRedrawn.empty();
}

void TItemBoundsIndex::BoundUnmeasured() {
    Unstale();
    for (const size_t slot : fRedrawn) {
        if (!ToMeasure(slot) || fBounded[slot]) continue;
        const std::optional<TQDXRect> bound =
            Unknown(fInkBounds[slot]) ? fItems[slot]->InkBound() : fInkBounds[slot];
        if (!bound) continue;
        Keep(slot, *bound);
        fBounded[slot] = 1;
    }
}

std::optional<TQDXRect> TItemBoundsIndex::DrawnBefore(const TQDXBaseItem& aItem) const {
    const size_t slot = aItem.fBoundsSlot;
    if (fDrawnStale || slot >= fDrawnBoxes.size() || slot >= fItems.size() ||
        fItems[slot] != &aItem)
        return std::nullopt;
    const TQDXRect& box = Unknown(fDrawnBoxes[slot]) && slot < fBeforeBoxes.size()
                              ? fBeforeBoxes[slot]
                              : fDrawnBoxes[slot];
    if (Unknown(box)) return std::nullopt;
    return box;
}

TQDXRect TItemBoundsIndex::DrawnExtent() {
    std::vector<TQDXBaseItem*> none;
    Reaching({}, none);
    TQDXRect extent = UnknownBox();
    for (const TQDXRect& box : fDrawnBoxes) {
        if (Unknown(box)) continue;
        extent = Unknown(extent) ? box
                                 : TQDXRect::Create(std::min(extent.Left, box.Left),
                                                    std::min(extent.Top, box.Top),
                                                    std::max(extent.Right, box.Right),
                                                    std::max(extent.Bottom, box.Bottom));
    }
    return extent;
}

void TItemBoundsIndex::Refresh(const std::vector<std::unique_ptr<TQDXBaseItem>>& aItems) {
    if (!fStale && fItems.size() - fFreedSlots.size() == aItems.size()) {
        for (const size_t slot : fMoved) {
            // Moved before it was freed.
            if (fItems[slot] == nullptr) continue;
            fPickBoxes[slot] = PickBox(*fItems[slot]);
            fInkBounds[slot] = InkBoundOf(*fItems[slot]);
        }
        fMoved.clear();
        return;
    }
    // The places the items had, with what they drew there; an item new to the index has no
    // place (its slot is past them, or another item's).
    const std::vector<TQDXBaseItem*> before = std::move(fItems);
    const std::vector<TQDXRect> drawn = std::move(fDrawnBoxes);
    const std::vector<TQDXRect> drawnBefore = std::move(fBeforeBoxes);
    const std::vector<uint8_t> bounded = std::move(fBounded);
    const std::vector<TQDXRect> pickBoxes = std::move(fPickBoxes);
    const std::vector<TQDXRect> inkBounds = std::move(fInkBounds);
    fItems.clear();
    fFreedSlots.clear();
    fFreedIDs.clear();
    fPickBoxes.clear();
    fInkBounds.clear();
    fConnectors.clear();
    fMoved.clear();
    fDrawnBoxes.clear();
    fBeforeBoxes.clear();
    fBounded.clear();
    fRedrawn.clear();
    fItems.reserve(aItems.size());
    fPickBoxes.reserve(aItems.size());
    fInkBounds.reserve(aItems.size());
    if (!fDrawnStale) {
        fDrawnBoxes.reserve(aItems.size());
        fBeforeBoxes.reserve(aItems.size());
        fBounded.reserve(aItems.size());
    }
    for (const auto& item : aItems) {
        if (HasKindTrait(item->ItemType(), TQDXKindTrait::ktConnector))
            fConnectors.push_back(item.get());
        const size_t was = item->fBoundsSlot;
        const bool held = was < before.size() && before[was] == item.get();
        item->fBoundsSlot = fItems.size();
        if (!fDrawnStale) {
            const bool kept = held && was < drawn.size();
            fDrawnBoxes.push_back(kept ? drawn[was] : UnknownBox());
            fBeforeBoxes.push_back(kept && was < drawnBefore.size() ? drawnBefore[was]
                                                                    : UnknownBox());
            fBounded.push_back(kept && was < bounded.size() ? bounded[was] : 0);
            if (Unknown(fDrawnBoxes.back()) || fBounded.back()) fRedrawn.push_back(fItems.size());
        }
        fItems.push_back(item.get());
        // An item noted since the last refresh lost its ink bound (Redraw): the others keep
        // what was taken of them, so that an item added or freed among thousands asks none of
        // the others again.
        if (held && was < inkBounds.size() && !Unknown(inkBounds[was])) {
            fPickBoxes.push_back(pickBoxes[was]);
            fInkBounds.push_back(inkBounds[was]);
        } else {
            fPickBoxes.push_back(PickBox(*item));
            fInkBounds.push_back(InkBoundOf(*item));
        }
    }
    Reblock();
    fStale = false;
}

void TItemBoundsIndex::Reblock() {
    fBlockBoxes.assign(BlocksOf(fDrawnBoxes.size()), Nowhere());
    for (size_t slot = 0; slot < fDrawnBoxes.size(); ++slot)
        Keep(slot, fDrawnBoxes[slot]);
}

void TItemBoundsIndex::Keep(size_t aSlot, const TQDXRect& aBox) {
    fDrawnBoxes[aSlot] = aBox;
    // An entry measured again may draw less: its block's box only grows until the next rebuild.
    if (Unknown(aBox) || aSlot / kBlock >= fBlockBoxes.size()) return;
    TQDXRect& block = fBlockBoxes[aSlot / kBlock];
    block =
        TQDXRect::Create(std::min(block.Left, aBox.Left), std::min(block.Top, aBox.Top),
                         std::max(block.Right, aBox.Right), std::max(block.Bottom, aBox.Bottom));
}

void TItemBoundsIndex::Reaching(const std::vector<TQDXRect>& aArea,
                                std::vector<TQDXBaseItem*>& aItems) {
    Reaching(aArea, 0, SIZE_MAX, aItems);
}

void TItemBoundsIndex::Reaching(const std::vector<TQDXRect>& aArea, size_t aFirst, size_t aEnd,
                                std::vector<TQDXBaseItem*>& aItems) {
    Unstale();
    const auto meet = [](const TQDXRect& a, const TQDXRect& b) {
        return a.Left <= b.Right && a.Right >= b.Left && a.Top <= b.Bottom && a.Bottom >= b.Top;
    };
    TQDXRect whole = UnknownBox();
    if (!aArea.empty()) {
        whole = aArea.front();
        for (const TQDXRect& part : aArea)
            whole = TQDXRect::Create(std::min(whole.Left, part.Left), std::min(whole.Top, part.Top),
                                     std::max(whole.Right, part.Right),
                                     std::max(whole.Bottom, part.Bottom));
    }
    // From drawing places to entries, past those of the items freed since the last rebuild.
    const size_t first = fFreedSlots.empty() ? aFirst : SlotOf(aFirst);
    const size_t end =
        std::min(fFreedSlots.empty() || aEnd == SIZE_MAX ? aEnd : SlotOf(aEnd), fItems.size());
    // Measuring costs the item's drawing: an item its kind bounds beyond the area is left to
    // be measured later, with the bound kept meanwhile.
    const auto beyond = [&](size_t aSlot) {
        if (!fBounded[aSlot]) {
            const std::optional<TQDXRect> bound =
                Unknown(fInkBounds[aSlot]) ? fItems[aSlot]->InkBound() : fInkBounds[aSlot];
            if (!bound) return false;
            Keep(aSlot, *bound);
            fBounded[aSlot] = 1;
        }
        return aArea.empty() || aSlot < first || aSlot >= end || !meet(fDrawnBoxes[aSlot], whole);
    };
    std::vector<size_t> left;
    // By place, not by iterator: an item measured may note itself again.
    for (size_t i = 0; i < fRedrawn.size(); ++i) {
        const size_t slot = fRedrawn[i];
        if (!ToMeasure(slot)) continue;
        if (beyond(slot))
            left.push_back(slot);
        else
            Measure(slot);
    }
    fRedrawn = std::move(left);
    if (aArea.empty()) return;
    // Every entry here is measured or bounded: a block whose box misses the area holds none
    // that meets it.
    for (size_t block = first / kBlock; block * kBlock < end; ++block) {
        if (!meet(fBlockBoxes[block], whole)) continue;
        for (size_t i = std::max(first, block * kBlock); i < std::min(end, (block + 1) * kBlock);
             ++i) {
            const TQDXRect& box = fDrawnBoxes[i];
            if (!meet(box, whole) || fItems[i] == nullptr) continue;
            if (aArea.size() == 1 || std::any_of(aArea.begin(), aArea.end(),
                                                 [&](const TQDXRect& p) { return meet(box, p); }))
                aItems.push_back(fItems[i]);
        }
    }
}

} // namespace qdx
