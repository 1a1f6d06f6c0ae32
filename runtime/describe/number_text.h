#pragma once

#include <QString>

namespace qdx {

// Number texts of the SVG output, independent of the locale: '.' separates the decimals, no
// grouping, a minus sign only in front of a value that does not round to zero. The value is
// taken at 15 significant digits and rounded there with halves away from zero.

// Exactly aDecimals decimals ("0.00" for 2).
QString FormatFixed(double aValue, int aDecimals);

// A whole value without decimals ("0"), any other with exactly aDecimals. The test for a whole
// value is made before rounding: 2.999 with two decimals gives 3.00.
QString FormatNumber(double aValue, int aDecimals);

} // namespace qdx
