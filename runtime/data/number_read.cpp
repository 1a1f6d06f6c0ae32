/*
 * Reads numbers from texts. TryTextToFloat checks sign, digits and exponent one after another and
 * copies them into a C-notation string for Qt to convert, while TryTextToInt leaves the check to
 * Qt. Both write the output argument on success alone, so a caller keeps its old value on failure.
 */
#include "runtime/data/number_read.h"

#include <QByteArray>
#include <cmath>

namespace qdx {

namespace {

// Accepts ASCII digits only, so the casts to char below lose nothing and digits of other scripts
// are refused.
bool IsDigit(QChar aChar) {
    return aChar >= QLatin1Char('0') && aChar <= QLatin1Char('9');
}

} // namespace

bool TryTextToFloat(const QString& aText, QChar aDecimalSeparator, double& aValue) {
    const QString text = aText.trimmed();
    // The text is checked here and converted in C notation only, so neither the process's C
    // locale nor "inf", "nan" or hexadecimal forms can change what is accepted.
    QByteArray c;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        c += static_cast<char>(text[i++].unicode());
    int digits = 0;
    while (i < n && IsDigit(text[i])) {
        c += static_cast<char>(text[i++].unicode());
        ++digits;
    }
    if (i < n && text[i] == aDecimalSeparator) {
        c += '.';
        ++i;
        while (i < n && IsDigit(text[i])) {
            c += static_cast<char>(text[i++].unicode());
            ++digits;
        }
    }
    // Digits on both sides of the separator count together, so ".5" and "5." pass while "." fails.
    if (digits == 0) return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            c += static_cast<char>(text[i++].unicode());
        int exponent = 0;
        while (i < n && IsDigit(text[i])) {
            c += static_cast<char>(text[i++].unicode());
            ++exponent;
        }
        if (exponent == 0) return false;
    }
    if (i != n) return false;
    bool ok = false;
    const double value = c.toDouble(&ok);
    // A well-formed number can still be too large for a double, such as 1e999.
    if (!ok || !std::isfinite(value)) return false;
    aValue = value;
    return true;
}

bool TryTextToInt(const QString& aText, int32_t& aValue) {
    bool ok = false;
    const int value = aText.trimmed().toInt(&ok, 10);
    if (ok) aValue = value;
    return ok;
}

} // namespace qdx
