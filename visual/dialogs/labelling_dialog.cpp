/*
 * Sets up, fills and checks the label setup dialog and draws a scaled sketch of the sheet. The
 * constructor builds the form and connects the signals; Ini must follow with a label, because the
 * handlers work through fLabel. After that an edit runs a handler, which adjusts the dependent
 * fields and redraws the sketch from the fields alone. fIntro is the guard they share: while it is
 * set, changes made by code are ignored. OK checks the entries and accepts, but the sheet and
 * printing values are not written to the label here.
 */
#include "visual/dialogs/labelling_dialog.h"

#include "runtime/core/msg.h"
#include "runtime/core/papers.h"
#include "runtime/core/units.h"
#include "runtime/data/data.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "ui_labelling_dialog.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/dialogs/paper_choice.h"

#include <QPainter>

namespace qdx::vcl {

namespace {

// Lengths show two decimals and step by a half. Only the margins are given limits of their own.
void SetSizeField(TQDXSpinEditFloat& aEdit, long double aMin = 0, long double aMax = 0) {
    aEdit.SetDigits(2);
    aEdit.SetIncrement(0.5L);
    aEdit.SetMinValue(aMin);
    aEdit.SetMaxValue(aMax);
}

void SetWholeField(TQDXSpinEditFloat& aEdit, long double aMin, long double aMax) {
    aEdit.SetDigits(0);
    aEdit.SetIncrement(1);
    aEdit.SetMinValue(aMin);
    aEdit.SetMaxValue(aMax);
}

// Turns a length in the document's unit into whole pixels: 50 at a scale of 2.5 gives 125.
int32_t SketchLength(long double aLength, double aScale) {
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(aLength) * aScale));
}

} // namespace

TfLabelling::TfLabelling(QWidget* aParent)
    : QDialog(aParent), fUi(std::make_unique<Ui::fLabelling>()) {
    fUi->setupUi(this);
    FormCreate();
}

// Defined here because the unique_ptr needs the complete Ui::fLabelling to delete it, and only
// this side includes its header.
TfLabelling::~TfLabelling() = default;

// Does the set-up that needs no label and happens once. It must be finished before Ini, since
// FillLanguage looks up the type chooser created here and uses it unchecked.
void TfLabelling::FormCreate() {
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    const QSize box = fUi->paintLab->minimumSize();
    fBmp = QImage(box, QImage::Format_ARGB32_Premultiplied);
    fBmp.fill(QColor(160, 160, 160));
    // Eight pixels less leave a border of four on each side, the 4 that Draw adds to px and py. A
    // box 300 wide leaves 292 for the paper, from 4 to 296.
    avWidth = box.width() - 8;
    avHeight = box.height() - 8;
    // Painting only copies the finished image; Draw renders it when something changes.
    fUi->paintLab->OnPaint = [this](QPainter& aPainter) { aPainter.drawImage(0, 0, fBmp); };
    fUi->paintLab->OnMouseDown = [this](QPoint aPos) { paintLabMouseDown(aPos); };
    fUi->paintLab->OnMouseMove = [this](QPoint aPos) { paintLabMouseMove(aPos); };

    // Ranges are set before the edits are connected, so that no handler can run while there is no
    // label yet.
    SetUpFieldRanges();
    WireFieldEdits();

    connect(fUi->PageLab, &QTabWidget::currentChanged, this, &TfLabelling::PageLabChange);
    connect(fUi->cbPapers, &QComboBox::currentIndexChanged, this, &TfLabelling::cbPapersChange);
    // One button of the pair is enough: toggled is also sent when the other button switches this
    // one off. Connecting both would handle each turn twice.
    connect(fUi->RaBuVer, &QRadioButton::toggled, this, &TfLabelling::RaBuVerClick);
    // clicked is sent only for the user, so the setChecked in Ini does not start the handler.
    connect(fUi->cbContinousPaper, &QCheckBox::clicked, this, &TfLabelling::cbContinousPaperClick);
    connect(fUi->ListBoxCounters, &QListWidget::currentRowChanged, this,
            &TfLabelling::ListBoxCountersClick);
    connect(fUi->butAddCounter, &QPushButton::clicked, this, &TfLabelling::butAddCounterClick);
    connect(fUi->butSaveCounter, &QPushButton::clicked, this, &TfLabelling::butSaveCounterClick);
    connect(fUi->butDeleteCounter, &QPushButton::clicked, this,
            &TfLabelling::butDeleteCounterClick);
    connect(fUi->cbData, &QComboBox::currentIndexChanged, this, &TfLabelling::cbDataChange);
    connect(fUi->sgFields, &QTableWidget::currentCellChanged, this,
            [this](int aRow, int aColumn) { sgFieldsSelectCell(aRow, aColumn); });
    connect(fUi->butCheckCsv, &QPushButton::clicked, this, &TfLabelling::butCheckCsvClick);
    connect(fUi->butJson, &QPushButton::clicked, this, &TfLabelling::butJsonClick);
    connect(fUi->butListVal, &QPushButton::clicked, this, &TfLabelling::butListValClick);
    connect(fUi->butAskList, &QPushButton::clicked, this, &TfLabelling::butAskListClick);
    connect(fUi->butOK, &QPushButton::clicked, this, &TfLabelling::butOKClick);
    connect(fUi->butCancel, &QPushButton::clicked, this, &QDialog::reject);
    QAction* browse = fUi->butEdCsvFile->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                   QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("butEdCsvFileButton"));
    connect(browse, &QAction::triggered, this, &TfLabelling::butEdCsvFileRightButtonClick);

    // The type chooser lies over the cell it edits.
    auto* types = new QComboBox(fUi->sgFields->viewport());
    types->setObjectName(QStringLiteral("cbFieldTypes"));
    types->hide();
    // The chooser's loss of focus reaches cbFieldTypesExit through eventFilter.
    types->installEventFilter(this);
    // activated comes only from a choice by the user, not from the setCurrentIndex that
    // sgFieldsSelectCell makes when it opens the chooser.
    connect(types, &QComboBox::activated, this, &TfLabelling::cbFieldTypesChange);
    // Rows get the chooser's height, so that it fits into the cell it covers.
    fUi->sgFields->verticalHeader()->setDefaultSectionSize(types->sizeHint().height());
    fUi->sgFields->verticalHeader()->hide();
    // A type cell must not be typed into: its text has to be one of the chooser's entries to be
    // found again.
    fUi->sgFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fUi->sgFields->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Gives the number fields their decimals, steps and limits, on which later code relies when it
// converts or loops over their values.
void TfLabelling::SetUpFieldRanges() {
    for (TQDXSpinEditFloat* size : {fUi->seWidth, fUi->seHeight, fUi->seGapX, fUi->seGapY,
                                    fUi->sePaperWidth, fUi->sePaperHeight})
        SetSizeField(*size);
    SetSizeField(*fUi->seMargLeft, -10, 100);
    SetSizeField(*fUi->seMargTop, -10, 100);
    // At least one row and column keeps the count of gaps in GridBeyondPaper from going negative,
    // and the upper limit bounds the loops in Draw to 200 times 200 labels.
    SetWholeField(*fUi->seRows, 1, 200);
    SetWholeField(*fUi->seColumns, 1, 200);
    SetWholeField(*fUi->edNumLabs, 0, 0);
    SetWholeField(*fUi->edRepetition, 0, 0);
    // The upper limit of 1 is only a start; seRowsChange raises it to the size of the grid.
    SetWholeField(*fUi->edFirstRow, 1, 1);
    SetWholeField(*fUi->edFirstCol, 1, 1);
    // These are the limits of a 32-bit integer, to which butSaveCounterClick casts the step.
    SetWholeField(*fUi->seCounterStep, -2147483648.0L, 2147483647.0L);
    // Just inside the range of a 64-bit integer, about 9.22e18, so the value can still be held as
    // one.
    SetWholeField(*fUi->seNumFrom, -9.2e18L, 9.2e18L);
    SetWholeField(*fUi->seNumTo, -9.2e18L, 9.2e18L);
}

void TfLabelling::WireFieldEdits() {
    // A number field reports only numbers it takes, so that no half-typed text reaches the
    // sketch or the fields that follow it.
    const auto onText = [this](QLineEdit* aEdit, void (TfLabelling::*aHandler)()) {
        // The fields are passed as plain line edits; the cast picks out the number fields, which
        // are connected through ValueTyped instead of textChanged.
        if (auto* number = qobject_cast<TQDXSpinEditFloat*>(aEdit))
            connect(number, &TQDXSpinEditFloat::ValueTyped, this, [this, number, aHandler] {
                if (number->Acceptable()) (this->*aHandler)();
            });
        else
            connect(aEdit, &QLineEdit::textChanged, this, aHandler);
    };
    onText(fUi->seWidth, &TfLabelling::seWidthChange);
    onText(fUi->seHeight, &TfLabelling::seHeightChange);
    onText(fUi->sePaperWidth, &TfLabelling::sePaperWidthChange);
    onText(fUi->sePaperHeight, &TfLabelling::sePaperHeightChange);
    onText(fUi->seRows, &TfLabelling::seRowsChange);
    // Rows and columns share a handler, since it updates the limits of both first-label fields.
    onText(fUi->seColumns, &TfLabelling::seRowsChange);
    for (QLineEdit* edit :
         std::initializer_list<QLineEdit*>{fUi->seGapX, fUi->seGapY, fUi->seMargLeft,
                                           fUi->seMargTop, fUi->edFirstRow, fUi->edFirstCol})
        onText(edit, &TfLabelling::RedrawChange);
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{
             fUi->EdCounterName, fUi->seCounterStep, fUi->seNumFrom, fUi->seNumTo,
             fUi->edTextBefore, fUi->edTextAfter, fUi->edFormat})
        onText(edit, &TfLabelling::EdCounterNameChange);
}

// Sets the texts in the current language. Ini calls it each time, before any values are filled in,
// as the data page compares cell texts with the chooser entries made here.
void TfLabelling::FillLanguage() {
    const auto pro = [](const char* aName) { return TQDXMsg::GetPropValue(QLatin1String(aName)); };
    const auto dia = [](const char* aName) {
        return TQDXMsg::GetDialogsValue(QLatin1String(aName));
    };
    const auto lis = [](const char* aName) { return TQDXMsg::GetListValue(QLatin1String(aName)); };
    Ui::fLabelling& ui = *fUi;
    setWindowTitle(pro("Label"));
    ui.butOK->setText(dia("Ok"));
    ui.butCancel->setText(dia("Cancel"));
    ui.PageLab->setTabText(0, pro("Dimensions"));
    ui.PageLab->setTabText(1, pro("Printing"));
    ui.PageLab->setTabText(2, pro("Data"));
    ui.gbLabelSize->setTitle(pro("LabelSize"));
    ui.gbSeparation->setTitle(pro("LabelSeparation"));
    ui.gbMargins->setTitle(pro("LabelMargins"));
    ui.gbDisposition->setTitle(pro("LabelDisposition"));
    ui.gbPaper->setTitle(pro("PaperSize"));
    ui.gbNumLabs->setTitle(pro("NumLabsToPrint"));
    ui.gbFirstLabel->setTitle(pro("FirstLabel"));
    ui.gbCounters->setTitle(pro("Counters"));
    ui.labName->setText(pro("LabelName"));
    for (QLabel* label : {ui.labWidth, ui.labPaperWidth})
        label->setText(pro("Width"));
    for (QLabel* label : {ui.labHeight, ui.labPaperHeight})
        label->setText(pro("Height"));
    ui.labGapX->setText(pro("Horizontal"));
    ui.labGapY->setText(pro("Vertical"));
    ui.RaBuHor->setText(pro("Horizontal"));
    ui.RaBuVer->setText(pro("Vertical"));
    ui.labMargLeft->setText(pro("Left"));
    ui.labMargTop->setText(pro("Top"));
    for (QLabel* label : {ui.labRows, ui.labFirstRow})
        label->setText(pro("Rows"));
    for (QLabel* label : {ui.labColumns, ui.labFirstCol})
        label->setText(pro("Columns"));
    ui.labNumLabs->setText(pro("NumLabs"));
    ui.labCounterName->setText(pro("Name"));
    ui.labStep->setText(pro("Step"));
    ui.labNumFrom->setText(pro("FromNumber"));
    ui.labNumTo->setText(pro("ToNumber"));
    ui.labTextBefore->setText(pro("TextBefore"));
    ui.labTextAfter->setText(pro("TextAfter"));
    ui.labFormat->setText(pro("Format"));
    ui.labDataSource->setText(pro("DataSource"));
    ui.labFieldRepeat->setText(pro("FieldRepeat"));
    ui.ckLinkData->setText(pro("LinkData"));
    ui.ckSaveJson->setText(pro("SaveJson"));
    ui.cbContinousPaper->setText(pro("ContinousPaper"));
    ui.labFieldList->setText(dia("FieldList"));
    ui.labFileCsv->setText(dia("FileCsv"));
    ui.labSeparator->setText(dia("Separator"));
    ui.labQuotes->setText(dia("Quotes"));
    ui.butAddCounter->setText(dia("Add"));
    ui.butSaveCounter->setText(dia("Save"));
    ui.butDeleteCounter->setText(dia("Delete"));
    ui.butCheckCsv->setText(dia("CheckCsv"));
    ui.butListVal->setText(dia("ValList"));
    ui.butAskList->setText(dia("AskList"));
    ui.butJson->setText(dia("EditJson"));
    ui.ckHeader->setText(dia("Header"));
    ui.labRepetition->setText(pro("Repetition"));
    int index = 0;
    // The order carries meaning: butCheckCsvClick derives the separator from the index, and the
    // quotes below likewise.
    for (const char* item : {"Semicolon", "Comma", "Tabulator", "Space"})
        ui.cbSeparator->setItemText(index++, lis(item));
    index = 0;
    for (const char* item : {"None", "Quotes", "DoubleQuotes"})
        ui.cbQuotes->setItemText(index++, lis(item));
    ui.sgFields->setHorizontalHeaderLabels({pro("Field"), pro("FieldType")});
    auto* types = ui.sgFields->findChild<QComboBox*>(QStringLiteral("cbFieldTypes"));
    // Emptied first, because a second Ini would otherwise add the entries again.
    types->clear();
    // The position is cast to TQDXFieldType in cbFieldTypesChange, so entries may not be reordered
    // or inserted without regard to that type.
    for (const char* item : {"String", "Boolean", "Integer", "Int64", "Float"})
        types->addItem(lis(item));
}

// Loads a label into the fields. aLabel must not be null and has to outlive the use of the dialog,
// as the counters and data pages change it directly. fIntro stays set to the end, so that the many
// changes lead to a single Draw.
void TfLabelling::Ini(TQDXBaseLabel* aLabel) {
    fLabel = aLabel;
    fIntro = true;
    fNeedSaveCounter = false;
    FillLanguage();
    Ui::fLabelling& ui = *fUi;
    // The sheet's lengths are in the document's unit, millimetres for the long ones.
    for (TQDXSpinEditFloat* size : {ui.seWidth, ui.seHeight, ui.seGapX, ui.seGapY, ui.seMargLeft,
                                    ui.seMargTop, ui.sePaperWidth, ui.sePaperHeight})
        size->SetUnit(SymUnit(fLabel->Units(), true));
    const TQDXMeasure& sheet = *fLabel->Measure();
    ui.edName->setText(sheet.LabelName());
    ui.seWidth->SetValue(sheet.GetWidth());
    ui.seHeight->SetValue(sheet.GetHeight());
    // The horizontal gap lies between columns, the vertical one between rows, as the sheet
    // places them when it prints.
    ui.seGapX->SetValue(sheet.GetDiHor());
    ui.seGapY->SetValue(sheet.GetDiVer());
    ui.seMargLeft->SetValue(sheet.GetMarLeft());
    ui.seMargTop->SetValue(sheet.GetMarTop());
    ui.seRows->SetValInt64(sheet.Rows());
    ui.seColumns->SetValInt64(sheet.Columns());
    ui.sePaperWidth->SetValue(sheet.GetPaperWidth());
    ui.sePaperHeight->SetValue(sheet.GetPaperHeight());
    ui.cbContinousPaper->setChecked(sheet.ContinousPaper());

    const TQDXBasePrintInfo& print = *fLabel->PrintInfo();
    // Raises the limits of the first row and column to the loaded grid before their values are
    // set; with the limit still at 1, a first row of 3 would lie outside the range. Its redraw is
    // held back by fIntro.
    seRowsChange();
    ui.edNumLabs->SetValInt64(print.NumLabs());
    ui.edFirstRow->SetValInt64(print.FirstRow());
    ui.edFirstCol->SetValInt64(print.FirstCol());
    ui.edRepetition->SetValInt64(print.Repetition());
    // Set before the button is checked and kept as the orientation RaBuVerClick hands to
    // TurnPaper.
    fLandscape = print.Orientation() == TPrinterOrientation::poLandscape;
    (fLandscape ? ui.RaBuHor : ui.RaBuVer)->setChecked(true);

    const TQDXData& data = *fLabel->Data();
    ui.ckLinkData->setChecked(data.LinkData());
    ui.ckSaveJson->setChecked(data.SaveJson());
    ui.butEdCsvFile->setText(data.CsvFileName());
    // Without a separator yet the box offers the first one; the data takes it with Check CSV.
    ui.cbSeparator->setCurrentIndex(std::max(static_cast<int>(data.CsvSep()) - 1, 0));
    ui.cbQuotes->setCurrentIndex(static_cast<int>(data.CsvQuote()));
    ui.ckHeader->setChecked(data.CsvHeader());

    // Comes after the paper size and orientation are loaded, since it is handed those controls.
    FillPapers(Paper(), sheet.PaperName());
    FillCounterList();
    FillData();
    // With fIntro still set this only enables or disables fields and selects the user paper; the
    // loaded sizes stay as they are.
    CheckContinuous();
    fIntro = false;
    Draw();
}

// The checks run in turn and the first that fails keeps the dialog open. A name of blanks alone
// counts as empty.
void TfLabelling::butOKClick() {
    if (!AcceptNumberFields(this)) return;
    Ui::fLabelling& ui = *fUi;
    if (ui.edName->text().trimmed().isEmpty()) {
        // The page is brought to the front first, so that the user sees the field the warning is
        // about.
        ui.PageLab->setCurrentIndex(0);
        ShowWarning(this, ui.labName->text() + QStringLiteral(": ") +
                              TQDXMsg::GetErrorValue(QStringLiteral("EmptyText")));
        ui.edName->setFocus();
        return;
    }
    if (const QString beyond = GridBeyondPaper(); !beyond.isEmpty()) {
        ui.PageLab->setCurrentIndex(0);
        ShowWarning(this, beyond);
        return;
    }
    accept();
}

// Returns the message to show when the label grid is wider or higher than the paper, or an empty
// string when it fits. Continuous paper is exempt.
QString TfLabelling::GridBeyondPaper() const {
    const Ui::fLabelling& ui = *fUi;
    if (ui.cbContinousPaper->isChecked()) return QString();
    const auto across = [](const TQDXSpinEditFloat& aMargin, const TQDXSpinEditFloat& aSize,
                           const TQDXSpinEditFloat& aGap, int64_t aCount) {
        // Gaps lie only between labels, so there is one fewer than labels. With a margin of 5,
        // three columns of 60 and a gap of 5, this gives 5 + 180 + 10 = 195, which fits a paper of
        // 210; a fourth column makes it 260.
        return aMargin.GetValue() + aCount * aSize.GetValue() + (aCount - 1) * aGap.GetValue();
    };
    const int64_t columns = ui.seColumns->GetValInt64();
    const int64_t rows = ui.seRows->GetValInt64();
    const long double wide = across(*ui.seMargLeft, *ui.seWidth, *ui.seGapX, columns);
    const long double high = across(*ui.seMargTop, *ui.seHeight, *ui.seGapY, rows);
    // Half a hundredth is what the fields round away.
    constexpr long double kSlack = 0.005L;
    const QLocale locale;
    const auto shown = [&](long double aLength) {
        return locale.toString(static_cast<double>(aLength), 'f', 2);
    };
    // With the slack a grid of 210.004 passes on a paper of 210, while 210.01 is refused. The
    // width is tested first, so a grid too large both ways reports its columns.
    if (wide > ui.sePaperWidth->GetValue() + kSlack)
        return TQDXMsg::GetErrorValue(QStringLiteral("GridColumns"))
            .arg(columns)
            .arg(shown(wide), shown(ui.sePaperWidth->GetValue()));
    if (high > ui.sePaperHeight->GetValue() + kSlack)
        return TQDXMsg::GetErrorValue(QStringLiteral("GridRows"))
            .arg(rows)
            .arg(shown(high), shown(ui.sePaperHeight->GetValue()));
    return QString();
}

// OK, Cancel and closing the window all end here, so pending counter edits are asked about in each
// case. A Yes writes them to the label even if the dialog is cancelled.
void TfLabelling::done(int aResult) {
    CheckSaveCounter();
    QDialog::done(aResult);
}

// Asks about pending counter edits at each change of page. The continuous paper box is shown only
// with the first page.
void TfLabelling::PageLabChange() {
    CheckSaveCounter();
    fUi->cbContinousPaper->setVisible(fUi->PageLab->currentIndex() == 0);
}

// Bundles the paper controls for the helpers that fill, choose, turn and enable them, so that
// these work on the live fields.
TPaperControls TfLabelling::Paper() const {
    return {*fUi->cbPapers, *fUi->RaBuHor, *fUi->sePaperWidth, *fUi->sePaperHeight};
}

// Lets ChoosePaper adjust the controls under the guard, so that the size fields do not start
// Mirror for each value; one Draw follows. The lambda converts millimetres to the document's unit.
void TfLabelling::cbPapersChange() {
    if (fIntro) return;
    fIntro = true;
    ChoosePaper(Paper(), [this](float aMM) { return fLabel->GetValFromMM(aMM); });
    fIntro = false;
    Draw();
}

// TurnPaper is given the former orientation and reports whether the paper was turned; only then is
// a redraw needed.
void TfLabelling::RaBuVerClick() {
    if (fIntro) return;
    fIntro = true;
    const bool turned = TurnPaper(Paper(), fLandscape);
    fIntro = false;
    if (turned) Draw();
}

void TfLabelling::cbContinousPaperClick() {
    if (!fIntro) CheckContinuous();
}

// Continuous paper carries a single label without gaps or margins, so those fields are locked.
// Unticking the box only unlocks them: the values set to 0 and 1 do not come back.
void TfLabelling::CheckContinuous() {
    Ui::fLabelling& ui = *fUi;
    const bool continuous = ui.cbContinousPaper->isChecked();
    for (QWidget* field :
         {ui.seGapX, ui.seGapY, ui.seMargLeft, ui.seMargTop, ui.seRows, ui.seColumns})
        field->setEnabled(!continuous);
    if (!continuous) return;
    const bool intro = fIntro;
    fIntro = true;
    ui.cbPapers->setCurrentIndex(UserPaperIndex());
    EnablePaperSize(Paper());
    // Called from Ini, this must leave the loaded values alone and the guard set for the rest of
    // the loading.
    if (intro) return;
    for (TQDXSpinEditFloat* length : {ui.seGapX, ui.seGapY, ui.seMargLeft, ui.seMargTop})
        length->SetValue(0);
    ui.seRows->SetValInt64(1);
    ui.seColumns->SetValInt64(1);
    const bool landscape = ui.RaBuHor->isChecked();
    const long double width = (landscape ? ui.seHeight : ui.seWidth)->GetValue();
    const long double height = (landscape ? ui.seWidth : ui.seHeight)->GetValue();
    if (ui.sePaperWidth->GetValue() != width) ui.sePaperWidth->SetValue(width);
    if (ui.sePaperHeight->GetValue() != height) ui.sePaperHeight->SetValue(height);
    // Reached only when the guard was clear on entry, so clearing it restores the former state.
    fIntro = false;
    Draw();
}

// On continuous paper a label side and the matching paper side are kept equal: 80 typed as label
// width also becomes the paper width. The guard stops the echo, since the target field's own
// handler calls Mirror the other way round. On other paper only the sketch changes.
void TfLabelling::Mirror(const TQDXSpinEditFloat& aFrom, TQDXSpinEditFloat& aTo) {
    if (fIntro) return;
    if (fUi->cbContinousPaper->isChecked()) {
        fIntro = true;
        aTo.SetValue(aFrom.GetValue());
        fIntro = false;
    }
    Draw();
}

void TfLabelling::seWidthChange() {
    Mirror(*fUi->seWidth, *fUi->sePaperWidth);
}

void TfLabelling::seHeightChange() {
    Mirror(*fUi->seHeight, *fUi->sePaperHeight);
}

void TfLabelling::sePaperWidthChange() {
    Mirror(*fUi->sePaperWidth, *fUi->seWidth);
}

void TfLabelling::sePaperHeightChange() {
    Mirror(*fUi->sePaperHeight, *fUi->seHeight);
}

// Keeps the first label inside the grid: with 8 rows and 3 columns the limits become 8 and 3. Ini
// calls it directly, before it loads the first label.
void TfLabelling::seRowsChange() {
    fUi->edFirstRow->SetMaxValue(static_cast<long double>(fUi->seRows->GetValInt64()));
    fUi->edFirstCol->SetMaxValue(static_cast<long double>(fUi->seColumns->GetValInt64()));
    RedrawChange();
}

void TfLabelling::RedrawChange() {
    if (!fIntro) Draw();
}

// Draws the paper as large as the box allows, with the label grid on it. The pixel measures are
// kept in members, because InLabelBlock and paintLabMouseDown use them to turn a mouse position
// back into a label.
void TfLabelling::Draw() {
    const Ui::fLabelling& ui = *fUi;
    const double paperWidth = static_cast<double>(ui.sePaperWidth->GetValue());
    const double paperHeight = static_cast<double>(ui.sePaperHeight->GetValue());
    QPainter canvas(&fBmp);
    canvas.fillRect(fBmp.rect(), QColor(160, 160, 160));
    // A paper without a size has no scale to draw at.
    if (paperWidth > 0 && paperHeight > 0) {
        // The side that fills the box first sets the size. In a box of 292 by 292, a paper of 210
        // by 297 is too high, so dh is 292 and dw is 210 * 292 / 297, rounded to 206. The cast
        // avoids an integer division.
        if (static_cast<double>(avWidth) / avHeight < paperWidth / paperHeight) {
            dw = avWidth;
            dh = static_cast<int32_t>(RoundHalfEven(paperHeight * avWidth / paperWidth));
        } else {
            dh = avHeight;
            dw = static_cast<int32_t>(RoundHalfEven(paperWidth * avHeight / paperHeight));
        }
        // Centres the paper inside the border: for a width of 206 in 292 this is 43 + 4 = 47.
        px = (avWidth - dw) / 2 + 4;
        py = (avHeight - dh) / 2 + 4;
        // Taken from the rounded pixel size, so that the labels match the white area actually
        // drawn; the two scales may therefore differ slightly.
        const double scaleX = dw / paperWidth;
        const double scaleY = dh / paperHeight;
        al = SketchLength(ui.seWidth->GetValue(), scaleX);
        hl = SketchLength(ui.seHeight->GetValue(), scaleY);
        ml = SketchLength(ui.seMargLeft->GetValue(), scaleX);
        mt = SketchLength(ui.seMargTop->GetValue(), scaleY);
        gh = SketchLength(ui.seGapX->GetValue(), scaleX);
        gv = SketchLength(ui.seGapY->GetValue(), scaleY);
        canvas.fillRect(px, py, dw, dh, Qt::white);
        const int64_t rows = ui.seRows->GetValInt64();
        const int64_t columns = ui.seColumns->GetValInt64();
        // Position of the first label to print, counted from 0 along the rows. With 4 columns, row
        // 2 and column 3 give 1 * 4 + 3 - 1 = 6, so the labels 0 to 5 are skipped.
        const int64_t start =
            (ui.edFirstRow->GetValInt64() - 1) * columns + ui.edFirstCol->GetValInt64() - 1;
        canvas.setPen(QPen(Qt::black, 1));
        for (int64_t r = 0; r < rows; ++r)
            for (int64_t c = 0; c < columns; ++c) {
                // Skipped labels are pale yellow, those from the first printed one on are pale
                // blue.
                canvas.setBrush(r * columns + c < start ? QColor(255, 255, 204)
                                                        : QColor(204, 255, 255));
                canvas.drawRect(static_cast<int>(px + ml + c * (al + gh)),
                                static_cast<int>(py + mt + r * (hl + gv)), al, hl);
            }
    }
    // The painter has to let go of the image before the widget draws from it.
    canvas.end();
    fUi->paintLab->update();
}

// Tests against the measures of the last Draw. Each cell counts with the gap after it, so the gaps
// belong to the block as well.
bool TfLabelling::InLabelBlock(QPoint aPos) const {
    const int64_t left = px + ml;
    const int64_t top = py + mt;
    return aPos.x() >= left && aPos.x() <= left + fUi->seColumns->GetValInt64() * (al + gh) &&
           aPos.y() >= top && aPos.y() <= top + fUi->seRows->GetValInt64() * (hl + gv);
}

// Makes the clicked label the first one to print. The sums are tested because they are divisors
// and become 0 when labels are too small to show. With px 47, ml 10, al 40 and gh 5, a click at x
// = 150 gives 93 / 45 + 1 = 3; a click in a gap counts for the label to its left.
void TfLabelling::paintLabMouseDown(QPoint aPos) {
    if (!InLabelBlock(aPos) || al + gh <= 0 || hl + gv <= 0) return;
    fUi->edFirstCol->SetValInt64((aPos.x() - px - ml) / (al + gh) + 1);
    fUi->edFirstRow->SetValInt64((aPos.y() - py - mt) / (hl + gv) + 1);
}

// The hand appears where paintLabMouseDown takes a click, as both ask InLabelBlock.
void TfLabelling::paintLabMouseMove(QPoint aPos) {
    fUi->paintLab->setCursor(InLabelBlock(aPos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace qdx::vcl
