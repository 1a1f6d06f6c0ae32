#include "runtime/model/base_item.h"

#include "runtime/core/errors.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/msg.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/undo.h"

#include <cmath>

namespace qdx {

TQDXBaseItem::TQDXBaseItem(TQDXBaseLabel* aOwner, TQDXItemType aType, bool aPreview)
    : fOwner(aOwner), fItemType(aType) {
    if (!fOwner->HasState(TQDXLabelState::lsReading) && !fOwner->HasState(TQDXLabelState::lsPaste))
        fInID = fOwner->NextID();
    SetName();
    fFromPreview = aPreview;
    fOwner->AdoptItem(this, aPreview);
    fLayer = fOwner->GetLayer(1);
    fOptions = TQDLayerOpts{TQDLayerOp::lopVisible, TQDLayerOp::lopPrint, TQDLayerOp::lopSelectable,
                            TQDLayerOp::lopExport};
    fPoints.assign(static_cast<size_t>(std::max<int>(0, NumPointsItem(aType))), TQDXPto{});
    // Preview copies record nothing: they are freed with the preview list, and no command may
    // outlive the item it names.
    if (!aPreview) TQDXCreateCmd::AddCommand(this);
}

TQDXBaseItem::TQDXBaseItem(TQDXBaseLabel* aOwner, TQDXItemType aType, TQDXLayer* aLayer,
                           bool aPreview)
    : TQDXBaseItem(aOwner, aType, aPreview) {
    fLayer = aLayer;
}

TQDXBaseItem::~TQDXBaseItem() = default;

void TQDXBaseItem::SetName() {
    fID = NameItem(fItemType) + QStringLiteral("%1").arg(fInID, 3, 10, QLatin1Char('0'));
}

void TQDXBaseItem::SetID(const QString& aValue) {
    if (aValue == fID) return;
    const QString trimmed = aValue.trimmed();
    if (fOwner->Options().Contains(TQDXLabelOption::loUniqueID) && fOwner->RepeatID(trimmed, this))
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("RepeatID")));
    StateModified();
    fID = trimmed;
}

bool TQDXBaseItem::IsShown() const {
    return fOptions.Contains(TQDLayerOp::lopVisible) && fLayer != nullptr &&
           fLayer->Options().Contains(TQDLayerOp::lopVisible);
}

float TQDXBaseItem::GetPenWidth() const {
    return static_cast<float>(fPenWidth / 1000.0);
}

void TQDXBaseItem::SetColor(TAlphaColor aValue) {
    if (aValue == fColor) return;
    StateUpdate();
    fColor = aValue;
}

void TQDXBaseItem::SetPenWidth(float aValue) {
    const auto base = static_cast<int32_t>(std::nearbyint(static_cast<double>(aValue) * 1000.0));
    if (base == fPenWidth) return;
    fPenWidth = base;
}

TQDXPto TQDXBaseItem::GetPoint(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > NumPoints()) return TQDXPto{};
    return fPoints[static_cast<size_t>(aIndex - 1)];
}

void TQDXBaseItem::SetBase(int32_t aIndex, int64_t aX, int64_t aY) {
    if (aIndex < 1 || aIndex > NumPoints()) return;
    fPoints[static_cast<size_t>(aIndex - 1)].SetBase(aX, aY);
}

void TQDXBaseItem::StateModified() {
    fOwner->ChangeState(TQDXLabelState::lsModified, this);
}

void TQDXBaseItem::StateUpdate() {
    fOwner->ChangeState(IsShown() ? TQDXLabelState::lsUpdate : TQDXLabelState::lsModified, this);
}

void TQDXBaseItem::StateCalc() {
    fOwner->ChangeState(IsShown() ? TQDXLabelState::lsCalc : TQDXLabelState::lsCalcNoUpdate, this);
}

void TQDXBaseItem::NotifyUpdate(TQDChange aChange) {
    fOwner->ChangeValue(aChange);
}

void TQDXBaseItem::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) const {
    const int64_t half = fPenWidth / 2;
    for (const TQDXPto& p : fPoints) {
        aMinX = std::min(aMinX, p.bX() - half);
        aMaxX = std::max(aMaxX, p.bX() + half);
        aMinY = std::min(aMinY, p.bY() - half);
        aMaxY = std::max(aMaxY, p.bY() + half);
    }
}

void TQDXBaseItem::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(fInID);
    aWriter.WriteString(fID);
    aWriter.WriteInt16(fOwner->LayerIdx(fLayer));
    aWriter.WriteUInt32(fColor);
    aWriter.WriteInt32(fPenWidth);
    aWriter.WriteInt32(Ord(fAngle));
    aWriter.WriteInt32(fOptions.ToBits());
    aWriter.WriteInt16(NumPoints());
    for (const TQDXPto& p : fPoints) {
        aWriter.WriteInt64(p.bX());
        aWriter.WriteInt64(p.bY());
    }
}

void TQDXBaseItem::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    (void)aVersion;
    fInID = aReader.ReadInt32();
    fID = aReader.ReadString();
    if (aReadType == TQDXReadType::rdPaste) {
        fInID = fOwner->NextID();
        SetName();
    } else {
        fOwner->RaiseMaxID(fInID);
    }
    const int16_t layer = aReader.ReadInt16();
    fLayer = fOwner->GetLayer(layer >= 0 ? layer + 1 : 0);
    fColor = aReader.ReadUInt32();
    fPenWidth = aReader.ReadInt32();
    fAngle = static_cast<TQDXAngle>(aReader.ReadInt32() & 0xFF);
    fOptions = TQDLayerOpts::FromBits(static_cast<uint16_t>(aReader.ReadInt32() & 0xFFFF));
    const int16_t count = aReader.ReadInt16();
    aReader.CheckCount(count, 16);
    // A fixed-count kind keeps its own number of points; surplus pairs are read and dropped.
    for (int32_t i = 1; i <= count; ++i) {
        const int64_t x = aReader.ReadInt64();
        const int64_t y = aReader.ReadInt64();
        SetBase(i, x, y);
    }
}

} // namespace qdx
