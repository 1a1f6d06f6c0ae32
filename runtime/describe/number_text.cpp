#include "runtime/describe/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qdx {

QString FormatFixed(double aValue, int aDecimals) {
    if (std::isnan(aValue)) return QStringLiteral("NAN");
    if (std::isinf(aValue)) return aValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // d.dddddddddddddde±x: fifteen significant digits, written without the C library's locale.
    char buf[40];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(aValue), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const size_t ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    int exponent = std::stoi(sci.substr(ePos + 1));

    // digits × 10^(exponent − 14); keep the digits down to the last decimal wanted.
    const int keep = exponent + 1 + aDecimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
                digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }

    // Lay the digits out around the decimal point.
    const int intCount = exponent + 1;
    std::string whole, frac;
    for (int pos = 0; pos < std::max(intCount, 0); ++pos)
        whole += pos < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(pos)] : '0';
    // Appended rather than assigned: GCC 12 at -O3 takes the assignment of a literal here for an
    // overlapping copy (-Wrestrict).
    if (whole.empty()) whole += '0';
    for (int d = 0; d < aDecimals; ++d) {
        const int pos = intCount + d;
        frac += pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(pos)]
                                                                  : '0';
    }

    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      frac.find_first_not_of('0') == std::string::npos;
    std::string text = (aValue < 0 && !zero ? "-" : "") + whole;
    if (aDecimals > 0) text += "." + frac;
    return QString::fromLatin1(text);
}

QString FormatNumber(double aValue, int aDecimals) {
    if (std::isfinite(aValue) && aValue == std::trunc(aValue)) return FormatFixed(aValue, 0);
    return FormatFixed(aValue, aDecimals);
}

} // namespace qdx
