// The operations of the drawing-action state; the tables they follow are in action_table.cpp.

#include "runtime/editing/act.h"
#include "runtime/editing/action_table.h"

#include <cmath>
#include <cstdlib>

namespace qdx {

namespace {

// Nearest, halves to even (the default rounding mode).
int64_t RoundNear(double aValue) {
    // 2.5 becomes 2 and 3.5 becomes 4, so halves do not drift in one direction.
    return static_cast<int64_t>(std::nearbyint(aValue));
}

// Coordinates compared as 32-bit floats, equal within 0.0001.
bool SameCoord(int64_t a, int64_t b) {
    // Distinct whole numbers differ by at least 1, so the tolerance matters only through the float
    // conversion: beyond 16777216 neighbours can share one float, and 16777216 and 16777217
    // compare equal.
    return std::fabs(static_cast<double>(static_cast<float>(a)) -
                     static_cast<double>(static_cast<float>(b))) < 0.0001;
}

} // namespace

// Goes back to the selection tool. The action is set first because SelFirstState reads it to
// choose the step, editor and band. The selection row is not remembered, so fCurLastAction
// survives and the last drawing tool can still be recalled. The link item numbers and fText are
// left as they are.
TQDXSInfo TAct::Reset() {
    fCurAction = TQDXEdAction::eaSelection;
    fMoveType = TQDXMoveType::mtNone;
    fPos1 = 0;
    fPos2 = 0;
    fP1.Reset();
    fP2.Reset();
    fP3.Reset();
    fPoints.clear();
    SelFirstState();
    return GetInfo();
}

// Writes the fields directly instead of going through SelFirstState, so the editor mode stays as
// it was, as do fPos1 and the move type.
void TAct::ResetPoly() {
    fCurAction = TQDXEdAction::eaSelection;
    fCurState = TQDXEdState::edPickPoint;
    fDrawType = TQDXDrawType::dtNone;
    fPos2 = 0;
    fPoints.clear();
}

// Only the connection indexes are cleared; the item numbers in fID1 and fID2 stay.
void TAct::ResetPos() {
    fPos1 = 0;
    fPos2 = 0;
}

// Stores the point, then lets the action table move the step on.
TQDXSInfo TAct::AddPoint(int64_t aX, int64_t aY) {
    // Only this step empties the list; an action that begins at edPickFirst or edPickCenter
    // appends to what is already stored.
    if (fCurState == TQDXEdState::edPickPoint) fPoints.clear();
    // A Bezier segment starts straight: its two control points sit at the thirds of the chord.
    if (fCurAction == TQDXEdAction::eaBezier && fCurState == TQDXEdState::edPickNext &&
        !fPoints.empty()) {
        // A copy, not a reference: the emplace_back calls below may reallocate the vector.
        const TQDXBPoint last = fPoints.back();
        const double dx = static_cast<double>(aX - last.X);
        const double dy = static_cast<double>(aY - last.Y);
        // From (0, 0) to (100, 50) the control points are (33, 17) and (67, 33). The first press
        // adds one point and each later one adds three, so a chain of n segments holds 3n + 1
        // points.
        fPoints.emplace_back(last.X + RoundNear(dx / 3.0), last.Y + RoundNear(dy / 3.0), false);
        fPoints.emplace_back(last.X + RoundNear(2.0 * dx / 3.0), last.Y + RoundNear(2.0 * dy / 3.0),
                             false);
    }
    fPoints.emplace_back(aX, aY, false);
    // Runs after the point is stored, because a step that normalises needs both corners in the
    // list; GetInfo then describes the step just reached.
    AdvanceOnPoint();
    return GetInfo();
}

// Moves on without a picked point. Placed text is handled here by itself; other moves come from
// the reference-step table, and where it has no matching row the step stays.
TQDXSInfo TAct::NextStep(bool Right) {
    if (fCurAction == TQDXEdAction::eaText && fCurState == TQDXEdState::edEnd) {
        // A placed text goes straight into in-place editing.
        fCurAction = TQDXEdAction::eaEdText;
        fCurState = TQDXEdState::edEditing;
        fDrawType = TQDXDrawType::dtText;
        fCurEditor = TQDXStEditor::seDraw;
    } else if (const TQDXRefStepRow* step = RefStepRow(fCurAction, fCurState, Right)) {
        fCurState = step->to;
    }
    return GetInfo();
}

// Records one end of a link according to the step reached. A simple link goes from edPickFirst to
// edPickSecond to edEnd by these calls alone. A poly link stops at edPickNext, and its second end
// is accepted only once the step has been set to edEnd from outside this method. In other actions
// or steps nothing is recorded.
TQDXSInfo TAct::AddLink(int32_t ID, int16_t aPos) {
    if (fCurAction == TQDXEdAction::eaLink) {
        if (fCurState == TQDXEdState::edPickFirst) {
            fID1 = ID;
            fPos1 = aPos;
            fCurState = TQDXEdState::edPickSecond;
        } else if (fCurState == TQDXEdState::edPickSecond) {
            fID2 = ID;
            fPos2 = aPos;
            fCurState = TQDXEdState::edEnd;
            fDrawType = TQDXDrawType::dtNone;
        }
    } else if (fCurAction == TQDXEdAction::eaPolyLink) {
        if (fCurState == TQDXEdState::edPickFirst) {
            fID1 = ID;
            fPos1 = aPos;
            fCurState = TQDXEdState::edPickNext;
            fDrawType = TQDXDrawType::dtPolyLink;
        } else if (fCurState == TQDXEdState::edEnd) {
            fID2 = ID;
            fPos2 = aPos;
            fDrawType = TQDXDrawType::dtNone;
        }
    }
    return GetInfo();
}

// The old band is dropped before SelFirstState, which may set a new one, as it does for eaLink.
// Choosing the current action again restarts its steps but keeps the band unless its row sets a
// shape. The picked points are not cleared.
TQDXSInfo TAct::SetCurAction(TQDXEdAction aValue) {
    if (aValue != fCurAction) {
        fCurAction = aValue;
        fDrawType = TQDXDrawType::dtNone;
    }
    SelFirstState();
    return GetInfo();
}

// Skips SelFirstState, so the editor mode, the band and the remembered action keep their values.
void TAct::SetActionState(TQDXEdAction aAction, TQDXEdState aState) {
    fCurAction = aAction;
    fCurState = aState;
}

void TAct::SetState(TQDXEdState aState) {
    fCurState = aState;
}

// fPos1 now holds the grip index and any link start kept there is lost. The first step of eaMove
// changes only the editor mode, so the drawing step stays as it was; the texts therefore come from
// MoveInfo, since GetInfo would describe that old step. A move is not remembered as the last
// action.
TQDXSInfo TAct::SetMove(TQDXMoveType aType, int16_t aPos) {
    fCurAction = TQDXEdAction::eaMove;
    fMoveType = aType;
    fPos1 = aPos;
    SelFirstState();
    return MoveInfo(aType);
}

// Switches between the last drawing tool and selection. With eaLine remembered and current, the
// first call selects eaSelection; as that is not remembered, the next call returns to eaLine.
TQDXSInfo TAct::SetLastAction() {
    // A chain still at edPickFirst has not begun, so it falls through to the switch below. A chain
    // that has begun keeps its points when it ends.
    if (IsChainAction(fCurAction) && fCurState != TQDXEdState::edPickFirst) {
        // The right button ends a chain that has begun instead of repeating an action.
        fCurState = TQDXEdState::edEnd;
        fCurEditor = TQDXStEditor::seSelect;
        return GetInfo();
    }
    if (fCurLastAction != TQDXEdAction::eaNone) {
        const TQDXEdAction next =
            fCurLastAction != fCurAction ? fCurLastAction : TQDXEdAction::eaSelection;
        // As when a tool is chosen: the new action starts without the rubber band of the one it
        // replaces (a band of the selection tool would otherwise follow the pointer in it).
        if (next != fCurAction) fDrawType = TQDXDrawType::dtNone;
        fCurAction = next;
    }
    // Also reached when no action is remembered: the current action then simply starts again with
    // an empty list.
    fPoints.clear();
    SelFirstState();
    return GetInfo();
}

void TAct::SetStateEditor(TQDXStEditor aState) {
    fCurEditor = aState;
}

int32_t TAct::NumPoints() {
    return static_cast<int32_t>(fPoints.size());
}

// Along an axis the result is an exact integer difference; otherwise it is rounded, so (0, 0) to
// (30, 40) gives 50 and (0, 0) to (1, 1) gives 1. An index outside the list reads as coordinate 0,
// so the distance is then measured to the origin.
int64_t TAct::Distance(int32_t Index1, int32_t Index2) {
    const int64_t x1 = GetPointX(Index1), y1 = GetPointY(Index1);
    const int64_t x2 = GetPointX(Index2), y2 = GetPointY(Index2);
    const bool sameX = SameCoord(x1, x2);
    const bool sameY = SameCoord(y1, y2);
    if (sameX) return sameY ? 0 : std::llabs(y2 - y1);
    if (sameY) return std::llabs(x2 - x1);
    const double dx = static_cast<double>(x2 - x1);
    const double dy = static_cast<double>(y2 - y1);
    return RoundNear(std::sqrt(dx * dx + dy * dy));
}

// Sorts the first three points by X with three compare-and-swap steps, moving whole points so that
// each X keeps its Y. X values 30, 10, 20 become 10, 30, 20 and then 10, 20, 30. With fewer than
// three points nothing happens.
void TAct::OrderPointsArc() {
    if (fPoints.size() < 3) return;
    auto order = [](TQDXBPoint& a, TQDXBPoint& b) {
        if (a.X > b.X) std::swap(a, b);
    };
    order(fPoints[0], fPoints[1]);
    order(fPoints[0], fPoints[2]);
    order(fPoints[1], fPoints[2]);
}

// X and Y are swapped independently, so the first point gets both minima and the second both
// maxima: (50, 10) and (20, 40) become (20, 10) and (50, 40). The results may be corners that were
// never picked.
void TAct::NormalizePoints() {
    if (fPoints.size() < 2) return;
    TQDXBPoint& p0 = fPoints[0];
    TQDXBPoint& p1 = fPoints[1];
    if (p0.X > p1.X) std::swap(p0.X, p1.X);
    if (p0.Y > p1.Y) std::swap(p0.Y, p1.Y);
}

// The one place that maps the numbers 1 to 3 to the fields. Its null for other numbers is what
// makes the setters do nothing and the getters return 0, so callers must test it.
TQDXActPto* TAct::AuxPoint(int32_t aIndex) {
    switch (aIndex) {
    case 1:
        return &fP1;
    case 2:
        return &fP2;
    case 3:
        return &fP3;
    default:
        return nullptr;
    }
}

// The three forms are stored as given; none is converted from another, so the caller must keep
// them consistent.
void TAct::DataPto(int32_t aIndex, int64_t bX, int64_t bY, int32_t iX, int32_t iY, float sx,
                   float sy) {
    if (TQDXActPto* p = AuxPoint(aIndex)) {
        p->DefineBase(bX, bY);
        p->DefineInt(iX, iY);
        p->DefineSingle(sx, sy);
    }
}

void TAct::DataBase(int32_t aIndex, int64_t bX, int64_t bY) {
    if (TQDXActPto* p = AuxPoint(aIndex)) p->DefineBase(bX, bY);
}

void TAct::DataInt(int32_t aIndex, int32_t iX, int32_t iY) {
    if (TQDXActPto* p = AuxPoint(aIndex)) p->DefineInt(iX, iY);
}

void TAct::DataSingle(int32_t aIndex, float sX, float sY) {
    if (TQDXActPto* p = AuxPoint(aIndex)) p->DefineSingle(sX, sY);
}

TQDXSInfo TAct::AddPointInt(int64_t, int64_t, int32_t, int32_t) {
    return {};
}
TQDXSInfo TAct::AddPointSin(int64_t, int64_t, float, float) {
    return {};
}

// 0 is also a valid coordinate, so a caller that needs to tell the two apart has to check
// NumPoints first.
int64_t TAct::GetPointX(int32_t aIndex) {
    return aIndex >= 0 && aIndex < NumPoints() ? fPoints[static_cast<size_t>(aIndex)].X : 0;
}

int64_t TAct::GetPointY(int32_t aIndex) {
    return aIndex >= 0 && aIndex < NumPoints() ? fPoints[static_cast<size_t>(aIndex)].Y : 0;
}

// After Reset a valid number reads -1 here and in the getters below, while an invalid one reads 0.
int64_t TAct::GetBaseX(int32_t aIndex) {
    const TQDXActPto* p = AuxPoint(aIndex);
    return p ? p->bX : 0;
}
int64_t TAct::GetBaseY(int32_t aIndex) {
    const TQDXActPto* p = AuxPoint(aIndex);
    return p ? p->bY : 0;
}
int32_t TAct::GetIntX(int32_t aIndex) {
    const TQDXActPto* p = AuxPoint(aIndex);
    return p ? p->iX : 0;
}
int32_t TAct::GetIntY(int32_t aIndex) {
    const TQDXActPto* p = AuxPoint(aIndex);
    return p ? p->iY : 0;
}
float TAct::GetSinX(int32_t aIndex) {
    const TQDXActPto* p = AuxPoint(aIndex);
    return p ? p->sX : 0.0f;
}
float TAct::GetSinY(int32_t aIndex) {
    const TQDXActPto* p = AuxPoint(aIndex);
    return p ? p->sY : 0.0f;
}

} // namespace qdx
