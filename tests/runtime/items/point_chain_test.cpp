// What the kinds with a growing point list share: the count never passes what a record holds.

#include "kinds_fixture.h"

#include "runtime/items/point_chain.h"
#include "support/qt_print.h"

#include <functional>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

constexpr int32_t kMax = point_chain::kMaxPoints;

// One kind behind a common interface: make builds an item with the given count, add appends a
// point, and insertGrowth is the number of points one InsertPoint adds.
struct TChainKind {
    const char* name;
    std::function<TQDXBaseItem*(TKindsLabel&, int32_t)> make;
    std::function<bool(TQDXBaseItem&)> add;
    int32_t insertGrowth;
};

// The cast in add is unchecked, so it may only get items that make of the same entry has built.
template <class TItem> TChainKind Kind(const char* aName, int32_t aGrowth) {
    return {aName, [](TKindsLabel& l, int32_t n) { return new TItem(&l, n, false); },
            [](TQDXBaseItem& i) { return static_cast<TItem&>(i).AddPoint(1, 2); }, aGrowth};
}

TEST(PointChain, AddAndInsertStopWhereTheRecordsCountEnds) {
    const TChainKind kinds[] = {Kind<TPolyLine>("polyline", 1), Kind<TPolygon>("polygon", 1),
                                Kind<TBezier>("Bezier curve", 3)};
    for (const TChainKind& k : kinds) {
        SCOPED_TRACE(k.name);
        TKindsLabel label;
        EXPECT_EQ(k.make(label, kMax + 10)->NumPoints(), kMax) << "the constructor caps too";
        EXPECT_EQ(k.make(label, -1)->NumPoints(), 0);

        // Leaves room for exactly one insertion, three points for the Bezier curve and one for the
        // others. The first InsertPoint therefore lands on kMax and the next must be refused.
        TQDXBaseItem* item = k.make(label, kMax - k.insertGrowth);
        item->SetBase(2, 3000, 0);
        EXPECT_TRUE(item->InsertPoint(10, 0, 50));
        ASSERT_EQ(item->NumPoints(), kMax);
        EXPECT_FALSE(item->InsertPoint(10, 0, 50));
        EXPECT_FALSE(k.add(*item));
        EXPECT_EQ(item->NumPoints(), kMax);

        TKindsLabel loaded;
        TQDXBaseItem* read = loaded.ReadRecord(Record(*item), TQDXReadType::rdNormal);
        EXPECT_EQ(read->NumPoints(), kMax) << "a full list is still written and read";

        // AddPoint adds a single point even to the curve, so one free place is enough for every
        // kind.
        TQDXBaseItem* grown = k.make(label, kMax - 1);
        EXPECT_TRUE(k.add(*grown));
        EXPECT_EQ(grown->GetPoint(kMax), TQDXPto::Define(1, 2, TQDXUnits::unMM));
        EXPECT_FALSE(k.add(*grown));
    }
}

} // namespace
} // namespace qdx::test
