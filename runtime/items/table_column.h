#pragma once

// One column of a table: its width share, its data field, its three cells, the font metrics the
// renderer measured for them, and its text slots (0 header, 1 design row, 2 footer, r + 2 the
// row of detail record r).

#include "runtime/items/table_cell.h"

#include <memory>
#include <vector>

namespace qdx {

class TQDXBaseTable;

class TQDXColumn {
public:
    explicit TQDXColumn(TQDXBaseTable* aOwner);
    TQDXColumn(const TQDXColumn&) = delete;
    TQDXColumn& operator=(const TQDXColumn&) = delete;

    TQDXBaseTable* Owner() const { return fOwner; }
    TQDXColumnHeader* ColumnHead() const { return fColumnHead.get(); }
    TQDXColumnRow* ColumnRow() const { return fColumnRow.get(); }
    TQDXColumnFooter* ColumnFoot() const { return fColumnFoot.get(); }

    float GetPercent() const { return fPercent; }
    // Redistributes the widths of the other columns so that they still add up to 100.
    void SetPercent(float aValue);
    // The share alone, as the table distributes it.
    void StorePercent(float aValue) { fPercent = aValue; }
    bool GetFixedWidth() const { return fFixedWidth; }
    void SetFixedWidth(bool aValue);
    QString GetField() const { return fField; }
    void SetField(const QString& aValue);
    QString GetFormat() const { return fFormat; }
    void SetFormat(const QString& aValue);

    // 1-based number in the table, -1 when the table does not hold it.
    int32_t IdxList() const;

    // Band 1 header, 2 row, 3 footer; any other number is the header.
    int32_t BaseHeight(uint16_t aType, bool aCheckFont) const;
    void FontSettings(uint16_t aType, int32_t aAsc, int32_t aDesc, int32_t aPosU, double aRat);
    int32_t AscFont(uint16_t aType) const;
    int32_t DescFont(uint16_t aType) const;
    int32_t UndFont(uint16_t aType) const;
    double RatFont(uint16_t aType) const;

    // Slot numbers outside the slots change nothing and read an empty slot.
    void SetData(int32_t aIndex, const TQDXRowCol& aData);
    TQDXRowCol GetLineTxt(int32_t aIndex) const;
    void AssignTxtLine(const QString& aText, int32_t aIndex);
    int32_t LineSlots() const { return static_cast<int32_t>(fLines.size()); }
    void ResetPrint();
    // Above 12 the slots are resized to aCount; the printed marks of the record slots are cleared.
    void AdjustLines(int32_t aCount);

    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonArray& aColumns) const;
    void ReadJson(int32_t aVersion, const TJsonMembers& aJson);

private:
    struct TMetrics {
        int32_t asc = 0, desc = 0, und = 0;
        double rat = 1.0;
    };
    TMetrics* Band(uint16_t aType);
    const TMetrics& BandOrHead(uint16_t aType) const;
    void SpreadRest(double aRest, int32_t aCount);
    void PlacePercent(float aValue);

    TQDXBaseTable* fOwner;
    float fPercent = 0;
    bool fFixedWidth = false;
    std::unique_ptr<TQDXColumnHeader> fColumnHead;
    std::unique_ptr<TQDXColumnRow> fColumnRow;
    std::unique_ptr<TQDXColumnFooter> fColumnFoot;
    QString fField;
    QString fFormat;
    std::vector<TQDXRowCol> fLines;
    TMetrics fHead, fRow, fFoot;
};

} // namespace qdx
