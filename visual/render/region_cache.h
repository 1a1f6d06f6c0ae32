#pragma once

// The regions of wide pens (stroke_path.h) worked out lately, for the whole process: an item that
// does not change is not worked out again by the next pass, export or print, whichever thread
// draws it. A region is found by a digest of what it was worked out from, so that a key costs the
// same few bytes for a curve of 30,000 points as for a circle; keys and regions together stay
// within one budget of bytes, the region least lately used let go first.

#include <QPainterPath>

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qdx::vcl {

// 128 bits of what a region is worked out from: two lanes that take each word apart, so that
// two inputs meet only by chance, about one in 2^128.
struct TRegionDigest {
    uint64_t a = 0, b = 0;
    bool operator==(const TRegionDigest&) const = default;
};

class TRegionDigester {
public:
    void Add(uint64_t aWord);
    void Add(double aValue);
    void Add(int aValue) { Add(static_cast<uint64_t>(static_cast<int64_t>(aValue))); }
    TRegionDigest Digest() const;

private:
    uint64_t fA = 0x9e3779b97f4a7c15ULL, fB = 0x6a09e667f3bcc909ULL, fWords = 0;
};

class TRegionCache {
public:
    // Enough for a drawing of tens of thousands of items under wide pens.
    static constexpr size_t kDefaultBudget = size_t(32) << 20;
    // What one entry costs beyond its region's figures: its digest, list and index nodes.
    static constexpr size_t kEntryBytes = 128;

    explicit TRegionCache(size_t aBudget = kDefaultBudget) : fBudget(aBudget) {}

    // The process's cache, which every output shares.
    static TRegionCache& Shared();

    // A path of its own for the caller's thread: painters fill in caches of a path they draw,
    // which copies of one path would share.
    std::optional<QPainterPath> Find(const TRegionDigest& aKey);
    // A region larger than a quarter of the budget is not kept.
    void Keep(const TRegionDigest& aKey, const QPainterPath& aRegion);
    void Clear();

    size_t Bytes() const;
    size_t Budget() const;
    // Lets go of the oldest regions until the rest fit.
    void SetBudget(size_t aBytes);
    size_t Count() const;
    // How many finds found their region since the cache was made or last cleared.
    size_t Hits() const;

private:
    struct TDigestHash {
        size_t operator()(const TRegionDigest& aKey) const { return static_cast<size_t>(aKey.a); }
    };
    struct TEntry {
        TRegionDigest key;
        std::vector<QPainterPath::Element> elements;
        size_t Bytes() const { return kEntryBytes + elements.size() * sizeof(elements[0]); }
    };
    void FitLocked(size_t aBudget);

    mutable std::mutex fMutex;
    // The most lately used first.
    std::list<TEntry> fEntries;
    std::unordered_map<TRegionDigest, std::list<TEntry>::iterator, TDigestHash> fIndex;
    size_t fBytes = 0;
    size_t fHits = 0;
    size_t fBudget;
};

} // namespace qdx::vcl
