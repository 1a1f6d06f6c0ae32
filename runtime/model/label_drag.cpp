// One step of a drag: the selection moves or is resized, or one point, radius, arc grip, link
// curve point or text display width of the first selected item follows the pointer.

#include "runtime/core/coord_range.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/measure.h"
#include "runtime/model/move_step.h"
#include "runtime/model/undo_props.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qdx {

namespace {

struct TResizeGrip {
    TQDXMoveType type;
    TQDXMoveOpt option;
    bool movesX;
    bool movesY;
};

const std::array<TResizeGrip, 8> kResizeGrips{{
    {TQDXMoveType::mtNW, TQDXMoveOpt::moTopLeft, true, true},
    {TQDXMoveType::mtN, TQDXMoveOpt::moTop, false, true},
    {TQDXMoveType::mtNE, TQDXMoveOpt::moTopRight, true, true},
    {TQDXMoveType::mtW, TQDXMoveOpt::moLeft, true, false},
    {TQDXMoveType::mtE, TQDXMoveOpt::moRight, true, false},
    {TQDXMoveType::mtSW, TQDXMoveOpt::moBotLeft, true, true},
    {TQDXMoveType::mtS, TQDXMoveOpt::moBottom, false, true},
    {TQDXMoveType::mtSE, TQDXMoveOpt::moBotRight, true, true},
}};

const TResizeGrip* ResizeGrip(TQDXMoveType aType) {
    for (const TResizeGrip& grip : kResizeGrips)
        if (grip.type == aType) return &grip;
    return nullptr;
}

// A radius about aCentre that keeps the figure between 0 and aLimit on that axis.
int64_t ClampRadius(int64_t aRadius, int64_t aCentre, int64_t aLimit) {
    if (aCentre - aRadius < 0) return aCentre;
    if (aCentre + aRadius > aLimit) return aLimit - aCentre;
    return aRadius;
}

// The drag target of the position drags: the grid position when grid snapping gave one.
void DragTarget(int64_t& x, int64_t& y, int64_t grX, int64_t grY) {
    if (grX >= 1 || grY >= 1) {
        x = grX;
        y = grY;
    }
}

bool HasRoundBox(const TQDXBaseItem* aItem, const TQDXBase& aCentre, int64_t rx, int64_t ry) {
    const TQDXPto p1 = aItem->GetPoint(1);
    const TQDXPto p2 = aItem->GetPoint(2);
    return p1.bX() == aCentre.X - rx && p1.bY() == aCentre.Y - ry && p2.bX() == aCentre.X + rx &&
           p2.bY() == aCentre.Y + ry;
}

// The two box corners of a round item about its centre, within the coordinate range.
void PlaceRoundBox(TQDXBaseItem* aItem, const TQDXBase& aCentre, int64_t rx, int64_t ry) {
    rx = std::clamp<int64_t>(rx, 0, kMaxCoord - std::min(std::abs(aCentre.X), kMaxCoord));
    ry = std::clamp<int64_t>(ry, 0, kMaxCoord - std::min(std::abs(aCentre.Y), kMaxCoord));
    aItem->SetBase(1, aCentre.X - rx, aCentre.Y - ry);
    aItem->SetBase(2, aCentre.X + rx, aCentre.Y + ry);
    aItem->UpdateBounds();
    aItem->StateUpdate();
}

} // namespace

void TQDXBaseLabel::MoveEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY, bool aRefLines,
                               bool aFromKeyboard) {
    if (bx == 0 && by == 0) return;
    if (aFromKeyboard) {
        const bool moved = grX < 1 && grY < 1
                               ? MoveBaseSelection(-bx, -by, aRefLines, true)
                               : MoveBaseGridSelection(grX, grY, bx < 0, by < 0, aRefLines);
        if (moved) ChangeValue(TQDChange::chPropItem);
        return;
    }
    TQDXBaseItem* first = fSelection.empty() ? nullptr : fSelection.front();
    bool changed = false;
    int64_t x = bx, y = by;
    switch (TAct::fMoveType) {
    case TQDXMoveType::mtObjects:
    case TQDXMoveType::mtText:
        changed = DragSelection(bx, by, grX, grY, aRefLines);
        break;
    case TQDXMoveType::mtRadio:
        if (grX >= 1) {
            x = grX;
            y = grY;
        }
        changed = DragRadius(x, y);
        break;
    case TQDXMoveType::mtRadioX:
        changed = DragEllipseRadius(grX >= 1 ? grX : bx, 0, true);
        break;
    case TQDXMoveType::mtRadioY:
        changed = DragEllipseRadius(0, grY >= 1 ? grY : by, false);
        break;
    case TQDXMoveType::mtLinkCurve:
        if (auto* link = dynamic_cast<IQDXLinkUndo*>(first)) {
            DragTarget(x, y, grX, grY);
            // An arc link's curve point is its route point 1, recorded so that undo puts it back.
            TQDXBasePosCmd::AddCommand(first, TQDXCmdKind::ckLinkPos, 1);
            changed = link->SetBasePoint(1, x, y, true);
            FillSelPoints();
        }
        break;
    case TQDXMoveType::mtBezier:
    case TQDXMoveType::mtBezierCtrl:
    case TQDXMoveType::mtPoint:
    case TQDXMoveType::mtPolyPoint:
        changed = MoveBasePoint(bx, by, grX, grY, aRefLines, true);
        break;
    case TQDXMoveType::mtArc:
        if (auto* arc = dynamic_cast<IQDXArcHandles*>(first)) {
            DragTarget(x, y, grX, grY);
            arc->MoveBasePoint(TAct::fPos1, x, y);
            FillSelPoints();
            changed = true;
        }
        break;
    case TQDXMoveType::mtDispWidth:
        // Per-kind: only the single-line text drags its display width.
        if (auto* text = dynamic_cast<IQDXDisplayWidth*>(first);
            text != nullptr && first->ItemType() == TQDXItemType::itText) {
            DragTarget(x, y, grX, grY);
            text->SetDispWidthFromMouse(x, y);
            FillSelPoints();
            changed = true;
        }
        break;
    case TQDXMoveType::mtNone:
        break;
    default:
        if (const TResizeGrip* grip = ResizeGrip(TAct::fMoveType))
            changed = MoveBaseSize(grip->movesX ? -bx : 0, grip->movesY ? -by : 0, grX, grY,
                                   grip->option, aRefLines, true);
        break;
    }
    if (!changed) return;
    ChangeValue(fSelection.size() == 1 || fMultiDragPreview ? TQDChange::chPropItem
                                                            : TQDChange::chDraw);
}

// A move of the selection: at once for one item, as an outline for several.
bool TQDXBaseLabel::DragSelection(int64_t bx, int64_t by, int64_t grX, int64_t grY,
                                  bool aRefLines) {
    if (fSelection.size() >= 2) return UpdateMultiDragPreview(-bx, -by, aRefLines);
    if (grX < 1 && grY < 1) return MoveBaseSelection(-bx, -by, aRefLines, true);
    return MoveBaseGridSelection(grX, grY, static_cast<int32_t>(-bx), static_cast<int32_t>(-by),
                                 aRefLines, true);
}

// The radius is kept in 64 bits: a 32-bit one wraps on large-scale drawings.
bool TQDXBaseLabel::DragRadius(int64_t x, int64_t y) {
    TQDXBaseItem* item = fSelection.empty() ? nullptr : fSelection.front();
    if (item == nullptr || dynamic_cast<IQDXCenter*>(item) == nullptr) return false;
    const TQDXBase centre = item->CenterPoint();
    const int64_t scale = fMeasure->DrawScale();
    int64_t r = Distance(centre.X, centre.Y, x, y);
    r = ClampRadius(r, centre.X, static_cast<int64_t>(fMeasure->BaseWidth()) * scale);
    r = ClampRadius(r, centre.Y, static_cast<int64_t>(fMeasure->BaseHeight()) * scale);
    if (HasRoundBox(item, centre, r, r)) return false;
    TQDXBaseValueCmd::AddCommand(item, TQDXBaseValueSlot::bvRadius);
    PlaceRoundBox(item, centre, r, r);
    FillSelPoints();
    return true;
}

// One radius of an ellipse follows the pointer; the other stays. The whole drag is one undo
// step that restores both box points.
bool TQDXBaseLabel::DragEllipseRadius(int64_t x, int64_t y, bool aHorz) {
    TQDXBaseItem* item = fSelection.empty() ? nullptr : fSelection.front();
    if (item == nullptr || dynamic_cast<IQDXCenter*>(item) == nullptr) return false;
    const TQDXBase centre = item->CenterPoint();
    const int64_t scale = fMeasure->DrawScale();
    int64_t rx = std::abs(item->GetPoint(2).bX() - item->GetPoint(1).bX()) / 2;
    int64_t ry = std::abs(item->GetPoint(2).bY() - item->GetPoint(1).bY()) / 2;
    if (aHorz)
        rx = ClampRadius(std::abs(centre.X - x), centre.X,
                         static_cast<int64_t>(fMeasure->BaseWidth()) * scale);
    else
        ry = ClampRadius(std::abs(centre.Y - y), centre.Y,
                         static_cast<int64_t>(fMeasure->BaseHeight()) * scale);
    if (HasRoundBox(item, centre, rx, ry)) return false;
    TQDXElePosCmd::AddCommand(item);
    PlaceRoundBox(item, centre, rx, ry);
    FillSelPoints();
    return true;
}

bool TQDXBaseLabel::MoveGridEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY,
                                   bool aRefLines) {
    // Several items drag as an outline, which follows the pointer off the grid.
    if (fSelection.size() > 1 && TAct::fCurAction == TQDXEdAction::eaMove &&
        TAct::fMoveType == TQDXMoveType::mtObjects) {
        if (!fMultiDragPreview) StartMultiDragPreview(aRefLines);
        if (fMultiDragPreview && fMultiDragHasLast) {
            const bool moved =
                UpdateMultiDragPreview(bx - fMultiDragLastX, by - fMultiDragLastY, aRefLines);
            fMultiDragLastX = bx;
            fMultiDragLastY = by;
            if (moved) ChangeValue(TQDChange::chPropItem);
            return moved;
        }
        fMultiDragLastX = bx;
        fMultiDragLastY = by;
        fMultiDragHasLast = true;
        return false;
    }
    if (fSelection.empty()) return false;
    const int64_t gx = AdjustGrid(bx, static_cast<int32_t>(grX));
    const int64_t gy = AdjustGrid(by, static_cast<int32_t>(grY));
    // Per axis: no move when one item cannot move, else the smallest move any item needs.
    int64_t dx = 0, dy = 0;
    bool first = true;
    for (TQDXBaseItem* item : fSelection) {
        item->MoveToPoint(gx, gy);
        if (first) {
            dx = item->Mx();
            dy = item->My();
            first = false;
            continue;
        }
        dx = item->Mx() == 0 ? 0 : (dx != 0 && item->Mx() < dx ? item->Mx() : dx);
        dy = item->My() == 0 ? 0 : (dy != 0 && item->My() < dy ? item->My() : dy);
    }
    KeepSelectionInRange(dx, dy, TQDXMoveOpt::moAll, true);
    if (dx == 0 && dy == 0) return false;
    const TSelectionMoveStep step(*this);
    fUpdate = true;
    for (TQDXBaseItem* item : fSelection)
        item->BaseMove(dx, dy, 0, 0, TQDXMoveOpt::moAll, true);
    if (aRefLines) FillRefLines();
    RecalcMoved(false);
    FillSelPoints();
    ChangeValue(fSelection.size() == 1 ? TQDChange::chPropItem : TQDChange::chDraw);
    return true;
}

} // namespace qdx
