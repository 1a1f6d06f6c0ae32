#include "runtime/model/back_surf.h"

#include "runtime/describe/json_members.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"

#include <QFileInfo>
#include <algorithm>

namespace qdx {

TQDXBackSurf::TQDXBackSurf(TQDXBaseLabel* aOwner, bool aCreateImage)
    : fOwner(aOwner), fCreateImage(aCreateImage) {}

void TQDXBackSurf::Assign(const TQDXBackSurf& aSource) {
    fColor = aSource.fColor;
    fStyle = aSource.fStyle;
    fAlignColor = aSource.fAlignColor;
    fToColor = aSource.fToColor;
    fFileName = aSource.fFileName;
    fAlignLeft = aSource.fAlignLeft;
    fAlignTop = aSource.fAlignTop;
    fShowAlign = aSource.fShowAlign;
    fPrint = aSource.fPrint;
}

void TQDXBackSurf::SetColor(TAlphaColor aValue) {
    if (aValue == fColor) return;
    fColor = aValue;
    fOwner->ChangeValue(TQDChange::chBackSurf);
}

void TQDXBackSurf::SetToColor(TAlphaColor aValue) {
    if (aValue == fToColor) return;
    fToColor = aValue;
    fOwner->ChangeValue(TQDChange::chBackSurf);
}

void TQDXBackSurf::SetAlignColor(TAlphaColor aValue) {
    if (aValue == fAlignColor) return;
    fAlignColor = aValue;
    fOwner->AddState(TQDXLabelState::lsModified);
    if (fShowAlign) fOwner->ChangeValue(TQDChange::chAligns);
}

void TQDXBackSurf::SetShowAlign(bool aValue) {
    if (aValue == fShowAlign) return;
    fShowAlign = aValue;
    if (aValue && !fOwner->IsLoading()) fOwner->ChangeValue(TQDChange::chAligns);
}

void TQDXBackSurf::SetPrint(bool aValue) {
    if (aValue == fPrint) return;
    fPrint = aValue;
    fOwner->AddState(TQDXLabelState::lsModified);
}

void TQDXBackSurf::SetStyle(TQDXBackStyle aValue) {
    if (aValue == fStyle) return;
    fStyle = aValue;
    if (fOwner->IsLoading()) return;
    const bool circle = fOwner->Measure()->LabelType() == TQDXLabelType::ltCircle;
    if ((fStyle == TQDXBackStyle::biImage && fFileName.isEmpty()) ||
        ((fStyle == TQDXBackStyle::biGradHor || fStyle == TQDXBackStyle::biGradVer) && circle) ||
        (IsCircleStyle(fStyle) && !circle))
        fStyle = TQDXBackStyle::biNone;
    fOwner->AddState(TQDXLabelState::lsModified);
}

void TQDXBackSurf::SetFileName(const QString& aValue) {
    if (aValue == fFileName) return;
    fFileName = aValue;
    ReadFileImage();
    fNeedPaint = true;
    fOwner->AddState(TQDXLabelState::lsModified);
}

void TQDXBackSurf::ReadFileImage() {
    if (!fFileName.isEmpty() && !QFileInfo::exists(fFileName)) fFileName.clear();
}

float TQDXBackSurf::GetAlignLeft() const {
    return fOwner->GetVal(fAlignLeft, true);
}

float TQDXBackSurf::GetAlignTop() const {
    return fOwner->GetVal(fAlignTop, true);
}

void TQDXBackSurf::SetAlignLeft(float aValue) {
    fAlignLeft = std::clamp(fOwner->SetVal(aValue, true, "Left"), 0,
                            std::max(0, fOwner->Measure()->BaseWidth()));
    if (fShowAlign) fOwner->ChangeValue(TQDChange::chAligns);
}

void TQDXBackSurf::SetAlignTop(float aValue) {
    fAlignTop = std::clamp(fOwner->SetVal(aValue, true, "Top"), 0,
                           std::max(0, fOwner->Measure()->BaseHeight()));
    if (fShowAlign) fOwner->ChangeValue(TQDChange::chAligns);
}

void TQDXBackSurf::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(fFileName);
    aWriter.WriteUInt32(fColor);
    aWriter.WriteUInt32(fToColor);
    aWriter.WriteInt32(Ord(fStyle));
    aWriter.WriteBool(fPrint);
}

void TQDXBackSurf::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    fFileName = fOwner->KeptImageName(aReader.ReadString());
    fColor = aReader.ReadUInt32();
    fToColor = aReader.ReadUInt32();
    const int32_t style = aReader.ReadInt32();
    fStyle = style < 0 || style > Ord(TQDXBackStyle::biQuarter) ? TQDXBackStyle::biNone
                                                                : static_cast<TQDXBackStyle>(style);
    fPrint = aReader.ReadBool();
}

void TQDXBackSurf::WriteJson(TJsonObject& aParent) const {
    TJsonObject json = TJsonObject::object();
    json["Color"] = TJSONUtils::SetAlphaColor(fColor);
    json["ToColor"] = TJSONUtils::SetAlphaColor(fToColor);
    json["Print"] = fPrint;
    json["FileNameImg"] = JsonText(fFileName);
    json["Style"] = Ord(fStyle);
    aParent["BackSurface"] = std::move(json);
}

void TQDXBackSurf::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    (void)aVersion;
    const TJsonMembers json(aJson, QStringLiteral("BackSurface"));
    SetColor(json.Color("Color"));
    SetToColor(json.Color("ToColor"));
    fPrint = json.Bool("Print");
    // As the binary reader: a name inside the image folder is kept even when this machine
    // lacks the picture, so that both formats read a document alike.
    const QString given = json.String("FileNameImg");
    if (given != fFileName) {
        fNeedPaint = true;
        fOwner->AddState(TQDXLabelState::lsModified);
    }
    fFileName = fOwner->KeptImageName(given);
    // As the binary reader: a 32-bit ordinal, unknown ones no background.
    const int64_t style = json.Int<int32_t>("Style");
    fStyle = style < 0 || style > Ord(TQDXBackStyle::biQuarter) ? TQDXBackStyle::biNone
                                                                : static_cast<TQDXBackStyle>(style);
}

} // namespace qdx
