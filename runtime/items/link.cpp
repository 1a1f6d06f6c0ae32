// The link kind: defaults, setters, binding of the ends, route points, bounds, rotation and
// inspector rows.

#include "runtime/items/link.h"

#include "runtime/geometry/draw2d.h"
#include "runtime/items/kind_prop_values.h"
#include "runtime/model/label.h"
#include "runtime/model/settings.h"

#include <algorithm>

namespace qdx {

namespace {

// The ends and the route points place the line: the link is routed again. The terminators, the
// dashes and their colours only draw.
struct TLinkStored {
    // Has no Reroute step, unlike the ends: SetLinkType sizes the route itself.
    static constexpr TQDXStored<TQDXBaseLink> kLinkType{.report = TQDXReport::rpCalc};
    // Shared by the item number and the connection index of both ends, since a change of either
    // moves an end point.
    static constexpr TQDXStored<TQDXBaseLink> kEnd{.then = &TQDXBaseLink::Reroute};
    // From and to have slots of their own, so that an undo reaches the right end.
    static constexpr TQDXStored<TQDXBaseLink> kFromType{.undo = UndoEnum<TQDXEnumSlot::esLinkFrom>};
    static constexpr TQDXStored<TQDXBaseLink> kToType{.undo = UndoEnum<TQDXEnumSlot::esLinkTo>};
    static constexpr TQDXStored<TQDXBaseLink> kLineType{.undo = UndoEnum<TQDXEnumSlot::esLineType>};
    static constexpr TQDXStored<TQDXBaseLink> kFromColor{.undo =
                                                             UndoColor<TQDXColorSlot::csLinkFrom>};
    static constexpr TQDXStored<TQDXBaseLink> kToColor{.undo = UndoColor<TQDXColorSlot::csLinkTo>};
    // The route point a host sets: the route follows from it (an arc's circle, a polyline's
    // bounds).
    static constexpr TQDXStored<TQDXBaseLink> kRoutePoint{.then = &TQDXBaseLink::Reroute};
    // The route point a drag or an undo sets, which records its own step and routes the link
    // itself.
    static constexpr TQDXStored<TQDXBaseLink> kPlacedPoint{};
};

} // namespace

TQDXBaseLink::TQDXBaseLink(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itLink, aPreview) {
    IniLink(0);
}

TQDXBaseLink::TQDXBaseLink(TQDXBaseLabel* aOwner, int32_t aNumPoints, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itLink, aPreview) {
    IniLink(aNumPoints);
}

TQDXBaseLink::TQDXBaseLink(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itLink, aLayer, aPreview) {
    IniLink(0);
}

// The base constructor has to have run, as the terminator colours come from the owner's settings.
// A negative count gives an empty route, and the points created here lie at the origin until they
// are set or routed.
void TQDXBaseLink::IniLink(int32_t aNumPoints) {
    fLinkType = TQDLinkType::ltDirLine;
    fFromIndex = fToIndex = 0;
    fFromType = fToType = TQDXTermType::ttNone;
    fLineType = TQDLineType::iiSolid;
    fRadio = fCx = fCy = 0;
    fStart = fEnd = fSweep = 0;
    fFromColor = fToColor = fOwner->Settings()->FillTermColor();
    fLinkPoints.assign(static_cast<size_t>(std::max(0, aNumPoints)), TQDXBase{});
}

// --- setters

void TQDXBaseLink::SetLinkType(TQDLinkType aValue) {
    // Leaving early keeps a repeated type from cutting or refilling the route points.
    if (aValue == fLinkType) return;
    Change(TLinkStored::kLinkType, [&] {
        fLinkType = aValue;
        switch (aValue) {
        case TQDLinkType::ltDirLine:
        case TQDLinkType::ltCurve:
            SetRouteLength(0);
            break;
        case TQDLinkType::ltRoundCorner:
            SetRouteLength(14);
            break;
        // A polyline takes over the points that are there as its own: 14 after round corners, none
        // after a direct line.
        case TQDLinkType::ltPolyline:
            break;
        case TQDLinkType::ltArc:
            // A new middle point is the one its ends give it, not the origin: the arc would run
            // through the sheet's corner.
            if (fLinkPoints.empty() && FetchEnds()) Route();
            // Cuts the route to one point whatever it held before. With an end missing and no
            // earlier point, that point is the origin.
            SetRouteLength(1);
            break;
        default:
            SetRouteLength(1);
            break;
        }
    });
}

void TQDXBaseLink::SetRouteLength(size_t aLength) {
    // Leading points survive a resize and added ones start at the origin, so going from 14 points
    // to 1 keeps the first.
    fLinkPoints.resize(aLength, TQDXBase{});
}

void TQDXBaseLink::Reroute() {
    CalcValues(0);
}

// The end a reader or the label's end of reading names is bound to the item, which stores
// nothing; another item is a change of the link.
void TQDXBaseLink::SetEnd(int32_t& aEnd, bool& aBound, int32_t aID) {
    // While a label is being read, the number can be known before the end item exists. Setting the
    // same number again later repeats the lookup and refreshes the flag, without a change being
    // recorded or the link being routed.
    if (aID == aEnd) {
        aBound = EndItem(aID) != nullptr;
        return;
    }
    // The number and its flag change together, because FromItem and ToItem trust the number only
    // when the flag is set. A number that finds no linkable item is still kept, but unbound.
    Change(TLinkStored::kEnd, [&] {
        aEnd = aID;
        aBound = EndItem(aID) != nullptr;
    });
}

void TQDXBaseLink::SetFromID(int32_t aID) {
    SetEnd(fFromID, fFromBound, aID);
}

void TQDXBaseLink::SetToID(int32_t aID) {
    SetEnd(fToID, fToBound, aID);
}

void TQDXBaseLink::SetFromIndex(int16_t aValue) {
    // Negative indexes become 0. FetchEnds casts the index to unsigned 16 bits, where -1 would
    // turn into 65535.
    Store(TLinkStored::kEnd, fFromIndex, std::max<int16_t>(aValue, 0));
}

void TQDXBaseLink::SetToIndex(int16_t aValue) {
    Store(TLinkStored::kEnd, fToIndex, std::max<int16_t>(aValue, 0));
}

void TQDXBaseLink::SetFromType(TQDXTermType aValue) {
    Store(TLinkStored::kFromType, fFromType, aValue);
}

void TQDXBaseLink::SetToType(TQDXTermType aValue) {
    Store(TLinkStored::kToType, fToType, aValue);
}

void TQDXBaseLink::SetLineType(TQDLineType aValue) {
    Store(TLinkStored::kLineType, fLineType, aValue);
}

void TQDXBaseLink::SetFromColor(TAlphaColor aValue) {
    Store(TLinkStored::kFromColor, fFromColor, aValue);
}

void TQDXBaseLink::SetToColor(TAlphaColor aValue) {
    Store(TLinkStored::kToColor, fToColor, aValue);
}

// --- ends

IQDXLink* TQDXBaseLink::EndItem(int32_t aID) const {
    // The cast gives nullptr both for a number that is not found and for an item that offers no
    // IQDXLink.
    return dynamic_cast<IQDXLink*>(fOwner->SearchItem(aID, false));
}

IQDXLink* TQDXBaseLink::FromItem() const {
    return fFromBound ? EndItem(fFromID) : nullptr;
}

IQDXLink* TQDXBaseLink::ToItem() const {
    return fToBound ? EndItem(fToID) : nullptr;
}

// On failure p1 and p2 keep their earlier values, so the result has to be checked before they are
// used.
bool TQDXBaseLink::FetchEnds() {
    const IQDXLink* from = FromItem();
    const IQDXLink* to = ToItem();
    if (from == nullptr || to == nullptr) return false;
    p1 = from->LinkPoint(static_cast<uint16_t>(fFromIndex));
    p2 = to->LinkPoint(static_cast<uint16_t>(fToIndex));
    return true;
}

// --- route points

TQDXBase TQDXBaseLink::GetLinkPoint(uint16_t aIndex) const {
    // Zero has to be refused before the subtraction, which would wrap around and index far outside
    // the vector.
    if (aIndex < 1 || aIndex > fLinkPoints.size()) return {};
    return fLinkPoints[aIndex - 1u];
}

float TQDXBaseLink::GetLinkPointMMX(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetNumLinkPoints()) return 0;
    return FromBase(fLinkPoints[static_cast<size_t>(aIndex - 1)].X);
}

float TQDXBaseLink::GetLinkPointMMY(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetNumLinkPoints()) return 0;
    return FromBase(fLinkPoints[static_cast<size_t>(aIndex - 1)].Y);
}

bool TQDXBaseLink::SetLinkPoint(int32_t aIndex, float aX, float aY) {
    if (aIndex < 1 || aIndex > GetNumLinkPoints()) return false;
    TQDXBase& point = fLinkPoints[static_cast<size_t>(aIndex - 1)];
    const TQDXPto current = TQDXPto::DefineBase(point.X, point.Y);
    // Compared in label units, the way a host reads the point, so writing back a coordinate just
    // read records no change. False therefore means either a bad index or nothing to do.
    if (current.GetX(Units()) == aX && current.GetY(Units()) == aY) return false;
    const TQDXPto value = TQDXPto::Define(aX, aY, Units());
    // The reference is good only inside the change: the Reroute that follows may replace the route
    // points it refers to.
    Change(TLinkStored::kRoutePoint, [&] { point = TQDXBase::Create(value.bX(), value.bY()); });
    return true;
}

bool TQDXBaseLink::SetBasePoint(uint16_t aIndex, int64_t aX, int64_t aY, bool aCalc) {
    if (aIndex < 1 || aIndex > fLinkPoints.size()) return false;
    TQDXBase& point = fLinkPoints[aIndex - 1u];
    // Unlike SetLinkPoint, an unchanged point still counts as success, and a requested calculation
    // still runs. A caller that places several points can pass aCalc as false until the last one.
    if (point.X == aX && point.Y == aY) {
        if (aCalc) CalcValues(0);
        return true;
    }
    Change(TLinkStored::kPlacedPoint, [&] {
        point = TQDXBase::Create(aX, aY);
        if (aCalc) CalcValues(0);
    });
    return true;
}

bool TQDXBaseLink::MoveBasePoint(int32_t aIndex, int64_t aDx, int64_t aDy) {
    if (aIndex < 1 || aIndex > GetNumLinkPoints()) return false;
    // A move by nothing succeeds without recording a change.
    if (aDx == 0 && aDy == 0) return true;
    TQDXBase& point = fLinkPoints[static_cast<size_t>(aIndex - 1)];
    Change(TLinkStored::kRoutePoint,
           [&] { point = TQDXBase::Create(point.X + aDx, point.Y + aDy); });
    return true;
}

// Uses p1 and p2 as the last successful FetchEnds left them, so that call has to come first. A
// route of 14 points gives a chain of 16.
std::vector<TQDXBase> TQDXBaseLink::Chain() const {
    std::vector<TQDXBase> chain;
    chain.reserve(fLinkPoints.size() + 2);
    chain.push_back(p1);
    chain.insert(chain.end(), fLinkPoints.begin(), fLinkPoints.end());
    chain.push_back(p2);
    return chain;
}

// --- geometry

void TQDXBaseLink::CalcValues(int16_t aMode) {
    TQDXBaseItem::CalcValues(aMode);
    if (fLinkType == TQDLinkType::ltArc)
        CalcArc();
    else
        CalcLinkPoints(false);
    // Comes last because the bounds are taken from the route points that the step before may have
    // moved.
    UpdateBounds();
}

void TQDXBaseLink::UpdateBounds() {
    // Reported even when the method then returns early and the rectangle keeps its old values.
    // During reading the end items may not be in the label yet, so no bounds are worked out.
    BoundsChanged();
    if (fOwner->HasState(TQDXLabelState::lsReading) || !FetchEnds()) return;
    // Starts from the two ends and widens for each route point. Ends at (10,40) and (30,20) give
    // 10, 20, 30, 40; a point at (50,25) then moves the right side to 50.
    fBoundsRect = TQDXRect::Create(std::min(p1.X, p2.X), std::min(p1.Y, p2.Y), std::max(p1.X, p2.X),
                                   std::max(p1.Y, p2.Y));
    for (const TQDXBase& p : fLinkPoints) {
        fBoundsRect.Left = std::min(fBoundsRect.Left, p.X);
        fBoundsRect.Top = std::min(fBoundsRect.Top, p.Y);
        fBoundsRect.Right = std::max(fBoundsRect.Right, p.X);
        fBoundsRect.Bottom = std::max(fBoundsRect.Bottom, p.Y);
    }
}

// Only the route points are turned here, as the end points come from the end items. With a height
// of 100, (10,30) becomes (30,90); TurnRight with a width of 100 takes that back to (10,30).
void TQDXBaseLink::TurnLeft() {
    const int64_t h = LabelH();
    for (TQDXBase& p : fLinkPoints)
        p = TQDXBase::Create(p.Y, h - p.X);
    TQDXBaseItem::TurnLeft();
}

void TQDXBaseLink::TurnRight() {
    const int64_t w = LabelW();
    for (TQDXBase& p : fLinkPoints)
        p = TQDXBase::Create(w - p.Y, p.X);
    TQDXBaseItem::TurnRight();
}

bool TQDXBaseLink::InsertPoint(int64_t aX, int64_t aY, int32_t aGap) {
    (void)aX, (void)aY, (void)aGap;
    return false;
}

// Unbound: the origin, as an index outside the route reads.
TQDXBase TQDXBaseLink::CenterPoint() const {
    // Fetches the ends into locals because this method is const and FetchEnds writes p1 and p2.
    // Route points have no influence on the result.
    const IQDXLink* from = FromItem();
    const IQDXLink* to = ToItem();
    if (from == nullptr || to == nullptr) return {};
    const TQDXBase a = from->LinkPoint(static_cast<uint16_t>(fFromIndex));
    const TQDXBase b = to->LinkPoint(static_cast<uint16_t>(fToIndex));
    return TQDXBase::Create(a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2);
}

// --- inspector rows

void TQDXBaseLink::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // No two-point row, unlike a line: the ends belong to the items they are bound to and cannot
    // be typed in as coordinates.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iyBorder};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iyLink};
}

void TQDXBaseLink::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                 TJsonArray& jA) {
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    // The rows may already hold a link entry from another item, and the check keeps this one from
    // adding a second.
    if (aTypes.Contains(TQDXInsType::iyLink) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyLink)))
        TJSONUtils::AddPropLink(jA, fFromType, fToType, fFromColor, fToColor, 1, 2, 1, 2);
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && aTypes.Contains(TQDXInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
}

// --- inspector slots

TQDXPropValue TQDXBaseLink::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    // One entry serves reading and writing: a null aNew only reads. The value is returned after
    // the setter has run, so the caller sees what is actually stored. A slot that is not a link's
    // gives an empty value and ignores aNew.
    switch (aProp) {
    case TQDXKindProp::kpLinkFromColor:
        if (aNew) SetFromColor(PropColor(*aNew));
        return FromColor();
    case TQDXKindProp::kpLinkToColor:
        if (aNew) SetToColor(PropColor(*aNew));
        return ToColor();
    case TQDXKindProp::kpLinkFromType:
        if (aNew) SetFromType(PropEnum<TQDXTermType>(*aNew));
        return PropOrdinal(FromType());
    case TQDXKindProp::kpLinkToType:
        if (aNew) SetToType(PropEnum<TQDXTermType>(*aNew));
        return PropOrdinal(ToType());
    default:
        return {};
    }
}

} // namespace qdx
