/*
 * Shows a label page by page in a dialog and lets the user print or export it. Ini binds the
 * label, checks its data and opens page 1; after that the navigation buttons go through GoToPage,
 * which moves the label, redraws the preview control and refreshes the buttons and page display.
 * The current page is not stored here but read from the label's print info, which navigation,
 * printing and export share. Print and export jobs report their end through the label's signals,
 * and two flags tell whether this window started the job. The label is held by a guarded pointer,
 * so handlers test it before use.
 */
#include "visual/preview/preview_window.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "ui_preview_window.h"
#include "visual/component/label_vcl.h"
#include "visual/controls/spin_edit_float.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/dialogs/file_filter.h"
#include "visual/preview/preview.h"
#include "visual/print/print_thread.h"
#include "visual/print/printer_setup.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace qdx::vcl {

namespace {

// A failure of the label reached from a click is shown, never thrown into the event loop.
template <typename F> void ShowingErrors(QWidget* aParent, F&& aAction) {
    CatchAtEdge(aParent, std::forward<F>(aAction));
}

// The printer the label's print settings name, for the print dialog to start with.
void PresetPrinter(QPrinter& aPrinter, const TQDXLabelVCL& aLabel) {
    // The index counts in the order of availablePrinters, as ChosenPrinter writes it. With three
    // printers, 0 to 2 pick a queue, while -1 or 3 fall through to PDF output if the label has a
    // PDF file name. Failing both, the QPrinter keeps its defaults.
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    const int32_t index = aLabel.PrintInfo()->PrinterIndex();
    if (index >= 0 && index < printers.size()) {
        aPrinter.setPrinterName(printers.at(index).printerName());
    } else if (!aLabel.PdfFileName().isEmpty()) {
        aPrinter.setOutputFormat(QPrinter::PdfFormat);
        aPrinter.setOutputFileName(aLabel.PdfFileName());
    }
}

// The dialog's choice as a printer index of the print settings: an installed queue by its
// place, printing to a file as Qt's PDF printer into that file.
int32_t ChosenPrinter(const QPrinter& aPrinter, TQDXLabelVCL& aLabel) {
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    // PDF is stored as the index one past the last queue: 3 when three printers are installed.
    // PresetPrinter finds that out of range and so comes back to the PDF file name kept here. An
    // empty output name leaves the label's earlier one in place.
    if (aPrinter.outputFormat() == QPrinter::PdfFormat) {
        if (!aPrinter.outputFileName().isEmpty()) aLabel.SetPdfFileName(aPrinter.outputFileName());
        return static_cast<int32_t>(printers.size());
    }
    for (qsizetype i = 0; i < printers.size(); ++i)
        if (printers.at(i).printerName() == aPrinter.printerName()) return static_cast<int32_t>(i);
    // A printer name that matches no installed queue leaves the stored index unchanged.
    return aLabel.PrintInfo()->PrinterIndex();
}

} // namespace

// Builds the controls without a label. The menu entries have no text and there is no preview
// control until Ini runs. Menu and save dialog are children of the window, which deletes them.
TfPreview::TfPreview(QWidget* aParent) : QDialog(aParent), fUi(std::make_unique<Ui::fPreview>()) {
    fUi->setupUi(this);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    QFont pageFont(QStringLiteral("Tahoma"));
    pageFont.setPixelSize(16);
    pageFont.setBold(true);
    fUi->edNumPage->setFont(pageFont);
    // In Qt a style sheet takes precedence over the palette, so any set by the form is cleared
    // before the text colour is set.
    fUi->edNumPage->setStyleSheet({});
    QPalette pagePalette = fUi->edNumPage->palette();
    pagePalette.setColor(QPalette::Text, QColor(0, 128, 192));
    fUi->edNumPage->setPalette(pagePalette);

    fPopSave = new QMenu(this);
    fSavePDF = fPopSave->addAction(QString());
    fSaveXPS = fPopSave->addAction(QString());
    fSavePNG = fPopSave->addAction(QString());
    fSaveJPEG = fPopSave->addAction(QString());
    fSaveGIF = fPopSave->addAction(QString());
    fUi->butSave->setMenu(fPopSave);

    // The range set here, 10 to 100 without decimals, fits the integer that SaveAs narrows to 16
    // bits.
    fUi->seQuality->SetDigits(0);
    fUi->seQuality->SetMinValue(10);
    fUi->seQuality->SetMaxValue(100);
    fUi->seQuality->SetIncrement(5);
    fUi->sfScale->SetDigits(2);
    fUi->sfScale->SetMinValue(0.2L);
    fUi->sfScale->SetMaxValue(5);
    fUi->sfScale->SetIncrement(0.05L);

    // One dialog serves all the export formats; SaveAs sets its suffix and filter before each
    // showing.
    fSaveDialog = new QFileDialog(this);
    fSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    fSaveDialog->setFileMode(QFileDialog::AnyFile);
    fSaveDialog->setOption(QFileDialog::DontUseNativeDialog);
    SetIcons();

    connect(fUi->butFirst, &QToolButton::clicked, this, &TfPreview::butFirstClick);
    connect(fUi->butPrior, &QToolButton::clicked, this, &TfPreview::butPriorClick);
    connect(fUi->butNext, &QToolButton::clicked, this, &TfPreview::butNextClick);
    connect(fUi->butLast, &QToolButton::clicked, this, &TfPreview::butLastClick);
    connect(fUi->pageFull, &QToolButton::clicked, this, &TfPreview::pageFullClick);
    connect(fUi->pageWidth, &QToolButton::clicked, this, &TfPreview::pageWidthClick);
    connect(fUi->butPrint, &QToolButton::clicked, this, &TfPreview::butPrintClick);
    connect(fUi->butClose, &QToolButton::clicked, this, &TfPreview::butCloseClick);
    connect(fSavePDF, &QAction::triggered, this, &TfPreview::savePDFClick);
    connect(fSaveXPS, &QAction::triggered, this, &TfPreview::saveXPSClick);
    connect(fSavePNG, &QAction::triggered, this, &TfPreview::savePNGClick);
    connect(fSaveJPEG, &QAction::triggered, this, &TfPreview::saveJPEGClick);
    connect(fSaveGIF, &QAction::triggered, this, &TfPreview::saveGIFClick);
}

// Defined here because the unique_ptr needs the complete Ui::fPreview to delete it, and the header
// only declares that type.
TfPreview::~TfPreview() = default;

QToolButton* TfPreview::butFirst() const {
    return fUi->butFirst;
}
QToolButton* TfPreview::butPrior() const {
    return fUi->butPrior;
}
QToolButton* TfPreview::butNext() const {
    return fUi->butNext;
}
QToolButton* TfPreview::butLast() const {
    return fUi->butLast;
}
QToolButton* TfPreview::pageFull() const {
    return fUi->pageFull;
}
QToolButton* TfPreview::pageWidth() const {
    return fUi->pageWidth;
}
QToolButton* TfPreview::butPrint() const {
    return fUi->butPrint;
}
QToolButton* TfPreview::butSave() const {
    return fUi->butSave;
}
QToolButton* TfPreview::butClose() const {
    return fUi->butClose;
}
QLineEdit* TfPreview::edNumPage() const {
    return fUi->edNumPage;
}
TQDXSpinEditFloat* TfPreview::seQuality() const {
    return fUi->seQuality;
}
TQDXSpinEditFloat* TfPreview::sfScale() const {
    return fUi->sfScale;
}
QCheckBox* TfPreview::ckFit() const {
    return fUi->ckFit;
}
QCheckBox* TfPreview::ckTransparent() const {
    return fUi->ckTransparent;
}

void TfPreview::SetIcons() {
    const auto icon = [this](QStyle::StandardPixmap aPixmap) {
        return style()->standardIcon(aPixmap, nullptr, this);
    };
    fUi->butFirst->setIcon(icon(QStyle::SP_MediaSkipBackward));
    fUi->butPrior->setIcon(icon(QStyle::SP_MediaSeekBackward));
    fUi->butNext->setIcon(icon(QStyle::SP_MediaSeekForward));
    fUi->butLast->setIcon(icon(QStyle::SP_MediaSkipForward));
    fUi->pageFull->setIcon(icon(QStyle::SP_TitleBarMaxButton));
    fUi->pageWidth->setIcon(icon(QStyle::SP_ToolBarHorizontalExtensionButton));
    // The desktop theme may have no print icon; the style's file icon then takes its place.
    fUi->butPrint->setIcon(
        QIcon::fromTheme(QStringLiteral("document-print"), icon(QStyle::SP_FileIcon)));
    fUi->butSave->setIcon(icon(QStyle::SP_DialogSaveButton));
    fUi->butClose->setIcon(icon(QStyle::SP_DialogCloseButton));
}

// Fills in the texts from the message catalogue. It needs the menu actions, which the constructor
// creates.
void TfPreview::FillLanguage() {
    fUi->sfScale->setToolTip(TQDXMsg::GetDialogsValue(QStringLiteral("ScaleExp")));
    fUi->ckFit->setToolTip(TQDXMsg::GetDialogsValue(QStringLiteral("FitExp")));
    fUi->ckFit->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Fit")));
    fUi->seQuality->setToolTip(TQDXMsg::GetDialogsValue(QStringLiteral("Quality")));
    // The caption and the tooltip share a key but come from different parts of the catalogue.
    fUi->ckTransparent->setText(TQDXMsg::GetPropValue(QStringLiteral("Transparent")));
    fUi->ckTransparent->setToolTip(TQDXMsg::GetDialogsValue(QStringLiteral("Transparent")));
    fSavePDF->setText(TQDXMsg::GetDialogsValue(QStringLiteral("SavePdf")));
    fSaveXPS->setText(TQDXMsg::GetDialogsValue(QStringLiteral("SaveXps")));
    fSavePNG->setText(TQDXMsg::GetDialogsValue(QStringLiteral("SavePng")));
    fSaveJPEG->setText(TQDXMsg::GetDialogsValue(QStringLiteral("SaveJpeg")));
    fSaveGIF->setText(TQDXMsg::GetDialogsValue(QStringLiteral("SaveGif")));
}

// A null label is accepted: the window then opens empty, and the handlers that need a label or a
// preview control return at once. A second call with a label would add another preview control and
// connect the signals again.
bool TfPreview::Ini(TQDXLabelVCL* aLabel) {
    fLabel = aLabel;
    fRestorePage = 1;
    fRestoreAfterPrint = false;
    fRefused = false;
    if (aLabel == nullptr) return true;
    // A design the runs refuse (labels beyond the paper, a data source that fails its check) is
    // refused here as it is everywhere: the user reads why, the window stays shut and the host's
    // call returns.
    try {
        aLabel->CheckPrintData();
    } catch (...) {
        fRefused = true;
        // The warning hangs on the parent widget, since this window is not shown yet and will not
        // be.
        ShowWarning(parentWidget(), PrintErrorText(std::current_exception()));
        return false;
    }
    // Connected to this window: the connections end with it, and a job that ends after the
    // window closed reaches only the label's own handlers.
    connect(aLabel, &TQDXLabelVCL::PrintFinished, this, [this] { RestorePreviewPage(); });
    connect(aLabel, &TQDXLabelVCL::ExportFinished, this, &TfPreview::ExportEnded);
    setWindowTitle(aLabel->Measure()->LabelName());
    // The fit option is offered only for a label with no fill type, no value lists and no
    // questions. SaveAs reads the box even while it is hidden.
    fUi->ckFit->setVisible(aLabel->PrintInfo()->FillType() == TQDXFillType::ftNone &&
                           !aLabel->Data()->HasList() && !aLabel->Data()->HasQuest());
    FillLanguage();
    fPrev = new TQDXPreview(this);
    layout()->addWidget(fPrev);
    // The preview control must exist and know its label before butFirstClick, because GoToPage
    // draws through fPrev without testing it.
    fPrev->SetLabel(aLabel);
    fUi->sfScale->SetValue(1.0L);
    fUi->seQuality->SetValue(100);
    butFirstClick();
    return true;
}

// A host that ignores Ini's result still gets Rejected, without entering the modal loop.
int TfPreview::exec() {
    return fRefused ? QDialog::Rejected : QDialog::exec();
}

// QDialog's show and open come through this virtual method too, so a refused window stays hidden
// however it is opened. Hiding is passed on unchanged.
void TfPreview::setVisible(bool aVisible) {
    QDialog::setVisible(aVisible && !fRefused);
}

int32_t TfPreview::CurrentPage() const {
    return fLabel ? fLabel->PrintInfo()->CurrentPage() : 1;
}

// Does not limit aPage itself; it relies on CheckNavigation having disabled the buttons that would
// lead outside the run. Move and redraw are guarded separately, so that after a failed move the
// preview and buttons are still brought in line with the page the label stands on.
void TfPreview::GoToPage(int32_t aPage) {
    if (!fLabel) return;
    ShowingErrors(this, [&] { fLabel->GoToPage(aPage, true, true); });
    ShowingErrors(this, [&] { fPrev->Draw(); });
    CheckNavigation();
}

void TfPreview::butFirstClick() {
    GoToPage(1);
}

void TfPreview::butPriorClick() {
    GoToPage(CurrentPage() - 1);
}

void TfPreview::butNextClick() {
    GoToPage(CurrentPage() + 1);
}

// The page count is read at the click, so a count changed since the last navigation is taken into
// account.
void TfPreview::butLastClick() {
    if (fLabel) GoToPage(fLabel->PrintInfo()->PagesToPrint());
}

// Sets buttons and display from the label's state. On page 3 of 5 all four buttons work and the
// display reads "3 / 5"; on page 5 next and last are disabled. A single page disables all four and
// makes the display read-only.
void TfPreview::CheckNavigation() {
    if (!fLabel) return;
    const int32_t pages = fLabel->PrintInfo()->PagesToPrint();
    const int32_t page = CurrentPage();
    QLineEdit& display = *fUi->edNumPage;
    if (pages == 1) {
        for (QToolButton* button : {fUi->butFirst, fUi->butPrior, fUi->butNext, fUi->butLast})
            button->setEnabled(false);
        display.setText(QStringLiteral("1 / 1"));
        display.setReadOnly(true);
        return;
    }
    fUi->butFirst->setEnabled(page > 1);
    fUi->butPrior->setEnabled(page > 1);
    fUi->butNext->setEnabled(page < pages);
    fUi->butLast->setEnabled(page < pages);
    display.setText(QString::number(page) + QStringLiteral(" / ") + QString::number(pages));
    display.setReadOnly(false);
}

void TfPreview::pageFullClick() {
    if (fPrev) fPrev->SetViewType(TQDXViewType::vtFitPage);
}

void TfPreview::pageWidthClick() {
    if (fPrev) fPrev->SetViewType(TQDXViewType::vtFitWidth);
}

// Asks for a printer through the system dialog, stores the choice in the label's print settings
// and starts the job. The QPrinter here only carries the choice; the label's Print takes no
// printer.
void TfPreview::butPrintClick() {
    if (!fLabel) return;
    // With no printer installed, a PDF file name is the only possible target, so without one there
    // is nothing to offer.
    if (PrinterCount() == 0 && fLabel->PdfFileName().isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             TQDXMsg::GetErrorValue(QStringLiteral("NothingToPrint")));
        return;
    }
    // The page is noted before the dialog opens and kept to at least 1, the lowest page
    // RestorePreviewPage goes back to.
    const int32_t noted = std::max(CurrentPage(), 1);
    QPrinter printer(QPrinter::HighResolution);
    PresetPrinter(printer, *fLabel);
    QPrintDialog dialog(&printer, this);
    // The dialog runs its own event loop, in which the label may be destroyed, hence the second
    // test.
    if (dialog.exec() != QDialog::Accepted || !fLabel) return;
    // Page and flag are set before Print, so that a PrintFinished sent during that call already
    // finds them.
    fRestorePage = noted;
    fRestoreAfterPrint = true;
    fLabel->PrintInfo()->SetPrinterIndex(ChosenPrinter(printer, *fLabel));
    ShowingErrors(this, [&] { fLabel->Print(); });
}

// Runs on each PrintFinished of the label, but acts only for a job started by butPrintClick;
// otherwise the flag is clear. Clearing it first makes one job restore the page once.
void TfPreview::RestorePreviewPage() {
    if (!fRestoreAfterPrint) return;
    fRestoreAfterPrint = false;
    if (!fLabel) return;
    TQDXLabelVCL& label = *fLabel;
    // The print advanced the data and paging: check again from the start.
    try {
        label.CheckPrintData();
    } catch (const EQDXError&) {
        // When the check refuses the data, the preview is left as it stands and nothing is shown.
        return;
    }
    const int32_t pages = label.PrintInfo()->PagesToPrint();
    // std::clamp needs an upper bound not below the lower one, so a run without pages leaves here.
    // If page 7 was noted and only 4 pages remain, page 4 is shown.
    if (pages <= 0) return;
    fRestorePage = std::clamp(fRestorePage, 1, pages);
    ShowingErrors(this, [&] { label.GoToPage(fRestorePage, true, false); });
    ShowingErrors(this, [&] { fPrev->Draw(); });
    CheckNavigation();
}

// Common path of the save actions: ask for a file, then hand the current page and the option
// controls' values to the label. The label is tested again after the dialog, as in butPrintClick.
void TfPreview::SaveAs(TQDXExport aType, const QString& aExtension, const QString& aFilterKey) {
    if (!fLabel) return;
    fSaveDialog->setDefaultSuffix(aExtension);
    fSaveDialog->setNameFilter(FileDialogFilter(TQDXMsg::GetDialogsValue(aFilterKey)));
    fSaveDialog->setDefaultSuffix(aExtension);
    if (fSaveDialog->exec() != QDialog::Accepted || !fLabel) return;
    // value(0) gives an empty name for an empty selection instead of failing.
    const QString file = fSaveDialog->selectedFiles().value(0);
    if (file.isEmpty()) return;
    ShowingErrors(this, [&] {
        fLabel->ExportDoc(aType, file, CurrentPage(), static_cast<float>(fUi->sfScale->Value()),
                          static_cast<uint16_t>(fUi->seQuality->AsInteger()), false,
                          fUi->ckTransparent->isChecked(), fUi->ckFit->isChecked());
        // Reached only if ExportDoc did not throw. A failure thrown there is handled by
        // ShowingErrors and leaves the flag clear.
        fExporting = true;
    });
}

// A successful export ends silently; a failed one shows the text the label sent with the signal.
void TfPreview::ExportEnded(bool aOk, const QString& aError) {
    if (!fExporting) return;
    fExporting = false;
    if (!aOk) QMessageBox::warning(this, windowTitle(), aError);
}

// The save handlers differ only in export type, file suffix and filter key.
void TfPreview::savePDFClick() {
    SaveAs(TQDXExport::exPDF, QStringLiteral("pdf"), QStringLiteral("FilterPdf"));
}

void TfPreview::saveXPSClick() {
    SaveAs(TQDXExport::exXPS, QStringLiteral("xps"), QStringLiteral("FilterXps"));
}

void TfPreview::savePNGClick() {
    SaveAs(TQDXExport::exPNG, QStringLiteral("png"), QStringLiteral("FilterPng"));
}

void TfPreview::saveJPEGClick() {
    SaveAs(TQDXExport::exJPEG, QStringLiteral("jpeg"), QStringLiteral("FilterJpeg"));
}

void TfPreview::saveGIFClick() {
    SaveAs(TQDXExport::exGIF, QStringLiteral("gif"), QStringLiteral("FilterGif"));
}

void TfPreview::butCloseClick() {
    close();
}

} // namespace qdx::vcl
