// The start of a grip drag, and the release of the left button: it ends a rubber band, a drag
// or a text drag.

#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_props.h"

#include <algorithm>

namespace qdx {

namespace {

// A box whose second corner lies left of or above its first.
bool InsideOut(const TQDXBaseItem& aItem) {
    if (aItem.NumPoints() != 2) return false;
    const TQDXPto p1 = aItem.GetPoint(1), p2 = aItem.GetPoint(2);
    return p2.bX() < p1.bX() || p2.bY() < p1.bY();
}

} // namespace

void TQDXBaseLabel::UpEditor(int64_t bx, int64_t by) {
    const TQDXEdAction action = TAct::fCurAction;
    if (action == TQDXEdAction::eaSelection) {
        // Only a press that missed every item started a band.
        if (TAct::fCurState != TQDXEdState::edSelectDrag) return;
        fInfo = TAct::AddPoint(bx, by);
        FireInfoEvent(true);
        fRect = {TAct::GetPointX(0), TAct::GetPointY(0), TAct::GetPointX(1), TAct::GetPointY(1)};
        TAct::Reset();
        // Drawn rightwards and downwards the band takes what lies inside it, otherwise what it
        // touches.
        if (fRect.Right >= fRect.Left && fRect.Bottom >= fRect.Top) {
            SearchRectangle(fRect, false);
        } else {
            fRect = {std::min(fRect.Left, fRect.Right), std::min(fRect.Top, fRect.Bottom),
                     std::max(fRect.Left, fRect.Right), std::max(fRect.Top, fRect.Bottom)};
            SearchRectangle(fRect, true);
        }
    } else if (action == TQDXEdAction::eaMove) {
        ReleaseMove();
    } else if (action == TQDXEdAction::eaMoveText) {
        if (TAct::fMoveType == TQDXMoveType::mtText) {
            ChangeValue(TQDChange::chInspect);
            ChangeValue(TQDChange::chPropItem);
            if (fSelection.size() == 1 && !fSelection.front()->IsData()) EditSelText();
        } else {
            TAct::SetCurAction(TQDXEdAction::eaText);
        }
    }
}

void TQDXBaseLabel::StartGripDrag(TQDXMoveType aType, int16_t aPos) {
    fInfo = TAct::SetMove(aType, aPos);
    FireInfoEvent(true);
}

void TQDXBaseLabel::ReleaseMove() {
    if (fMultiDragPreview) ApplyMultiDragPreview();
    switch (TAct::fMoveType) {
    case TQDXMoveType::mtNone:
        break;
    case TQDXMoveType::mtLinkCurve:
        ChangeValue(TQDChange::chPropItem);
        fInfo = TAct::Reset();
        ChangeValue(TQDChange::chCursor);
        break;
    case TQDXMoveType::mtBezier:
    case TQDXMoveType::mtBezierCtrl:
    case TQDXMoveType::mtPolyPoint:
        ChangeValue(TQDChange::chInspectPoint);
        ChangeValue(TQDChange::chPropItem);
        // Back to selection, the editor's state left as it is.
        TAct::ResetPoly();
        ChangeValue(TQDChange::chCursor);
        break;
    default: {
        const TQDXMoveType type = TAct::fMoveType;
        if (type >= TQDXMoveType::mtNW && type <= TQDXMoveType::mtSE) {
            for (TQDXBaseItem* item : fSelection) {
                // Part of the drag, undone with it: also a box typed inside out and let go
                // without a move.
                if (InsideOut(*item)) TQDXElePosCmd::AddCommand(item);
                item->CheckPosition();
            }
            // A box dragged past its opposite side has its corners swapped back: what is laid
            // out in it, and the links routed to its sides, follow.
            RecalcMoved(true);
            FillSelPoints();
        } else if (type == TQDXMoveType::mtDispWidth) {
            FillSelPoints();
        }
        ChangeValue(TQDChange::chInspect);
        ChangeValue(TQDChange::chPropItem);
        fInfo = TAct::Reset();
        ChangeValue(TQDChange::chCursor);
        break;
    }
    }
    CheckEditCrossings();
}

} // namespace qdx
