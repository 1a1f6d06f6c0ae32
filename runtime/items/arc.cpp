// The arc kind: its two descriptions, moves, quarter turns, picking, snapping and extents.

#include "runtime/items/arc.h"

#include "runtime/editing/offset_shapes.h"
#include "runtime/geometry/clamp_delta.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/round_shapes.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/stored_range.h"
#include "runtime/model/undo_props.h"

#include "runtime/core/stored_enums.h"
#include "runtime/items/item_records.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace qdx {

namespace {

// A bound of -1 counts as not yet set, so the first value becomes both ends of the range. From -1
// and -1, the values 40, 10 and 70 give 10 and 70.
void Widen(int64_t& aLow, int64_t& aHigh, int64_t aValue) {
    if (aLow == -1 || aValue < aLow) aLow = aValue;
    if (aHigh == -1 || aValue > aHigh) aHigh = aValue;
}

// A handle set lays the arc through the three handles; an angle set keeps the box and lays the
// handles on it.
struct TArcStored {
    // The line type changes no geometry, so it names an undo entry and no follow-up; the handle
    // and angle descriptors name the recalculation that has to come after the change.
    static constexpr TQDXStored<TQDXBaseArc> kLineType{.undo = UndoEnum<TQDXEnumSlot::esLineType>};
    static constexpr TQDXStored<TQDXBaseArc> kHandle{.then = &TQDXBaseArc::CalcFromPoints};
    static constexpr TQDXStored<TQDXBaseArc> kAngle{.then = &TQDXBaseArc::SweepFromAngles};
};

} // namespace

TQDXBaseArc::TQDXBaseArc(TQDXBaseLabel* aOwner, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itArc, aPreview), TQDXTerminators(this) {
    IniArc();
}

TQDXBaseArc::TQDXBaseArc(TQDXBaseLabel* aOwner, TQDXLayer* aLayer, bool aPreview)
    : TQDXBaseItem(aOwner, TQDXItemType::itArc, aLayer, aPreview), TQDXTerminators(this) {
    IniArc();
}

// The turning sense and the sweep come from the handles computed from centre, radius and angles,
// as three defining points would give them; the box holds the circle, from which UpdateBounds
// reads it back.
TQDXBaseArc::TQDXBaseArc(TQDXBaseLabel* aOwner, int64_t aCx, int64_t aCy, int64_t aRadio,
                         float aStart, float aEnd, bool aPreview)
    : TQDXBaseArc(aOwner, aPreview) {
    fBaseX = aCx;
    fBaseY = aCy;
    fBaseRadio = aRadio;
    fStartAngle = aStart;
    fEndAngle = aEnd;
    // fClockWise still has its default, false, at this point, so MidAngle picks the
    // counter-clockwise middle: angles 0 and pi/2 put the second handle at 5pi/4.
    CalcPoints();
    const TQDXPto &h1 = fArcPoints[0], &h2 = fArcPoints[1], &h3 = fArcPoints[2];
    fClockWise = TDraw2D::CrossProduct(double(h1.bX()), double(h1.bY()), double(h2.bX()),
                                       double(h2.bY()), double(h3.bX()), double(h3.bY())) > 0;
    // The box has to stand before SweepFromAngles, which ends in UpdateBounds and there replaces
    // centre and radius with what the box gives.
    PlaceBase(1, aCx - aRadio, aCy - aRadio);
    PlaceBase(2, aCx + aRadio, aCy + aRadio);
    SweepFromAngles();
}

TQDXBaseArc::TQDXBaseArc(TQDXBaseLabel* aOwner, int64_t aX1, int64_t aY1, int64_t aX2, int64_t aY2,
                         int64_t aX3, int64_t aY3, bool aPreview)
    : TQDXBaseArc(aOwner, aPreview) {
    fArcPoints[0] = TQDXPto::DefineBase(aX1, aY1);
    fArcPoints[1] = TQDXPto::DefineBase(aX2, aY2);
    fArcPoints[2] = TQDXPto::DefineBase(aX3, aY3);
    // If the points give no circle, centre and radius are still zero here, so the box shrinks to a
    // point at the origin.
    CalcFromPoints();
}

void TQDXBaseArc::IniArc() {
    IniTerminators();
    fStartAngle = 0;
    fEndAngle = 0;
    fLineType = TQDLineType::iiSolid;
}

void TQDXBaseArc::SetLineType(TQDLineType aValue) {
    Store(TArcStored::kLineType, fLineType, aValue);
}

// Nothing here normalises the angle, and SweepFromAngles corrects by one turn at most, so start
// and end should lie within one turn of each other.
void TQDXBaseArc::SetStartAngle(double aValue) {
    Store(TArcStored::kAngle, fStartAngle, aValue);
}

void TQDXBaseArc::SetEndAngle(double aValue) {
    Store(TArcStored::kAngle, fEndAngle, aValue);
}

// The sign of the sweep carries the turning sense: positive is clockwise, negative
// counter-clockwise. Clockwise from 3pi/2 to pi/2 the difference is -pi and becomes pi;
// counter-clockwise from pi/2 to 3pi/2 it is pi and becomes -pi. Equal angles give a sweep of
// zero.
void TQDXBaseArc::SweepFromAngles() {
    fSweepAngle = fEndAngle - fStartAngle;
    if (fClockWise && fSweepAngle < 0)
        fSweepAngle += 2 * std::numbers::pi;
    else if (!fClockWise && fSweepAngle > 0)
        fSweepAngle -= 2 * std::numbers::pi;
    UpdateBounds();
}

// --- the two descriptions

double TQDXBaseArc::MidAngle() const {
    // An end not above the start is taken one turn further on, which gives the middle of the
    // clockwise arc; the counter-clockwise arc between the same ends has its middle half a turn
    // away. From 3pi/2 to pi/2 the sum is 4pi, its half 2pi, so the middle is at 0 clockwise and
    // at pi counter-clockwise.
    double m = fEndAngle > fStartAngle ? (fStartAngle + fEndAngle) / 2
                                       : (fStartAngle + fEndAngle + 2 * std::numbers::pi) / 2;
    if (!fClockWise) m += std::numbers::pi;
    return TDraw2D::NormalizeAngle(m);
}

void TQDXBaseArc::CalcFromPoints() {
    const TQDXPto &h1 = fArcPoints[0], &h2 = fArcPoints[1], &h3 = fArcPoints[2];
    // The results go to locals first, so that handles giving no circle cannot leave the fields
    // half changed.
    int64_t cx = 0, cy = 0, r = 0;
    double start = 0, end = 0, sweep = 0;
    bool clockWise = false;
    if (TDraw2D::ArcThreePoints(h1.bX(), h1.bY(), h2.bX(), h2.bY(), h3.bX(), h3.bY(), cx, cy, r,
                                start, end, sweep, clockWise)) {
        fBaseX = cx, fBaseY = cy, fBaseRadio = r;
        fStartAngle = start, fEndAngle = end, fSweepAngle = sweep, fClockWise = clockWise;
    }
    // This runs after a failure too: the box is laid from the circle kept, and UpdateBounds then
    // puts the handles back on it, over the rejected points. Placing the box must come first,
    // since UpdateBounds reads the circle from it.
    PlaceBase(1, fBaseX - fBaseRadio, fBaseY - fBaseRadio);
    PlaceBase(2, fBaseX + fBaseRadio, fBaseY + fBaseRadio);
    UpdateBounds();
}

// Handles are rounded to whole base units and so may lie slightly off the true circle. Centre
// (100, 100), radius 50, clockwise from 0 to pi/2 gives (150, 100), (135, 135) and (100, 150).
// Centre, radius, angles and sense must be current before the call.
void TQDXBaseArc::CalcPoints() {
    const double r = static_cast<double>(fBaseRadio);
    const auto onCircle = [&](double a) {
        return TQDXPto::DefineBase(RoundEven(double(fBaseX) + r * std::cos(a)),
                                   RoundEven(double(fBaseY) + r * std::sin(a)));
    };
    const double m = MidAngle();
    fArcPoints[0] = onCircle(fStartAngle);
    fArcPoints[1] = onCircle(m);
    fArcPoints[2] = onCircle(fEndAngle);
    // The fourth handle shares the second one's angle but rounds the offset before adding the
    // centre, so the two may differ by a unit.
    fArcPoints[3] = TQDXPto::DefineBase(fBaseX + RoundEven(r * std::cos(m)),
                                        fBaseY + RoundEven(r * std::sin(m)));
}

void TQDXBaseArc::ArcBounds() {
    BoundsChanged();
    // Handles 1, 3 and 4 are read as they stand, so CalcPoints must have run for the present
    // circle and angles.
    const TQDXPto &a = fArcPoints[0], &b = fArcPoints[2], &c = fArcPoints[3];
    int64_t left = std::min({a.bX(), b.bX(), c.bX()}), top = std::min({a.bY(), b.bY(), c.bY()});
    int64_t right = std::max({a.bX(), b.bX(), c.bX()}), bottom = std::max({a.bY(), b.bY(), c.bY()});
    // The ends and the middle miss the circle's extremes the arc passes through.
    constexpr double kTurn = 2 * std::numbers::pi;
    const double sweep = std::fabs(fSweepAngle);
    // The quarters are the circle's right, bottom, left and top points in that order, because
    // angles increase clockwise on a sheet whose y runs downwards.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double at = quarter * std::numbers::pi / 2;
        // This is how far the quarter point lies from the start, measured in the arc's own
        // direction, so that it compares with the size of the sweep.
        double along = fSweepAngle >= 0 ? at - fStartAngle : fStartAngle - at;
        // fmod keeps the sign of its argument, hence the added turn and the second fmod. For a
        // clockwise arc from 7pi/4 with a sweep of pi/2, quarter 0 gives -7pi/4, then pi/4; that
        // is within the sweep, so the right edge moves out to the centre plus the radius.
        along = std::fmod(std::fmod(along, kTurn) + kTurn, kTurn);
        // A quarter point exactly at the end of the arc still counts.
        if (along > sweep) continue;
        const int64_t r = fBaseRadio;
        switch (quarter) {
        case 0:
            right = std::max(right, fBaseX + r);
            break;
        case 1:
            bottom = std::max(bottom, fBaseY + r);
            break;
        case 2:
            left = std::min(left, fBaseX - r);
            break;
        default:
            top = std::min(top, fBaseY - r);
            break;
        }
    }
    fBoundsRect = TQDXRect::Create(left, top, right, bottom);
}

// What a reader keeps is the box and the angles: every edit settles here, as a load does, so that
// the handles an edit leaves (a point set, a handle dragged, a move on the grid) are those a
// reload computes.
void TQDXBaseArc::UpdateBounds() {
    // The box is the source and these three fields are copies of it. Handles changed directly are
    // lost here unless the box and angles were brought into line first, as CalcFromPoints does.
    // ArcBounds comes last because it reads the new handles and radius.
    fBaseX = GetBaseCenterX();
    fBaseY = GetBaseCenterY();
    fBaseRadio = GetBaseRadio();
    CalcPoints();
    ArcBounds();
}

int64_t TQDXBaseArc::GetBaseCenterX() const {
    return RoundBox(*this).cx;
}

int64_t TQDXBaseArc::GetBaseCenterY() const {
    return RoundBox(*this).cy;
}

int64_t TQDXBaseArc::GetBaseRadio() const {
    // The box is square, so its horizontal radius serves for both axes.
    return RoundBox(*this).rx;
}

// --- handles

TQDXPto TQDXBaseArc::GetPto(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > 3) return {};
    return fArcPoints[static_cast<size_t>(aIndex - 1)];
}

float TQDXBaseArc::GetPX(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > 4) return 0;
    return fArcPoints[static_cast<size_t>(aIndex - 1)].GetX(Units());
}

float TQDXBaseArc::GetPY(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > 4) return 0;
    return fArcPoints[static_cast<size_t>(aIndex - 1)].GetY(Units());
}

float TQDXBaseArc::GetPtoMMX(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > 4) return 0;
    return FromBase(fArcPoints[static_cast<size_t>(aIndex - 1)].bX());
}

float TQDXBaseArc::GetPtoMMY(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > 4) return 0;
    return FromBase(fArcPoints[static_cast<size_t>(aIndex - 1)].bY());
}

void TQDXBaseArc::SetPX(int32_t aIndex, float aValue) {
    SetHandle(aIndex, aValue, false);
}

void TQDXBaseArc::SetPY(int32_t aIndex, float aValue) {
    SetHandle(aIndex, aValue, true);
}

void TQDXBaseArc::SetHandle(int32_t aIndex, float aValue, bool aAxisY) {
    // Handle 4 is refused because it is only ever derived from the angles.
    if (aIndex < 1 || aIndex > 3) return;
    TQDXPto& handle = fArcPoints[static_cast<size_t>(aIndex - 1)];
    // The change is made on a copy, so that Store receives the old handle and the new value side
    // by side.
    TQDXPto moved = handle;
    aAxisY ? moved.SetY(aValue, Units()) : moved.SetX(aValue, Units());
    Store(TArcStored::kHandle, handle, moved);
}

void TQDXBaseArc::MoveBasePoint(int32_t aIndex, int64_t aX, int64_t aY) {
    if (aIndex < 1 || aIndex > 3) return;
    fArcPoints[static_cast<size_t>(aIndex - 1)].SetBase(aX, aY);
    // The dragged point need not stay where it was put: the middle handle slides along the new
    // circle to the middle of the arc, and the ends are rounded onto it again.
    CalcFromPoints();
}

TQDXBase TQDXBaseArc::CenterPoint() const {
    // This is the middle of the drawn arc, handle 4, and not the centre of its circle.
    return TQDXBase::Create(fArcPoints[3].bX(), fArcPoints[3].bY());
}

TQDXFigure TQDXBaseArc::Figure() const {
    TQDXFigure f;
    f.fKind = TQDXFigureKind::fkArc;
    f.fCX = fBaseX, f.fCY = fBaseY, f.fR = fBaseRadio;
    f.fStart = fStartAngle, f.fEnd = fEndAngle, f.fClockWise = fClockWise;
    return f;
}

// --- moves and quarter turns

void TQDXBaseArc::BaseMove(int64_t aDx, int64_t aDy, int64_t aCx, int64_t aCy, TQDXMoveOpt aOpt,
                           bool aUpdate) {
    // The base class is told not to update, so that bounds are worked out once, after the handles
    // have moved too. With aUpdate false, fBaseX and fBaseY are not refreshed here and wait for a
    // later UpdateBounds.
    TQDXBaseItem::BaseMove(aDx, aDy, aCx, aCy, aOpt, false);
    for (TQDXPto& p : fArcPoints)
        p.BaseMove(aDx, aDy);
    if (aUpdate) UpdateBounds();
}

bool TQDXBaseArc::OnArc(double aAngle) const {
    // The ends are normalised here because the angle setters do not do it; aAngle must come
    // normalised from the caller.
    return TDraw2D::ArcContainsAngle(TDraw2D::NormalizeAngle(fStartAngle),
                                     TDraw2D::NormalizeAngle(fEndAngle), aAngle, fClockWise);
}

// The circle's extreme points count where the arc reaches them in its own turning sense; a test
// that follows increasing angles only would clamp a counter-clockwise arc by the wrong side.
void TQDXBaseArc::CheckBaseBoundsMove(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt) {
    (void)aOpt;
    const int64_t w = LabelW(), h = LabelH();
    // Each call may cut the delta further, so the final move suits every point tested.
    for (size_t i = 0; i < 3; ++i) {
        ClampDelta(aDx, fArcPoints[i].bX(), w);
        ClampDelta(aDy, fArcPoints[i].bY(), h);
    }
    // The box corners supply the circle's extremes, which can lie beyond all three handles: with
    // radius 100, clockwise from 7pi/4 to pi/2, the middle handle at pi/8 reaches 92 to the right
    // of the centre while the arc reaches 100.
    const TQDXPto p1 = GetPoint(1), p2 = GetPoint(2);
    if (aDx != 0) {
        if (OnArc(0)) ClampDelta(aDx, p2.bX(), w);
        if (OnArc(std::numbers::pi) && aDx < 0) ClampDelta(aDx, p1.bX(), w);
    }
    if (aDy != 0) {
        if (OnArc(std::numbers::pi / 2)) ClampDelta(aDy, p2.bY(), h);
        if (OnArc(3 * std::numbers::pi / 2) && aDy < 0) ClampDelta(aDy, p1.bY(), h);
    }
}

void TQDXBaseArc::BoundsMove(float& aDx, float& aDy) {
    const TQDXMeasure* m = fOwner->Measure();
    const float w = m->WidthUnits(), h = m->HeightUnits();
    for (size_t i = 0; i < 3; ++i) {
        // The same limit on the handles as in base units, but in the label's display unit, as
        // floats.
        ClampDelta(aDx, fArcPoints[i].GetX(Units()), w);
        ClampDelta(aDy, fArcPoints[i].GetY(Units()), h);
    }
}

// Angles turn with the label; UpdateBounds places the handles on the turned box.
void TQDXBaseArc::TurnLeft() {
    // The angles change before the base class turns the box, so that the handles are then placed
    // at the new angles. Both ends turn alike, so sense and sweep stay valid even where
    // normalising reverses their order: pi/4 and 3pi/4 become 7pi/4 and pi/4.
    fStartAngle = TDraw2D::NormalizeAngle(fStartAngle - std::numbers::pi / 2);
    fEndAngle = TDraw2D::NormalizeAngle(fEndAngle - std::numbers::pi / 2);
    TQDXBaseItem::TurnLeft();
}

void TQDXBaseArc::TurnRight() {
    fStartAngle = TDraw2D::NormalizeAngle(fStartAngle + std::numbers::pi / 2);
    fEndAngle = TDraw2D::NormalizeAngle(fEndAngle + std::numbers::pi / 2);
    TQDXBaseItem::TurnRight();
}

// --- picking, search, snapping, extents

bool TQDXBaseArc::Pick(int64_t aX, int64_t aY, int32_t aGap, bool aFlag) {
    (void)aFlag;
    // A gap of at least 2 units keeps the ring around the circle wide enough to hit.
    const int32_t gap = std::max(aGap, 2);
    // In double: a click kilometres from the centre squares past 64 bits.
    const double dx = static_cast<double>(aX - fBaseX), dy = static_cast<double>(aY - fBaseY);
    const double d = std::sqrt(dx * dx + dy * dy);
    const double r = static_cast<double>(std::abs(fBaseRadio));
    // The distance test comes first: a point off the ring is rejected before any angle is worked
    // out.
    if (d < r - gap || d > r + gap) return false;
    const double a = TDraw2D::NormalizeAngle(std::atan2(dy, dx));
    if (OnArc(a)) return true;
    // Just beyond an end still counts, by about the gap measured along the circle.
    const double e = fBaseRadio > 0 ? (gap + 1) / static_cast<double>(fBaseRadio) : 0.03;
    return TDraw2D::AngleDiff(a, TDraw2D::NormalizeAngle(fStartAngle)) <= e ||
           TDraw2D::AngleDiff(a, TDraw2D::NormalizeAngle(fEndAngle)) <= e;
}

// The crossing test follows increasing angles, so a counter-clockwise arc is handed over from
// its end.
bool TQDXBaseArc::SearchRect(const TQDXRect& aRect, bool aCross) {
    if (!aCross) return TQDXBaseItem::SearchRect(aRect, false);
    const double from = fClockWise ? fStartAngle : fEndAngle;
    const double to = fClockWise ? fEndAngle : fStartAngle;
    return TDraw2D::ArcIntersectsRect(double(fBaseX), double(fBaseY), double(fBaseRadio), from, to,
                                      aRect);
}

bool TQDXBaseArc::CheckPoint(int64_t aX, int64_t aY, int32_t aGap, TQDXSnap aSnap, TQDXRef& aRef) {
    // Indices here count from 0, so 3 is the handle in the middle of the arc and 0 and 2 are its
    // ends.
    const auto nearHandle = [&](size_t i) {
        return NearCentre(aX, aY, fArcPoints[i].bX(), fArcPoints[i].bY(), aGap);
    };
    const auto snapHandle = [&](size_t i) {
        return SnapTo(aRef, fArcPoints[i].bX(), fArcPoints[i].bY(), TQDRefType::rtyRect);
    };
    switch (aSnap) {
    case TQDXSnap::snMiddle:
        return nearHandle(3) && snapHandle(3);
    case TQDXSnap::snEnd:
        // The start is tried first, so where both ends are within the gap it wins.
        if (nearHandle(0)) return snapHandle(0);
        return nearHandle(2) && snapHandle(2);
    case TQDXSnap::snTangent:
        // The callback limits tangent points to the drawn part of the circle.
        return SnapTangent(fBaseX, fBaseY, fBaseRadio, aX, aY, aGap, aRef,
                           [this](double a) { return OnArc(a); });
    default:
        return false;
    }
}

void TQDXBaseArc::CheckFit(int64_t& aLeft, int64_t& aRight, int64_t& aTop, int64_t& aBottom) const {
    const double r = static_cast<double>(fBaseRadio);
    const auto widen = [&](int64_t x, int64_t y, int64_t aSize) {
        Widen(aLeft, aRight, x - aSize);
        Widen(aLeft, aRight, x + aSize);
        Widen(aTop, aBottom, y - aSize);
        Widen(aTop, aBottom, y + aSize);
    };
    const auto end = [&](double a, TQDXTermType aType, int32_t aSize) {
        // A terminator may point any way, so its size is added on all four sides; an end without
        // one counts as a bare point.
        widen(fBaseX + RoundEven(r * std::cos(a)), fBaseY + RoundEven(r * std::sin(a)),
              aType != TQDXTermType::ttNone ? aSize : 0);
    };
    end(fStartAngle, fFromType, fSizeFrom);
    end(fEndAngle, fToType, fSizeTo);
    // The circle's extremes widen the range only where the arc passes through them, and as bare
    // points, since no terminator sits there.
    for (int32_t q = 0; q < 4; ++q) {
        const double t = q * std::numbers::pi / 2;
        if (OnArc(t)) end(t, TQDXTermType::ttNone, 0);
    }
}

// The copy keeps the angles of its three handles on a circle of the offset radius.
TQDXBaseItem* TQDXBaseArc::OffsetCopy(int64_t aDist, int64_t aPx, int64_t aPy) {
    const TQDXFigure f = Figure();
    if (f.fKind != TQDXFigureKind::fkArc) return nullptr;
    const auto at = [&](int32_t i) { return GetPto(i); };
    const std::optional<TArcPiece> moved =
        OffsetArcHandles({at(1).bX(), at(1).bY(), at(2).bX(), at(2).bY(), at(3).bX(), at(3).bY()},
                         f.fCX, f.fCY, double(std::llabs(f.fR)), aPx, aPy, aDist);
    // Without a valid offset, or with a coordinate out of range, nothing is added to the label and
    // the caller gets null.
    if (!moved ||
        !CoordsInRange({moved->x1, moved->y1, moved->x2, moved->y2, moved->x3, moved->y3}))
        return nullptr;
    return QDXLab()->AddBaseArc(moved->x1, moved->y1, moved->x2, moved->y2, moved->x3, moved->y3);
}

// --- inspector rows

void TQDXBaseArc::CheckProp(TQDXInpectorBaseTypes& aBase, TQDXInpectorTypes& aTypes) {
    // The sets are intersected, never extended, so rows already ruled out by the caller stay out.
    aBase &= TQDXInpectorBaseTypes{TQDXInsTypeBase::iyID, TQDXInsTypeBase::iyLayer,
                                   TQDXInsTypeBase::iyBorder, TQDXInsTypeBase::iySize};
    aTypes &= TQDXInpectorTypes{TQDXInsType::iyLine, TQDXInsType::iyLink};
}

void TQDXBaseArc::JsonInspector(TQDXInpectorBaseTypes aBase, TQDXInpectorTypes aTypes,
                                TJsonArray& jA) {
    TQDXBaseItem::JsonInspector(aBase, aTypes, jA);
    if (aBase.Contains(TQDXInsTypeBase::iyBorder) && aTypes.Contains(TQDXInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    // The check for an existing row keeps the link row from appearing twice in the array; the size
    // row below is guarded the same way.
    if (aTypes.Contains(TQDXInsType::iyLink) &&
        TJSONUtils::NotPropExists(jA, kKindItem, Ord(TQDXInsType::iyLink)))
        TJSONUtils::AddPropLink(jA, fFromType, fToType, fFromColor, fToColor, 3, 4, 3, 4);
    if (aBase.Contains(TQDXInsTypeBase::iySize) &&
        TJSONUtils::NotPropExists(jA, kKindBase, Ord(TQDXInsTypeBase::iySize)))
        TJSONUtils::AddPropSize(jA, GetSizeFrom(), GetSizeTo(), 1, 2);
}

} // namespace qdx
