// The outline drag of several selected items: only their common outline follows the pointer,
// kept on the label, and the items move once, at the release.

#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"

#include <algorithm>

namespace qdx {

namespace {

// The offset that keeps [aLow + offset, aHigh + offset] within [0, aLimit].
int64_t ClampOffset(int64_t aOffset, int64_t aLow, int64_t aHigh, int64_t aLimit) {
    if (aOffset < -aLow) return -aLow;
    return std::min(aOffset, aLimit - aHigh);
}

} // namespace

// Gathers the common outline of the selection once per drag. While a preview is running the call
// returns at once, so UpdateMultiDragPreview can call it on every move without losing the start
// outline or the offset so far.
void TQDXBaseLabel::StartMultiDragPreview(bool aRefLines) {
    if (fMultiDragPreview || fSelection.empty()) return;
    TQDXRect r = fSelection.front()->BoundsRect();
    for (const TQDXBaseItem* item : fSelection) {
        const TQDXRect b = item->BoundsRect();
        r.Left = std::min(r.Left, b.Left);
        r.Top = std::min(r.Top, b.Top);
        r.Right = std::max(r.Right, b.Right);
        r.Bottom = std::max(r.Bottom, b.Bottom);
    }
    fMultiDragStartRect = r;
    fMultiDragRect = r;
    fMultiDragDX = 0;
    fMultiDragDY = 0;
    fMultiDragRefLines = aRefLines;
    fMultiDragPreview = true;
    fMultiDragHasLast = false;
}

bool TQDXBaseLabel::UpdateMultiDragPreview(int64_t dx, int64_t dy, bool aRefLines) {
    if (fSelection.size() < 2) return false;
    StartMultiDragPreview(aRefLines);
    const int64_t scale = fMeasure->DrawScale();
    const TQDXRect& s = fMultiDragStartRect;
    // dx and dy are steps added to the offset so far, and the sum is clamped against the start
    // outline, not the moved one. With s.Left = 100 and an offset of -80, a step of -50 gives
    // -130, held at -100.
    const int64_t nx = ClampOffset(fMultiDragDX + dx, s.Left, s.Right,
                                   static_cast<int64_t>(fMeasure->BaseWidth()) * scale);
    const int64_t ny = ClampOffset(fMultiDragDY + dy, s.Top, s.Bottom,
                                   static_cast<int64_t>(fMeasure->BaseHeight()) * scale);
    // A step swallowed by the clamp changes nothing, so the grips are not refilled.
    if (nx == fMultiDragDX && ny == fMultiDragDY) return false;
    fMultiDragDX = nx;
    fMultiDragDY = ny;
    fMultiDragRefLines = aRefLines;
    fMultiDragRect = {s.Left + nx, s.Top + ny, s.Right + nx, s.Bottom + ny};
    FillSelPoints();
    return true;
}

bool TQDXBaseLabel::ApplyMultiDragPreview() {
    if (!fMultiDragPreview) return false;
    // The offset is copied first because the reset zeroes it. The reset must come before
    // FillSelPoints, which shows only the outline while the preview flag is set.
    const int64_t dx = fMultiDragDX;
    const int64_t dy = fMultiDragDY;
    const bool refLines = fMultiDragRefLines;
    ResetMultiDragPreview();
    const bool moved = (dx != 0 || dy != 0) && MoveBaseSelection(dx, dy, refLines, true);
    FillSelPoints();
    return moved;
}

void TQDXBaseLabel::ResetMultiDragPreview() {
    fMultiDragPreview = false;
    fMultiDragDX = 0;
    fMultiDragDY = 0;
    fMultiDragRefLines = false;
    fMultiDragLastX = 0;
    fMultiDragLastY = 0;
    fMultiDragHasLast = false;
    fMultiDragStartRect = TQDXRect{};
    fMultiDragRect = TQDXRect{};
}

} // namespace qdx
