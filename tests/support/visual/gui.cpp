#include "support/visual/gui.h"

#include <QApplication>
#include <QSqlDatabase>

namespace qdx::test {

void UseGui() {
    if (QCoreApplication::instance() != nullptr) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qdx-test";
    static char* argv[] = {name, nullptr};
    // QtSql's connection registry is made first so that it outlives the application, whose exit
    // routines reach it when a test used a database.
    QSqlDatabase::connectionNames();
    static QApplication app(argc, argv);
}

} // namespace qdx::test
