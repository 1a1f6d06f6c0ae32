#pragma once

// For the targets that need widgets: an application on the offscreen platform.

#include <QApplication>

namespace qdx::fuzz {

// Kept until the process ends, as the tests keep theirs: taken down by the exit routines it
// would reach Qt registries already gone.
inline void StartOffscreenApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
}

} // namespace qdx::fuzz
