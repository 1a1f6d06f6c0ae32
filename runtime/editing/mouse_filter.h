#pragma once

// Thins out pointer-move events so that the editor does not redraw its rubber band for every
// small move: an event passes when the minimum time has gone by since the last event that
// passed, or the pointer has moved the minimum distance from where that event was.

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <cstdint>
#include <functional>

namespace qdx {

// Milliseconds from a monotonic clock; only differences between readings matter.
using TMillisClock = std::function<int64_t()>;

// The process's monotonic clock, reading milliseconds since its first use.
TMillisClock SteadyMillisClock();

class TMouseFilter {
public:
    // aClock replaces the monotonic stopwatch (tests drive time by hand).
    explicit TMouseFilter(TMillisClock aClock = SteadyMillisClock());

    bool FilterMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void ResetPos();

    int32_t MinTimeBetweenUpdates() const { return FMinTimeBetweenUpdates; }
    void SetMinTimeBetweenUpdates(int32_t aValue) { FMinTimeBetweenUpdates = aValue; }
    int32_t MinDistanceBetweenUpdates() const { return FMinDistanceBetweenUpdates; }
    void SetMinDistanceBetweenUpdates(int32_t aValue) { FMinDistanceBetweenUpdates = aValue; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }

private:
    int64_t Elapsed() const { return FStopwatch() - FStart; }

    QPoint FLastPosition{-1, -1};
    int64_t FLastUpdateTime = 0;
    int32_t FMinTimeBetweenUpdates = 50;
    int32_t FMinDistanceBetweenUpdates = 5;
    TMillisClock FStopwatch;
    int64_t FStart = 0;
    bool FEnabled = false;
};

// The same with float pointer coordinates.
class TMouseFilterS {
public:
    explicit TMouseFilterS(TMillisClock aClock = SteadyMillisClock());

    bool FilterMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, float X, float Y);
    void ResetPos();

    int32_t MinTimeBetweenUpdates() const { return FMinTimeBetweenUpdates; }
    void SetMinTimeBetweenUpdates(int32_t aValue) { FMinTimeBetweenUpdates = aValue; }
    int32_t MinDistanceBetweenUpdates() const { return FMinDistanceBetweenUpdates; }
    void SetMinDistanceBetweenUpdates(int32_t aValue) { FMinDistanceBetweenUpdates = aValue; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }

private:
    int64_t Elapsed() const { return FStopwatch() - FStart; }

    QPointF FLastPosition{-1.0, -1.0};
    int64_t FLastUpdateTime = 0;
    int32_t FMinTimeBetweenUpdates = 50;
    int32_t FMinDistanceBetweenUpdates = 5;
    TMillisClock FStopwatch;
    int64_t FStart = 0;
    bool FEnabled = false;
};

} // namespace qdx
