// The circle kind: radius, picking and snapping, inspector rows and its SVG element.

#include "runtime/items/circle.h"

#include "runtime/geometry/draw2d.h"
#include "runtime/items/round_shapes.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include <algorithm>

namespace qdx {

namespace {

// Names the base value slot that keeps the old radius for undo; PlaceBox gets it with the new
// size.
struct TCircleStored {
    static constexpr TQDXStored<TQDXRoundItem> kRadius{
        .undo = UndoBaseValue<TQDXBaseValueSlot::bvRadius>};
};

} // namespace

TQDXBaseCircle::TQDXBaseCircle(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXRoundItem(aOwner, TQDXItemType::itCircle, true, aPreview) {}

TQDXBaseCircle::TQDXBaseCircle(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXRoundItem(aOwner, TQDXItemType::itCircle, true, aLayer, aPreview) {}

// --- radius

float TQDXBaseCircle::GetRadio() const {
    // The x extent alone is enough because the box is square: points at 10 and 30 give a radius of
    // 10.
    return (GetPointX(2) - GetPointX(1)) / 2;
}

int32_t TQDXBaseCircle::GetBaseRadio() const {
    // Worked out from the current box instead of returning fBaseRadioX, and narrowed to 32 bits.
    return static_cast<int32_t>(RoundBox(*this).rx);
}

void TQDXBaseCircle::SetBaseRadio(int32_t aValue) {
    // An unchanged radius stops here, before PlaceBox, so it leaves no undo command.
    if (aValue == fBaseRadioX) return;
    PlaceBox(TCircleStored::kRadius, aValue, aValue);
}

void TQDXBaseCircle::SetRadio(float aValue) {
    // Converts to base units first, so both setters share one equality test and one undo path.
    SetBaseRadio(fOwner->SetVal(aValue, false, "Radio"));
}

// --- geometry

bool TQDXBaseCircle::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    // The base class test rejects a miss first; the disc test below then refines a hit.
    if (!TQDXBaseItem::Pick(aX, aY, aGap, aFlag)) return false;
    // A fully transparent fill is not seen, so only the outline is hit.
    return PickDisc(fFill && Alpha() != 0, fBaseX, fBaseY, fBaseRadioX, aX, aY, aGap);
}

bool TQDXBaseCircle::SearchRect(const TQDXRect& aRect, bool aCross) {
    if (!TQDXBaseItem::SearchRect(aRect, aCross)) return false;
    // A crossing rectangle can touch the bounding box and still miss the circle. With radius 10 at
    // (0,0), a rectangle from (8,8) to (10,10) has its nearest corner about 11.3 away.
    return !aCross ||
           TDraw2D::EllipseIntersectsRect(fBaseX, fBaseY, fBaseRadioX, fBaseRadioX, aRect);
}

bool TQDXBaseCircle::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap,
                                TQDXRef& aRef) {
    switch (aSnap) {
    case TQDXSnap::snCenter:
        return SnapCentre(aX, aY, aGap, aRef);
    case TQDXSnap::snTangent:
        // The predicate accepts any value, since a full circle has no missing part to exclude.
        return SnapTangent(fBaseX, fBaseY, fBaseRadioX, aX, aY, aGap, aRef,
                           [](double) { return true; });
    default:
        return false;
    }
}

TQDXFigure TQDXBaseCircle::Figure() const {
    TQDXFigure f;
    f.fKind = TQDXFigureKind::fkCircle;
    f.fCX = fBaseX, f.fCY = fBaseY, f.fR = fBaseRadioX;
    return f;
}

TQDXBaseItem* TQDXBaseCircle::OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) {
    const TQDXRoundBox box = RoundBox(*this);
    // No radius means no concentric copy, and the caller gets nullptr.
    const std::optional<int64_t> r = ConcentricRadius(box, aDist, aPx, aPy);
    return r ? QDXLab()->AddBaseCircle(box.cx, box.cy, *r) : nullptr;
}

// --- inspector rows

void TQDXBaseCircle::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                   TJsonArray& jA) {
    TQDX2DItem::JsonInspector(aBase, aTypes, jA);
    AddLineRow(aBase, aTypes, jA);
    AddCenterRow(aBase, jA);
    // The row is added just once per array. It is given half the larger label side, 50 for a label
    // of 100 by 60, but SetBaseRadio does not enforce that figure.
    if (aBase.Contains(TQDXInsTypeBase::iyRadio) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iyRadio)))
        TJSONUtils::AddPropRadio(jA, 0, std::max(LabelW() / 2, LabelH() / 2), GetRadio(), 1,
                                 DrawScale(), TQDXInsTypeBase::iyRadio, Units());
}

// --- SVG

void TQDXBaseCircle::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                              float aFactor, bool aID) {
    (void)aDefs;
    aElements += CircleElements(aType, aFactor, aID);
}

} // namespace qdx
