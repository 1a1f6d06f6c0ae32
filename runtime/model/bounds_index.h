#pragma once

#include "runtime/core/records.h"
#include "runtime/editing/cross_frame.h"
#include "runtime/model/drawn_since.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qdx {

class TQDXBaseItem;

// What a click tests first of every item, in the label's drawing order and side by side in
// memory. Items lie wherever they were allocated: a search over thousands of them that asked each
// one waited on memory at every step, where this reads a few bytes per item and asks only the
// items the click may hit. A view that redraws part of itself finds the items to draw the same
// way, by what each draws (TQDXBaseItem::DrawnBounds).
//
// The label rebuilds the index when its item list changes (an item added or moved in the drawing
// order, or many removed); an item removed alone leaves its entry empty until the next rebuild,
// and the undo of that removal fills it again, so that a Delete among thousands and its Undo move
// no other entry; an item that sets its bounds or changes its look has only its own entry taken
// again, so that an edit of one item among thousands costs that item, not the list. The index
// counts these changes, and those of the items' states, for views that keep their drawing.
class TItemBoundsIndex {
public:
    // A click at (aX, aY) with aGap base units of play.
    struct TClick {
        TClick(int64_t aX, int64_t aY, int32_t aGap);
        int64_t left, top, right, bottom;
    };

    // The label's item list changed; the views that follow the notes (Follow) draw everything.
    void Invalidate();
    // aItem was added to the list or moved in its order, or is about to leave it: the list
    // changed where aItem draws and drew.
    void Placed(const TQDXBaseItem& aItem);
    void Freed(const TQDXBaseItem& aItem);
    // aItem, new to the index, stands at drawing place aPlace of the list (the undo of a
    // deletion, which adds it without Placed): it takes an entry a deletion left empty between
    // its neighbours' there, so that no other entry moves; without one the index is rebuilt.
    void PutBack(TQDXBaseItem& aItem, size_t aPlace);
    // aItem set its bounds or changed what it draws. An item the index does not hold (a preview
    // copy) is no concern.
    void Moved(const TQDXBaseItem& aItem);
    // aItem moved as a whole with its stroke (a quarter turn of a shape): what it draws is taken
    // to be its kind's bound (TQDXBaseItem::InkBound), which holds it, without the drawing a
    // measure costs. Nothing when its kind gives no bound.
    void Bounded(const TQDXBaseItem& aItem);
    // aItem turned a quarter with the label, its bounds by the turn's exact map aTurn: its entry
    // turns by the same map without asking the item, its stroke and what its kind's bound holds
    // turning with it (Bounded). False, and nothing changed, when its kind gives no bound.
    bool Turned(const TQDXBaseItem& aItem, const TCrossFrame& aTurn);
    // The boxes of the blocks of entries taken again from what the entries draw now: after a
    // quarter turn, whose entries no longer lie where their blocks grew to hold them.
    void Reblock();
    // Whatever the items draw may have changed: their drawn bounds are all taken again.
    void Restyled();
    // aItem's state (selected, a reference) changed, and with it what it may draw.
    void StateChanged(const TQDXBaseItem& aItem);
    // aItem is about to change or changed through a setter, recorded for undo or not, which may
    // report it to nobody: what it draws is measured again when next asked for, the followers
    // take it and the count of changes moves, so that a view that keeps its drawing finds it.
    void Recorded(const TQDXBaseItem& aItem);
    // A change that no item names (a label setting, a counter, an answer, a layer): the
    // followers draw everything and the counts move; with aRestyled, what every item draws is
    // measured again (Restyled).
    void Whole(bool aRestyled);
    void Refresh(const std::vector<std::unique_ptr<TQDXBaseItem>>& aItems);

    // The entries, those of the items freed since the last rebuild among them (Item null).
    size_t Size() const { return fItems.size(); }
    TQDXBaseItem* Item(size_t aIndex) const { return fItems[aIndex]; }
    // Whether the item at aIndex surely does not answer aClick: it lies beyond the click's play
    // and its kind picks within its bounds, or the entry is empty.
    bool Misses(size_t aIndex, const TClick& aClick) const {
        const TQDXRect& box = fPickBoxes[aIndex];
        return box.Right < aClick.left || box.Left > aClick.right || box.Bottom < aClick.top ||
               box.Top > aClick.bottom;
    }
    // The links between items, in drawing order.
    const std::vector<TQDXBaseItem*>& Connectors() const { return fConnectors; }
    // Counts the changes of the item list, so that a copy of its order can tell it is stale.
    uint64_t ListChanges() const { return fListChanges; }
    // The items whose drawing may reach one of aArea's rectangles (base units, normalised), in
    // drawing order, into aItems; after a Refresh. Whatever is not measured yet is measured first,
    // but for an item whose kind bounds its drawing (TQDXBaseItem::InkBound) beyond the area or
    // the places asked for, which keeps that bound until it is measured. With no area, every
    // item is bounded or measured, so that what each draws now is known before a step.
    void Reaching(const std::vector<TQDXRect>& aArea, std::vector<TQDXBaseItem*>& aItems);
    // The same, of the items from drawing place aFirst to before aEnd.
    void Reaching(const std::vector<TQDXRect>& aArea, size_t aFirst, size_t aEnd,
                  std::vector<TQDXBaseItem*>& aItems);
    // What aItem draws: kept from its last measure unless it was noted since, else measured now
    // and kept; after a Refresh. An item the index does not hold is measured.
    TQDXRect DrawnBox(const TQDXBaseItem& aItem);
    // Measures the items not measured since they were noted (or since Restyled) until aUntil;
    // whether none is left. After a Refresh.
    bool MeasureUntil(std::chrono::steady_clock::time_point aUntil);
    // Every item left to measure whose kind bounds its drawing (InkBound) takes that bound, at no
    // cost of drawing; the others wait for MeasureUntil. After a Refresh.
    void BoundUnmeasured();
    // Whether some item is to be measured; after a Refresh.
    bool Unmeasured() const { return fDrawnStale || !fRedrawn.empty(); }
    // The place of aItem in the drawing order (among the items the label holds), or their count
    // when the index does not hold it; after a Refresh.
    size_t Place(const TQDXBaseItem& aItem) const;

    // What aItem drew when it was last measured, before it was noted since: what a view that kept
    // its drawing from then still shows of it. None when the index holds no such measure (its
    // boxes are all to be taken again, or aItem is new to it).
    std::optional<TQDXRect> DrawnBefore(const TQDXBaseItem& aItem) const;

    // While aLog is set, every item noted (its bounds, look or state) is added to it, and a change
    // of the list as a null entry: a view that takes a step to change only some items learns
    // what it changed.
    void LogNotes(std::vector<const TQDXBaseItem*>* aLog) { fNoteLog = aLog; }

    // While followed, aSince takes every item noted since (its bounds, look or place in the list,
    // not its state) with what the index knew it to draw before.
    void Follow(TDrawnSince* aSince);
    void Unfollow(TDrawnSince* aSince);
    const std::vector<TDrawnSince*>& Followers() const { return fFollowers; }
    // An item is being measured: what it changes of itself as it lays itself out for its
    // drawing is what every view draws of it, nothing to note.
    bool Measuring() const { return fMeasuring; }
    // The box every item's drawing lies within (each is bounded or measured first); after a
    // Refresh. An empty box turned round when there are no items.
    TQDXRect DrawnExtent();

    // Count the changes noted: of the items' bounds, looks and list, and of their states.
    uint64_t Changes() const { return fChanges; }
    uint64_t StateChanges() const { return fStateChanges; }
    // Counts the changes that no item names (Whole).
    uint64_t WholeChanges() const { return fWholeChanges; }
    // Counts those of them that may change what any item draws without a note of it (Whole with
    // aRestyled).
    uint64_t Restyles() const { return fRestyles; }
    // Counts the items measured (what each draws, by its drawing).
    uint64_t Measures() const { return fMeasures; }

private:
    std::vector<TQDXBaseItem*> fItems;
    // An item's bounds, or the whole plane for a kind that may be picked outside them.
    std::vector<TQDXRect> fPickBoxes;
    std::vector<TQDXBaseItem*> fConnectors;
    // The places of the items whose bounds changed since the last refresh.
    std::vector<size_t> fMoved;
    bool fStale = true;
    // The entries of the items freed since the last rebuild, in order; places count past them.
    std::vector<size_t> fFreedSlots;
    // The numbers of the items that left them, side by side (PutBack).
    std::vector<int32_t> fFreedIDs;
    // Empties the entry of aItem, which the index holds, as it leaves the list.
    void Vacate(const TQDXBaseItem& aItem);
    // The first entry at or after drawing place aPlace.
    size_t SlotOf(size_t aPlace) const;
    uint64_t fListChanges = 0;
    // The item at aSlot, which the index holds, is to be measured again.
    void Redraw(size_t aSlot);
    // What each item draws, taken when first asked for after it was noted or Restyled; kept by
    // the items through a rebuild.
    std::vector<TQDXRect> fDrawnBoxes;
    // A box that holds every drawn box of a block of entries (kBlock), for the areas asked for.
    std::vector<TQDXRect> fBlockBoxes;
    // aBox is what the entry at aSlot draws.
    void Keep(size_t aSlot, const TQDXRect& aBox);
    // Beside a box: whether it is only its kind's bound (InkBound), to be measured when it meets
    // an area asked for or while the views wait for input. Such a place stays in fRedrawn.
    std::vector<uint8_t> fBounded;
    // Each item's InkBound as the last refresh took it, while the item is read anyway (an unknown
    // box where its kind gives none, or once the item is noted since): a step after a load
    // bounds every item without reaching into each.
    std::vector<TQDXRect> fInkBounds;
    // Whether the box at aSlot is still to be measured.
    bool ToMeasure(size_t aSlot) const;
    void Measure(size_t aSlot);
    // Beside an entry noted and not measured since: its box before the note.
    std::vector<TQDXRect> fBeforeBoxes;
    // The places whose boxes are to be measured (some may have been measured since).
    std::vector<size_t> fRedrawn;
    bool fDrawnStale = true;
    // After Restyled: every box is to be measured, none measured before is known.
    void Unstale();
    bool Holds(const TQDXBaseItem& aItem) const;
    uint64_t fChanges = 0;
    uint64_t fStateChanges = 0;
    uint64_t fWholeChanges = 0;
    uint64_t fRestyles = 0;
    uint64_t fMeasures = 0;
    std::vector<const TQDXBaseItem*>* fNoteLog = nullptr;
    std::vector<TDrawnSince*> fFollowers;
    // While an item is measured: what it notes of itself as it lays itself out for its drawing
    // is what any view draws of it.
    bool fMeasuring = false;
    // Tells the followers of a note of aItem, before the index forgets what it drew.
    void NoteFollowers(const TQDXBaseItem& aItem);
    // A change of the list, at aItem when it names one; the index is rebuilt unless aRebuild is
    // false.
    void ListChanged(const TQDXBaseItem* aItem, bool aRebuild = true);
};

} // namespace qdx
