/*
 * Maps JSON data to dataset entries: the text is parsed to a root object, each array member of the
 * root becomes an entry, and the first element of an array decides the fields and their types.
 * Arrays inside that element become details, one level deep. JsonToInt reads single values and
 * forces numbers into 32 bits.
 */
#include "runtime/data/json_source.h"

#include "runtime/core/errors.h"
#include "runtime/core/json_parse.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qdx {

TJsonNumberKind ClassifyJsonNumber(const TJson& aValue) {
    if (aValue.is_number_float()) return TJsonNumberKind::jnFloat;
    if (aValue.is_number_unsigned()) {
        // Compared as unsigned, because a value above the signed 64-bit range would turn negative
        // in an int64_t. 3000000000 is past the 32-bit limit and gives jnInt64. The value must be
        // a number; JsonFieldType checks that first.
        const auto v = aValue.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return TJsonNumberKind::jnInt32;
        if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return TJsonNumberKind::jnInt64;
        return TJsonNumberKind::jnUInt64;
    }
    const auto v = aValue.get<int64_t>();
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return TJsonNumberKind::jnInt32;
    return TJsonNumberKind::jnInt64;
}

TQDXFieldType JsonFieldType(const TJson& aValue) {
    if (aValue.is_boolean()) return TQDXFieldType::ftBool;
    // Arrays, objects and null are no numbers either and become text fields.
    if (!aValue.is_number()) return TQDXFieldType::ftString;
    switch (ClassifyJsonNumber(aValue)) {
    case TJsonNumberKind::jnInt32:
        return TQDXFieldType::ftInt;
    case TJsonNumberKind::jnInt64:
        return TQDXFieldType::ftInt64;
    case TJsonNumberKind::jnFloat:
        return TQDXFieldType::ftFloat;
    case TJsonNumberKind::jnUInt64:
        break;
    }
    return TQDXFieldType::ftString;
}

const TJson& EmptyJsonArray() {
    static const TJson empty = TJson::array();
    return empty;
}

TJson ParseJsonData(const QString& aText) {
    if (!aText.startsWith(QLatin1Char('{'))) return TJson(TJson::value_t::discarded);
    const QByteArray utf8 = aText.toUtf8();
    TJson root = ParseJsonText(utf8.constData(), static_cast<size_t>(utf8.size()), false);
    if (!root.is_object()) return TJson(TJson::value_t::discarded);
    return root;
}

namespace {

// Fields of an entry from the members of its array's first element; member arrays add details
// when aDetails is given.
void AddFields(const TJson& aArray, TQDXDataItem& aEntry, TQDXDetails* aDetails) {
    if (aArray.empty() || !aArray.front().is_object()) return;
    for (const auto& [name, value] : aArray.front().items()) {
        const QString caption = QString::fromStdString(name);
        TQDXFieldItem* field = aEntry.Fields().Add();
        field->SetName(caption);
        field->SetCaption(caption);
        field->SetType(JsonFieldType(value));
        // An array member is a text field and also a detail. The nested call passes nullptr, so
        // arrays inside a detail's elements give fields but no further details.
        if (aDetails && value.is_array()) {
            TQDXDetailItem* detail = aDetails->Add();
            detail->SetCaption(caption);
            detail->SetDataType(TQDXDataType::dtyJson);
            AddFields(value, *detail, nullptr);
        }
    }
}

} // namespace

void AddJsonEntries(const TJson& aRoot, TQDXDatasets& aDatasets) {
    for (const auto& [name, value] : aRoot.items()) {
        if (!value.is_array()) continue;
        TQDXDatasetItem* entry = aDatasets.Add();
        entry->SetCaption(QString::fromStdString(name));
        entry->SetDataType(TQDXDataType::dtyJson);
        AddFields(value, *entry, &entry->DataDetails());
    }
}

int32_t JsonToInt(const TJson& aValue) {
    if (aValue.is_number_float()) {
        // Truncated toward zero and clamped before the cast, since casting a double outside the
        // int32_t range is undefined: 2.9 gives 2, 1e20 gives 2147483647. NaN has to go first, as
        // the clamp would not replace it.
        const double v = std::trunc(aValue.get<double>());
        if (std::isnan(v)) return 0;
        return static_cast<int32_t>(std::clamp<double>(v, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
    }
    // Tested before is_number_integer, which is true for unsigned values as well; reading those as
    // int64_t could turn a large one negative.
    if (aValue.is_number_unsigned()) {
        const auto v = aValue.get<uint64_t>();
        return static_cast<int32_t>(std::min<uint64_t>(v, std::numeric_limits<int32_t>::max()));
    }
    if (aValue.is_number_integer()) {
        return ClampToInt32(aValue.get<int64_t>());
    }
    throw EConvertError(TQDXMsg::GetErrorValue(QStringLiteral("JsonInteger"))
                            .arg(QString::fromStdString(aValue.dump())));
}

} // namespace qdx
