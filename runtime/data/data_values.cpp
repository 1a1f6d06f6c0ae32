// What bound items read from the merge: fields of the current record, value-list choices,
// question answers and the detail records of the current master record.

#include "runtime/data/data.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/data/date_format.h"
#include "runtime/data/number_format.h"
#include "runtime/data/number_read.h"

#include <QBuffer>

namespace qdx {

namespace {

// Bounds-checked access with a 0-based index: an array of three records accepts 0 to 2, and an
// empty one raises for every index.
const TJson& RecordAt(const TJson& aArray, int32_t aIndex) {
    if (aIndex < 0 || static_cast<size_t>(aIndex) >= aArray.size())
        throw ERangeError(QStringLiteral("List index (%1) out of bounds").arg(aIndex));
    return aArray[static_cast<size_t>(aIndex)];
}

// The database layer writes fractions with a point whatever the locale; the text shown and read
// back as a number must use the locale's separator as every other source does.
QString UnformattedText(const IQDXDbField& aField, const QLocale& aLocale) {
    QString text = aField.AsString();
    // Limited to float kinds so that points in other texts survive: with a comma locale a float
    // "1.5" becomes "1,5", while a string "1.5" stays as it is.
    if (IsFloatKind(aField.DataType()))
        text.replace(QLatin1Char('.'), TQDXFormatSettings::FromLocale(aLocale).DecimalSeparator);
    return text;
}

// The field's kind decides which typed getter feeds the formatter. Kinds without a numeric or date
// reading, fkLargeInt and fkBoolean among them, return their plain text and ignore the format.
QString DbFieldText(const IQDXDbField& aField, const QString& aFormat, const QLocale& aLocale) {
    if (aFormat.isEmpty()) return UnformattedText(aField, aLocale);
    const TQDXDbFieldKind kind = aField.DataType();
    if (IsIntegerKind(kind))
        return FormatFloat(aFormat, aField.AsInteger(), TQDXFormatSettings::FromLocale(aLocale));
    if (IsFloatKind(kind))
        return FormatFloat(aFormat, aField.AsFloat(), TQDXFormatSettings::FromLocale(aLocale));
    switch (kind) {
    case TQDXDbFieldKind::fkDate:
    case TQDXDbFieldKind::fkTime:
    case TQDXDbFieldKind::fkDateTime:
        return FormatDateTime(aFormat, FromTDateTime(aField.AsDateTime()),
                              TQDXFormatSettings::FromLocale(aLocale));
    default:
        return aField.AsString();
    }
}

QString JsonMemberText(const TJson& aRecord, const QString& aName, const QString& aFormat,
                       const QLocale& aLocale) {
    // A record must be an object for its members to be looked up by name; an array element such as
    // 5 or "x" raises here, whereas a member missing from a proper object only gives empty text.
    if (!aRecord.is_object())
        throw EConvertError(TQDXMsg::GetErrorValue(QStringLiteral("JsonRecord")));
    const auto member = aRecord.find(aName.toStdString());
    if (member == aRecord.end()) return QString();
    const TJson& value = *member;
    // Strings are returned as they stand, even with a format; unlike CSV text they are not tried
    // as numbers.
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean()) {
        const bool on = value.get<bool>();
        // The format only selects the pair of words: without one true gives "1", with any format
        // it gives "true". The format's content is not used.
        if (aFormat.isEmpty()) return on ? QStringLiteral("1") : QStringLiteral("0");
        return on ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (value.is_number()) {
        switch (ClassifyJsonNumber(value)) {
        case TJsonNumberKind::jnInt32:
        case TJsonNumberKind::jnInt64: {
            // Both integer kinds are read as 64 bits. Without a format all digits are kept; with
            // one the value passes through a double, which is exact only up to 2^53, so
            // 9007199254740993 is formatted as 9007199254740992.
            const auto number = value.get<int64_t>();
            if (aFormat.isEmpty()) return QString::number(number);
            return FormatFloat(aFormat, static_cast<double>(number),
                               TQDXFormatSettings::FromLocale(aLocale));
        }
        case TJsonNumberKind::jnFloat: {
            const auto settings = TQDXFormatSettings::FromLocale(aLocale);
            const auto number = value.get<double>();
            return aFormat.isEmpty() ? FloatToStrGeneral(number, settings)
                                     : FormatFloat(aFormat, number, settings);
        }
        case TJsonNumberKind::jnUInt64:
            return aFormat.isEmpty() ? QString() : QString::number(value.get<uint64_t>());
        }
    }
    // Null, arrays and objects have no text of their own; with a format too they show nothing
    // rather than stopping the whole print on one odd record.
    return QString();
}

} // namespace

// fPos counts from 1 and the array from 0, so position 1 reads element 0. Before the first record,
// at position 0, the index is -1 and RecordAt raises; DetailArray tests the position first to
// avoid that.
const TJson& TQDXData::CurrentJsonRecord() const {
    return RecordAt(JsonRecords(), fPos - 1);
}

const TJson& TQDXData::DetailArray(const TQDXDetailItem& aDetail) const {
    // With no current master record (before the first one) there are no detail records: a
    // design view draws a table bound to a detail list before any record is read.
    if (fPos < 1 || static_cast<size_t>(fPos) > JsonRecords().size()) return EmptyJsonArray();
    const TJson& master = CurrentJsonRecord();
    if (!master.is_object())
        throw EConvertError(TQDXMsg::GetErrorValue(QStringLiteral("JsonRecord")));
    // The detail's caption doubles as the member name in the master record, so changing the
    // caption changes which array is read. The lookup is exact, including letter case.
    const auto member = master.find(aDetail.Caption().toStdString());
    if (member == master.end()) return EmptyJsonArray();
    // Only a missing member counts as "no details". A member that is present but not an array,
    // null included, raises.
    if (!member->is_array())
        throw EConvertError(
            TQDXMsg::GetErrorValue(QStringLiteral("JsonDetail")).arg(aDetail.Caption()));
    return *member;
}

// Keeps the lookup apart from the reporting: FieldValue has many exits, and wrapping its result
// here passes whichever one was taken through Handed. The other public readers below pair with a
// helper in the same way.
QString TQDXData::DataValue(const QString& aName, const QString& aFormat,
                            const QLocale& aLocale) const {
    return Handed(FieldValue(aName, aFormat, aLocale));
}

QString TQDXData::FieldValue(const QString& aName, const QString& aFormat,
                             const QLocale& aLocale) const {
    // Without linked data the name itself is the value, so an item shows which field it is bound
    // to.
    if (!fLinkData) return aName;
    switch (fType) {
    case TQDXDataType::dtyDataset:
        if (!fDataset) return aName;
        return DbFieldText(fDataset->FieldByName(aName), aFormat, aLocale);
    case TQDXDataType::dtyJson:
        return JsonMemberText(CurrentJsonRecord(), aName, aFormat, aLocale);
    case TQDXDataType::dtyCsv: {
        const int32_t column = GetCsvPos(aName);
        // An unknown column shows its name when unformatted, but nothing when a format is given.
        if (column < 0) return aFormat.isEmpty() ? aName : QString();
        // The column position may lie beyond the current row's fields, as in a row of two fields
        // read at position 2; that raises instead of reading past the list.
        if (column >= fCsvFields.size())
            throw ERangeError(QStringLiteral("List index (%1) out of bounds").arg(column));
        const QString& text = fCsvFields[column];
        if (aFormat.isEmpty()) return text;
        const auto settings = TQDXFormatSettings::FromLocale(aLocale);
        double number = 0;
        // Text that does not read as a number in the locale is returned unchanged, so a numeric
        // format does not blank out a cell such as "n/a".
        if (!TryTextToFloat(text, settings.DecimalSeparator, number)) return text;
        return FormatFloat(aFormat, number, settings);
    }
    default:
        return aName;
    }
}

bool TQDXData::DataGraphic(const QString& aName, QIODevice& aStream) const {
    // Taken before Graphic writes, because the stream may already hold data; only what follows
    // this position belongs to the picture.
    const qint64 from = aStream.pos();
    const bool found = Graphic(aName, aStream);
    // A picture is told by its bytes where they can be read back, else by its size.
    const auto* buffer = qobject_cast<const QBuffer*>(&aStream);
    // The range test keeps sliced within its precondition; a start equal to the size is allowed
    // and gives an empty view.
    if (buffer != nullptr && from >= 0 && from <= buffer->data().size())
        Handed(QByteArrayView(buffer->data()).sliced(from));
    else
        Handed(aStream.pos() - from);
    // The result is passed on after the picture, also when nothing was found, so each call hands
    // over two values in a fixed order.
    Handed(int32_t{found});
    return found;
}

bool TQDXData::Graphic(const QString& aName, QIODevice& aStream) const {
    if (!fLinkData || fType != TQDXDataType::dtyDataset || !fDataset) return false;
    // A name the dataset lacks raises in FieldByName; false is for an unlinked merge, a source
    // other than a dataset or a field that is not a blob.
    const IQDXDbField& field = fDataset->FieldByName(aName);
    switch (field.DataType()) {
    case TQDXDbFieldKind::fkBlob:
    case TQDXDbFieldKind::fkGraphic:
    case TQDXDbFieldKind::fkOraBlob:
        field.SaveToStream(aStream);
        return aStream.size() > 0;
    default:
        return false;
    }
}

QString TQDXData::DataList(const QString& aName) const {
    const TQDValList* list = GetListVal(aName);
    // Without a list of that name the name is shown in place of the choice.
    return Handed(list ? list->AnsText() : aName);
}

QString TQDXData::DataAsk(const QString& aName, const QString& aFormat,
                          const QLocale& aLocale) const {
    return Handed(AskValue(aName, aFormat, aLocale));
}

QString TQDXData::AskValue(const QString& aName, const QString& aFormat,
                           const QLocale& aLocale) const {
    const TQDAskField* ask = GetAskField(aName);
    // An unknown question yields its name here, while AskInt and AskNumber yield 0 for it.
    if (!ask) return aName;
    switch (ask->AskType()) {
    case TQDXAskType::atInteger:
        if (aFormat.isEmpty()) return QString::number(ask->AnsInt());
        return FormatFloat(aFormat, ask->AnsInt(), TQDXFormatSettings::FromLocale(aLocale));
    case TQDXAskType::atNumber: {
        const auto settings = TQDXFormatSettings::FromLocale(aLocale);
        return aFormat.isEmpty() ? FloatToStrGeneral(ask->AnsNumber(), settings)
                                 : FormatFloat(aFormat, ask->AnsNumber(), settings);
    }
    case TQDXAskType::atDateTime: {
        const auto settings = TQDXFormatSettings::FromLocale(aLocale);
        // An empty pattern would make FormatDateTime write "c", which adds the time when it is not
        // midnight; passing the short date format keeps an unformatted answer to the date format
        // alone.
        return FormatDateTime(aFormat.isEmpty() ? settings.ShortDateFormat : aFormat,
                              FromTDateTime(ask->AnsDateTime()), settings);
    }
    default:
        return ask->AnsText();
    }
}

int32_t TQDXData::DataAskInt(const QString& aName) const {
    return Handed(AskInt(aName));
}

int32_t TQDXData::AskInt(const QString& aName) const {
    const TQDAskField* ask = GetAskField(aName);
    if (!ask) return 0;
    switch (ask->AskType()) {
    case TQDXAskType::atInteger:
        return ask->AnsInt();
    case TQDXAskType::atNumber:
        return static_cast<int32_t>(Trunc(ask->AnsNumber()));
    case TQDXAskType::atDateTime:
        // A TDateTime counts days with the time as the fraction, so 45000.75 (18:00) gives 45000.
        return static_cast<int32_t>(Trunc(ask->AnsDateTime()));
    default: {
        int32_t value = 0;
        // Text that is not an integer counts as 0, so callers cannot tell it from an answer of
        // "0".
        return TryTextToInt(ask->AnsText(), value) ? value : 0;
    }
    }
}

float TQDXData::DataAskNum(const QString& aName, const QLocale& aLocale) const {
    return Handed(AskNumber(aName, aLocale));
}

float TQDXData::AskNumber(const QString& aName, const QLocale& aLocale) const {
    const TQDAskField* ask = GetAskField(aName);
    if (!ask) return 0;
    switch (ask->AskType()) {
    case TQDXAskType::atInteger:
        // A float holds every integer exactly only up to 16777216 (2^24); larger answers may be
        // rounded.
        return static_cast<float>(ask->AnsInt());
    case TQDXAskType::atNumber:
        return static_cast<float>(ask->AnsNumber());
    case TQDXAskType::atDateTime:
        return static_cast<float>(ask->AnsDateTime());
    default: {
        double value = 0;
        // Typed text is read with the locale's decimal separator, which is why this method takes a
        // locale and AskInt does not.
        const QChar separator = TQDXFormatSettings::FromLocale(aLocale).DecimalSeparator;
        return TryTextToFloat(ask->AnsText(), separator, value) ? static_cast<float>(value) : 0;
    }
    }
}

// Detail records.

int32_t TQDXData::FirstDetail(const QString& aDetail) {
    return Handed(DetailCount(aDetail));
}

int32_t TQDXData::DetailCount(const QString& aDetail) {
    TQDXDetailItem* detail = GetDetail(aDetail);
    if (!detail) return 0;
    switch (detail->DataType()) {
    case TQDXDataType::dtyDataset:
        if (IQDXDataset* dataset = detail->Dataset()) {
            dataset->First();
            return dataset->RecordCount();
        }
        return 0;
    case TQDXDataType::dtyJson:
        // JSON details have no cursor of their own, so the item's Pos serves as one. It must be
        // reset for each master record, because the array then changes while Pos stays.
        detail->SetPos(0);
        return static_cast<int32_t>(DetailArray(*detail).size());
    default:
        return 0;
    }
}

void TQDXData::NextDetail(const QString& aDetail) {
    TQDXDetailItem* detail = GetDetail(aDetail);
    if (!detail) return;
    switch (detail->DataType()) {
    case TQDXDataType::dtyDataset:
        if (IQDXDataset* dataset = detail->Dataset(); dataset && !dataset->Eof()) dataset->Next();
        break;
    case TQDXDataType::dtyJson:
        // The position may reach the count, one past the last element, and stops there.
        if (detail->Pos() + 1 <= static_cast<int32_t>(DetailArray(*detail).size()))
            detail->SetPos(detail->Pos() + 1);
        break;
    default:
        break;
    }
}

QString TQDXData::DataDetailValue(const QString& aDetail, const QString& aName,
                                  const QString& aFormat, const QLocale& aLocale) const {
    return Handed(DetailValue(aDetail, aName, aFormat, aLocale));
}

QString TQDXData::DetailValue(const QString& aDetail, const QString& aName, const QString& aFormat,
                              const QLocale& aLocale) const {
    if (!fLinkData) return aName;
    const TQDXDetailItem* detail = GetDetail(aDetail);
    // An unknown detail gives empty text, not the field name that an unlinked merge or an entry
    // without a source gives.
    if (!detail) return QString();
    switch (detail->DataType()) {
    case TQDXDataType::dtyNone:
        return aName;
    case TQDXDataType::dtyDataset:
        if (!detail->Dataset()) return aName;
        return DbFieldText(detail->Dataset()->FieldByName(aName), aFormat, aLocale);
    case TQDXDataType::dtyJson:
        // Pos is already 0-based and needs no shift, unlike the master's fPos. An empty detail
        // array raises here, so the count has to be checked before reading.
        return JsonMemberText(RecordAt(DetailArray(*detail), detail->Pos()), aName, aFormat,
                              aLocale);
    default:
        return QString();
    }
}

} // namespace qdx
