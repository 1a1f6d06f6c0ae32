#pragma once

// Fonts and painters need a GUI application; a benchmark makes one on first use, headless unless
// the environment asks for another platform.

#include <QApplication>

namespace qdx::bench {

inline void UseGui() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace qdx::bench
