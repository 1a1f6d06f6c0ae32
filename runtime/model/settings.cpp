#include "runtime/model/settings.h"

#include "runtime/core/coord_range.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"

#include <algorithm>
#include <limits>

namespace qdx {

namespace {
constexpr int32_t MinTermSize = 500;

// The terminators' size and the links' gap lay out every link and terminator again; their
// colours are the ones new links take and the inspector's lists show.
struct TSettingsStored {
    static constexpr TQDXPartStored<TQDXSettings> kLayout{.reach = TQDXReach::rcPage,
                                                          .then = &TQDXSettings::LayOutItems};
    static constexpr TQDXPartStored<TQDXSettings> kColor{.reach = TQDXReach::rcNone,
                                                         .then = &TQDXSettings::Repaint};
};

} // namespace

void TQDXSettings::LayOutItems() {
    fOwner->LayOutItems();
}

void TQDXSettings::Repaint() {
    fOwner->ChangeValue(TQDChange::chPaint);
}

void TQDXSettings::Assign(const TQDXSettings& aSource) {
    fTermColor = aSource.fTermColor;
    fFillTermColor = aSource.fFillTermColor;
    fTermSize = aSource.fTermSize;
    fLinkGap = aSource.fLinkGap;
}

float TQDXSettings::TermSize() const {
    return fOwner->GetValMM(fTermSize);
}

float TQDXSettings::LinkGap() const {
    return fOwner->GetValMM(fLinkGap);
}

// The getters show millimetres on paper, so the setters take them: a value typed at drawing
// scale n is n times as long in base units.
void TQDXSettings::SetTermSize(float aValue) {
    ApplyTermSize(BaseInRange(aValue, BaseUnitsPerMM * fOwner->Measure()->DrawScale(), -kMaxLength,
                              kMaxLength, "Size"));
}

void TQDXSettings::SetLinkGap(float aValue) {
    ApplyLinkGap(BaseInRange(aValue, BaseUnitsPerMM * fOwner->Measure()->DrawScale(), -kMaxLength,
                             kMaxLength, "Gap"));
}

void TQDXSettings::ApplyTermSize(int64_t aValue) {
    fOwner->StorePart(*this, TSettingsStored::kLayout, fTermSize,
                      std::max(ClampToInt32(aValue), MinTermSize));
}

void TQDXSettings::ApplyLinkGap(int64_t aValue) {
    fOwner->StorePart(*this, TSettingsStored::kLayout, fLinkGap, std::max(ClampToInt32(aValue), 0));
}

void TQDXSettings::SetTermColor(TAlphaColor aValue) {
    fOwner->StorePart(*this, TSettingsStored::kColor, fTermColor, aValue);
}

void TQDXSettings::SetFillTermColor(TAlphaColor aValue) {
    fOwner->StorePart(*this, TSettingsStored::kColor, fFillTermColor, aValue);
}

void TQDXSettings::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteUInt32(fTermColor);
    aWriter.WriteUInt32(fFillTermColor);
    aWriter.WriteInt32(fTermSize);
    aWriter.WriteInt32(fLinkGap);
}

void TQDXSettings::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    fTermColor = aReader.ReadUInt32();
    fFillTermColor = aReader.ReadUInt32();
    fTermSize = aReader.ReadInt32();
    fLinkGap = aReader.ReadInt32();
    ApplyReadLimits();
}

// Both readers hold what they read to the setters' limits, so that a document reads the same
// from either format and what is written stays within them.
void TQDXSettings::ApplyReadLimits() {
    fTermSize = std::max(fTermSize, MinTermSize);
    fLinkGap = std::max(fLinkGap, 0);
}

void TQDXSettings::WriteJson(TJsonObject& aParent) const {
    TJsonObject json = TJsonObject::object();
    json["TermColor"] = TJSONUtils::SetAlphaColor(fTermColor);
    json["FillTermColor"] = TJSONUtils::SetAlphaColor(fFillTermColor);
    json["TermSize"] = LengthJson(fTermSize, BaseUnitsPerMM);
    json["LinkGap"] = LengthJson(fLinkGap, BaseUnitsPerMM);
    aParent["Settings"] = std::move(json);
}

void TQDXSettings::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    (void)aVersion;
    const TJsonMembers json(aJson, QStringLiteral("Settings"));
    SetTermColor(json.Color("TermColor"));
    SetFillTermColor(json.Color("FillTermColor"));
    // The file holds millimetres without the drawing scale, taken as stored, as the binary
    // reader takes them, so that a document reads the same from either format.
    fTermSize = StoredLength<int32_t>(json, "TermSize", BaseUnitsPerMM);
    fLinkGap = StoredLength<int32_t>(json, "LinkGap", BaseUnitsPerMM);
    ApplyReadLimits();
}

} // namespace qdx
