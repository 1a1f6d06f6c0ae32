// Moves and resizes of the selection, vertex deletion and deletion of the selection.

#include "runtime/core/coord_range.h"
#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/item_kinds.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/change_step.h"
#include "runtime/model/label.h"
#include "runtime/model/move_step.h"
#include "runtime/model/undo_props.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace qdx {

namespace {

bool LayoutBound(const TQDXBaseItem* aItem) {
    return HasKindTrait(aItem->ItemType(), TQDXKindTrait::ktLayoutBound);
}

bool MovesPoints(TQDXCmdKind aKind) {
    return aKind == TQDXCmdKind::ckPos || aKind == TQDXCmdKind::ckBasePos ||
           aKind == TQDXCmdKind::ckLinkPos;
}

} // namespace

TQDXBaseLabel::TSelectionMoveStep::TSelectionMoveStep(TQDXBaseLabel& aLabel)
    : fLabel(aLabel), fChange(aLabel) {
    const TQDXCmd* last = fLabel.fUndo.empty() ? nullptr : fLabel.fUndo.back().get();
    fJoins = fLabel.fIncUnReID && !fLabel.fUndoing && !fLabel.fRedoing && !fLabel.fJoinedStep &&
             last != nullptr && !last->Sealed() && MovedSelection(last->UndRedID());
    if (fJoins) {
        const int32_t joined = last->UndRedID();
        fLabel.fJoinedStep = joined;
        fChange.Joins(joined);
        const auto& undo = fLabel.fUndo;
        for (auto it = undo.rbegin(); it != undo.rend() && (*it)->UndRedID() == joined; ++it)
            fJoinedKeys.Add(**it);
        fLabel.fJoinedKeys = &fJoinedKeys;
    } else {
        fGroup.emplace(aLabel);
    }
}

// Whether step aStep, the last, moved points of the selection. What a move brings is recorded
// after them (a rounded rectangle's radius bounded by its new height).
bool TQDXBaseLabel::TSelectionMoveStep::MovedSelection(int32_t aStep) const {
    for (auto cmd = fLabel.fUndo.rbegin();
         cmd != fLabel.fUndo.rend() && (*cmd)->UndRedID() == aStep; ++cmd)
        if (MovesPoints((*cmd)->Kind())) return fLabel.Selected((*cmd)->Receiver());
    return false;
}

TQDXBaseLabel::TSelectionMoveStep::~TSelectionMoveStep() {
    if (!fJoins) return;
    fLabel.fJoinedStep.reset();
    fLabel.fJoinedKeys = nullptr;
}

// Layout-bound selected items (when aItems) and then the links that follow them. The link
// list is taken afresh from the selection: one set through the API item by item has none, and
// links left behind here would be routed anew only by a redo of the step.
void TQDXBaseLabel::RecalcMoved(bool aItems) {
    if (aItems)
        for (TQDXBaseItem* item : fSelection)
            if (LayoutBound(item)) item->CalcValues(2);
    FillLinkList();
    for (TQDXBaseItem* link : fLinks)
        link->CalcValues(2);
}

// A shape moved through its own setters leaves its links as undo and redo, which route every
// link from its ends, give them back.
void TQDXBaseLabel::RouteLinksOf(const TQDXBaseItem& aItem) {
    const int32_t id = aItem.InID();
    if (id == 0 || dynamic_cast<const IQDXLink*>(&aItem) == nullptr) return;
    fBoundsIndex.Refresh(fItems);
    for (TQDXBaseItem* link : fBoundsIndex.Connectors())
        if (const auto* ends = dynamic_cast<const IQDXConnector*>(link))
            if (ends->FromID() == id || ends->ToID() == id) link->CalcValues(2);
}

void TQDXBaseLabel::KeepSelectionInRange(int64_t& aDx, int64_t& aDy, TQDXMoveOpt aOpt,
                                         bool aClamp) const {
    int64_t dx = aDx, dy = aDy;
    for (const TQDXBaseItem* item : fSelection)
        if (aOpt == TQDXMoveOpt::moAll || item->Resize()) item->KeepMoveInRange(dx, dy, aOpt);
    if (!aClamp && (dx != aDx || dy != aDy))
        throw EArgumentOutOfRangeException(TQDXMsg::GetErrorValue(QStringLiteral("ItemRange")));
    aDx = dx;
    aDy = dy;
}

float TQDXBaseLabel::KeepAmountInRange(float aValue, bool aAxisY, TQDXMoveOpt aOpt,
                                       bool aClamp) const {
    const int64_t perUnit = UnitFactor(fUnits);
    // As an item's Move converts it.
    const int64_t base = BaseInRange(aValue, perUnit, -2 * kMaxCoord, 2 * kMaxCoord, "Length");
    int64_t dx = aAxisY ? 0 : base, dy = aAxisY ? base : 0;
    KeepSelectionInRange(dx, dy, aOpt, aClamp);
    const int64_t kept = aAxisY ? dy : dx;
    return kept == base ? aValue : GetValue(kept, fUnits);
}

bool TQDXBaseLabel::MoveSelection(float ax, float ay, bool aRefLines, bool checkBounds) {
    if (checkBounds)
        for (TQDXBaseItem* item : fSelection)
            item->BoundsMove(ax, ay);
    if (ax == 0 && ay == 0) return false;
    ax = KeepAmountInRange(ax, false, TQDXMoveOpt::moAll, checkBounds);
    ay = KeepAmountInRange(ay, true, TQDXMoveOpt::moAll, checkBounds);
    TSelectionMoveStep step(*this);
    for (TQDXBaseItem* item : fSelection)
        item->Move(ax, ay, TQDXMoveOpt::moAll);
    RecalcMoved(true);
    // A move below the base unit leaves every item where it was.
    if (!step.Close()) return false;
    if (aRefLines) FillRefLines();
    FillSelPoints();
    ChangeValue(TQDChange::chPropItem);
    // A whole move reports nothing of its own, and previews do not take chPropItem.
    PaintPreviews();
    return true;
}

bool TQDXBaseLabel::MoveSize(float aValue, TQDXMoveOpt moveOP, bool aRefLines, bool checkBounds) {
    const bool horizontal = moveOP == TQDXMoveOpt::moLeft || moveOP == TQDXMoveOpt::moRight;
    float dx = horizontal ? aValue : 0;
    float dy = horizontal ? 0 : aValue;
    if (checkBounds)
        for (TQDXBaseItem* item : fSelection)
            if (item->Resize()) item->BoundsMove(dx, dy);
    if (dx == 0 && dy == 0) return false;
    // An item's Move resizes by point 2, the other way for the left and top sides.
    const bool back = moveOP == TQDXMoveOpt::moLeft || moveOP == TQDXMoveOpt::moTop;
    const TQDXMoveOpt side = horizontal ? TQDXMoveOpt::moRight : TQDXMoveOpt::moBottom;
    if (horizontal)
        dx = back ? -KeepAmountInRange(-dx, false, side, checkBounds)
                  : KeepAmountInRange(dx, false, side, checkBounds);
    else
        dy = back ? -KeepAmountInRange(-dy, true, side, checkBounds)
                  : KeepAmountInRange(dy, true, side, checkBounds);
    TSelectionMoveStep step(*this);
    bool resized = false;
    for (TQDXBaseItem* item : fSelection) {
        if (!item->Resize()) continue;
        item->Move(dx, dy, moveOP);
        resized = true;
    }
    if (!resized) return false;
    RecalcMoved(true);
    if (!step.Close()) return false;
    if (aRefLines) FillRefLines();
    FillSelPoints();
    ChangeValue(TQDChange::chPropItem);
    PaintPreviews();
    return true;
}

bool TQDXBaseLabel::MoveBaseSelection(int64_t dx, int64_t dy, bool aRefLines, bool aCheckBounds) {
    if (aCheckBounds)
        for (TQDXBaseItem* item : fSelection)
            item->CheckBaseBoundsMove(dx, dy, TQDXMoveOpt::moAll);
    KeepSelectionInRange(dx, dy, TQDXMoveOpt::moAll, aCheckBounds);
    if (dx == 0 && dy == 0) return false;
    TSelectionMoveStep step(*this);
    fUpdate = true;
    for (TQDXBaseItem* item : fSelection)
        item->BaseMove(dx, dy, 0, 0, TQDXMoveOpt::moAll, true);
    RecalcMoved(true);
    if (!step.Close()) return false;
    if (aRefLines) FillRefLines();
    FillSelPoints();
    return true;
}

bool TQDXBaseLabel::MoveBaseGridSelection(int64_t aGx, int64_t aGy, int32_t dx, int32_t dy,
                                          bool aRefLines, bool aCheckBounds) {
    int64_t x = dx, y = dy;
    if (aCheckBounds)
        for (TQDXBaseItem* item : fSelection)
            item->CheckBaseBoundsMove(x, y, TQDXMoveOpt::moAll);
    KeepSelectionInRange(x, y, TQDXMoveOpt::moAll, aCheckBounds);
    if (x == 0 && y == 0) return false;
    TSelectionMoveStep step(*this);
    fUpdate = true;
    for (TQDXBaseItem* item : fSelection)
        item->BaseMove(x, y, aGx, aGy, TQDXMoveOpt::moAll, true);
    RecalcMoved(true);
    // Each item on the grid may land where it was.
    if (!step.Close()) return false;
    if (aRefLines) FillRefLines();
    FillSelPoints();
    return true;
}

// Each item finds its distance to the next grid line; the selection moves by the one that suits
// all of them, and not at all when one of them cannot move on that axis.
bool TQDXBaseLabel::MoveBaseGridSelection(int64_t aGx, int64_t aGy, bool aForwardX, bool aForwardY,
                                          bool aRefLines) {
    if (fSelection.empty()) return false;
    int64_t x = 0, y = 0;
    bool first = true;
    const auto combine = [](int64_t& aResult, int64_t aValue) {
        if (aValue == 0)
            aResult = 0;
        else if (aResult != 0 && aValue < aResult)
            aResult = aValue;
    };
    for (TQDXBaseItem* item : fSelection) {
        item->MoveToGrid(static_cast<int32_t>(aGx), static_cast<int32_t>(aGy), aForwardX,
                         aForwardY);
        if (first) {
            x = item->Mx();
            y = item->My();
            first = false;
        } else {
            combine(x, item->Mx());
            combine(y, item->My());
        }
    }
    KeepSelectionInRange(x, y, TQDXMoveOpt::moAll, true);
    if (x == 0 && y == 0) return false;
    TSelectionMoveStep step(*this);
    for (TQDXBaseItem* item : fSelection)
        item->BaseMove(x, y, 0, 0, TQDXMoveOpt::moAll, true);
    RecalcMoved(true);
    if (!step.Close()) return false;
    if (aRefLines) FillRefLines();
    FillSelPoints();
    return true;
}

bool TQDXBaseLabel::MoveBaseSize(int64_t dx, int64_t dy, int64_t aGx, int64_t aGy,
                                 TQDXMoveOpt moveOP, bool aRefLines, bool aCheckBounds) {
    if (aCheckBounds)
        for (TQDXBaseItem* item : fSelection)
            item->CheckBaseBoundsMove(dx, dy, moveOP);
    KeepSelectionInRange(dx, dy, moveOP, aCheckBounds);
    if (dx == 0 && dy == 0) return false;
    TSelectionMoveStep step(*this);
    fUpdate = true;
    for (TQDXBaseItem* item : fSelection) {
        item->BaseMove(dx, dy, aGx, aGy, moveOP, true);
        item->CalcValues(1);
    }
    RecalcMoved(false);
    if (!step.Close()) return false;
    if (aRefLines) FillRefLines();
    FillSelPoints();
    return true;
}

// Coordinates are absolute; a negative one leaves that coordinate alone, and a grid pair with
// either value above 0 takes precedence over the plain pair.
bool TQDXBaseLabel::MoveBasePoint(int64_t x, int64_t y, int64_t aGx, int64_t aGy, bool aRefLines,
                                  bool aCheckPoint) {
    if (fSelection.empty()) return false;
    TQDXBaseItem* item = fSelection.front();
    const int32_t pos = TAct::fPos1;
    const bool useGrid = aGx > 0 || aGy > 0;
    bool moved = false;
    // A point put where it is, or kept there by its item, leaves no step; a drag of the point
    // goes on in the step of its first move, and leaves none when it ends where it began.
    TChangeStep step(*this);
    const auto joinFolding = [&](TQDXCmdKind aKind) {
        if (!TQDXCmd::CheckLastProp(aKind, item, static_cast<uint16_t>(pos))) return;
        if (const TQDXCmd* folding = TQDXCmd::LastCommand(item)) step.Joins(folding->UndRedID());
    };

    if (HasKindTrait(item->ItemType(), TQDXKindTrait::ktConnector)) {
        auto* link = dynamic_cast<IQDXLinkUndo*>(item);
        // The link is routed at once, as every replay of the step routes it: an arc through its
        // new curve point, a link whose route its ends give back onto that route.
        const auto setLink = [&](int64_t aX, int64_t aY) {
            joinFolding(TQDXCmdKind::ckLinkPos);
            TQDXBasePosCmd::AddCommand(item, TQDXCmdKind::ckLinkPos, static_cast<uint16_t>(pos));
            if (link != nullptr) link->SetBasePoint(static_cast<uint16_t>(pos), aX, aY, true);
            moved = true;
        };
        if (useGrid)
            setLink(aGx, aGy);
        else if (x >= 0 || y >= 0)
            setLink(x, y);
        if (x >= 0 || y >= 0) {
            item->UpdateBounds();
            if (aRefLines) FillRefLines();
            FillSelPoints();
        }
        return step.Close() && moved;
    }

    if (pos < 1 || pos > item->NumPoints()) return false;
    if (aCheckPoint) item->BasePointMove(x, y);
    // A drawing's sheet may reach beyond the coordinate range; a negative coordinate stays.
    x = std::min(x, kMaxCoord);
    y = std::min(y, kMaxCoord);
    const auto setPoint = [&](int64_t aX, int64_t aY) {
        joinFolding(TQDXCmdKind::ckBasePos);
        TQDXBasePosCmd::AddCommand(item, TQDXCmdKind::ckBasePos, static_cast<uint16_t>(pos));
        const TQDXPto old = item->GetPoint(pos);
        item->PlaceBase(pos, aX >= 0 ? aX : old.bX(), aY >= 0 ? aY : old.bY());
        if (aRefLines) FillRefLines();
        moved = true;
    };
    if (useGrid)
        setPoint(aGx, aGy);
    else if (x >= 0 || y >= 0)
        setPoint(x, y);
    if (x >= 0 || y >= 0) {
        item->CalcValues(1);
        item->UpdateBounds();
        RecalcMoved(false);
        if (aRefLines) FillRefLines();
        FillSelPoints();
    }
    return step.Close() && moved;
}

// A vertex goes only while the item keeps the points its kind needs: a polyline 2, a polygon 3,
// a Bezier curve 1 + 3k from 4. A Bezier anchor leaves with its two neighbouring control points
// (the first and last anchors with their inner pair); a control point alone cannot go. The
// points before the deletion are recorded so that undo brings the vertex back.
bool TQDXBaseLabel::DeletePoint(int32_t aPos) {
    if (fSelection.empty()) return false;
    TQDXBaseItem* item = fSelection.front();
    const int32_t minPoints = ItemKind(item->ItemType()).minPoints;
    const int32_t count = item->NumPoints();
    if (minPoints == 0 || aPos < 1 || aPos > count) return false;

    int32_t first = aPos, removed = 1;
    if (HasKindTrait(item->ItemType(), TQDXKindTrait::ktControlPoints)) {
        if ((aPos - 1) % 3 != 0) return false;
        removed = 3;
        first = aPos == 1 ? 1 : (aPos == count ? count - 2 : aPos - 1);
    }
    if (count - removed < minPoints) return false;

    TQDXElePosCmd::AddCommand(item);
    for (int32_t i = 0; i < removed; ++i)
        if (!item->DeletePoint(first)) return false;
    item->StateUpdate();
    item->UpdateBounds();
    TAct::Reset();
    FillSelPoints();
    ChangeValue(TQDChange::chSelect);
    return true;
}

void TQDXBaseLabel::DeleteSelection() {
    // An item in making is made first, which may change more than the items deleted.
    const QScopedValueRollback noted(fNotedSteps, fNotedSteps + (fMade.item == nullptr ? 1 : 0));
    // Deleting an item also deletes the links attached to it, so a selected link may be gone
    // by the time its turn comes. The items leave as one undo step, as one key press took them.
    {
        const TUndoGroup group(*this);
        const std::vector<TQDXBaseItem*> selected = fSelection;
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            if (HasItem(*it)) DeleteItem(*it, false);
    }
    for (TQDXBaseItem* link : fLinks)
        if (HasItem(link)) link->SetState(TQDXItemState::isNormal);
    fSelection.clear();
    fLinks.clear();
    ChangeValue(TQDChange::chSelect);
}

} // namespace qdx
