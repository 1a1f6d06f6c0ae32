#pragma once

// The export and the print run on threads of their own and report their end as a signal of the
// label: a benchmark waits for it in the event loop, at most ten minutes.

#include "visual/component/label_vcl.h"

#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QTimer>

namespace qdx::bench {

template <class TSignal> void WaitForEnd(vcl::TQDXLabelVCL& aLabel, TSignal aSignal) {
    bool ended = false;
    QEventLoop loop;
    const auto connection = QObject::connect(&aLabel, aSignal, [&](bool, const QString&) {
        ended = true;
        loop.quit();
    });
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    if (!ended) loop.exec();
    QObject::disconnect(connection);
}

} // namespace qdx::bench
