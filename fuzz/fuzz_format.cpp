// libFuzzer target: the number and date-time formatters. The first 16 bytes are a number and a
// date-time value, the next picks the locale, the rest (UTF-8) is the pattern.

#include "runtime/data/date_format.h"
#include "runtime/data/date_time.h"
#include "runtime/data/number_format.h"

#include <QCoreApplication>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    using namespace qdx;
    if (aSize < 17) return 0;
    double number = 0, date = 0;
    std::memcpy(&number, aData, sizeof number);
    std::memcpy(&date, aData + 8, sizeof date);
    static const TQDXFormatSettings settings[] = {
        TQDXFormatSettings::FromLocale(QLocale::c()),
        TQDXFormatSettings::FromLocale(QLocale(QStringLiteral("en_US"))),
        TQDXFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE"))),
    };
    const TQDXFormatSettings& s = settings[aData[16] % 3];
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(aData + 17),
                                              static_cast<qsizetype>(aSize - 17));
    FormatFloat(pattern, number, s);
    FloatToStrGeneral(number, s);
    FormatDateTime(pattern, FromTDateTime(date), s);
    return 0;
}
