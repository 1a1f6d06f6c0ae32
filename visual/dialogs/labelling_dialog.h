#pragma once

// The setup of a labelling document: label size, gaps, margins, rows and columns, paper and
// orientation, continuous paper, what is printed from which cell, the counters and the data
// source. Sheet, paper, print and data-selection choices stay in the controls for the opener to
// write back when the dialog is accepted; counters, the CSV source and its field types, the
// JSON text, value lists and questions reach the document at once, whatever the dialog ends
// with. A sketch of the sheet follows every change.

#include "visual/dialogs/paper_choice.h"

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <memory>

namespace Ui {
class fLabelling;
}

namespace qdx {
class TQDXBaseLabel;
class TQDXCounter;
} // namespace qdx

namespace qdx::vcl {

class TfLabelling : public QDialog {
    Q_OBJECT
public:
    explicit TfLabelling(QWidget* aParent = nullptr);
    ~TfLabelling() override;

    void Ini(TQDXBaseLabel* aLabel);
    // The form's controls, for the opener to read back.
    const Ui::fLabelling& Form() const { return *fUi; }
    // The sheet sketch as last drawn.
    const QImage& Sketch() const { return fBmp; }
    void done(int aResult) override;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // labelling_dialog.cpp: sheet, paper, continuous paper and the sketch.
    void FormCreate();
    // FormCreate's steps: the number fields' units and ranges, then their change handlers.
    void SetUpFieldRanges();
    void WireFieldEdits();
    // Ok: the number fields, the name and the grid on the paper are checked first.
    void butOKClick();
    // Why the grid of labels does not fit the paper; empty when it does.
    QString GridBeyondPaper() const;
    void FillLanguage();
    void PageLabChange();
    void cbPapersChange();
    TPaperControls Paper() const;
    void RaBuVerClick();
    void cbContinousPaperClick();
    void CheckContinuous();
    void seWidthChange();
    void seHeightChange();
    void sePaperWidthChange();
    void sePaperHeightChange();
    // Copies aFrom to aTo while continuous paper is on, then redraws.
    void Mirror(const TQDXSpinEditFloat& aFrom, TQDXSpinEditFloat& aTo);
    void seRowsChange();
    void RedrawChange();
    void Draw();
    void paintLabMouseDown(QPoint aPos);
    void paintLabMouseMove(QPoint aPos);
    bool InLabelBlock(QPoint aPos) const;

    // labelling_counters.cpp
    void FillCounterList();
    void ShowCounter();
    TQDXCounter* ShownCounter() const;
    void EdCounterNameChange();
    void CheckSaveCounter();
    void ListBoxCountersClick();
    void butAddCounterClick();
    void butSaveCounterClick();
    void butDeleteCounterClick();

    // labelling_data.cpp
    void FillData();
    void FillFieldRepeat();
    void FillCsvFields();
    void cbDataChange();
    void sgFieldsSelectCell(int aRow, int aColumn);
    void cbFieldTypesChange();
    void cbFieldTypesExit();
    void butEdCsvFileRightButtonClick();
    void butCheckCsvClick();
    void butJsonClick();
    void butListValClick();
    void butAskListClick();

    std::unique_ptr<Ui::fLabelling> fUi;
    TQDXBaseLabel* fLabel = nullptr;
    bool fIntro = false;
    bool fNeedSaveCounter = false;
    // The list row whose counter the counter fields show; -1 for none.
    int fShownCounter = -1;
    bool fLandscape = false;
    QImage fBmp;
    int32_t avWidth = 0;
    int32_t avHeight = 0;
    int32_t dw = 0;
    int32_t dh = 0;
    int32_t px = 0;
    int32_t py = 0;
    int32_t ml = 0;
    int32_t mt = 0;
    int32_t al = 0;
    int32_t hl = 0;
    int32_t gh = 0;
    int32_t gv = 0;
};

} // namespace qdx::vcl
