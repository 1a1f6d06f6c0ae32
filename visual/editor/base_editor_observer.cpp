// The panel as its label's observer: binding, and the reactions to the label's notifications.

#include "runtime/core/colors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/editing/action_table.h"
#include "runtime/items/rich_text.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/measure.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/editor_cursors.h"
#include "visual/editor/rulers.h"
#include "visual/render/draw.h"

namespace qdx::vcl {
namespace {

// A document colour without its alpha.
QColor OpaqueColor(TAlphaColor aColor) {
    // The mask drops the top byte: 0x80FF0000 becomes plain red, and fromRgb yields an opaque
    // colour.
    return QColor::fromRgb(aColor & 0x00FFFFFFu);
}

} // namespace

// Out of line: reading the guarded pointer needs the whole label class, which the header only
// names.
TQDXLabelVCL* TQDXBaseEditor::Kestro() const {
    return fBaseLab.data();
}

// Moves the panel from one label to another, or to none with null. The old label is released
// completely before fBaseLab changes, and the new one is attached only after it has changed.
void TQDXBaseEditor::SetKestro(TQDXLabelVCL* aValue) {
    // Without this, setting the same label again would detach and reattach it for nothing.
    if (aValue == fBaseLab) return;
    if (fBaseLab != nullptr) {
        fBaseLab->Detach(this);
        // Otherwise the later destruction of a label no longer shown would run LabelDestroyed and
        // unbind its successor.
        disconnect(fBaseLab, &QObject::destroyed, this, nullptr);
    }
    // Needs the old label as well as the new one, so it runs before fBaseLab is overwritten.
    fBackEdit->FollowNotes(fBaseLab, aValue);
    if (aValue == nullptr) {
        fLinked = false;
        fBaseLab = nullptr;
        fBackEdit->DrawEditor();
        return;
    }
    fLinked = true;
    fBaseLab = aValue;
    // The label drops its observers silently when it goes first.
    connect(aValue, &QObject::destroyed, this, &TQDXBaseEditor::LabelDestroyed);
    // fBaseLab is already set at this point, because UpdateCtrl ignores notifications while it is
    // null.
    aValue->Attach(this);
    aValue->SetShowDispWidthHandle(fOptions.Contains(TQDXEditorOption::eoResizeDataText));
    ShowUnits();
    ShowZoom();
}

// QObject emits destroyed from its own destructor, when the label's part of the object is already
// gone. So nothing is called on the label here, not even Detach, and FollowNotes gets null for the
// old one.
void TQDXBaseEditor::LabelDestroyed() {
    fLinked = false;
    fBaseLab = nullptr;
    fBackEdit->FollowNotes(nullptr, nullptr);
    fBackEdit->DrawEditor();
}

// Takes the sheet's width and height in base units from fInt1 and fInt2 and derives the other
// sizes: multiplied by the drawing scale, in pixels before zoom, and in millimetres.
void TQDXBaseEditor::Measure(const TQDChangeValue& aValue) {
    TQDXDimScroll& d = fBackEdit->DScroll();
    const int64_t scale = DrawScale();
    d.bWLab = aValue.fInt1;
    d.bHLab = aValue.fInt2;
    d.bSWLab = d.bWLab * scale;
    d.bSHLab = d.bHLab * scale;
    // A sheet BaseUnitsPerInch wide gives wLab equal to the DPI, so 96 pixels at 96 DPI. The zoom
    // is applied later, in CheckDScroll.
    d.wLab = QDRound(
        static_cast<float>(static_cast<double>(d.bWLab) * fBackEdit->DPIX() / BaseUnitsPerInch));
    d.hLab = QDRound(
        static_cast<float>(static_cast<double>(d.bHLab) * fBackEdit->DPIY() / BaseUnitsPerInch));
    // A base unit is a thousandth of a millimetre: 100000 gives 100.
    d.wLabMM = static_cast<float>(d.bWLab / 1000.0);
    d.hLabMM = static_cast<float>(d.bHLab / 1000.0);
    fBackEdit->Resize();
}

void TQDXBaseEditor::EditText() {
    TQDXBackEditor& surface = *fBackEdit;
    surface.fInserting = false;
    fBitText = false;
    TQDXDraw& drw = surface.Drw();
    drw.SetState(TQDXDrawState::dsEdit);
    const IQDXText* text = fBaseLab != nullptr ? fBaseLab->GetTextObject() : nullptr;
    // A rich text's text object answers its markup; its caret counts its plain text.
    if (const TQDXBaseRichText* rich = surface.EditedRichText())
        drw.aTxt = rich->GetPlainText();
    else
        drw.aTxt = text != nullptr ? text->GetText() : QString();
    // The caret starts behind the last character, or at 0 when there is no text.
    drw.aPos = static_cast<int32_t>(drw.aTxt.size());
}

// The sheet's size and background as the label holds them now: a setting the label announces
// to nobody (a label's shape, continuous paper, a load) still reaches the editor with the next
// change it hears of.
void TQDXBaseEditor::FollowSheet() {
    const TQDXDimScroll& d = fBackEdit->DScroll();
    const TQDXMeasure& sheet = *fBaseLab->Measure();
    // The last test catches a changed drawing scale on unchanged paper: with a width of 1000,
    // going from scale 50 to 100 leaves 50000 stored against a new 100000.
    if (d.bWLab != sheet.BaseWidth() || d.bHLab != sheet.BaseHeight() ||
        d.bSWLab != d.bWLab * DrawScale())
        Measure(fBaseLab->GetChangedValue(TQDChange::chMeasure));
    // Only stored here; it shows with the next drawing.
    fBackColor = OpaqueColor(fBaseLab->BackSurf()->Color());
}

// Each notification first passes FollowSheet, then its own case, then FollowOverlays; a change
// without a case still gets the first and last. Nothing happens without a label.
void TQDXBaseEditor::UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) {
    if (fBaseLab == nullptr) return;
    FollowSheet();
    TQDXBackEditor& surface = *fBackEdit;
    switch (aChange) {
    case TQDChange::chLabelDef:
        fBackColor = OpaqueColor(fBaseLab->BackSurf()->Color());
        Measure(aValue);
        break;
    case TQDChange::chMeasure:
        Measure(aValue);
        break;
    case TQDChange::chBackSurf:
        fBackColor = OpaqueColor(fBaseLab->BackSurf()->Color());
        surface.DrawEditor();
        break;
    case TQDChange::chPropItem:
        surface.fChanges = {TQDXChangeEd::ceLeftRightRuler, TQDXChangeEd::ceTopBottomRuler};
        // The rulers are marked as changed either way; only the redraw depends on ItemsEdited.
        if (!surface.ItemsEdited()) surface.DrawEditor();
        break;
    case TQDChange::chUnits:
        UpdateRulers(false);
        ShowUnits();
        break;
    case TQDChange::chPaint:
        // Zero opens an update and any other value closes it, so the label has to send the two in
        // pairs.
        if (aValue.fInt1 != 0)
            EndUpdate();
        else
            BeginUpdate();
        break;
    case TQDChange::chDraw:
        FollowRedraw();
        break;
    case TQDChange::chSelect:
        if (fRulers->ShowSize())
            surface.fChanges = {TQDXChangeEd::ceLeftRightRuler, TQDXChangeEd::ceTopBottomRuler};
        surface.DrawEditor();
        break;
    case TQDChange::chScrollSelect:
        surface.ScrollItem(fBaseLab->Select());
        surface.DrawEditor();
        break;
    case TQDChange::chClearSelect:
        // Ends text entry and returns the surface to dsLabel with an empty text and the caret at
        // 0, without requesting a drawing itself.
        surface.fInserting = false;
        fBitText = false;
        surface.Drw().SetState(TQDXDrawState::dsLabel);
        surface.Drw().aTxt.clear();
        surface.Drw().aPos = 0;
        break;
    case TQDChange::chSelCur:
        surface.DrawEditor();
        CursorByAction();
        break;
    case TQDChange::chCursor:
        CursorByAction();
        break;
    case TQDChange::chText:
        EditText();
        surface.fChanges = {TQDXChangeEd::ceLeftRightRuler, TQDXChangeEd::ceTopBottomRuler};
        surface.DrawEditor();
        break;
    case TQDChange::chChText:
        // Unlike chText, this enters editing only if the label has a text object.
        if (fBaseLab->GetTextObject() != nullptr) {
            EditText();
            surface.DrawEditor();
        }
        break;
    case TQDChange::chSelSymbol:
        // The picker is modal. On cancel, or if the label has gone meanwhile, the result is false
        // and neither cursor nor input changes.
        if (SelectSymbol()) {
            surface.SetCursorId(crSymb);
            IniEdition(true);
        }
        break;
    default:
        break;
    }
    // The state a change leaves may end an overlay that no repaint of its own erases: a tool
    // chosen by the host drops the band, a cleared selection closes the typed-value box.
    surface.FollowOverlays();
}

// Adapts the input state to the label's own action, whereas CursorByAction goes by
// TAct::fCurAction. The roles are tested first, so bandInput counts only for a row that is none of
// the three: an erOffset row outside edPick1Distance does nothing.
void TQDXBaseEditor::FollowRedraw() {
    TQDXBackEditor& surface = *fBackEdit;
    const TQDXActionRow& row = ActionRow(fBaseLab->GetAction());
    if (row.editor == TQDXEditorRole::erSelection) {
        surface.fInserting = false;
    } else if (row.editor == TQDXEditorRole::erText) {
        IniEdition(false);
    } else if (row.editor == TQDXEditorRole::erOffset) {
        if (fBaseLab->GetState() == TQDXEdState::edPick1Distance) {
            IniEdition(true);
            surface.SetCursorId(crDist);
        }
    } else if (row.bandInput) {
        IniEdition(true);
    }
}

// Selection, text and link roles finish inside the switch. Drawing and offset roles go on to the
// table lookup below, which yields a cursor and whether typed input starts.
void TQDXBaseEditor::CursorByAction() {
    TQDXBackEditor& surface = *fBackEdit;
    const TQDXEdAction action = TAct::fCurAction;
    const TQDXEdState step = fBaseLab->GetState();
    const TQDXActionRow& row = ActionRow(action);
    switch (row.editor) {
    case TQDXEditorRole::erSelection:
        surface.SetCursorId(row.cursor);
        surface.fInserting = false;
        surface.fRef.Reset(true);
        return;
    case TQDXEditorRole::erText:
        if (step == TQDXEdState::edPickPoint) {
            // Picking the point starts a new text, so what was left from the previous one is
            // cleared before input begins.
            surface.SetCursorId(row.cursor);
            surface.Drw().aTxt.clear();
            surface.Drw().aPos = 0;
            IniEdition(true);
        } else if (step == TQDXEdState::edEditing) {
            surface.SetCursorId(0);
            EditText();
            surface.DrawEditor();
        }
        return;
    case TQDXEditorRole::erEditText:
        if (step == TQDXEdState::edEditing) {
            surface.SetCursorId(row.cursor);
            surface.fInserting = false;
            fBitText = false;
        }
        return;
    case TQDXEditorRole::erLink: {
        // A link takes its second point, a poly-link its next ones.
        const TQDXEdState later =
            action == TQDXEdAction::eaLink ? TQDXEdState::edPickSecond : TQDXEdState::edPickNext;
        surface.SetCursorId(row.cursor);
        // The first pick passes true to ResetPoints and later picks pass false; in other steps
        // only the cursor is set.
        if (step == TQDXEdState::edPickFirst)
            surface.ResetPoints(true);
        else if (step == later)
            surface.ResetPoints(false);
        return;
    }
    case TQDXEditorRole::erDraw:
    case TQDXEditorRole::erOffset:
        break;
    }
    int cursor = row.cursor;
    bool typedInput = row.typedInput;
    // The row defers to the step table, which replaces both the cursor and the typed-input flag. A
    // step without an entry leaves the surface as it is.
    if (cursor == kCursorByStep) {
        const TQDXCursorStep* atStep = CursorStep(action, step);
        if (atStep == nullptr) return;
        cursor = atStep->cursor;
        typedInput = atStep->typedInput;
    }
    // Returning here also skips IniEdition, so typedInput has no effect together with kKeepCursor.
    if (cursor == kKeepCursor) return;
    surface.SetCursorId(cursor);
    if (typedInput) IniEdition(true);
}

} // namespace qdx::vcl
