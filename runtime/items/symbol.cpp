// The placed symbol: angle and scale, the turned box of its definition, connection points,
// picking, snapping and the move limits of the turned box.

#include "runtime/items/symbol.h"

#include "runtime/core/units.h"
#include "runtime/geometry/clamp_delta.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/symbols/base_lib_symbol.h"
#include "runtime/symbols/sym_styles.h"
#include "runtime/symbols/sym_text.h"

#include "runtime/items/item_records.h"
#include "runtime/items/kind_prop_values.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qdx {

namespace {

// The reach is a square around the point, edges included, not a circle: with a gap of 10 a point
// 10 off on both axes still counts.
bool Within(int64_t aX, int64_t aY, const TQDXBase& aPoint, int64_t aGap) {
    return std::abs(aX - aPoint.X) <= aGap && std::abs(aY - aPoint.Y) <= aGap;
}

// The definition, the angle and the scale place the corners and the connection points, which
// the links joined to the symbol follow.
struct TSymbolStored {
    // UpdateBounds is named as the follow-up step in all three descriptors, because the corners
    // are kept in fBounds and would otherwise lag behind the field just changed.
    static constexpr TQDXStored<TQDXBaseSymbol> kSymbol{.reach = TQDXReach::rcLinks,
                                                        .then = &TQDXBaseSymbol::UpdateBounds};
    static constexpr TQDXStored<TQDXBaseSymbol> kPlacement{.reach = TQDXReach::rcLinks,
                                                           .then = &TQDXBaseSymbol::UpdateBounds};
    static constexpr TQDXStored<TQDXBaseSymbol> kScale{.reach = TQDXReach::rcLinks,
                                                       .report = TQDXReport::rpCalc,
                                                       .then = &TQDXBaseSymbol::UpdateBounds};
};

} // namespace

TQDXBaseSymbol::TQDXBaseSymbol(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itSymbol, aPreview) {
    IniSymbol();
}

TQDXBaseSymbol::TQDXBaseSymbol(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itSymbol, aLayer, aPreview) {
    IniSymbol();
}

void TQDXBaseSymbol::IniSymbol() {
    fAngleRad = 0;
    fScale = 1.0f;
}

// --- definition, angle and scale

void TQDXBaseSymbol::SetSymbol(TQDXBaseLibSymbol* aValue) {
    if (aValue == fSymbol) return;
    Change(TSymbolStored::kSymbol, [&] {
        fSymbol = aValue;
        // Unbinding with null leaves the GUID in place, so the item can still be saved and bound
        // to its definition again.
        if (aValue != nullptr) fGuid = aValue->Guid();
    });
}

void TQDXBaseSymbol::SetAngleRad(float aValue) {
    // Degrees come in and radians are kept: 90 is stored as about 1.5708. Exactly 360 is accepted
    // and stays a full turn, while 361 gives 0.
    Store(TSymbolStored::kPlacement, fAngleRad,
          aValue < 0 || aValue > 360 ? 0.0f : static_cast<float>(aValue * std::numbers::pi / 180));
}

float TQDXBaseSymbol::GetAngleDeg() const {
    return static_cast<float>(fAngleRad * 180 / std::numbers::pi);
}

void TQDXBaseSymbol::SetScale(float aValue) {
    if (aValue == fScale) return;
    // A request of 0.05 is stored as 0.1 and one of 500 as 100.
    Store(TSymbolStored::kScale, fScale, std::clamp(aValue, kMinScale, kMaxScale));
}

// The fields are set without Store, so the corners are not placed here; that waits for the next
// UpdateBounds.
void TQDXBaseSymbol::StoreRead(float aAngleRad, float aScale) {
    fAngleRad = aAngleRad;
    // A missing or broken scale would make the drawing vanish and the SVG divide by zero.
    fScale = std::isnan(aScale) ? 1.0f : std::clamp(aScale, kMinScale, kMaxScale);
}

int16_t TQDXBaseSymbol::NumLinks() const {
    // Zero for an unbound symbol makes the loop in NearLink end at once, so LinkPoint is not asked
    // for points that do not exist.
    return fSymbol != nullptr ? fSymbol->NumLinks() : 0;
}

// --- placement

double TQDXBaseSymbol::Factor() const {
    double k = fScale;
    // A definition marked NotDrawScale has the drawing scale multiplied in here: scale 2 at a
    // drawing scale of 0.5 gives a factor of 1.
    if (fSymbol != nullptr && fSymbol->NotDrawScale()) k *= DrawScale();
    return k;
}

float TQDXBaseSymbol::SvgScale() const {
    // The drawing is converted without the drawing scale only when it is in millimetres.
    const bool unscaled =
        fSymbol != nullptr && fSymbol->NotDrawScale() && fSymbol->Units() == TQDXUnits::unMM;
    // With scale 2 and drawing scale 0.5, a definition without NotDrawScale gives 2 * 0.5 / 0.5 =
    // 2. One with it in millimetres has factor 1 and gives 1 * 1 / 0.5 = 2, and one with it in
    // other units gives 1 * 0.5 / 0.5 = 1.
    return static_cast<float>(Factor() * (unscaled ? 1 : DrawScale()) / DrawScale());
}

TQDXBase TQDXBaseSymbol::Place(int64_t aX, int64_t aY) const {
    const TQDXPto p = GetPoint(1);
    // The definition must be bound, as fSymbol is read without a test; UpdateBounds and LinkPoint
    // check it before they call.
    const int64_t ix = fSymbol->BInsertX(), iy = fSymbol->BInsertY();
    const double k = Factor();
    // The scaled offset is rounded before the turn and the turned offset once more after it.
    // Merging the two roundings could shift corners and connection points by a unit.
    const double sx = static_cast<double>(RoundHalfEven(k * static_cast<double>(aX - ix)));
    const double sy = static_cast<double>(RoundHalfEven(k * static_cast<double>(aY - iy)));
    const double c = std::cos(fAngleRad), s = std::sin(fAngleRad);
    // With point 1 at 1000,1000, insert point 100,100, factor 0.5 and a turn of 90 degrees, the
    // definition's point 300,100 has the offset 200,0. It scales to 100,0, turns to 0,100 and
    // lands at 1100,1200.
    return TQDXBase::Create(p.bX() + ix + RoundHalfEven(sx * c - sy * s),
                            p.bY() + iy + RoundHalfEven(sx * s + sy * c));
}

TQDXBase TQDXBaseSymbol::Corner(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > 4) return {};
    return fBounds[static_cast<size_t>(aIndex - 1)];
}

void TQDXBaseSymbol::UpdateBounds() {
    BoundsChanged();
    // Without a definition the four corners fall together on point 1, which gives a box of no size
    // instead of a stale one.
    if (fSymbol == nullptr) {
        const TQDXPto p = GetPoint(1);
        fBounds.fill(TQDXBase::Create(p.bX(), p.bY()));
    } else {
        const TQDXBaseLibSymbol& d = *fSymbol;
        // The corners run around the outline, from top left over top right and bottom right to
        // bottom left. Pick joins neighbours as sides and Corner numbers them in this order, so it
        // must not change.
        fBounds = {Place(d.BLeft(), d.BTop()), Place(d.BRight(), d.BTop()),
                   Place(d.BRight(), d.BBottom()), Place(d.BLeft(), d.BBottom())};
    }
    // The rectangle starts from a real corner and grows over all four, since after a turn any of
    // them may be the leftmost or the topmost.
    fBoundsRect = TQDXRect::Create(fBounds[0].X, fBounds[0].Y, fBounds[0].X, fBounds[0].Y);
    for (const TQDXBase& c : fBounds) {
        fBoundsRect.Left = std::min(fBoundsRect.Left, c.X);
        fBoundsRect.Right = std::max(fBoundsRect.Right, c.X);
        fBoundsRect.Top = std::min(fBoundsRect.Top, c.Y);
        fBoundsRect.Bottom = std::max(fBoundsRect.Bottom, c.Y);
    }
}

TQDXBase TQDXBaseSymbol::CenterPoint() const {
    const TQDXPto p = GetPoint(1);
    return TQDXBase::Create(p.bX(), p.bY());
}

float TQDXBaseSymbol::GetRefX(int32_t aIndex) const {
    (void)aIndex;
    return GetPointX(1);
}

float TQDXBaseSymbol::GetRefY(int32_t aIndex) const {
    (void)aIndex;
    return GetPointY(1);
}

// --- connection points

TQDXBase TQDXBaseSymbol::LinkPoint(uint16_t aPos) const {
    if (fSymbol == nullptr) return CenterPoint();
    // Positions start at kFirstLink while the definition counts from 1, so position 51 asks for
    // link 1 and 53 for link 3.
    const TQDXk link = fSymbol->GetLink(aPos - kFirstLink + 1);
    return Place(link.bX(), link.bY());
}

uint16_t TQDXBaseSymbol::NearLink(int64_t aX, int64_t aY, int64_t aGap) const {
    for (int32_t i = 0; i < NumLinks(); ++i) {
        const auto pos = static_cast<uint16_t>(kFirstLink + i);
        // The first match in number order wins, even if a later point is nearer. Zero can mean
        // none because positions start at 51.
        if (Within(aX, aY, LinkPoint(pos), aGap)) return pos;
    }
    return 0;
}

bool TQDXBaseSymbol::CheckLink(int64_t aX, int64_t aY, TQDLink& aLink) {
    const uint16_t pos = NearLink(aX, aY, 1000);
    // On a miss aLink is left as it was; its fields are filled in after a connection point has
    // been found.
    if (pos == 0) return false;
    const TQDXBase p = LinkPoint(pos);
    aLink.ID = fInID;
    aLink.draw = true;
    aLink.SetPos(static_cast<int16_t>(pos));
    aLink.bX = static_cast<int32_t>(p.X);
    aLink.bY = static_cast<int32_t>(p.Y);
    return true;
}

// --- picking and snapping

bool TQDXBaseSymbol::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    (void)aGap, (void)aFlag;
    if (fSymbol == nullptr) return false;
    // Even-odd rule over the sides of the turned box.
    bool inside = false;
    // j trails i by one and starts at the last corner, so the side that closes the outline is
    // tested as well.
    for (size_t i = 0, j = fBounds.size() - 1; i < fBounds.size(); j = i++) {
        const TQDXBase& a = fBounds[i];
        const TQDXBase& b = fBounds[j];
        // A side counts when exactly one of its ends lies above the row aY. This skips level
        // sides, so the division below never has a zero divisor, and a corner on the row is not
        // counted twice.
        if ((a.Y < aY) == (b.Y < aY)) continue;
        const double cross = static_cast<double>(a.X) + static_cast<double>(aY - a.Y) *
                                                            static_cast<double>(b.X - a.X) /
                                                            static_cast<double>(b.Y - a.Y);
        // Each side crossed to the left of the point flips the answer. In a square from 0 to 100
        // the point 50,50 passes the side at 0 but not the one at 100, so one flip leaves it
        // inside.
        if (static_cast<double>(aX) > cross) inside = !inside;
    }
    return inside;
}

bool TQDXBaseSymbol::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap,
                                TQDXRef& aRef) {
    if (fSymbol == nullptr) return false;
    TQDXBase found;
    TQDRefType type = TQDRefType::rtyRect;
    if (aSnap == TQDXSnap::snPoint) {
        const uint16_t pos = NearLink(aX, aY, aGap);
        // Both misses return before aRef is touched, so the caller's reference changes on a hit
        // alone.
        if (pos == 0) return false;
        found = LinkPoint(pos);
    } else if (aSnap == TQDXSnap::snRefSymbol && Within(aX, aY, CenterPoint(), aGap)) {
        found = CenterPoint();
        type = TQDRefType::rtyCircle;
    } else {
        return false;
    }
    aRef.bX = found.X;
    aRef.bY = found.Y;
    aRef.FindRef(type);
    return true;
}

void TQDXBaseSymbol::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop,
                              int64_t& aBottom) const {
    // The turned corners are used, and -1 marks a limit not set yet. An unbound symbol still adds
    // its point 1, where its corners lie.
    for (const TQDXBase& c : fBounds) {
        if (aLeft == -1 || c.X < aLeft) aLeft = c.X;
        if (aRight == -1 || c.X > aRight) aRight = c.X;
        if (aTop == -1 || c.Y < aTop) aTop = c.Y;
        if (aBottom == -1 || c.Y > aBottom) aBottom = c.Y;
    }
}

// --- moves and quarter turns

void TQDXBaseSymbol::CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) {
    (void)aOpt;
    const int64_t w = LabelW(), h = LabelH();
    // The same two deltas pass through all four corners, so the limit found for one corner carries
    // over to the next.
    for (const TQDXBase& c : fBounds) {
        ClampDelta(aDx, c.X, w);
        ClampDelta(aDy, c.Y, h);
    }
}

void TQDXBaseSymbol::BoundsMove(float& aDx, float& aDy) {
    const TQDXMeasure* m = fOwner->Measure();
    const float w = m->WidthUnits(), h = m->HeightUnits();
    for (const TQDXBase& c : fBounds) {
        // The deltas here are in display units, so the corners are converted before they are
        // compared with the label size in those units.
        ClampDelta(aDx, GetValue(c.X, Units()), w);
        ClampDelta(aDy, GetValue(c.Y, Units()), h);
    }
}

void TQDXBaseSymbol::TurnBy(double aDelta) {
    // Normalising keeps repeated quarter turns from letting the angle grow without end. The field
    // is written without Store, so UpdateBounds has to be called by hand.
    fAngleRad = static_cast<float>(TDraw2D::NormalizeAngle(fAngleRad + aDelta));
    UpdateBounds();
}

// The symbol turns by its own angle: the item's quarter turn, which neither reader takes from the
// record of a kind without a pen, stays as it is.
void TQDXBaseSymbol::TurnLeft() {
    const TQDXAngle quarter = fAngle;
    // The base turn changes fAngle, which is why it was saved first and is put back after. TurnBy
    // comes last so that the corners are placed from the item's state after the base turn.
    TQDXBaseItem::TurnLeft();
    fAngle = quarter;
    TurnBy(-std::numbers::pi / 2);
}

void TQDXBaseSymbol::TurnRight() {
    const TQDXAngle quarter = fAngle;
    TQDXBaseItem::TurnRight();
    fAngle = quarter;
    TurnBy(std::numbers::pi / 2);
}

// --- inspector rows

void TQDXBaseSymbol::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iy1D};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iySymbol};
}

void TQDXBaseSymbol::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                   TJsonArray& jA) {
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    if (aTypes.Contains(TQDXInsType::iySymbol) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iySymbol)))
        TJSONUtils::AddPropSymbol(jA, GetAngleDeg(), fScale);
}

// --- inspector slots

TQDXPropValue TQDXBaseSymbol::KindProp(TQDXKindProp aProp, const TQDXPropValue* aNew) {
    switch (aProp) {
    case TQDXKindProp::kpSymbolAngle:
        // Degrees go in and come out although radians are stored, and the result is read back
        // after the write: an angle of 400 returns 0, and a scale of 500 returns 100.
        if (aNew) SetAngleRad(PropFloat(*aNew));
        return GetAngleDeg();
    case TQDXKindProp::kpSymbolScale:
        if (aNew) SetScale(PropFloat(*aNew));
        return Scale();
    default:
        return {};
    }
}

} // namespace qdx
