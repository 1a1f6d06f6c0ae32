// The press of a pointer button on the surface: guide grabs, grip drags, text clicks, and the
// picks that select items or place the points of the item being drawn.

#include "runtime/core/interfaces.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/items/rich_text.h"
#include "runtime/model/base_item.h"
#include "runtime/model/selection_value.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/rulers.h"
#include "visual/render/draw.h"

#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qdx::vcl {
namespace {

// What a press on a grip does: nothing (the grip is passed over), nothing but take the press,
// or a drag anchored at the press ("point", PO) or following from it ("last", LP).
enum class TGripPress : uint8_t { gpIgnore, gpConsume, gpPoint, gpLast };

struct TGripDrag {
    TGripPress press = TGripPress::gpIgnore;
    TQDXMoveType move = TQDXMoveType::mtNone;
    // The drag's position: the grip's own, else the fixed one.
    bool gripPos = false;
    int16_t pos = 0;
};

TGripDrag GripDragOf(TQDXSelType aType) {
    using enum TQDXSelType;
    switch (aType) {
    case stPoint:
        return {TGripPress::gpPoint, TQDXMoveType::mtPoint, false, 1};
    case stSizePoint:
        return {TGripPress::gpLast, TQDXMoveType::mtPoint, true, 0};
    case stFixedPoint:
    case stFixedRect:
    case stRefLine:
    case stCenter:
        return {TGripPress::gpConsume};
    case stPolyPoint:
        return {TGripPress::gpLast, TQDXMoveType::mtPolyPoint, true, 0};
    case stBezier:
        return {TGripPress::gpLast, TQDXMoveType::mtBezier, true, 0};
    case stBezierCtrl:
        return {TGripPress::gpLast, TQDXMoveType::mtBezierCtrl, true, 0};
    case stSizeRectNW:
        return {TGripPress::gpLast, TQDXMoveType::mtNW};
    case stSizeRectN:
        return {TGripPress::gpLast, TQDXMoveType::mtN};
    case stSizeRectNE:
        return {TGripPress::gpLast, TQDXMoveType::mtNE};
    case stSizeRectW:
        return {TGripPress::gpLast, TQDXMoveType::mtW};
    case stSizeRectE:
        return {TGripPress::gpLast, TQDXMoveType::mtE};
    case stSizeRectSW:
        return {TGripPress::gpLast, TQDXMoveType::mtSW};
    case stSizeRectS:
        return {TGripPress::gpLast, TQDXMoveType::mtS};
    case stSizeRectSE:
        return {TGripPress::gpLast, TQDXMoveType::mtSE};
    case stRadio:
        return {TGripPress::gpPoint, TQDXMoveType::mtRadio};
    case stRadioX:
        return {TGripPress::gpPoint, TQDXMoveType::mtRadioX};
    case stRadioY:
        return {TGripPress::gpPoint, TQDXMoveType::mtRadioY};
    case stArcLink:
        return {TGripPress::gpPoint, TQDXMoveType::mtLinkCurve};
    case stArc:
        return {TGripPress::gpPoint, TQDXMoveType::mtArc, true, 0};
    default:
        return {};
    }
}

TShiftState PointerShift(Qt::KeyboardModifiers aModifiers) {
    TShiftState shift;
    shift.Set(TShiftKey::ssShift, aModifiers.testFlag(Qt::ShiftModifier));
    shift.Set(TShiftKey::ssCtrl, aModifiers.testFlag(Qt::ControlModifier));
    shift.Set(TShiftKey::ssAlt, aModifiers.testFlag(Qt::AltModifier));
    return shift;
}

} // namespace

// The base point is real-world, and so is the scaled sheet size: they compare as they are.
bool TQDXBackEditor::BaseOnSheet() const {
    return fBaseX >= 0 && fBaseY >= 0 && fBaseX <= fDScroll.bSWLab && fBaseY <= fDScroll.bSHLab;
}

int32_t TQDXBackEditor::PickGap() const {
    const int64_t gap = static_cast<int64_t>(Scale()) * fGap;
    return static_cast<int32_t>(std::min<int64_t>(gap, std::numeric_limits<int32_t>::max()));
}

bool TQDXBackEditor::CheckDown(int32_t X, int32_t Y) {
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return false;
    const bool inside = CMX() <= X && X <= MaxX() && CMY() <= Y && Y <= MaxY();
    const int32_t count = label->GetSelPointCount();
    const auto hit = [&](const TQDSelectionValue& aGrip, int32_t aTolerance) {
        return TDraw2D::CursorOnPos(CoordDX(true, aGrip.X1), CoordDY(true, aGrip.Y1), X, Y,
                                    aTolerance);
    };
    if (inside) {
        // The display-width handle lies over the text's other grips: it goes first.
        for (int32_t i = 1; i <= count; ++i) {
            const TQDSelectionValue grip = label->GetSelPoint(i);
            if (grip.SelType != TQDXSelType::stDispWidth || !hit(grip, 8)) continue;
            LP = QPoint(X, Y);
            label->StartGripDrag(TQDXMoveType::mtDispWidth, 0);
            return true;
        }
    }
    if (TAct::fCurAction == TQDXEdAction::eaEdText || TAct::fCurAction == TQDXEdAction::eaMoveText)
        return false;
    if (!inside) return true;
    for (int32_t i = 1; i <= count; ++i) {
        const TQDSelectionValue grip = label->GetSelPoint(i);
        const TGripDrag drag = GripDragOf(grip.SelType);
        if (drag.press == TGripPress::gpIgnore || !hit(grip, 4)) continue;
        if (drag.press == TGripPress::gpConsume) return true;
        if (drag.press == TGripPress::gpPoint)
            PO = QPoint(X, Y);
        else
            LP = QPoint(X, Y);
        label->StartGripDrag(drag.move, drag.gripPos ? grip.Pos : drag.pos);
        return true;
    }
    return false;
}

void TQDXBackEditor::mousePressEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    // Each gesture is an undo step of its own.
    if (TQDXLabelVCL* label = fEditor->Kestro()) label->SealUndo();
    MouseDown(aEvent->button(), aEvent->modifiers(), at.x(), at.y());
}

void TQDXBackEditor::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                               int32_t Y, bool aDouble) {
    const TOverlaysFollowed follow{*this};
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return;
    // The other buttons wait for the left one's drag to end: run midway, their actions (a tool
    // repeated, a vertex inserted) would leave its release another state to end.
    if (Button != Qt::LeftButton && LeftButtonDrags()) return;
    if (Button == Qt::LeftButton) {
        bool toolbar = false;
        EditingStep([&] { toolbar = HandleToolbarClick(X, Y); });
        if (toolbar) return;
    }
    TQDXRulers& rulers = *fEditor->Rulers();
    if (rulers.ShowAlign() && Button == Qt::LeftButton) {
        const TQDXShowRulers shown = rulers.Visible();
        if (shown.Contains(TQDXShowRuler::rvTop) &&
            std::abs(X - CoordDX(true, rulers.AlignLeft / 1000.0f)) < 6 && 0 <= Y &&
            Y <= fDScroll.tRuler) {
            rulers.DraggingAlign = 1;
            return;
        }
        if (shown.Contains(TQDXShowRuler::rvLeft) &&
            std::abs(Y - CoordDY(true, rulers.AlignTop / 1000.0f)) < 6 && 0 <= X &&
            X <= fDScroll.lRuler) {
            rulers.DraggingAlign = 2;
            return;
        }
    }
    if (aDouble) return;
    setFocus();
    const TQDXEdAction action = TAct::fCurAction;
    if (!label->GetEditable() && action != TQDXEdAction::eaSelection) return;
    fBaseX = BaseMMX(X);
    fBaseY = BaseMMY(Y);
    const TShiftState shift = PointerShift(Shift);
    const int32_t gap = PickGap();
    const bool refLines = fEditor->ShowRefLines();

    // A press into the rich text being edited starts a selection drag inside it.
    if (Button == Qt::LeftButton && action == TQDXEdAction::eaEdText &&
        EditedRichText() != nullptr &&
        label->PickItem(label->Select(), fBaseX, fBaseY, gap, false)) {
        fTextClickPos = PO = LP = QPoint(X, Y);
        fDraggingRichTextSel = true;
        EditingStep([&] {
            const int32_t caret = CalcRichTextCursorPosFromClick(X, Y);
            fDrw->aPos = fDrw->aSelStart = fDrw->aSelEnd = caret;
            label->UpdateEditing(true);
        });
        return;
    }
    if (!BaseOnSheet()) return;
    if (fEditor->OnMouseDown) fEditor->OnMouseDown(this, Button, Shift, WorldX(X), WorldY(Y));
    if (Button == Qt::RightButton) {
        label->RightButton(fBaseX, fBaseY, gap, shift);
        return;
    }
    if (Button != Qt::LeftButton) return;

    if (action == TQDXEdAction::eaSelection) {
        if (CheckDown(X, Y)) return;
        PO = LP = QPoint(X, Y);
        SelectionStep([&] { label->PickEditor(fBaseX, fBaseY, gap, shift, refLines); });
    } else if (action == TQDXEdAction::eaEdText) {
        EditingStep([&] { PressText(Shift, X, Y); });
    } else {
        PressDrawing(Shift, X, Y);
    }
}

void TQDXBackEditor::PressText(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) {
    TQDXLabelVCL* label = fEditor->Kestro();
    if (CheckDown(X, Y)) return;
    const TShiftState shift = PointerShift(Shift);
    const int32_t gap = PickGap();
    // The engine turns a hit into a text drag; a click into a rich text selects in it instead.
    if (label->SearchSelectedText(fBaseX, fBaseY, gap, shift)) {
        fTextClickPos = PO = LP = QPoint(X, Y);
        if (EditedRichText() == nullptr || Shift.testFlag(Qt::ControlModifier)) {
            TAct::fCurAction = TQDXEdAction::eaMoveText;
            return;
        }
        TAct::SetCurAction(TQDXEdAction::eaEdText);
        TAct::fMoveType = TQDXMoveType::mtNone;
        fDraggingRichTextSel = true;
        const int32_t caret = CalcRichTextCursorPosFromClick(X, Y);
        fDrw->aPos = fDrw->aSelStart = fDrw->aSelEnd = caret;
        label->UpdateEditing(true);
        return;
    }
    IQDXText* text = label->GetTextObject();
    if (text == nullptr) {
        TAct::Reset();
        return;
    }
    // A press beside the text commits what was typed, then picks as in selecting. Nothing typed
    // leaves the text as it was, a bound one bound.
    TAct::fText = fDrw->aTxt;
    if (const TQDXBaseRichText* rich = EditedRichText())
        fDrw->aTxt = rich->GetPlainText();
    else if (fDrw->aTxt != text->GetText())
        text->SetText(fDrw->aTxt);
    label->PickEditor(fBaseX, fBaseY, gap, shift, fEditor->ShowRefLines());
}

void TQDXBackEditor::PressDrawing(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y) {
    TQDXLabelVCL* label = fEditor->Kestro();
    const TShiftState shift = PointerShift(Shift);
    const int32_t gap = PickGap();
    const TQDXEdAction action = TAct::fCurAction;
    const TQDXEdState step = TAct::fCurState;
    const bool threePoint = (action == TQDXEdAction::eaArc || action == TQDXEdAction::eaCircle3P) &&
                            step == TQDXEdState::edPickSecond;
    // A link's ends are connection points, never coordinates: snapping, the grid and ortho
    // place only its free bend points.
    const bool linkEnd = (action == TQDXEdAction::eaLink || action == TQDXEdAction::eaPolyLink) &&
                         (fLink.draw || step != TQDXEdState::edPickNext);
    if (fEditor->fBitText) {
        fEditor->fBitText = false;
        fEditor->ResetInputText(false);
    }
    if (fInserting && fRef.link && !linkEnd) {
        PO = LP;
        fBaseX = fRef.bX;
        fBaseY = fRef.bY;
        SetBasePoint(LP);
        label->PickEditor(fBaseX, fBaseY, gap, shift, false);
        return;
    }
    if (fInserting && !linkEnd && fEditor->Snap().Contains(TQDXSnap::snGrid)) {
        AdjustGrid();
        if (threePoint) DrawShape();
        PO = LP;
        SetBasePoint(LP);
        label->PickEditor(fBaseX, fBaseY, gap, shift, false);
        return;
    }
    if (TAct::fCurEditor == TQDXStEditor::seDraw && !linkEnd &&
        (TAct::fDrawType == TQDXDrawType::dtLine || TAct::fDrawType == TQDXDrawType::dtPolyLink) &&
        fEditor->OrtoLines()) {
        const bool first = step == TQDXEdState::edPickFirst;
        const bool horizontal = std::abs(X - PO.x()) > std::abs(Y - PO.y());
        if (fRef.link) {
            fBaseX = fRef.bX;
            fBaseY = fRef.bY;
        } else if (horizontal) {
            fBaseY = first ? BaseMMY(PO.y()) : fLBaseY;
        } else {
            fBaseX = first ? BaseMMX(PO.x()) : fLBaseX;
        }
        label->PickEditor(fBaseX, fBaseY, gap, shift, false);
        if (horizontal) {
            PO.setX(X);
        } else {
            PO.setY(Y);
        }
        LP = PO;
        SetBasePoint(PO);
        return;
    }
    if (threePoint) DrawShape();
    if (action == TQDXEdAction::eaEllipse) {
        if (step == TQDXEdState::edPickCenter) CO = QPoint(X, Y);
        if (step == TQDXEdState::edPickRadioX) PO2 = QPoint(X, Y);
    }
    if (action == TQDXEdAction::eaLink || action == TQDXEdAction::eaPolyLink) {
        PressLink(Shift);
        return;
    }
    PO = LP = QPoint(X, Y);
    if (fRef.link) {
        fBaseX = fRef.bX;
        fBaseY = fRef.bY;
    }
    label->PickEditor(fBaseX, fBaseY, gap, shift, false);
    SetBasePoint(LP);
}

// A link end goes to the connection point under the pointer, named by the target item's
// identifier and its connection number in place of coordinates.
void TQDXBackEditor::PressLink(Qt::KeyboardModifiers Shift) {
    TQDXLabelVCL* label = fEditor->Kestro();
    const TShiftState shift = PointerShift(Shift);
    const TQDXEdState step = TAct::fCurState;
    if (fLink.draw) {
        if (step == TQDXEdState::edPickFirst) {
            PO = LP;
            label->PickEditor(fLink.ID, fLink.PosFrom, 0, shift, false);
        } else if (step == TQDXEdState::edPickSecond) {
            label->PickEditor(fLink.ID, fLink.PosTo, 0, shift, false);
        } else if (step == TQDXEdState::edPickNext) {
            TAct::SetState(TQDXEdState::edEnd);
            label->PickEditor(fLink.ID, fLink.PosTo, 0, shift, false);
        }
        return;
    }
    // A free bend point of a polyline link.
    if (TAct::fCurAction == TQDXEdAction::eaPolyLink && step == TQDXEdState::edPickNext) {
        label->PickEditor(fBaseX, fBaseY, 0, shift, false);
        PO = LP;
    }
}

} // namespace qdx::vcl
