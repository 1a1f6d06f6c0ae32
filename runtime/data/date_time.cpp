#include "runtime/data/date_time.h"

#include <cmath>

namespace qdx {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

TDateTime ToTDateTime(const QDateTime& aValue) {
    const double days = static_cast<double>(kEpoch.daysTo(aValue.date()));
    const double fraction = aValue.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the day count is negative but the time still counts forward.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime FromTDateTime(TDateTime aValue) {
    const double whole = std::trunc(aValue);
    const double fraction = std::fabs(aValue - whole);
    const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    const int ms = static_cast<int>(std::llround(fraction * kMsPerDay));
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

} // namespace qdx
