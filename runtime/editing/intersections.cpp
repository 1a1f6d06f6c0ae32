#include "runtime/editing/intersections.h"

#include "runtime/editing/cross_pairs.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

namespace qdx {

namespace {

bool Names(const std::vector<int32_t>& aIDs, const TIntSecPoint& aPoint) {
    return std::find(aIDs.begin(), aIDs.end(), aPoint.fID1) != aIDs.end() ||
           std::find(aIDs.begin(), aIDs.end(), aPoint.fID2) != aIDs.end();
}

void DropShape(std::vector<TCrossShape>& aShapes, std::vector<uint32_t>& aPlaces, int32_t aID) {
    for (size_t i = aShapes.size(); i-- > 0;)
        if (aShapes[i].fID == aID) {
            aShapes.erase(aShapes.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < aPlaces.size()) aPlaces.erase(aPlaces.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

// The places of aShapes in the item list given as numbers in list order.
std::vector<uint32_t> PlacesIn(const std::vector<int32_t>& aOrder,
                               const std::vector<TCrossShape>& aShapes) {
    std::unordered_map<int32_t, uint32_t> wanted;
    for (const TCrossShape& shape : aShapes)
        wanted.emplace(shape.fID, 0);
    for (size_t place = 0; place < aOrder.size(); ++place)
        if (const auto it = wanted.find(aOrder[place]); it != wanted.end())
            it->second = static_cast<uint32_t>(place);
    std::vector<uint32_t> places;
    places.reserve(aShapes.size());
    for (const TCrossShape& shape : aShapes)
        places.push_back(wanted[shape.fID]);
    return places;
}

} // namespace

TIntersectCache::TIntersectCache(std::function<void()> aOnFinished, TCrossFunc aCross,
                                 std::function<void()> aOnRefill)
    : fReceiver(std::make_unique<TIntersectCompletion>([this] { ThreadFinished(); })),
      fOnFinished(std::move(aOnFinished)), fCross(std::move(aCross)),
      fOnRefill(std::move(aOnRefill)) {}

TIntersectCache::~TIntersectCache() {
    Terminate();
}

void TIntersectCache::Request(TShapes aShapes, std::vector<uint32_t> aPlaces) {
    ToWorker(aShapes);
    auto job = std::make_unique<TJob>();
    job->All = true;
    job->Shapes = std::move(aShapes);
    job->Places = std::move(aPlaces);
    std::unique_lock lock(fLock);
    fNeedsAll = false;
    // A waiting job is replaced; its shapes are freed outside the lock.
    std::unique_ptr<TJob> replaced = std::move(fPending);
    Submit(std::move(job), lock);
}

bool TIntersectCache::TakesUpdates() const {
    std::lock_guard lock(fLock);
    return !fNeedsAll && !(fPending && fPending->All);
}

void TIntersectCache::Update(TCrossUpdate aUpdate) {
    ToWorker(aUpdate.Shapes);
    auto job = std::make_unique<TJob>();
    static_cast<TCrossUpdate&>(*job) = std::move(aUpdate);
    std::unique_lock lock(fLock);
    if (fPending && fPending->All) {
        // Not taken: the owner is asked for all shapes once the waiting request has run.
        fRefill = static_cast<bool>(fOnRefill);
        return;
    }
    if (fPending) {
        Join(*fPending, std::move(*job));
        return;
    }
    Submit(std::move(job), lock);
}

void TIntersectCache::Turn(const TCrossFrame& aTurn) {
    std::lock_guard lock(fLock);
    fFrame = fFrame.Then(aTurn);
    for (TIntSecPoint& point : fIntersect)
        point.fPoint = aTurn.Map(point.fPoint);
}

void TIntersectCache::ToLabel(std::vector<TIntSecPoint>& aPoints) const {
    if (fFrame.Identity()) return;
    for (TIntSecPoint& point : aPoints)
        point.fPoint = fFrame.Map(point.fPoint);
}

// Only the label's thread writes the frame, and it calls this.
void TIntersectCache::ToWorker(std::vector<TCrossShape>& aShapes) const {
    if (fFrame.Identity()) return;
    const TCrossFrame back = fFrame.Inverse();
    for (TCrossShape& shape : aShapes)
        shape = back.Map(shape);
}

void TIntersectCache::Submit(std::unique_ptr<TJob> aJob, std::unique_lock<std::mutex>& aLock) {
    fPending = std::move(aJob);
    fComputActive = true;
    if (!fThread.joinable()) {
        fTerminando = false;
        fThread = std::thread(&TIntersectCache::Work, this);
    }
    aLock.unlock();
    fWake.notify_one();
}

// The later update's items replace the earlier one's; its list order is the newer.
void TIntersectCache::Join(TJob& aPending, TJob&& aNext) {
    std::unordered_set<int32_t> renewed(aNext.Gone.begin(), aNext.Gone.end());
    for (const TCrossShape& shape : aNext.Shapes)
        renewed.insert(shape.fID);
    for (const int32_t id : renewed)
        DropShape(aPending.Shapes, aPending.Places, id);
    std::erase_if(aPending.Gone, [&renewed](int32_t aID) { return renewed.contains(aID); });
    std::move(aNext.Shapes.begin(), aNext.Shapes.end(), std::back_inserter(aPending.Shapes));
    aPending.Places.insert(aPending.Places.end(), aNext.Places.begin(), aNext.Places.end());
    aPending.Gone.insert(aPending.Gone.end(), aNext.Gone.begin(), aNext.Gone.end());
    if (aNext.Order) aPending.Order = std::move(aNext.Order);
}

void TIntersectCache::Work() {
    std::unique_lock lock(fLock);
    for (;;) {
        fWake.wait(lock, [this] { return fTerminando || fPending != nullptr; });
        if (fTerminando) return;
        std::unique_ptr<TJob> job = std::move(fPending);
        std::vector<int32_t> forgotten = std::exchange(fForgotten, {});
        const bool dropped = std::exchange(fStoreDropped, false);
        fDeletedRunning.clear();
        fDiscardRunning = false;
        fRunning = true;
        lock.unlock();
        if (dropped) fStore.Invalidate();
        Run(*job, forgotten);
        job.reset();
        lock.lock();
        fRunning = false;
        if (fPending || fTerminando) continue;
        if (!fRefill) fComputActive = false;
        QMetaObject::invokeMethod(fReceiver.get(), "Finished", Qt::QueuedConnection);
    }
}

void TIntersectCache::Run(TJob& aJob, std::vector<int32_t>& aForgotten) {
    try {
        if (aJob.All)
            RunAll(aJob.Shapes, aJob.Places);
        else
            RunUpdate(aJob, aForgotten);
    } catch (...) {
        // The old cache stays, and the completion still runs. An update is lost with the
        // shapes the worker held: the owner hands over all of them again.
        fStore.Invalidate();
        if (aJob.All) {
            std::lock_guard lock(fLock);
            fNeedsAll = true;
        } else {
            AskForAll();
        }
    }
}

void TIntersectCache::RunAll(TShapes& aShapes, const std::vector<uint32_t>& aPlaces) {
    std::vector<const TCrossShape*> shapes;
    shapes.reserve(aShapes.size());
    for (const TCrossShape& shape : aShapes)
        shapes.push_back(&shape);
    std::vector<TIntSecPoint> result;
    bool capped = false;
    size_t meetingPairs = 0;
    if (!Compute(shapes, result, capped, meetingPairs)) {
        // Stopped by Clear or Terminate, which ask for all shapes again.
        fStore.Invalidate();
        return;
    }
    const bool kept = !capped && fStore.Reset(std::move(aShapes), aPlaces, meetingPairs);
    if (!kept) fStore.Invalidate();
    Publish(result, capped, kept);
}

// The touched items leave the store first, then come back in with the pairs their bounds meet,
// so that no pair found names a shape that goes. A shape it holds as it is costs nothing.
void TIntersectCache::RunUpdate(TJob& aJob, std::vector<int32_t>& aForgotten) {
    if (!fStore.Valid()) {
        AskForAll();
        return;
    }
    // Their points left the cache with Remove.
    for (const int32_t id : aForgotten)
        fStore.Erase(id);
    bool everything = false;
    if (aJob.Order) {
        std::vector<int32_t> dropped;
        const TCrossStore::TOrder order = fStore.Reorder(*aJob.Order, dropped);
        if (order == TCrossStore::TOrder::Broken) {
            AskForAll();
            return;
        }
        // A new drawing order changes which pair comes first; items that went without Remove
        // leave points behind that no key finds. Both are left to a computation of all.
        everything = order == TCrossStore::TOrder::Moved || !dropped.empty();
        aJob.Places = PlacesIn(*aJob.Order, aJob.Shapes);
    } else if (aJob.Places.size() != aJob.Shapes.size()) {
        AskForAll();
        return;
    }
    std::vector<size_t> changed;
    for (size_t i = 0; i < aJob.Shapes.size(); ++i)
        if (!fStore.Holds(aJob.Shapes[i], aJob.Places[i])) changed.push_back(i);
    std::vector<int32_t> leaving;
    TCrossStore::TKey key;
    for (const int32_t id : aJob.Gone)
        if (fStore.KeyOf(id, key)) leaving.push_back(id);
    for (const size_t i : changed)
        if (fStore.KeyOf(aJob.Shapes[i].fID, key)) leaving.push_back(aJob.Shapes[i].fID);
    const TLeaving left = Leaving(leaving);
    for (const int32_t id : leaving)
        fStore.Erase(id);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    std::vector<uint32_t> met;
    for (const size_t i : changed) {
        met.clear();
        const uint32_t slot = fStore.Insert(std::move(aJob.Shapes[i]), aJob.Places[i], met);
        for (const uint32_t other : met)
            pairs.emplace_back(slot, other);
    }
    // The caps end a full computation early: reaching them is left to one too.
    if (everything || fStore.MeetingPairs() >= kMaxCrossPairs) {
        RecomputeAll();
        return;
    }
    std::vector<TIntSecPoint> fresh;
    std::vector<TBlock> blocks;
    for (const auto& [a, b] : pairs) {
        if (Stopped()) {
            fStore.Invalidate();
            return;
        }
        const bool aFirst = fStore.Place(a) < fStore.Place(b);
        const TCrossShape& first = fStore.Shape(aFirst ? a : b);
        const TCrossShape& second = fStore.Shape(aFirst ? b : a);
        const size_t from = fresh.size();
        try {
            fCross(first, second, fresh);
        } catch (const std::exception&) {
            // A failing pair loses its own points only.
            fresh.resize(from);
        }
        if (fresh.size() > from)
            blocks.push_back({TCrossStore::PairOf(fStore.Key(a), fStore.Key(b)), from, fresh.size(),
                              first.fID, second.fID});
    }
    std::sort(blocks.begin(), blocks.end(),
              [](const TBlock& x, const TBlock& y) { return x.Key < y.Key; });
    if (!Splice(left, blocks, fresh)) RecomputeAll();
}

// Their pairs are those their bounds meet, each listed under the keys it had.
TIntersectCache::TLeaving TIntersectCache::Leaving(const std::vector<int32_t>& aIDs) const {
    TLeaving left;
    for (const int32_t id : aIDs)
        fStore.KeyOf(id, left.Keys[id]);
    std::vector<uint32_t> met;
    for (const int32_t id : aIDs) {
        met.clear();
        fStore.Neighbours(id, met);
        for (const uint32_t slot : met) {
            const auto other = left.Keys.find(fStore.Shape(slot).fID);
            left.Pairs.push_back(TCrossStore::PairOf(
                left.Keys[id], other != left.Keys.end() ? other->second : fStore.Key(slot)));
        }
    }
    std::sort(left.Pairs.begin(), left.Pairs.end());
    left.Pairs.erase(std::unique(left.Pairs.begin(), left.Pairs.end()), left.Pairs.end());
    return left;
}

bool TIntersectCache::Splice(const TLeaving& aLeft, std::vector<TBlock>& aBlocks,
                             std::vector<TIntSecPoint>& aFresh) {
    std::lock_guard lock(fLock);
    if (fDiscardRunning || fTerminando) {
        fStore.Invalidate();
        return true;
    }
    ToLabel(aFresh);
    // Items deleted while this ran must not come back.
    std::erase_if(aBlocks, [this](const TBlock& b) {
        return std::find(fDeletedRunning.begin(), fDeletedRunning.end(), b.ID1) !=
                   fDeletedRunning.end() ||
               std::find(fDeletedRunning.begin(), fDeletedRunning.end(), b.ID2) !=
                   fDeletedRunning.end();
    });
    // The cache is ordered by pair key, the points of the items that left under the keys they
    // had: their pairs are found, and the new ones placed, by halving.
    bool matches = true;
    const auto pointKey = [&](const TIntSecPoint& p) {
        TCrossStore::TKey a, b;
        const auto keyOf = [&](int32_t aID, TCrossStore::TKey& aKey) {
            if (const auto it = aLeft.Keys.find(aID); it != aLeft.Keys.end()) {
                aKey = it->second;
                return true;
            }
            return fStore.KeyOf(aID, aKey);
        };
        if (!keyOf(p.fID1, a) || !keyOf(p.fID2, b)) matches = false;
        return TCrossStore::PairOf(a, b);
    };
    const auto before = [&](const TIntSecPoint& p, const TCrossStore::TPairKey& k) {
        return pointKey(p) < k;
    };
    const auto after = [&](const TCrossStore::TPairKey& k, const TIntSecPoint& p) {
        return k < pointKey(p);
    };
    // Each removes Removed points from At on, or puts a block in before the point at At.
    struct TOp {
        size_t At = 0;
        size_t Removed = 0;
        const TBlock* Block = nullptr;
    };
    std::vector<TIntSecPoint>& list = fIntersect;
    std::vector<TOp> ops;
    size_t removed = 0, added = 0;
    for (const TCrossStore::TPairKey& key : aLeft.Pairs) {
        const auto from = std::lower_bound(list.begin(), list.end(), key, before);
        const auto to = std::upper_bound(from, list.end(), key, after);
        if (to == from) continue;
        ops.push_back({static_cast<size_t>(from - list.begin()), static_cast<size_t>(to - from)});
        removed += static_cast<size_t>(to - from);
    }
    for (const TBlock& block : aBlocks) {
        const auto at = std::lower_bound(list.begin(), list.end(), block.Key, before);
        ops.push_back({static_cast<size_t>(at - list.begin()), 0, &block});
        added += block.To - block.From;
    }
    if (!matches || list.size() - removed + added >= kMaxCrossPoints) return false;
    fCapped = false;
    if (ops.empty()) return true;
    std::stable_sort(ops.begin(), ops.end(),
                     [](const TOp& x, const TOp& y) { return x.At < y.At; });
    // The points from the first change on are written anew; when as many come as go, only up
    // to the last change.
    const size_t first = ops.front().At;
    size_t last = list.size();
    if (added == removed) {
        last = first;
        for (const TOp& op : ops)
            last = std::max(last, op.At + op.Removed);
    }
    std::vector<TIntSecPoint> window;
    window.reserve(last - first + added - removed);
    size_t cursor = first;
    for (const TOp& op : ops) {
        if (op.At > cursor) {
            window.insert(window.end(), list.begin() + static_cast<std::ptrdiff_t>(cursor),
                          list.begin() + static_cast<std::ptrdiff_t>(op.At));
            cursor = op.At;
        }
        if (op.Block != nullptr)
            window.insert(window.end(),
                          aFresh.begin() + static_cast<std::ptrdiff_t>(op.Block->From),
                          aFresh.begin() + static_cast<std::ptrdiff_t>(op.Block->To));
        else
            cursor = op.At + op.Removed;
    }
    window.insert(window.end(), list.begin() + static_cast<std::ptrdiff_t>(cursor),
                  list.begin() + static_cast<std::ptrdiff_t>(last));
    list.resize(first + window.size() + (list.size() - last));
    std::copy(window.begin(), window.end(), list.begin() + static_cast<std::ptrdiff_t>(first));
    return true;
}

void TIntersectCache::RecomputeAll() {
    std::vector<TIntSecPoint> result;
    bool capped = false;
    size_t meetingPairs = 0;
    if (!Compute(fStore.ByPlace(), result, capped, meetingPairs)) {
        fStore.Invalidate();
        return;
    }
    fStore.Recounted(meetingPairs);
    if (capped) fStore.Invalidate();
    Publish(result, capped, !capped);
}

void TIntersectCache::Publish(std::vector<TIntSecPoint>& aResult, bool aCapped, bool aKept) {
    std::lock_guard lock(fLock);
    if (fDiscardRunning || fTerminando) {
        fStore.Invalidate();
        return;
    }
    // Items deleted while this ran must not come back with the new list.
    if (!fDeletedRunning.empty())
        std::erase_if(aResult, [this](const TIntSecPoint& p) { return Names(fDeletedRunning, p); });
    ToLabel(aResult);
    fIntersect.swap(aResult);
    fCapped = aCapped;
    if (!aKept) fNeedsAll = true;
}

void TIntersectCache::AskForAll() {
    fStore.Invalidate();
    std::lock_guard lock(fLock);
    fNeedsAll = true;
    if (fOnRefill) fRefill = true;
}

bool TIntersectCache::Stopped() const {
    return fTerminando.load(std::memory_order_relaxed) ||
           fDiscardRunning.load(std::memory_order_relaxed);
}

// Every pair whose bounds meet is crossed, the earlier item of the list first, in the order a
// sweep over the left edges meets them; pairs far apart are never looked at.
bool TIntersectCache::Compute(const std::vector<const TCrossShape*>& aShapes,
                              std::vector<TIntSecPoint>& aResult, bool& aCapped,
                              size_t& aMeetingPairs) const {
    std::vector<TQDXRect> bounds;
    bounds.reserve(aShapes.size());
    for (const TCrossShape* shape : aShapes)
        bounds.push_back(shape->fBounds);
    // Destroying or reloading the label ends the work at once, not after the pairs are found.
    const TCrossPairs found =
        MeetingPairs(bounds, kCrossSlack, kMaxCrossPairs, [this] { return Stopped(); });
    if (found.Stopped) return false;
    aCapped = found.Capped;
    aMeetingPairs = found.Pairs.size();
    for (const auto& [a, b] : found.Pairs) {
        if (Stopped()) return false;
        if (aResult.size() >= kMaxCrossPoints) {
            aResult.resize(kMaxCrossPoints);
            aCapped = true;
            break;
        }
        const size_t before = aResult.size();
        try {
            fCross(*aShapes[std::min(a, b)], *aShapes[std::max(a, b)], aResult);
        } catch (const std::exception&) {
            // A failing pair loses its own points only.
            aResult.resize(before);
        }
    }
    return true;
}

void TIntersectCache::ThreadFinished() {
    bool refill = false;
    {
        std::lock_guard lock(fLock);
        refill = std::exchange(fRefill, false);
    }
    if (refill) {
        if (fOnRefill) fOnRefill();
        std::lock_guard lock(fLock);
        if (!fPending && !fRunning) fComputActive = false;
    }
    if (fOnFinished) fOnFinished();
}

void TIntersectCache::Remove(int32_t aID) {
    std::lock_guard lock(fLock);
    std::erase_if(fIntersect,
                  [aID](const TIntSecPoint& p) { return p.fID1 == aID || p.fID2 == aID; });
    if (fRunning) fDeletedRunning.push_back(aID);
    if (fPending) DropShape(fPending->Shapes, fPending->Places, aID);
    fForgotten.push_back(aID);
}

void TIntersectCache::Clear() {
    std::lock_guard lock(fLock);
    fIntersect.clear();
    fCapped = false;
    fPending.reset();
    fForgotten.clear();
    fDiscardRunning = true;
    fNeedsAll = true;
    fStoreDropped = true;
    // Nothing the worker holds or finds from now on stands where the old shapes stood.
    fFrame = {};
    if (!fRunning && !fRefill) fComputActive = false;
}

// The worker looks at the stop flag before every pair, so the join waits for one pair at most;
// it is never detached, since nothing may run on after the label is gone.
void TIntersectCache::Terminate() {
    {
        std::lock_guard lock(fLock);
        fTerminando = true;
        fPending.reset();
    }
    fWake.notify_all();
    if (fThread.joinable()) fThread.join();
    std::lock_guard lock(fLock);
    fComputActive = false;
    fRunning = false;
    fRefill = false;
    fNeedsAll = true;
    fForgotten.clear();
    fDeletedRunning.clear();
    fStore.Invalidate();
    fFrame = {};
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
