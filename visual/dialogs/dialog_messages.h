#pragma once

// The message boxes and the name box the setup dialogs share.

#include <QMessageBox>
#include <QString>
#include <optional>

class QWidget;

namespace qdx::vcl {

// True when the user answers Yes; aNo is the other button (No or Cancel).
bool AskYes(QWidget* aParent, const QString& aText, QMessageBox::StandardButton aNo);
void ShowError(QWidget* aParent, const QString& aText);
void ShowWarning(QWidget* aParent, const QString& aText);
// The typed text; nothing when cancelled.
std::optional<QString> AskName(QWidget* aParent, const QString& aCaption, const QString& aPrompt);

} // namespace qdx::vcl
