#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

namespace qdx {

// Numbers read back from data texts the way labels show them: an optional sign, digits with the
// locale's decimal separator and an optional exponent, blanks around the number allowed. Group
// separators are not accepted, so "3,5" is no number where the separator is the point.
bool TryTextToFloat(const QString& aText, QChar aDecimalSeparator, double& aValue);

// A decimal integer that fits 32 bits, blanks around it allowed.
bool TryTextToInt(const QString& aText, int32_t& aValue);

} // namespace qdx
