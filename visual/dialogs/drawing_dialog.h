#pragma once

// The setup of a flowchart or a technical drawing: name, paper and orientation, drawing scale
// (drawings only) and the title-block texts. The dialog changes nothing in the document; the
// opener writes its controls back when it is accepted. While open it shows the area the paper
// covers at the chosen scale.

#include "visual/dialogs/paper_choice.h"

#include <QDialog>
#include <memory>

namespace Ui {
class fDrawing;
}

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

class TfDrawing : public QDialog {
    Q_OBJECT
public:
    explicit TfDrawing(QWidget* aParent = nullptr);
    ~TfDrawing() override;

    void Ini(TQDXBaseLabel* aLabel);
    // The form's controls, for the opener to read back.
    const Ui::fDrawing& Form() const { return *fUi; }

private:
    void FillLanguage();
    void cbPapersChange();
    // Ok: the number fields and the name are checked first.
    void butOKClick();
    void RaBuVerClick();
    void sePaperWidthChange();
    void seScaleChange();
    void ShowDrawArea();
    bool FlowChart() const;
    TPaperControls Paper() const;

    std::unique_ptr<Ui::fDrawing> fUi;
    TQDXBaseLabel* fLabel = nullptr;
    bool fIntro = false;
    bool fLandscape = false;
};

} // namespace qdx::vcl
