/*
 * Presents the result of an SQL query as a dataset with a current record that can be moved both
 * ways. Open runs the query, builds one TField per column, counts the records and goes to the
 * first one. The fields hold no data but read the current row through their dataset, so moving the
 * cursor changes what they return. fEof is kept apart from the query's position, as the cursor
 * stays on the last row at the end.
 */
#include "runtime/data/sql_dataset.h"

#include "runtime/core/errors.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace qdx {

TQDXDbFieldKind DbFieldKindOf(QMetaType aType) {
    switch (aType.id()) {
    case QMetaType::Short:
        return TQDXDbFieldKind::fkSmallInt;
    case QMetaType::Int:
        return TQDXDbFieldKind::fkInteger;
    case QMetaType::UShort:
    case QMetaType::UInt:
        return TQDXDbFieldKind::fkWord;
    case QMetaType::SChar:
    case QMetaType::Char:
        return TQDXDbFieldKind::fkShortInt;
    case QMetaType::UChar:
        return TQDXDbFieldKind::fkByte;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TQDXDbFieldKind::fkLargeInt;
    case QMetaType::Bool:
        return TQDXDbFieldKind::fkBoolean;
    case QMetaType::Float:
    case QMetaType::Double:
        return TQDXDbFieldKind::fkFloat;
    case QMetaType::QDate:
        return TQDXDbFieldKind::fkDate;
    case QMetaType::QTime:
        return TQDXDbFieldKind::fkTime;
    case QMetaType::QDateTime:
        return TQDXDbFieldKind::fkDateTime;
    case QMetaType::QByteArray:
        return TQDXDbFieldKind::fkBlob;
    case QMetaType::QString:
        return TQDXDbFieldKind::fkString;
    default:
        return TQDXDbFieldKind::fkUnknown;
    }
}

// Bound to a column number and a reference to its dataset, so it must not outlive the dataset or
// the next Open, which destroys the fields.
class TQDXSqlDataset::TField final : public IQDXDbField {
public:
    TField(const TQDXSqlDataset& aOwner, int aColumn, const QSqlField& aField)
        : fOwner(aOwner), fColumn(aColumn), fName(aField.name()),
          fKind(DbFieldKindOf(aField.metaType())) {}

    QString FieldName() const override { return fName; }
    QString DisplayName() const override { return fName; }
    TQDXDbFieldKind DataType() const override { return fKind; }
    bool IsNull() const override { return Value().isNull(); }
    QString AsString() const override { return Value().toString(); }
    int32_t AsInteger() const override {
        // NULL reads as 0 without an error; other values that do not convert raise EConvertError.
        bool ok = false;
        const int32_t value = Value().toInt(&ok);
        if (!ok && !Value().isNull())
            throw EConvertError(
                QStringLiteral("'%1' is not a valid integer value").arg(Value().toString()));
        return value;
    }
    double AsFloat() const override {
        bool ok = false;
        const double value = Value().toDouble(&ok);
        if (!ok && !Value().isNull())
            throw EConvertError(
                QStringLiteral("'%1' is not a valid floating point value").arg(Value().toString()));
        return value;
    }
    TDateTime AsDateTime() const override {
        const QVariant value = Value();
        // NULL gives 0, the same number as midnight on 30 December 1899; IsNull tells them apart.
        if (value.isNull()) return 0;
        // SQLite keeps dates as ISO 8601 text.
        QDateTime dt = value.toDateTime();
        if (!dt.isValid()) {
            // A date alone gets midnight, so 1 January 1900 gives 2.0.
            const QDate d = value.toDate();
            if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
        }
        if (!dt.isValid())
            throw EConvertError(
                QStringLiteral("'%1' is not a valid date and time").arg(value.toString()));
        return ToTDateTime(dt);
    }
    void SaveToStream(QIODevice& aStream) const override { aStream.write(Value().toByteArray()); }

private:
    QVariant Value() const { return fOwner.Value(fColumn); }

    const TQDXSqlDataset& fOwner;
    int fColumn;
    QString fName;
    TQDXDbFieldKind fKind;
};

TQDXSqlDataset::TQDXSqlDataset(const QSqlDatabase& aDatabase, const QString& aSql,
                               const QString& aName)
    : fName(aName), fSql(aSql), fConnection(aDatabase.connectionName()), fQuery(aDatabase) {}

TQDXSqlDataset::~TQDXSqlDataset() = default;

void TQDXSqlDataset::Open(const QVariantList& aBoundValues) {
    // Reset before anything can throw, so a failed prepare or exec leaves no fields, no records
    // and the end flag set.
    fFields.clear();
    fRecordCount = 0;
    fEof = true;
    fBoundValues = aBoundValues;
    // Calls to last, first and seek need a query that can move backwards.
    fQuery.setForwardOnly(false);
    if (!fQuery.prepare(fSql)) throw EQDXError(fQuery.lastError().text());
    for (const QVariant& value : aBoundValues)
        fQuery.addBindValue(value);
    if (!fQuery.exec()) throw EQDXError(fQuery.lastError().text());
    const QSqlRecord record = fQuery.record();
    for (int i = 0; i < record.count(); ++i)
        fFields.push_back(std::make_unique<TField>(*this, i, record.field(i)));
    // SQLite cannot tell the size of a result before it is walked.
    if (fQuery.last()) fRecordCount = fQuery.at() + 1;
    // Counting has left the cursor on the last row; this goes back and sets fEof for an empty
    // result.
    First();
}

QVariant TQDXSqlDataset::Value(int aColumn) const {
    // Without a current row, as with an empty result, fields read as NULL.
    if (!fQuery.isValid()) return QVariant();
    return fQuery.value(aColumn);
}

void TQDXSqlDataset::First() {
    fEof = !fQuery.first();
}

void TQDXSqlDataset::Next() {
    if (fEof) return;
    if (!fQuery.next()) {
        // Goes back to the last row, so RecNo and the fields still work after the end is reached.
        fQuery.last();
        fEof = true;
    }
}

int32_t TQDXSqlDataset::RecNo() const {
    return fQuery.isValid() ? fQuery.at() + 1 : 0;
}

// Records count from 1, the query from 0: 3 seeks row 2. Numbers out of range change nothing, and
// a valid one also clears the end flag.
void TQDXSqlDataset::SetRecNo(int32_t aValue) {
    if (aValue < 1 || aValue > fRecordCount) return;
    fQuery.seek(aValue - 1);
    fEof = false;
}

const IQDXDbField* TQDXSqlDataset::Field(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= FieldCount()) return nullptr;
    return fFields[static_cast<size_t>(aIndex)].get();
}

// When columns share a name, the first one is returned.
const IQDXDbField* TQDXSqlDataset::FindField(const QString& aName) const {
    for (const auto& field : fFields)
        if (field->FieldName().compare(aName, Qt::CaseInsensitive) == 0) return field.get();
    return nullptr;
}

} // namespace qdx
