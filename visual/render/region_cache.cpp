/*
 * Keeps finished regions under a 128-bit digest of their inputs and hands them back as fresh
 * paths. A caller feeds words to the digester in a fixed order, asks Find and, on a miss, works
 * the region out and passes it to Keep. The list holds the entries in order of use and the index
 * points into it, so both change together under the mutex.
 */
#include "visual/render/region_cache.h"

#include <bit>
#include <cstring>

namespace qdx::vcl {

namespace {

// The finaliser of a well-known 64-bit mixer: every bit of the word moves about half the others.
uint64_t Mix(uint64_t aWord) {
    aWord ^= aWord >> 33;
    aWord *= 0xff51afd7ed558ccdULL;
    aWord ^= aWord >> 33;
    aWord *= 0xc4ceb9fe1a85ec53ULL;
    aWord ^= aWord >> 33;
    return aWord;
}

} // namespace

// The second lane takes in the first one's new value, so the same words in another order give
// another digest.
void TRegionDigester::Add(uint64_t aWord) {
    fA = Mix(fA ^ aWord) + 0x52dce729;
    fB = std::rotl(Mix(fB + aWord * 0x87c37b91114253d5ULL), 31) ^ fA;
    ++fWords;
}

void TRegionDigester::Add(double aValue) {
    // 0 and -0 draw alike.
    if (aValue == 0) aValue = 0;
    uint64_t word = 0;
    std::memcpy(&word, &aValue, sizeof word);
    Add(word);
}

// Changes no state: a caller may take the digest for Find and again for Keep.
TRegionDigest TRegionDigester::Digest() const {
    return {Mix(fA ^ fWords), Mix(fB + fWords)};
}

TRegionCache& TRegionCache::Shared() {
    static TRegionCache cache;
    return cache;
}

std::optional<QPainterPath> TRegionCache::Find(const TRegionDigest& aKey) {
    const std::lock_guard lock(fMutex);
    const auto found = fIndex.find(aKey);
    if (found == fIndex.end()) return std::nullopt;
    ++fHits;
    // Splicing moves the node without copying it, so the iterator in the index stays valid.
    fEntries.splice(fEntries.begin(), fEntries, found->second);
    const std::vector<QPainterPath::Element>& kept = found->second->elements;
    QPainterPath region;
    // The elements carry no fill rule, so each rebuilt path is given the winding rule here.
    region.setFillRule(Qt::WindingFill);
    region.reserve(static_cast<int>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i) {
        const QPainterPath::Element& e = kept[i];
        // A cubic takes three elements: after one at index 1, the next element read is at 4.
        if (e.type == QPainterPath::CurveToElement && i + 2 < kept.size()) {
            region.cubicTo(e, kept[i + 1], kept[i + 2]);
            i += 2;
        } else if (e.type == QPainterPath::MoveToElement) {
            region.moveTo(e);
        } else {
            region.lineTo(e);
        }
    }
    return region;
}

void TRegionCache::Keep(const TRegionDigest& aKey, const QPainterPath& aRegion) {
    TEntry entry{aKey, {}};
    entry.elements.reserve(static_cast<size_t>(aRegion.elementCount()));
    for (int i = 0; i < aRegion.elementCount(); ++i)
        entry.elements.push_back(aRegion.elementAt(i));
    const std::lock_guard lock(fMutex);
    // Two threads may miss the same key and both work it out; the first region kept stays. The
    // quarter limit also keeps the subtraction below from wrapping.
    if (entry.Bytes() > fBudget / 4 || fIndex.contains(aKey)) return;
    FitLocked(fBudget - entry.Bytes());
    // Counted before the move, which takes the elements that Bytes() measures.
    fBytes += entry.Bytes();
    fEntries.push_front(std::move(entry));
    fIndex.emplace(aKey, fEntries.begin());
}

void TRegionCache::Clear() {
    const std::lock_guard lock(fMutex);
    FitLocked(0);
    fHits = 0;
}

size_t TRegionCache::Bytes() const {
    const std::lock_guard lock(fMutex);
    return fBytes;
}

size_t TRegionCache::Budget() const {
    const std::lock_guard lock(fMutex);
    return fBudget;
}

void TRegionCache::SetBudget(size_t aBytes) {
    const std::lock_guard lock(fMutex);
    fBudget = aBytes;
    FitLocked(aBytes);
}

size_t TRegionCache::Count() const {
    const std::lock_guard lock(fMutex);
    return fEntries.size();
}

size_t TRegionCache::Hits() const {
    const std::lock_guard lock(fMutex);
    return fHits;
}

// The caller holds fMutex. Each entry costs at least kEntryBytes, so a budget of 0 empties the
// cache.
void TRegionCache::FitLocked(size_t aBudget) {
    while (fBytes > aBudget && !fEntries.empty()) {
        fBytes -= fEntries.back().Bytes();
        fIndex.erase(fEntries.back().key);
        fEntries.pop_back();
    }
}

} // namespace qdx::vcl
