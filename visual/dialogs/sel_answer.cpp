/*
 * Edits one answer with either a number edit or a pair of date and time edits. Ini picks the
 * editor from the field's ask type and loads the stored answer into it; the getters read the
 * editors back and leave the field alone. Ini therefore has to run before the user sees the
 * dialog, and the getter called afterwards has to suit the ask type.
 */
#include "visual/dialogs/sel_answer.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/data/ask_field.h"
#include "ui_sel_answer.h"

#include <QDateTime>
#include <limits>

namespace qdx::vcl {

TfSelAnswer::TfSelAnswer(QWidget* aParent)
    : QDialog(aParent), fUi(std::make_unique<Ui::fSelAnswer>()) {
    fUi->setupUi(this);
    // OK closes the dialog only when AcceptNumberFields agrees; otherwise the dialog stays open.
    connect(fUi->butOK, &QPushButton::clicked, this, [this] {
        if (AcceptNumberFields(this)) accept();
    });
    connect(fUi->butCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfSelAnswer::~TfSelAnswer() = default;

void TfSelAnswer::Ini(const TQDAskField& aFld) {
    setWindowTitle(TQDXMsg::GetPropValue(QStringLiteral("Answer")));
    fUi->butOK->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Ok")));
    fUi->butCancel->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Cancel")));
    fUi->labQuestion->setText(aFld.Question());
    fUi->labQuestion->setToolTip(aFld.Question());
    fUi->labQuestion->setBuddy(fUi->seNumber);
    TQDXSpinEditFloat& number = *fUi->seNumber;
    // Answers may be negative: the edit's default bounds would hold them at 0.
    number.SetMinValue(std::numeric_limits<int32_t>::min());
    number.SetMaxValue(std::numeric_limits<int32_t>::max());
    switch (aFld.AskType()) {
    case TQDXAskType::atInteger:
        number.SetDigits(0);
        number.SetIncrement(1);
        number.SetValInt64(aFld.AnsInt());
        break;
    case TQDXAskType::atNumber:
        number.SetDigits(2);
        number.SetValue(aFld.AnsNumber());
        break;
    // Text questions share the date and time editors with date questions, so GetDateTime serves
    // both.
    case TQDXAskType::atDateTime:
    case TQDXAskType::atText: {
        const QDateTime answer = FromTDateTime(aFld.AnsDateTime());
        number.hide();
        fUi->DTDate->setDate(answer.date());
        fUi->DTHora->setTime(answer.time());
        fUi->DTDate->show();
        fUi->DTHora->show();
        break;
    }
    }
}

int32_t TfSelAnswer::GetInteger() const {
    // Truncation comes before the clamp, so 2.9 gives 2 and -2.9 gives -2.
    return ClampToInt32(Trunc(static_cast<double>(fUi->seNumber->GetValue())));
}

double TfSelAnswer::GetNumber() const {
    return static_cast<double>(fUi->seNumber->GetValue());
}

TDateTime TfSelAnswer::GetDateTime() const {
    // Rebuilding the time from its three parts drops milliseconds that the stored answer may have
    // put into the edit.
    const QTime time = fUi->DTHora->time();
    return ToTDateTime(
        QDateTime(fUi->DTDate->date(), QTime(time.hour(), time.minute(), time.second())));
}

} // namespace qdx::vcl
