#include "runtime/core/cast_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace qdx;

namespace {

struct TBase {
    virtual ~TBase() = default;
    int base = 0;
};
struct TEnds {
    virtual ~TEnds() = default;
    virtual int From() const = 0;
};
struct TPlain : TBase {};
// The interface after other data, so that it sits away from the base.
struct TLink : TBase, TEnds {
    explicit TLink(int aFrom) : from(aFrom) {}
    int From() const override { return from; }
    int from;
};
struct TShared : virtual TBase {};
struct TVirtualLink : TShared, TEnds {
    explicit TVirtualLink(int aFrom) : from(aFrom) {}
    int From() const override { return from; }
    int from;
};

} // namespace

// Several objects of each class through one caster: each gets its own interface, as
// dynamic_cast gives it, and the classes without it get none.
TEST(CastCache, EveryObjectOfAClassCastsAsDynamicCast) {
    std::vector<std::unique_ptr<TBase>> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(std::make_unique<TLink>(i));
        items.push_back(std::make_unique<TPlain>());
        items.push_back(std::make_unique<TVirtualLink>(100 + i));
    }
    TCastCache<const TEnds> asEnds;
    int links = 0;
    for (const auto& item : items) {
        const TBase* from = item.get();
        const TEnds* ends = asEnds(from);
        EXPECT_EQ(ends, dynamic_cast<const TEnds*>(from));
        if (ends != nullptr) ++links;
    }
    EXPECT_EQ(links, 8);
    EXPECT_EQ(asEnds(static_cast<const TBase*>(items[3].get()))->From(), 1);
    EXPECT_EQ(asEnds(static_cast<const TBase*>(items[5].get()))->From(), 101);
    EXPECT_EQ(asEnds(static_cast<TBase*>(nullptr)), nullptr);
}
