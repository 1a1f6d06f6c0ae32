/*
 * Asks and reports through modal boxes titled after the parent's window. Failures caught at the
 * edge of a slot or handler come to ReportFailure, which ends in ShowWarning either at once or
 * from a zero timer; one static flag spans both that wait and the open box. AskName keeps
 * cancelling apart from an empty text.
 */
#include "visual/dialogs/dialog_messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>
#include <QTimer>

namespace qdx::vcl {

namespace {

// A message carries the title of the dialog it is about; the program's name without one.
QString TitleFor(const QWidget* aParent) {
    const QString title = aParent ? aParent->window()->windowTitle().trimmed() : QString();
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

} // namespace

bool AskYes(QWidget* aParent, const QString& aText, QMessageBox::StandardButton aNo) {
    QMessageBox box(QMessageBox::Question, TitleFor(aParent), aText, QMessageBox::Yes | aNo,
                    aParent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void ShowError(QWidget* aParent, const QString& aText) {
    QMessageBox::critical(aParent, TitleFor(aParent), aText);
}

void ShowWarning(QWidget* aParent, const QString& aText) {
    QMessageBox::warning(aParent, TitleFor(aParent), aText);
}

void ReportFailure(QWidget* aParent, const QString& aText, TReportWhen aWhen) {
    // The open box runs its own event loop, so a second failure can arrive here meanwhile.
    static bool reporting = false;
    if (reporting) return;
    reporting = true;
    // The parent may be destroyed before a queued call runs; the pointer is then null and the box
    // takes the program's name as its title.
    const auto show = [parent = QPointer<QWidget>(aParent), aText] {
        ShowWarning(parent, aText);
        reporting = false;
    };
    if (aWhen == TReportWhen::rwNow)
        show();
    else
        QTimer::singleShot(0, qApp, show);
}

std::optional<QString> AskName(QWidget* aParent, const QString& aCaption, const QString& aPrompt) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(aParent, aCaption, aPrompt, QLineEdit::Normal, QString(), &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

} // namespace qdx::vcl
