#include "visual/dialogs/dialog_messages.h"

#include <QApplication>
#include <QInputDialog>

namespace qdx::vcl {

bool AskYes(QWidget* aParent, const QString& aText, QMessageBox::StandardButton aNo) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), aText,
                    QMessageBox::Yes | aNo, aParent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void ShowError(QWidget* aParent, const QString& aText) {
    QMessageBox::critical(aParent, QApplication::applicationDisplayName(), aText);
}

void ShowWarning(QWidget* aParent, const QString& aText) {
    QMessageBox::warning(aParent, QApplication::applicationDisplayName(), aText);
}

std::optional<QString> AskName(QWidget* aParent, const QString& aCaption, const QString& aPrompt) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(aParent, aCaption, aPrompt, QLineEdit::Normal, QString(), &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

} // namespace qdx::vcl
