#pragma once

// Numbers as the user reads and types them: the locale's digits, decimal separator, signs and
// group separators, at the 80-bit precision the numeric inputs keep. Every reader also takes
// the digits 0-9, since a keyboard may type those in any locale.

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

namespace qdx::vcl {

// The value 0-9 of the digit aKey, in aLocale's own digits or 0-9; nothing for any other key.
std::optional<int> DigitValue(QChar aKey, const QLocale& aLocale);

// A character of a sign: '-', '+' or one of aLocale's own signs (its negative sign in ar_EG is
// the Arabic letter mark U+061C and '-').
bool IsSignCharacter(QChar aKey, const QLocale& aLocale);

// How many characters of aText's sign lead it (its own or '-' and '+'); 0 without a sign.
qsizetype LeadingSignSize(const QString& aText, const QLocale& aLocale);

// A plain number in aLocale's notation: optional sign, digits with at most one decimal
// separator, optional exponent. Group separators, blanks and anything else make it no number,
// as do infinities and NaN.
std::optional<long double> ParseLocaleFloat(const QString& aText, const QLocale& aLocale);

// Whether aText, as a user types it into a number field with aDigits decimals (0: whole numbers),
// can still become such a number: a sign only in front (a minus only when aNegative; the first
// characters of a sign of several count as one), digits, group separators only in the whole part
// of a decimal number, one decimal separator followed by at most aDigits digits.
bool CanBecomeTypedNumber(const QString& aText, const QLocale& aLocale, int aDigits,
                          bool aNegative);

// The number aText is when it is a finished one of that kind: group separators where aLocale
// puts them or between groups of three digits, at most aDigits decimals, at least one digit.
std::optional<long double> ParseTypedNumber(const QString& aText, const QLocale& aLocale,
                                            int aDigits);

// The whole number aText is (sign and digits only) when it fits 64 bits.
std::optional<int64_t> ParseWholeNumber(const QString& aText, const QLocale& aLocale);

// The significant digits an 80-bit float holds: a precision that rounds nothing away.
constexpr int kAllSignificant = 18;

// aValue shown with aDigits decimals and group separators in aLocale's notation. A value with a
// fraction is rounded once, to aPrecision significant digits where they end before the decimals
// do, else to the decimals; a whole number shows exactly.
QString FormatGroupedNumber(long double aValue, int aPrecision, int aDigits,
                            const QLocale& aLocale);

// aValue rounded to a whole number (halves away from zero), in aLocale's digits without group
// separators.
QString FormatWholeNumber(long double aValue, const QLocale& aLocale);

// The integer part of aValue, saturated to the 64-bit range (NaN gives 0).
int64_t TruncToInt64(long double aValue);

} // namespace qdx::vcl
