/*
 * Lets the user edit the four picture margins of one layer, while nothing here writes to that
 * layer. The constructor prepares the number fields and buttons once; Ini then fills in the texts,
 * the unit and the layer's present margins, so it has to run before the dialog is shown. The
 * results stay in the fields, which the accessors hand out.
 */
#include "visual/dialogs/back_margins.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/model/layer.h"
#include "ui_back_margins.h"
#include "visual/component/label_vcl.h"

namespace qdx::vcl {

TfBackMargins::TfBackMargins(QWidget* aParent)
    : QDialog(aParent), fUi(std::make_unique<Ui::fBackMargins>()) {
    fUi->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    for (TQDXSpinEditFloat* edit :
         {fUi->seMarginTop, fUi->seMarginLeft, fUi->seMarginBottom, fUi->seMarginRight}) {
        // SetValue formats by Digits, so this comes before Ini fills the fields.
        edit->SetDigits(2);
        edit->SetIncrement(0.5L);
    }
    // The dialog stays open while a field refuses its text.
    connect(fUi->butOK, &QPushButton::clicked, this, [this] {
        if (AcceptNumberFields(this)) accept();
    });
    connect(fUi->butCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the unique_ptr needs the complete Ui::fBackMargins to delete it, and the
// header only declares that class.
TfBackMargins::~TfBackMargins() = default;

TQDXSpinEditFloat* TfBackMargins::seMarginTop() const {
    return fUi->seMarginTop;
}
TQDXSpinEditFloat* TfBackMargins::seMarginLeft() const {
    return fUi->seMarginLeft;
}
TQDXSpinEditFloat* TfBackMargins::seMarginBottom() const {
    return fUi->seMarginBottom;
}
TQDXSpinEditFloat* TfBackMargins::seMarginRight() const {
    return fUi->seMarginRight;
}

// Needs a non-null aLabel and the index of an existing layer.
void TfBackMargins::Ini(TQDXLabelVCL* aLabel, int aIdxLayer) {
    setWindowTitle(TQDXMsg::GetDialogsValue(QStringLiteral("BackMargins")));
    fUi->labTop->setText(TQDXMsg::GetPropValue(QStringLiteral("Top")));
    fUi->labLeft->setText(TQDXMsg::GetPropValue(QStringLiteral("Left")));
    fUi->labBottom->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Bottom")));
    fUi->labRight->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Right")));
    fUi->butOK->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Ok")));
    fUi->butCancel->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Cancel")));
    for (TQDXSpinEditFloat* margin :
         {fUi->seMarginTop, fUi->seMarginLeft, fUi->seMarginBottom, fUi->seMarginRight})
        margin->SetUnit(SymUnit(aLabel->Units(), true));
    // The margins are shown without conversion, so the getters' numbers must already be in the
    // unit set above.
    const TQDXLayer* layer = aLabel->GetLayer(aIdxLayer);
    fUi->seMarginTop->SetValue(layer->GetImgMarTop());
    fUi->seMarginLeft->SetValue(layer->GetImgMarLeft());
    fUi->seMarginBottom->SetValue(layer->GetImgMarBottom());
    fUi->seMarginRight->SetValue(layer->GetImgMarRight());
}

} // namespace qdx::vcl
