#pragma once

// The dimension styles of a drawing: pick the active style, rename, add and delete styles, set
// every property, and watch a fixed sample redrawn after each change. Changes go straight into
// the styles; there is no OK or Cancel.

#include "runtime/core/colors.h"
#include "visual/dialogs/dim_style_sample.h"

#include <QDialog>
#include <QImage>
#include <QPen>
#include <memory>

class QComboBox;
class QFrame;
class QLineEdit;
class QToolButton;

namespace Ui {
class fDimStls;
}

namespace qdx {
class TQDXDimStyle;
}

namespace qdx::vcl {

class TQDXLabelVCL;
class TQDXSpinEditFloat;

class TfDimStls : public QDialog {
    Q_OBJECT
public:
    explicit TfDimStls(QWidget* aParent = nullptr);
    ~TfDimStls() override;

    void Ini(TQDXLabelVCL* aLabel);

    // The sample as last drawn, and what it drew.
    const QImage& SampleImage() const { return fBmp; }
    const TDimSample& Sample() const { return fSample; }

    QComboBox* cbDimStyles() const;
    QComboBox* cbFontName() const;
    QComboBox* cbLineType() const;
    QComboBox* cbPosText() const;
    QComboBox* cbHeadType() const;
    QToolButton* seAddStyle() const;
    QToolButton* seDelStyle() const;
    QToolButton* SBColBold() const;
    QToolButton* SBColItalic() const;
    QLineEdit* edPrefix() const;
    QLineEdit* edFormat() const;
    QLineEdit* edSuffix() const;
    TQDXSpinEditFloat* seFontHeight() const;
    TQDXSpinEditFloat* seHeadSize() const;
    TQDXSpinEditFloat* seArrowOpen() const;
    TQDXSpinEditFloat* seExtSize() const;
    TQDXSpinEditFloat* seExtGap() const;
    TQDXSpinEditFloat* seDimBreak() const;
    TQDXSpinEditFloat* seDimPenWidth() const;
    TQDXSpinEditFloat* seExtPenWidth() const;
    QFrame* shDimColor() const;
    QWidget* paintLab() const;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TQDXDimStyle* Style() const;
    void FillLanguage();
    void FillFonts();
    void FillHeadTypes();
    void ShowStyle();
    void Draw();
    void SetSwatch(QFrame* aSwatch, TAlphaColor aColor);
    void SwatchMouseDown(QFrame* aSwatch);
    // The spin's value after the style's setter; shown back when the setter changed it.
    void SpinChange(TQDXSpinEditFloat* aSpin, long double aValue);
    // The constructor's steps: the spin edits' units and steps with the colour swatches, then
    // the controls that change the active style.
    void SetUpControls();
    void WireStyleEdits();
    void ShowSpin(TQDXSpinEditFloat* aSpin, float aValue);
    void cbDimStylesChange(const QString& aText);
    void cbDimStylesSelect(int aIndex);
    void seAddStyleClick();
    void seDelStyleClick();

    std::unique_ptr<Ui::fDimStls> fUi;
    TQDXLabelVCL* fLabel = nullptr;
    bool fIntro = false;
    bool fDrawing = true;
    QImage fBmp;
    QPen aP;
    TDimSample fSample;
};

} // namespace qdx::vcl
