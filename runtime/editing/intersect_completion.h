#pragma once

#include <QObject>

#include <functional>

namespace qdx {

// Runs the intersection worker's completion on the thread that created it. The worker posts
// Finished by name, so that nothing the worker allocates is read on this side outside Qt.
class TIntersectCompletion : public QObject {
    Q_OBJECT

public:
    explicit TIntersectCompletion(std::function<void()> aRun) : fRun(std::move(aRun)) {}

    Q_INVOKABLE void Finished() { fRun(); }

private:
    std::function<void()> fRun;
};

} // namespace qdx
