/*
 * Answers each prompt by running a modal dialog over the active window. The typed questions share
 * AnswerOf and differ only in the getter they pass, while list picks use a dialog of their own.
 * Cancelling gives nullopt, which stays distinct from an empty text or a zero.
 */
#include "visual/dialogs/form_prompts.h"

#include "visual/dialogs/sel_answer.h"
#include "visual/dialogs/sel_list_text.h"

#include <QApplication>

namespace qdx::vcl {

namespace {

// The answer the dialog's getter reads, when the user accepts.
template <class T, class TGet> std::optional<T> AnswerOf(const TQDAskField& aQuestion, TGet aGet) {
    TfSelAnswer dialog(QApplication::activeWindow());
    dialog.Ini(aQuestion);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The getter is called through a member pointer while the dialog still exists; T must match
    // what the getter returns or converts to.
    return (dialog.*aGet)();
}

} // namespace

std::optional<QString> TQDXFormPrompts::PickFromList(const QString& aListName,
                                                     const QStringList& aChoices,
                                                     const QString& aCurrent) {
    TfSelListText dialog(QApplication::activeWindow());
    dialog.IniChoices(aListName, aChoices, aCurrent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Read before the local dialog is destroyed on return.
    return dialog.GetText();
}

std::optional<int32_t> TQDXFormPrompts::AskInteger(const TQDAskField& aQuestion) {
    return AnswerOf<int32_t>(aQuestion, &TfSelAnswer::GetInteger);
}

std::optional<double> TQDXFormPrompts::AskNumber(const TQDAskField& aQuestion) {
    return AnswerOf<double>(aQuestion, &TfSelAnswer::GetNumber);
}

std::optional<TDateTime> TQDXFormPrompts::AskDateTime(const TQDAskField& aQuestion) {
    return AnswerOf<TDateTime>(aQuestion, &TfSelAnswer::GetDateTime);
}

} // namespace qdx::vcl
