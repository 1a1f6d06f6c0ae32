#pragma once

#include <cstddef>
#include <memory>

namespace qdx {

// Items lie wherever they were allocated, so a pass over thousands of them waits on memory at
// every step. Their addresses are known ahead: the item some steps on is fetched while the one at
// aIt is worked on. aIt walks a list of item pointers that ends at aEnd. A pass that does little
// with each item fetches farther ahead (kAhead), so that the memory keeps pace.
template <std::ptrdiff_t kAhead = 8, class TIter> void FetchAhead(TIter aIt, TIter aEnd) {
    if (aEnd - aIt <= kAhead) return;
    const auto* next = reinterpret_cast<const char*>(std::to_address(aIt[kAhead]));
    __builtin_prefetch(next);
    __builtin_prefetch(next + 64);
}

} // namespace qdx
