/*
 * Decides for each pointer move whether it passes, by comparing it with the last move that passed.
 * Both filters work alike, one in whole and one in float coordinates, and both let everything
 * through until SetEnabled(true). ResetPos forgets the position, so that the next move passes
 * whatever its time and distance.
 */
#include "runtime/editing/mouse_filter.h"

#include <chrono>
#include <cmath>

namespace qdx {

TMillisClock SteadyMillisClock() {
    return [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
}

// FStart reads FStopwatch, so FStopwatch has to stay declared before FStart in the class: members
// are initialised in declaration order.
TMouseFilter::TMouseFilter(TMillisClock aClock)
    : FStopwatch(std::move(aClock)), FStart(FStopwatch()) {}

bool TMouseFilter::FilterMouseMove(QObject*, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
    if (!FEnabled) return true;
    const int64_t now = Elapsed();
    if (FLastPosition != QPoint(-1, -1)) {
        // Squares summed in 64 bits: moves across a very large surface must not overflow.
        const int64_t dx = static_cast<int64_t>(X) - FLastPosition.x();
        const int64_t dy = static_cast<int64_t>(Y) - FLastPosition.y();
        const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        // Both limits must be missed to drop a move. With 50 ms and 5 units, a move of 3 after 20
        // ms is dropped, while one of exactly 5 passes.
        if (now - FLastUpdateTime < FMinTimeBetweenUpdates && distance < FMinDistanceBetweenUpdates)
            return false;
    }
    // Dropped moves leave this state alone, so slow drift adds up: two steps of 3 in one direction
    // measure 6 at the second and pass.
    FLastPosition = QPoint(X, Y);
    FLastUpdateTime = now;
    return true;
}

void TMouseFilter::ResetPos() {
    FLastPosition = QPoint(-1, -1);
    FLastUpdateTime = Elapsed();
}

TMouseFilterS::TMouseFilterS(TMillisClock aClock)
    : FStopwatch(std::move(aClock)), FStart(FStopwatch()) {}

bool TMouseFilterS::FilterMouseMove(QObject*, Qt::KeyboardModifiers, float X, float Y) {
    if (!FEnabled) return true;
    const int64_t now = Elapsed();
    // The sentinel is compared exactly; QPointF's own comparison is fuzzy.
    if (FLastPosition.x() != -1.0 || FLastPosition.y() != -1.0) {
        const double dx = static_cast<double>(X) - FLastPosition.x();
        const double dy = static_cast<double>(Y) - FLastPosition.y();
        if (now - FLastUpdateTime < FMinTimeBetweenUpdates &&
            std::sqrt(dx * dx + dy * dy) < FMinDistanceBetweenUpdates)
            return false;
    }
    FLastPosition = QPointF(X, Y);
    FLastUpdateTime = now;
    return true;
}

void TMouseFilterS::ResetPos() {
    FLastPosition = QPointF(-1.0, -1.0);
    FLastUpdateTime = Elapsed();
}

} // namespace qdx
