// The table kind: its columns, settings and geometry.

#include "runtime/items/table.h"

#include "runtime/core/errors.h"
#include "runtime/core/units.h"
#include "runtime/model/label.h"

#include <algorithm>

namespace qdx {

TQDXBaseTable::TQDXBaseTable(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itTable, aPreview) {
    IniTable();
}

TQDXBaseTable::TQDXBaseTable(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itTable, aLayer, aPreview) {
    IniTable();
}

TQDXBaseTable::~TQDXBaseTable() = default;

void TQDXBaseTable::IniTable() {
    fColumns.clear();
    fGridColor = claBlack;
    fGridType = TQDXGrid::gtBoth;
    fGridWidth = 100;
    fPaddingX = fPaddingY = 0;
    fFixedSize = true;
    fBottomFooter = true;
    fDetail.clear();
    fPosDraw.assign(50, 0);
    fPosPrint.assign(50, 0);
    fHeader = fRow = fFooter = 0;
    fUpdate = -1;
    fPosCount = fPrintCount = 0;
    fDrawState = TQDXDrawState::dsLabel;
    fTitle = std::make_unique<TQDXBaseTitle>(this);
    AdjustPositions();
}

// --- columns

TQDXColumn* TQDXBaseTable::AddColumn(const QString& aText, const QString& aField) {
    TQDXColumn* column = fColumns.emplace_back(std::make_unique<TQDXColumn>(this)).get();
    column->SetField(aField);
    if (fColumns.size() > 1) {
        column->ColumnHead()->Assign(*fColumns.front()->ColumnHead());
        column->ColumnRow()->Assign(*fColumns.front()->ColumnRow());
    }
    column->ColumnHead()->SetText(aText);
    column->ColumnRow()->SetText(aText);
    if (!fOwner->HasState(TQDXLabelState::lsReading) &&
        !fOwner->HasState(TQDXLabelState::lsUpdating))
        AdjustColWidth();
    return column;
}

void TQDXBaseTable::Remove(int32_t aIndex) {
    if (aIndex < 1 || aIndex > GetColumnCount())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex - 1));
    fColumns.erase(fColumns.begin() + (aIndex - 1));
    AdjustColWidth();
    FillTable(true, false);
}

void TQDXBaseTable::Exchange(int32_t aIndex1, int32_t aIndex2) {
    for (const int32_t i : {aIndex1, aIndex2})
        if (i < 0 || i >= GetColumnCount())
            throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(i));
    std::swap(fColumns[aIndex1], fColumns[aIndex2]);
    FillTable(false, false);
    fUpdate = -1;
    StateCalc();
}

TQDXColumn* TQDXBaseTable::GetColumn(int32_t aIndex) const {
    if (aIndex < 0)
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex - 1));
    return aIndex >= 1 && aIndex <= GetColumnCount() ? fColumns[aIndex - 1].get() : nullptr;
}

void TQDXBaseTable::AdjustColWidth() {
    if (fColumns.empty()) return;
    double fixed = 0;
    int32_t flexible = 0;
    for (const auto& column : fColumns) {
        if (column->GetFixedWidth())
            fixed += column->GetPercent();
        else
            ++flexible;
    }
    for (const auto& column : fColumns) {
        if (flexible == 0)
            column->StorePercent(static_cast<float>(100.0 / GetColumnCount()));
        else if (!column->GetFixedWidth())
            column->StorePercent(static_cast<float>((100.0 - fixed) / flexible));
    }
    StateCalc();
}

// --- settings

void TQDXBaseTable::SetGridType(TQDXGrid aValue) {
    Change(fGridType, aValue, [this] { StateUpdate(); });
}

void TQDXBaseTable::SetGridColor(TAlphaColor aValue) {
    Change(fGridColor, OpaqueIfClear(aValue), [this] { StateUpdate(); });
}

void TQDXBaseTable::SetGridWidth(float aValue) {
    fGridWidth = static_cast<int32_t>(SetBaseValue(aValue));
}

namespace {

void SetPadding(TQDXBaseTable& aTable, int32_t& aField, float aValue) {
    const auto base = static_cast<int32_t>(SetBaseValue(aValue));
    if (base == aField) return;
    aField = std::max(base, 0);
    aTable.StateCalc();
}

} // namespace

void TQDXBaseTable::SetPaddingX(float aValue) {
    SetPadding(*this, fPaddingX, aValue);
}

void TQDXBaseTable::SetPaddingY(float aValue) {
    SetPadding(*this, fPaddingY, aValue);
}

// --- geometry

void TQDXBaseTable::UpdatePoints() {
    FillTable(true, false);
    UpdateBounds();
}

TQDXBase TQDXBaseTable::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

} // namespace qdx
