// Quarter turns of the whole label: the sheet turns and every item turns with it.

#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/undo.h"
#include "runtime/model/update_batch.h"

namespace qdx {

void TQDXBaseLabel::RotateLeft() {
    RotateLabel(true);
}

void TQDXBaseLabel::RotateRight() {
    RotateLabel(false);
}

// Only labels turn: a drawing's sheet is its paper, which stays as it is.
void TQDXBaseLabel::RotateLabel(bool aLeft) {
    if (fEditorMode != TQDXEditorMode::emLabelling) return;
    TurnLabel(aLeft);
}

void TQDXBaseLabel::TurnLabel(bool aLeft) {
    fAngle = static_cast<TQDXAngle>((Ord(fAngle) + (aLeft ? 1 : 3)) & 3);
    {
        TQDXUpdateBatch batch(*this, true);
        // The items turn inside the sheet's new size, so it has to be swapped first.
        fMeasure->SwapSizes();
        for (const auto& item : fItems)
            aLeft ? item->RotateLeft() : item->RotateRight();
        if (!fSelection.empty()) FillSelPoints();
        TQDXTurnCmd::AddCommand(*this, aLeft);
        AddState(TQDXLabelState::lsModified);
        AddState(TQDXLabelState::lsUpdateMeasure);
    }
    if (OnLabelRotate) OnLabelRotate(this);
}

} // namespace qdx
