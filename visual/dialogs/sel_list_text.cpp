/*
 * Offers the choices of a value list in a combo box. Ini gathers them through the label and hands
 * them to IniChoices, which fills the box and can also be called directly.
 */
#include "visual/dialogs/sel_list_text.h"

#include "runtime/core/msg.h"
#include "runtime/data/val_list.h"
#include "ui_sel_list_text.h"
#include "visual/component/label_vcl.h"

namespace qdx::vcl {

TfSelListText::TfSelListText(QWidget* aParent)
    : QDialog(aParent), fUi(std::make_unique<Ui::fSelListText>()) {
    fUi->setupUi(this);
    connect(fUi->butOK, &QPushButton::clicked, this, &QDialog::accept);
}

TfSelListText::~TfSelListText() = default;

void TfSelListText::Ini(TQDXLabelVCL* aLabel, const TQDValList& aList) {
    IniChoices(aList.Name(), aLabel->ListChoices(aList), aList.AnsText());
}

void TfSelListText::IniChoices(const QString& aListName, const QStringList& aChoices,
                               const QString& aCurrent) {
    fUi->cbListVal->clear();
    fUi->cbListVal->addItems(aChoices);
    const qsizetype current = aChoices.indexOf(aCurrent);
    // indexOf gives -1 for a text that is not offered, and qMax lifts that to the first row. An
    // empty list keeps -1, as it has no row 0 to select.
    fUi->cbListVal->setCurrentIndex(aChoices.isEmpty() ? -1 : static_cast<int>(qMax(current, 0)));
    fUi->labTitle->setText(aListName);
    setWindowTitle(TQDXMsg::GetDialogsValue(QStringLiteral("SelectText")));
    fUi->butOK->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Ok")));
}

QString TfSelListText::GetText() const {
    return fUi->cbListVal->currentText();
}

} // namespace qdx::vcl
