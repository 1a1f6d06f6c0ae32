// The runs of a poly text: style, measures, binding, resolved text and records.

#include "runtime/items/poly_text_run.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/units.h"
#include "runtime/data/data.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/poly_text.h"
#include "runtime/model/label.h"

namespace qdx {

TQDXBaseData::TQDXBaseData(TQDXBasePoly* aOwner) : fOwner(aOwner) {}

void TQDXBaseData::Changed(bool aCalc) const {
    if (aCalc)
        fOwner->StateCalc();
    else
        fOwner->StateUpdate();
}

void TQDXBaseData::SetFillBack(bool aValue) {
    if (aValue == fFillBack) return;
    fFillBack = aValue;
    Changed(false);
}

void TQDXBaseData::SetBackColor(TAlphaColor aValue) {
    if (aValue == fBackColor) return;
    fBackColor = aValue;
    Changed(false);
}

void TQDXBaseData::SetFontColor(TAlphaColor aValue) {
    if (aValue == fFontColor) return;
    fFontColor = aValue;
    Changed(false);
}

void TQDXBaseData::SetUnderline(bool aValue) {
    if (aValue == fUnderline) return;
    fUnderline = aValue;
    Changed(false);
}

void TQDXBaseData::SetStrikeout(bool aValue) {
    if (aValue == fStrikeout) return;
    fStrikeout = aValue;
    Changed(false);
}

void TQDXBaseData::SetFontName(const QString& aValue) {
    if (aValue == fFontName) return;
    fFontName = aValue;
    Changed(true);
}

void TQDXBaseData::SetFontHeight(float aValue) {
    const int32_t value = MMToBase(aValue, "FontHeight");
    if (value == fFontHeight) return;
    fFontHeight = value;
    Changed(true);
}

void TQDXBaseData::SetBold(bool aValue) {
    if (aValue == fBold) return;
    fBold = aValue;
    Changed(true);
}

void TQDXBaseData::SetItalic(bool aValue) {
    if (aValue == fItalic) return;
    fItalic = aValue;
    Changed(true);
}

void TQDXBaseData::SetText(const QString& aValue) {
    if (aValue == fText) return;
    fText = aValue;
    Changed(true);
}

void TQDXBaseData::SetBaseSize(int32_t aWidth, int32_t aAscent, int32_t aDescent, double aRatio) {
    fWidth = aWidth;
    fAscent = aAscent;
    fDescent = aDescent;
    fRatio = aRatio;
}

float TQDXBaseData::GetWidth() const {
    return fOwner->QDXLab()->GetVal(fWidth, false);
}

float TQDXBaseData::GetHeight() const {
    return fOwner->QDXLab()->GetVal(fAscent + fDescent, false);
}

float TQDXBaseData::GetAscent() const {
    return fOwner->QDXLab()->GetVal(fAscent, false);
}

float TQDXBaseData::GetDescent() const {
    return fOwner->QDXLab()->GetVal(fDescent, false);
}

void TQDXBaseData::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteBool(fFillBack);
    aWriter.WriteUInt32(fBackColor);
    aWriter.WriteBool(fBold);
    aWriter.WriteBool(fItalic);
    aWriter.WriteBool(fUnderline);
    aWriter.WriteBool(fStrikeout);
    aWriter.WriteString(fFontName);
    aWriter.WriteUInt32(fFontColor);
    aWriter.WriteString(fText);
}

void TQDXBaseData::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    fFontHeight = aReader.ReadInt32();
    fFillBack = aReader.ReadBool();
    fBackColor = aReader.ReadUInt32();
    fBold = aReader.ReadBool();
    fItalic = aReader.ReadBool();
    fUnderline = aReader.ReadBool();
    fStrikeout = aReader.ReadBool();
    fFontName = aReader.ReadString();
    fFontColor = aReader.ReadUInt32();
    fText = aReader.ReadString();
}

void TQDXBaseData::ReadJson(int32_t aVersion, const TJsonMembers& aJson) {
    (void)aVersion;
    fText = aJson.String("Text");
    fBackColor = aJson.Color("BackColor");
    fFillBack = aJson.Bool("FillBackground");
    const TQDXFontJson font = ReadFontJson(aJson.Object("Font"));
    fFontName = font.fName;
    fBold = font.fBold;
    fItalic = font.fItalic;
    fUnderline = font.fUnderline;
    fStrikeout = font.fStrikeout;
    fFontHeight = FontHeightBase(font);
    fFontColor = font.fColor;
}

// --- the run with its binding

TQDXDataPoly::TQDXDataPoly(TQDXBasePoly* aOwner) : TQDXBaseData(aOwner) {
    aOwner->AppendRun(this);
}

void TQDXDataPoly::SetField(const QString& aValue) {
    if (IsUnassignName(aValue)) {
        fBinding.Unbind();
    } else {
        // The marker set of the indicators: a value list cannot feed a run.
        const TQDXBindingName parsed =
            ParseBindingName(TQDXFillType::ftNone, aValue, TQDXMarkerSet::msIndicator);
        fBinding.fFillType = parsed.fFillType;
        fBinding.fField = parsed.fFillType == TQDXFillType::ftNone ? QString() : parsed.fField;
    }
    aIsData = fBinding.HasData();
    Changed(true);
}

void TQDXDataPoly::SetIA(const QString& aValue) {
    if (aValue == fIA) return;
    fIA = aValue;
    fOwner->CalcValues(1);
}

void TQDXDataPoly::SetAddPar(bool aValue) {
    if (aValue == fAddPar) return;
    fAddPar = aValue;
    fOwner->CalcValues(1);
}

bool TQDXDataPoly::HasValidData() const {
    return fBinding.Shows(*fOwner->QDXLab(), aIsData, fBinding.fFillType);
}

bool TQDXDataPoly::RecordValue(QString& aValue) const {
    const TQDXBaseLabel* label = fOwner->QDXLab();
    if (!HasValidData()) return false;
    const QString source = fOwner->GetSymData();
    if (source.startsWith(QChar(0x00AC)))
        aValue = fBinding.Value(*label, fBinding.fFillType);
    else
        aValue = label->Data()->DataDetailValue(source.mid(1), fBinding.fField, fBinding.fFormat);
    return true;
}

QString TQDXDataPoly::GetResText() const {
    QString text;
    if (!fIA.isEmpty()) text = fAddPar ? QLatin1Char('(') + fIA + QLatin1Char(')') : fIA;
    if (aIsData && fOwner->QDXLab()->HasState(TQDXLabelState::lsPrint)) {
        QString value;
        if (RecordValue(value)) text += value;
        return text;
    }
    return text + fText;
}

void TQDXDataPoly::WriteData(TBinaryWriter& aWriter) const {
    TQDXBaseData::WriteData(aWriter);
    aWriter.WriteBool(fAddPar);
    aWriter.WriteString(fBinding.fField);
    aWriter.WriteString(fIA);
    aWriter.WriteString(fBinding.fFormat);
    aWriter.WriteInt16(Ord(fBinding.fFillType));
}

void TQDXDataPoly::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    TQDXBaseData::ReadData(aVersion, aReader);
    fAddPar = aReader.ReadBool();
    fBinding.fField = aReader.ReadString();
    fIA = aReader.ReadString();
    fBinding.fFormat = aReader.ReadString();
    fBinding.fFillType = FillTypeOf(aReader.ReadInt16());
    aIsData = fBinding.HasData();
}

TJsonObject& TQDXDataPoly::WriteJson(TJsonArray& aArray) const {
    TJsonObject run = TJsonObject::object();
    run["Text"] = JsonText(fText);
    run["FillBackground"] = fFillBack;
    run["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    run["Font"] = FontJson(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, fFontHeight / 1000.0, fFontColor});
    run["IA"] = JsonText(fIA);
    run["Format"] = JsonText(fBinding.fFormat);
    run["AddParenthesis"] = fAddPar;
    run["Data"] = FieldJson(fBinding);
    aArray.push_back(std::move(run));
    return aArray.back();
}

void TQDXDataPoly::ReadJson(int32_t aVersion, const TJsonMembers& aJson) {
    TQDXBaseData::ReadJson(aVersion, aJson);
    fIA = aJson.String("IA");
    fBinding.fFormat = aJson.String("Format");
    fAddPar = aJson.Bool("AddParenthesis");
    ReadFieldJson(aJson.Object("Data"), fBinding);
    aIsData = fBinding.HasData();
}

} // namespace qdx
