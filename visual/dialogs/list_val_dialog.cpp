/*
 * Edits named value lists: a combo chooses the list and the first column of a grid holds its
 * values. Typing in the grid only raises fModified; SaveValues later writes the whole column to
 * the list at fIdx, and CargaValues reads a list into the grid. Because SaveValues depends on
 * fIdx, it has to run before fIdx moves to another list. fIntro marks changes made by code, which
 * neither count as edits nor switch lists. Ini supplies the label and has to come before the other
 * calls.
 */
#include "visual/dialogs/list_val_dialog.h"

#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/label.h"
#include "ui_list_val_dialog.h"
#include "visual/dialogs/dialog_messages.h"

#include <QHeaderView>
#include <QShortcut>

namespace qdx::vcl {

TfListVal::TfListVal(QWidget* aParent) : QDialog(aParent), fUi(std::make_unique<Ui::fListVal>()) {
    fUi->setupUi(this);
    QTableWidget& grid = *fUi->sgValues;
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    grid.setColumnWidth(0, 200);
    grid.horizontalHeader()->setStretchLastSection(true);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(fUi->cbListVal, &QComboBox::currentIndexChanged, this, &TfListVal::cbListValChange);
    connect(fUi->butAdd, &QPushButton::clicked, this, &TfListVal::butAddClick);
    connect(fUi->butDelete, &QPushButton::clicked, this, &TfListVal::butDeleteClick);
    connect(fUi->butAddVal, &QPushButton::clicked, this, &TfListVal::butAddValClick);
    connect(fUi->butDeleteVal, &QPushButton::clicked, this, &TfListVal::butDeleteValClick);
    // The grid also reports cells set by code; those are made under fIntro and must not mark the
    // list as edited.
    connect(&grid, &QTableWidget::itemChanged, this, [this] {
        if (!fIntro) fModified = true;
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), this), &QShortcut::activated,
            this, &TfListVal::butAddClick);
    connect(new QShortcut(QKeySequence(Qt::Key_Insert), this), &QShortcut::activated, this,
            &TfListVal::butAddValClick);
}

TfListVal::~TfListVal() = default;

void TfListVal::FillLanguage() {
    setWindowTitle(TQDXMsg::GetDialogsValue(QStringLiteral("ValList")));
    const QString add = TQDXMsg::GetDialogsValue(QStringLiteral("Add"));
    const QString remove = TQDXMsg::GetDialogsValue(QStringLiteral("Delete"));
    fUi->butAdd->setText(add + QStringLiteral(" (Ctrl + Ins)"));
    fUi->butDelete->setText(remove);
    fUi->butAddVal->setText(add + QStringLiteral(" (Ins)"));
    fUi->butDeleteVal->setText(remove);
}

void TfListVal::Ini(TQDXBaseLabel* aLabel) {
    fLabel = aLabel;
    fIntro = true;
    fIdx = -1;
    FillLanguage();
    const TQDXData& data = *fLabel->Data();
    fUi->cbListVal->clear();
    for (int32_t i = 1; i <= data.NumListVal(); ++i)
        fUi->cbListVal->addItem(data.GetListVal(i)->Name());
    fUi->cbListVal->setCurrentIndex(data.NumListVal() > 0 ? 0 : -1);
    fIdx = fUi->cbListVal->currentIndex();
    // CargaValues returns at once when there is no list, so the grid is emptied here to drop
    // values from an earlier label.
    SetGridValues({});
    CargaValues();
    fIntro = false;
}

// QDialog sends accept, reject and the close box through done(), so each of these ways out saves
// the grid, Escape included.
void TfListVal::done(int aResult) {
    SaveValues();
    QDialog::done(aResult);
}

QStringList TfListVal::GridValues() const {
    QStringList values;
    const QTableWidget& grid = *fUi->sgValues;
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QTableWidgetItem* cell = grid.item(row, 0);
        // A cell that never received an item is null and counts as an empty value.
        values << (cell ? cell->text() : QString());
    }
    return values;
}

// The grid always keeps one row to type into, empty for a list without values.
void TfListVal::SetGridValues(const QStringList& aValues) {
    // The old flag is put back rather than cleared, because Ini and butAddClick call this with
    // fIntro already set and go on changing controls afterwards.
    const bool intro = fIntro;
    fIntro = true;
    QTableWidget& grid = *fUi->sgValues;
    // Three values give three rows; no values still give one.
    grid.setRowCount(std::max<int>(1, static_cast<int>(aValues.size())));
    for (int row = 0; row < grid.rowCount(); ++row)
        grid.setItem(row, 0, new QTableWidgetItem(row < aValues.size() ? aValues[row] : QString()));
    grid.setCurrentCell(0, 0);
    fIntro = intro;
}

void TfListVal::CargaValues() {
    if (fIdx < 0) return;
    SetGridValues(fLabel->Data()->GetListVal(fIdx + 1)->Values());
    fModified = false;
}

void TfListVal::SaveValues() {
    if (fIdx < 0 || !fModified) return;
    // The row kept for typing is no value: empty cells are left out.
    QStringList values = GridValues();
    // A null QString equals any empty one, so "a", "", "b" is saved as "a", "b". Cells holding
    // only spaces stay.
    values.removeAll(QString());
    fLabel->Data()->GetListVal(fIdx + 1)->AssignValues(values);
    fModified = false;
}

void TfListVal::cbListValChange() {
    if (fIntro) return;
    const int selected = fUi->cbListVal->currentIndex();
    if (selected == fIdx) return;
    // The grid still belongs to the old fIdx here; saving after the next line would write its
    // values into the newly chosen list.
    SaveValues();
    fIdx = selected;
    CargaValues();
}

void TfListVal::butAddClick() {
    const std::optional<QString> name =
        AskName(this, TQDXMsg::GetDialogsValue(QStringLiteral("NameList")),
                TQDXMsg::GetPropValue(QStringLiteral("Name")) + u':');
    if (!name || name->isEmpty()) return;
    TQDXData& data = *fLabel->Data();
    if (data.NameListExists(*name)) {
        ShowError(this, TQDXMsg::GetErrorValue(QStringLiteral("SameName")));
        return;
    }
    if (!data.AddListVal(*name)) return;
    // fIdx still names the previous list, whose typed values are saved before the grid is emptied
    // for the new one.
    SaveValues();
    fIntro = true;
    fUi->cbListVal->addItem(*name);
    fUi->cbListVal->setCurrentIndex(fUi->cbListVal->count() - 1);
    fIdx = fUi->cbListVal->currentIndex();
    SetGridValues({});
    fModified = false;
    fIntro = false;
}

void TfListVal::butDeleteClick() {
    if (fIdx < 0) return;
    if (!AskYes(this, TQDXMsg::GetActionsValue(QStringLiteral("DeleteList")), QMessageBox::Cancel))
        return;
    if (!fLabel->Data()->DeleteList(fIdx + 1)) return;
    fIntro = true;
    fUi->cbListVal->removeItem(fIdx);
    // The pending edits belonged to the deleted list. CargaValues would not reset the flag when no
    // list is left.
    fModified = false;
    const int count = fUi->cbListVal->count();
    if (count == 0) SetGridValues({});
    // Deleting index 3 selects 2; deleting index 0 selects the list that moved up to 0.
    fUi->cbListVal->setCurrentIndex(count == 0 ? -1 : std::max(0, fIdx - 1));
    // SaveValues ignores a negative index, so the switch below only loads and writes nothing back.
    fIdx = -2;
    fIntro = false;
    cbListValChange();
}

void TfListVal::butAddValClick() {
    if (fIdx < 0) return;
    QTableWidget& grid = *fUi->sgValues;
    const QStringList values = GridValues();
    // A grid with a single empty row already has its place to type, so that row is edited. With
    // "a" in it, a second row is added and edited instead.
    if (values.size() != 1 || !values.constFirst().isEmpty()) {
        fIntro = true;
        grid.setRowCount(grid.rowCount() + 1);
        grid.setItem(grid.rowCount() - 1, 0, new QTableWidgetItem());
        fIntro = false;
    }
    grid.setCurrentCell(grid.rowCount() - 1, 0);
    grid.setFocus();
    grid.editItem(grid.item(grid.rowCount() - 1, 0));
    // Adding the row was hidden from the change handler by fIntro, so the edit is recorded by
    // hand.
    fModified = true;
}

void TfListVal::butDeleteValClick() {
    QTableWidget& grid = *fUi->sgValues;
    const int row = grid.currentRow();
    if (fIdx < 0 || row < 0) return;
    fIntro = true;
    // The last row is emptied instead of removed, to keep a place to type; the grid owns the new
    // item and deletes the one it replaces.
    if (grid.rowCount() <= 1)
        grid.setItem(0, 0, new QTableWidgetItem());
    else
        grid.removeRow(row);
    fIntro = false;
    fModified = true;
}

} // namespace qdx::vcl
