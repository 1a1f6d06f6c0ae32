#pragma once

// The modal print-preview window of a label: the preview control over the client area under a
// tool bar with page navigation, the two fit modes, printing through the system's print dialog,
// and saving the page shown as PDF, XPS, PNG, JPEG or GIF. After a print it returns to the page
// it showed, once the label reports the job's end.

#include "runtime/model/document_types.h"

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QFileDialog;
class QLineEdit;
class QMenu;
class QToolButton;

namespace Ui {
class fPreview;
}

namespace qdx::vcl {

class TQDXLabelVCL;
class TQDXPreview;
class TQDXSpinEditFloat;

class TfPreview : public QDialog {
    Q_OBJECT
public:
    explicit TfPreview(QWidget* aParent = nullptr);
    ~TfPreview() override;

    // Readies the window for aLabel: checks its print data (asking the design's questions),
    // binds the preview control and shows page 1. Called once, before the window shows. False
    // when the check refuses the design: the user was told why, and the window does not show.
    bool Ini(TQDXLabelVCL* aLabel);
    int exec() override;
    void setVisible(bool aVisible) override;

    TQDXPreview* Preview() const { return fPrev; }
    QFileDialog* SaveDialog() const { return fSaveDialog; }
    QToolButton* butFirst() const;
    QToolButton* butPrior() const;
    QToolButton* butNext() const;
    QToolButton* butLast() const;
    QToolButton* pageFull() const;
    QToolButton* pageWidth() const;
    QToolButton* butPrint() const;
    QToolButton* butSave() const;
    QToolButton* butClose() const;
    QLineEdit* edNumPage() const;
    TQDXSpinEditFloat* seQuality() const;
    TQDXSpinEditFloat* sfScale() const;
    QCheckBox* ckFit() const;
    QCheckBox* ckTransparent() const;
    QAction* savePDF() const { return fSavePDF; }
    QAction* saveXPS() const { return fSaveXPS; }
    QAction* savePNG() const { return fSavePNG; }
    QAction* saveJPEG() const { return fSaveJPEG; }
    QAction* saveGIF() const { return fSaveGIF; }

    void butFirstClick();
    void butPriorClick();
    void butNextClick();
    void butLastClick();
    void pageFullClick();
    void pageWidthClick();
    void butPrintClick();
    void savePDFClick();
    void saveXPSClick();
    void savePNGClick();
    void saveJPEGClick();
    void saveGIFClick();
    void butCloseClick();

private:
    void GoToPage(int32_t aPage);
    void CheckNavigation();
    void FillLanguage();
    void SetIcons();
    // The label's print job has ended: back to the page shown when it started.
    void RestorePreviewPage();
    // aFilterKey names the file filter in the message catalogue.
    void SaveAs(TQDXExport aType, const QString& aExtension, const QString& aFilterKey);
    void ExportEnded(bool aOk, const QString& aError);
    int32_t CurrentPage() const;

    std::unique_ptr<Ui::fPreview> fUi;
    // The label may go while the window is open; its signals' connections go with it.
    QPointer<TQDXLabelVCL> fLabel;
    TQDXPreview* fPrev = nullptr;
    QFileDialog* fSaveDialog = nullptr;
    QMenu* fPopSave = nullptr;
    QAction* fSavePDF = nullptr;
    QAction* fSaveXPS = nullptr;
    QAction* fSavePNG = nullptr;
    QAction* fSaveJPEG = nullptr;
    QAction* fSaveGIF = nullptr;
    int32_t fRestorePage = 1;
    bool fRestoreAfterPrint = false;
    // An export started here is reported here; others belong to whoever started them.
    bool fExporting = false;
    // Ini refused the label.
    bool fRefused = false;
};

} // namespace qdx::vcl
