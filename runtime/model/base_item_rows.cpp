// The inspector rows every item shares.

#include "runtime/core/msg.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"

namespace qdx {

namespace {

using B = TQDXInsTypeBase;

bool Absent(const TJsonArray& jA, B aType) {
    return TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
}

} // namespace

void TQDXBaseItem::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    (void)aTypes;
    const TQDXUnits units = Units();
    const int32_t scale = DrawScale();
    const int64_t w = LabelW(), h = LabelH();
    const auto pointRow = [&](int32_t aIndex, int32_t aPosX, int32_t aPosY, const char* aX,
                              const char* aY, B aType) {
        TJSONUtils::AddPropPoint(jA, GetPointX(aIndex), GetPointY(aIndex), aPosX, aPosY, scale, 0,
                                 0, w, h, TQDXMsg::GetPropValue(QLatin1String(aX)),
                                 TQDXMsg::GetPropValue(QLatin1String(aY)), aType, units, true);
    };
    if (aBase.Contains(B::iyID) && fOwner->GetSelectionCount() == 1) TJSONUtils::AddPropID(jA, fID);
    if (aBase.Contains(B::iyLayer) && Absent(jA, B::iyLayer))
        TJSONUtils::AddPropLayer(jA, fOwner->LayerIdx(fLayer));
    if (aBase.Contains(B::iy1D) && Absent(jA, B::iy1D)) pointRow(1, 1, 2, "X1", "Y1", B::iy1D);
    if (aBase.Contains(B::iyTwoPoint) && Absent(jA, B::iyTwoPoint)) {
        pointRow(1, 1, 2, "X1", "Y1", B::iyTwoPoint);
        pointRow(2, 3, 4, "X2", "Y2", B::iyTwoPoint);
    }
    if (aBase.Contains(B::iyBorder) && Absent(jA, B::iyBorder))
        TJSONUtils::AddPropBorder(jA, GetPenWidth(), fColor);
}

} // namespace qdx
