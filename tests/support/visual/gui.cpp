#include "support/visual/gui.h"

#include <QApplication>

namespace qdx::test {

void UseGui() {
    if (QCoreApplication::instance() != nullptr) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qdx-test";
    static char* argv[] = {name, nullptr};
    // The application lives until the process ends and is never destroyed: its destructor and
    // exit routines reach registries of Qt (databases, input devices, icon caches) that the
    // exit handlers may already have taken down, in whatever order the tests first used them.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

} // namespace qdx::test
