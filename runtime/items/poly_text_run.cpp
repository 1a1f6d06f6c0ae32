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

namespace {

// What a run's setters store, as properties of its poly text: what the runs are measured by lays
// the item out again, the rest draws otherwise only.
struct TPolyRunStored {
    static constexpr TQDXStored<TQDXBasePoly> kLook{.report = TQDXReport::rpRepaint};
    static constexpr TQDXStored<TQDXBasePoly> kMeasured{.report = TQDXReport::rpCalc};
    // The format a bound run's value is filled in with.
    static constexpr TQDXStored<TQDXBasePoly> kFormat{};
    // The identifier and its parentheses lay the item out at once.
    static constexpr TQDXStored<TQDXBasePoly> kIdentifier{.then = &TQDXBasePoly::LayOut};
};

} // namespace

TQDXBaseData::TQDXBaseData(TQDXBasePoly* aOwner) : fOwner(aOwner) {}

// Common path of the plain setters. The assignment is handed to the owner as a callable, so the
// owner can do its own work around the change. The callable refers to this call's arguments and
// must run before StoreRun returns. The template is defined in this source file, so it can only be
// instantiated here.
template <class T, class V>
void TQDXBaseData::Store(const TQDXStored<TQDXBasePoly>& aProp, T& aField, const V& aValue) {
    // An unchanged value stops here, so setting bold twice in a row reaches the owner once.
    if (aField == aValue) return;
    fOwner->StoreRun(aProp, [&] { aField = aValue; });
}

void TQDXBaseData::SetFillBack(bool aValue) {
    Store(TPolyRunStored::kLook, fFillBack, aValue);
}

void TQDXBaseData::SetBackColor(TAlphaColor aValue) {
    Store(TPolyRunStored::kLook, fBackColor, aValue);
}

void TQDXBaseData::SetFontColor(TAlphaColor aValue) {
    Store(TPolyRunStored::kLook, fFontColor, aValue);
}

void TQDXBaseData::SetUnderline(bool aValue) {
    Store(TPolyRunStored::kLook, fUnderline, aValue);
}

void TQDXBaseData::SetStrikeout(bool aValue) {
    Store(TPolyRunStored::kLook, fStrikeout, aValue);
}

void TQDXBaseData::SetFontName(const QString& aValue) {
    Store(TPolyRunStored::kMeasured, fFontName, aValue);
}

void TQDXBaseData::SetFontHeight(float aValue) {
    // The conversion comes before the comparison, which is thus made in base units: 6 mm becomes
    // 6000, equals the default height and causes no new layout.
    Store(TPolyRunStored::kMeasured, fFontHeight, MMToBase(aValue, "FontHeight"));
}

void TQDXBaseData::SetBold(bool aValue) {
    Store(TPolyRunStored::kMeasured, fBold, aValue);
}

void TQDXBaseData::SetItalic(bool aValue) {
    Store(TPolyRunStored::kMeasured, fItalic, aValue);
}

// The run's own text is kept even while the run is bound. GetResText decides which of the two is
// shown.
void TQDXBaseData::SetText(const QString& aValue) {
    Store(TPolyRunStored::kMeasured, fText, aValue);
}

// Takes results of measuring, so it writes the fields directly. Going through Store would report a
// change and ask for another layout. Neither record format contains these values.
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
    // Ascent and descent are added in base units and converted once, so the height is not the sum
    // of two separately converted numbers.
    return fOwner->QDXLab()->GetVal(fAscent + fDescent, false);
}

float TQDXBaseData::GetAscent() const {
    return fOwner->QDXLab()->GetVal(fAscent, false);
}

float TQDXBaseData::GetDescent() const {
    return fOwner->QDXLab()->GetVal(fDescent, false);
}

// The order here is the record layout and ReadData repeats it. The measures are left out, as they
// are only results of laying the text out.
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

// The run's layout is the same for each version, so the version is not looked at. The owner is not
// told of the new values; its AfterRead catches up once the last run is read.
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
    // Name, styles, height and colour sit in a nested object. It is read as a whole first, because
    // the height in base units is worked out from the complete font description.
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
    // Registers the run with the poly text, which owns it from here on. Callers must neither
    // delete it nor create it on the stack.
    aOwner->AppendRun(this);
}

// Fills a fresh run without telling the owner, so the caller has to bring the layout up to date.
// The data flag is derived only after the field name is set. With no style given, the defaults of
// the class stay.
void TQDXDataPoly::Start(const QString& aText, const QString& aField, const TQDXBaseData* aStyle) {
    fBinding.fField = aField;
    aIsData = fBinding.HasData();
    fText = aText;
    if (aStyle == nullptr) return;
    fBold = aStyle->GetBold();
    fItalic = aStyle->GetItalic();
    fUnderline = aStyle->GetUnderline();
    fFontName = aStyle->GetFontName();
    fFontHeight = aStyle->GetBaseFontHeight();
    fFontColor = aStyle->GetFontColor();
}

void TQDXDataPoly::StoreBinding(const TQDXBinding& aValue) {
    if (aValue.fFillType == fBinding.fFillType && aValue.fField == fBinding.fField &&
        aValue.fFormat == fBinding.fFormat)
        return;
    // The format only fills a bound run's value in; the name and the source kind bind it.
    const bool bound = aValue.fFillType != fBinding.fFillType || aValue.fField != fBinding.fField;
    // A new field name or source kind may change the text and so its size, hence the measured
    // path. If only the format differs, the lighter property is used.
    fOwner->StoreRun(bound ? TPolyRunStored::kMeasured : TPolyRunStored::kFormat, [&] {
        fBinding = aValue;
        // The flag changes in the same step as the binding, so the owner does not see a new
        // binding with an old flag.
        aIsData = fBinding.HasData();
    });
}

// Edits a copy, so that StoreBinding can still compare it with the current binding. The format in
// the copy is untouched when a name is parsed, so it survives a change of field.
void TQDXDataPoly::SetField(const QString& aValue) {
    TQDXBinding binding = fBinding;
    if (IsUnassignName(aValue)) {
        binding.Unbind();
    } else {
        // The marker set of the indicators: a value list cannot feed a run.
        const TQDXBindingName parsed =
            ParseBindingName(TQDXFillType::ftNone, aValue, TQDXMarkerSet::msIndicator);
        binding.fFillType = parsed.fFillType;
        // A name without a usable marker parses to ftNone. Its field is emptied so that no name is
        // left behind on an unbound run.
        binding.fField = parsed.fFillType == TQDXFillType::ftNone ? QString() : parsed.fField;
    }
    StoreBinding(binding);
}

void TQDXDataPoly::SetFieldName(const QString& aValue) {
    TQDXBinding binding = fBinding;
    binding.fField = aValue;
    StoreBinding(binding);
}

void TQDXDataPoly::SetFormat(const QString& aValue) {
    TQDXBinding binding = fBinding;
    binding.fFormat = aValue;
    StoreBinding(binding);
}

void TQDXDataPoly::SetIA(const QString& aValue) {
    Store(TPolyRunStored::kIdentifier, fIA, aValue);
}

// The value is stored even when the identifier is empty, but it shows only once there is an
// identifier to put in parentheses.
void TQDXDataPoly::SetAddPar(bool aValue) {
    Store(TPolyRunStored::kIdentifier, fAddPar, aValue);
}

bool TQDXDataPoly::HasValidData() const {
    return fBinding.Shows(*fOwner->QDXLab(), aIsData, fBinding.fFillType);
}

// Returns false without touching aValue when the binding has nothing to show, so callers must test
// the result before using the text.
bool TQDXDataPoly::RecordValue(QString& aValue) const {
    const TQDXBaseLabel* label = fOwner->QDXLab();
    if (!HasValidData()) return false;
    const QString source = fOwner->GetSymData();
    // The first character of the item's source symbol selects the path. With U+00AC the binding
    // resolves its own value from the label. Otherwise that character is cut off and the rest
    // names the detail source, so "@Orders" asks for "Orders".
    if (source.startsWith(QChar(0x00AC)))
        aValue = fBinding.Value(*label, fBinding.fFillType);
    else
        aValue = label->Data()->DataDetailValue(source.mid(1), fBinding.fField, fBinding.fFormat);
    return true;
}

QString TQDXDataPoly::GetResText() const {
    QString text;
    // With identifier 01 and text 123 the result is (01)123, or 01123 without parentheses.
    if (!fIA.isEmpty()) text = fAddPar ? QLatin1Char('(') + fIA + QLatin1Char(')') : fIA;
    // While printing, a bound run does not fall back to its own text. If no value can be resolved,
    // only the identifier remains, so the design-time text does not end up on a printed label.
    if (aIsData && fOwner->QDXLab()->HasState(TQDXLabelState::lsPrint)) {
        QString value;
        if (RecordValue(value)) text += value;
        return text;
    }
    return text + fText;
}

void TQDXDataPoly::WriteData(TBinaryWriter& aWriter) const {
    // The base part comes first, as ReadData expects. Together the fixed fields take 20 bytes, and
    // five empty strings bring that to the 25 the poly text uses to check its run count. A field
    // added here changes that minimum.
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
    // The flag is not stored but derived, and only after name and source kind are both read.
    aIsData = fBinding.HasData();
}

TJsonObject& TQDXDataPoly::WriteJson(TJsonArray& aArray) const {
    TJsonObject run = TJsonObject::object();
    run["Text"] = JsonText(fText);
    run["FillBackground"] = fFillBack;
    run["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    // The height is written in millimetres, so 6000 base units become 6.0.
    run["Font"] = FontJson(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, fFontHeight / 1000.0, fFontColor});
    run["IA"] = JsonText(fIA);
    run["Format"] = JsonText(fBinding.fFormat);
    run["AddParenthesis"] = fAddPar;
    run["Data"] = FieldJson(fBinding);
    aArray.push_back(std::move(run));
    // The local object has been moved from, so the reference must come from the array. It should
    // not be kept across further appends, which may relocate the elements.
    return aArray.back();
}

void TQDXDataPoly::ReadJson(int32_t aVersion, const TJsonMembers& aJson) {
    TQDXBaseData::ReadJson(aVersion, aJson);
    fIA = aJson.String("IA");
    // The format has its own key beside the binding's object, although both end up in fBinding.
    fBinding.fFormat = aJson.String("Format");
    fAddPar = aJson.Bool("AddParenthesis");
    ReadFieldJson(aJson.Object("Data"), fBinding);
    aIsData = fBinding.HasData();
}

} // namespace qdx
