#include "visual/controls/number_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qdx::vcl {

namespace {

// aText in the C notation ('.', '-', '+', 'e'), or nothing when a character has no place in a
// number.
std::optional<std::string> CNumberNotation(const QString& aText, const QLocale& aLocale) {
    const QString decimal = aLocale.decimalPoint();
    const QString negative = aLocale.negativeSign();
    const QString positive = aLocale.positiveSign();
    const QString exponent = aLocale.exponential();
    std::string result;
    for (qsizetype i = 0; i < aText.size();) {
        const QStringView rest = QStringView(aText).mid(i);
        const QChar c = aText.at(i);
        if (c >= u'0' && c <= u'9') {
            result += static_cast<char>(c.unicode());
            ++i;
        } else if (rest.startsWith(decimal)) {
            result += '.';
            i += decimal.size();
        } else if (rest.startsWith(negative) || c == u'-') {
            result += '-';
            i += c == u'-' ? 1 : negative.size();
        } else if (rest.startsWith(positive) || c == u'+') {
            result += '+';
            i += c == u'+' ? 1 : positive.size();
        } else if (rest.startsWith(exponent, Qt::CaseInsensitive) || c == u'e' || c == u'E') {
            result += 'e';
            i += (c == u'e' || c == u'E') ? 1 : exponent.size();
        } else {
            return std::nullopt;
        }
    }
    return result;
}

// A number as typed: its sign, the whole part with 'G' for each group separator, and the
// decimals behind the separator.
struct TTypedShape {
    bool fNegative = false;
    QString fWhole;
    bool fSeparator = false;
    QString fDecimals;
};

std::optional<TTypedShape> TypedShape(const QString& aText, const QLocale& aLocale) {
    const QString decimal = aLocale.decimalPoint();
    const QString group = aLocale.groupSeparator();
    TTypedShape shape;
    qsizetype i = 0;
    const QStringView text(aText);
    if (text.startsWith(u'-')) {
        shape.fNegative = true;
        i = 1;
    } else if (!aLocale.negativeSign().isEmpty() && text.startsWith(aLocale.negativeSign())) {
        shape.fNegative = true;
        i = aLocale.negativeSign().size();
    } else if (text.startsWith(u'+')) {
        i = 1;
    } else if (!aLocale.positiveSign().isEmpty() && text.startsWith(aLocale.positiveSign())) {
        i = aLocale.positiveSign().size();
    }
    while (i < text.size()) {
        const QStringView rest = text.mid(i);
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            (shape.fSeparator ? shape.fDecimals : shape.fWhole) += c;
            ++i;
        } else if (!decimal.isEmpty() && rest.startsWith(decimal) && !shape.fSeparator) {
            shape.fSeparator = true;
            i += decimal.size();
        } else if (!group.isEmpty() && rest.startsWith(group) && !shape.fSeparator) {
            shape.fWhole += u'G';
            i += group.size();
        } else {
            return std::nullopt;
        }
    }
    return shape;
}

bool FitsKind(const TTypedShape& aShape, int aDigits) {
    if (aDigits <= 0) return !aShape.fSeparator && !aShape.fWhole.contains(u'G');
    return aShape.fDecimals.size() <= aDigits;
}

} // namespace

bool CanBecomeTypedNumber(const QString& aText, const QLocale& aLocale, int aDigits,
                          bool aNegative) {
    const std::optional<TTypedShape> shape = TypedShape(aText, aLocale);
    return shape && (aNegative || !shape->fNegative) && FitsKind(*shape, aDigits);
}

std::optional<long double> ParseTypedNumber(const QString& aText, const QLocale& aLocale,
                                            int aDigits) {
    const std::optional<TTypedShape> shape = TypedShape(aText, aLocale);
    if (!shape || !FitsKind(*shape, aDigits)) return std::nullopt;
    const QStringList groups = shape->fWhole.split(u'G');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups.at(i).size();
        const bool fits = groups.size() == 1 || (i == 0 ? size >= 1 && size <= 3 : size == 3);
        if (!fits) return std::nullopt;
    }
    const QString whole = groups.join(QString());
    if (whole.isEmpty() && shape->fDecimals.isEmpty()) return std::nullopt;
    const std::string number = (shape->fNegative ? "-" : "") +
                               (whole.isEmpty() ? std::string("0") : whole.toStdString()) + "." +
                               shape->fDecimals.toStdString() + "0";
    long double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long double> ParseLocaleFloat(const QString& aText, const QLocale& aLocale) {
    const std::optional<std::string> notation = CNumberNotation(aText, aLocale);
    if (!notation) return std::nullopt;
    static const QRegularExpression kNumber(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)(e[+-]?[0-9]+)?$"));
    if (!kNumber.match(QString::fromLatin1(*notation)).hasMatch()) return std::nullopt;
    const char* first = notation->data();
    const char* last = first + notation->size();
    if (*first == '+') ++first;
    long double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString FormatGroupedNumber(long double aValue, int aPrecision, int aDigits,
                            const QLocale& aLocale) {
    // The significant digits an 80-bit float holds.
    const int precision = std::clamp(aPrecision, 1, 18);
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, aValue,
                                       std::chars_format::scientific, precision - 1);
    long double rounded = aValue;
    std::from_chars(digits, written.ptr, rounded, std::chars_format::scientific);
    // No "-0.00" for a small negative value.
    if (std::fabs(rounded) < 0.5L * std::pow(10.0L, -aDigits)) rounded = 0;
    QLocale locale = aLocale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<double>(rounded), 'f', aDigits);
}

QString FormatWholeNumber(long double aValue) {
    long double whole = std::roundl(aValue);
    if (whole == 0) whole = 0; // no "-0"
    char digits[5000];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0);
    if (written.ec != std::errc()) return QString();
    return QString::fromLatin1(digits, written.ptr - digits);
}

int64_t TruncToInt64(long double aValue) {
    if (std::isnan(aValue)) return 0;
    constexpr long double kLow = static_cast<long double>(std::numeric_limits<int64_t>::min());
    constexpr long double kHigh = static_cast<long double>(std::numeric_limits<int64_t>::max());
    if (aValue <= kLow) return std::numeric_limits<int64_t>::min();
    if (aValue >= kHigh) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(aValue);
}

} // namespace qdx::vcl
