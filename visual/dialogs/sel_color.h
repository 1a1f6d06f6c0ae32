#pragma once

// A colour with its alpha: the system colour dialog picks red, green and blue (it opens as soon
// as this dialog shows, and again on a click on the swatch), the alpha field the opacity.

#include "runtime/core/colors.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QSpinBox;
class QColorDialog;

namespace Ui {
class fSelColor;
}

namespace qdx::vcl {

class TfSelColor : public QDialog {
    Q_OBJECT
public:
    explicit TfSelColor(QWidget* aParent = nullptr);
    ~TfSelColor() override;

    void Ini(TAlphaColor aColor);
    // The result, read after OK.
    TAlphaColor AColor() const { return fColor; }

    QSpinBox* seAlpha() const;
    QPushButton* butOK() const;
    QWidget* paintColor() const;

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void PickColor();
    void seAlphaChange(int aValue);
    void paintColorPaint();

    std::unique_ptr<Ui::fSelColor> fUi;
    TAlphaColor fColor = 0xFF000000;
    bool fIntro = false;
};

} // namespace qdx::vcl
