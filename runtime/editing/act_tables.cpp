// The tables of the drawing actions: the first step of each action, the step a picked point
// leads to, and the catalogue keys of the action and step texts.

#include "runtime/core/msg.h"
#include "runtime/editing/act.h"

namespace qdx {

namespace {

// What choosing an action sets; an empty field is left as it is. Remembered actions become the
// one the right button repeats.
struct TFirstStep {
    bool setStep = false;
    TQDXEdState step = TQDXEdState::edPickPoint;
    bool setEditor = false;
    TQDXStEditor editor = TQDXStEditor::seDraw;
    bool setShape = false;
    TQDXDrawType shape = TQDXDrawType::dtNone;
    bool remembered = false;
};

// A first step that sets the step, and the editor and the shape where given.
TFirstStep Starts(TQDXEdState aStep, TQDXStEditor aEditor, TQDXDrawType aShape) {
    return {true, aStep, true, aEditor, true, aShape, true};
}
TFirstStep Starts(TQDXEdState aStep, TQDXStEditor aEditor) {
    return {true, aStep, true, aEditor, false, TQDXDrawType::dtNone, true};
}
TFirstStep Starts(TQDXEdState aStep) {
    return {true, aStep, false, TQDXStEditor::seDraw, false, TQDXDrawType::dtNone, true};
}

TFirstStep FirstStepOf(TQDXEdAction aAction) {
    switch (aAction) {
    case TQDXEdAction::eaNone:
        return {};
    case TQDXEdAction::eaSelection:
        return {true, TQDXEdState::edPickPoint, true, TQDXStEditor::seSelect,
                true, TQDXDrawType::dtNone,     false};
    case TQDXEdAction::eaMove:
    case TQDXEdAction::eaMoveText:
        return {false, TQDXEdState::edPickPoint, true, TQDXStEditor::seDrag,
                false, TQDXDrawType::dtNone,     false};
    case TQDXEdAction::eaPoint:
    case TQDXEdAction::eaText:
    case TQDXEdAction::eaPolyText:
    case TQDXEdAction::eaSymbol:
    case TQDXEdAction::eaBarcode:
    case TQDXEdAction::eaPDF417:
    case TQDXEdAction::eaDataMatrix:
    case TQDXEdAction::eaQRCode:
        return Starts(TQDXEdState::edPickPoint, TQDXStEditor::seDraw);
    case TQDXEdAction::eaLine:
    case TQDXEdAction::eaArrowLine:
        return Starts(TQDXEdState::edPickFirst, TQDXStEditor::seDraw, TQDXDrawType::dtNone);
    case TQDXEdAction::eaRectangle:
    case TQDXEdAction::eaPolyline:
    case TQDXEdAction::eaArc:
    case TQDXEdAction::eaPolygon:
    case TQDXEdAction::eaBezier:
    case TQDXEdAction::eaCircle2P:
    case TQDXEdAction::eaCircle3P:
    case TQDXEdAction::eaParagraph:
    case TQDXEdAction::eaRichText:
    case TQDXEdAction::eaImage:
    case TQDXEdAction::eaFlow:
    case TQDXEdAction::eaTable:
    case TQDXEdAction::eaRank:
    case TQDXEdAction::eaNutriScore:
    case TQDXEdAction::eaDim:
    case TQDXEdAction::eaSector2P:
    case TQDXEdAction::eaSector3P:
    case TQDXEdAction::eaPackage:
        return Starts(TQDXEdState::edPickFirst, TQDXStEditor::seDraw);
    case TQDXEdAction::eaLink:
        return Starts(TQDXEdState::edPickFirst, TQDXStEditor::seDraw, TQDXDrawType::dtLink);
    case TQDXEdAction::eaPolyLink:
        return Starts(TQDXEdState::edPickFirst, TQDXStEditor::seDraw, TQDXDrawType::dtPolyLink);
    case TQDXEdAction::eaCirclePR:
    case TQDXEdAction::eaEllipse:
    case TQDXEdAction::eaLevel:
    case TQDXEdAction::eaSectorPR:
        return Starts(TQDXEdState::edPickCenter, TQDXStEditor::seDraw);
    case TQDXEdAction::eaEdText:
        return Starts(TQDXEdState::edEditing, TQDXStEditor::seDraw, TQDXDrawType::dtText);
    case TQDXEdAction::eaTrim:
    case TQDXEdAction::eaExtend:
    case TQDXEdAction::eaEquidist:
        return Starts(TQDXEdState::edPickRef);
    case TQDXEdAction::eaJoin:
    case TQDXEdAction::eaDimAng:
        return Starts(TQDXEdState::edFirstRef);
    case TQDXEdAction::eaDimRad1:
    case TQDXEdAction::eaDimRad2:
    case TQDXEdAction::eaDimDia1:
    case TQDXEdAction::eaDimDia2:
        return Starts(TQDXEdState::edPickCircle, TQDXStEditor::seDraw);
    }
    return {};
}

// One step change caused by a picked point. Normalising puts point 0 top-left and point 1
// bottom-right.
struct TStepChange {
    bool changes = false;
    TQDXEdState to = TQDXEdState::edPickPoint;
    bool setShape = false;
    TQDXDrawType shape = TQDXDrawType::dtNone;
    bool normalise = false;
};

TStepChange Go(TQDXEdState aTo) {
    return {true, aTo, false, TQDXDrawType::dtNone, false};
}
TStepChange Go(TQDXEdState aTo, TQDXDrawType aShape, bool aNormalise = false) {
    return {true, aTo, true, aShape, aNormalise};
}

TStepChange PointStep(TQDXEdAction aAction, TQDXEdState aState, TQDXFlowType aFlow) {
    switch (aAction) {
    case TQDXEdAction::eaSelection:
        if (aState == TQDXEdState::edPickPoint)
            return Go(TQDXEdState::edSelectDrag, TQDXDrawType::dtSelRect);
        if (aState == TQDXEdState::edSelectDrag)
            return Go(TQDXEdState::edPickPoint, TQDXDrawType::dtNone);
        break;
    case TQDXEdAction::eaPoint:
    case TQDXEdAction::eaPolyText:
    case TQDXEdAction::eaSymbol:
    case TQDXEdAction::eaBarcode:
    case TQDXEdAction::eaPDF417:
    case TQDXEdAction::eaDataMatrix:
    case TQDXEdAction::eaQRCode:
        if (aState == TQDXEdState::edPickPoint) return Go(TQDXEdState::edEnd);
        break;
    case TQDXEdAction::eaLine:
    case TQDXEdAction::eaArrowLine:
        if (aState == TQDXEdState::edPickFirst)
            return Go(TQDXEdState::edPickSecond, TQDXDrawType::dtLine);
        if (aState == TQDXEdState::edPickSecond)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtNone);
        break;
    case TQDXEdAction::eaRectangle:
    case TQDXEdAction::eaParagraph:
    case TQDXEdAction::eaRichText:
    case TQDXEdAction::eaImage:
    case TQDXEdAction::eaTable:
    case TQDXEdAction::eaRank:
    case TQDXEdAction::eaNutriScore:
    case TQDXEdAction::eaPackage:
        if (aState == TQDXEdState::edPickFirst)
            return Go(TQDXEdState::edPickSecond, TQDXDrawType::dtRect);
        if (aState == TQDXEdState::edPickSecond)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtNone, true);
        break;
    case TQDXEdAction::eaPolyline:
    case TQDXEdAction::eaPolygon:
    case TQDXEdAction::eaBezier:
        // Every point draws a line to the pointer; the chain stays in edPickNext.
        if (aState == TQDXEdState::edPickFirst)
            return Go(TQDXEdState::edPickNext, TQDXDrawType::dtLine);
        return Go(aState, TQDXDrawType::dtLine);
    case TQDXEdAction::eaArc:
    case TQDXEdAction::eaCircle3P:
    case TQDXEdAction::eaSector3P:
        if (aState == TQDXEdState::edPickFirst)
            return Go(TQDXEdState::edPickSecond, TQDXDrawType::dtCircle2P);
        if (aState == TQDXEdState::edPickSecond)
            return Go(TQDXEdState::edPickThird, aAction == TQDXEdAction::eaArc
                                                    ? TQDXDrawType::dtArc3P
                                                    : TQDXDrawType::dtCircle3P);
        if (aState == TQDXEdState::edPickThird) return Go(TQDXEdState::edEnd, TQDXDrawType::dtNone);
        break;
    case TQDXEdAction::eaCirclePR:
    case TQDXEdAction::eaSectorPR:
    case TQDXEdAction::eaLevel:
        if (aState == TQDXEdState::edPickCenter)
            return Go(TQDXEdState::edPickRadio, TQDXDrawType::dtCircle);
        if (aState == TQDXEdState::edPickRadio)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtNone, true);
        break;
    case TQDXEdAction::eaCircle2P:
    case TQDXEdAction::eaSector2P:
        if (aState == TQDXEdState::edPickFirst)
            return Go(TQDXEdState::edPickSecond, TQDXDrawType::dtCircle2P);
        if (aState == TQDXEdState::edPickSecond)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtNone, true);
        break;
    case TQDXEdAction::eaEllipse:
        if (aState == TQDXEdState::edPickCenter)
            return Go(TQDXEdState::edPickRadioX, TQDXDrawType::dtEllipse);
        if (aState == TQDXEdState::edPickRadioX)
            return Go(TQDXEdState::edPickRadioY, TQDXDrawType::dtEllipse);
        if (aState == TQDXEdState::edPickRadioY)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtNone);
        break;
    case TQDXEdAction::eaText:
        if (aState == TQDXEdState::edPickPoint)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtText, true);
        if (aState == TQDXEdState::edEnd) return Go(TQDXEdState::edEnd, TQDXDrawType::dtNone);
        break;
    case TQDXEdAction::eaFlow:
        if (aState == TQDXEdState::edPickFirst)
            return Go(TQDXEdState::edPickSecond, FlowDrawType(aFlow));
        if (aState == TQDXEdState::edPickSecond)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtNone, true);
        break;
    case TQDXEdAction::eaDim:
        if (aState == TQDXEdState::edPickFirst)
            return Go(TQDXEdState::edPickSecond, TQDXDrawType::dtLine);
        if (aState == TQDXEdState::edPickSecond)
            return Go(TQDXEdState::edPickSide, TQDXDrawType::dtNone);
        if (aState == TQDXEdState::edPickSide) return Go(TQDXEdState::edEnd);
        break;
    case TQDXEdAction::eaDimRad1:
        if (aState == TQDXEdState::edPickCircle)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtDimRad1);
        break;
    case TQDXEdAction::eaDimRad2:
        if (aState == TQDXEdState::edPickCircle)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtDimRad2);
        break;
    case TQDXEdAction::eaDimDia1:
        if (aState == TQDXEdState::edPickCircle)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtDimDia1);
        break;
    case TQDXEdAction::eaDimDia2:
        if (aState == TQDXEdState::edPickCircle)
            return Go(TQDXEdState::edEnd, TQDXDrawType::dtDimDia2);
        break;
    case TQDXEdAction::eaDimAng:
        if (aState == TQDXEdState::edFirstRef)
            return Go(TQDXEdState::edSecondRef, TQDXDrawType::dtNone);
        if (aState == TQDXEdState::edSecondRef)
            return Go(TQDXEdState::edPickSide, TQDXDrawType::dtNone);
        if (aState == TQDXEdState::edPickSide) return Go(TQDXEdState::edEnd, TQDXDrawType::dtNone);
        break;
    case TQDXEdAction::eaJoin:
        if (aState == TQDXEdState::edFirstRef) return Go(TQDXEdState::edSecondRef);
        if (aState == TQDXEdState::edSecondRef) return Go(TQDXEdState::edEnd);
        break;
    case TQDXEdAction::eaEquidist:
        // Handled by the caller: its first change also puts the editor into drawing.
        break;
    default:
        break;
    }
    return {};
}

QString ActionKey(TQDXEdAction aAction) {
    switch (aAction) {
    case TQDXEdAction::eaNone:
        return {};
    case TQDXEdAction::eaSelection:
        return QStringLiteral("Selection");
    case TQDXEdAction::eaMove:
        return QStringLiteral("Move");
    case TQDXEdAction::eaPoint:
        return QStringLiteral("DrawPoint");
    case TQDXEdAction::eaLine:
        return QStringLiteral("DrawLine");
    case TQDXEdAction::eaArrowLine:
        return QStringLiteral("DrawArrowLine");
    case TQDXEdAction::eaRectangle:
        return QStringLiteral("DrawRectangle");
    case TQDXEdAction::eaPolyline:
        return QStringLiteral("DrawPolyline");
    case TQDXEdAction::eaArc:
        return QStringLiteral("DrawArc");
    case TQDXEdAction::eaPolygon:
        return QStringLiteral("DrawPolygon");
    case TQDXEdAction::eaBezier:
        return QStringLiteral("DrawBezier");
    case TQDXEdAction::eaCirclePR:
        return QStringLiteral("DrawCirclePR");
    case TQDXEdAction::eaCircle2P:
        return QStringLiteral("DrawCircle2P");
    case TQDXEdAction::eaCircle3P:
        return QStringLiteral("DrawCircle3P");
    case TQDXEdAction::eaEllipse:
        return QStringLiteral("DrawEllipse");
    case TQDXEdAction::eaText:
        return QStringLiteral("DrawText");
    case TQDXEdAction::eaEdText:
        return QStringLiteral("EditText");
    case TQDXEdAction::eaMoveText:
        return QStringLiteral("MoveText");
    case TQDXEdAction::eaParagraph:
        return QStringLiteral("DrawParagraph");
    case TQDXEdAction::eaRichText:
        return QStringLiteral("DrawRichText");
    case TQDXEdAction::eaTrim:
        return QStringLiteral("TrimLines");
    case TQDXEdAction::eaJoin:
        return QStringLiteral("JoinLines");
    case TQDXEdAction::eaExtend:
        return QStringLiteral("ExtendLines");
    case TQDXEdAction::eaEquidist:
        return QStringLiteral("Equidist");
    case TQDXEdAction::eaBarcode:
        return QStringLiteral("DrawBarcode");
    case TQDXEdAction::eaPDF417:
        return QStringLiteral("DrawPDF417");
    case TQDXEdAction::eaDataMatrix:
        return QStringLiteral("DrawDataMatrix");
    case TQDXEdAction::eaQRCode:
        return QStringLiteral("DrawQRCode");
    case TQDXEdAction::eaImage:
        return QStringLiteral("DrawImage");
    case TQDXEdAction::eaFlow:
        return QStringLiteral("DrawFlow");
    case TQDXEdAction::eaLink:
    case TQDXEdAction::eaPolyLink:
        return QStringLiteral("DrawLink");
    case TQDXEdAction::eaTable:
        return QStringLiteral("DrawTable");
    case TQDXEdAction::eaPolyText:
        return QStringLiteral("DrawPolytext");
    case TQDXEdAction::eaRank:
        return QStringLiteral("DrawRank");
    case TQDXEdAction::eaNutriScore:
        return QStringLiteral("DrawNutriScore");
    case TQDXEdAction::eaLevel:
        return QStringLiteral("DrawLevel");
    case TQDXEdAction::eaSymbol:
        return QStringLiteral("DrawSymbol");
    case TQDXEdAction::eaDim:
        return QStringLiteral("DrawDim");
    case TQDXEdAction::eaDimRad1:
        return QStringLiteral("DrawDimRad1");
    case TQDXEdAction::eaDimRad2:
        return QStringLiteral("DrawDimRad2");
    case TQDXEdAction::eaDimDia1:
        return QStringLiteral("DrawDimDia1");
    case TQDXEdAction::eaDimDia2:
        return QStringLiteral("DrawDimDia2");
    case TQDXEdAction::eaSectorPR:
        return QStringLiteral("DrawSectorPR");
    case TQDXEdAction::eaSector2P:
        return QStringLiteral("DrawSector2P");
    case TQDXEdAction::eaSector3P:
        return QStringLiteral("DrawSector3P");
    case TQDXEdAction::eaPackage:
        return QStringLiteral("DrawPackage");
    case TQDXEdAction::eaDimAng:
        return QStringLiteral("DrawDimAng");
    }
    return {};
}

QString StateKey(TQDXEdState aState) {
    switch (aState) {
    case TQDXEdState::edPickPoint:
        return QStringLiteral("SelPoint");
    case TQDXEdState::edPickFirst:
        return QStringLiteral("SelFirstPoint");
    case TQDXEdState::edPickSecond:
        return QStringLiteral("SelSecondPoint");
    case TQDXEdState::edPickThird:
        return QStringLiteral("SelThirdPoint");
    case TQDXEdState::edPickNext:
        return QStringLiteral("SelNextPoint");
    case TQDXEdState::edPickCenter:
        return QStringLiteral("SelCenter");
    case TQDXEdState::edPickRadioX:
        return QStringLiteral("SelRadioX");
    case TQDXEdState::edPickRadioY:
        return QStringLiteral("SelRadioY");
    case TQDXEdState::edEditing:
        return QStringLiteral("Editing");
    case TQDXEdState::edPickRef:
    case TQDXEdState::edFirstRef:
    case TQDXEdState::edSecondRef:
        return QStringLiteral("SelPickRef");
    case TQDXEdState::edPickNextRef:
        return QStringLiteral("SelPickNextRef");
    case TQDXEdState::edPick1Distance:
        return QStringLiteral("SelFirstPointDistance");
    case TQDXEdState::edPick2Distance:
        return QStringLiteral("SelSecondPointDistance");
    case TQDXEdState::edTrim:
        return QStringLiteral("SelTrimLines");
    case TQDXEdState::edPickSide:
        return QStringLiteral("SelSidePos");
    case TQDXEdState::edPickCircle:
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
        return TQDXDrawType::dtTerminator;
    case TQDXFlowType::ftDocument:
    case TQDXFlowType::ftMultiDocument:
        return TQDXDrawType::dtDocument;
    case TQDXFlowType::ftDecision:
        return TQDXDrawType::dtDiamond;
    case TQDXFlowType::ftData:
        return TQDXDrawType::dtData;
    case TQDXFlowType::ftPreparation:
        return TQDXDrawType::dtHexagon;
    case TQDXFlowType::ftEllipse:
        return TQDXDrawType::dtFlowEllipse;
    case TQDXFlowType::ftStart:
        return TQDXDrawType::dtStart;
    case TQDXFlowType::ftStep:
        return TQDXDrawType::dtStep;
    case TQDXFlowType::ftEnd:
        return TQDXDrawType::dtEnd;
    default:
        return TQDXDrawType::dtRect;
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
    if (fCurAction == TQDXEdAction::eaEquidist) {
        if (fCurState == TQDXEdState::edPick1Distance) {
            fCurState = TQDXEdState::edPick2Distance;
            fDrawType = TQDXDrawType::dtLine;
            fCurEditor = TQDXStEditor::seDraw;
        } else if (fCurState == TQDXEdState::edPick2Distance) {
            fCurState = TQDXEdState::edPickSide;
            fDrawType = TQDXDrawType::dtNone;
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
    QString step;
    switch (aType) {
    case TQDXMoveType::mtObjects:
    case TQDXMoveType::mtNW:
    case TQDXMoveType::mtN:
    case TQDXMoveType::mtNE:
    case TQDXMoveType::mtW:
    case TQDXMoveType::mtE:
    case TQDXMoveType::mtSW:
    case TQDXMoveType::mtS:
    case TQDXMoveType::mtSE:
    case TQDXMoveType::mtText:
        step = QStringLiteral("Objects");
        break;
    case TQDXMoveType::mtRadio:
    case TQDXMoveType::mtRadioX:
    case TQDXMoveType::mtRadioY:
        step = QStringLiteral("Radio");
        break;
    case TQDXMoveType::mtBezier:
    case TQDXMoveType::mtBezierCtrl:
    case TQDXMoveType::mtPoint:
    case TQDXMoveType::mtPolyPoint:
    case TQDXMoveType::mtArc:
        step = QStringLiteral("Point");
        break;
    default:
        break;
    }
    return {Lookup(QStringLiteral("Move")), Lookup(step)};
}

} // namespace qdx
