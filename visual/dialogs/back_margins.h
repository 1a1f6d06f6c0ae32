#pragma once

// The four margins of a layer's background picture, in the document's display units. The
// caller reads the four fields after OK.

#include <QDialog>
#include <memory>

namespace Ui {
class fBackMargins;
}

namespace qdx::vcl {

class TQDXLabelVCL;
class TQDXSpinEditFloat;

class TfBackMargins : public QDialog {
    Q_OBJECT
public:
    explicit TfBackMargins(QWidget* aParent = nullptr);
    ~TfBackMargins() override;

    void Ini(TQDXLabelVCL* aLabel, int aIdxLayer);

    TQDXSpinEditFloat* seMarginTop() const;
    TQDXSpinEditFloat* seMarginLeft() const;
    TQDXSpinEditFloat* seMarginBottom() const;
    TQDXSpinEditFloat* seMarginRight() const;

private:
    std::unique_ptr<Ui::fBackMargins> fUi;
};

} // namespace qdx::vcl
