// The left-button press, the typed radius and the double click: each feeds the drawing-action
// state, picks reference items for the modify tools or creates the action's item.

#include "runtime/core/item_kinds.h"
#include "runtime/editing/act.h"
#include "runtime/editing/action_table.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/update_batch.h"

#include <array>
#include <cstdlib>

namespace qdx {

namespace {

// The segments of one polyline or polygon an angle dimension may join: neighbours, or for a
// polygon its closing segment and the first one.
bool AdjacentSegments(int32_t a, int32_t b, int32_t aCount, bool aClosed) {
    // Segments count from 1 and aCount is the number of points. With 4 points, 2 and 3 are
    // neighbours; 4 and 1 pass only when the chain is closed, and 1 and 3 do not pass.
    if (a == b) return false;
    if (std::abs(a - b) == 1) return true;
    return aClosed && ((a == 1 && b == aCount) || (b == 1 && a == aCount));
}

struct TSegment {
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

TQDXInsProp InspectorEditor(TQDXKindEditor aEditor) {
    switch (aEditor) {
    case TQDXKindEditor::keImage:
        return TQDXInsProp::ipImage;
    case TQDXKindEditor::keTable:
        return TQDXInsProp::ipTable;
    case TQDXKindEditor::kePolyText:
        return TQDXInsProp::ipPolyText;
    case TQDXKindEditor::keMemo:
    case TQDXKindEditor::keNone:
        break;
    }
    // Serves the memo, and also a kind without an editor, which OpenKindEditor turns away before
    // it calls this.
    return TQDXInsProp::ipMemo;
}

} // namespace

// The action table's press role decides what a press does. Roles that leave the switch by break
// reach the info event at the end; those that return skip it.
void TQDXBaseLabel::PickEditor(int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                               bool aRefLines) {
    const TQDXEdAction action = TAct::fCurAction;
    if (!GetEditable() && action != TQDXEdAction::eaSelection) return;
    const TQDXPressRole press = ActionRow(action).press;
    switch (press) {
    case TQDXPressRole::prNone:
        return;
    case TQDXPressRole::prSelect:
        if (SearchSelection(bx, by, gap, Shift, aRefLines)) return;
        ResetRefLines();
        fInfo = TAct::AddPoint(bx, by);
        return;
    case TQDXPressRole::prEditText:
        SearchSelection(bx, by, gap, Shift, false);
        return;
    case TQDXPressRole::prRefTool:
        PressRefTool(bx, by, gap, Shift);
        return;
    case TQDXPressRole::prDimAngle:
        if (TAct::fCurState == TQDXEdState::edFirstRef ||
            TAct::fCurState == TQDXEdState::edSecondRef) {
            // A point is recorded only when a reference was hit, and the side press adds the last
            // one. CreateDimAngle reads them as points 0, 1 and 2.
            if (SearchRef(bx, by, gap, Shift, false)) {
                fInfo = TAct::AddPoint(bx, by);
                ChangeValue(TQDChange::chCursor);
            }
        } else if (TAct::fCurState == TQDXEdState::edPickSide) {
            fInfo = TAct::AddPoint(bx, by);
            CreateDimAngle();
        }
        break;
    case TQDXPressRole::prCircle:
        // SearchCircleAt stores the circle's centre and radius as it hits, so it runs before
        // AddPoint. The state is read again afterwards because AddPoint may have moved it to the
        // end.
        if (TAct::fCurState == TQDXEdState::edPickCircle && SearchCircleAt(bx, by, gap)) {
            fInfo = TAct::AddPoint(bx, by);
            if (TAct::fCurState == TQDXEdState::edEnd) CreateActionItem(false);
        }
        break;
    case TQDXPressRole::prLink:
        // Link presses hand both values to AddLink instead of AddPoint. The second is cut to 16
        // bits, so it must lie within -32768 to 32767 to arrive unchanged.
        fInfo = TAct::AddLink(static_cast<int32_t>(bx), static_cast<int16_t>(by));
        if (TAct::fCurState == TQDXEdState::edEnd) CreateActionItem(false);
        break;
    case TQDXPressRole::prPolyLink:
        // Here the state is judged before the press is fed: a link starts the line, points follow,
        // and the press that arrives at edEnd supplies the closing link and creates the item.
        if (TAct::fCurState == TQDXEdState::edPickFirst) {
            fInfo = TAct::AddLink(static_cast<int32_t>(bx), static_cast<int16_t>(by));
        } else if (TAct::fCurState == TQDXEdState::edPickNext) {
            fInfo = TAct::AddPoint(bx, by);
            ChangeValue(TQDChange::chDraw);
        } else if (TAct::fCurState == TQDXEdState::edEnd) {
            fInfo = TAct::AddLink(static_cast<int32_t>(bx), static_cast<int16_t>(by));
            CreateActionItem(false);
        }
        break;
    case TQDXPressRole::prChain:
        fInfo = TAct::AddPoint(bx, by);
        ChangeValue(TQDChange::chDraw);
        break;
    case TQDXPressRole::prPoint:
    case TQDXPressRole::prPlaced:
    case TQDXPressRole::prPoints:
        fInfo = TAct::AddPoint(bx, by);
        // prPoint creates its item on the first press; the other two roles wait until AddPoint has
        // brought the state to edEnd.
        if (press == TQDXPressRole::prPoint || TAct::fCurState == TQDXEdState::edEnd) {
            CreateActionItem(Shift.Contains(TShiftKey::ssCtrl));
        } else if (press == TQDXPressRole::prPoints) {
            // The placed ones have nothing to rubber-band short of their end.
            if (action == TQDXEdAction::eaDim && TAct::fCurState == TQDXEdState::edPickSide)
                ChangeValue(TQDChange::chCursor);
            ChangeValue(TQDChange::chDraw);
        }
        break;
    }
    FireInfoEvent(true);
}

// The modify tools pick their reference items one press at a time, then apply themselves to
// the items pressed on.
void TQDXBaseLabel::PressRefTool(int64_t bx, int64_t by, int32_t gap, TShiftState Shift) {
    const TQDXEdAction action = TAct::fCurAction;
    const TQDXEdState state = TAct::fCurState;
    if (action == TQDXEdAction::eaTrim || action == TQDXEdAction::eaExtend) {
        if (state != TQDXEdState::edPickRef && state != TQDXEdState::edPickNextRef) {
            // In these calls SearchRef with false gathers a reference and with true applies the
            // tool to the item hit.
            SearchRef(bx, by, gap, Shift, true);
            return;
        }
        // With edges already picked, a press on another item cuts it at once.
        if (action == TQDXEdAction::eaTrim && state == TQDXEdState::edPickNextRef &&
            !fSelection.empty() && !Shift.Contains(TShiftKey::ssShift) &&
            SearchRef(bx, by, gap, Shift, true))
            return;
        // Reached also when the cut above found nothing: the press then counts as one more edge. A
        // miss keeps the step as it is.
        if (SearchRef(bx, by, gap, Shift, false)) fInfo = TAct::NextStep(false);
        return;
    }
    if (action == TQDXEdAction::eaJoin) {
        if (state == TQDXEdState::edFirstRef) {
            // A miss on either press leaves the step as it was; only a join that succeeded resets
            // the tool.
            if (SearchRef(bx, by, gap, Shift, false)) fInfo = TAct::AddPoint(bx, by);
        } else if (SearchRef(bx, by, gap, Shift, true)) {
            fInfo = TAct::Reset();
            ClearSelection(true);
            ChangeValue(TQDChange::chCursor);
        }
        return;
    }
    // eaEquidist
    switch (state) {
    case TQDXEdState::edPickRef:
        if (SearchRef(bx, by, gap, Shift, false)) {
            fInfo = TAct::NextStep(false);
            ChangeValue(TQDChange::chDraw);
        }
        break;
    case TQDXEdState::edPick1Distance:
        fInfo = TAct::AddPoint(bx, by);
        // Raised here because PickEditor returns straight after PressRefTool and skips its own
        // event.
        FireInfoEvent(true);
        break;
    case TQDXEdState::edPick2Distance:
        fInfo = TAct::AddPoint(bx, by);
        ChangeValue(TQDChange::chCursor);
        FireInfoEvent(true);
        break;
    case TQDXEdState::edPickSide:
        if (!fSelection.empty()) UpdateCurAction(fSelection.front(), bx, by);
        break;
    default:
        break;
    }
}

void TQDXBaseLabel::CreateDimAngle() {
    const int64_t x0 = TAct::GetPointX(0), y0 = TAct::GetPointY(0);
    const int64_t x1 = TAct::GetPointX(1), y1 = TAct::GetPointY(1);
    const int64_t px = TAct::GetPointX(2), py = TAct::GetPointY(2);
    TSegment a, b;
    bool found = false;
    if (fSelection.size() >= 2) {
        // Pairs the first selected item with point 0 and the second with point 1, so the selection
        // must keep the order of the presses.
        found = GetItemLineSegment(fSelection[0], x0, y0, a.x1, a.y1, a.x2, a.y2) &&
                GetItemLineSegment(fSelection[1], x1, y1, b.x1, b.y1, b.x2, b.y2);
    } else if (fSelection.size() == 1) {
        const TQDXBaseItem* item = fSelection.front();
        const TQDXOutline outline = ItemKind(item->ItemType()).outline;
        const bool closed = outline == TQDXOutline::olClosedChain;
        if (closed || outline == TQDXOutline::olOpenChain) {
            int32_t ia = -1, ib = -1;
            // Both lookups have to succeed first, as they supply the segment numbers that
            // AdjacentSegments compares.
            found = GetItemLineSegmentIndex(item, x0, y0, ia, a.x1, a.y1, a.x2, a.y2) &&
                    GetItemLineSegmentIndex(item, x1, y1, ib, b.x1, b.y1, b.x2, b.y2) &&
                    AdjacentSegments(ia, ib, item->NumPoints(), closed);
        }
    }
    if (found) {
        // The batch ends with this block, before the tool is reset and the selection cleared.
        TQDXUpdateBatch batch(*this, true);
        if (TQDXBaseItem* dim =
                AddBaseDimAngle(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, px, py))
            SetSelection(dim, TQDXItemState::isSelected);
    }
    // Runs whether or not a dimension was made, so a pair that does not fit also ends the tool.
    fInfo = TAct::Reset();
    ClearSelection(true);
    ChangeValue(TQDChange::chCursor);
}

void TQDXBaseLabel::PickEditor(int32_t b, TShiftState Shift, bool aRefLines) {
    (void)Shift;
    (void)aRefLines;
    if (!GetEditable()) return;
    const TQDXEdAction action = TAct::fCurAction;
    const bool radial = ActionRow(action).steps == TQDXStepWalk::swCenterRadius;
    if (radial && TAct::fCurState == TQDXEdState::edPickRadio) {
        // The typed radius becomes a point that far to the right of the centre in point 0: centre
        // (100, 50) and radius 30 give (130, 50).
        fInfo = TAct::AddPoint(TAct::GetPointX(0) + b, TAct::GetPointY(0));
        // Has to come before the reset, which ends the action the item is made from.
        MakeActionItem(action, false, false);
        fInfo = TAct::Reset();
        ChangeValue(TQDChange::chCursor);
    } else {
        ChangeValue(TQDChange::chDraw);
    }
    FireInfoEvent(true);
}

bool TQDXBaseLabel::DoDblClick() {
    if (!GetEditable() || fSelection.size() != 1) return false;
    return OpenKindEditor(fSelection.front()->ItemType());
}

bool TQDXBaseLabel::OpenKindEditor(TQDXItemType aType) {
    const TQDXItemKind& kind = ItemKind(aType);
    // Refused here because InspectorEditor would turn keNone into the memo editor.
    if (kind.editor == TQDXKindEditor::keNone) return false;
    OpenInspectorEditor(InspectorEditor(kind.editor), kind.editorNumber);
    return true;
}

} // namespace qdx
