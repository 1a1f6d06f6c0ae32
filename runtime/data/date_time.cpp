#include "runtime/data/date_time.h"

#include <cmath>

namespace qdx {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
constexpr double kFirstDay = -693593; // 1 January 1
constexpr double kLastDay = 2958465;  // 31 December 9999
} // namespace

TDateTime ToTDateTime(const QDateTime& aValue) {
    const double days = static_cast<double>(kEpoch.daysTo(aValue.date()));
    const double fraction = aValue.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the day count is negative but the time still counts forward.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime FromTDateTime(TDateTime aValue) {
    // Years 1 to 9999 only; anything else (NaN included) is no date.
    if (!(aValue > kFirstDay - 1 && aValue < kLastDay + 1)) return QDateTime();
    const double whole = std::trunc(aValue);
    const double fraction = std::fabs(aValue - whole);
    const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    const int ms = static_cast<int>(std::llround(fraction * kMsPerDay));
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

} // namespace qdx
