#pragma once

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <functional>
#include <thread>

namespace qdx::test {

// The application object whose event loop runs the completions posted to the test's thread.
inline QCoreApplication& TestApp() {
    static int argc = 1;
    static char name[] = "runtime_editing";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    return *app;
}

// Runs posted events until aDone holds. The limit only keeps a broken build from hanging: it is
// wide, since a sanitizer build on a loaded two-core machine needs over 30 s for the largest
// worker run, and ctest's own timeout still ends a hung program.
inline bool ProcessUntil(const std::function<bool()>& aDone) {
    TestApp();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (!aDone()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace qdx::test
