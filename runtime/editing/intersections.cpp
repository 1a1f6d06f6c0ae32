#include "runtime/editing/intersections.h"

#include "runtime/editing/cross_pairs.h"

#include <algorithm>
#include <exception>

namespace qdx {

namespace {

bool Names(const std::vector<int32_t>& aIDs, const TIntSecPoint& aPoint) {
    return std::find(aIDs.begin(), aIDs.end(), aPoint.fID1) != aIDs.end() ||
           std::find(aIDs.begin(), aIDs.end(), aPoint.fID2) != aIDs.end();
}

} // namespace

TIntersectCache::TIntersectCache(std::function<void()> aOnFinished, TCrossFunc aCross)
    : fReceiver(std::make_unique<TIntersectCompletion>([this] { ThreadFinished(); })),
      fOnFinished(std::move(aOnFinished)), fCross(std::move(aCross)) {}

TIntersectCache::~TIntersectCache() {
    Terminate();
}

void TIntersectCache::Request(TShapes aShapes) {
    {
        std::lock_guard lock(fLock);
        if (fComputActive) {
            fPending = std::make_unique<TShapes>(std::move(aShapes));
            fDeletedPending.clear();
            return;
        }
        fComputActive = true;
        fDeletedRunning.clear();
        fDiscardRunning = false;
    }
    // A previous worker has already handed over and is about to return.
    if (fThread.joinable()) fThread.join();
    fTerminando = false;
    fThread = std::thread(&TIntersectCache::Execute, this, std::move(aShapes));
}

void TIntersectCache::Execute(TShapes aShapes) {
    for (;;) {
        std::vector<TIntSecPoint> result;
        bool complete = false;
        bool capped = false;
        try {
            complete = Compute(aShapes, result, capped);
        } catch (...) {
            // The old cache stays; the completion below still runs and the flag is cleared,
            // so that later requests compute again.
            complete = false;
        }
        std::unique_lock lock(fLock);
        if (complete && !fDiscardRunning && !fTerminando) {
            // Items deleted while this ran must not come back with the new list.
            if (!fDeletedRunning.empty())
                std::erase_if(result,
                              [&](const TIntSecPoint& p) { return Names(fDeletedRunning, p); });
            fIntersect.swap(result);
            fCapped = capped;
        }
        if (fPending && !fTerminando) {
            aShapes = std::move(*fPending);
            fPending.reset();
            fDeletedRunning = std::move(fDeletedPending);
            fDeletedPending.clear();
            fDiscardRunning = false;
            lock.unlock();
            continue; // the old list in result is freed outside the lock
        }
        fComputActive = false;
        break;
    }
    if (fTerminando) return;
    QMetaObject::invokeMethod(fReceiver.get(), "Finished", Qt::QueuedConnection);
}

// Every pair whose bounds meet is crossed, the earlier item of the list first, in the order a
// sweep over the left edges meets them; pairs far apart are never looked at.
bool TIntersectCache::Compute(const TShapes& aShapes, std::vector<TIntSecPoint>& aResult,
                              bool& aCapped) const {
    std::vector<TQDXRect> bounds;
    bounds.reserve(aShapes.size());
    for (const TCrossShape& shape : aShapes)
        bounds.push_back(shape.fBounds);
    // Destroying or reloading the label ends the work at once, not after the pairs are found.
    const auto stopped = [this] {
        return fTerminando.load(std::memory_order_relaxed) ||
               fDiscardRunning.load(std::memory_order_relaxed);
    };
    const TCrossPairs found = MeetingPairs(bounds, kCrossSlack, kMaxCrossPairs, stopped);
    if (found.Stopped) return false;
    aCapped = found.Capped;
    for (const auto& [a, b] : found.Pairs) {
        if (stopped()) return false;
        if (aResult.size() >= kMaxCrossPoints) {
            aResult.resize(kMaxCrossPoints);
            aCapped = true;
            break;
        }
        const size_t before = aResult.size();
        try {
            fCross(aShapes[std::min(a, b)], aShapes[std::max(a, b)], aResult);
        } catch (const std::exception&) {
            // A failing pair loses its own points only.
            aResult.resize(before);
        }
    }
    return true;
}

void TIntersectCache::ThreadFinished() {
    bool finished = false;
    {
        std::lock_guard lock(fLock);
        finished = !fComputActive;
    }
    if (finished && fThread.joinable()) fThread.join();
    if (fOnFinished) fOnFinished();
}

void TIntersectCache::Remove(int32_t aID) {
    std::lock_guard lock(fLock);
    std::erase_if(fIntersect,
                  [aID](const TIntSecPoint& p) { return p.fID1 == aID || p.fID2 == aID; });
    if (fComputActive) fDeletedRunning.push_back(aID);
    if (fPending) fDeletedPending.push_back(aID);
}

void TIntersectCache::Clear() {
    std::lock_guard lock(fLock);
    fIntersect.clear();
    fCapped = false;
    fPending.reset();
    fDeletedPending.clear();
    fDiscardRunning = true;
}

// The worker looks at the stop flag before every pair, so the join waits for one pair at most;
// it is never detached, since nothing may run on after the label is gone.
void TIntersectCache::Terminate() {
    fTerminando = true;
    {
        std::lock_guard lock(fLock);
        fPending.reset();
    }
    if (fThread.joinable()) fThread.join();
    std::lock_guard lock(fLock);
    fComputActive = false;
}

bool TIntersectCache::Capped() const {
    std::lock_guard lock(fLock);
    return fCapped;
}

bool TIntersectCache::Active() const {
    std::lock_guard lock(fLock);
    return fComputActive;
}

int32_t TIntersectCache::Count() const {
    std::lock_guard lock(fLock);
    return static_cast<int32_t>(fIntersect.size());
}

} // namespace qdx
