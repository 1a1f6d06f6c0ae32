// An operation over the selection that changed no item leaves no undo step.

#include "runtime/model/change_step.h"

#include "runtime/model/base_item.h"
#include "runtime/model/undo.h"

#include <algorithm>
#include <utility>

namespace qdx {

TQDXBaseLabel::TChangeStep::TChangeStep(TQDXBaseLabel& aLabel)
    : fLabel(aLabel), fDepth(aLabel.fUndo.size()), fWasModified(aLabel.Modified()),
      fRedo(std::exchange(aLabel.fRedo, {})) {
    fItems.reserve(fLabel.fSelection.size());
    for (const TQDXBaseItem* item : fLabel.fSelection) {
        const int32_t count = item->NumPoints();
        fItems.emplace_back(item, count);
        for (int32_t i = 1; i <= count; ++i) {
            const TQDXPto p = item->GetPoint(i);
            fCoords.push_back(p.bX());
            fCoords.push_back(p.bY());
        }
    }
}

TQDXBaseLabel::TChangeStep::~TChangeStep() {
    Close();
}

bool TQDXBaseLabel::TChangeStep::Unchanged() const {
    size_t at = 0;
    for (const auto& [item, count] : fItems) {
        if (item->NumPoints() != count) return false;
        for (int32_t i = 1; i <= count; ++i, at += 2) {
            const TQDXPto p = item->GetPoint(i);
            if (p.bX() != fCoords[at] || p.bY() != fCoords[at + 1]) return false;
        }
    }
    return true;
}

bool TQDXBaseLabel::TChangeStep::Close() {
    if (fClosed) return fChanged;
    fClosed = true;
    fChanged = !Unchanged();
    auto& undo = fLabel.fUndo;
    bool dropped = false;
    if (!fChanged) {
        dropped = undo.size() > fDepth;
        undo.resize(std::min(undo.size(), fDepth));
        if (!fWasModified) fLabel.RemoveState(TQDXLabelState::lsModified);
    }
    // A step recorded starts a new branch of the history; without one the old branch stays.
    const bool redoBack = undo.size() <= fDepth && !fRedo.empty();
    if (undo.size() <= fDepth) fLabel.fRedo = std::move(fRedo);
    if (dropped || redoBack) fLabel.FireUndoRedo();
    return fChanged;
}

} // namespace qdx
