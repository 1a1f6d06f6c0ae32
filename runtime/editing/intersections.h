#pragma once

// The cache of the points where a label's visible items cross, filled by a worker thread.
//
// The worker computes on shapes copied out of the items on the user-interface thread, never on
// the items themselves, which that thread may change or free at any time. It keeps the shapes of
// its last computation (cross_store.h), so that after an edit the label hands over only the
// items the edit touched, and the worker crosses them with their neighbours and keeps the
// points of every other pair. One lock guards the cache and the hand-over between the two
// threads; the user-interface thread holds it only for a hand-over, a deletion or a lookup.

#include "runtime/editing/cross_frame.h"
#include "runtime/editing/cross_shape.h"
#include "runtime/editing/cross_store.h"
#include "runtime/editing/intersect_completion.h"
#include "runtime/editing/intersect_point.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qdx {

// The most crossing points the cache keeps, as the pairs' cap (kMaxCrossPairs) bounds its work.
constexpr size_t kMaxCrossPoints = 2'000'000;

// What changed for the crossings since the label's last request.
struct TCrossUpdate {
    // The items touched that have a shape now, Places[i] the place of Shapes[i] in the label's
    // item list.
    std::vector<TCrossShape> Shapes;
    std::vector<uint32_t> Places;
    // The items touched that have none now: hidden, without a figure, or gone.
    std::vector<int32_t> Gone;
    // Every item's number in list order, when the list changed: an item added or freed, or the
    // drawing order changed.
    std::optional<std::vector<int32_t>> Order;
};

class TIntersectCache {
public:
    using TShapes = std::vector<TCrossShape>;
    using TCrossFunc =
        std::function<void(const TCrossShape&, const TCrossShape&, std::vector<TIntSecPoint>&)>;

    // The completion of each computation runs on the thread that creates the cache (the
    // label's), from its event loop, and never after the cache is gone; aOnFinished is called
    // from it. aCross crosses one pair of shapes. aOnRefill is called from the completion when
    // the worker could not take an update (its last computation stopped at the cap, or failed,
    // meanwhile): the owner requests all shapes again.
    explicit TIntersectCache(std::function<void()> aOnFinished = {},
                             TCrossFunc aCross = CrossShapes, std::function<void()> aOnRefill = {});
    ~TIntersectCache();

    TIntersectCache(const TIntersectCache&) = delete;
    TIntersectCache& operator=(const TIntersectCache&) = delete;

    // Starts a computation over the shapes of all items shown, in list order; aPlaces holds
    // their places in the item list (their index when empty). A request that arrives while one
    // runs is kept, the latest replacing an earlier one, and computed right after it.
    void Request(TShapes aShapes, std::vector<uint32_t> aPlaces = {});
    // Whether Update may be called: not before the first Request, after Clear or Terminate,
    // after a computation that stopped at the cap, failed or met one number twice, nor while a
    // Request waits.
    bool TakesUpdates() const;
    // Crosses the items an edit touched with the shapes whose bounds meet theirs, and keeps the
    // points of every other pair: the cache ends as a Request over all shapes would leave it.
    // Updates that arrive while one runs are joined and computed right after it.
    void Update(TCrossUpdate aUpdate);
    // The label turned a quarter (aTurn maps its coordinates before the turn to those after):
    // the points cached are moved by it at once, and the shapes the worker holds are kept where
    // they stand, those handed over later being mapped back to them, so that the turn costs no
    // crossing of its own. The items whose shapes the turn does not map exactly are to be handed
    // over as touched.
    void Turn(const TCrossFrame& aTurn);
    // Drops the cached points of one item, and those that a running or waiting computation
    // finds for it.
    void Remove(int32_t aID);
    // Empties the cache and discards what a running or waiting computation would bring.
    void Clear();
    // Stops the worker at its next pair and joins it.
    void Terminate();

    // A computation has been started and has not ended.
    bool Active() const;
    // The last computation kept stopped at the cap on pairs or points: the cache holds the
    // crossings found until then.
    bool Capped() const;
    int32_t Count() const;
    // Runs aReader over the cache under the lock; keep it short.
    template <typename F> void Read(F&& aReader) const {
        std::lock_guard lock(fLock);
        aReader(static_cast<const std::vector<TIntSecPoint>&>(fIntersect));
    }

private:
    struct TJob : TCrossUpdate {
        bool All = false;
    };
    // A pair's new points in the worker's buffer.
    struct TBlock {
        TCrossStore::TPairKey Key;
        size_t From = 0, To = 0;
        int32_t ID1 = 0, ID2 = 0;
    };
    // The items whose shapes leave the store, as they stood: their keys, and the keys of the
    // pairs their points are listed under.
    struct TLeaving {
        std::unordered_map<int32_t, TCrossStore::TKey> Keys;
        std::vector<TCrossStore::TPairKey> Pairs;
    };

    void Submit(std::unique_ptr<TJob> aJob, std::unique_lock<std::mutex>& aLock);
    static void Join(TJob& aPending, TJob&& aNext);

    // The worker thread: one per cache, waiting for the next job between jobs.
    void Work();
    void Run(TJob& aJob, std::vector<int32_t>& aForgotten);
    void RunAll(TShapes& aShapes, const std::vector<uint32_t>& aPlaces);
    void RunUpdate(TJob& aJob, std::vector<int32_t>& aForgotten);
    TLeaving Leaving(const std::vector<int32_t>& aIDs) const;
    // Computes everything again from the shapes the worker holds.
    void RecomputeAll();
    // False when the computation was stopped before it ended; aCapped tells that it ended at
    // the cap, aMeetingPairs how many pairs of bounds met.
    bool Compute(const std::vector<const TCrossShape*>& aShapes, std::vector<TIntSecPoint>& aResult,
                 bool& aCapped, size_t& aMeetingPairs) const;
    // Swaps a full result in; aKept: the worker holds its shapes and takes updates.
    void Publish(std::vector<TIntSecPoint>& aResult, bool aCapped, bool aKept);
    // Replaces the points of the items that left by the new blocks, in the cache's order.
    // False when the cache would pass its cap or does not match the shapes held: then
    // everything is computed again.
    bool Splice(const TLeaving& aLeft, std::vector<TBlock>& aBlocks,
                std::vector<TIntSecPoint>& aFresh);
    // Puts the points the worker found, where its shapes stand, where the label's items stand.
    void ToLabel(std::vector<TIntSecPoint>& aPoints) const;
    // Shapes of the label's items as the worker holds them.
    void ToWorker(std::vector<TCrossShape>& aShapes) const;
    // The owner must hand over all shapes again.
    void AskForAll();
    bool Stopped() const;
    // The completion, on the context's thread.
    void ThreadFinished();

    // Receives the completion; deleting it with the cache drops a completion not yet run.
    std::unique_ptr<TIntersectCompletion> fReceiver;
    std::function<void()> fOnFinished;
    TCrossFunc fCross;
    std::function<void()> fOnRefill;

    mutable std::mutex fLock;
    std::condition_variable fWake;
    // Guarded by fLock.
    std::vector<TIntSecPoint> fIntersect;
    // Takes the worker's shapes, and the points it finds, to where the label's items stand;
    // written by the label's thread alone.
    TCrossFrame fFrame;
    // A job waits or runs, or the owner is still to be asked for all shapes.
    bool fComputActive = false;
    bool fRunning = false;
    std::unique_ptr<TJob> fPending;
    // Items removed since the worker took its last job: their shapes leave its store.
    std::vector<int32_t> fForgotten;
    std::vector<int32_t> fDeletedRunning;
    bool fCapped = false;
    bool fNeedsAll = true;
    // Clear dropped what the store holds: the worker forgets it at its next job.
    bool fStoreDropped = false;
    bool fRefill = false;
    // Written under fLock; the worker also reads them without, to give up a run early.
    std::atomic<bool> fDiscardRunning{false};
    std::atomic<bool> fTerminando{false};
    std::thread fThread;

    // The worker's own.
    TCrossStore fStore;
};

} // namespace qdx
