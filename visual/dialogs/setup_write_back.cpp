#include "visual/dialogs/setup_write_back.h"

#include "runtime/core/papers.h"
#include "runtime/data/data.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "visual/dialogs/drawing_dialog.h"
#include "visual/dialogs/labelling_dialog.h"

#include "ui_drawing_dialog.h"
#include "ui_labelling_dialog.h"

namespace qdx::vcl {

namespace {

TPrinterOrientation ChosenOrientation(const QRadioButton& aPortrait) {
    return aPortrait.isChecked() ? TPrinterOrientation::poPortrait
                                 : TPrinterOrientation::poLandscape;
}

// The paper table's entry chosen in aPapers, by its row; nothing chosen leaves the name.
void ApplyChosenPaper(TQDXMeasure& aSheet, const QComboBox& aPapers) {
    const int row = aPapers.currentIndex();
    if (row >= 0 && row < QDxPaperCount) aSheet.SetPaperName(QDxPapers[row].name);
}

} // namespace

void WriteBackLabelling(TQDXBaseLabel& aLabel, const TfLabelling& aDialog) {
    const Ui::fLabelling& ui = aDialog.Form();
    TQDXMeasure& sheet = *aLabel.Measure();
    TQDXBasePrintInfo& print = *aLabel.PrintInfo();
    TQDXData& data = *aLabel.Data();
    sheet.SetContinousPaper(ui.cbContinousPaper->isChecked());
    sheet.SetLabelName(ui.edName->text());
    print.SetOrientation(ChosenOrientation(*ui.RaBuVer));
    // A new paper name sets the table's upright size: the sizes the dialog shows come after it.
    ApplyChosenPaper(sheet, *ui.cbPapers);
    sheet.SetWidth(static_cast<float>(ui.seWidth->Value()));
    sheet.SetHeight(static_cast<float>(ui.seHeight->Value()));
    sheet.SetPaperWidth(static_cast<float>(ui.sePaperWidth->Value()));
    sheet.SetPaperHeight(static_cast<float>(ui.sePaperHeight->Value()));
    // Written back the way the dialog reads them: the horizontal gap lies between columns.
    sheet.SetDiHor(static_cast<float>(ui.seGapX->Value()));
    sheet.SetDiVer(static_cast<float>(ui.seGapY->Value()));
    sheet.SetMarLeft(static_cast<float>(ui.seMargLeft->Value()));
    sheet.SetMarTop(static_cast<float>(ui.seMargTop->Value()));
    sheet.SetNuHor(static_cast<int32_t>(ui.seRows->GetValInt64()));
    sheet.SetNuVer(static_cast<int32_t>(ui.seColumns->GetValInt64()));
    print.SetLabs(static_cast<int32_t>(ui.edNumLabs->GetValInt64()));
    print.SetFirstRow(static_cast<int32_t>(ui.edFirstRow->GetValInt64()));
    print.SetFirstCol(static_cast<int32_t>(ui.edFirstCol->GetValInt64()));
    print.SetRepetition(static_cast<int32_t>(ui.edRepetition->GetValInt64()));
    data.SetDataSel(ui.cbData->currentText());
    data.SetFieldRepeat(ui.cbFieldRepeat->currentText());
    data.SetLinkData(ui.ckLinkData->isChecked());
    data.SetSaveJson(ui.ckSaveJson->isChecked());
}

void WriteBackDrawing(TQDXBaseLabel& aLabel, const TfDrawing& aDialog) {
    const Ui::fDrawing& ui = aDialog.Form();
    TQDXMeasure& sheet = *aLabel.Measure();
    sheet.SetContinousPaper(true);
    sheet.SetLabelName(ui.edName->text());
    aLabel.PrintInfo()->SetOrientation(ChosenOrientation(*ui.RaBuVer));
    sheet.SetDrawScale(static_cast<int32_t>(ui.seScale->GetValInt64()));
    // A new paper name sets the table's upright size: the sizes the dialog shows come after it.
    ApplyChosenPaper(sheet, *ui.cbPapers);
    sheet.SetPaperWidth(static_cast<float>(ui.sePaperWidth->Value()));
    sheet.SetPaperHeight(static_cast<float>(ui.sePaperHeight->Value()));
    sheet.SetTitle(ui.edTitle->text());
    sheet.SetAuthor(ui.edAuthor->text());
    sheet.SetDate(ui.edDate->text());
    sheet.SetPromoter(ui.edPromoter->text());
    sheet.SetNote(ui.memNote->toPlainText());
    sheet.SetProject(ui.edProject->text());
}

} // namespace qdx::vcl
