/*
 * Assembles inspector rows as flat JSON objects in which a property's members are told apart by a
 * number at the end of their names, such as "Value1" and "Value2". A builder appends a row, then
 * writes each property into it: head first, then number limits, then placement. The whole-property
 * helpers chain those steps, so their callers only add a placement where the usual one does not
 * fit. Pixel sizes are scaled while the row is built and stored scaled.
 */
#include "runtime/describe/json_rows.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"

#include <cmath>

namespace qdx::rows {

int32_t Px(int32_t aSize) {
    return ScalePos(aSize, TJSONUtils::DPI.load());
}

// aCount and aHeight are taken on trust: "N" is not derived from the properties, so the caller
// must write exactly aCount of them, numbered from 1.
TJsonObject& NewRow(TJsonArray& jA, int aKind, int aType, int aCount, int aHeight) {
    TJsonObject row = TJsonObject::object();
    row["Kind"] = aKind;
    row["Type"] = aType;
    row["N"] = aCount;
    row["H"] = Px(aHeight);
    jA.push_back(std::move(row));
    return jA.back();
}

void Head(TJsonObject& aRow, int aIndex, TQDXInsProp aProp, int32_t aPos, TQDXInsCol aCol,
          const QString& aName, TJsonObject aValue, std::optional<TQDListProp> aList) {
    // Writing to a name that exists replaces its value, so a second call for the same index
    // overwrites, but an old "List" stays when aList is empty.
    aRow[Key("Prop", aIndex)] = static_cast<int>(aProp);
    if (aList) aRow[Key("List", aIndex)] = static_cast<int>(*aList);
    aRow[Key("P", aIndex)] = aPos;
    aRow[Key("C", aIndex)] = static_cast<int>(aCol);
    aRow[Key("Name", aIndex)] = aName.toStdString();
    aRow[Key("Value", aIndex)] = std::move(aValue);
}

void Place(TJsonObject& aRow, int aIndex, int aTop, int aAlign, int aCtrlTop) {
    aRow[Key("T", aIndex)] = aTop == kNoCaption ? kNoCaption : Px(aTop);
    if (aAlign != kNoAlign) aRow[Key("AT", aIndex)] = aAlign;
    aRow[Key("TV", aIndex)] = Px(aCtrlTop);
}

void NumBox(TJsonObject& aRow, int aIndex, const char* aFormat, double aMin, double aMax,
            double aStep) {
    if (aFormat) {
        aRow[Key("F", aIndex)] = aFormat;
        // The editing format is the display format without its unit.
        const std::string format = aFormat;
        // "0.00 mm" is cut at position 4 and gives "0.00"; a format without a space, such as
        // "0.0", is kept whole because find then returns npos.
        aRow[Key("FE", aIndex)] = format.substr(0, format.find(' '));
    }
    aRow[Key("M", aIndex)] = aMin;
    aRow[Key("X", aIndex)] = aMax;
    if (aStep != 0) aRow[Key("I", aIndex)] = aStep;
}

QString Caption(const char* aWord) {
    return TQDXMsg::GetPropValue(QString::fromLatin1(aWord));
}

void TextProp(TJsonObject& aRow, int aIndex, TQDXInsProp aProp, int32_t aPos, TQDXInsCol aCol,
              const char* aWord, const QString& aValue, std::optional<TQDListProp> aList) {
    Head(aRow, aIndex, aProp, aPos, aCol, Caption(aWord), aValue.toStdString(), aList);
}

void BoolProp(TJsonObject& aRow, int aIndex, int32_t aPos, TQDXInsCol aCol, const char* aWord,
              bool aValue) {
    Head(aRow, aIndex, TQDXInsProp::ipBool, aPos, aCol, Caption(aWord), aValue);
    Place(aRow, aIndex);
}

void ListProp(TJsonObject& aRow, int aIndex, TQDListProp aList, int32_t aPos, TQDXInsCol aCol,
              const char* aWord, int aValue) {
    Head(aRow, aIndex, TQDXInsProp::ipList, aPos, aCol, Caption(aWord), aValue, aList);
    Place(aRow, aIndex);
}

void FloatProp(TJsonObject& aRow, int aIndex, int32_t aPos, TQDXInsCol aCol, const char* aWord,
               float aValue, const char* aFormat, double aMin, double aMax, double aStep) {
    Head(aRow, aIndex, TQDXInsProp::ipFloat, aPos, aCol, Caption(aWord), Float(aValue));
    NumBox(aRow, aIndex, aFormat, aMin, aMax, aStep);
    Place(aRow, aIndex);
}

void AlphaBox(TJsonObject& aRow, int aIndex) {
    aRow[Key("F", aIndex)] = "000";
    aRow[Key("FE", aIndex)] = "000";
    aRow[Key("M", aIndex)] = 0.0;
    aRow[Key("X", aIndex)] = 255.0;
}

int64_t IntMember(const TJsonObject& aRow, const char* aKey) {
    if (!aRow.is_object()) return 0;
    const auto it = aRow.find(aKey);
    if (it == aRow.end()) return 0;
    // Unsigned is tested first because is_number_integer is also true for unsigned values.
    if (it->is_number_unsigned()) return static_cast<int64_t>(it->get<uint64_t>());
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        // The fraction is dropped towards zero, so 2.7 reads as 2 and -2.7 as -2.
        const double v = std::trunc(it->get<double>());
        // Out-of-range and NaN values cannot name a row; 0 is what a missing member reads as.
        if (!(std::fabs(v) < 9.2e18)) return 0;
        // The bound of 9.2e18 lies just under 2^63, about 9.223e18, so this conversion is always
        // defined.
        return static_cast<int64_t>(v);
    }
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    return 0;
}

} // namespace qdx::rows
