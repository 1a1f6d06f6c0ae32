// The editor's shortcut keys, tried in a fixed order: selection cycling, the ortho and grid-snap
// toggles, the typed-value box, the keys of in-place text editing, and deleting, copying,
// pasting, moving and resizing the selection.

#include "runtime/core/txt_utils.h"
#include "runtime/editing/act.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/grid.h"

#include <algorithm>

namespace qdx::vcl {
namespace {

// The modifiers that tell shortcuts apart; the keypad flag of arrow keys is none of them.
Qt::KeyboardModifiers KeyShortcutModifiers(Qt::KeyboardModifiers aShift) {
    return aShift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool KeyIsArrow(int aKey) {
    return aKey == Qt::Key_Left || aKey == Qt::Key_Right || aKey == Qt::Key_Up ||
           aKey == Qt::Key_Down;
}

bool KeyIsEnter(int aKey) {
    return aKey == Qt::Key_Return || aKey == Qt::Key_Enter;
}

} // namespace

// The first rule that matches takes the key and returns, so the order of the tests is the priority
// of the shortcuts. aKey stays unchanged here; the surface's KeyDown clears Tab afterwards, and
// other keys can still reach KeyPress with their text.
void TQDXBaseEditor::InputKeyDown(QObject* aSender, int& aKey, Qt::KeyboardModifiers aShift) {
    (void)aSender;
    TQDXLabelVCL* label = fBaseLab;
    if (label == nullptr) return;
    const Qt::KeyboardModifiers shift = KeyShortcutModifiers(aShift);
    if (aKey == Qt::Key_Tab || aKey == Qt::Key_Backtab) {
        // Qt reports Shift+Tab as a back-tab, with or without the Shift flag.
        const bool back =
            shift == Qt::ShiftModifier || (aKey == Qt::Key_Backtab && shift == Qt::NoModifier);
        if (back)
            label->SelectPrior();
        else
            label->SelectNext();
        return;
    }
    // Tab is handled above this test, so the selection can be cycled in a label that is not
    // editable; the rules below need an editable one.
    if (!label->GetEditable()) return;
    if (aKey == Qt::Key_F8) {
        SetOrtoLines(!fOrtoLines);
        return;
    }
    if (aKey == Qt::Key_F9) {
        TQDXSnapOptions snap = fSnap;
        SetSnap(snap.Set(TQDXSnap::snGrid, !snap.Contains(TQDXSnap::snGrid)));
        return;
    }

    // An open box takes the remaining keys, so Delete or Ctrl+V cannot reach the selection behind
    // it. F8 and F9 are tested earlier and still work.
    if (fBackEdit->fInserting) {
        InputBoxKey(aKey);
        return;
    }

    // Esc leaves text editing through the rules below, which reset the action.
    if (TAct::fDrawType == TQDXDrawType::dtText &&
        (!shift.testFlag(Qt::ControlModifier) || KeyIsArrow(aKey)) && aKey != Qt::Key_Escape) {
        // With Ctrl held only arrows come here, for the word jumps; Ctrl+V goes on to the paste
        // rule below.
        fBackEdit->EditingStep([&] { TextEditKey(aKey, shift); });
        return;
    }

    // Stands before the test for an empty selection, because pasting needs nothing selected.
    if (aKey == Qt::Key_V && shift == Qt::ControlModifier) {
        if (TAct::fDrawType == TQDXDrawType::dtText)
            fBackEdit->EditingStep([&] { PasteFromClipBoard(); });
        else
            label->PasteSelection();
        return;
    }
    // There is no return here: the selection is counted after the reset, and Esc then matches none
    // of the later rules.
    if (aKey == Qt::Key_Escape) fBackEdit->EditingStep([&] { label->ResetAction(); });
    if (label->SelectionCount() == 0) return;
    if (aKey == Qt::Key_Delete) {
        // With fPos1 at 1 or more just that point is deleted, otherwise the whole selection.
        if (TAct::fCurAction == TQDXEdAction::eaSelection) {
            if (TAct::fPos1 >= 1)
                label->DeletePoint(TAct::fPos1);
            else
                label->DeleteSelection();
        } else if (TAct::fCurAction == TQDXEdAction::eaMove &&
                   TAct::fMoveType == TQDXMoveType::mtPolyPoint) {
            label->DeletePoint(TAct::fPos1);
        }
        return;
    }
    if (aKey == Qt::Key_C && shift == Qt::ControlModifier) {
        label->CopySelection();
        return;
    }
    if (!KeyIsArrow(aKey)) return;
    SelectionArrowKey(aKey, shift);
}

// Edits feText around the caret fPosInput, which counts the characters before it and is kept
// within 0 and the text's length. Typed characters are not handled here but inserted by the
// surface's KeyPress.
void TQDXBaseEditor::InputBoxKey(int aKey) {
    TQDXLabelVCL* label = fBaseLab;
    TQDXBackEditor& surface = *fBackEdit;
    // Tested before the eoInput option, so Esc leaves the action even when typing into the box is
    // switched off.
    if (aKey == Qt::Key_Escape) {
        label->ResetAction();
        // The box of the action just left must not stay on screen.
        fBitText = false;
        ResetInputText(true);
        return;
    }
    if (aKey == Qt::Key_F4 || !fOptions.Contains(TQDXEditorOption::eoInput)) return;
    const auto length = static_cast<int32_t>(feText.size());
    fPosInput = std::clamp(fPosInput, 0, length);
    if (aKey == Qt::Key_Backspace) {
        // DeleteCharPos counts characters from 1, so the caret value itself names the character
        // before it. In 12.5 with the caret at 2, Backspace passes 2 and removes the digit 2,
        // while Delete passes 3 and removes the point. The caret steps back only when a character
        // was removed.
        if (TXTUtils::DeleteCharPos(feText, fPosInput, TQDXInputType::intText)) --fPosInput;
        surface.DrawInput();
    } else if (KeyIsEnter(aKey)) {
        ApplyInputText();
    } else if (aKey == Qt::Key_Left || aKey == Qt::Key_Right) {
        fPosInput = std::clamp(fPosInput + (aKey == Qt::Key_Left ? -1 : 1), 0, length);
        surface.DrawInput();
    } else if (aKey == Qt::Key_Delete) {
        if (fPosInput < length)
            TXTUtils::DeleteCharPos(feText, fPosInput + 1, TQDXInputType::intText);
        surface.DrawInput();
    }
}

// Runs inside the caller's EditingStep. Keys without a rule here do nothing, and a printable one
// is inserted later by KeyPress, which refuses control characters, so Enter and Backspace do not
// act twice.
void TQDXBaseEditor::TextEditKey(int aKey, Qt::KeyboardModifiers aShift) {
    TQDXBackEditor& surface = *fBackEdit;
    if (aKey == Qt::Key_Backspace) {
        surface.TextBackspace();
    } else if (KeyIsEnter(aKey)) {
        if (surface.EditedRichText() != nullptr)
            surface.InsertLineBreak();
        else
            ValidateImputText(true);
    } else if (KeyIsArrow(aKey)) {
        surface.TextArrow(aKey, aShift);
    } else if (aKey == Qt::Key_Delete) {
        // A character of the text; outside editing Delete deletes the selected items.
        surface.TextDelete();
    }
}

// The modifiers are compared as a whole: Ctrl alone moves the selection, Shift alone resizes it,
// and a bare arrow or Ctrl+Shift does nothing.
void TQDXBaseEditor::SelectionArrowKey(int aKey, Qt::KeyboardModifiers aShift) {
    TQDXLabelVCL* label = fBaseLab;
    const Qt::KeyboardModifiers shift = aShift;
    const bool left = aKey == Qt::Key_Left, right = aKey == Qt::Key_Right;
    const bool up = aKey == Qt::Key_Up;
    if (shift == Qt::ControlModifier) {
        fBackEdit->SelectedItemsStep([&] {
            if (fSnap.Contains(TQDXSnap::snGrid)) {
                // Grid steps counted as the previous position minus the new one.
                const int64_t steps = left || up ? 1 : -1;
                // Only the arrow's own axis gets a step and a grid length, the other gets zeros.
                // Going right from grid position 4 to 5 is 4 - 5 = -1.
                const bool horizontal = left || right;
                label->MoveEditor(horizontal ? steps : 0, horizontal ? 0 : steps,
                                  horizontal ? fGrid->BaseIncX() : 0,
                                  horizontal ? 0 : fGrid->BaseIncY(), fShowRefLines, true);
            } else if (left || right) {
                // Here the sign is that of the distance, left and up negative, which is the
                // reverse of the grid steps above.
                label->MoveSelection(left ? -MoveX() : MoveX(), 0, fShowRefLines, true);
            } else {
                label->MoveSelection(0, up ? -MoveY() : MoveY(), fShowRefLines, true);
            }
        });
    } else if (shift == Qt::ShiftModifier) {
        // The last case can only be the down arrow, as InputKeyDown lets nothing but arrows
        // through.
        const TQDXMoveOpt side = left    ? TQDXMoveOpt::moLeft
                                 : right ? TQDXMoveOpt::moRight
                                 : up    ? TQDXMoveOpt::moTop
                                         : TQDXMoveOpt::moBottom;
        fBackEdit->SelectedItemsStep(
            [&] { label->MoveSize(left || right ? MoveX() : MoveY(), side, fShowRefLines, true); });
    }
}

} // namespace qdx::vcl
