#pragma once

// Which pairs of items the crossing cache has to cross: those whose bounds meet once grown by
// a slack. Found through a uniform grid sized from the boxes, so that the work follows the
// number of boxes that meet rather than the square of the item count.

#include "runtime/core/records.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qdx {

struct TCrossPairs {
    // Indices into the bounds, the first of each pair the one whose left edge comes first
    // (the earlier in the list on equal edges), in that order: the order a sweep over the
    // left edges meets them.
    std::vector<std::pair<uint32_t, uint32_t>> Pairs;
    // How many pairs of boxes were compared to find them.
    int64_t Visited = 0;
    // The search ended at the cap on pairs: the pairs are those found until then.
    bool Capped = false;
    // The search was stopped; the pairs are incomplete.
    bool Stopped = false;
};

// At most this many pairs are kept: thousands of items on top of one another would otherwise
// take minutes and gigabytes for a cache of no use to anyone.
constexpr size_t kMaxCrossPairs = 1'000'000;

// Whether the two boxes, each grown by aSlack to the right and downwards, meet.
bool BoundsMeet(const TQDXRect& a, const TQDXRect& b, int64_t aSlack);

// aStopped is asked now and then; when it answers true the search ends at once.
TCrossPairs MeetingPairs(const std::vector<TQDXRect>& aBounds, int64_t aSlack,
                         size_t aMaxPairs = kMaxCrossPairs,
                         const std::function<bool()>& aStopped = {});

} // namespace qdx
