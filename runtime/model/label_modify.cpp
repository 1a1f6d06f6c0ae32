// The modify-tool dispatch: a pick during trim, join, extend or offset copy runs the tool of the
// current action on the picked item inside one update batch.

#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/change_step.h"
#include "runtime/model/label.h"
#include "runtime/model/update_batch.h"

namespace qdx {

bool TQDXBaseLabel::UpdateCurAction(TQDXBaseItem* aItem, int64_t ax, int64_t ay) {
    // The batch rebuilds the grips and repaints even when the tool changes nothing or raises.
    TQDXUpdateBatch batch(*this, true);
    if (aItem == nullptr) return false;
    // A tool that leaves every item as it was (lines joined where they meet) leaves no step.
    const TChangeStep step(*this);
    // The tools may delete the target and with it a selected entry: they read a copy.
    const std::vector<TQDXBaseItem*> references = fSelection;
    const TQDXEdAction action = GetAction();
    if (action == TQDXEdAction::eaTrim) {
        if (!TrimPicked(aItem, ax, ay)) return false;
        PaintEditor();
        return true;
    }
    if (action == TQDXEdAction::eaJoin)
        return !references.empty() && JoinLines(references.front(), aItem, ax, ay);
    if (action == TQDXEdAction::eaExtend) {
        for (TQDXBaseItem* boundary : references)
            if (ExtendLines(boundary, aItem, ax, ay)) {
                PaintEditor();
                return true;
            }
        return false;
    }
    if (action == TQDXEdAction::eaEquidist) {
        if (!references.empty()) OffsetCopy(references.front(), ax, ay);
        ClearSelection(true);
        TAct::Reset();
    }
    return false;
}

bool TQDXBaseLabel::TrimPicked(TQDXBaseItem* aTarget, int64_t aX, int64_t aY) {
    const bool several = fSelection.size() > 1;
    // Per-kind algorithms first: a line or a polyline cut at several edges, a circle cut into an
    // arc, an arc trimmed at the selection; then the edge-by-edge rules.
    switch (aTarget->ItemType()) {
    case TQDXItemType::itLine:
        if (several && TrimLineAtSelection(aTarget, aX, aY)) return true;
        break;
    case TQDXItemType::itPolyLine:
        if (several && TrimPolyLineEnd(aTarget, aX, aY)) return true;
        break;
    case TQDXItemType::itCircle:
        if (several && TrimCircle(aTarget, aX, aY)) return true;
        break;
    case TQDXItemType::itArc:
        if (TrimArcAtSelection(aTarget, aX, aY)) return true;
        break;
    default:
        break;
    }
    const std::vector<TQDXBaseItem*> edges = fSelection;
    for (TQDXBaseItem* edge : edges)
        if (TrimLines(edge, aTarget, aX, aY)) return true;
    return false;
}

} // namespace qdx
