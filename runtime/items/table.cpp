// The table kind: its columns, settings and geometry.

#include "runtime/items/table.h"

#include "runtime/core/errors.h"
#include "runtime/core/units.h"
#include "runtime/model/label.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/stored_enums.h"
#include "runtime/describe/json_members.h"
#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"
#include <algorithm>

namespace qdx {

namespace {

// No setter of the table records an undo step. A column more or less, or in another place, and
// the paddings lay the table out again; the grid only draws; the bottom footer no view draws.
struct TTableStored {
    // Goes with the changes to the list of columns and to their widths. These constants are handed
    // to Change or Store along with the new value, and tell how the change is reported.
    static constexpr TQDXStored<TQDXBaseTable> kColumns{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseTable> kGrid{.report = TQDXReport::rpRepaint};
    // The defaults, used for the grid's width, the fixed size and the detail source.
    static constexpr TQDXStored<TQDXBaseTable> kLook{};
    static constexpr TQDXStored<TQDXBaseTable> kPadding{.report = TQDXReport::rpCalc};
    static constexpr TQDXStored<TQDXBaseTable> kUndrawn{.reach = TQDXReach::rcNone};
};

} // namespace

TQDXBaseTable::TQDXBaseTable(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itTable, aPreview) {
    // Both constructors end in IniTable, so a table starts alike with or without a layer given.
    IniTable();
}

TQDXBaseTable::TQDXBaseTable(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDX2DItem(aOwner, TQDXItemType::itTable, aLayer, aPreview) {
    IniTable();
}

// Defined here, where the column and title classes are complete, as destroying the owned objects
// requires.
TQDXBaseTable::~TQDXBaseTable() = default;

// Writes the fields directly instead of through the setters, so that building a table reports no
// change.
void TQDXBaseTable::IniTable() {
    fColumns.clear();
    fGridColor = claBlack;
    fGridType = TQDXGrid::gtBoth;
    // In base units, like the paddings; SetGridWidth converts from millimetres.
    fGridWidth = 100;
    fPaddingX = fPaddingY = 0;
    fFixedSize = true;
    fBottomFooter = true;
    fDetail.clear();
    fPosDraw.assign(50, 0);
    fPosPrint.assign(50, 0);
    fHeader = fRow = fFooter = 0;
    // The same value that adding, removing or exchanging columns and changing a padding leave
    // behind, so a new table starts out like one that was just changed.
    fUpdate = -1;
    fPosCount = fPrintCount = 0;
    fDrawState = TQDXDrawState::dsLabel;
    // The inspector methods use the title without testing it, so it has to exist from construction
    // on.
    fTitle = std::make_unique<TQDXBaseTitle>(this);
    AdjustPositions();
}

// --- columns

TQDXColumn* TQDXBaseTable::AddColumn(const QString& aText, const QString& aField) {
    // Declared outside so that it can be returned once Change is done. The table owns the column;
    // the pointer stays good when the list grows, because only the owning pointers move. While the
    // label is being read the widths are not spread, which would replace the percentages of the
    // columns.
    TQDXColumn* column = nullptr;
    Change(TTableStored::kColumns, [&] {
        column = fColumns.emplace_back(std::make_unique<TQDXColumn>(this)).get();
        column->SetField(aField);
        // The new column is already in the list, so a size above 1 means there is an earlier one
        // whose header and row look it can take over.
        if (fColumns.size() > 1) {
            column->ColumnHead()->Assign(*fColumns.front()->ColumnHead());
            column->ColumnRow()->Assign(*fColumns.front()->ColumnRow());
        }
        // After the Assign calls, so that the new column's own text stands and not what came from
        // the first column. Header and row start with the same text.
        column->ColumnHead()->SetText(aText);
        column->ColumnRow()->SetText(aText);
        // Also inside a batch: a column left at 0 % draws no header, values or lines.
        if (!fOwner->HasState(TQDXLabelState::lsReading)) SpreadWidths();
        fUpdate = -1;
    });
    return column;
}

// Counts from 1, unlike Exchange: Remove(3) erases the entry at 2. The message gives the index
// counted from 0.
void TQDXBaseTable::Remove(int32_t aIndex) {
    if (aIndex < 1 || aIndex > GetColumnCount())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex - 1));
    Change(TTableStored::kColumns, [&] {
        // Destroys the column, so pointers to it obtained from AddColumn or GetColumn must not be
        // used afterwards.
        fColumns.erase(fColumns.begin() + (aIndex - 1));
        // The remaining columns take over the share that has become free.
        SpreadWidths();
        FillTable(true, false);
        // The columns after it are numbered anew.
        fUpdate = -1;
    });
}

// Counts from 0. Both indexes are tested before Change begins, so a wrong second one leaves the
// order as it was and reports nothing.
void TQDXBaseTable::Exchange(int32_t aIndex1, int32_t aIndex2) {
    for (const int32_t i : {aIndex1, aIndex2})
        if (i < 0 || i >= GetColumnCount())
            throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(i));
    Change(TTableStored::kColumns, [&] {
        // Only the owning pointers change places: each column keeps its width and settings, and
        // pointers to it stay valid.
        std::swap(fColumns[aIndex1], fColumns[aIndex2]);
        FillTable(false, false);
        fUpdate = -1;
    });
}

// Counts from 1 and has three outcomes: a negative index throws, 0 or one past the count gives
// nullptr, and the rest give the column. With three columns GetColumn(4) is nullptr, so callers
// have to test the result.
TQDXColumn* TQDXBaseTable::GetColumn(int32_t aIndex) const {
    if (aIndex < 0)
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex - 1));
    return aIndex >= 1 && aIndex <= GetColumnCount() ? fColumns[aIndex - 1].get() : nullptr;
}

// Wraps SpreadWidths in a Change of its own; AddColumn and Remove call SpreadWidths inside theirs.
// An empty table reports nothing.
void TQDXBaseTable::AdjustColWidth() {
    if (fColumns.empty()) return;
    Change(TTableStored::kColumns, [&] { SpreadWidths(); });
}

// Fixed columns keep their percentage and the others share the rest equally, whatever they had
// before. With fixed columns of 20 and 30 and two flexible ones, each of these gets (100 - 50) / 2
// = 25.
void TQDXBaseTable::SpreadWidths() {
    if (fColumns.empty()) return;
    double fixed = 0;
    int32_t flexible = 0;
    // The sum and the count have to be complete before the first width is stored, hence two
    // passes.
    for (const auto& column : fColumns) {
        if (column->GetFixedWidth())
            fixed += column->GetPercent();
        else
            ++flexible;
    }
    for (const auto& column : fColumns) {
        // With nothing flexible to take up the difference, the fixed mark is overruled and all
        // columns become equal: three of them get 33.33 each.
        if (flexible == 0)
            column->StorePercent(static_cast<float>(100.0 / GetColumnCount()));
        else if (!column->GetFixedWidth())
            column->StorePercent(static_cast<float>((100.0 - fixed) / flexible));
    }
}

// --- settings

void TQDXBaseTable::SetGridType(TQDXGrid aValue) {
    Store(TTableStored::kGrid, fGridType, aValue);
}

void TQDXBaseTable::SetGridColor(TAlphaColor aValue) {
    // The colour goes through OpaqueIfClear before it is stored, so the value read back may differ
    // from the one given.
    Store(TTableStored::kGrid, fGridColor, OpaqueIfClear(aValue));
}

void TQDXBaseTable::SetGridWidth(float aValue) {
    Store(TTableStored::kLook, fGridWidth, MMToBase(aValue, "GridWidth"));
}

void TQDXBaseTable::SetFixedSize(bool aValue) {
    Store(TTableStored::kLook, fFixedSize, aValue);
}

void TQDXBaseTable::SetBottomFoot(bool aValue) {
    Store(TTableStored::kUndrawn, fBottomFooter, aValue);
}

// The detail source fills the rows of the previews and the print.
void TQDXBaseTable::SetDetail(const QString& aValue) {
    Store(TTableStored::kLook, fDetail, aValue);
}

void TQDXBaseTable::StorePadding(int32_t& aField, float aValue, const char* aProp) {
    // Clamped after the conversion: a negative padding is stored as 0.
    const int32_t value = std::max(MMToBase(aValue, aProp), 0);
    // Compared in base units, so a value that converts to the stored one, such as -1 on a padding
    // of 0, reports nothing. Written out instead of using Store because fUpdate has to be reset
    // within the same change.
    if (value == aField) return;
    Change(TTableStored::kPadding, [&] {
        aField = value;
        fUpdate = -1;
    });
}

// The paddings narrow every column's text.
void TQDXBaseTable::SetPaddingX(float aValue) {
    StorePadding(fPaddingX, aValue, "PaddingX");
}

void TQDXBaseTable::SetPaddingY(float aValue) {
    StorePadding(fPaddingY, aValue, "PaddingY");
}

// --- geometry

void TQDXBaseTable::UpdatePoints() {
    // The table is laid out before its bounds are taken.
    FillTable(true, false);
    UpdateBounds();
}

// Uses the bounds as they stand and does not refresh them. Adding half the span to the near edge
// avoids a sum of two large coordinates: 100 to 300 gives 100 + 200 / 2 = 200.
TQDXBase TQDXBaseTable::CenterPoint() const {
    const TQDXRect& r = fBoundsRect;
    return TQDXBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

// --- inspector rows

void TQDXBaseTable::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // An intersection only takes away: a row the caller did not ask for is not added, and one the
    // table has no use for is dropped.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID,         TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy2D,         TQDXInsTypeBase::iyBack,
                                   TQDXInsTypeBase::iyTwoPoint,   TQDXInsTypeBase::iyBorder,
                                   TQDXInsTypeBase::iyPadding,    TQDXInsTypeBase::iyAlignHorzVert,
                                   TQDXInsTypeBase::iyWidthHeight};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyTable};
}

void TQDXBaseTable::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                  TJsonArray& jA) {
    // The general rows come first. Each block below then tests whether its row is already in the
    // array, so that an array filled before does not get it twice.
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    if (aBase.Contains(TQDXInsTypeBase::iyWidthHeight) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyWidthHeight)))
        TJSONUtils::AddPropWidthHeight(jA, GetWidth(), GetHeight(), DrawScale(), 0, 0, LabelW(),
                                       LabelH(), Units());
    if (aBase.Contains(TQDXInsTypeBase::iyPadding) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyPadding)))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    // Looked up under the item kind, as the two sets of types have separate ordinals. The title's
    // values go along with the table's under this single test.
    if (aTypes.Contains(TQDXInsType::iyTable) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyTable))) {
        TJSONUtils::AddPropTable(jA, fDetail, fGridType, fFixedSize, GetGridWidth(), fGridColor);
        const TQDXBaseTitle& t = *fTitle;
        TJSONUtils::AddPropTableTitle(jA, t.GetText(), t.GetFontName(), t.GetVisible(),
                                      t.GetFillBack(), t.GetBold(), t.GetItalic(), t.GetUnderline(),
                                      t.GetFontColor(), t.GetBackColor(), t.GetHeight(),
                                      t.GetFontHeight());
    }
    // The alignment shown for a table is that of its title.
    if (aBase.Contains(TQDXInsTypeBase::iyAlignHorzVert) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyAlignHorzVert)))
        TJSONUtils::AddPropAlignHV(jA, fTitle->GetHorzAlign(), fTitle->GetVertAlign(), 1);
}

// --- inspector slots

TQDXPropValue TQDXBaseTable::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // One entry point both reads and writes. With aNew null it only reads; otherwise the setter
    // runs first and the value is read back, so the caller gets what was really stored, for
    // example a grid width after its conversion to base units.
    TQDXBaseTitle& title = *Title();
    switch (aProp) {
    case TQDXKindProp::kpTableGridWidth:
        if (aNew) SetGridWidth(PropFloat(*aNew));
        return GetGridWidth();
    case TQDXKindProp::kpTableGridColor:
        if (aNew) SetGridColor(PropColor(*aNew));
        return GetGridColor();
    case TQDXKindProp::kpTableGridType:
        // The enumeration is converted in both directions: PropEnum on the way in, PropOrdinal on
        // the way out.
        if (aNew) SetGridType(PropEnum<TQDXGrid>(*aNew));
        return PropOrdinal(GetGridType());
    case TQDXKindProp::kpTableFixedSize:
        if (aNew) SetFixedSize(PropBool(*aNew));
        return GetFixedSize();
    case TQDXKindProp::kpTableDetail:
        if (aNew) SetDetail(PropText(*aNew));
        return GetDetail();
    case TQDXKindProp::kpTitleText:
        // The title's slots go through the title's own setters and not through those of the table.
        if (aNew) title.SetText(PropText(*aNew));
        return title.GetText();
    case TQDXKindProp::kpTitleHeight:
        if (aNew) title.SetHeight(PropFloat(*aNew));
        return title.GetHeight();
    case TQDXKindProp::kpTitleFontHeight:
        if (aNew) title.SetFontHeight(PropFloat(*aNew));
        return title.GetFontHeight();
    case TQDXKindProp::kpTitleFontName:
        if (aNew) title.SetFontName(PropText(*aNew));
        return title.GetFontName();
    case TQDXKindProp::kpTitleBackColor:
        if (aNew) title.SetBackColor(PropColor(*aNew));
        return title.GetBackColor();
    case TQDXKindProp::kpTitleFontColor:
        if (aNew) title.SetFontColor(PropColor(*aNew));
        return title.GetFontColor();
    case TQDXKindProp::kpTitleVisible:
        if (aNew) title.SetVisible(PropBool(*aNew));
        return title.GetVisible();
    case TQDXKindProp::kpTitleBold:
        if (aNew) title.SetBold(PropBool(*aNew));
        return title.GetBold();
    case TQDXKindProp::kpTitleItalic:
        if (aNew) title.SetItalic(PropBool(*aNew));
        return title.GetItalic();
    case TQDXKindProp::kpTitleUnderline:
        if (aNew) title.SetUnderline(PropBool(*aNew));
        return title.GetUnderline();
    case TQDXKindProp::kpTitleFillBack:
        if (aNew) title.SetFillBack(PropBool(*aNew));
        return title.GetFillBack();
    // A slot the table does not have gives an empty value, and a new value passed for it is
    // ignored.
    default:
        return {};
    }
}

} // namespace qdx
