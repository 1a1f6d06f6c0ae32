#pragma once

// The holder's property editors: a folder picker, the JSON data dialog and the paper list. Each
// asks the user and answers the new value, or nothing when the value is to stay.

#include <QStringList>
#include <QVariant>
#include <optional>

class QWidget;

namespace qdx::design {

// Starts in aStart; nothing when the user cancels.
std::optional<QString> PickFolder(QWidget* aParent, const QString& aStart);
// Shows aJson indented; the compact object on OK. An emptied text ends as cancelled.
std::optional<QString> EditJsonText(QWidget* aParent, const QString& aJson);
// The named papers of a sheet, sorted as the designer offers them.
QStringList SortedPaperNames();
std::optional<QString> PickPaperName(QWidget* aParent, const QString& aCurrent);

// Through the form window's cursor when aWidget lies on a designed form, so the form is marked
// modified and the change can be undone; straight to the widget otherwise.
void SetDesignedProperty(QWidget* aWidget, const QString& aName, const QVariant& aValue);

} // namespace qdx::design
