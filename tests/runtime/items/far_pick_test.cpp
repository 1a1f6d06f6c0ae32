#include "kind_suite.h"

#include <functional>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

constexpr int64_t kKm = 1'000'000'000;

// Items anywhere in the coordinate range are picked where they are drawn: the click keeps its
// figures on the way to the hit tests (cut to 32 bits, one 4.3 km or more out landed elsewhere).
TEST(FarPick, ItemsFarOutArePickedOnTheirOutlines) {
    struct TKind {
        const char* name;
        std::function<TQDXBaseItem*(TKindsLabel&, int64_t)> make;
        // Where, from the item's first point, a click falls on its outline.
        int64_t dx, dy;
    };
    const TKind kinds[] = {
        {"circle",
         [](TKindsLabel& aLabel, int64_t o) {
             auto* circle = new TCircle(&aLabel, false);
             Place(*circle, {{o, o}, {o + 20000, o + 20000}});
             circle->SetFilled(false);
             return circle;
         },
         20000, 10000},
        {"ellipse",
         [](TKindsLabel& aLabel, int64_t o) {
             auto* ellipse = new TEllipse(&aLabel, false);
             Place(*ellipse, {{o, o}, {o + 40000, o + 20000}});
             ellipse->SetFilled(false);
             return ellipse;
         },
         40000, 10000},
        {"line",
         [](TKindsLabel& aLabel, int64_t o) {
             auto* line = new TLine(&aLabel, false);
             Place(*line, {{o, o}, {o + 20000, o + 10000}});
             return line;
         },
         10000, 5000},
        {"curve",
         [](TKindsLabel& aLabel, int64_t o) {
             auto* curve = new TBezier(&aLabel, 4, false);
             Place(*curve, {{o, o}, {o, o + 10000}, {o + 10000, o + 10000}, {o + 10000, o}});
             return curve;
         },
         10000, 0},
    };
    for (const int64_t far : {5 * kKm, 500 * kKm, 999 * kKm})
        for (const TKind& kind : kinds) {
            TKindsLabel label;
            TQDXBaseItem* item = kind.make(label, far);
            const TQDXPto first = item->GetPoint(1);
            const int64_t x = first.bX() + kind.dx, y = first.bY() + kind.dy;
            EXPECT_TRUE(item->Pick(x, y, 500, false)) << kind.name << " at " << far / kKm << " km";
            EXPECT_FALSE(item->Pick(x - 3000, y - 3000, 500, false))
                << kind.name << " at " << far / kKm << " km, beside it";
        }
}

} // namespace
} // namespace qdx::test
