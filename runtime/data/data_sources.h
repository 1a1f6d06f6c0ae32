#pragma once

#include "runtime/core/errors.h"
#include "runtime/core/types.h"
#include "runtime/data/dataset.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace qdx {

class IQDXDataOwner;
class TQDXDataItem;
class TQDXDatasetItem;

// Captions of sources and CSV columns compare ignoring the case of ASCII letters only.
bool SameTextAscii(const QString& aA, const QString& aB);

// An ordered, 0-based collection that owns its items; each item knows its collection and the
// collection knows its owner.
template <typename TItem, typename TOwner> class TQDXCollection {
public:
    explicit TQDXCollection(TOwner* aOwner) : fOwner(aOwner) {}
    TQDXCollection(const TQDXCollection&) = delete;
    TQDXCollection& operator=(const TQDXCollection&) = delete;

    TOwner* GetOwner() const { return fOwner; }
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    TItem* Add() { return Insert(Count()); }
    TItem* Insert(int32_t aIndex) {
        CheckIndex(aIndex, Count());
        auto item = std::make_unique<TItem>(this);
        TItem* result = item.get();
        fItems.insert(fItems.begin() + aIndex, std::move(item));
        return result;
    }
    TItem* GetItem(int32_t aIndex) const {
        CheckIndex(aIndex, Count() - 1);
        return fItems[static_cast<size_t>(aIndex)].get();
    }
    void SetItem(int32_t aIndex, const TItem& aValue) { GetItem(aIndex)->Assign(aValue); }
    void Delete(int32_t aIndex) {
        CheckIndex(aIndex, Count() - 1);
        fItems.erase(fItems.begin() + aIndex);
    }
    void Clear() { fItems.clear(); }
    void Assign(const TQDXCollection& aSource) {
        if (&aSource == this) return;
        Clear();
        for (int32_t i = 0; i < aSource.Count(); ++i)
            Add()->Assign(*aSource.GetItem(i));
    }

private:
    static void CheckIndex(int32_t aIndex, int32_t aLast) {
        if (aIndex < 0 || aIndex > aLast)
            throw ERangeError(QStringLiteral("List index (%1) out of bounds").arg(aIndex));
    }

    TOwner* fOwner;
    std::vector<std::unique_ptr<TItem>> fItems;
};

class TQDXFieldItem;
using TQDXFields = TQDXCollection<TQDXFieldItem, TQDXDataItem>;

// One field of a source.
class TQDXFieldItem {
public:
    explicit TQDXFieldItem(TQDXFields* aOwner) : fOwner(aOwner) {}

    QString Name() const { return fName; }
    // For a field of a dataset entry the type follows the dataset's field of that name (raising
    // when the dataset lacks it, after the name is stored); otherwise ftString. An empty caption
    // becomes the name.
    void SetName(const QString& aValue);
    QString Caption() const { return fCaption; }
    void SetCaption(const QString& aValue) { fCaption = aValue; }
    TQDXFieldType FieldType() const { return fFieldType; }
    void SetType(TQDXFieldType aValue) { fFieldType = aValue; }
    bool FloatAsDateTime() const { return fFloatAsDateTime; }
    void SetFloatAsDateTime(bool aValue) { fFloatAsDateTime = aValue; }
    QString DisplayName() const;
    void Assign(const TQDXFieldItem& aSource);

private:
    TQDXFields* fOwner;
    QString fName;
    QString fCaption;
    TQDXFieldType fFieldType = TQDXFieldType::ftString;
    bool fFloatAsDateTime = false;
};

// The field type that a field entry takes from a dataset field of the given kind.
TQDXFieldType FieldTypeOfDbKind(TQDXDbFieldKind aKind);

// A data source entry: a host dataset, an array of the JSON text or the CSV file.
class TQDXDataItem {
public:
    TQDXDataItem();
    virtual ~TQDXDataItem();
    TQDXDataItem(const TQDXDataItem&) = delete;
    TQDXDataItem& operator=(const TQDXDataItem&) = delete;

    QString Caption() const { return fCaption; }
    void SetCaption(const QString& aValue) { fCaption = aValue; }
    IQDXDataset* Dataset() const { return fDataset; }
    // Makes the entry a dataset entry; an entry without fields takes the dataset's fields.
    void SetDataset(IQDXDataset* aValue);
    TQDXDataType DataType() const { return fType; }
    void SetDataType(TQDXDataType aValue) { fType = aValue; }
    TQDXFields& Fields() { return fFields; }
    const TQDXFields& Fields() const { return fFields; }
    void SetFields(const TQDXFields& aValue) { fFields.Assign(aValue); }
    // Copies the dataset reference, the caption and the kind, not the fields.
    virtual void Assign(const TQDXDataItem& aSource);

private:
    QString fCaption;
    IQDXDataset* fDataset = nullptr;
    TQDXDataType fType = TQDXDataType::dtyNone;
    TQDXFields fFields;
};

class TQDXDetailItem;
using TQDXDetails = TQDXCollection<TQDXDetailItem, TQDXDatasetItem>;

// A detail source of a master entry.
class TQDXDetailItem : public TQDXDataItem {
public:
    explicit TQDXDetailItem(TQDXDetails* aOwner) : fOwner(aOwner) {}
    TQDXDetails* Collection() const { return fOwner; }
    // 0-based record of a JSON detail within the current master record's array.
    int32_t Pos() const { return fPos; }
    void SetPos(int32_t aValue) { fPos = aValue; }
    void Assign(const TQDXDataItem& aSource) override;

private:
    TQDXDetails* fOwner;
    int32_t fPos = 0;
};

using TQDXDatasets = TQDXCollection<TQDXDatasetItem, IQDXDataOwner>;

// A master source entry with its details.
class TQDXDatasetItem : public TQDXDataItem {
public:
    explicit TQDXDatasetItem(TQDXDatasets* aOwner);
    ~TQDXDatasetItem() override;
    TQDXDatasets* Collection() const { return fOwner; }
    TQDXDetails& DataDetails() { return fDetails; }
    const TQDXDetails& DataDetails() const { return fDetails; }
    void SetDetails(const TQDXDetails& aValue) { fDetails.Assign(aValue); }
    void Assign(const TQDXDataItem& aSource) override;

private:
    TQDXDatasets* fOwner;
    TQDXDetails fDetails;
};

} // namespace qdx
