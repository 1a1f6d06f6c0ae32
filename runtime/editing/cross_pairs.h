#pragma once

// Which pairs of items the crossing cache has to cross: those whose bounds meet once grown by
// a slack. Found through a uniform grid sized from the boxes, so that the work follows the
// number of boxes that meet rather than the square of the item count.

#include "runtime/core/records.h"

#include <cstdint>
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
};

// Whether the two boxes, each grown by aSlack to the right and downwards, meet.
bool BoundsMeet(const TQDXRect& a, const TQDXRect& b, int64_t aSlack);

TCrossPairs MeetingPairs(const std::vector<TQDXRect>& aBounds, int64_t aSlack);

} // namespace qdx
