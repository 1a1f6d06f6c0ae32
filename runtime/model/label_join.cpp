// The join tool: two straight items cut or lengthened to the crossing of their lines. Lines
// almost parallel cross far away: a crossing beyond the coordinate range joins nothing.

#include "runtime/editing/act.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/label_trim_steps.h"
#include "runtime/model/stored_range.h"

namespace qdx {

bool TQDXBaseLabel::JoinLines(TQDXBaseItem* aFirst, TQDXBaseItem* aSecond, int64_t aX, int64_t aY) {
    // Only segments have a line to meet on; any other kind would lose its shape to two points.
    if (aFirst == nullptr || aSecond == nullptr || aFirst == aSecond ||
        !trim::IsStraight(*aFirst) || !trim::IsStraight(*aSecond))
        return false;
    const TTrimSegment a = trim::SegmentOf(*aFirst), b = trim::SegmentOf(*aSecond);
    int64_t x[4] = {}, y[4] = {};
    if (!TDraw2D::JoinLines(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, TAct::GetPointX(0),
                            TAct::GetPointY(0), aX, aY, x[0], y[0], x[1], y[1], x[2], y[2], x[3],
                            y[3]) ||
        !CoordsInRange({x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]}))
        return false;

    TUndoGroup group(*this);
    for (const auto& [item, at] : {std::pair{aFirst, 0}, std::pair{aSecond, 2}}) {
        // Segments that already meet there are joined: nothing to lay out or report.
        const TTrimSegment was = trim::SegmentOf(*item);
        if (was.x1 == x[at] && was.y1 == y[at] && was.x2 == x[at + 1] && was.y2 == y[at + 1])
            continue;
        trim::MovePoint(*item, 1, {0.0, x[at], y[at]}, true);
        trim::MovePoint(*item, 2, {0.0, x[at + 1], y[at + 1]}, true);
        trim::PointsMoved(*item);
    }
    return true;
}

} // namespace qdx
