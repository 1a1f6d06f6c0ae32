/*
 * Implements an item that consists of a single position. Picking, snapping, linking and the bounds
 * all work from point 1 at the time of the call, so no second copy of the position has to be kept
 * in step. Links reach it in two steps: CheckLink fills in the item's internal number and a
 * position, and LinkPoint later answers with the point. Nothing is drawn in SVG, and the binary
 * record adds only the kind number to the base record.
 */
#include "runtime/items/point.h"

#include "runtime/model/label.h"
#include "runtime/model/measure.h"

namespace qdx {

TQDXBasePoint::TQDXBasePoint(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itPoint, aPreview) {
    NameAsPoint();
}

TQDXBasePoint::TQDXBasePoint(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itPoint, aLayer, aPreview) {
    NameAsPoint();
}

// Points are named "Point" whatever their number. When identifiers must be unique and another
// item already bears that name, the point keeps its kind-and-number name: the item is already in
// the label's list by now, so construction must not fail.
void TQDXBasePoint::NameAsPoint() {
    const QString name = QStringLiteral("Point");
    // The item itself is passed along so that it is left out of the search for the same name.
    // Without the unique option the search is skipped and several points may share the name.
    if (fOwner->Options().Contains(TQDXLabelOption::loUniqueID) && fOwner->RepeatID(name, this))
        return;
    SetID(name);
}

float TQDXBasePoint::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    // The index is ignored because there is only one point to refer to.
    return GetPointX(1);
}

float TQDXBasePoint::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    return GetPointY(1);
}

bool TQDXBasePoint::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    (void)aFlag;
    const TQDXPto p = GetPoint(1);
    // The comparisons are strict, so a position exactly aGap away is not picked and a gap of 0
    // picks nothing. CheckPoint does accept the exact distance.
    return p.bX() - aGap < aX && aX < p.bX() + aGap && p.bY() - aGap < aY && aY < p.bY() + aGap;
}

bool TQDXBasePoint::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap,
                               TQDXRef& aRef) {
    // Answers only to the point snap; aRef is left untouched unless the position lies within the
    // gap.
    if (aSnap != TQDXSnap::snPoint) return false;
    const TQDXPto p = GetPoint(1);
    if (std::abs(aX - p.bX()) > aGap || std::abs(aY - p.bY()) > aGap) return false;
    aRef.bX = p.bX();
    aRef.bY = p.bY();
    aRef.FindRef(TQDRefType::rtyCircle);
    return true;
}

bool TQDXBasePoint::CheckLink(int64_t aX, int64_t aY, TQDLink& aLink) {
    const TQDXPto p = GetPoint(1);
    // The reach is fixed at 1000 on each axis, edge included, because the caller passes no gap.
    // aLink is written only on a hit.
    if (std::abs(aX - p.bX()) > 1000 || std::abs(aY - p.bY()) > 1000) return false;
    aLink.ID = fInID;
    aLink.draw = true;
    // Position 0 serves for the whole item, as LinkPoint disregards the position.
    aLink.SetPos(0);
    aLink.bX = static_cast<int32_t>(p.bX());
    aLink.bY = static_cast<int32_t>(p.bY());
    return true;
}

TQDXBase TQDXBasePoint::LinkPoint(uint16_t aPos) const {
    (void)aPos;
    return CenterPoint();
}

TQDXBase TQDXBasePoint::CenterPoint() const {
    const TQDXPto p = GetPoint(1);
    return TQDXBase::Create(p.bX(), p.bY());
}

void TQDXBasePoint::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    (void)aTypes;
    // An intersection can only remove flags, so these three remain only if the caller had them
    // set.
    aBase = aBase & TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                          TQDXInsTypeBase::iy1D};
}

void TQDXBasePoint::WriteSVG(QStringList& aElements, QStringList& aDefs, TQDXExportSVG aType,
                             float aFactor, bool aID) {
    (void)aElements, (void)aDefs, (void)aType, (void)aFactor, (void)aID;
}

void TQDXBasePoint::UpdateBounds() {
    BoundsChanged();
    const TQDXPto p = GetPoint(1);
    // A point has no extent, so it is given a square 1000 wide around it: (2000, 3000) gives 1500
    // to 2500 across and 2500 to 3500 down.
    fBoundsRect = TQDXRect::Create(p.bX() - 500, p.bY() - 500, p.bX() + 500, p.bY() + 500);
}

void TQDXBasePoint::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(Ord(TQDXItemType::itPoint));
    TQDXBaseItem::WriteData(aWriter);
}

} // namespace qdx
