#pragma once

// Numbers as the user reads and types them: the locale's decimal separator, signs and group
// separators, at the 80-bit precision the numeric inputs keep.

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

namespace qdx::vcl {

// A plain number in aLocale's notation: optional sign, digits with at most one decimal
// separator, optional exponent. Group separators, blanks and anything else make it no number,
// as do infinities and NaN.
std::optional<long double> ParseLocaleFloat(const QString& aText, const QLocale& aLocale);

// Whether aText, as a user types it into a number field with aDigits decimals (0: whole numbers),
// can still become such a number: a sign only in front (a minus only when aNegative), digits, group
// separators only in the whole part of a decimal number, one decimal separator followed by at
// most aDigits digits.
bool CanBecomeTypedNumber(const QString& aText, const QLocale& aLocale, int aDigits,
                          bool aNegative);

// The number aText is when it is a finished one of that kind: group separators only between
// groups of three digits, at most aDigits decimals, at least one digit.
std::optional<long double> ParseTypedNumber(const QString& aText, const QLocale& aLocale,
                                            int aDigits);

// aValue rounded to aPrecision significant digits, then shown with aDigits decimals and group
// separators in aLocale's notation.
QString FormatGroupedNumber(long double aValue, int aPrecision, int aDigits,
                            const QLocale& aLocale);

// aValue rounded to a whole number (halves away from zero), without group separators.
QString FormatWholeNumber(long double aValue);

// The integer part of aValue, saturated to the 64-bit range (NaN gives 0).
int64_t TruncToInt64(long double aValue);

} // namespace qdx::vcl
