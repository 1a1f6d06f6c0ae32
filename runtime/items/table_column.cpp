// Table columns: width shares, band metrics, text slots and their records.

#include "runtime/items/table_column.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/items/table.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

namespace {

// The text slots a column starts with. AdjustLines does not resize to this number or below, so the
// list does not get shorter than this.
constexpr int32_t kMinSlots = 12;

// The column's settings are its table's and record no undo step. Its width lays the table out
// again; its field and format fill the rows of the previews and the print; whether it keeps its
// width when the others are spread no view draws.
struct TTableColumnStored {
    static constexpr TQDXStored<TQDXBaseTable> kWidth{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseTable> kData{};
    static constexpr TQDXStored<TQDXBaseTable> kUndrawn{.reach = TQDXReach::rcNone};
};

} // namespace

// Each cell keeps this column's address as its way to the table, so the column must stay where it
// was built. The table holds its columns by unique_ptr, which lets the list grow without moving
// them.
TQDXColumn::TQDXColumn(TQDXBaseTable* aOwner)
    : fOwner(aOwner), fColumnHead(std::make_unique<TQDXColumnHeader>(this)),
      fColumnRow(std::make_unique<TQDXColumnRow>(this)),
      fColumnFoot(std::make_unique<TQDXColumnFooter>(this)), fLines(kMinSlots) {}

int32_t TQDXColumn::IdxList() const {
    // Counts from 1, as GetColumn does. The result is -1 when the column is not in its owner's
    // list, for instance before it has been added.
    for (int32_t i = 1; i <= fOwner->GetColumnCount(); ++i)
        if (fOwner->GetColumn(i) == this) return i;
    return -1;
}

// --- widths. Shares are single precision; sums and quotients are taken in double.

void TQDXColumn::SpreadRest(double aRest, int32_t aCount) {
    // Gives the flexible columns other than this one equal shares, whatever they held before.
    // aCount must be their number and not zero; PlacePercent counts them with the same test.
    for (int32_t i = 1; i <= fOwner->GetColumnCount(); ++i) {
        TQDXColumn* other = fOwner->GetColumn(i);
        if (other != this && !other->fFixedWidth)
            other->fPercent = static_cast<float>(aRest / aCount);
    }
}

// Every column's share once this one asks for aValue, outside a batch.
void TQDXColumn::PlacePercent(float aValue) {
    // A single column fills the table, so the requested value is ignored: asking for 40 still
    // gives 100.
    if (fOwner->GetColumnCount() == 1) {
        fPercent = 100;
        return;
    }
    double fixed = 0, flexible = 0;
    int32_t n = 0;
    for (int32_t i = 1; i <= fOwner->GetColumnCount(); ++i) {
        const TQDXColumn* other = fOwner->GetColumn(i);
        if (other == this) continue;
        if (other->fFixedWidth) {
            fixed += other->fPercent;
        } else {
            flexible += other->fPercent;
            ++n;
        }
    }
    const double own = fPercent, x = aValue;
    // A share nobody holds counts as room for the flexible columns.
    if (fixed + flexible + own < 100) flexible = 100 - fixed - own;
    // The request must stay below what this column and the flexible ones hold together; fixed
    // columns give nothing up. With own 30, flexible 30 and 40 and no fixed column, a request for
    // 50 leaves 70 - 50 + 30 = 50, so the two others get 25 each. A request for 100 or more
    // changes nothing.
    if (x < flexible + own) {
        fPercent = aValue;
        const double rest = flexible - x + own;
        if (rest > 0 && n > 0) SpreadRest(rest, n);
    } else if (x < flexible) {
        // Reached only with a negative own share.
        fPercent = aValue;
        for (int32_t i = 1; i <= fOwner->GetColumnCount(); ++i) {
            TQDXColumn* other = fOwner->GetColumn(i);
            if (other != this && !other->fFixedWidth)
                other->PlacePercent(static_cast<float>((flexible - x) / n));
        }
    }
}

void TQDXColumn::SetPercent(float aValue) {
    const TQDXBaseLabel* label = fOwner->QDXLab();
    // Inside a batch, or while a record is read, the share alone is taken, as asked.
    if (label->HasState(TQDXLabelState::lsReading) || label->HasState(TQDXLabelState::lsUpdating)) {
        if (aValue == fPercent) return;
        // No other column gives way here, so the shares need not add up to 100: with two columns
        // of 50, setting one to 70 makes 120.
        fOwner->ChangePart(TTableColumnStored::kWidth, [&] { fPercent = aValue; });
        return;
    }
    // PlacePercent works on the live shares, so they are saved first, its result is collected and
    // the old shares are put back. The lasting change then happens inside ChangePart, as one
    // change for all columns. When the request was refused or made no difference, the lists are
    // equal and nothing is reported.
    std::vector<float> before;
    for (int32_t i = 1; i <= fOwner->GetColumnCount(); ++i)
        before.push_back(fOwner->GetColumn(i)->fPercent);
    PlacePercent(aValue);
    std::vector<float> after;
    for (int32_t i = 1; i <= fOwner->GetColumnCount(); ++i) {
        TQDXColumn* column = fOwner->GetColumn(i);
        after.push_back(column->fPercent);
        column->fPercent = before[static_cast<size_t>(i - 1)];
    }
    if (after == before) return;
    fOwner->ChangePart(TTableColumnStored::kWidth, [&] {
        for (int32_t i = 1; i <= fOwner->GetColumnCount(); ++i)
            fOwner->GetColumn(i)->fPercent = after[static_cast<size_t>(i - 1)];
        // One request can move the shares of several columns, so laying out this one alone would
        // not be enough.
        fOwner->SetUpdate(-1);
    });
}

void TQDXColumn::SetFixedWidth(bool aValue) {
    if (aValue == fFixedWidth) return;
    fOwner->ChangePart(TTableColumnStored::kUndrawn, [&] { fFixedWidth = aValue; });
}

void TQDXColumn::SetField(const QString& aValue) {
    if (aValue == fField) return;
    fOwner->ChangePart(TTableColumnStored::kData, [&] { fField = aValue; });
}

void TQDXColumn::SetFormat(const QString& aValue) {
    if (aValue == fFormat) return;
    fOwner->ChangePart(TTableColumnStored::kData, [&] { fFormat = aValue; });
}

// --- band heights and metrics

int32_t TQDXColumn::BaseHeight(uint16_t aType, bool aCheckFont) const {
    // Types are 1 for the header, 2 for the row and 3 for the footer; any other value gives the
    // header. With aCheckFont the height is at least that of the font: a cell of 8000 with a font
    // of 10000 gives 10000.
    const TQDXTableCell* cell = fColumnHead.get();
    if (aType == 2) cell = fColumnRow.get();
    if (aType == 3) cell = fColumnFoot.get();
    return aCheckFont ? std::max(cell->BaseHeight(), cell->BaseFontHeight()) : cell->BaseHeight();
}

TQDXColumn::TMetrics* TQDXColumn::Band(uint16_t aType) {
    switch (aType) {
    case 1:
        return &fHead;
    case 2:
        return &fRow;
    case 3:
        return &fFoot;
    default:
        return nullptr;
    }
}

const TQDXColumn::TMetrics& TQDXColumn::BandOrHead(uint16_t aType) const {
    return aType == 2 ? fRow : aType == 3 ? fFoot : fHead;
}

void TQDXColumn::FontSettings(uint16_t aType, int32_t aAsc, int32_t aDesc, int32_t aPosU,
                              double aRat) {
    // A type outside 1 to 3 has no band, and its metrics are dropped.
    if (TMetrics* m = Band(aType)) *m = TMetrics{aAsc, aDesc, aPosU, aRat};
}

int32_t TQDXColumn::AscFont(uint16_t aType) const {
    return BandOrHead(aType).asc;
}

int32_t TQDXColumn::DescFont(uint16_t aType) const {
    // Gives 0 for an unknown type, whereas the other three getters fall back to the header's
    // metrics.
    return aType >= 1 && aType <= 3 ? BandOrHead(aType).desc : 0;
}

int32_t TQDXColumn::UndFont(uint16_t aType) const {
    return BandOrHead(aType).und;
}

double TQDXColumn::RatFont(uint16_t aType) const {
    return BandOrHead(aType).rat;
}

// --- text slots

void TQDXColumn::SetData(int32_t aIndex, const TQDXRowCol& aData) {
    if (aIndex >= 0 && aIndex < LineSlots()) fLines[aIndex] = aData;
}

TQDXRowCol TQDXColumn::GetLineTxt(int32_t aIndex) const {
    return aIndex >= 0 && aIndex < LineSlots() ? fLines[aIndex] : TQDXRowCol{};
}

void TQDXColumn::AssignTxtLine(const QString& aText, int32_t aIndex) {
    // Replaces the text only. The slot's height, broken lines and print flag stay as the last
    // layout left them.
    if (aIndex >= 0 && aIndex < LineSlots()) fLines[aIndex].aTxt = aText;
}

void TQDXColumn::ResetPrint() {
    for (TQDXRowCol& slot : fLines)
        slot.aPrint = false;
}

void TQDXColumn::AdjustLines(int32_t aCount) {
    // Counts up to 12 keep the present size, while larger ones set it exactly: 20 gives 20 slots,
    // a following 15 cuts them to 15, and a 5 after that leaves 15.
    if (aCount > kMinSlots) fLines.resize(aCount);
    // Slots 0 to 2 keep their print flags here; ResetPrint clears those as well.
    for (size_t i = 3; i < fLines.size(); ++i)
        fLines[i].aPrint = false;
}

// --- records

void TQDXColumn::WriteData(TBinaryWriter& aWriter) const {
    // The column's own values come first, then the header, row and footer cells. ReadData depends
    // on this order, as nothing in the record marks where a cell begins.
    aWriter.WriteSingle(fPercent);
    aWriter.WriteBool(fFixedWidth);
    aWriter.WriteString(fField);
    aWriter.WriteString(fFormat);
    fColumnHead->WriteData(aWriter);
    fColumnRow->WriteData(aWriter);
    fColumnFoot->WriteData(aWriter);
}

void TQDXColumn::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    fPercent = aReader.ReadFiniteSingle("column width");
    fFixedWidth = aReader.ReadBool();
    fField = aReader.ReadString();
    fFormat = aReader.ReadString();
    fColumnHead->ReadData(aVersion, aReader);
    fColumnRow->ReadData(aVersion, aReader);
    fColumnFoot->ReadData(aVersion, aReader);
}

void TQDXColumn::WriteJson(TJsonArray& aColumns) const {
    TJsonObject json;
    json["Field"] = JsonText(fField);
    json["Format"] = JsonText(fFormat);
    json["Width"] = SingleJson(fPercent);
    json["FixedWidth"] = fFixedWidth;
    json["ColumnHead"] = fColumnHead->WriteJson();
    json["ColumnRow"] = fColumnRow->WriteJson();
    json["ColumnFoot"] = fColumnFoot->WriteJson();
    aColumns.push_back(std::move(json));
}

void TQDXColumn::ReadJson(int32_t aVersion, const TJsonMembers& aJson) {
    fField = aJson.String("Field");
    fFormat = aJson.String("Format");
    // "Width" is the column's share in percent and not a length, so it is read without a unit
    // factor. The share is taken as stored, and the other columns are not adjusted.
    fPercent = StoredSingle(aJson, "Width");
    fFixedWidth = aJson.Bool("FixedWidth");
    fColumnHead->ReadJson(aVersion, aJson.Object("ColumnHead"));
    fColumnRow->ReadJson(aVersion, aJson.Object("ColumnRow"));
    fColumnFoot->ReadJson(aVersion, aJson.Object("ColumnFoot"));
}

} // namespace qdx
