/*
 * Fills the setup form from a label's measure and print info and keeps the paper choice, the
 * orientation and the size fields in step. Ini has to run first, since it stores the label that
 * the other methods read. Edits then pass through the small handlers to ShowDrawArea, which works
 * out the covered area from the size fields and the scale. While code fills the controls, fIntro
 * is raised so that the signals this sets off do not run the paper handlers.
 */
#include "visual/dialogs/drawing_dialog.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "ui_drawing_dialog.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/dialogs/paper_choice.h"

#include <QLocale>

namespace qdx::vcl {

TfDrawing::TfDrawing(QWidget* aParent) : QDialog(aParent), fUi(std::make_unique<Ui::fDrawing>()) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    // Both size fields share one handler, because the area text is rebuilt from both whichever one
    // changed.
    for (TQDXSpinEditFloat* size : {fUi->sePaperWidth, fUi->sePaperHeight}) {
        size->SetDigits(2);
        size->SetIncrement(0.5L);
        connect(size, &TQDXSpinEditFloat::ValueTyped, this, &TfDrawing::sePaperWidthChange);
    }
    fUi->seScale->SetDigits(0);
    fUi->seScale->SetIncrement(1);
    // The scale is a whole number from 1 to 50000; at 1 the drawing area equals the paper.
    fUi->seScale->SetMinValue(1);
    fUi->seScale->SetMaxValue(50000);
    fUi->seScale->SetValInt64(1);
    connect(fUi->seScale, &TQDXSpinEditFloat::ValueTyped, this, &TfDrawing::seScaleChange);
    connect(fUi->cbPapers, &QComboBox::currentIndexChanged, this, &TfDrawing::cbPapersChange);
    // One button is enough: toggled fires for checking and unchecking alike, so it reports a turn
    // in either direction.
    connect(fUi->RaBuVer, &QRadioButton::toggled, this, &TfDrawing::RaBuVerClick);
    connect(fUi->butOK, &QPushButton::clicked, this, &TfDrawing::butOKClick);
    connect(fUi->butCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfDrawing::~TfDrawing() = default;

void TfDrawing::butOKClick() {
    if (!AcceptNumberFields(this)) return;
    // A name of blanks alone counts as empty. The warning carries the field's own caption, and
    // accept() is not reached, so the dialog stays open with the input intact.
    if (fUi->edName->text().trimmed().isEmpty()) {
        fUi->PageDrawing->setCurrentIndex(0);
        ShowWarning(this, fUi->labName->text() + QStringLiteral(": ") +
                              TQDXMsg::GetErrorValue(QStringLiteral("EmptyText")));
        fUi->edName->setFocus();
        return;
    }
    accept();
}

bool TfDrawing::FlowChart() const {
    // Valid only after Ini, as the label is read without a null test.
    return fLabel->EditorMode() == TQDXEditorMode::emFlowChart;
}

void TfDrawing::FillLanguage() {
    setWindowTitle(TQDXMsg::GetPropValue(QStringLiteral("Drawing")));
    const auto pro = [](const char* aName) { return TQDXMsg::GetPropValue(QLatin1String(aName)); };
    const auto dia = [](const char* aName) {
        return TQDXMsg::GetDialogsValue(QLatin1String(aName));
    };
    fUi->labName->setText(pro("DrawingName"));
    fUi->butOK->setText(dia("Ok"));
    fUi->butCancel->setText(dia("Cancel"));
    fUi->PageDrawing->setTabText(0, pro("Dimensions"));
    fUi->gbPaper->setTitle(pro("PaperSize") + QStringLiteral(" (mm)"));
    fUi->labPaperWidth->setText(pro("Width"));
    fUi->labPaperHeight->setText(pro("Height"));
    fUi->labScale->setText(pro("DrawingScale"));
    fUi->labAuthor->setText(dia("Author"));
    fUi->labPromoter->setText(dia("Promoter"));
    fUi->labDate->setText(dia("Date"));
    fUi->labTitle->setText(pro("Title"));
    fUi->labNote->setText(pro("Note"));
    fUi->labProject->setText(dia("Project"));
    fUi->RaBuVer->setText(pro("Vertical"));
    fUi->RaBuHor->setText(pro("Horizontal"));
    // The size fields hold millimetres in flowcharts and drawings whatever the document's unit.
    fUi->labUnitWidth->setText(SymUnit(TQDXUnits::unMM, true));
    fUi->labUnitHeight->setText(SymUnit(TQDXUnits::unMM, true));
}

void TfDrawing::Ini(TQDXBaseLabel* aLabel) {
    fLabel = aLabel;
    // From here until the paper list is filled, checking a radio button or choosing a paper would
    // otherwise run TurnPaper or ChoosePaper on half-filled controls.
    fIntro = true;
    FillLanguage();
    const TQDXMeasure& sheet = *fLabel->Measure();
    fUi->edName->setText(sheet.LabelName());
    fUi->edAuthor->setText(sheet.Author());
    fUi->edPromoter->setText(sheet.Promoter());
    fUi->edDate->setText(sheet.Date());
    fUi->edTitle->setText(sheet.Title());
    fUi->edProject->setText(sheet.Project());
    fUi->memNote->setPlainText(sheet.Note());
    fUi->sePaperWidth->SetValue(sheet.GetPaperWidth());
    fUi->sePaperHeight->SetValue(sheet.GetPaperHeight());
    // The flag is set before the button is checked; RaBuVerClick later hands it to TurnPaper.
    fLandscape = fLabel->PrintInfo()->Orientation() == TPrinterOrientation::poLandscape;
    (fLandscape ? fUi->RaBuHor : fUi->RaBuVer)->setChecked(true);
    const bool flowChart = FlowChart();
    fUi->seScale->setVisible(!flowChart);
    fUi->labScale->setVisible(!flowChart);
    fUi->labDrawArea->setVisible(!flowChart);
    if (!flowChart) fUi->seScale->SetValInt64(sheet.DrawScale());
    // Comes after sizes and orientation, because Paper() hands over those same controls.
    FillPapers(Paper(), sheet.PaperName());
    fIntro = false;
    // Called by hand, since the handlers were muted during the filling.
    ShowDrawArea();
}

TPaperControls TfDrawing::Paper() const {
    // Widgets cannot be copied, so the struct refers to the live controls and the paper functions
    // work on the form itself.
    return {*fUi->cbPapers, *fUi->RaBuHor, *fUi->sePaperWidth, *fUi->sePaperHeight};
}

void TfDrawing::cbPapersChange() {
    if (fIntro) return;
    fIntro = true;
    // The size fields hold millimetres here.
    ChoosePaper(Paper(), [](float aMM) { return aMM; });
    fIntro = false;
    ShowDrawArea();
}

void TfDrawing::RaBuVerClick() {
    if (fIntro) return;
    fIntro = true;
    const bool turned = TurnPaper(Paper(), fLandscape);
    fIntro = false;
    if (turned) ShowDrawArea();
}

void TfDrawing::sePaperWidthChange() {
    // Needs no fIntro test: ShowDrawArea only reads fields and writes a caption.
    ShowDrawArea();
}

void TfDrawing::seScaleChange() {
    if (!fIntro) ShowDrawArea();
}

void TfDrawing::ShowDrawArea() {
    // The null test must stay first, since FlowChart() dereferences the label.
    if (fLabel == nullptr || FlowChart()) return;
    const double scale = static_cast<double>(fUi->seScale->GetValInt64());
    const QString unit = SymUnit(fLabel->Units(), false);
    // Sizes are millimetres: every unit converts, inch and centimetre included.
    const auto length = [&](const TQDXSpinEditFloat& aSize) {
        // A paper width of 210 at scale 50 gives 10500 mm, which is then converted to the
        // document's unit and shown with two decimals in the user's locale.
        const double mm = static_cast<double>(aSize.GetValue()) * scale;
        return QLocale().toString(fLabel->GetValFromMM(static_cast<float>(mm)), 'f', 2) + u' ' +
               unit;
    };
    // Width first, as the fields stand above it.
    fUi->labDrawArea->setText(TQDXMsg::GetDialogsValue(QStringLiteral("DrawingArea")) +
                              QStringLiteral(": ") + length(*fUi->sePaperWidth) +
                              QStringLiteral(" x ") + length(*fUi->sePaperHeight));
}

} // namespace qdx::vcl
