#include "runtime/model/undo_props.h"

#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"

#include <memory>

namespace qdx {

namespace {

bool RecordsUndo(const TQDXBaseItem* aReceiver) {
    return aReceiver->QDXLab()->Options().Contains(TQDXLabelOption::loUndoRedo);
}

} // namespace

TQDXColorCmd::TQDXColorCmd(TQDXBaseItem* aReceiver, uint16_t aIndex)
    : TQDXCmd(1, aReceiver, aIndex) {
    if (aIndex == 0) {
        fColor = aReceiver->GetColor();
    } else if (aIndex == 1) {
        if (auto* back = dynamic_cast<IQDXBack*>(aReceiver)) fColor = back->GetBackColor();
    }
}

void TQDXColorCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex) {
    // The repaint is wanted also when no history is kept.
    aReceiver->QDXLab()->AddState(TQDXLabelState::lsUpdate);
    if (!RecordsUndo(aReceiver) || CheckLastProp(1, aReceiver, aIndex)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXColorCmd(aReceiver, aIndex)));
}

void TQDXColorCmd::RestoreState() {
    if (fIndex == 0) {
        fReceiver->SetColor(fColor);
    } else if (fIndex == 1) {
        if (auto* back = dynamic_cast<IQDXBack*>(fReceiver)) back->SetBackColor(fColor);
    }
}

TQDXBaseValueCmd::TQDXBaseValueCmd(TQDXBaseItem* aReceiver, uint16_t aIndex)
    : TQDXCmd(4, aReceiver, aIndex) {
    if (aIndex == 0) fBaseValue = aReceiver->fPenWidth;
}

void TQDXBaseValueCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(4, aReceiver, aIndex)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBaseValueCmd(aReceiver, aIndex)));
}

void TQDXBaseValueCmd::RestoreState() {
    if (fIndex != 0) return;
    AddCommand(fReceiver, 0);
    fReceiver->fPenWidth = fBaseValue;
}

TQDXBoolCmd::TQDXBoolCmd(TQDXBaseItem* aReceiver, uint16_t aIndex) : TQDXCmd(5, aReceiver, aIndex) {
    if (aIndex == 1)
        if (auto* back = dynamic_cast<IQDXBack*>(aReceiver)) fValue = back->GetFilled();
}

void TQDXBoolCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex) {
    if (!RecordsUndo(aReceiver)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXBoolCmd(aReceiver, aIndex)));
}

void TQDXBoolCmd::RestoreState() {
    if (fIndex == 1)
        if (auto* back = dynamic_cast<IQDXBack*>(fReceiver)) back->SetFilled(fValue);
}

TQDXEnumValueCmd::TQDXEnumValueCmd(TQDXBaseItem* aReceiver, uint16_t aIndex)
    : TQDXCmd(6, aReceiver, aIndex) {
    if (aIndex == 20) fEnumValue = Ord(aReceiver->GetAngle());
}

void TQDXEnumValueCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(6, aReceiver, aIndex)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXEnumValueCmd(aReceiver, aIndex)));
}

void TQDXEnumValueCmd::RestoreState() {
    if (fIndex == 20) fReceiver->SetAngle(static_cast<TQDXAngle>(fEnumValue));
}

TQDXPosCmd::TQDXPosCmd(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType)
    : TQDXCmd(7, aReceiver, aIndex), fPosType(aPosType) {
    fValue1 =
        aPosType == TQDXPosType::ptX ? aReceiver->GetPointX(aIndex) : aReceiver->GetPointY(aIndex);
}

void TQDXPosCmd::AddCommand(TQDXBaseItem* aReceiver, uint16_t aIndex, TQDXPosType aPosType) {
    if (!RecordsUndo(aReceiver)) return;
    const auto* last = dynamic_cast<const TQDXPosCmd*>(LastCommand(aReceiver));
    if (last != nullptr && last->Receiver() == aReceiver && last->Index() == aIndex &&
        last->fPosType == aPosType)
        return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXPosCmd(aReceiver, aIndex, aPosType)));
}

void TQDXPosCmd::RestoreState() {
    if (fPosType == TQDXPosType::ptX)
        fReceiver->SetPointX(fIndex, fValue1);
    else
        fReceiver->SetPointY(fIndex, fValue1);
}

TQDXElePosCmd::TQDXElePosCmd(TQDXBaseItem* aReceiver)
    : TQDXCmd(9, aReceiver, 0), fPoints(aReceiver->fPoints) {}

void TQDXElePosCmd::AddCommand(TQDXBaseItem* aReceiver) {
    if (!RecordsUndo(aReceiver) || CheckLastProp(9, aReceiver, 0)) return;
    Record(std::unique_ptr<TQDXCmd>(new TQDXElePosCmd(aReceiver)));
}

void TQDXElePosCmd::RestoreState() {
    AddCommand(fReceiver);
    const size_t n = std::min(fPoints.size(), fReceiver->fPoints.size());
    for (size_t i = 0; i < n; ++i)
        fReceiver->fPoints[i] = fPoints[i];
}

} // namespace qdx
