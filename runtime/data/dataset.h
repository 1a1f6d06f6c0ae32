#pragma once

#include "runtime/data/date_time.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <vector>

namespace qdx {

// Field kinds of a host dataset; the merge maps them to its own field types.
enum class TQDXDbFieldKind : uint8_t {
    fkUnknown,
    fkString,
    fkMemo,
    fkWideString,
    fkWideMemo,
    fkSmallInt,
    fkInteger,
    fkWord,
    fkShortInt,
    fkByte,
    fkLargeInt,
    fkBoolean,
    fkFloat,
    fkCurrency,
    fkExtended,
    fkDate,
    fkTime,
    fkDateTime,
    fkBlob,
    fkGraphic,
    fkOraBlob
};

// The kinds whose value is read as an integer (fkLargeInt is read as text) and as a float.
inline bool IsIntegerKind(TQDXDbFieldKind aKind) {
    return aKind >= TQDXDbFieldKind::fkSmallInt && aKind <= TQDXDbFieldKind::fkByte;
}
inline bool IsFloatKind(TQDXDbFieldKind aKind) {
    return aKind >= TQDXDbFieldKind::fkFloat && aKind <= TQDXDbFieldKind::fkExtended;
}

// One field of the current record of a host dataset.
class IQDXDbField {
public:
    virtual ~IQDXDbField() = default;
    virtual QString FieldName() const = 0;
    virtual QString DisplayName() const = 0;
    virtual TQDXDbFieldKind DataType() const = 0;
    virtual bool IsNull() const = 0;
    virtual QString AsString() const = 0;
    virtual int32_t AsInteger() const = 0;
    virtual double AsFloat() const = 0;
    virtual TDateTime AsDateTime() const = 0;
    // Writes the bytes of a blob field to aStream.
    virtual void SaveToStream(QIODevice& aStream) const = 0;
};

// The dataset port: the host application's record sources as the data merge reads them. The
// host links master and detail datasets; the merge only moves their cursors.
class IQDXDataset {
public:
    virtual ~IQDXDataset() = default;
    virtual QString Name() const = 0;
    virtual void First() = 0;
    // Moves to the next record; at the last record it stays there and Eof becomes true.
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual int32_t RecordCount() const = 0;
    // 1-based current record number.
    virtual int32_t RecNo() const = 0;
    virtual void SetRecNo(int32_t aValue) = 0;
    virtual void DisableControls() = 0;
    virtual void EnableControls() = 0;
    virtual int32_t FieldCount() const = 0;
    // 0-based; the fields in the dataset's order.
    virtual const IQDXDbField* Field(int32_t aIndex) const = 0;
    // nullptr when the dataset has no field of that name (letter case ignored).
    virtual const IQDXDbField* FindField(const QString& aName) const = 0;
    // Raises EQDXError when the dataset has no field of that name.
    const IQDXDbField& FieldByName(const QString& aName) const;
    // The master fields of a detail dataset as its host linked them; empty for a master.
    virtual QString MasterFields() const { return {}; }
};

} // namespace qdx
