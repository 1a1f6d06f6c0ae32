#pragma once

// A label whose grip and intersection requests are counted, and the value objects the
// inspector sends to UpdateProp.

#include "kinds_fixture.h"

#include "runtime/describe/inspector_types.h"
#include "runtime/model/label.h"

#include <initializer_list>
#include <string>

namespace qdx::test {

class TUpdateLabel : public TKindsLabel {
public:
    void FillSelPoints() override { ++fGrips; }
    void CheckIntersetions() override { ++fIntersections; }

    // A new item of the kind placed on aPoints (base units), added to the selection.
    TQDXBaseItem* AddSelected(TQDXItemType aType,
                              std::initializer_list<std::pair<int64_t, int64_t>> aPoints) {
        TQDXBaseItem* item = CreateItem(aType);
        if (aPoints.size() > 0) Place(*item, aPoints);
        AddToSelection(item, false);
        return item;
    }
    TQDXBaseItem* AddSelected(TQDXItemType aType) {
        return AddSelected(aType, {{10000, 10000}, {40000, 30000}});
    }

    // An edit of a shared row (kind 1) or of a kind's row (kind 2).
    std::optional<TJsonObject> Base(TQDXInsTypeBase aType, TQDXInsProp aProp, int32_t aPos,
                                    const TJsonObject& aValue) {
        return UpdateProp(aProp, kKindBase, static_cast<int32_t>(aType), aPos, aValue);
    }
    std::optional<TJsonObject> Kind(TQDXInsType aType, TQDXInsProp aProp, int32_t aPos,
                                    const TJsonObject& aValue) {
        return UpdateProp(aProp, kKindItem, static_cast<int32_t>(aType), aPos, aValue);
    }

    int fGrips = 0;
    int fIntersections = 0;
};

inline TJsonObject ExtValue(double aValue) {
    return {{"ext", aValue}};
}
inline TJsonObject IntValue(int32_t aValue) {
    return {{"int", aValue}};
}
inline TJsonObject TxtValue(const char* aValue) {
    return {{"txt", std::string(aValue)}};
}
inline TJsonObject ColorValue(int64_t aValue) {
    return {{"i64", aValue}};
}
inline TJsonObject BolValue(bool aValue) {
    return {{"bol", aValue}};
}

} // namespace qdx::test
