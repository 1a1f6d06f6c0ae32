#pragma once

// The two steps before a list entry is deleted: the default entry is refused with aDefaultError,
// any other is deleted only when the user answers Yes to aQuestion.

#include <QString>

class QWidget;

namespace qdx::vcl {

bool ConfirmDelete(QWidget* aParent, bool aIsDefault, const QString& aDefaultError,
                   const QString& aQuestion);

} // namespace qdx::vcl
