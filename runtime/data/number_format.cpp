/*
 * Formats doubles by number patterns, rounding on decimal digits rather than in binary.
 * FormatFloat picks the section for the value's sign, and FormatSection lets Analyse count the
 * placeholders, rounds a TDecimal to those places, prepares integer, fraction and exponent texts,
 * and has Render walk the section again to put them in. Analyse and Render must therefore read
 * quotes, points and exponents the same way. FloatToStrGeneral takes over for empty patterns or
 * sections, non-finite values and fixed notation from 1e18 on.
 */
#include "runtime/data/number_format.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace qdx {

namespace {

// A non-negative value as decimal digits: value = 0.d1d2d3... × 10^exponent.
struct TDecimal {
    std::string digits; // no leading zeros; empty means zero
    // 123.45 is held as digits "12345" with exponent 3, and 0.05 as "5" with exponent -1.
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }

    // Keeps aCount significant digits, rounding half away from zero on the decimal digits.
    void RoundToSignificant(int aCount) {
        if (aCount < 0) {
            digits.clear();
            return;
        }
        if (static_cast<int>(digits.size()) <= aCount) return;
        // The first dropped digit alone decides. As it is a decimal digit, 2.675 to three digits
        // gives 2.68 although the nearest double lies slightly below 2.675.
        const bool up = digits[aCount] >= '5';
        digits.resize(aCount);
        if (up) {
            int i = aCount - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0)
                ++digits[i];
            else {
                // All kept digits were nines: 999.6 to three digits turns "999" into "000", then
                // "1000" with exponent 4, which is 1000.
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
        Trim();
    }

    void RoundToDecimals(int aDecimals) {
        // Digits kept in all: those before the point plus the decimals. For 0.004 and two decimals
        // the exponent is -2, so keep is 0 and the 4 rounds away; 0.006 becomes "1" with exponent
        // -1, which is 0.01.
        const int keep = exponent + aDecimals;
        if (keep < 0 || (keep == 0 && (digits.empty() || digits[0] < '5'))) {
            digits.clear();
            exponent = 0;
            return;
        }
        if (keep == 0) { // 0.5… rounds up to one unit of the last decimal
            digits = "1";
            exponent = -aDecimals + 1;
            return;
        }
        RoundToSignificant(keep);
    }

    void Trim() {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (digits.empty()) exponent = 0;
    }

    // The aIndex-th digit from the most significant one; '0' beyond the stored digits.
    char At(int aIndex) const {
        return aIndex >= 0 && aIndex < static_cast<int>(digits.size()) ? digits[aIndex] : '0';
    }
};

// 15 significant digits, as the platform's conversions use; exact digits for integers beyond.
TDecimal ToDecimal(double aValue) {
    TDecimal d;
    const double a = std::fabs(aValue);
    if (a == 0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", a);
    const std::string s(buf);
    const size_t e = s.find('e');
    // Skips position 1, where the decimal sign stands. 123.45 prints as "1.23450000000000e+02":
    // that form has one digit before the point and TDecimal none, hence the + 1 on the exponent.
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.exponent = std::stoi(s.substr(e + 1)) + 1;
    if (d.exponent > 15 && a < 1e18) {
        std::snprintf(buf, sizeof buf, "%.0f", a);
        d.digits = buf;
        d.exponent = static_cast<int>(d.digits.size());
    }
    d.Trim();
    return d;
}

QString Digits(const TDecimal& aDec, int aFrom, int aCount) {
    QString out;
    for (int i = 0; i < aCount; ++i)
        out += QLatin1Char(aDec.At(aFrom + i));
    return out;
}

// Quotes stay in the sections for Analyse and Render to read again, and a ";" inside them does not
// split. There is at least one section, even for an empty pattern.
std::vector<QString> SplitSections(const QString& aPattern) {
    std::vector<QString> sections(1);
    QChar quote;
    for (QChar c : aPattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// For "#,##0.0#" the counts are intPlaces 4, intZeros 1, decPlaces 2 and decZeros 1, with grouping
// set.
struct TLayout {
    int intPlaces = 0;     // "0" and "#" before the point
    int intZeros = 0;      // places from the first "0" to the point
    int decPlaces = 0;     // places after the point
    int decZeros = 0;      // places up to the last "0" after the point
    bool grouping = false; // a "," anywhere
    bool scientific = false;
    bool expPlus = false;
    int expDigits = 0;
};

bool IsExponentAt(const QString& aSection, qsizetype aIndex) {
    return (aSection[aIndex] == QLatin1Char('E') || aSection[aIndex] == QLatin1Char('e')) &&
           aIndex + 1 < aSection.size() &&
           (aSection[aIndex + 1] == QLatin1Char('+') || aSection[aIndex + 1] == QLatin1Char('-'));
}

TLayout Analyse(const QString& aSection) {
    TLayout l;
    bool afterPoint = false, seenZero = false;
    QChar quote;
    for (qsizetype i = 0; i < aSection.size(); ++i) {
        const QChar c = aSection[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++l.decPlaces;
                if (c == QLatin1Char('0')) l.decZeros = l.decPlaces;
            } else {
                ++l.intPlaces;
                seenZero = seenZero || c == QLatin1Char('0');
                l.intZeros += seenZero;
            }
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            l.grouping = true;
        } else if (IsExponentAt(aSection, i)) {
            l.scientific = true;
            l.expPlus = aSection[i + 1] == QLatin1Char('+');
            for (i += 2; i < aSection.size() && aSection[i] == QLatin1Char('0'); ++i)
                ++l.expDigits;
            break;
        }
    }
    return l;
}

// Walks the section and puts the prepared digits in place of its placeholders.
QString Render(const QString& aSection, const TLayout& aLayout, const QString& aInt,
               const QString& aFrac, const QString& aExp, const TQDXFormatSettings& aSettings) {
    QString out;
    const int intLen = static_cast<int>(aInt.size());
    int intPlace = 0, fracPlace = 0;
    bool afterPoint = false;
    const auto emitIntDigit = [&](int aIndex) {
        out += aInt[aIndex];
        // A separator follows a digit that has 3, 6, 9 and so on digits to its right, so none
        // comes after the last.
        const int fromRight = intLen - 1 - aIndex;
        if (aLayout.grouping && !aLayout.scientific && fromRight > 0 && fromRight % 3 == 0)
            out += aSettings.ThousandSeparator;
    };
    QChar quote;
    for (qsizetype i = 0; i < aSection.size(); ++i) {
        const QChar c = aSection[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                if (fracPlace < aFrac.size()) out += aFrac[fracPlace];
                ++fracPlace;
            } else {
                // Digits are aligned to the right end of the placeholders, and the first
                // placeholder also takes the surplus. With "#,##0", 12345 has five digits for four
                // places: the first place prints "12,", the others 3, 4 and 5. For 7, first is -3,
                // -2 and -1 before it reaches 0, so the leading places print nothing.
                const int first = intLen - aLayout.intPlaces + intPlace;
                // Placeholders beyond the counted ones (those after an exponent) show nothing.
                if (intPlace == 0)
                    for (int k = 0; k <= first && k < intLen; ++k)
                        emitIntDigit(k);
                else if (first >= 0 && first < intLen)
                    emitIntDigit(first);
                ++intPlace;
            }
        } else if (c == QLatin1Char('.')) {
            // A pattern such as ".00" has no integer placeholder, so the integer digits go out
            // here: 12.5 gives "12.50".
            if (!afterPoint && aLayout.intPlaces == 0)
                for (int k = 0; k < intLen; ++k)
                    emitIntDigit(k);
            // The separator needs fraction digits to show: 5 in "0.##" gives "5". A second point
            // is literal text.
            if (!afterPoint && !aFrac.isEmpty())
                out += aSettings.DecimalSeparator;
            else if (afterPoint)
                out += c;
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // only switches grouping on
        } else if (aLayout.scientific && IsExponentAt(aSection, i)) {
            out += c + aExp;
            for (i += 2; i < aSection.size() && aSection[i] == QLatin1Char('0'); ++i) {
            }
            // Steps back because the loop's ++i would skip the character after the exponent's
            // zeros.
            --i;
        } else {
            out += c;
        }
    }
    return out;
}

QString FormatSection(const QString& aSection, double aValue, const TQDXFormatSettings& aSettings) {
    const TLayout layout = Analyse(aSection);
    TDecimal dec = ToDecimal(aValue);
    const bool nonZero = !dec.IsZero();
    QString intPart, frac, exp;
    if (layout.scientific) {
        const int significant = layout.intPlaces + layout.decPlaces;
        // Rounded before the exponent is read, as a carry can raise it. 12345 in "0.00E+00" keeps
        // "123" and shows 5 - 1 = 4, giving "1.23E+04"; 9.996 gives "1.00E+01".
        dec.RoundToSignificant(significant);
        const int shown = dec.IsZero() ? 0 : dec.exponent - layout.intPlaces;
        intPart = Digits(dec, 0, layout.intPlaces);
        frac = Digits(dec, layout.intPlaces, layout.decPlaces);
        const QString expText =
            QString::number(std::abs(shown)).rightJustified(layout.expDigits, QLatin1Char('0'));
        exp =
            (shown < 0 ? QStringLiteral("-") : (layout.expPlus ? QStringLiteral("+") : QString())) +
            expText;
    } else {
        dec.RoundToDecimals(layout.decPlaces);
        const int intDigits = std::max(dec.exponent, 0);
        intPart = Digits(dec, 0, intDigits);
        frac = Digits(dec, intDigits, layout.decPlaces);
        // A negative exponent means zeros between the point and the first digit. 0.05 with two
        // places has frac "50" and exponent -1, so it becomes "0" plus "5".
        if (dec.exponent < 0)
            frac = QString(-dec.exponent, QLatin1Char('0')) +
                   frac.left(layout.decPlaces + dec.exponent);
        if (intPart.size() < layout.intZeros)
            intPart = QString(layout.intZeros - intPart.size(), QLatin1Char('0')) + intPart;
    }
    // A value too small for the places shows all of them as zeros rather than vanishing.
    const bool keepPlaces = nonZero && dec.IsZero();
    // With "0.##", 1.5 loses a zero and gives "1.5", 0 gives "0", but 0.001 keeps "0.00".
    while (!keepPlaces && frac.size() > layout.decZeros && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    return Render(aSection, layout, intPart, frac, exp, aSettings);
}

} // namespace

QString FloatToStrGeneral(double aValue, const TQDXFormatSettings& aSettings) {
    if (std::isnan(aValue)) return QStringLiteral("NAN");
    if (std::isinf(aValue)) return aValue > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const TDecimal dec = [&] {
        // ToDecimal can return up to 18 digits for large integers, so the limit of 15 is applied
        // here.
        TDecimal d = ToDecimal(aValue);
        d.RoundToSignificant(15);
        return d;
    }();
    if (dec.IsZero()) return QStringLiteral("0");
    QString out = aValue < 0 ? QStringLiteral("-") : QString();
    // The exponent with one digit before the point: 1E-5 has x = -5 and still prints as 0.00001,
    // 1E15 has x = 15 and takes the exponent form.
    const int x = dec.exponent - 1;
    const int n = static_cast<int>(dec.digits.size());
    if (x >= -5 && x < 15) {
        if (dec.exponent <= 0)
            out += QLatin1Char('0') + QString(aSettings.DecimalSeparator) +
                   QString(-dec.exponent, QLatin1Char('0')) + QString::fromStdString(dec.digits);
        else {
            out += Digits(dec, 0, dec.exponent);
            if (n > dec.exponent)
                out += aSettings.DecimalSeparator + Digits(dec, dec.exponent, n - dec.exponent);
        }
    } else {
        out += QLatin1Char(dec.digits[0]);
        if (n > 1) out += aSettings.DecimalSeparator + Digits(dec, 1, n - 1);
        out += QLatin1Char('E') + QString::number(x);
    }
    return out;
}

QString FormatFloat(const QString& aPattern, double aValue, const TQDXFormatSettings& aSettings) {
    if (aPattern.isEmpty() || !std::isfinite(aValue)) return FloatToStrGeneral(aValue, aSettings);
    const std::vector<QString> sections = SplitSections(aPattern);
    size_t index = 0;
    bool ownSign = false;
    // The choice uses the unrounded value. "0.0;(0.0);-" gives "(2.5)" for -2.5 and "-" for 0,
    // while -0.01 gives "(0.0)". The second section brings its own sign, so none is added; with a
    // single section the minus is put in front.
    if (aValue < 0 && sections.size() >= 2) {
        index = 1;
        ownSign = true;
    } else if (aValue == 0 && sections.size() >= 3) {
        index = 2;
    }
    const QString& section = sections[index];
    // Fixed notation gives up beyond 18 integer digits; exponent patterns hold any size.
    if (section.isEmpty() || (std::fabs(aValue) >= 1e18 && !Analyse(section).scientific))
        return FloatToStrGeneral(aValue, aSettings);
    const QString body = FormatSection(section, std::fabs(aValue), aSettings);
    return aValue < 0 && !ownSign ? QLatin1Char('-') + body : body;
}

} // namespace qdx
