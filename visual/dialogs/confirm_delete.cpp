/*
 * Puts a modal message box before a deletion and returns the verdict; the deleting itself is left
 * to the caller.
 */
#include "visual/dialogs/confirm_delete.h"

#include <QMessageBox>
#include <QWidget>

namespace qdx::vcl {

bool ConfirmDelete(QWidget* aParent, bool aIsDefault, const QString& aDefaultError,
                   const QString& aQuestion) {
    const QString title = aParent != nullptr ? aParent->windowTitle() : QString();
    if (aIsDefault) {
        QMessageBox::warning(aParent, title, aDefaultError);
        return false;
    }
    // Escape counts as No here.
    return QMessageBox::question(aParent, title, aQuestion, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace qdx::vcl
