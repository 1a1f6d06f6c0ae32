#pragma once

// Where the imported links of a chart meet their shapes and how they run: at connection points
// that the link tool picks on them, leaving each shape outward. Shapes with nothing between them
// are joined straight across the facing sides; a link that would cross other shapes runs round
// them on a lane of its own, as one drawn with the polyline link tool would.

#include "runtime/core/records.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace qdx {
class TQDXBaseItem;
}

namespace qdx::vcl {

struct TFlowLinkPlan {
    int16_t FromPos = 0;
    int16_t ToPos = 0;
    // Empty for a straight link; else the route points of a polyline link.
    std::vector<TQDXBase> Route;
};

class TFlowLinkPlanner {
public:
    // aShapes: every shape of the chart, laid out; aGap: the clearance round them.
    TFlowLinkPlanner(std::vector<const TQDXBaseItem*> aShapes, int64_t aGap);

    // aFrom may be aTo: the link loops out of one side and back into the next.
    TFlowLinkPlan Plan(const TQDXBaseItem& aFrom, const TQDXBaseItem& aTo);

private:
    TFlowLinkPlan Detour(const TQDXBaseItem& aFrom, const TQDXBaseItem& aTo, bool aSideways,
                         bool aForward);
    bool InTheWay(const TQDXBase& a, const TQDXBase& b, const TQDXBaseItem& aFrom,
                  const TQDXBaseItem& aTo) const;
    // The first lane, from 1, of side aSide that no earlier detour's span [aLow, aHigh] overlaps.
    int32_t TakeLane(int aSide, int64_t aLow, int64_t aHigh);

    std::vector<const TQDXBaseItem*> fShapes;
    int64_t fGap;
    // Per side (below, above, right, left), per lane, the spans taken.
    std::vector<std::vector<std::pair<int64_t, int64_t>>> fLanes[4];
};

} // namespace qdx::vcl
