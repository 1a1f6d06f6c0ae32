#pragma once

// The design-time form choosing which of the host form's datasets and fields feed a label, and
// under which aliases. The caller calls IniDialog, then FillDataInfo, and shows it modally; the
// label's data sources change only on OK.

#include "design/data_editor.h"
#include "runtime/data/data_sources.h"

#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::design {

class TFKSEdData : public QDialog {
    Q_OBJECT
public:
    // Grid columns: the include box, the alias, the dataset's or field's name.
    enum { colInclude, colAlias, colName };

    explicit TFKSEdData(QWidget* aParent = nullptr);
    ~TFKSEdData() override;

    void IniDialog(TQDXBaseLabel* aLabel);
    void FillDataInfo(const std::vector<TQDXDataInfo>& aDataInfo);

    // Lookups in the working copy; names compare ignoring letter case.
    struct TFound {
        bool Include = false;
        QString Alias;
    };
    TFound FindDataset(const QString& aName) const;
    int DatasetPos(const QString& aFullName) const;
    TFound FindFieldName(int aPos, const QString& aName) const;

    QTableView* DBDatasets() const { return fDBDatasets; }
    QTableView* DBFields() const { return fDBFields; }
    QTableView* DBDetails() const { return fDBDetails; }
    QTableView* DBFieldsDetail() const { return fDBFieldsDetail; }
    QStandardItemModel* CDDatasets() const { return fCDDatasets; }
    // The fields of the dataset row aRow.
    QStandardItemModel* CDFields(int aRow) const;
    QLabel* LblURL() const { return fLblURL; }
    QLabel* ImgKestro() const { return fImgKestro; }
    QPushButton* BtnOk() const { return fBtnOk; }
    QPushButton* BtnCancel() const { return fBtnCancel; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void AddGridPage(const QString& aTitle, QTableView*& aSets, const QString& aSetsName,
                     QTableView*& aFields, const QString& aFieldsName);
    void FillDataList();
    void ShowFieldsOf(int aRow);
    void IncludeClick(QTableView* aGrid, const QModelIndex& aIndex);
    void CarryGridsIntoCopy();
    void btnOkBtnClick();
    void lblURLClick();

    TQDXBaseLabel* fLab = nullptr;
    std::unique_ptr<TQDXDatasets> fCloneDatasets;
    std::vector<TQDXDataInfo> fDatasetList;
    std::vector<TQDXDataInfo> fDetailList;
    int posEdited = -1;
    bool fInitDialog = true;

    QTabWidget* fPages;
    QTableView* fDBDatasets;
    QTableView* fDBFields;
    QTableView* fDBDetails;
    QTableView* fDBFieldsDetail;
    QStandardItemModel* fCDDatasets;
    std::vector<QStandardItemModel*> fCDFields; // one per dataset row
    QStandardItemModel* fCDDetails;
    QStandardItemModel* fCDetailFields;
    QLabel* fImgKestro;
    QLabel* fLblURL;
    QPushButton* fBtnOk;
    QPushButton* fBtnCancel;
};

} // namespace qdx::design
