#pragma once

// The label component's editor in the designer: it gathers the designed form's datasets for the
// data settings form but offers no command, so the context menu has no entry from it.

#include <QList>
#include <QObject>
#include <QString>
#include <vector>

namespace qdx {
class IQDXDataset;
}

namespace qdx::design {

// A dataset of the designed form as the data settings form lists it.
struct TQDXDataInfo {
    QString FullName; // owners' names and its own, joined with "."
    IQDXDataset* Dataset = nullptr;
    QString MasterFields;
};

// The object's name prefixed by its owners' names for as long as the owner is a data module (a
// plain object holding datasets) or a window.
QString GetFullComponentName(const QObject* aObject);
// The full name of the object behind a dataset, or its own name when it is no object.
QString DatasetFullName(const IQDXDataset* aDataset);

class TQDXEditorData {
public:
    int GetVerbCount() const { return 0; }
    QString GetVerb(int) const { return QStringLiteral("DATA SETTINGS"); }
    void ExecuteVerb(int) { ShowEditorDialog(); }
    // Prepared, not offered: the command would open the data settings form.
    void ShowEditorDialog() {}

    // Every named object below the designed form and the data modules it uses that implements
    // the dataset port, by full name.
    void FillList(const QList<QObject*>& aRoots);
    const std::vector<TQDXDataInfo>& St() const { return fSt; }

private:
    void AddDataSet(QObject* aObject);

    std::vector<TQDXDataInfo> fSt;
};

} // namespace qdx::design
