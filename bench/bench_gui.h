#pragma once

// Fonts and painters need a GUI application; a benchmark makes one on first use, headless unless
// the environment asks for another platform. The application is never destroyed: a static one
// would go after Qt's own globals at exit and crash there, and the process ends anyway.

#include <QApplication>

namespace qdx::bench {

inline void UseGui() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace qdx::bench
