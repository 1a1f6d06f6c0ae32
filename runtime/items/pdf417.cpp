// The PDF417 kind: encoding, settings, binary record, JSON object, inspector row and SVG bars.

#include "runtime/items/pdf417.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/cp1252.h"
#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"

#include <algorithm>

namespace qdx {

namespace {

constexpr int16_t kMaxRows = 90;
constexpr int16_t kMaxCols = 30;

// A value outside the enumeration becomes Auto, so an unknown stored level leaves the choice to
// the encoder and does not stop the load.
TQDXPdf417CorrectionLevel LevelOf(int64_t aValue) {
    return EnumOr(aValue, TQDXPdf417CorrectionLevel::Auto, TQDXPdf417CorrectionLevel::Auto);
}
// The codeword array holds 90 rows of 30 columns at most.
int16_t RowsOf(int64_t aValue) {
    // The clamp works on 64 bits before the value is narrowed: 120 gives 90, and -5 gives 0, which
    // leaves the number of rows to the encoder.
    return static_cast<int16_t>(std::clamp<int64_t>(aValue, 0, kMaxRows));
}
int16_t ColsOf(int64_t aValue) {
    return static_cast<int16_t>(std::clamp<int64_t>(aValue, 0, kMaxCols));
}

// An empty answer means success, and Encode hands the text on to SetEncoded. The switch has no
// default; a malformed escape leaves it by the break and takes the last return.
QString StatusText(TPdf417Status aStatus) {
    switch (aStatus) {
    case TPdf417Status::psOk:
        return {};
    case TPdf417Status::psEmpty:
        return QStringLiteral("The text has no character a PDF417 symbol can carry");
    case TPdf417Status::psDoesNotFit:
        return QStringLiteral("The text does not fit a PDF417 symbol");
    case TPdf417Status::psBadEscape:
        break;
    }
    return QStringLiteral("The text holds a malformed escape");
}

} // namespace

TQDXBasePDF417::TQDXBasePDF417(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBasePDF417(aOwner, nullptr, aPreview) {}

TQDXBasePDF417::TQDXBasePDF417(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDX2DBarcode(aOwner, TQDXItemType::itPDF417, aLayer, aPreview, 200, 260) {
    IniPDF417();
}

// Called from the constructor, where the virtual Encode resolves to this class and not to an
// override further down. The settings are assigned before Encode because Symbol reads them.
void TQDXBasePDF417::IniPDF417() {
    fCode = QByteArrayLiteral("PdfCode");
    Ini2D(600, 3000, 0);
    fTruncated = false;
    fCorrecLevel = TQDXPdf417CorrectionLevel::Auto;
    fRows = 0;
    fCols = 0;
    fMerged = false;
    Encode();
}

// --- encoding

TPdf417Symbol TQDXBasePDF417::Symbol(const QByteArray& aCode, bool aEscapes) const {
    // Columns are passed before rows, the reverse of the order used in the records. Both are
    // int16_t, so the compiler would not notice a swap.
    return TPDF417::MakeSymbol(aCode, fCorrecLevel, fCols, fRows, aEscapes);
}

// Works from the current fields alone, so callers assign the text, the merge flag and the settings
// first. The status text goes to SetEncoded even when it is empty, which replaces the message of
// an earlier failure.
void TQDXBasePDF417::Encode() {
    fSymbol = Symbol(fCode, !fMerged);
    SetEncoded(StatusText(fSymbol.Status));
}

// An item without a symbol measures one column by three rows, the smallest symbol.
int32_t TQDXBasePDF417::ModulesAcross() const {
    // Each codeword is 17 modules wide. Three data columns give 51 + 69 = 120 modules, or 51 + 35
    // = 86 when truncated; SymbolMarks has to end at the same widths.
    const int32_t columns = IsValid() ? fSymbol.XCount : 1;
    // Start, left indicator, columns, right indicator and stop; truncated, the right indicator
    // goes and the stop is one module.
    return 17 * columns + (fTruncated ? 35 : 69);
}

int32_t TQDXBasePDF417::ModulesDown() const {
    return IsValid() ? fSymbol.YCount : 3;
}

std::pair<int, int> TQDXBasePDF417::RowIndicators(int aRow) const {
    return RowIndicators(fSymbol, aRow);
}

// The row count, the column count and the error level take turns in the indicators, in an order
// set by the row modulo 3. For 10 rows, 4 columns and level 2, row 4 has k = 30, so the left value
// is 30 + 0 + 6 = 36 and the right one is 30 + 3 = 33.
std::pair<int, int> TQDXBasePDF417::RowIndicators(const TPdf417Symbol& aSymbol, int aRow) {
    // Each group of three rows adds 30. With at most 90 rows and 30 columns the result stays at or
    // below 870 + 29 = 899, inside the 929 patterns of a cluster.
    const int k = 30 * (aRow / 3);
    const int r = aSymbol.YCount - 1, c = aSymbol.XCount - 1;
    const int rows = k + r / 3;
    const int level = k + r % 3 + 3 * aSymbol.ErrorLevel;
    const int columns = k + c;
    switch (aRow % 3) {
    case 0:
        return {rows, columns};
    case 1:
        return {level, rows};
    default:
        return {columns, level};
    }
}

// --- settings

namespace {

// The text is encoded again with the label's recalculation, the layout settings at once.
struct TPdf417Stored {
    static constexpr TQDXStored<TQDXBasePDF417> kCode{.report = TQDXReport::rpCalc};
    // A pointer to a virtual member still dispatches virtually, so an override of Encode is the
    // one that runs.
    static constexpr TQDXStored<TQDXBasePDF417> kLayout{.then = &TQDXBasePDF417::Encode};
};

} // namespace

void TQDXBasePDF417::SetCode(const QByteArray& aValue) {
    // The same text typed over a merged value now reads its escapes.
    if (aValue == fCode && !fMerged) return;
    // The text and the merge flag change together, because Encode needs both to decide whether
    // backslashes start escapes.
    Change(TPdf417Stored::kCode, [&] {
        fCode = aValue;
        fMerged = false;
    });
}

// Assigns the fields directly, without Change and without encoding. fSymbol keeps the codewords of
// the previous text until Encode is called.
void TQDXBasePDF417::SetMergedCode(const QString& aValue) {
    fCode = StringToCp1252(aValue);
    fMerged = true;
}

void TQDXBasePDF417::SetCorrecLevel(TQDXPdf417CorrectionLevel aValue) {
    Store(TPdf417Stored::kLayout, fCorrecLevel, aValue);
}

void TQDXBasePDF417::SetRows(int16_t aValue) {
    Store(TPdf417Stored::kLayout, fRows, RowsOf(aValue));
}

void TQDXBasePDF417::SetCols(int16_t aValue) {
    Store(TPdf417Stored::kLayout, fCols, ColsOf(aValue));
}

void TQDXBasePDF417::SetTruncated(bool aValue) {
    Store(TPdf417Stored::kLayout, fTruncated, aValue);
}

// --- inspector row

void TQDXBasePDF417::AddBarcodeRow(TJsonArray& jA) const {
    TJSONUtils::AddPropPDF417(jA, Cp1252ToString(fCode), fRows, fCols, fTruncated, GetBarWidth(),
                              GetBarHeight(), fFactor);
}

// --- binary record

void TQDXBasePDF417::WriteData(TBinaryWriter& aWriter) const {
    // As with the paragraph, the kind number comes before the base record and ReadData does not
    // read it. The codewords are not stored; ReadData builds them again.
    aWriter.WriteInt32(Ord(TQDXItemType::itPDF417));
    TQDX2DItem::WriteData(aWriter);
    aWriter.WriteInt32(Ord(fCorrecLevel));
    WriteSizes(aWriter);
    aWriter.WriteBool(fTruncated);
    aWriter.WriteInt16(fRows);
    aWriter.WriteInt16(fCols);
    // The code is held as 8-bit text and converted for the record; ReadData converts it back, and
    // the JSON pair does the same.
    WriteTail(aWriter, Cp1252ToString(fCode));
}

void TQDXBasePDF417::ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) {
    TQDX2DItem::ReadData(aVersion, aReader, aReadType);
    fCorrecLevel = LevelOf(aReader.ReadInt32());
    ReadSizes(aReader);
    fTruncated = aReader.ReadBool();
    fRows = RowsOf(aReader.ReadInt16());
    fCols = ColsOf(aReader.ReadInt16());
    fCode = StringToCp1252(ReadTail(aReader));
    // The merge flag is not stored, so a loaded code counts as design text and its escapes are
    // read.
    fMerged = false;
    // Must come last: the symbol depends on the level, rows, columns, code and merge flag read
    // above.
    Encode();
}

// --- JSON

TJsonObject TQDXBasePDF417::WriteJson() const {
    TJsonObject json = TQDX2DItem::WriteJson();
    json["CorrecLevel"] = Ord(fCorrecLevel);
    WriteSizesJson(json);
    json["Truncated"] = fTruncated;
    json["Rows"] = fRows;
    json["Cols"] = fCols;
    json["Code"] = JsonText(Cp1252ToString(fCode));
    json["Data"] = BindingJson(fBinding);
    return json;
}

void TQDXBasePDF417::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    TQDX2DItem::ReadJson(aVersion, aJson);
    const TJsonMembers json = JsonMembers(aJson);
    fCorrecLevel = LevelOf(json.Int<int32_t>("CorrecLevel"));
    ReadSizesJson(json);
    fTruncated = json.Bool("Truncated");
    fRows = RowsOf(json.Int<int16_t>("Rows"));
    fCols = ColsOf(json.Int<int16_t>("Cols"));
    fCode = StringToCp1252(json.String("Code"));
    fMerged = false;
    ReadBindingJson(json);
    // Comes after the settings and the code, for the same reason as in ReadData.
    Encode();
}

// --- SVG

std::vector<TRectF> TQDXBasePDF417::Marks() const {
    return SymbolMarks(fSymbol);
}

// Coordinates start at 0, 0 in the symbol's own corner, without a quiet zone. Rows, columns and
// codewords come from aSymbol, while the module sizes and the truncated form come from the item.
std::vector<TRectF> TQDXBasePDF417::SymbolMarks(const TPdf417Symbol& aSymbol) const {
    const float m = GetBarWidth(), h = GetBarHeight();
    const float height = aSymbol.YCount * h;
    std::vector<TRectF> marks;
    // The elements of one pattern from x, bars first; answers where the pattern ends.
    const auto pattern = [&](const auto& aWidths, float aX, float aTop, float aHeight) {
        // Even elements are bars and odd ones are spaces, and x moves past both. Widths 8 and 1
        // with a module of 2 give a bar from 0 to 16 and an end at 18, where the next pattern
        // starts.
        for (size_t e = 0; e < aWidths.size(); ++e) {
            const float w = aWidths[e] * m;
            if (e % 2 == 0) marks.push_back({aX, aTop, aX + w, aTop + aHeight});
            aX += w;
        }
        return aX;
    };
    // Start and stop look the same in each row, so each of their bars is one rectangle over the
    // full height.
    pattern(StartPat, 0, 0, height);
    if (fTruncated) {
        // The 34 modules are the start pattern and the left indicator. With three columns the bar
        // lies at module 85 and ends at 86, the width ModulesAcross gives.
        const float x = (17.0f * aSymbol.XCount + 34) * m;
        marks.push_back({x, 0, x + m, height});
    } else {
        // Here 51 counts the start pattern and both indicators, so with three columns the stop
        // pattern begins at module 102.
        pattern(StopPat, (17.0f * aSymbol.XCount + 51) * m, 0, height);
    }
    const std::array<const std::array<TPdf417Pattern, 929>*, 3> clusters{&PDF417_A, &PDF417_B,
                                                                         &PDF417_C};
    for (int row = 0; row < aSymbol.YCount; ++row) {
        // The cluster follows the row modulo 3, as the switch in RowIndicators does; the two must
        // stay in step for the indicators to be readable.
        const auto& cluster = *clusters[size_t(row % 3)];
        const auto [left, right] = RowIndicators(aSymbol, row);
        const float top = row * h;
        // The left indicator starts right after the 17 modules of the start pattern. From here x
        // is carried from one codeword to the next, so the right indicator begins where the last
        // column ended.
        float x = pattern(cluster.at(size_t(left)), 17 * m, top, h);
        for (int col = 0; col < aSymbol.XCount; ++col)
            x = pattern(cluster.at(aSymbol.CodeWords[size_t(row * aSymbol.XCount + col)]), x, top,
                        h);
        if (!fTruncated) pattern(cluster.at(size_t(right)), x, top, h);
    }
    return marks;
}

// --- inspector slots

TQDXPropValue TQDXBasePDF417::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // One slot serves for reading and writing: a null aNew only reads. The value is fetched after
    // the setter has run, so the caller gets what was actually stored, for example 90 rows after
    // asking for 120. Slots of other kinds answer with an empty value.
    switch (aProp) {
    case TQDXKindProp::kpCode2D:
        if (aNew) SetCode(StringToCp1252(PropText(*aNew)));
        return Cp1252ToString(Code());
    case TQDXKindProp::kpPdfTruncated:
        if (aNew) SetTruncated(PropBool(*aNew));
        return Truncated();
    case TQDXKindProp::kpPdfRows:
        if (aNew) SetRows(static_cast<int16_t>(PropInt(*aNew)));
        return PropOrdinal(RowCount());
    case TQDXKindProp::kpPdfCols:
        if (aNew) SetCols(static_cast<int16_t>(PropInt(*aNew)));
        return PropOrdinal(ColCount());
    default:
        return {};
    }
}

} // namespace qdx
