#include "visual/controls/number_text.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace qdx::vcl {

namespace {

// The code point of aLocale's zero; its other digits follow it.
char32_t ZeroOf(const QLocale& aLocale) {
    const QList<uint> points = aLocale.zeroDigit().toUcs4();
    return points.isEmpty() ? U'0' : static_cast<char32_t>(points.front());
}

struct TDigitAt {
    int fValue;
    qsizetype fSize;
};

// The digit that starts at aAt of aText, in 0-9 or in the digits from aZero on.
std::optional<TDigitAt> DigitAt(QStringView aText, qsizetype aAt, char32_t aZero) {
    const QChar c = aText.at(aAt);
    if (c >= u'0' && c <= u'9') return TDigitAt{c.unicode() - u'0', 1};
    char32_t point = c.unicode();
    qsizetype size = 1;
    if (c.isHighSurrogate() && aAt + 1 < aText.size() && aText.at(aAt + 1).isLowSurrogate()) {
        point = QChar::surrogateToUcs4(c, aText.at(aAt + 1));
        size = 2;
    }
    if (point >= aZero && point < aZero + 10)
        return TDigitAt{static_cast<int>(point - aZero), size};
    return std::nullopt;
}

// aText in the C notation ('.', '-', '+', 'e', 0-9), or nothing when a character has no place in
// a number.
std::optional<std::string> CNumberNotation(const QString& aText, const QLocale& aLocale) {
    const QString decimal = aLocale.decimalPoint();
    const QString negative = aLocale.negativeSign();
    const QString positive = aLocale.positiveSign();
    const QString exponent = aLocale.exponential();
    const char32_t zero = ZeroOf(aLocale);
    std::string result;
    for (qsizetype i = 0; i < aText.size();) {
        const QStringView rest = QStringView(aText).mid(i);
        const QChar c = aText.at(i);
        if (const std::optional<TDigitAt> digit = DigitAt(aText, i, zero)) {
            result += static_cast<char>('0' + digit->fValue);
            i += digit->fSize;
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

// Where aLocale puts its group separators in a whole part of aCount digits: 'D' for a digit,
// 'G' for a separator. Read off the locale's own text of a number that long.
QString GroupPattern(const QLocale& aLocale, qsizetype aCount) {
    // Beyond what a double can hold whole parts are shown without separators.
    constexpr qsizetype kLongest = 308;
    const QString plain(aCount, u'D');
    if (aCount < 1 || aCount > kLongest) return plain;
    QLocale locale = aLocale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // Five times a power of ten keeps its digit count through the double's rounding.
    const QString text =
        locale.toString(5.0 * std::pow(10.0, static_cast<double>(aCount - 1)), 'f', 0);
    const QString group = locale.groupSeparator();
    const char32_t zero = ZeroOf(locale);
    QString pattern;
    qsizetype digits = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (const std::optional<TDigitAt> digit = DigitAt(text, i, zero)) {
            pattern += u'D';
            ++digits;
            i += digit->fSize;
        } else if (!group.isEmpty() && QStringView(text).mid(i).startsWith(group)) {
            pattern += u'G';
            i += group.size();
        } else {
            return plain;
        }
    }
    return digits == aCount ? pattern : plain;
}

// aAscii ("-1234.50": an optional minus, digits, an optional '.' and digits) in aLocale's
// notation, with its group separators when aGrouped.
QString LocaleNotation(std::string_view aAscii, const QLocale& aLocale, bool aGrouped) {
    const char32_t zero = ZeroOf(aLocale);
    const auto digit = [zero](char aDigit) {
        const char32_t point = zero + static_cast<char32_t>(aDigit - '0');
        return QString::fromUcs4(&point, 1);
    };
    QString result;
    if (aAscii.starts_with('-')) {
        result += aLocale.negativeSign();
        aAscii.remove_prefix(1);
    }
    const size_t point = std::min(aAscii.find('.'), aAscii.size());
    const std::string_view whole = aAscii.substr(0, point);
    const QString pattern = aGrouped ? GroupPattern(aLocale, static_cast<qsizetype>(whole.size()))
                                     : QString(static_cast<qsizetype>(whole.size()), u'D');
    size_t next = 0;
    for (const QChar slot : pattern)
        result += slot == u'G' ? aLocale.groupSeparator() : digit(whole[next++]);
    if (point < aAscii.size()) {
        result += aLocale.decimalPoint();
        for (const char decimal : aAscii.substr(point + 1))
            result += digit(decimal);
    }
    return result;
}

std::string ScientificNotation(long double aValue, int aDecimals) {
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, aValue,
                                       std::chars_format::scientific, aDecimals);
    return std::string(digits, written.ptr);
}

// The power of ten behind the "e" of aScientific.
int ExponentOf(std::string_view aScientific) {
    const std::string_view power = aScientific.substr(aScientific.find('e') + 1);
    int exponent = 0;
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                    exponent);
    return exponent;
}

// The power of ten of aValue's first significant digit.
int DecimalExponent(long double aValue) {
    char digits[64];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, aValue, std::chars_format::scientific);
    return ExponentOf(std::string_view(digits, written.ptr));
}

// aValue with aDecimals decimals ("-1234.50"), or nothing when it does not fit.
std::string FixedNotation(long double aValue, int aDecimals) {
    // The whole part of the largest 80-bit float has 4933 digits.
    char digits[5000];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, aValue, std::chars_format::fixed, aDecimals);
    if (written.ec != std::errc()) return {};
    return std::string(digits, written.ptr);
}

// aScientific ("-1.2345e+03") written out with aDecimals decimals, which hold all its digits:
// no digit is rounded again.
std::string FixedNotation(std::string_view aScientific, int aDecimals) {
    std::string result;
    if (aScientific.starts_with('-')) {
        result += '-';
        aScientific.remove_prefix(1);
    }
    const int exponent = ExponentOf(aScientific);
    std::string mantissa(aScientific.substr(0, aScientific.find('e')));
    std::erase(mantissa, '.');
    // The mantissa's digits from 10^exponent down, then zeros; zeros before it below 1.
    const auto digitAt = [&](int aPower) {
        const int index = exponent - aPower;
        return index >= 0 && index < static_cast<int>(mantissa.size())
                   ? mantissa[static_cast<size_t>(index)]
                   : '0';
    };
    for (int power = std::max(exponent, 0); power >= 0; --power)
        result += digitAt(power);
    if (aDecimals > 0) result += '.';
    for (int power = -1; power >= -aDecimals; --power)
        result += digitAt(power);
    return result;
}

// A number as typed: its sign, the whole part in 0-9 with 'G' for each group separator, and the
// decimals behind the separator.
struct TTypedShape {
    bool fNegative = false;
    QString fWhole;
    bool fSeparator = false;
    QString fDecimals;
};

// How many characters of aText begin one of aLocale's signs without ending it (the Arabic letter
// mark of "\u061C-"), and whether only a negative sign begins so.
struct TSignStart {
    qsizetype fSize = 0;
    bool fNegative = false;
};

TSignStart SignBeingTyped(const QString& aText, const QLocale& aLocale) {
    const auto begun = [&aText](const QString& aSign) {
        qsizetype size = 0;
        while (size + 1 < aSign.size() && size < aText.size() && aText.at(size) == aSign.at(size))
            ++size;
        return size;
    };
    const qsizetype negative = begun(aLocale.negativeSign());
    const qsizetype positive = begun(aLocale.positiveSign());
    return {std::max(negative, positive), negative > positive};
}

// aTyping: a sign that is still being typed counts as a sign.
std::optional<TTypedShape> TypedShape(const QString& aText, const QLocale& aLocale,
                                      bool aTyping = false) {
    const QString decimal = aLocale.decimalPoint();
    const QString group = aLocale.groupSeparator();
    const char32_t zero = ZeroOf(aLocale);
    TTypedShape shape;
    const QStringView text(aText);
    qsizetype sign = LeadingSignSize(aText, aLocale);
    shape.fNegative =
        sign > 0 && (text.startsWith(u'-') || (!aLocale.negativeSign().isEmpty() &&
                                               text.startsWith(aLocale.negativeSign())));
    if (sign == 0 && aTyping) {
        const TSignStart begun = SignBeingTyped(aText, aLocale);
        sign = begun.fSize;
        shape.fNegative = begun.fNegative;
    }
    for (qsizetype i = sign; i < text.size();) {
        const QStringView rest = text.mid(i);
        if (const std::optional<TDigitAt> digit = DigitAt(text, i, zero)) {
            (shape.fSeparator ? shape.fDecimals : shape.fWhole) +=
                QChar(static_cast<char16_t>(u'0' + digit->fValue));
            i += digit->fSize;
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

// Group separators as aLocale places them, or between groups of three digits.
bool GroupedAsWritten(const QString& aWhole, const QLocale& aLocale) {
    const QStringList groups = aWhole.split(u'G');
    if (groups.size() == 1) return true;
    bool threes = true;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups.at(i).size();
        threes = threes && (i == 0 ? size >= 1 && size <= 3 : size == 3);
    }
    if (threes) return true;
    QString shape = aWhole;
    for (QChar& c : shape)
        if (c != u'G') c = u'D';
    return shape == GroupPattern(aLocale, aWhole.size() - (groups.size() - 1));
}

// The digits behind a minus sign where the number is negative. Built by appending: GCC 12 at
// -O3 takes "-" + digits for an overlapping copy (-Wrestrict).
std::string SignedDigits(bool aNegative, const std::string& aDigits) {
    std::string text(aNegative ? "-" : "");
    text += aDigits;
    return text;
}

} // namespace

std::optional<int> DigitValue(QChar aKey, const QLocale& aLocale) {
    const std::optional<TDigitAt> digit = DigitAt(QStringView(&aKey, 1), 0, ZeroOf(aLocale));
    if (!digit) return std::nullopt;
    return digit->fValue;
}

bool IsSignCharacter(QChar aKey, const QLocale& aLocale) {
    return aKey == u'-' || aKey == u'+' || aLocale.negativeSign().contains(aKey) ||
           aLocale.positiveSign().contains(aKey);
}

qsizetype LeadingSignSize(const QString& aText, const QLocale& aLocale) {
    const QString negative = aLocale.negativeSign();
    const QString positive = aLocale.positiveSign();
    if (!negative.isEmpty() && aText.startsWith(negative)) return negative.size();
    if (!positive.isEmpty() && aText.startsWith(positive)) return positive.size();
    return aText.startsWith(u'-') || aText.startsWith(u'+') ? 1 : 0;
}

bool CanBecomeTypedNumber(const QString& aText, const QLocale& aLocale, int aDigits,
                          bool aNegative) {
    const std::optional<TTypedShape> shape = TypedShape(aText, aLocale, true);
    return shape && (aNegative || !shape->fNegative) && FitsKind(*shape, aDigits);
}

std::optional<long double> ParseTypedNumber(const QString& aText, const QLocale& aLocale,
                                            int aDigits) {
    const std::optional<TTypedShape> shape = TypedShape(aText, aLocale);
    if (!shape || !FitsKind(*shape, aDigits) || !GroupedAsWritten(shape->fWhole, aLocale))
        return std::nullopt;
    const QString whole = QString(shape->fWhole).remove(u'G');
    if (whole.isEmpty() && shape->fDecimals.isEmpty()) return std::nullopt;
    const std::string number =
        SignedDigits(shape->fNegative, (whole.isEmpty() ? std::string("0") : whole.toStdString()) +
                                           "." + shape->fDecimals.toStdString() + "0");
    long double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int64_t> ParseWholeNumber(const QString& aText, const QLocale& aLocale) {
    const std::optional<TTypedShape> shape = TypedShape(aText, aLocale);
    if (!shape || !FitsKind(*shape, 0) || shape->fWhole.isEmpty()) return std::nullopt;
    const std::string number = SignedDigits(shape->fNegative, shape->fWhole.toStdString());
    int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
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
    if (!std::isfinite(aValue)) return aLocale.toString(static_cast<double>(aValue));
    const int decimals = std::clamp(aDigits, 0, 12);
    std::string fixed;
    const int precision = std::clamp(aPrecision, 1, kAllSignificant);
    // Rounded once, from the value: to the significant digits where they end before the
    // decimals do, else to the decimals.
    if (std::truncl(aValue) != aValue && precision < DecimalExponent(aValue) + 1 + decimals)
        fixed = FixedNotation(ScientificNotation(aValue, precision - 1), decimals);
    else
        fixed = FixedNotation(aValue, decimals);
    if (fixed.empty()) return QString();
    // No "-0.00" for a small negative value.
    if (fixed.starts_with('-') && fixed.find_first_of("123456789") == std::string::npos)
        fixed.erase(0, 1);
    return LocaleNotation(fixed, aLocale, true);
}

QString FormatWholeNumber(long double aValue, const QLocale& aLocale) {
    long double whole = std::roundl(aValue);
    if (whole == 0) whole = 0; // no "-0"
    char digits[5000];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0);
    if (written.ec != std::errc()) return QString();
    const std::string_view text(digits, written.ptr);
    if (!std::isfinite(whole)) return QString::fromLatin1(text.data(), text.size());
    return LocaleNotation(text, aLocale, false);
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
