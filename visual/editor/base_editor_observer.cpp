// The panel as its label's observer: binding, and the reactions to the label's notifications.

#include "runtime/core/colors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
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
    return QColor::fromRgb(aColor & 0x00FFFFFFu);
}

} // namespace

// Out of line: reading the guarded pointer needs the whole label class, which the header only
// names.
TQDXLabelVCL* TQDXBaseEditor::Kestro() const {
    return fBaseLab.data();
}

void TQDXBaseEditor::SetKestro(TQDXLabelVCL* aValue) {
    if (aValue == fBaseLab) return;
    if (fBaseLab != nullptr) {
        fBaseLab->Detach(this);
        disconnect(fBaseLab, &QObject::destroyed, this, nullptr);
    }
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
    aValue->Attach(this);
    aValue->SetShowDispWidthHandle(fOptions.Contains(TQDXEditorOption::eoResizeDataText));
    ShowUnits();
    ShowZoom();
}

void TQDXBaseEditor::LabelDestroyed() {
    fLinked = false;
    fBaseLab = nullptr;
    fBackEdit->DrawEditor();
}

void TQDXBaseEditor::Measure(const TQDChangeValue& aValue) {
    TQDXDimScroll& d = fBackEdit->DScroll();
    const int64_t scale = DrawScale();
    d.bWLab = aValue.fInt1;
    d.bHLab = aValue.fInt2;
    d.bSWLab = d.bWLab * scale;
    d.bSHLab = d.bHLab * scale;
    d.wLab = QDRound(
        static_cast<float>(static_cast<double>(d.bWLab) * fBackEdit->DPIX() / BaseUnitsPerInch));
    d.hLab = QDRound(
        static_cast<float>(static_cast<double>(d.bHLab) * fBackEdit->DPIY() / BaseUnitsPerInch));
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
    drw.aTxt = text != nullptr ? text->GetText() : QString();
    drw.aPos = static_cast<int32_t>(drw.aTxt.size());
}

void TQDXBaseEditor::UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) {
    if (fBaseLab == nullptr) return;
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
        surface.DrawEditor();
        break;
    case TQDChange::chUnits:
        UpdateRulers(false);
        ShowUnits();
        break;
    case TQDChange::chPaint:
        if (aValue.fInt1 != 0)
            EndUpdate();
        else
            BeginUpdate();
        break;
    case TQDChange::chDraw:
        switch (fBaseLab->GetAction()) {
        case TQDXEdAction::eaSelection:
            surface.fInserting = false;
            break;
        case TQDXEdAction::eaText:
            IniEdition(false);
            break;
        case TQDXEdAction::eaEquidist:
            if (fBaseLab->GetState() == TQDXEdState::edPick1Distance) {
                IniEdition(true);
                surface.SetCursorId(crDist);
            }
            break;
        case TQDXEdAction::eaLine:
        case TQDXEdAction::eaArrowLine:
        case TQDXEdAction::eaRectangle:
        case TQDXEdAction::eaPolyline:
        case TQDXEdAction::eaArc:
        case TQDXEdAction::eaPolygon:
        case TQDXEdAction::eaBezier:
        case TQDXEdAction::eaCirclePR:
        case TQDXEdAction::eaCircle2P:
        case TQDXEdAction::eaCircle3P:
        case TQDXEdAction::eaEllipse:
        case TQDXEdAction::eaParagraph:
        case TQDXEdAction::eaRichText:
        case TQDXEdAction::eaImage:
        case TQDXEdAction::eaFlow:
        case TQDXEdAction::eaTable:
        case TQDXEdAction::eaRank:
        case TQDXEdAction::eaNutriScore:
        case TQDXEdAction::eaLevel:
        case TQDXEdAction::eaDim:
        case TQDXEdAction::eaDimRad1:
        case TQDXEdAction::eaDimRad2:
        case TQDXEdAction::eaDimDia1:
        case TQDXEdAction::eaDimDia2:
        case TQDXEdAction::eaSectorPR:
        case TQDXEdAction::eaSector2P:
        case TQDXEdAction::eaSector3P:
        case TQDXEdAction::eaPackage:
        case TQDXEdAction::eaDimAng:
            IniEdition(true);
            break;
        default:
            break;
        }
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
        if (fBaseLab->GetTextObject() != nullptr) {
            EditText();
            surface.DrawEditor();
        }
        break;
    case TQDChange::chSelSymbol:
        if (SelectSymbol()) {
            surface.SetCursorId(crSymb);
            IniEdition(true);
        }
        break;
    default:
        break;
    }
}

void TQDXBaseEditor::CursorByAction() {
    TQDXBackEditor& surface = *fBackEdit;
    const TQDXEdState step = fBaseLab->GetState();
    // The action's cursor, then typed coordinate input on.
    const auto input = [&](int aCursor) {
        surface.SetCursorId(aCursor);
        IniEdition(true);
    };
    switch (TAct::fCurAction) {
    case TQDXEdAction::eaSelection:
        surface.SetCursorId(0);
        surface.fInserting = false;
        surface.fRef.Reset(true);
        break;
    case TQDXEdAction::eaPoint:
        input(crPoint);
        break;
    case TQDXEdAction::eaLine:
    case TQDXEdAction::eaArrowLine:
        input(crLine);
        break;
    case TQDXEdAction::eaRectangle:
        input(crRect);
        break;
    case TQDXEdAction::eaPolyline:
    case TQDXEdAction::eaPolygon:
    case TQDXEdAction::eaBezier:
        input(crPolyline);
        break;
    case TQDXEdAction::eaArc:
        input(crArc3P);
        break;
    case TQDXEdAction::eaCirclePR:
    case TQDXEdAction::eaLevel:
    case TQDXEdAction::eaSectorPR:
        input(crCirclePR);
        break;
    case TQDXEdAction::eaCircle2P:
    case TQDXEdAction::eaSector2P:
        input(crCircle2P);
        break;
    case TQDXEdAction::eaCircle3P:
    case TQDXEdAction::eaSector3P:
        input(crCircle3P);
        break;
    case TQDXEdAction::eaEllipse:
        input(crEllipse);
        break;
    case TQDXEdAction::eaText:
        if (step == TQDXEdState::edPickPoint) {
            surface.SetCursorId(crText);
            surface.Drw().aTxt.clear();
            surface.Drw().aPos = 0;
            IniEdition(true);
        } else if (step == TQDXEdState::edEditing) {
            surface.SetCursorId(0);
            EditText();
            surface.DrawEditor();
        }
        break;
    case TQDXEdAction::eaEdText:
        if (step == TQDXEdState::edEditing) {
            surface.SetCursorId(0);
            surface.fInserting = false;
            fBitText = false;
        }
        break;
    case TQDXEdAction::eaParagraph:
    case TQDXEdAction::eaRichText:
        input(crPara);
        break;
    case TQDXEdAction::eaTrim:
    case TQDXEdAction::eaExtend:
        if (step == TQDXEdState::edPickRef || step == TQDXEdState::edPickNextRef)
            surface.SetCursorId(crRefLine);
        else if (step == TQDXEdState::edTrim || step == TQDXEdState::edExtend)
            surface.SetCursorId(crTrim);
        break;
    case TQDXEdAction::eaJoin:
        surface.SetCursorId(crRefLine);
        break;
    case TQDXEdAction::eaEquidist:
        if (step == TQDXEdState::edPickRef)
            surface.SetCursorId(crEqui);
        else if (step == TQDXEdState::edPickSide)
            surface.SetCursorId(crSide);
        break;
    case TQDXEdAction::eaBarcode:
        input(crBarc);
        break;
    case TQDXEdAction::eaPDF417:
        input(crPDF);
        break;
    case TQDXEdAction::eaDataMatrix:
    case TQDXEdAction::eaQRCode:
        input(crDatMa);
        break;
    case TQDXEdAction::eaImage:
        input(crImag);
        break;
    case TQDXEdAction::eaFlow:
        input(crFlow);
        break;
    case TQDXEdAction::eaLink:
    case TQDXEdAction::eaPolyLink: {
        // A link takes its second point, a poly-link its next ones.
        const TQDXEdState later = TAct::fCurAction == TQDXEdAction::eaLink
                                      ? TQDXEdState::edPickSecond
                                      : TQDXEdState::edPickNext;
        surface.SetCursorId(crMoveLine);
        if (step == TQDXEdState::edPickFirst)
            surface.ResetPoints(true);
        else if (step == later)
            surface.ResetPoints(false);
        break;
    }
    case TQDXEdAction::eaTable:
        input(crTabl);
        break;
    case TQDXEdAction::eaPolyText:
        input(crPolT);
        break;
    case TQDXEdAction::eaRank:
        input(crRank);
        break;
    case TQDXEdAction::eaNutriScore:
        input(crNutri);
        break;
    case TQDXEdAction::eaSymbol:
        input(crSymb);
        break;
    case TQDXEdAction::eaDim:
    case TQDXEdAction::eaDimAng:
        if (step == TQDXEdState::edPickFirst)
            input(crDim);
        else if (step == TQDXEdState::edPickSecond)
            surface.SetCursorId(crDim);
        else if (step == TQDXEdState::edPickSide)
            surface.SetCursorId(crSide);
        break;
    case TQDXEdAction::eaDimRad1:
    case TQDXEdAction::eaDimRad2:
    case TQDXEdAction::eaDimDia1:
    case TQDXEdAction::eaDimDia2:
        input(crDimRad);
        break;
    case TQDXEdAction::eaPackage:
        input(crPack);
        break;
    default:
        break;
    }
}

} // namespace qdx::vcl
