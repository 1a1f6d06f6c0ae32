// Pointer moves over the surface: guide drags, the rubber band, the preview of the item being
// drawn with snapping and ortho, text selection drags and drags of the selection.

#include "runtime/core/interfaces.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/editing/mouse_filter.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/editor_cursors.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/render/draw.h"

#include <QMouseEvent>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace qdx::vcl {
namespace {

// A guide position from a pointer position in the display unit: whole units, never negative.
int64_t GuideAt(float aWorld) {
    // Guides are kept in thousandths of the display unit: 12.4 gives 12000, and a pointer before
    // the origin gives 0. The press divides by 1000 again to find the guide on screen.
    return std::max<int64_t>(0, RoundHalfEven(static_cast<double>(aWorld)) * 1000);
}

// Hover cursors of the grips: one of the editor's own, or a size cursor of the windowing
// library.
struct THoverCursor {
    // Zero means none of the editor's own cursors applies, and shape is used instead.
    int id = 0;
    Qt::CursorShape shape = Qt::ArrowCursor;
};

// Looks only at the grip's type, not at the pointer. False leaves aCursor as it was and tells
// CheckMove to pass over the grip.
bool HoverCursor(const TQDSelectionValue& aGrip, THoverCursor& aCursor) {
    using enum TQDXSelType;
    switch (aGrip.SelType) {
    case stPoint:
    case stSizePoint:
    case stFixedPoint:
    case stPolyPoint:
    case stBezier:
    case stBezierCtrl:
    case stCenter:
    case stArcLink:
        aCursor.id = crMove;
        return true;
    case stSizeRectNW:
    case stSizeRectSE:
        aCursor.shape = Qt::SizeFDiagCursor;
        return true;
    case stSizeRectNE:
    case stSizeRectSW:
        aCursor.shape = Qt::SizeBDiagCursor;
        return true;
    case stSizeRectN:
    case stSizeRectS:
        aCursor.shape = Qt::SizeVerCursor;
        return true;
    case stSizeRectW:
    case stSizeRectE:
        aCursor.shape = Qt::SizeHorCursor;
        return true;
    case stFixedRect:
        aCursor.id = crHEdit;
        return true;
    case stRefLine:
        aCursor.id = crCirclePR;
        return true;
    case stRadio:
    case stRadioX:
    case stRadioY:
    case stArc:
        aCursor.id = crMoveRadio;
        return true;
    case stDispWidth: {
        // A text turned a quarter shows its width vertically.
        const auto* turned = dynamic_cast<const IQDXAngle*>(aGrip.Item);
        // An item without an angle interface fails the cast and counts as unturned.
        const bool quarter = turned != nullptr && (turned->GetAngle() == TQDXAngle::ag90 ||
                                                   turned->GetAngle() == TQDXAngle::ag270);
        aCursor.shape = quarter ? Qt::SizeVerCursor : Qt::SizeHorCursor;
        return true;
    }
    default:
        return false;
    }
}

// The range test relies on the declaration order of TQDXMoveType: a value put between mtRadio and
// mtArc becomes a point drag too.
bool IsPointDrag(TQDXMoveType aType) {
    return (aType >= TQDXMoveType::mtRadio && aType <= TQDXMoveType::mtArc) ||
           aType == TQDXMoveType::mtDispWidth;
}

} // namespace

// Grips are tried before item bodies, and the first grip within 4 pixels decides the cursor. Grips
// and selected items are both numbered from 1. The body test reads fBaseX and fBaseY, so MouseMove
// has to set them first.
void TQDXBackEditor::CheckMove(int32_t X, int32_t Y) {
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return;
    for (int32_t i = 1; i <= label->GetSelPointCount(); ++i) {
        const TQDSelectionValue grip = label->GetSelPoint(i);
        THoverCursor cursor;
        if (!HoverCursor(grip, cursor) ||
            !TDraw2D::CursorOnPos(CoordDX(true, grip.X1), CoordDY(true, grip.Y1), X, Y, 4))
            continue;
        // The shape goes on after the id, so that for a size grip it is the cursor that stays.
        SetCursorId(cursor.id);
        if (cursor.id == 0) setCursor(cursor.shape);
        return;
    }
    // Over the body of a selected item a press moves it.
    if (label->GetEditable())
        for (int32_t i = 1; i <= label->GetSelectionCount(); ++i)
            if (label->GetSelection(i)->Pick(fBaseX, fBaseY, PickGap(), false)) {
                SetCursorId(crMove);
                return;
            }
    SetCursorId(0);
}

bool TQDXBackEditor::SearchSnap(bool aTangent, bool aPerpendicular, bool aExcludeSelected) {
    TQDXLabelVCL* label = fEditor->Kestro();
    const TQDXSnapOptions snap = fEditor->Snap();
    using enum TQDXSnap;
    // The order is the priority: where an end and a middle are both within the gap, the end wins.
    // The grid is not among them, as callers fall back to it when this search fails.
    static constexpr std::array kOrder{snEnd,           snMiddle, snCenter, snTangent,
                                       snPerpendicular, snPoint,  snCross,  snRefSymbol};
    for (const TQDXSnap mode : kOrder) {
        if (!snap.Contains(mode)) continue;
        if ((mode == snTangent && !aTangent) || (mode == snPerpendicular && !aPerpendicular))
            continue;
        if (!label->SearchPoint(fBaseX, fBaseY, PickGap(), mode, fRef, aExcludeSelected)) continue;
        fRef.draw = true;
        fRef.pX = ScreenMMX(fRef.bX);
        fRef.pY = ScreenMMY(fRef.bY);
        return true;
    }
    return false;
}

void TQDXBackEditor::mouseMoveEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    // The held buttons are passed on, since a move event has no single button that caused it.
    MouseMove(aEvent->buttons(), aEvent->modifiers(), at.x(), at.y());
}

void TQDXBackEditor::MouseMove(Qt::MouseButtons aButtons, Qt::KeyboardModifiers Shift, int32_t X,
                               int32_t Y) {
    const TOverlaysFollowed follow{*this};
    TQDXRulers& rulers = *fEditor->Rulers();
    // Guides come before the label and sheet checks, so one can be dragged with no label loaded or
    // with the pointer still over a ruler. 1 drags the left guide along X, any other value the top
    // one along Y.
    if (rulers.DraggingAlign != 0) {
        int64_t& guide = rulers.DraggingAlign == 1 ? rulers.AlignLeft : rulers.AlignTop;
        const int64_t at = GuideAt(rulers.DraggingAlign == 1 ? WorldX(X, true) : WorldY(Y, true));
        // Pointer moves within the same whole unit need no repaint.
        if (at != guide) {
            guide = at;
            update();
        }
        return;
    }
    TQDXLabelVCL* label = fEditor->Kestro();
    const TQDXEdAction action = TAct::fCurAction;
    // A label that cannot be edited still gets hover cursors and the rubber band while selecting.
    if (label == nullptr || (!label->GetEditable() && action != TQDXEdAction::eaSelection)) return;
    // BaseOnSheet, CheckMove and the snap search all read this base point, so it is set before any
    // of them runs.
    fBaseX = BaseMMX(X);
    fBaseY = BaseMMY(Y);
    // Off the sheet LP keeps its last value, which is where MouseUp ends a band or drag released
    // out there.
    if (!BaseOnSheet()) return;
    if (fEditor->OnMouseMove) fEditor->OnMouseMove(this, Shift, WorldX(X), WorldY(Y));

    if (action == TQDXEdAction::eaSelection) {
        if (TAct::fCurState == TQDXEdState::edPickPoint) {
            CheckMove(X, Y);
        } else if (TAct::fCurState == TQDXEdState::edSelectDrag) {
            LP = QPoint(X, Y);
            DrawShape();
        }
        return;
    }
    // Text editing shows no snap or link marker, so what a drawing tool left behind is cleared.
    if (action == TQDXEdAction::eaEdText) {
        fRef.link = false;
        fRef.draw = false;
        fLink.draw = false;
    } else if (action != TQDXEdAction::eaMove && action != TQDXEdAction::eaMoveText &&
               TAct::fCurEditor == TQDXStEditor::seDraw) {
        MoveDrawing(X, Y);
    }
    // aSelStart stays where the press put it and only the end follows. A press at 4 dragged to 9
    // gives 4 to 9, and dragged back to 2 gives 4 to 2, so the end may lie before the start.
    if (fDraggingRichTextSel && aButtons.testFlag(Qt::LeftButton)) {
        EditingStep([&] {
            const int32_t caret = CalcRichTextCursorPosFromClick(X, Y);
            fDrw->aSelEnd = fDrw->aPos = caret;
            label->UpdateEditing(true);
        });
    }
    if (action == TQDXEdAction::eaMove || action == TQDXEdAction::eaMoveText)
        DragSelected(Shift, X, Y);
}

// Places LP, the moving end of the preview, by the first rule that applies: a connection point for
// links, then a snap point, the grid, the ortho or ellipse axis, and last the bare pointer.
void TQDXBackEditor::MoveDrawing(int32_t X, int32_t Y) {
    TQDXLabelVCL* label = fEditor->Kestro();
    const TQDXEdAction action = TAct::fCurAction;
    const TQDXEdState step = TAct::fCurState;
    if (action == TQDXEdAction::eaLink || action == TQDXEdAction::eaPolyLink) {
        if (fLink.draw) DrawShape();
        if (label->SearchLink(fBaseX, fBaseY, fLink)) {
            LP = QPoint(ScreenMMX(fLink.bX), ScreenMMY(fLink.bY));
            DrawShape();
        } else {
            // Away from a connection point a plain link leaves LP alone, while a polyline link
            // follows the pointer because it may have free bend points.
            fLink.draw = false;
            if (action == TQDXEdAction::eaPolyLink) {
                LP = QPoint(X, Y);
                DrawShape();
            }
        }
        return;
    }
    fRef.link = false;
    fRef.draw = false;
    const bool lineStep = step == TQDXEdState::edPickFirst || step == TQDXEdState::edPickSecond;
    const bool tangent = ((action == TQDXEdAction::eaLine || action == TQDXEdAction::eaArrowLine ||
                           action == TQDXEdAction::eaDim || action == TQDXEdAction::eaDimAng) &&
                          lineStep) ||
                         (action == TQDXEdAction::eaPolyline &&
                          (step == TQDXEdState::edPickFirst || step == TQDXEdState::edPickNext));
    if (tangent) {
        // The first pick has no earlier point to start a tangent from; -1 marks that, a coordinate
        // no point on the sheet has. Later picks start from the last base point.
        fRef.lbX = step == TQDXEdState::edPickFirst ? -1 : fLBaseX;
        fRef.lbY = step == TQDXEdState::edPickFirst ? -1 : fLBaseY;
    }
    if (SearchSnap(tangent, tangent, false)) {
        LP = QPoint(fRef.pX, fRef.pY);
    } else if (fEditor->Snap().Contains(TQDXSnap::snGrid)) {
        AdjustGrid();
    } else {
        fRef.link = false;
        const TQDXDrawType type = TAct::fDrawType;
        if (fEditor->OrtoLines() &&
            (type == TQDXDrawType::dtLine || type == TQDXDrawType::dtPolyLink)) {
            // The longer distance from PO picks the axis. With PO at (100, 100), a pointer at
            // (140, 110) gives (140, 100); a tie such as (130, 130) goes vertical and gives (100,
            // 130).
            LP =
                std::abs(X - PO.x()) > std::abs(Y - PO.y()) ? QPoint(X, PO.y()) : QPoint(PO.x(), Y);
        } else if (type == TQDXDrawType::dtEllipse) {
            // The X radius is taken along the horizontal through PO, the other steps along the
            // vertical.
            LP = step == TQDXEdState::edPickRadioX ? QPoint(X, PO.y()) : QPoint(PO.x(), Y);
        } else {
            LP = QPoint(X, Y);
        }
    }
    DrawShape();
}

void TQDXBackEditor::DragSelected(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) {
    // A move the filter refuses leaves LP untouched, so the next accepted one covers the whole
    // distance.
    if (fEditor->EnabledMouseFilter() && !fMouseFilter->FilterMouseMove(this, Shift, X, Y)) return;
    SelectedItemsStep([&] { MoveSelected(X, Y); });
}

void TQDXBackEditor::MoveSelected(int32_t X, int32_t Y) {
    TQDXLabelVCL* label = fEditor->Kestro();
    PO = QPoint(X, Y);
    if (PO == LP) return;
    // The deltas run from the new position to the last, so they are the old minus the new. Each
    // end is converted before subtracting, which keeps rounding from adding up over a long drag:
    // successive deltas sum to the first position minus the final one.
    const int64_t dx = BaseMMX(LP.x()) - BaseMMX(PO.x());
    const int64_t dy = BaseMMY(LP.y()) - BaseMMY(PO.y());
    const int64_t px = BaseMMX(PO.x());
    const int64_t py = BaseMMY(PO.y());
    const bool grid = fEditor->Snap().Contains(TQDXSnap::snGrid);
    const bool refLines = fEditor->ShowRefLines();
    const TQDXMoveType type = TAct::fMoveType;
    // Takes the pointer's position and the grid's steps rather than a delta.
    const auto gridMove = [&] {
        label->MoveGridEditor(px, py, fEditor->Grid()->BaseIncX(), fEditor->Grid()->BaseIncY(),
                              refLines);
    };
    if (type == TQDXMoveType::mtObjects) {
        if (grid)
            gridMove();
        else
            label->MoveEditor(dx, dy, -1, -1, refLines, false);
    } else if (IsPointDrag(type)) {
        // May move PO onto a snap point, which the assignment to LP at the end then picks up.
        DragPoint(dx, dy);
    } else if (!grid) {
        label->MoveEditor(dx, dy, -1, -1, refLines, false);
    } else if (type == TQDXMoveType::mtText) {
        gridMove();
    } else {
        // What remains here are mainly the size grips: they get the delta together with the
        // pointer's grid position, where the calls without a grid pass -1.
        label->MoveEditor(dx, dy, GridX(px), GridY(py), refLines, false);
    }
    // The next delta starts here. Without this step each move would add the distance already
    // covered again.
    LP = PO;
}

// A point-like drag: end and vertex drags snap to the other items first.
void TQDXBackEditor::DragPoint(int64_t dx, int64_t dy) {
    TQDXLabelVCL* label = fEditor->Kestro();
    const TQDXMoveType type = TAct::fMoveType;
    const bool refLines = fEditor->ShowRefLines();
    fRef.link = false;
    fRef.draw = false;
    if (type == TQDXMoveType::mtPoint || type == TQDXMoveType::mtPolyPoint) {
        const TQDXSnapOptions snap = fEditor->Snap();
        const TQDXBaseItem* item = label->Select();
        // Needs a single selected item of two points, as only then is there one other end to
        // measure from.
        const bool tangent = type == TQDXMoveType::mtPoint && label->GetSelectionCount() == 1 &&
                             item->NumPoints() == 2 && snap.Contains(TQDXSnap::snTangent);
        if (tangent) {
            // Tangents and perpendiculars are taken from the segment's other end.
            const TQDXPto other = item->GetPoint(TAct::fPos1 == 1 ? 2 : 1);
            fRef.lbX = other.bX();
            fRef.lbY = other.bY();
        }
        // Perpendicular depends on tangent because lbX and lbY are set only in that case. Selected
        // items are left out, or the dragged point could snap to its own item.
        if (SearchSnap(tangent, tangent && snap.Contains(TQDXSnap::snPerpendicular), true)) {
            PO = QPoint(fRef.pX, fRef.pY);
            // Here the first two arguments are the snapped position itself, not a delta.
            label->MoveEditor(fRef.bX, fRef.bY, 0, 0, refLines, false);
            return;
        }
    }
    const int64_t px = BaseMMX(PO.x());
    const int64_t py = BaseMMY(PO.y());
    if (fEditor->Snap().Contains(TQDXSnap::snGrid))
        label->MoveEditor(dx, dy, GridX(px), GridY(py), refLines, false);
    else
        label->MoveEditor(px, py, 0, 0, refLines, false);
}

} // namespace qdx::vcl
