/*
 * Fills and copies the entries that describe merge sources. Attaching a dataset to an entry
 * without fields creates one field for each dataset field, and a field finds its type by going
 * through its collection to the owning entry and that entry's dataset. Copying rebuilds the field
 * list with new items but shares the dataset pointer, which no code here frees.
 */
#include "runtime/data/data_sources.h"

namespace qdx {

// Subtracting 32 turns 'a' (97) into 'A' (65); other characters must match exactly, so "é" and "É"
// differ.
bool SameTextAscii(const QString& aA, const QString& aB) {
    if (aA.size() != aB.size()) return false;
    for (qsizetype i = 0; i < aA.size(); ++i) {
        char16_t a = aA[i].unicode();
        char16_t b = aB[i].unicode();
        if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - 32);
        if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - 32);
        if (a != b) return false;
    }
    return true;
}

TQDXFieldType FieldTypeOfDbKind(TQDXDbFieldKind aKind) {
    switch (aKind) {
    case TQDXDbFieldKind::fkSmallInt:
    case TQDXDbFieldKind::fkInteger:
    case TQDXDbFieldKind::fkWord:
    case TQDXDbFieldKind::fkShortInt:
    case TQDXDbFieldKind::fkByte:
        return TQDXFieldType::ftInt;
    case TQDXDbFieldKind::fkBoolean:
        return TQDXFieldType::ftBool;
    case TQDXDbFieldKind::fkFloat:
    case TQDXDbFieldKind::fkCurrency:
    case TQDXDbFieldKind::fkExtended:
        return TQDXFieldType::ftFloat;
    case TQDXDbFieldKind::fkDate:
    case TQDXDbFieldKind::fkTime:
    case TQDXDbFieldKind::fkDateTime:
        return TQDXFieldType::ftDateTimeFloat;
    case TQDXDbFieldKind::fkBlob:
    case TQDXDbFieldKind::fkGraphic:
    case TQDXDbFieldKind::fkOraBlob:
        return TQDXFieldType::ftBlobImg;
    default:
        return TQDXFieldType::ftString;
    }
}

void TQDXFieldItem::SetName(const QString& aValue) {
    fName = aValue;
    const TQDXDataItem* entry = fOwner ? fOwner->GetOwner() : nullptr;
    if (entry && entry->Dataset() && entry->DataType() == TQDXDataType::dtyDataset)
        fFieldType = FieldTypeOfDbKind(entry->Dataset()->FieldByName(aValue).DataType());
    else
        fFieldType = TQDXFieldType::ftString;
    // Only an empty caption is filled, so a second SetName changes the name and keeps the caption
    // made by the first.
    if (fCaption.isEmpty()) fCaption = fName;
}

QString TQDXFieldItem::DisplayName() const {
    return fName.isEmpty() ? QStringLiteral("TQDXFieldItem") : fName;
}

// The type is copied directly because SetName would look it up in the receiving entry's dataset
// and raise if the field is not there.
void TQDXFieldItem::Assign(const TQDXFieldItem& aSource) {
    fName = aSource.fName;
    fCaption = aSource.fCaption;
    fFieldType = aSource.fFieldType;
    fFloatAsDateTime = aSource.fFloatAsDateTime;
}

TQDXDataItem::TQDXDataItem() : fFields(this) {}
TQDXDataItem::~TQDXDataItem() = default;

void TQDXDataItem::SetDataset(IQDXDataset* aValue) {
    if (aValue == fDataset) return;
    // Both members must be set before the loop, since SetName reads them through the owner to find
    // each field's type.
    fDataset = aValue;
    fType = TQDXDataType::dtyDataset;
    if (!aValue) return;
    if (fCaption.isEmpty()) fCaption = aValue->Name();
    if (fFields.Count() > 0) return;
    for (int32_t i = 0; i < aValue->FieldCount(); ++i) {
        const IQDXDbField* source = aValue->Field(i);
        TQDXFieldItem* field = fFields.Add();
        field->SetName(source->FieldName());
        // SetName has just filled the empty caption with the field name; the dataset's display
        // name replaces it.
        field->SetCaption(source->DisplayName());
        switch (source->DataType()) {
        case TQDXDbFieldKind::fkString:
        case TQDXDbFieldKind::fkMemo:
        case TQDXDbFieldKind::fkWideString:
        case TQDXDbFieldKind::fkWideMemo:
            field->SetType(TQDXFieldType::ftString);
            break;
        case TQDXDbFieldKind::fkSmallInt:
        case TQDXDbFieldKind::fkInteger:
        case TQDXDbFieldKind::fkWord:
        case TQDXDbFieldKind::fkShortInt:
        case TQDXDbFieldKind::fkByte:
            field->SetType(TQDXFieldType::ftInt);
            break;
        case TQDXDbFieldKind::fkFloat:
        case TQDXDbFieldKind::fkCurrency:
        case TQDXDbFieldKind::fkExtended:
            field->SetType(TQDXFieldType::ftFloat);
            break;
        case TQDXDbFieldKind::fkLargeInt:
            field->SetType(TQDXFieldType::ftInt64);
            break;
        // Boolean, date and blob kinds keep the type SetName found, for example ftDateTimeFloat
        // for fkDate.
        default:
            break;
        }
    }
}

// Sets the members directly, as SetDataset would fill an empty field list from the dataset.
void TQDXDataItem::Assign(const TQDXDataItem& aSource) {
    fDataset = aSource.fDataset;
    fCaption = aSource.fCaption;
    fType = aSource.fType;
}

// The record position is not copied; the receiving item keeps its own.
void TQDXDetailItem::Assign(const TQDXDataItem& aSource) {
    Fields().Assign(aSource.Fields());
    TQDXDataItem::Assign(aSource);
}

TQDXDatasetItem::TQDXDatasetItem(TQDXDatasets* aOwner) : fOwner(aOwner), fDetails(this) {}
TQDXDatasetItem::~TQDXDatasetItem() = default;

void TQDXDatasetItem::Assign(const TQDXDataItem& aSource) {
    Fields().Assign(aSource.Fields());
    TQDXDataItem::Assign(aSource);
    // A source that is not a master entry leaves the existing details untouched.
    if (const auto* master = dynamic_cast<const TQDXDatasetItem*>(&aSource))
        fDetails.Assign(master->fDetails);
}

} // namespace qdx
