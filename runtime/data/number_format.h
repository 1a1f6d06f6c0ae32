#pragma once

#include "runtime/data/format_settings.h"

#include <QString>

namespace qdx {

// The number-pattern language of data fields and counters: "0" and "#" digit placeholders,
// "." decimal point, "," grouping, "E+"/"E-" exponents, quoted literals, and up to three
// sections "positive;negative;zero". Patterns come from documents and are only interpreted
// here, never handed to printf-style functions.
QString FormatFloat(const QString& aPattern, double aValue, const TQDXFormatSettings& aSettings);

// The general number text: the shortest form with at most 15 significant digits, in
// exponent form below 1E-5 and from 1E15 on.
QString FloatToStrGeneral(double aValue, const TQDXFormatSettings& aSettings);

} // namespace qdx
