#pragma once

#include <QDateTime>

namespace qdx {

// Date-time values of the data merge: days since 30 December 1899, the fraction being the time
// of day (local time).
using TDateTime = double;

TDateTime ToTDateTime(const QDateTime& aValue);
QDateTime FromTDateTime(TDateTime aValue);
inline TDateTime NowDateTime() {
    return ToTDateTime(QDateTime::currentDateTime());
}

} // namespace qdx
