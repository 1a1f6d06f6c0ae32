#pragma once

#include "runtime/data/format_settings.h"

#include <QDateTime>
#include <QString>

namespace qdx {

// The date-time pattern language of data fields: d…dddddd, m…mmmm (minutes after an hour),
// yy/yyyy, h/hh, n/nn, s/ss, z/zzz, c, t/tt, am/pm, a/p, ampm, "/" and ":" as the locale's
// separators, quoted literals.
QString FormatDateTime(const QString& aPattern, const QDateTime& aValue,
                       const TQDXFormatSettings& aSettings);

} // namespace qdx
