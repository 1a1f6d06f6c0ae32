/*
 * Asks each question in a modal Qt input dialog and hands back a typed answer, or an empty
 * optional when the dialog is dismissed. Each call blocks until the user closes its dialog, and
 * Qt's widgets require it to run on the user-interface thread.
 */
#include "visual/print/prompts.h"

#include "runtime/data/ask_field.h"

#include <QInputDialog>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace qdx::vcl {

std::optional<QString> TQDXDialogPrompts::PickFromList(const QString& aListName,
                                                       const QStringList& aChoices,
                                                       const QString& aCurrent) {
    bool ok = false;
    // A current value missing from the list gives index -1, which is raised to 0, so the first
    // choice is preselected.
    const int current = std::max(0, static_cast<int>(aChoices.indexOf(aCurrent)));
    const QString text =
        QInputDialog::getItem(nullptr, aListName, aListName, aChoices, current, false, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QString> TQDXDialogPrompts::AskText(const QString& aCaption, const QString& aPrompt,
                                                  const QString& aDefault) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(nullptr, aCaption, aPrompt, QLineEdit::Normal, aDefault, &ok);
    // The flag decides, not the text: an empty string that was accepted is still an answer.
    return ok ? std::optional<QString>(text) : std::nullopt;
}

std::optional<int32_t> TQDXDialogPrompts::AskInteger(const TQDAskField& aQuestion) {
    bool ok = false;
    const int value = QInputDialog::getInt(nullptr, aQuestion.Name(), aQuestion.Question(),
                                           aQuestion.AnsInt(), std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max(), 1, &ok);
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

std::optional<double> TQDXDialogPrompts::AskNumber(const TQDAskField& aQuestion) {
    bool ok = false;
    // Four decimals are kept, so a default of 0.12346 is shown, and returned if accepted unedited,
    // as 0.1235.
    const double value = QInputDialog::getDouble(
        nullptr, aQuestion.Name(), aQuestion.Question(), aQuestion.AnsNumber(),
        std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(), 4, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<TDateTime> TQDXDialogPrompts::AskDateTime(const TQDAskField& aQuestion) {
    const QLocale locale;
    // One format both writes the default and reads the reply, so an unedited default parses again;
    // whatever the short format leaves out is lost.
    const QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    bool ok = false;
    const QString text =
        QInputDialog::getText(nullptr, aQuestion.Name(), aQuestion.Question(), QLineEdit::Normal,
                              locale.toString(FromTDateTime(aQuestion.AnsDateTime()), format), &ok);
    if (!ok) return std::nullopt;
    // Text that is no date in the user's format counts as no answer.
    const QDateTime value = locale.toDateTime(text, format);
    return value.isValid() ? std::optional<TDateTime>(ToTDateTime(value)) : std::nullopt;
}

} // namespace qdx::vcl
