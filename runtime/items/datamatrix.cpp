// The Data Matrix kind: encoding, binary record, JSON object, inspector row and SVG modules.

#include "runtime/items/datamatrix.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/cp1252.h"
#include "runtime/core/errors.h"
#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"

namespace qdx {

namespace {

// The 10 x 10 symbol, the smallest, measures an item without one.
constexpr int16_t kSmallestSide = 10;

// A stored number outside the enumeration falls back to automatic size, so it does not stop a
// load.
TECC200Size SizeOf(int64_t aValue) {
    return EnumOr(aValue, TECC200Size::ecc200_16x48, TECC200Size::ecc200_Autosize);
}
// Same rule as SizeOf, with the square as fallback.
TECC200Shape ShapeOf(int64_t aValue) {
    return EnumOr(aValue, TECC200Shape::ecc200_Rectangle, TECC200Shape::ecc200_Square);
}

} // namespace

TQDXBaseDataMatrix::TQDXBaseDataMatrix(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseDataMatrix(aOwner, nullptr, aPreview) {}

TQDXBaseDataMatrix::TQDXBaseDataMatrix(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDX2DBarcode(aOwner, TQDXItemType::itDataMatrix, aLayer, aPreview, 190, 190) {
    // Encode is virtual, but during construction the version of this class runs, not an override
    // in a derived class.
    IniDataMatrix();
}

void TQDXBaseDataMatrix::IniDataMatrix() {
    fCode = QByteArrayLiteral("DMatrix");
    Ini2D(300, 2000, 2000);
    fDMSize = TECC200Size::ecc200_Autosize;
    fDMShape = TECC200Shape::ecc200_Square;
    // Needs the sample text set above; with it a new item has a symbol to measure from the start.
    Encode();
}

// --- encoding

TQDXModuleGrid TQDXBaseDataMatrix::Symbol(const QByteArray& aCode) {
    TQDXModuleGrid grid;
    // Just EQDXError is turned into a result; another kind of exception leaves the method.
    try {
        CalcECC200(aCode, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square, grid.Modules,
                   grid.Cols, grid.Rows);
    } catch (const EQDXError& e) {
        // A text that no symbol holds must not stop a load or a recalculation.
        grid = TQDXModuleGrid{};
        // Set after the reset, which clears whatever the failed call left in the grid and would
        // also wipe the message.
        grid.Error = e.Text();
    }
    return grid;
}

void TQDXBaseDataMatrix::Encode() {
    // The grid is replaced before SetEncoded takes its error, so the validity and the module
    // counts belong to the same text.
    fGrid = Symbol(fCode);
    SetEncoded(fGrid.Error);
}

int32_t TQDXBaseDataMatrix::ModulesAcross() const {
    // After a failed encoding the grid has been reset, so the fixed side keeps the item
    // measurable.
    return IsValid() ? fGrid.Cols : kSmallestSide;
}

int32_t TQDXBaseDataMatrix::ModulesDown() const {
    return IsValid() ? fGrid.Rows : kSmallestSide;
}

// --- settings

namespace {

struct TDataMatrixStored {
    // Encoded again with the label's recalculation.
    static constexpr TQDXStored<TQDXBaseDataMatrix> kCode{.report = TQDXReport::rpCalc};
};

} // namespace

void TQDXBaseDataMatrix::SetCode(const QByteArray& aValue) {
    Store(TDataMatrixStored::kCode, fCode, aValue);
}

void TQDXBaseDataMatrix::SetMergedCode(const QString& aValue) {
    // Goes around Store, so nothing is reported, and fGrid still holds the symbol of the previous
    // text until Encode runs.
    fCode = StringToCp1252(aValue);
}

// --- inspector row

void TQDXBaseDataMatrix::AddBarcodeRow(TJsonArray& jA) const {
    TJSONUtils::AddPropDataMatrix(jA, Cp1252ToString(fCode), GetBarWidth(), GetBarHeight(),
                                  fFactor);
}

// --- binary record

void TQDXBaseDataMatrix::WriteData(TBinaryWriter& aWriter) const {
    // ReadData does not read this number back; it must already be consumed when ReadData starts.
    aWriter.WriteInt32(Ord(TQDXItemType::itDataMatrix));
    TQDX2DItem::WriteData(aWriter);
    // The order and widths here, 32 bits for the size and one byte for the shape, must match
    // ReadData, or the rest of the record is read out of step.
    aWriter.WriteInt32(Ord(fDMSize));
    aWriter.WriteByte(Ord(fDMShape));
    WriteSizes(aWriter);
    WriteTail(aWriter, Cp1252ToString(fCode));
}

void TQDXBaseDataMatrix::ReadData(int32_t aVersion, TBinaryReader& aReader,
                                  TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fDMSize = SizeOf(aReader.ReadInt32());
    fDMShape = ShapeOf(aReader.ReadByte());
    ReadSizes(aReader);
    fCode = StringToCp1252(ReadTail(aReader));
    // The symbol itself is not in the record, so it is rebuilt once the text is known.
    Encode();
}

// --- JSON

TJsonObject TQDXBaseDataMatrix::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["DMSize"] = Ord(fDMSize);
    json["DMShape"] = Ord(fDMShape);
    WriteSizesJson(json);
    json["Code"] = JsonText(Cp1252ToString(fCode));
    json["Data"] = BindingJson(fBinding);
    return json;
}

void TQDXBaseDataMatrix::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fDMSize = SizeOf(json.Int<int32_t>("DMSize"));
    fDMShape = ShapeOf(json.Int<uint8_t>("DMShape"));
    ReadSizesJson(json);
    fCode = StringToCp1252(json.String("Code"));
    ReadBindingJson(json);
    // Comes last for the same reason as in ReadData: it works on the fCode just read.
    Encode();
}

// --- SVG

std::vector<TRectF> TQDXBaseDataMatrix::Marks() const {
    // Follows the last Encode, not the present fCode.
    return ModuleMarks(fGrid);
}

// --- inspector slots

TQDXPropValue TQDXBaseDataMatrix::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    if (aProp != TQDXKindProp::kpCode2D) return {};
    // A null aNew makes this a plain read. After a write the stored text is returned, so the
    // caller sees what the code page conversion kept.
    if (aNew) SetCode(StringToCp1252(PropText(*aNew)));
    return Cp1252ToString(Code());
}

} // namespace qdx
