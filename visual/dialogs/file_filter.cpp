#include "visual/dialogs/file_filter.h"

#include <QStringList>

namespace qdx::vcl {

QString FileDialogFilter(const QString& aCatalogueFilter) {
    const QStringList parts = aCatalogueFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(parts.at(i) + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace qdx::vcl
