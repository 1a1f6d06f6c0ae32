#include "support/visual/gui.h"

#include <QApplication>

namespace qdx::test {

void UseGui() {
    if (QCoreApplication::instance() != nullptr) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qdx-test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace qdx::test
