#pragma once

// A cubic curve whose points all lie on one line is that line, run out to where the curve turns
// back and in again. The engines stroke such a curve each its own way where it turns (Qt rounds
// the turn, PDF readers end it flat, an SVG reader may draw it as the chord from its start to its
// end); as straight lines its turns are corners, which every output joins by the one join rule: a
// line that turns right back is bevelled, flat across the pen.

#include <optional>
#include <vector>

namespace qdx {

struct TLinePoint {
    double x = 0, y = 0;
};

// The corners after p0 of the lines a curve with its points on one line runs along, its end
// last; nothing for a curve that bends.
std::optional<std::vector<TLinePoint>> StraightCubic(TLinePoint p0, TLinePoint p1, TLinePoint p2,
                                                     TLinePoint p3);

} // namespace qdx
