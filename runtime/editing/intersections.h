#pragma once

// The cache of the points where a label's visible items cross, filled by a worker thread.
//
// The worker computes on shapes copied out of the items on the user-interface thread, never on
// the items themselves, which that thread may change or free at any time. One lock guards the
// cache and the hand-over between the two threads; the user-interface thread holds it only for
// a hand-over, a deletion or a lookup.

#include "runtime/editing/cross_shape.h"
#include "runtime/editing/intersect_completion.h"
#include "runtime/editing/intersect_point.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qdx {

// The most crossing points the cache keeps, as the pairs' cap (kMaxCrossPairs) bounds its work.
constexpr size_t kMaxCrossPoints = 2'000'000;

class TIntersectCache {
public:
    using TShapes = std::vector<TCrossShape>;
    using TCrossFunc =
        std::function<void(const TCrossShape&, const TCrossShape&, std::vector<TIntSecPoint>&)>;

    // The completion of each computation runs on the thread that creates the cache (the
    // label's), from its event loop, and never after the cache is gone; aOnFinished is called
    // from it. aCross crosses one pair of shapes.
    explicit TIntersectCache(std::function<void()> aOnFinished = {},
                             TCrossFunc aCross = CrossShapes);
    ~TIntersectCache();

    TIntersectCache(const TIntersectCache&) = delete;
    TIntersectCache& operator=(const TIntersectCache&) = delete;

    // Starts a computation over the shapes. A request that arrives while one runs is kept, the
    // latest replacing an earlier one, and computed right after it.
    void Request(TShapes aShapes);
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
    void Execute(TShapes aShapes);
    // False when the computation was stopped before it ended; aCapped tells that it ended at
    // the cap.
    bool Compute(const TShapes& aShapes, std::vector<TIntSecPoint>& aResult, bool& aCapped) const;
    // The completion, on the context's thread.
    void ThreadFinished();

    // Receives the completion; deleting it with the cache drops a completion not yet run.
    std::unique_ptr<TIntersectCompletion> fReceiver;
    std::function<void()> fOnFinished;
    TCrossFunc fCross;

    mutable std::mutex fLock;
    // Guarded by fLock.
    std::vector<TIntSecPoint> fIntersect;
    bool fComputActive = false;
    std::unique_ptr<TShapes> fPending;
    std::vector<int32_t> fDeletedRunning;
    std::vector<int32_t> fDeletedPending;
    bool fCapped = false;
    // Written under fLock; the worker also reads it without, to give up a discarded run early.
    std::atomic<bool> fDiscardRunning{false};

    std::atomic<bool> fTerminando{false};
    std::thread fThread;
};

} // namespace qdx
