// The label's side of the intersection cache: the worker thread's life and the cache's lock.

#include "runtime/model/label.h"

namespace qdx {

void TQDXBaseLabel::CheckIntersetions() {
    if (fComputActive.exchange(true)) return;
    // A finished worker still has to be joined before the next one starts.
    if (fThread.joinable()) fThread.join();
    fTerminando = false;
    fThread = std::thread([this] { ComputeIntersections(); });
}

void TQDXBaseLabel::ComputeIntersections() {
    // The crossings themselves are the editing engine's; the worker fills newIntersectList and
    // swaps it in unless it was told to stop.
    newIntersectList.clear();
    if (!fTerminando) {
        std::lock_guard lock(fCriticalSection);
        fIntersect.swap(newIntersectList);
    }
    newIntersectList.clear();
    fComputActive = false;
}

// Threads are always joined, never abandoned: a worker left running after a time-out could
// still read items that the label is about to free.
void TQDXBaseLabel::TerminarThread() {
    if (fThread.joinable()) {
        fTerminando = true;
        fThread.join();
    }
    fComputActive = false;
}

void TQDXBaseLabel::RemoveElementFromIntersections(int32_t aID) {
    std::lock_guard lock(fCriticalSection);
    std::erase_if(fIntersect,
                  [aID](const TIntSecPoint& p) { return p.fID1 == aID || p.fID2 == aID; });
}

void TQDXBaseLabel::EmptyIntersect() {
    std::lock_guard lock(fCriticalSection);
    fIntersect.clear();
}

int32_t TQDXBaseLabel::IntersectionCount() const {
    std::lock_guard lock(fCriticalSection);
    return static_cast<int32_t>(fIntersect.size());
}

} // namespace qdx
