#pragma once

#include "runtime/data/dataset.h"

#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <memory>
#include <vector>

namespace qdx {

// The dataset kind of a column as the SQL driver reports it.
TQDXDbFieldKind DbFieldKindOf(QMetaType aType);

// A dataset over a query that the host application writes; the adapter never composes SQL of its
// own. Open runs it with the host's bound values (a detail dataset is re-opened by the host with
// its master's key when the master moves).
class TQDXSqlDataset : public IQDXDataset {
public:
    TQDXSqlDataset(const QSqlDatabase& aDatabase, const QString& aSql, const QString& aName);
    ~TQDXSqlDataset() override;

    // Runs the query; raises EQDXError with the driver's text when it fails.
    void Open(const QVariantList& aBoundValues = {});
    bool ControlsDisabled() const { return fDisableCount > 0; }
    // What a copy of the dataset needs to run the same query over its own connection.
    QString ConnectionName() const { return fConnection; }
    QString Sql() const { return fSql; }
    QVariantList BoundValues() const { return fBoundValues; }
    // A detail dataset's host names the master fields its query is bound to.
    QString MasterFields() const override { return fMasterFields; }
    void SetMasterFields(const QString& aValue) { fMasterFields = aValue; }

    QString Name() const override { return fName; }
    void First() override;
    void Next() override;
    bool Eof() const override { return fEof; }
    int32_t RecordCount() const override { return fRecordCount; }
    int32_t RecNo() const override;
    void SetRecNo(int32_t aValue) override;
    void DisableControls() override { ++fDisableCount; }
    void EnableControls() override {
        if (fDisableCount > 0) --fDisableCount;
    }
    int32_t FieldCount() const override { return static_cast<int32_t>(fFields.size()); }
    const IQDXDbField* Field(int32_t aIndex) const override;
    const IQDXDbField* FindField(const QString& aName) const override;

private:
    class TField;
    QVariant Value(int aColumn) const;

    QString fName;
    QString fSql;
    QString fConnection;
    QVariantList fBoundValues;
    QString fMasterFields;
    QSqlQuery fQuery;
    std::vector<std::unique_ptr<TField>> fFields;
    int32_t fRecordCount = 0;
    bool fEof = true;
    int fDisableCount = 0;
};

} // namespace qdx
