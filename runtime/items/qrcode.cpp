// The QR Code kind: encoding, binary record, JSON object, inspector row and SVG modules.

#include "runtime/items/qrcode.h"

#include "runtime/barcode/barcode1d.h"
#include "runtime/barcode/qr_encoder.h"
#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"

namespace qdx {

namespace {

// Version 1, the smallest symbol, measures an item without one.
constexpr int16_t kSmallestSide = 21;

} // namespace

// Delegates with no layer, so the set-up in IniQRCode runs from a single place.
TQDXBaseQRCode::TQDXBaseQRCode(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseQRCode(aOwner, nullptr, aPreview) {}

TQDXBaseQRCode::TQDXBaseQRCode(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDX2DBarcode(aOwner, TQDXItemType::itQRCode, aLayer, aPreview, 190, 190) {
    IniQRCode();
}

// Encode comes last because it reads the text and encoding set above it, and it gives a new item a
// symbol straight away. Called from the constructor, this virtual call reaches this class's Encode
// even for a derived object.
void TQDXBaseQRCode::IniQRCode() {
    fCode = QStringLiteral("QR");
    Ini2D(300, 2000, 2000);
    fEncoding = TQRCodeEncoding::Automatic;
    Encode();
}

// --- encoding

TQDXModuleGrid TQDXBaseQRCode::Symbol(const QString& aCode, TQRCodeEncoding aEncoding) {
    TQDXModuleGrid grid;
    TQRCode record;
    const TByteMatrix* matrix = nullptr;
    // The matrix stays null if encoding fails, so a failure and a missing matrix take the same way
    // out below.
    if (TEncoder::Encode(aCode, Ord(aEncoding), TErrorCorrectionLevel(1), record))
        matrix = record.Matrix();
    if (matrix == nullptr) {
        // The grid goes back with the error and no modules filled in; Encode hands that text on to
        // SetEncoded.
        grid.Error = QStringLiteral("The text does not fit a QR Code symbol");
        return grid;
    }
    // A QR Code has at most 177 modules a side, so the narrowing loses nothing.
    grid.Cols = static_cast<int16_t>(matrix->Width());
    grid.Rows = static_cast<int16_t>(matrix->Height());
    // Modules lie row by row: in a symbol 21 wide, column 3 of row 2 is at 2 * 21 + 3 = 45. Dark
    // uses the same formula, so the two must change together.
    grid.Modules.resize(qsizetype(grid.Cols) * grid.Rows);
    for (int32_t y = 0; y < grid.Rows; ++y)
        for (int32_t x = 0; x < grid.Cols; ++x)
            grid.Modules[qsizetype(y) * grid.Cols + x] = matrix->Get(x, y) == 1 ? 1 : 0;
    return grid;
}

void TQDXBaseQRCode::Encode() {
    // The whole grid is replaced, so a failed encoding leaves no modules of the previous text
    // behind.
    fGrid = Symbol(fCode);
    SetEncoded(fGrid.Error);
}

bool TQDXBaseQRCode::Dark(int32_t aX, int32_t aY) const {
    // Positions outside the symbol count as light, which also keeps the index below within the
    // grid.
    if (aX < 0 || aY < 0 || aX >= fGrid.Cols || aY >= fGrid.Rows) return false;
    return fGrid.Modules.at(qsizetype(aY) * fGrid.Cols + aX) == 1;
}

int32_t TQDXBaseQRCode::ModulesAcross() const {
    // An item without a valid symbol is measured as 21 modules, so its size does not collapse to
    // nothing.
    return IsValid() ? fGrid.Cols : kSmallestSide;
}

int32_t TQDXBaseQRCode::ModulesDown() const {
    return IsValid() ? fGrid.Rows : kSmallestSide;
}

// --- settings

namespace {

// The text is encoded again with the label's recalculation, the encoding at once.
struct TQRCodeStored {
    static constexpr TQDXStored<TQDXBaseQRCode> kCode{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseQRCode> kEncoding{.then = &TQDXBaseQRCode::Encode};
};

} // namespace

// Until the recalculation has run, the grid still shows the symbol of the previous text.
void TQDXBaseQRCode::SetCode(const QString& aValue) {
    Store(TQRCodeStored::kCode, fCode, TBarcode::RemoveAccented(aValue));
}

// Writes the field without Store, so no change is reported, and does not encode; the grid matches
// the new text only after Encode.
void TQDXBaseQRCode::SetMergedCode(const QString& aValue) {
    fCode = TBarcode::RemoveAccented(aValue);
}

void TQDXBaseQRCode::SetEncoding(TQRCodeEncoding aValue) {
    Store(TQRCodeStored::kEncoding, fEncoding, aValue);
}

// --- inspector row

void TQDXBaseQRCode::AddBarcodeRow(TJsonArray& jA) const {
    TJSONUtils::AddPropQRCode(jA, fCode, GetBarWidth(), GetBarHeight(), fFactor);
}

// --- binary record

void TQDXBaseQRCode::WriteData(TBinaryWriter& aWriter) const {
    // The order from here on is a contract with ReadData, which starts at the 2D record, after
    // this number.
    aWriter.WriteInt32(Ord(TQDXItemType::itQRCode));
    TQDX2DItem::WriteData(aWriter);
    // The encoding takes 16 bits where the type number takes 32, and the reader uses the same
    // widths.
    aWriter.WriteInt16(Ord(fEncoding));
    WriteSizes(aWriter);
    WriteTail(aWriter, fCode);
}

void TQDXBaseQRCode::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fEncoding = QREncodingOf(aReader.ReadInt16());
    ReadSizes(aReader);
    fCode = ReadTail(aReader);
    // The modules are not part of the record, so they are rebuilt once both text and encoding have
    // been read.
    Encode();
}

// --- JSON

TJsonObject TQDXBaseQRCode::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["Encoding"] = Ord(fEncoding);
    WriteSizesJson(json);
    json["Code"] = JsonText(fCode);
    json["Data"] = BindingJson(fBinding);
    return json;
}

void TQDXBaseQRCode::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fEncoding = QREncodingOf(json.Int<int16_t>("Encoding"));
    ReadSizesJson(json);
    // The text is taken as stored, without the accent removal that SetCode applies.
    fCode = json.String("Code");
    ReadBindingJson(json);
    // Must stay behind the encoding and the text, as the symbol is computed from both.
    Encode();
}

// --- SVG

std::vector<TRectF> TQDXBaseQRCode::Marks() const {
    return ModuleMarks(fGrid);
}

// --- inspector slots

TQDXPropValue TQDXBaseQRCode::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // Any other property gets an empty value, and nothing is set.
    if (aProp != TQDXKindProp::kpCode2D) return {};
    // The value is read back after setting, so the caller receives the text with its accents
    // already removed.
    if (aNew) SetCode(PropText(*aNew));
    return Code();
}

} // namespace qdx
