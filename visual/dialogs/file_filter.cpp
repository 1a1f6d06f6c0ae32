#include "visual/dialogs/file_filter.h"

#include <QRegularExpression>
#include <QStringList>

namespace qdx::vcl {

QString FileDialogFilter(const QString& aCatalogueFilter) {
    const QStringList parts = aCatalogueFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that names its patterns itself ("PDF Files (*.pdf)") gives them in
        // Qt's form instead of showing them twice.
        QString description = parts.at(i);
        static const QRegularExpression named(QStringLiteral("\\s*\\([^()]*\\)$"));
        description.remove(named);
        filters.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace qdx::vcl
