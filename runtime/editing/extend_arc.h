#pragma once

// The plane geometry of the extend tool for arcs: which end of an arc moves and to which
// crossing, and the three points of the longer arc. Base units, y growing downward, angles about
// the centre as atan2(y - cy, x - cx).

#include "runtime/editing/trim_cuts.h"

#include <cstdint>
#include <optional>

namespace qdx {

// An arc as its three handles define it: centre, radius, start and end angles in 0..2π, turning
// sense (set: increasing angles) and its first and third handles.
struct TExtendArc {
    int64_t cx = 0, cy = 0, r = 0;
    double start = 0.0, end = 0.0;
    bool clockWise = false;
    int64_t sx = 0, sy = 0, ex = 0, ey = 0;
};

// nullopt when the three handles define no circle.
std::optional<TExtendArc> ExtendArcOf(const TArcPiece& aHandles);

// The longer arc that reaches one of aCrossings (points on the arc's circle; their t is unused):
// the end nearer the pick along the arc moves (the start on a tie; for a pick off the arc, the
// end whose handle is nearer, the start on a tie), to the crossing that lengthens the arc least.
// A crossing that would not lengthen it by more than 0.000001 rad is no candidate; nullopt when
// none is left.
std::optional<TArcPiece> ExtendArcTo(const TExtendArc& aArc, const TTrimCuts& aCrossings,
                                     int64_t aPX, int64_t aPY);

} // namespace qdx
