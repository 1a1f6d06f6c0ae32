#include "runtime/describe/json_rows.h"

#include "runtime/core/units.h"

#include <cmath>

namespace qdx::rows {

int32_t Px(int32_t aSize) {
    return ScalePos(aSize, TJSONUtils::DPI.load());
}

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
    if (it->is_number_unsigned()) return static_cast<int64_t>(it->get<uint64_t>());
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        const double v = std::trunc(it->get<double>());
        // Out-of-range and NaN values cannot name a row; 0 is what a missing member reads as.
        if (!(std::fabs(v) < 9.2e18)) return 0;
        return static_cast<int64_t>(v);
    }
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    return 0;
}

} // namespace qdx::rows
