/*
 * Edits the columns of the table item selected in a label: fields, widths, fonts, colours,
 * alignment and footer calculation, for the data row, header and footer bands. Ini binds the label
 * and loads the lists, ShowColumn copies the chosen column into the controls, and the slots set up
 * by Wire and WireBands send edits back, most of them through Change, which finds the column and
 * can wrap the edit in an update batch. The dialog keeps no copy of the settings and has no step
 * that undoes them, so an edit reaches the table at once. fIntro is shared by all of this: it is
 * true while code fills the controls, so that their signals are not taken for user input.
 */
#include "visual/dialogs/table_dialog.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/items/table.h"
#include "runtime/model/label.h"
#include "runtime/model/update_batch.h"
#include "ui_table_dialog.h"
#include "visual/dialogs/dialog_look.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRadioButton>

namespace qdx::vcl {

using enum TQDXHorzAlign;
using enum TQDXVertAlign;

namespace {

// Captions for the calculation buttons 1 to 8; button 0 is "None" and gets its text elsewhere.
// Entry i - 1 belongs to button i, so "Sum" at index 3 labels button 4. The button id is cast
// straight to TQDXFooter, so the order here has to follow that enum's values.
constexpr const char* kCalcKeys[] = {"Count", "Min",    "Max",      "Sum",
                                     "Mean",  "Median", "Variance", "StdDev"};

} // namespace

// Does the setup that needs no label; texts, fonts and columns wait for Ini. Both fCalc and the
// controls have Qt parents, so they are deleted with the dialog.
TfEdTable::TfEdTable(QWidget* aParent)
    : QDialog(aParent), fUi(std::make_unique<Ui::fEdTable>()), fCalc(new QButtonGroup(this)) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The close button below is placed by absolute coordinates that fit this size: 478 + 88 = 566
    // of 574 across, 240 + 29 = 269 of 275 down. Change the two together.
    setFixedSize(574, 275);
    AddCloseButton(*this, QRect(478, 240, 88, 29));
    // Children without a font of their own inherit this one, including the radio buttons created
    // further down; the loops that follow override it for labels, check boxes and number fields.
    setFont(TahomaFont(11));
    fUi->listColumns->setFont(TahomaFont(13));
    for (QLabel* label : findChildren<QLabel*>())
        label->setFont(TahomaFont(11, true));
    for (QCheckBox* box : findChildren<QCheckBox*>())
        box->setFont(TahomaFont(11, true));

    for (TQDXSpinEditFloat* edit : findChildren<TQDXSpinEditFloat*>()) {
        edit->SetDigits(2);
        edit->SetPrecision(9);
        edit->setFont(TahomaFont(13));
    }
    // The step of each number field, in the unit of that field: percent for the width, millimetres
    // for heights, and a finer 0.01 for the two interline fields.
    const std::pair<TQDXSpinEditFloat*, double> steps[] = {{fUi->seWidth, 1},
                                                           {fUi->seColHeight, 0.2},
                                                           {fUi->seColFontHeight, 0.1},
                                                           {fUi->seRowInterline, 0.01},
                                                           {fUi->seHeightHead, 0.2},
                                                           {fUi->seHeadFontHeight, 0.1},
                                                           {fUi->seHeadInterline, 0.01},
                                                           {fUi->seHeightFoot, 0.1},
                                                           {fUi->seFootFontHeight, 0.1}};
    for (const auto& [edit, step] : steps)
        edit->SetIncrement(step);
    // Only the row and header bands have an interline field, which is why the footer is missing
    // here and has a null entry in WireBands.
    for (TQDXSpinEditFloat* edit : {fUi->seRowInterline, fUi->seHeadInterline}) {
        edit->SetMinValue(0.2L);
        edit->SetMaxValue(3);
    }

    for (QFrame* swatch : {fUi->ShColColor, fUi->ShColFontColor, fUi->ShHColor,
                           fUi->ShHeadFontColor, fUi->ShFColor, fUi->ShFFontColor})
        SetUpSwatch(swatch, this);
    // Hidden but still in use: FillLanguage marks them, ShowColumn checks them and WireBands
    // connects them, so the form has to keep them.
    for (QToolButton* hidden : {fUi->sbVertTop, fUi->sbVertCenter, fUi->sbVertBottom})
        hidden->setVisible(false);

    auto* calcLayout = new QGridLayout(fUi->RGCalc);
    // Nine buttons fill a three by three grid row by row: id 5 lands in row 5 / 3 = 1, column 5 %
    // 3 = 2. The id given here is what idClicked later hands to RGCalcClick.
    for (int i = 0; i <= 8; ++i) {
        auto* button = new QRadioButton(fUi->RGCalc);
        fCalc->addButton(button, i);
        calcLayout->addWidget(button, i / 3, i % 3);
    }
    // Connected once, here and not in Ini, so calling Ini again does not make a slot run twice for
    // one signal.
    Wire();
}

// Defined in this file because destroying the unique_ptr needs the complete form class, which
// ui_table_dialog.h provides.
TfEdTable::~TfEdTable() = default;

// --- filling

void TfEdTable::Ini(TQDXBaseLabel* aLab) {
    // Set first, since the font list, the field list and Table() all read it. The pointer is only
    // borrowed, so the label must outlive its use by the dialog.
    fLabel = aLab;
    fUi->PColumns->setCurrentIndex(0);
    fIntro = true;
    FillLanguage();
    FillFonts();
    FillColumns();
    // Cleared before the first column is shown, because ShowColumn returns at once while fIntro is
    // set.
    fIntro = false;
    const TQDXBaseTable* table = Table();
    // A table without columns has nothing to show, so the user is asked for the first one right
    // away; butAddClick then shows the new column itself.
    if (table && table->GetColumnCount() == 0)
        butAddClick();
    else
        ShowColumn();
}

// Runs on each Ini, so the captions follow the language current at that moment. The texts have to
// be set before the loop that compares their widths with the labels.
void TfEdTable::FillLanguage() {
    const auto pro = [](const char* aKey) {
        return TQDXMsg::GetPropValue(QString::fromLatin1(aKey));
    };
    const auto dia = [](const char* aKey) {
        return TQDXMsg::GetDialogsValue(QString::fromLatin1(aKey));
    };
    setWindowTitle(pro("Table"));
    fUi->butAdd->setText(dia("Add"));
    fUi->butDelete->setText(dia("Delete"));
    fUi->PColumns->setTabText(0, dia("Column"));
    fUi->PColumns->setTabText(1, dia("Header"));
    fUi->PColumns->setTabText(2, dia("Footer"));
    for (QLabel* label : {fUi->labColFill})
        label->clear();
    fUi->labFootFill->clear();
    for (QCheckBox* box : {fUi->ckFillCol, fUi->ckHeadFill, fUi->ckFootFill})
        box->setText(pro("Fill"));
    fUi->labColWidth->setText(pro("Width") + QStringLiteral(" (%)"));
    // The heights are millimetres; their fields are too narrow to show it, so their captions do,
    // as the width's names its percent.
    const QString mm = QStringLiteral(" (") + SymUnit(TQDXUnits::unMM, true) + u')';
    for (QLabel* label : {fUi->labColHeight, fUi->labHeightHead})
        label->setText(pro("Height") + mm);
    for (QLabel* label : {fUi->labColFormat, fUi->labFootFormat})
        label->setText(pro("Format"));
    fUi->ckFixed->setText(pro("Fixed"));
    for (QLabel* label : {fUi->labColFont, fUi->labHeadFont})
        label->setText(pro("FontName"));
    for (QLabel* label : {fUi->labColFontColor, fUi->labHeadColFont})
        label->setText(pro("Color"));
    for (QLabel* label : {fUi->labColFontHeight, fUi->LabHFontHeight, fUi->LabFFHeight})
        label->setText(pro("FontHeight") + mm);
    fUi->labColField->setText(pro("Field"));
    fUi->ckWrapText->setText(pro("WrapText"));
    for (QLabel* label : {fUi->labColInterline, fUi->labHeadInterline})
        label->setText(pro("Iterline"));
    fUi->CBVisibleHead->setText(pro("Visible"));
    fUi->labHeadText->setText(pro("Title"));
    fUi->LabFHeight->setText(pro("Height") + mm);
    // A caption the unit makes too long for its place drops the bold, so it shows whole.
    for (QLabel* label : {fUi->labColHeight, fUi->labHeightHead, fUi->LabFHeight,
                          fUi->labColFontHeight, fUi->LabHFontHeight, fUi->LabFFHeight})
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
            label->setFont(TahomaFont(11));
    fUi->LabFFont->setText(pro("Font"));
    fUi->Label22->setText(pro("Color"));
    Ui::fEdTable& u = *fUi;
    ShowStyleMarks(u.SBColBold, u.SBColItalic, u.SBColUnderline);
    ShowStyleMarks(u.SBHeadBold, u.SBHeadItalic, u.SBHeadUnderline);
    ShowStyleMarks(u.SBFBold, u.SBFItalic, u.SBFUnderline);
    ShowHorzMarks(u.SBCLeft, u.SBCCenter, u.SBCRight);
    ShowHorzMarks(u.SBHeadLeft, u.SBHeadCenter, u.SBHeadRight);
    ShowHorzMarks(u.SBFLeft, u.SBFCenter, u.SBFRight);
    ShowVertMarks(u.sbVertTop, u.sbVertCenter, u.sbVertBottom);
    fCalc->button(0)->setText(TQDXMsg::GetListValue(QStringLiteral("None")));
    for (int i = 1; i <= 8; ++i)
        fCalc->button(i)->setText(dia(kCalcKeys[i - 1]));
}

// Clearing and refilling a box changes its current text, which is wired to the cell's font name.
// It must therefore run with fIntro set, as it does from Ini, or the first font of the list could
// be written into a column.
void TfEdTable::FillFonts() {
    for (QComboBox* box : {fUi->CBoxHFont, fUi->CBoxFFont, fUi->cBoxColFont}) {
        box->clear();
        box->addItems(FontList(fLabel, this));
    }
}

// Loads the field choices and the column list, and relies on the caller having set fIntro. Filling
// the empty field box makes its first entry current, and without the guard CBoxFieldsChange could
// write that field into a column still selected from an earlier Ini.
void TfEdTable::FillColumns() {
    const TQDXBaseTable* table = Table();
    if (!table) return;
    QStringList fields;
    fLabel->GetDetailFields(fields, QString(), table->GetDetail());
    fUi->CBoxFields->clear();
    fUi->CBoxFields->addItems(fields);
    if (fields.isEmpty()) {
        QMessageBox::information(this, windowTitle(),
                                 TQDXMsg::GetDialogsValue(QStringLiteral("NoFields")));
        // Without fields the pages of column settings are hidden, while the column list beside
        // them is still filled.
        fUi->PColumns->hide();
    } else {
        fUi->CBoxFields->setCurrentIndex(0);
    }
    // Listed in either case, so that entry n - 1 always names column n.
    fUi->listColumns->clear();
    for (int32_t i = 1; i <= table->GetColumnCount(); ++i)
        fUi->listColumns->addItem(table->GetColumn(i)->ColumnHead()->GetText());
    // The row change this signals is ignored under fIntro, so Ini calls ShowColumn afterwards.
    if (fUi->listColumns->count() > 0) fUi->listColumns->setCurrentRow(0);
    AdjustUpDown();
}

// Copies the selected column into all the controls. fIntro is held from the first control to the
// last, because setting a text or a combo entry emits the same signals as the user's typing and
// would write half-loaded values back. With no column selected the controls keep what they show,
// and edits go nowhere since Change finds no column either.
void TfEdTable::ShowColumn() {
    if (fIntro) return;
    TQDXColumn* column = Selected();
    if (!column) return;
    fIntro = true;
    Ui::fEdTable& u = *fUi;
    // MatchFixedString ignores letter case. A field that is not in the list gives -1, which leaves
    // the box without a current entry and the column's own field untouched.
    u.CBoxFields->setCurrentIndex(u.CBoxFields->findText(column->GetField(), Qt::MatchFixedString));
    u.seWidth->SetValue(column->GetPercent());
    u.ckFixed->setChecked(column->GetFixedWidth());
    u.edFormat->setText(column->GetFormat());
    const TQDXColumnHeader& head = *column->ColumnHead();
    u.CBVisibleHead->setChecked(head.GetVisible());
    u.edHeaderText->setText(head.GetText());
    u.edFooterFormat->setText(column->ColumnFoot()->GetFormat());
    u.seRowInterline->SetValue(column->ColumnRow()->GetInterline());
    u.seHeadInterline->SetValue(head.GetInterline());
    u.ckWrapText->setChecked(column->ColumnRow()->GetWrapText());
    // The reverse of RGCalcClick: the footer's numeric value is the button id, so it has to lie
    // within 0 to 8 for button() to find one.
    fCalc->button(Ord(column->ColumnFoot()->GetFooter()))->setChecked(true);

    // The three bands have the same kind of cell, so each row of this table pairs one band with
    // its controls and a single loop fills them. WireBands has a matching table for the other
    // direction; a control added to one usually belongs in the other.
    struct TBandControls {
        TBand band;
        QCheckBox* fill;
        QWidget *back, *fontColor;
        QComboBox* font;
        TQDXSpinEditFloat *height, *fontHeight;
        QToolButton *bold, *italic, *underline, *left, *center, *right;
    };
    const TBandControls bands[] = {
        {TBand::bdRow, u.ckFillCol, u.ShColColor, u.ShColFontColor, u.cBoxColFont, u.seColHeight,
         u.seColFontHeight, u.SBColBold, u.SBColItalic, u.SBColUnderline, u.SBCLeft, u.SBCCenter,
         u.SBCRight},
        {TBand::bdHead, u.ckHeadFill, u.ShHColor, u.ShHeadFontColor, u.CBoxHFont, u.seHeightHead,
         u.seHeadFontHeight, u.SBHeadBold, u.SBHeadItalic, u.SBHeadUnderline, u.SBHeadLeft,
         u.SBHeadCenter, u.SBHeadRight},
        {TBand::bdFoot, u.ckFootFill, u.ShFColor, u.ShFFontColor, u.CBoxFFont, u.seHeightFoot,
         u.seFootFontHeight, u.SBFBold, u.SBFItalic, u.SBFUnderline, u.SBFLeft, u.SBFCenter,
         u.SBFRight},
    };
    for (const TBandControls& b : bands) {
        const TQDXTableCell& cell = *Cell(*column, b.band);
        b.fill->setChecked(cell.GetFillBack());
        ShowSwatch(b.back, cell.GetBackColor());
        ShowSwatch(b.fontColor, cell.GetFontColor());
        ShowFontName(*b.font, cell.GetFontName());
        b.height->SetValue(cell.GetHeight());
        b.fontHeight->SetValue(cell.GetFontHeight());
        b.bold->setChecked(cell.GetBold());
        b.italic->setChecked(cell.GetItalic());
        b.underline->setChecked(cell.GetUnderline());
        // A justified cell leaves the buttons as they are.
        if (cell.GetHorzAlign() == haLeft) b.left->setChecked(true);
        if (cell.GetHorzAlign() == haCenter) b.center->setChecked(true);
        if (cell.GetHorzAlign() == haRight) b.right->setChecked(true);
    }
    // Vertical alignment is shown for the data row alone. The buttons form an exclusive group, in
    // which unchecking the checked button has no effect: going from top to bottom, the call with
    // false on top is ignored and the call with true on bottom is what releases it.
    const TQDXVertAlign vert = column->ColumnRow()->GetVertAlign();
    u.sbVertTop->setChecked(vert == vaTop);
    u.sbVertCenter->setChecked(vert == vaCenter);
    u.sbVertBottom->setChecked(vert == vaBottom);
    fIntro = false;
}

void TfEdTable::AdjustUpDown() {
    // The vcl:: prefix is needed: inside the class the member of the same name hides the shared
    // helper.
    vcl::AdjustUpDown(*fUi->listColumns, *fUi->SBUp, *fUi->SBDown);
}

// --- columns

TQDXBaseTable* TfEdTable::Table() const {
    // Looked up anew on each call rather than stored, so it follows the label's selection. Null
    // before Ini, with nothing selected, or when the selected item is not a table.
    return fLabel ? dynamic_cast<TQDXBaseTable*>(fLabel->Select()) : nullptr;
}

// List rows count from 0 and columns from 1, so row 0 gives column 1. Null without a table or a
// current row; the slots use this as their test for whether there is anything to edit.
TQDXColumn* TfEdTable::Selected() const {
    const TQDXBaseTable* table = Table();
    const int row = fUi->listColumns->currentRow();
    if (!table || fUi->listColumns->count() == 0 || row < 0) return nullptr;
    return table->GetColumn(row + 1);
}

TQDXTableCell* TfEdTable::Cell(TQDXColumn& aColumn, TBand aBand) const {
    switch (aBand) {
    case TBand::bdRow:
        return aColumn.ColumnRow();
    case TBand::bdHead:
        return aColumn.ColumnHead();
    case TBand::bdFoot:
        break;
    }
    // The footer is returned after the switch, so that every path through the function returns a
    // cell.
    return aColumn.ColumnFoot();
}

// The common way for a control to write to the column. It does nothing while fIntro is set or
// without a selected column. aChange is called before this returns, so callers may capture their
// locals by reference.
void TfEdTable::Change(const std::function<void(TQDXColumn&)>& aChange, bool aBatch) {
    if (fIntro) return;
    TQDXColumn* column = Selected();
    if (!column) return;
    if (!aBatch) {
        aChange(*column);
        return;
    }
    // The batch lives to the end of the function and so encloses the change; the label is valid
    // here because Selected() found a table through it.
    TQDXUpdateBatch batch(*fLabel, true);
    aChange(*column);
}

// Runs for every change of the current row, by mouse, keyboard or code. Methods that alter the
// list themselves set fIntro first and call ShowColumn when they are done.
void TfEdTable::listColumnsClick() {
    if (fIntro || !Selected()) return;
    AdjustUpDown();
    ShowColumn();
}

void TfEdTable::butAddClick() {
    TQDXBaseTable* table = Table();
    if (!table) return;
    bool ok = false;
    const QString name = QInputDialog::getText(
        this, TQDXMsg::GetDialogsValue(QStringLiteral("AddColumn")),
        TQDXMsg::GetPropValue(QStringLiteral("Name")), QLineEdit::Normal, QString(), &ok);
    // Cancelling or leaving the name empty adds nothing.
    if (!ok || name.isEmpty()) return;
    // Held while the list and the header text change, so that selecting the new row does not load
    // it early and the text is not stored through the slot of edHeaderText.
    fIntro = true;
    {
        // The inner block ends the batch before the list is touched, so the controls are filled
        // from a table whose update is finished.
        TQDXUpdateBatch batch(*fLabel, true);
        table->AddColumn(name, QString());
    }
    fUi->listColumns->addItem(name);
    fUi->listColumns->setCurrentRow(fUi->listColumns->count() - 1);
    fUi->edHeaderText->setText(name);
    fIntro = false;
    ShowColumn();
    AdjustUpDown();
}

void TfEdTable::butDeleteClick() {
    if (fIntro || !Selected()) return;
    // Remembered before the removal, as both the table and the list need it: Remove counts from 1,
    // DropEntry takes the list row.
    const int row = fUi->listColumns->currentRow();
    Table()->Remove(row + 1);
    fIntro = true;
    DropEntry(*fUi->listColumns, row);
    fIntro = false;
    AdjustUpDown();
    // Loads the column of whichever row DropEntry left current; if that was the last column,
    // ShowColumn finds none and returns.
    ShowColumn();
}

// aStep is -1 for up and 1 for down. A target outside the list is refused: with three columns, row
// 0 up gives -1 and row 2 down gives 3, and neither moves. The arrows are updated in either case.
void TfEdTable::MoveSelected(int aStep) {
    const int row = fUi->listColumns->currentRow();
    const int to = row + aStep;
    if (!fIntro && Selected() && to >= 0 && to < fUi->listColumns->count()) {
        {
            TQDXUpdateBatch batch(*fLabel, true);
            Table()->Exchange(row, to);
        }
        // The table is changed first and the list follows under fIntro, so the row changes made by
        // MoveEntry do not reload the controls halfway.
        fIntro = true;
        MoveEntry(*fUi->listColumns, row, to);
        fIntro = false;
        ShowColumn();
    }
    AdjustUpDown();
}

void TfEdTable::SBUpClick() {
    MoveSelected(-1);
}

void TfEdTable::SBDownClick() {
    MoveSelected(1);
}

// Called for each edit of the text, typed or picked. The field name also becomes the header text,
// the row text and the list entry, replacing a title entered before. currentItem() is not null
// here, since Change runs the function only with a current row.
void TfEdTable::CBoxFieldsChange(const QString& aText) {
    Change(
        [&](TQDXColumn& aColumn) {
            fUi->listColumns->currentItem()->setText(aText);
            aColumn.SetField(aText);
            aColumn.ColumnHead()->SetText(aText);
            aColumn.ColumnRow()->SetText(aText);
        },
        false);
}

void TfEdTable::seWidthChange(long double aValue) {
    if (fIntro || !Selected()) return;
    Change([&](TQDXColumn& aColumn) { aColumn.SetPercent(static_cast<float>(aValue)); });
}

void TfEdTable::seWidthExit() {
    // The width the column got (the table may share out what is left) is shown once the user
    // has finished typing, not after each digit.
    if (fIntro || !Selected() || !fUi->seWidth->Acceptable()) return;
    // Keeps the corrected value from being handled as a new entry.
    fIntro = true;
    fUi->seWidth->SetValue(Selected()->GetPercent());
    fIntro = false;
}

// aIndex is the button id from the constructor, equal to the value of TQDXFooter: 0 for none, 1 to
// 8 in the order of kCalcKeys.
void TfEdTable::RGCalcClick(int aIndex) {
    Change([&](TQDXColumn& aColumn) {
        aColumn.ColumnFoot()->SetFooter(static_cast<TQDXFooter>(aIndex));
    });
}

// Finds which band and which of its two colours the clicked swatch stands for, then asks for a
// colour. A widget that is not in the table is ignored, and cancelling changes neither the swatch
// nor the column.
void TfEdTable::PickColor(QWidget* aSwatch) {
    if (fIntro || !Selected()) return;
    struct TSwatch {
        QWidget* swatch;
        TBand band;
        bool font;
    };
    const TSwatch swatches[] = {
        {fUi->ShColColor, TBand::bdRow, false}, {fUi->ShColFontColor, TBand::bdRow, true},
        {fUi->ShHColor, TBand::bdHead, false},  {fUi->ShHeadFontColor, TBand::bdHead, true},
        {fUi->ShFColor, TBand::bdFoot, false},  {fUi->ShFFontColor, TBand::bdFoot, true}};
    for (const TSwatch& s : swatches) {
        if (s.swatch != aSwatch) continue;
        // Starts from the colour the swatch shows, which ShowColumn took from the cell.
        QColorDialog dialog(aSwatch->palette().color(QPalette::Window), this);
        if (dialog.exec() != QDialog::Accepted) return;
        const TAlphaColor color = SwatchColor(dialog.selectedColor());
        ShowSwatch(aSwatch, color);
        Change([&](TQDXColumn& aColumn) {
            TQDXTableCell* cell = Cell(aColumn, s.band);
            if (s.font)
                cell->SetFontColor(color);
            else
                cell->SetBackColor(color);
        });
        return;
    }
}

// --- wiring

void TfEdTable::Wire() {
    Ui::fEdTable& u = *fUi;
    // The signal's row number is dropped; the slot reads the current row from the list.
    connect(u.listColumns, &QListWidget::currentRowChanged, this, [this] { listColumnsClick(); });
    connect(u.butAdd, &QPushButton::clicked, this, [this] { butAddClick(); });
    connect(u.butDelete, &QPushButton::clicked, this, [this] { butDeleteClick(); });
    connect(u.SBUp, &QToolButton::clicked, this, [this] { SBUpClick(); });
    connect(u.SBDown, &QToolButton::clicked, this, [this] { SBDownClick(); });
    connect(u.CBoxFields, &QComboBox::editTextChanged, this,
            [this](const QString& aText) { CBoxFieldsChange(aText); });
    // The width uses two signals: each typed value is stored at once, and the end of editing shows
    // what the column really got.
    connect(u.seWidth, &TQDXSpinEditFloat::ValueTyped, this,
            [this](long double aValue) { seWidthChange(aValue); });
    connect(u.seWidth, &QLineEdit::editingFinished, this, [this] { seWidthExit(); });
    connect(fCalc, &QButtonGroup::idClicked, this, [this](int aId) { RGCalcClick(aId); });

    // Plain fields of the column: stored at once, laid out at the next recalculation.
    connect(u.ckFixed, &QCheckBox::clicked, this,
            [this](bool aOn) { Change([aOn](TQDXColumn& c) { c.SetFixedWidth(aOn); }, false); });
    connect(u.edFormat, &QLineEdit::textChanged, this, [this](const QString& aText) {
        Change([&](TQDXColumn& c) { c.SetFormat(aText); }, false);
    });
    connect(u.edFooterFormat, &QLineEdit::textChanged, this, [this](const QString& aText) {
        Change([&](TQDXColumn& c) { c.ColumnFoot()->SetFormat(aText); }, false);
    });
    connect(u.CBVisibleHead, &QCheckBox::clicked, this, [this](bool aOn) {
        Change([aOn](TQDXColumn& c) { c.ColumnHead()->SetVisible(aOn); }, false);
    });
    connect(u.edHeaderText, &QLineEdit::textChanged, this, [this](const QString& aText) {
        Change([&](TQDXColumn& c) { c.ColumnHead()->SetText(aText); });
    });
    connect(u.ckWrapText, &QCheckBox::clicked, this, [this](bool aOn) {
        Change([aOn](TQDXColumn& c) { c.ColumnRow()->SetWrapText(aOn); });
    });

    WireBands();
}

// Connects the cell controls of all three bands in one loop. The slots keep only the band and look
// up the cell when they run, so they work on whichever column is selected then, and no connection
// has to be renewed when the selection changes.
void TfEdTable::WireBands() {
    Ui::fEdTable& u = *fUi;
    // The cell settings of the three bands, one table of controls.
    struct TBandWiring {
        TBand band;
        QCheckBox* fill;
        QComboBox* font;
        TQDXSpinEditFloat *height, *fontHeight, *interline;
        QToolButton *bold, *italic, *underline, *left, *center, *right;
    };
    const TBandWiring bands[] = {
        {TBand::bdRow, u.ckFillCol, u.cBoxColFont, u.seColHeight, u.seColFontHeight,
         u.seRowInterline, u.SBColBold, u.SBColItalic, u.SBColUnderline, u.SBCLeft, u.SBCCenter,
         u.SBCRight},
        {TBand::bdHead, u.ckHeadFill, u.CBoxHFont, u.seHeightHead, u.seHeadFontHeight,
         u.seHeadInterline, u.SBHeadBold, u.SBHeadItalic, u.SBHeadUnderline, u.SBHeadLeft,
         u.SBHeadCenter, u.SBHeadRight},
        {TBand::bdFoot, u.ckFootFill, u.CBoxFFont, u.seHeightFoot, u.seFootFontHeight, nullptr,
         u.SBFBold, u.SBFItalic, u.SBFUnderline, u.SBFLeft, u.SBFCenter, u.SBFRight},
    };
    for (const TBandWiring& b : bands) {
        const TBand band = b.band;
        // Turns a setter for a cell into a change of the selected column, inside a batch. It
        // captures by value, and the slots copy it, because this local and the loop variable are
        // gone when a signal arrives.
        const auto onCell = [this, band](auto aSet) {
            Change([&](TQDXColumn& c) { aSet(*Cell(c, band)); });
        };
        connect(b.fill, &QCheckBox::clicked, this,
                [onCell](bool aOn) { onCell([aOn](TQDXTableCell& c) { c.SetFillBack(aOn); }); });
        // Also emitted when FillFonts or ShowFontName changes the box; fIntro in Change stops
        // those.
        connect(b.font, &QComboBox::currentTextChanged, this, [onCell](const QString& aName) {
            onCell([&](TQDXTableCell& c) { c.SetFontName(aName); });
        });
        connect(b.bold, &QToolButton::clicked, this,
                [onCell](bool aOn) { onCell([aOn](TQDXTableCell& c) { c.SetBold(aOn); }); });
        connect(b.italic, &QToolButton::clicked, this,
                [onCell](bool aOn) { onCell([aOn](TQDXTableCell& c) { c.SetItalic(aOn); }); });
        connect(b.underline, &QToolButton::clicked, this,
                [onCell](bool aOn) { onCell([aOn](TQDXTableCell& c) { c.SetUnderline(aOn); }); });
        // These setters share one signature, so a member pointer per field lets a single slot
        // serve them all. A setter with another parameter type needs its own connection.
        const std::pair<TQDXSpinEditFloat*, void (TQDXTableCell::*)(float)> spins[] = {
            {b.height, &TQDXTableCell::SetHeight},
            {b.fontHeight, &TQDXTableCell::SetFontHeight},
            {b.interline, &TQDXTableCell::SetInterline}};
        for (const auto& [edit, set] : spins) {
            // The footer band has no interline field.
            if (!edit) continue;
            connect(edit, &TQDXSpinEditFloat::ValueTyped, this,
                    [onCell, set = set](long double aValue) {
                        const auto value = static_cast<float>(aValue);
                        onCell([&](TQDXTableCell& c) { (c.*set)(value); });
                    });
        }
        // One exclusive group per band: pressing one alignment releases the other two of that band
        // and leaves the other bands alone.
        auto* group = new QButtonGroup(this);
        const std::pair<QToolButton*, TQDXHorzAlign> aligns[] = {
            {b.left, haLeft}, {b.center, haCenter}, {b.right, haRight}};
        for (const auto& [button, align] : aligns) {
            group->addButton(button);
            connect(button, &QToolButton::clicked, this, [this, band, align = align] {
                // The alignment the cell has already changes nothing, not even a batch.
                const TQDXColumn* column = fIntro ? nullptr : Selected();
                // Cell() takes a column it may change, hence the cast; this call only reads the
                // alignment. While fIntro is set the column counts as absent.
                if (!column ||
                    Cell(*const_cast<TQDXColumn*>(column), band)->GetHorzAlign() == align)
                    return;
                Change([&](TQDXColumn& c) { Cell(c, band)->SetHorzAlign(align); });
            });
        }
    }
    // A single group, since vertical alignment is set for the data row only.
    auto* vertical = new QButtonGroup(this);
    const std::pair<QToolButton*, TQDXVertAlign> verticals[] = {
        {u.sbVertTop, vaTop}, {u.sbVertCenter, vaCenter}, {u.sbVertBottom, vaBottom}};
    for (const auto& [button, align] : verticals) {
        vertical->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, align = align] {
            Change([&](TQDXColumn& c) { c.ColumnRow()->SetVertAlign(align); });
        });
    }
}

// The Insert key adds a column like the Add button, provided the focused control has not used the
// key itself; other keys keep the usual dialog behaviour.
void TfEdTable::keyPressEvent(QKeyEvent* aEvent) {
    if (aEvent->key() == Qt::Key_Insert) {
        aEvent->accept();
        butAddClick();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

// Makes the swatches, which are plain frames, act as buttons. A press with any mouse button counts
// and is consumed for every watched object, so filtering another widget through this dialog would
// block its mouse presses.
bool TfEdTable::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::MouseButtonPress) {
        if (auto* swatch = qobject_cast<QWidget*>(aWatched)) PickColor(swatch);
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

} // namespace qdx::vcl
