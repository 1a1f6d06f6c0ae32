/*
 * Runs the shared kind suite on the point item, with a red sample point at (12.5, 7.25) mm, an
 * empty list of changes and a flag saying that the kind has no SVG.
 */
#include "kind_suite.h"

#include "runtime/items/point.h"

#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TPointItem = THeadless<TQDXBasePoint>;

struct TPointKind {
    using TClass = TPointItem;
    static constexpr const char* kGolden = "point";
    static constexpr bool kNoSvg = true;
    static TPointItem* Sample(TKindsLabel& aLabel) {
        auto* point = new TPointItem(&aLabel, false);
        Place(*point, {{12500, 7250}});
        point->SetColor(0xFFFF0000);
        return point;
    }
    // Everything a point stores is the base record's.
    static std::vector<TChange<TPointItem>> Changes() { return {}; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Point, KindSuite, TPointKind);

} // namespace
} // namespace qdx::test
