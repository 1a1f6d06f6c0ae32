// The tables of the drawing actions: the first step of each action, the step a picked point
// leads to, and the catalogue keys of the action and step texts.

#include "runtime/core/msg.h"
#include "runtime/editing/act.h"

namespace qdx {

namespace {

using A = TQDXEdAction;
using S = TQDXEdState;
using D = TQDXDrawType;
using E = TQDXStEditor;

// What choosing an action sets; an empty field is left as it is. Remembered actions become the
// one the right button repeats.
struct TFirstStep {
    bool setStep = false;
    S step = S::edPickPoint;
    bool setEditor = false;
    E editor = E::seDraw;
    bool setShape = false;
    D shape = D::dtNone;
    bool remembered = false;
};

// A first step that sets the step, and the editor and the shape where given.
TFirstStep Starts(S aStep, E aEditor, D aShape) {
    return {true, aStep, true, aEditor, true, aShape, true};
}
TFirstStep Starts(S aStep, E aEditor) {
    return {true, aStep, true, aEditor, false, D::dtNone, true};
}
TFirstStep Starts(S aStep) {
    return {true, aStep, false, E::seDraw, false, D::dtNone, true};
}

TFirstStep FirstStepOf(A aAction) {
    switch (aAction) {
    case A::eaNone:
        return {};
    case A::eaSelection:
        return {true, S::edPickPoint, true, E::seSelect, true, D::dtNone, false};
    case A::eaMove:
    case A::eaMoveText:
        return {false, S::edPickPoint, true, E::seDrag, false, D::dtNone, false};
    case A::eaPoint:
    case A::eaText:
    case A::eaPolyText:
    case A::eaSymbol:
    case A::eaBarcode:
    case A::eaPDF417:
    case A::eaDataMatrix:
    case A::eaQRCode:
        return Starts(S::edPickPoint, E::seDraw);
    case A::eaLine:
    case A::eaArrowLine:
        return Starts(S::edPickFirst, E::seDraw, D::dtNone);
    case A::eaRectangle:
    case A::eaPolyline:
    case A::eaArc:
    case A::eaPolygon:
    case A::eaBezier:
    case A::eaCircle2P:
    case A::eaCircle3P:
    case A::eaParagraph:
    case A::eaRichText:
    case A::eaImage:
    case A::eaFlow:
    case A::eaTable:
    case A::eaRank:
    case A::eaNutriScore:
    case A::eaDim:
    case A::eaSector2P:
    case A::eaSector3P:
    case A::eaPackage:
        return Starts(S::edPickFirst, E::seDraw);
    case A::eaLink:
        return Starts(S::edPickFirst, E::seDraw, D::dtLink);
    case A::eaPolyLink:
        return Starts(S::edPickFirst, E::seDraw, D::dtPolyLink);
    case A::eaCirclePR:
    case A::eaEllipse:
    case A::eaLevel:
    case A::eaSectorPR:
        return Starts(S::edPickCenter, E::seDraw);
    case A::eaEdText:
        return Starts(S::edEditing, E::seDraw, D::dtText);
    case A::eaTrim:
    case A::eaExtend:
    case A::eaEquidist:
        return Starts(S::edPickRef);
    case A::eaJoin:
    case A::eaDimAng:
        return Starts(S::edFirstRef);
    case A::eaDimRad1:
    case A::eaDimRad2:
    case A::eaDimDia1:
    case A::eaDimDia2:
        return Starts(S::edPickCircle, E::seDraw);
    }
    return {};
}

// One step change caused by a picked point. Normalising puts point 0 top-left and point 1
// bottom-right.
struct TStepChange {
    bool changes = false;
    S to = S::edPickPoint;
    bool setShape = false;
    D shape = D::dtNone;
    bool normalise = false;
};

TStepChange Go(S aTo) {
    return {true, aTo, false, D::dtNone, false};
}
TStepChange Go(S aTo, D aShape, bool aNormalise = false) {
    return {true, aTo, true, aShape, aNormalise};
}

TStepChange PointStep(A aAction, S aState, TQDXFlowType aFlow) {
    switch (aAction) {
    case A::eaSelection:
        if (aState == S::edPickPoint) return Go(S::edSelectDrag, D::dtSelRect);
        if (aState == S::edSelectDrag) return Go(S::edPickPoint, D::dtNone);
        break;
    case A::eaPoint:
    case A::eaPolyText:
    case A::eaSymbol:
    case A::eaBarcode:
    case A::eaPDF417:
    case A::eaDataMatrix:
    case A::eaQRCode:
        if (aState == S::edPickPoint) return Go(S::edEnd);
        break;
    case A::eaLine:
    case A::eaArrowLine:
        if (aState == S::edPickFirst) return Go(S::edPickSecond, D::dtLine);
        if (aState == S::edPickSecond) return Go(S::edEnd, D::dtNone);
        break;
    case A::eaRectangle:
    case A::eaParagraph:
    case A::eaRichText:
    case A::eaImage:
    case A::eaTable:
    case A::eaRank:
    case A::eaNutriScore:
    case A::eaPackage:
        if (aState == S::edPickFirst) return Go(S::edPickSecond, D::dtRect);
        if (aState == S::edPickSecond) return Go(S::edEnd, D::dtNone, true);
        break;
    case A::eaPolyline:
    case A::eaPolygon:
    case A::eaBezier:
        // Every point draws a line to the pointer; the chain stays in edPickNext.
        if (aState == S::edPickFirst) return Go(S::edPickNext, D::dtLine);
        return Go(aState, D::dtLine);
    case A::eaArc:
    case A::eaCircle3P:
    case A::eaSector3P:
        if (aState == S::edPickFirst) return Go(S::edPickSecond, D::dtCircle2P);
        if (aState == S::edPickSecond)
            return Go(S::edPickThird, aAction == A::eaArc ? D::dtArc3P : D::dtCircle3P);
        if (aState == S::edPickThird) return Go(S::edEnd, D::dtNone);
        break;
    case A::eaCirclePR:
    case A::eaSectorPR:
    case A::eaLevel:
        if (aState == S::edPickCenter) return Go(S::edPickRadio, D::dtCircle);
        if (aState == S::edPickRadio) return Go(S::edEnd, D::dtNone, true);
        break;
    case A::eaCircle2P:
    case A::eaSector2P:
        if (aState == S::edPickFirst) return Go(S::edPickSecond, D::dtCircle2P);
        if (aState == S::edPickSecond) return Go(S::edEnd, D::dtNone, true);
        break;
    case A::eaEllipse:
        if (aState == S::edPickCenter) return Go(S::edPickRadioX, D::dtEllipse);
        if (aState == S::edPickRadioX) return Go(S::edPickRadioY, D::dtEllipse);
        if (aState == S::edPickRadioY) return Go(S::edEnd, D::dtNone);
        break;
    case A::eaText:
        if (aState == S::edPickPoint) return Go(S::edEnd, D::dtText, true);
        if (aState == S::edEnd) return Go(S::edEnd, D::dtNone);
        break;
    case A::eaFlow:
        if (aState == S::edPickFirst) return Go(S::edPickSecond, FlowDrawType(aFlow));
        if (aState == S::edPickSecond) return Go(S::edEnd, D::dtNone, true);
        break;
    case A::eaDim:
        if (aState == S::edPickFirst) return Go(S::edPickSecond, D::dtLine);
        if (aState == S::edPickSecond) return Go(S::edPickSide, D::dtNone);
        if (aState == S::edPickSide) return Go(S::edEnd);
        break;
    case A::eaDimRad1:
        if (aState == S::edPickCircle) return Go(S::edEnd, D::dtDimRad1);
        break;
    case A::eaDimRad2:
        if (aState == S::edPickCircle) return Go(S::edEnd, D::dtDimRad2);
        break;
    case A::eaDimDia1:
        if (aState == S::edPickCircle) return Go(S::edEnd, D::dtDimDia1);
        break;
    case A::eaDimDia2:
        if (aState == S::edPickCircle) return Go(S::edEnd, D::dtDimDia2);
        break;
    case A::eaDimAng:
        if (aState == S::edFirstRef) return Go(S::edSecondRef, D::dtNone);
        if (aState == S::edSecondRef) return Go(S::edPickSide, D::dtNone);
        if (aState == S::edPickSide) return Go(S::edEnd, D::dtNone);
        break;
    case A::eaJoin:
        if (aState == S::edFirstRef) return Go(S::edSecondRef);
        if (aState == S::edSecondRef) return Go(S::edEnd);
        break;
    case A::eaEquidist:
        // Handled by the caller: its first change also puts the editor into drawing.
        break;
    default:
        break;
    }
    return {};
}

QString ActionKey(A aAction) {
    switch (aAction) {
    case A::eaNone:
        return {};
    case A::eaSelection:
        return QStringLiteral("Selection");
    case A::eaMove:
        return QStringLiteral("Move");
    case A::eaPoint:
        return QStringLiteral("DrawPoint");
    case A::eaLine:
        return QStringLiteral("DrawLine");
    case A::eaArrowLine:
        return QStringLiteral("DrawArrowLine");
    case A::eaRectangle:
        return QStringLiteral("DrawRectangle");
    case A::eaPolyline:
        return QStringLiteral("DrawPolyline");
    case A::eaArc:
        return QStringLiteral("DrawArc");
    case A::eaPolygon:
        return QStringLiteral("DrawPolygon");
    case A::eaBezier:
        return QStringLiteral("DrawBezier");
    case A::eaCirclePR:
        return QStringLiteral("DrawCirclePR");
    case A::eaCircle2P:
        return QStringLiteral("DrawCircle2P");
    case A::eaCircle3P:
        return QStringLiteral("DrawCircle3P");
    case A::eaEllipse:
        return QStringLiteral("DrawEllipse");
    case A::eaText:
        return QStringLiteral("DrawText");
    case A::eaEdText:
        return QStringLiteral("EditText");
    case A::eaMoveText:
        return QStringLiteral("MoveText");
    case A::eaParagraph:
        return QStringLiteral("DrawParagraph");
    case A::eaRichText:
        return QStringLiteral("DrawRichText");
    case A::eaTrim:
        return QStringLiteral("TrimLines");
    case A::eaJoin:
        return QStringLiteral("JoinLines");
    case A::eaExtend:
        return QStringLiteral("ExtendLines");
    case A::eaEquidist:
        return QStringLiteral("Equidist");
    case A::eaBarcode:
        return QStringLiteral("DrawBarcode");
    case A::eaPDF417:
        return QStringLiteral("DrawPDF417");
    case A::eaDataMatrix:
        return QStringLiteral("DrawDataMatrix");
    case A::eaQRCode:
        return QStringLiteral("DrawQRCode");
    case A::eaImage:
        return QStringLiteral("DrawImage");
    case A::eaFlow:
        return QStringLiteral("DrawFlow");
    case A::eaLink:
    case A::eaPolyLink:
        return QStringLiteral("DrawLink");
    case A::eaTable:
        return QStringLiteral("DrawTable");
    case A::eaPolyText:
        return QStringLiteral("DrawPolytext");
    case A::eaRank:
        return QStringLiteral("DrawRank");
    case A::eaNutriScore:
        return QStringLiteral("DrawNutriScore");
    case A::eaLevel:
        return QStringLiteral("DrawLevel");
    case A::eaSymbol:
        return QStringLiteral("DrawSymbol");
    case A::eaDim:
        return QStringLiteral("DrawDim");
    case A::eaDimRad1:
        return QStringLiteral("DrawDimRad1");
    case A::eaDimRad2:
        return QStringLiteral("DrawDimRad2");
    case A::eaDimDia1:
        return QStringLiteral("DrawDimDia1");
    case A::eaDimDia2:
        return QStringLiteral("DrawDimDia2");
    case A::eaSectorPR:
        return QStringLiteral("DrawSectorPR");
    case A::eaSector2P:
        return QStringLiteral("DrawSector2P");
    case A::eaSector3P:
        return QStringLiteral("DrawSector3P");
    case A::eaPackage:
        return QStringLiteral("DrawPackage");
    case A::eaDimAng:
        return QStringLiteral("DrawDimAng");
    }
    return {};
}

QString StateKey(S aState) {
    switch (aState) {
    case S::edPickPoint:
        return QStringLiteral("SelPoint");
    case S::edPickFirst:
        return QStringLiteral("SelFirstPoint");
    case S::edPickSecond:
        return QStringLiteral("SelSecondPoint");
    case S::edPickThird:
        return QStringLiteral("SelThirdPoint");
    case S::edPickNext:
        return QStringLiteral("SelNextPoint");
    case S::edPickCenter:
        return QStringLiteral("SelCenter");
    case S::edPickRadioX:
        return QStringLiteral("SelRadioX");
    case S::edPickRadioY:
        return QStringLiteral("SelRadioY");
    case S::edEditing:
        return QStringLiteral("Editing");
    case S::edPickRef:
    case S::edFirstRef:
    case S::edSecondRef:
        return QStringLiteral("SelPickRef");
    case S::edPickNextRef:
        return QStringLiteral("SelPickNextRef");
    case S::edPick1Distance:
        return QStringLiteral("SelFirstPointDistance");
    case S::edPick2Distance:
        return QStringLiteral("SelSecondPointDistance");
    case S::edTrim:
        return QStringLiteral("SelTrimLines");
    case S::edPickSide:
        return QStringLiteral("SelSidePos");
    case S::edPickCircle:
        return QStringLiteral("SelCircle");
    default:
        return {};
    }
}

QString Lookup(const QString& aKey) {
    return aKey.isEmpty() ? QString() : TQDXMsg::GetActionsValue(aKey);
}

} // namespace

TQDXDrawType FlowDrawType(TQDXFlowType aType) {
    switch (aType) {
    case TQDXFlowType::ftTerminator:
        return D::dtTerminator;
    case TQDXFlowType::ftDocument:
    case TQDXFlowType::ftMultiDocument:
        return D::dtDocument;
    case TQDXFlowType::ftDecision:
        return D::dtDiamond;
    case TQDXFlowType::ftData:
        return D::dtData;
    case TQDXFlowType::ftPreparation:
        return D::dtHexagon;
    case TQDXFlowType::ftEllipse:
        return D::dtFlowEllipse;
    case TQDXFlowType::ftStart:
        return D::dtStart;
    case TQDXFlowType::ftStep:
        return D::dtStep;
    case TQDXFlowType::ftEnd:
        return D::dtEnd;
    default:
        return D::dtRect;
    }
}

void TAct::SelFirstState() {
    const TFirstStep first = FirstStepOf(fCurAction);
    if (first.setStep) fCurState = first.step;
    if (first.setEditor) fCurEditor = first.editor;
    if (first.setShape) fDrawType = first.shape;
    if (first.remembered) fCurLastAction = fCurAction;
}

void TAct::AdvanceOnPoint() {
    if (fCurAction == A::eaEquidist) {
        if (fCurState == S::edPick1Distance) {
            fCurState = S::edPick2Distance;
            fDrawType = D::dtLine;
            fCurEditor = E::seDraw;
        } else if (fCurState == S::edPick2Distance) {
            fCurState = S::edPickSide;
            fDrawType = D::dtNone;
        }
        return;
    }
    const TStepChange change = PointStep(fCurAction, fCurState, fCurFlowType);
    if (!change.changes) return;
    if (change.normalise) NormalizePoints();
    fCurState = change.to;
    if (change.setShape) fDrawType = change.shape;
}

TQDXSInfo TAct::GetInfo() {
    return {Lookup(ActionKey(fCurAction)), Lookup(StateKey(fCurState))};
}

TQDXSInfo TAct::MoveInfo(TQDXMoveType aType) {
    using M = TQDXMoveType;
    QString step;
    switch (aType) {
    case M::mtObjects:
    case M::mtNW:
    case M::mtN:
    case M::mtNE:
    case M::mtW:
    case M::mtE:
    case M::mtSW:
    case M::mtS:
    case M::mtSE:
    case M::mtText:
        step = QStringLiteral("Objects");
        break;
    case M::mtRadio:
    case M::mtRadioX:
    case M::mtRadioY:
        step = QStringLiteral("Radio");
        break;
    case M::mtBezier:
    case M::mtBezierCtrl:
    case M::mtPoint:
    case M::mtPolyPoint:
    case M::mtArc:
        step = QStringLiteral("Point");
        break;
    default:
        break;
    }
    return {Lookup(QStringLiteral("Move")), Lookup(step)};
}

} // namespace qdx
