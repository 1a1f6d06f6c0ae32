// The inspector rows every item shares.

#include "runtime/core/msg.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"

namespace qdx {

namespace {

// Looks for a row whose kKindBase entry holds this type's ordinal. When several items fill the
// same array, the first one to add a type supplies its values and later ones skip it.
bool Absent(const TJsonArray& jA, TQDXInsTypeBase aType) {
    return TJSONUtils::NotPropExists(jA, kKindBase, Ord(aType));
}

} // namespace

void TQDXBaseItem::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    (void)aTypes;
    const TQDXUnits units = Units();
    const int32_t scale = DrawScale();
    const int64_t w = LabelW(), h = LabelH();
    // aIndex counts points from 1, while aPosX and aPosY number the coordinates within the row
    // type. aX and aY are keys for GetPropValue.
    const auto pointRow = [&](int32_t aIndex, int32_t aPosX, int32_t aPosY, const char* aX,
                              const char* aY, TQDXInsTypeBase aType) {
        TJSONUtils::AddPropPoint(jA, GetPointX(aIndex), GetPointY(aIndex), aPosX, aPosY, scale, 0,
                                 0, w, h, TQDXMsg::GetPropValue(QLatin1String(aX)),
                                 TQDXMsg::GetPropValue(QLatin1String(aY)), aType, units, true);
    };
    // An ID belongs to one item, so a multiple selection gets no such row.
    if (aBase.Contains(TQDXInsTypeBase::iyID) && fOwner->GetSelectionCount() == 1)
        TJSONUtils::AddPropID(jA, fID);
    if (aBase.Contains(TQDXInsTypeBase::iyLayer) && Absent(jA, TQDXInsTypeBase::iyLayer))
        TJSONUtils::AddPropLayer(jA, fOwner->LayerIdx(fLayer));
    if (aBase.Contains(TQDXInsTypeBase::iy1D) && Absent(jA, TQDXInsTypeBase::iy1D))
        pointRow(1, 1, 2, "X1", "Y1", TQDXInsTypeBase::iy1D);
    // Absence is tested once for both points. They share one type, so a second test after the
    // first row would find that row and drop X2 and Y2. Positions 1, 2 and 3, 4 tell the two
    // apart.
    if (aBase.Contains(TQDXInsTypeBase::iyTwoPoint) && Absent(jA, TQDXInsTypeBase::iyTwoPoint)) {
        pointRow(1, 1, 2, "X1", "Y1", TQDXInsTypeBase::iyTwoPoint);
        pointRow(2, 3, 4, "X2", "Y2", TQDXInsTypeBase::iyTwoPoint);
    }
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && Absent(jA, TQDXInsTypeBase::iyBorder))
        TJSONUtils::AddPropBorder(jA, GetPenWidth(), fColor);
}

void TQDXBaseItem::PointInspector(TQDXInpectorBaseTypes aBase, TJsonArray& jA) const {
    if (!aBase.Contains(TQDXInsTypeBase::iyPoint)) return;
    // The point's number comes from shared state in TAct, not from the caller, so fPos1 has to be
    // set before this call. It is used as a point index like those in JsonInspector, where 1 is
    // the first point.
    const int32_t index = TAct::fPos1;
    // AddPropPoint only puts the new values into a row of this type that is already there.
    TJSONUtils::AddPropPoint(jA, GetPointX(index), GetPointY(index), 1, 2, DrawScale(), 0, 0,
                             LabelW(), LabelH(), QStringLiteral("X"), QStringLiteral("Y"),
                             TQDXInsTypeBase::iyPoint, Units(), false);
}

} // namespace qdx
