#pragma once

// A grid of columns that shows the records of one detail source of the data merge: a title, a
// header, one row per record and a footer of statistics. The design view shows numbered
// placeholder rows; printing fills the rows from the detail records. Draw, Print and the text
// layout come from the renderer class, which writes its results through the operations below.

#include "runtime/items/table_column.h"
#include "runtime/items/table_title.h"
#include "runtime/model/item_2d.h"

#include <memory>
#include <vector>

namespace qdx {

class TQDXBaseTable : public TQDX2DItem,
                      public IQDXWidthHeight,
                      public IQDXAlign,
                      public IQDXPadding,
                      public IQDXKindProps {
public:
    // IQDXKindProps: the properties the inspector edits by slot.
    TQDXPropValue KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) override;
    TQDXBaseTable(TQDXBaseLabel* aOwner, bool aPreview);
    TQDXBaseTable(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview);
    ~TQDXBaseTable() override;

    TJsonObject WriteJson() const override;
    bool GetIsData() const override;
    void ReadJson(int32_t aVersion, const TJsonObject& aJson) override;
    // A table has no SVG element.
    void WriteSVG(QStringList&, QStringList&, TQDXExportSVG, float, bool) override {}
    void JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                       TJsonArray& jA) override;
    void UpdatePoints() override;
    void FillData(bool aCalc) override;
    void WriteData(TBinaryWriter& aWriter) const override;
    void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aReadType) override;
    TQDXBase CenterPoint() const override;
    void CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) override;

    void IniTable();

    // The path the table's parts (its title, columns and cells) store their settings through,
    // which are the table's: aStore stores a value its part compared already.
    template <class F> void ChangePart(const TQDXStored<TQDXBaseTable>& aProp, F&& aStore) {
        Change(aProp, std::forward<F>(aStore));
    }

    // Columns: GetColumn and Remove count from 1, Exchange from 0.
    TQDXColumn* AddColumn(const QString& aText, const QString& aField);
    void Remove(int32_t aIndex);
    void Exchange(int32_t aIndex1, int32_t aIndex2);
    // Nothing for 0 or a number above the count; ERangeError for a negative one.
    TQDXColumn* GetColumn(int32_t aIndex) const;
    int32_t GetColumnCount() const { return static_cast<int32_t>(fColumns.size()); }
    int32_t ColumnCount() const { return GetColumnCount(); }
    void AdjustColWidth();

    TQDXBaseTitle* Title() const { return fTitle.get(); }
    TQDXGrid GetGridType() const { return fGridType; }
    void SetGridType(TQDXGrid aValue);
    TAlphaColor GetGridColor() const { return fGridColor; }
    void SetGridColor(TAlphaColor aValue);
    float GetGridWidth() const { return fGridWidth / 1000.0f; }
    void SetGridWidth(float aValue);
    bool GetFixedSize() const { return fFixedSize; }
    void SetFixedSize(bool aValue);
    bool GetBottomFoot() const { return fBottomFooter; }
    void SetBottomFoot(bool aValue);
    QString GetDetail() const { return fDetail; }
    void SetDetail(const QString& aValue);
    int32_t GetBasePadX() const { return fPaddingX; }
    int32_t GetBasePadY() const { return fPaddingY; }

    // IQDXPadding, in millimetres; never negative.
    float GetPaddingX() const override { return fPaddingX / 1000.0f; }
    float GetPaddingY() const override { return fPaddingY / 1000.0f; }
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;

    // IQDXAlign: the title's alignment.
    TQDXHorzAlign GetHorzAlign() const override { return fTitle->GetHorzAlign(); }
    TQDXVertAlign GetVertAlign() const override { return fTitle->GetVertAlign(); }
    void SetHorzAlign(TQDXHorzAlign aValue) override { fTitle->SetHorzAlign(aValue); }
    void SetVertAlign(TQDXVertAlign aValue) override { fTitle->SetVertAlign(aValue); }

    // IQDXWidthHeight: the 2D base's size in label units.
    float GetHeight() const override { return TQDX2DItem::GetHeight(); }
    float GetWidth() const override { return TQDX2DItem::GetWidth(); }
    void SetHeight(float aValue) override { TQDX2DItem::SetHeight(aValue); }
    void SetWidth(float aValue) override { TQDX2DItem::SetWidth(aValue); }

    // Layout: band heights, rows that fit, and the horizontal lines measured down from point 1.
    void MeasureHeights();
    int32_t MaxRows() const;
    void FillTable(bool aMeasure, bool aPrint);
    void AdjustPositions();
    // In 64 bits: bands of the longest heights a cell takes add up beyond 32.
    int64_t GetLinePos(int32_t aIndex) const;
    void SetLinePos(int32_t aIndex, int64_t aValue);
    int32_t GetLineCount() const;
    int32_t LineCount() const { return GetLineCount(); }
    int32_t PrintCount() const { return fPrintCount; }
    int32_t PosCount() const { return fPosCount; }
    int32_t HeaderHeight() const { return fHeader; }
    int32_t RowHeight() const { return fRow; }
    int32_t FooterHeight() const { return fFooter; }

    // -1: every column is laid out again; n: only column n.
    int32_t GetUpdate() const { return fUpdate; }
    void SetUpdate(int32_t aValue) { fUpdate = aValue; }
    TQDXDrawState GetDrawState() const { return fDrawState; }
    void SetDrawState(TQDXDrawState aValue) { fDrawState = aValue; }
    // Whether the line count and the footers' texts are the design's: a fill with the detail
    // records lays them out for its rows, whatever state the print then puts back.
    bool DesignLaidOut() const { return fDesignLaidOut; }

private:
    // The width shares of the flexible columns, without the path.
    void SpreadWidths();
    void StorePadding(int32_t& aField, float aValue, const char* aProp);
    std::vector<int64_t>& ActivePositions();
    const std::vector<int64_t>& ActivePositions() const;
    int64_t BoxHeight() const;
    int32_t TitleHeight() const;

    std::vector<std::unique_ptr<TQDXColumn>> fColumns;
    TAlphaColor fGridColor = claBlack;
    TQDXGrid fGridType = TQDXGrid::gtBoth;
    int32_t fGridWidth = 100;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    bool fFixedSize = true;
    bool fBottomFooter = true;
    QString fDetail;
    std::vector<int64_t> fPosDraw;
    std::vector<int64_t> fPosPrint;
    std::unique_ptr<TQDXBaseTitle> fTitle;
    int32_t fHeader = 0;
    int32_t fRow = 0;
    int32_t fFooter = 0;
    int32_t fUpdate = -1;
    int32_t fPosCount = 0;
    int32_t fPrintCount = 0;
    TQDXDrawState fDrawState = TQDXDrawState::dsLabel;
    bool fDesignLaidOut = false;
};

} // namespace qdx
