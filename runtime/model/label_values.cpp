// The values that bound items show, by the kind of their binding.

#include "runtime/data/data.h"
#include "runtime/data/format_settings.h"
#include "runtime/data/number_read.h"
#include "runtime/model/label.h"

namespace qdx {

// The locale and the format reach field, JSON and ask bindings; counters and lists are looked up
// by name alone. Other bindings give a null string.
QString TQDXBaseLabel::DataValue(const QString& aName, const QString& aFormat, TQDXFillType aType,
                                 const QLocale& aLocale) const {
    switch (aType) {
    case TQDXFillType::ftField:
    case TQDXFillType::ftJson:
        return fData->DataValue(aName, aFormat, aLocale);
    case TQDXFillType::ftCounter:
        return CounterValue(aName);
    case TQDXFillType::ftAsk:
        return fData->DataAsk(aName, aFormat, aLocale);
    case TQDXFillType::ftList:
        return fData->DataList(aName);
    default:
        return QString();
    }
}

// Field, JSON and counter values come as text and are parsed; an ask binding delivers its integer
// directly. List bindings take the default branch and give 0. Text that is no integer gives 0 as
// well, so a caller cannot tell it from a real zero.
int32_t TQDXBaseLabel::DataIntValue(const QString& aName, TQDXFillType aType) const {
    QString text;
    switch (aType) {
    case TQDXFillType::ftField:
    case TQDXFillType::ftJson:
        text = fData->DataValue(aName);
        break;
    case TQDXFillType::ftCounter:
        text = CounterValue(aName);
        break;
    case TQDXFillType::ftAsk:
        return fData->DataAskInt(aName);
    default:
        return 0;
    }
    int32_t value = 0;
    return TryTextToInt(text, value) ? value : 0;
}

// Works like DataIntValue, but the locale must be the same for asking and parsing.
float TQDXBaseLabel::DataNumValue(const QString& aName, TQDXFillType aType,
                                  const QLocale& aLocale) const {
    QString text;
    switch (aType) {
    case TQDXFillType::ftField:
    case TQDXFillType::ftJson:
        text = fData->DataValue(aName, QString(), aLocale);
        break;
    case TQDXFillType::ftCounter:
        text = CounterValue(aName);
        break;
    case TQDXFillType::ftAsk:
        return fData->DataAskNum(aName, aLocale);
    default:
        return 0;
    }
    double value = 0;
    // The text was requested in aLocale, so its decimal separator is used to read it: with a comma
    // locale, "1,5" gives 1.5.
    const QChar separator = TQDXFormatSettings::FromLocale(aLocale).DecimalSeparator;
    return TryTextToFloat(text, separator, value) ? static_cast<float>(value) : 0;
}

bool TQDXBaseLabel::DataGraphic(const QString& aName, QIODevice& aStream) const {
    return fData->DataGraphic(aName, aStream);
}

} // namespace qdx
