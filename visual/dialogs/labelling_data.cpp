// The data page of the label setup: the CSV source and its field types, the JSON text, value
// lists and questions change the document at once; the source choices wait for the opener.

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/label.h"
#include "ui_labelling_dialog.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/dialogs/file_filter.h"
#include "visual/dialogs/json_data_dialog.h"
#include "visual/dialogs/labelling_dialog.h"
#include "visual/dialogs/list_ask_dialog.h"
#include "visual/dialogs/list_val_dialog.h"

#include <QFileDialog>
#include <QHeaderView>

namespace qdx::vcl {

namespace {

// The CSV source is recognised by this translated caption, both among the datasets and in the
// source box.
QString CsvCaption() {
    return TQDXMsg::GetDialogsValue(QStringLiteral("CsvFile"));
}

// Types without a case read as "String". The texts must equal the entries FillLanguage gives the
// chooser, since sgFieldsSelectCell looks an entry up by its text; the two image types have no
// entry there.
QString FieldTypeText(TQDXFieldType aType) {
    const char* name = "String";
    switch (aType) {
    case TQDXFieldType::ftBool:
        name = "Boolean";
        break;
    case TQDXFieldType::ftInt:
        name = "Integer";
        break;
    case TQDXFieldType::ftInt64:
        name = "Int64";
        break;
    case TQDXFieldType::ftFloat:
        name = "Float";
        break;
    case TQDXFieldType::ftBase64:
        name = "Img64";
        break;
    case TQDXFieldType::ftBlobImg:
        name = "ImgBlob";
        break;
    default:
        break;
    }
    return TQDXMsg::GetListValue(QLatin1String(name));
}

// The chooser is made in FormCreate and found by its object name; the callers use the result
// unchecked, so the name must be the same in both places.
QComboBox* FieldTypes(const QTableWidget& aGrid) {
    return aGrid.findChild<QComboBox*>(QStringLiteral("cbFieldTypes"));
}

} // namespace

// Refills the source box and what depends on it. The selection has to be set before
// FillFieldRepeat, which reads the box's current text.
void TfLabelling::FillData() {
    const bool intro = fIntro;
    fIntro = true;
    const TQDXData& data = *fLabel->Data();
    fUi->cbData->clear();
    int selected = -1;
    for (int32_t i = 0; i < data.Datasets().Count(); ++i) {
        // A source without a caption cannot be told apart or chosen: it is not offered.
        const QString caption = data.Datasets().GetItem(i)->Caption();
        if (caption.isEmpty()) continue;
        // The index counts the entries in the box, not the datasets, because skipped ones shift
        // it: with captions "", "A" and "B" and "B" stored, it is 1, not 2. Among equal captions
        // the first wins.
        if (selected < 0 && caption == data.DataSel()) selected = fUi->cbData->count();
        fUi->cbData->addItem(caption);
    }
    fUi->cbData->setCurrentIndex(selected);
    FillFieldRepeat();
    FillCsvFields();
    fIntro = intro;
}

// Offers the ftInt fields of the source chosen in the box, which may differ from the one stored in
// the document. A stored field that is not among them leaves the box without a selection.
void TfLabelling::FillFieldRepeat() {
    const TQDXData& data = *fLabel->Data();
    fUi->cbFieldRepeat->clear();
    const TQDXDatasetItem* source = data.GetDataset(fUi->cbData->currentText());
    if (source == nullptr) return;
    for (int32_t i = 0; i < source->Fields().Count(); ++i) {
        const TQDXFieldItem& field = *source->Fields().GetItem(i);
        if (field.FieldType() == TQDXFieldType::ftInt) fUi->cbFieldRepeat->addItem(field.Caption());
    }
    fUi->cbFieldRepeat->setCurrentIndex(fUi->cbFieldRepeat->findText(data.FieldRepeat()));
}

// Shows one row per field of the CSV source, in field order; cbFieldTypesChange relies on this
// when it passes the row as the field's index. Without a CSV source the grid stays empty.
void TfLabelling::FillCsvFields() {
    QTableWidget& grid = *fUi->sgFields;
    // The chooser floats over a cell that is about to be removed.
    FieldTypes(grid)->hide();
    grid.setRowCount(0);
    grid.setColumnWidth(0, 220);
    grid.setColumnWidth(1, 140);
    const TQDXDatasetItem* source = fLabel->Data()->GetDataset(CsvCaption());
    if (source == nullptr) return;
    grid.setRowCount(source->Fields().Count());
    for (int32_t i = 0; i < source->Fields().Count(); ++i) {
        const TQDXFieldItem& field = *source->Fields().GetItem(i);
        // Captions are not chosen: only the type column takes the chooser.
        auto* caption = new QTableWidgetItem(field.Caption());
        caption->setFlags(Qt::ItemIsEnabled);
        grid.setItem(i, 0, caption);
        grid.setItem(i, 1, new QTableWidgetItem(FieldTypeText(field.FieldType())));
    }
}

void TfLabelling::cbDataChange() {
    if (fIntro) return;
    FillFieldRepeat();
    if (fUi->cbData->currentIndex() > 0 && SameTextAscii(fUi->cbData->currentText(), CsvCaption()))
        FillCsvFields();
    else
        fUi->sgFields->setRowCount(0);
}

// Lays the chooser over a cell of the type column. The cell is null when the grid has just been
// emptied and no cell is current.
void TfLabelling::sgFieldsSelectCell(int aRow, int aColumn) {
    QTableWidget& grid = *fUi->sgFields;
    QComboBox& types = *FieldTypes(grid);
    const QTableWidgetItem* cell = grid.item(aRow, aColumn);
    if (aColumn != 1 || cell == nullptr) return;
    const bool intro = fIntro;
    fIntro = true;
    // The rectangle is in viewport coordinates, which fit because the chooser is a child of the
    // viewport. One pixel less on each side turns a cell of 140 by 24 into 138 by 22.
    types.setGeometry(grid.visualItemRect(cell).adjusted(1, 1, -1, -1));
    // An image type is not found and gives -1, so the chooser opens without a selection.
    types.setCurrentIndex(types.findText(cell->text()));
    types.show();
    types.setFocus();
    fIntro = intro;
}

void TfLabelling::cbFieldTypesChange() {
    QTableWidget& grid = *fUi->sgFields;
    QComboBox& types = *FieldTypes(grid);
    const int row = grid.currentRow();
    if (fIntro || row < 0 || types.currentIndex() < 0) return;
    grid.item(row, 1)->setText(types.currentText());
    TQDXData& data = *fLabel->Data();
    // The chooser's index is used directly as the type's value, so the order of the entries in
    // FillLanguage must follow TQDXFieldType.
    data.SetCsvField(row, static_cast<TQDXFieldType>(types.currentIndex()));
    types.hide();
    grid.setFocus();
    // The repeat box lists only ftInt fields, so a new type can add a field to it or remove one.
    if (SameTextAscii(data.DataSel(), CsvCaption())) {
        // Plain true and false are enough here, since the method has already returned if the guard
        // was set.
        fIntro = true;
        FillFieldRepeat();
        fIntro = false;
    }
}

// Puts the chooser away when it loses the focus. Without a selection the cell keeps its text, so
// an image type survives a mere visit.
void TfLabelling::cbFieldTypesExit() {
    QTableWidget& grid = *fUi->sgFields;
    QComboBox& types = *FieldTypes(grid);
    if (!types.isVisible()) return;
    if (QTableWidgetItem* cell = grid.item(grid.currentRow(), 1); cell && types.currentIndex() >= 0)
        cell->setText(types.currentText());
    types.hide();
}

// Opening the drop-down list also takes the focus from the chooser; without the test on its view
// it would vanish as soon as it was opened. The event is passed on in each case.
bool TfLabelling::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::FocusOut && aWatched == FieldTypes(*fUi->sgFields) &&
        !FieldTypes(*fUi->sgFields)->view()->isVisible())
        cbFieldTypesExit();
    return QDialog::eventFilter(aWatched, aEvent);
}

// Only puts the chosen path into the field; the file is handed to the data by butCheckCsvClick.
void TfLabelling::butEdCsvFileRightButtonClick() {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(FileDialogFilter(TQDXMsg::GetDialogsValue(QStringLiteral("CsvFiles")) +
                                          QStringLiteral("|*.csv")));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        fUi->butEdCsvFile->setText(dialog.selectedFiles().constFirst());
}

void TfLabelling::butCheckCsvClick() {
    bool adopted = false;
    try {
        // Separator values start one above the box's index, so the first entry, 0, is passed as 1;
        // Ini subtracts the one again. The quote box begins with "None" and needs no shift.
        adopted = fLabel->Data()->SetCsvData(
            fUi->butEdCsvFile->text(), fUi->ckHeader->isChecked(),
            static_cast<TQDXCsvSep>(fUi->cbSeparator->currentIndex() + 1),
            static_cast<TQDXCsvQuote>(fUi->cbQuotes->currentIndex()));
    } catch (const EQDXError& e) {
        ShowError(this, e.Text());
        return;
    }
    if (adopted) FillData();
}

void TfLabelling::butJsonClick() {
    TfJsonData dialog(this);
    TQDXData& data = *fLabel->Data();
    dialog.IniDialog(data.Json());
    if (dialog.exec() != QDialog::Accepted) return;
    // Compared exactly: member names and values differing only in letter case are a change.
    const QString json = dialog.GetJson();
    // An unchanged text must not reach FillData, which sets the source box back to the stored
    // source.
    if (json == data.Json()) return;
    try {
        data.SetJson(json);
    } catch (const EQDXError& e) {
        ShowError(this, e.Text());
    }
    // Runs after a refusal too, so that the page shows what the data holds in either case.
    FillData();
}

// The result of exec is not needed, as the dialog is given the label itself; the same goes for
// butAskListClick.
void TfLabelling::butListValClick() {
    TfListVal dialog(this);
    dialog.Ini(fLabel);
    dialog.exec();
}

void TfLabelling::butAskListClick() {
    TfListAsk dialog(this);
    dialog.Ini(fLabel);
    dialog.exec();
}

} // namespace qdx::vcl
