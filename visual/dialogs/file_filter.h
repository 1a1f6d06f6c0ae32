#pragma once

#include <QString>

namespace qdx::vcl {

// A file filter of the message catalogue ("JSON file|*.json|All files|*.*", description and
// patterns in turn, patterns separated by ';') as the name filters of Qt's file dialogs
// ("JSON file (*.json);;All files (*.*)"); patterns a description ends with are not repeated.
QString FileDialogFilter(const QString& aCatalogueFilter);

} // namespace qdx::vcl
