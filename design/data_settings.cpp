/*
 * Lets the user tick datasets and fields and give them aliases, working on a copy of the label's
 * data sources. IniDialog takes the copy, and FillDataInfo then builds one grid row for each
 * master dataset plus a field table at the same index, reading ticks and aliases from the copy.
 * Selecting a dataset row swaps its table into the field grid. OK writes the grids into the copy
 * and hands it to the label; Cancel leaves the label as it was. The lookups report "not found"
 * while no copy exists.
 */
#include "design/data_settings.h"

#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/data/dataset.h"
#include "runtime/model/label.h"
#include "visual/component/label_holder.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace qdx::design {

namespace {

// The one address the header opens, fixed when the plug-in is built.
QString HomeUrl() {
    return QStringLiteral(QDX_DESIGN_HOME_URL);
}

QString DataText(const char* aName) {
    return TQDXMsg::GetDialogsValue(QLatin1String(aName));
}

// The column titles: include, alias (set off by the blanks in front) and name.
QStringList GridTitles(const char* aAlias, int aBlanks, const char* aName) {
    return {DataText("DataAdd"), QString(aBlanks, u' ') + DataText(aAlias), DataText(aName)};
}

bool SameName(const QString& aA, const QString& aB) {
    return aA.compare(aB, Qt::CaseInsensitive) == 0;
}

QTableView* NewGrid(QWidget* aParent, const QString& aName) {
    auto* grid = new QTableView(aParent);
    grid->setObjectName(aName);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    return grid;
}

QStandardItemModel* NewTable(QObject* aParent, const QStringList& aTitles) {
    auto* table = new QStandardItemModel(0, 3, aParent);
    table->setHorizontalHeaderLabels(aTitles);
    return table;
}

// Call it after setModel: a header without sections ignores the widths.
void SizeColumns(QTableView* aGrid) {
    aGrid->setColumnWidth(TFKSEdData::colInclude, 32);
    aGrid->setColumnWidth(TFKSEdData::colAlias, 140);
    aGrid->setColumnWidth(TFKSEdData::colName, 150);
}

// The include box is drawn checked or not; a click on the cell toggles it, so the item itself
// takes no clicks of its own.
QList<QStandardItem*> NewRow(bool aInclude, const QString& aAlias, const QString& aName) {
    auto* include = new QStandardItem;
    // Without ItemIsUserCheckable the delegate leaves the box alone; with it, a click on the box
    // would toggle it there and again in IncludeClick, ending where it began.
    include->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    include->setData(aInclude ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    auto* alias = new QStandardItem(aAlias);
    auto* name = new QStandardItem(aName);
    // The name is read-only because CarryGridsIntoCopy reads field names back from this column;
    // the alias keeps the default flags and can be edited.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return {include, alias, name};
}

bool IsIncluded(const QStandardItemModel* aTable, int aRow) {
    return aTable->item(aRow, TFKSEdData::colInclude)->checkState() == Qt::Checked;
}

} // namespace

TFKSEdData::TFKSEdData(QWidget* aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("FKSEdData"));
    setWindowTitle(DataText("DataSettings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(722, 394);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    fImgKestro = new QLabel(this);
    fImgKestro->setObjectName(QStringLiteral("imgKestro"));
    fImgKestro->setPixmap(vcl::TQDXLabelHolder::Icon());
    fLblURL = new QLabel(HomeUrl(), this);
    fLblURL->setObjectName(QStringLiteral("lblURL"));
    if (!HomeUrl().isEmpty()) {
        for (QLabel* link : {fImgKestro, fLblURL}) {
            link->setCursor(Qt::PointingHandCursor);
            link->installEventFilter(this);
        }
    }
    header->addWidget(fImgKestro);
    header->addWidget(fLblURL, 1);
    layout->addLayout(header);

    fPages = new QTabWidget(this);
    AddGridPage(TQDXMsg::GetPropValue(QStringLiteral("Data")), fDBDatasets,
                QStringLiteral("DBDatasets"), fDBFields, QStringLiteral("DBFields"));
    AddGridPage(DataText("Detail"), fDBDetails, QStringLiteral("DBDetails"), fDBFieldsDetail,
                QStringLiteral("DBFieldsDetail"));
    layout->addWidget(fPages, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    fBtnOk = new QPushButton(DataText("DataOk"), this);
    fBtnOk->setObjectName(QStringLiteral("btnOkBtn"));
    fBtnOk->setDefault(true);
    fBtnCancel = new QPushButton(DataText("DataCancel"), this);
    fBtnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(fBtnOk);
    buttons->addWidget(fBtnCancel);
    layout->addLayout(buttons);
    connect(fBtnOk, &QPushButton::clicked, this, &TFKSEdData::btnOkBtnClick);
    connect(fBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    fCDDatasets = NewTable(this, {});
    fCDDetails = NewTable(this, {});
    fCDetailFields = NewTable(this, {});
    // The lambda keeps the grid, not its table, because the field grid changes tables with the
    // dataset row; IncludeClick asks for the model at the time of the click.
    for (QTableView* grid : {fDBDatasets, fDBFields, fDBDetails, fDBFieldsDetail})
        connect(grid, &QTableView::clicked, this,
                [this, grid](const QModelIndex& aIndex) { IncludeClick(grid, aIndex); });
}

TFKSEdData::~TFKSEdData() = default;

void TFKSEdData::AddGridPage(const QString& aTitle, QTableView*& aSets, const QString& aSetsName,
                             QTableView*& aFields, const QString& aFieldsName) {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    aSets = NewGrid(page, aSetsName);
    aFields = NewGrid(page, aFieldsName);
    // Room for the three columns at the widths SizeColumns sets, 322 pixels, and the frame on both
    // sides; change the numbers together.
    aSets->setMinimumWidth(32 + 140 + 150 + 2 * aSets->frameWidth());
    layout->addWidget(aSets);
    layout->addWidget(aFields, 1);
    fPages->addTab(page, aTitle);
}

void TFKSEdData::IniDialog(TQDXBaseLabel* aLabel) {
    posEdited = -1;
    fLab = aLabel;
    if (fLab) {
        fCloneDatasets = std::make_unique<TQDXDatasets>(nullptr);
        fCloneDatasets->Assign(fLab->Data()->Datasets());
    }
}

// Rows take their ticks from the copy as they are built, so IniDialog has to run first; with no
// copy they come up unticked under their own names.
void TFKSEdData::FillDataInfo(const std::vector<TQDXDataInfo>& aDataInfo) {
    fDatasetList = aDataInfo;
    FillDataList();
    fInitDialog = false;
}

// An entry without a caption shows the dataset's name as its alias, and OK then stores that text
// as the caption, even if the user left it untouched.
TFKSEdData::TFound TFKSEdData::FindDataset(const QString& aName) const {
    if (fCloneDatasets)
        for (int32_t i = 0; i < fCloneDatasets->Count(); ++i) {
            const TQDXDatasetItem* entry = fCloneDatasets->GetItem(i);
            if (entry->Dataset() && SameName(entry->Dataset()->Name(), aName))
                return {true, entry->Caption().isEmpty() ? aName : entry->Caption()};
        }
    return {false, aName};
}

// Comparing full names keeps datasets of the same name under different owners apart. The position
// holds only until an entry is deleted from the copy.
int TFKSEdData::DatasetPos(const QString& aFullName) const {
    if (fCloneDatasets)
        for (int32_t i = 0; i < fCloneDatasets->Count(); ++i) {
            const TQDXDatasetItem* entry = fCloneDatasets->GetItem(i);
            if (entry->Dataset() && SameName(DatasetFullName(entry->Dataset()), aFullName))
                return i;
        }
    return -1;
}

// Accepts the -1 that DatasetPos gives for a dataset the copy lacks, and then reports the field as
// not included, with its own name as alias.
TFKSEdData::TFound TFKSEdData::FindFieldName(int aPos, const QString& aName) const {
    if (fCloneDatasets && aPos >= 0 && aPos < fCloneDatasets->Count()) {
        const TQDXFields& fields = fCloneDatasets->GetItem(aPos)->Fields();
        for (int32_t i = 0; i < fields.Count(); ++i) {
            const TQDXFieldItem* field = fields.GetItem(i);
            if (SameName(field->Name(), aName))
                return {true, field->Caption().isEmpty() ? aName : field->Caption()};
        }
    }
    return {false, aName};
}

QStandardItemModel* TFKSEdData::CDFields(int aRow) const {
    if (aRow < 0 || aRow >= int(fCDFields.size())) return nullptr;
    return fCDFields[size_t(aRow)];
}

void TFKSEdData::FillDataList() {
    fCDDatasets->clear();
    fCDDatasets->setHorizontalHeaderLabels(GridTitles("DatasetAlias", 3, "Dataset"));
    fCDDetails->setHorizontalHeaderLabels(GridTitles("DetailAlias", 1, "Dataset"));
    fCDetailFields->setHorizontalHeaderLabels(GridTitles("FieldAlias", 4, "Fields"));
    // These tables are children of the dialog, so without the delete each refill would leave the
    // former set behind until the dialog goes.
    for (QStandardItemModel* fields : fCDFields)
        delete fields;
    fCDFields.clear();

    for (const TQDXDataInfo& info : fDatasetList) {
        // Skipped datasets take no row: Orders, its detail Items, and Stock give row 0 for Orders
        // and row 1 for Stock. CarryGridsIntoCopy must skip the same ones to keep its row count in
        // step.
        if (!info.MasterFields.isEmpty()) continue; // a detail dataset
        const TFound found = FindDataset(info.Dataset->Name());
        fCDDatasets->appendRow(NewRow(found.Include, found.Alias, info.FullName));
        posEdited = DatasetPos(info.FullName);
        auto* fields = NewTable(this, GridTitles("FieldAlias", 4, "Fields"));
        for (int32_t i = 0; i < info.Dataset->FieldCount(); ++i) {
            const QString name = info.Dataset->Field(i)->FieldName();
            const TFound field = FindFieldName(posEdited, name);
            fields->appendRow(NewRow(field.Include, field.Alias, name));
        }
        fCDFields.push_back(fields);
    }
    fDBDatasets->setModel(fCDDatasets);
    fDBDetails->setModel(fCDDetails);
    fDBFieldsDetail->setModel(fCDetailFields);
    SizeColumns(fDBDatasets);
    SizeColumns(fDBDetails);
    SizeColumns(fDBFieldsDetail);
    // setModel gives the view its selection model, so the connection has to come after it.
    connect(fDBDatasets->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aCurrent) { ShowFieldsOf(aCurrent.row()); });
    if (!fCDFields.empty()) fDBDatasets->setCurrentIndex(fCDDatasets->index(0, colAlias));
    // With no dataset rows the current index is invalid and its row is -1, for which CDFields
    // returns null, so the field grid shows no table.
    ShowFieldsOf(fDBDatasets->currentIndex().row());
}

void TFKSEdData::ShowFieldsOf(int aRow) {
    fDBFields->setModel(CDFields(aRow));
    SizeColumns(fDBFields);
}

void TFKSEdData::IncludeClick(QTableView* aGrid, const QModelIndex& aIndex) {
    if (aIndex.column() != colInclude) return;
    auto* table = qobject_cast<QStandardItemModel*>(aGrid->model());
    if (table == nullptr) return;
    QStandardItem* include = table->itemFromIndex(aIndex);
    include->setCheckState(include->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// The copy takes the grids' choices: an included dataset becomes an entry captioned by its
// alias with exactly its included fields; an excluded one leaves the copy. Entries of sources
// the grids do not list stay as they are.
void TFKSEdData::CarryGridsIntoCopy() {
    // Counts grid rows, not list entries, and moves on before the excluded case leaves the loop
    // body, so fields, tick and alias stay on the same dataset.
    int row = 0;
    for (const TQDXDataInfo& info : fDatasetList) {
        if (!info.MasterFields.isEmpty()) continue;
        const QStandardItemModel* fields = fCDFields[size_t(row)];
        const bool include = IsIncluded(fCDDatasets, row);
        const QString alias = fCDDatasets->item(row, colAlias)->text();
        ++row;
        // Looked up afresh for each dataset because the loop itself deletes and adds entries:
        // removing entry 0 moves entry 1 to position 0.
        int pos = DatasetPos(info.FullName);
        if (!include) {
            if (pos >= 0) fCloneDatasets->Delete(pos);
            continue;
        }
        TQDXDatasetItem* entry = pos >= 0 ? fCloneDatasets->GetItem(pos) : fCloneDatasets->Add();
        entry->SetDataset(info.Dataset);
        entry->SetCaption(alias);
        // The choice is gathered apart because entry->Fields() still has to supply the former
        // settings of each field; SetFields replaces them only at the end.
        TQDXFields chosen(entry);
        for (int i = 0; i < fields->rowCount(); ++i) {
            if (!IsIncluded(fields, i)) continue;
            const QString name = fields->item(i, colName)->text();
            TQDXFieldItem* field = chosen.Add();
            const TQDXFields& before = entry->Fields();
            // A field the entry already had passes on its former settings first. Name and caption
            // are written after that, so the alias in the grid wins over the former caption; a
            // field new to the entry gets only these two.
            for (int32_t k = 0; k < before.Count(); ++k)
                if (SameName(before.GetItem(k)->Name(), name)) field->Assign(*before.GetItem(k));
            field->SetName(name);
            field->SetCaption(fields->item(i, colAlias)->text());
        }
        entry->SetFields(chosen);
    }
}

// Without a label the dialog just closes as accepted. If FillDataInfo was never called, the list
// is empty and the copy goes back unchanged.
void TFKSEdData::btnOkBtnClick() {
    if (fLab && fCloneDatasets) {
        CarryGridsIntoCopy();
        fLab->Data()->SetDatasets(*fCloneDatasets);
    }
    accept();
}

// Returning true ends the handling of the event, so the label itself never sees a left-button
// release; everything else goes on to QDialog.
bool TFKSEdData::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if ((aWatched == fLblURL || aWatched == fImgKestro) &&
        aEvent->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton) {
        lblURLClick();
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

// Only the address fixed at build time opens, whatever the label shows.
void TFKSEdData::lblURLClick() {
    if (!HomeUrl().isEmpty()) QDesktopServices::openUrl(QUrl(HomeUrl()));
}

} // namespace qdx::design
