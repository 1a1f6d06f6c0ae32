// The drawing-action state as the action table drives it: the first step of an action, the step
// a picked point leads to, and the catalogue keys of the step texts.

#include "runtime/core/msg.h"
#include "runtime/editing/act.h"
#include "runtime/editing/action_table.h"

namespace qdx {

namespace {

// Steps without a text of their own, among them edPickRadio, edSelectDrag and edEnd, give an empty
// key, which Lookup turns into an empty text. The three steps that pick a single reference share
// one key.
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

// An empty key stands for no text, so the catalogue is not asked; the eaNone row and the steps
// without a key rely on this.
QString Lookup(const QString& aKey) {
    return aKey.isEmpty() ? QString() : TQDXMsg::GetActionsValue(aKey);
}

} // namespace

// Both document types share one band, and a type not listed is drawn as a plain rectangle, so a
// new flow type works without a case here.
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

// Applies the first step of fCurAction, which must therefore be set beforehand. Each value has its
// own flag because the values themselves cannot say "leave alone": edPickPoint, seDraw and dtNone
// are all real settings. For eaRectangle it sets edPickFirst and seDraw, remembers the action and
// leaves the band untouched.
void TAct::SelFirstState() {
    const TQDXFirstStep& first = ActionRow(fCurAction).first;
    if (first.setStep) fCurState = first.step;
    if (first.setEditor) fCurEditor = first.editor;
    if (first.setShape) fDrawType = first.shape;
    if (first.remembered) fCurLastAction = fCurAction;
}

// Looks up the row for the step in which the point was picked, then applies its parts. Without a
// row the point stays stored but nothing else changes, as when a point arrives after the action
// has reached edEnd.
void TAct::AdvanceOnPoint() {
    const TQDXStepRow* change = PointStepRow(fCurAction, fCurState);
    if (change == nullptr) return;
    if (change->normalise) NormalizePoints();
    // kAnyStep as a target means the step stays, which keeps a chain in edPickNext.
    if (change->to != kAnyStep) fCurState = change->to;
    if (change->band == TQDXBandChange::bcSet) fDrawType = change->shape;
    // The band of a flowchart shape depends on the type chosen at run time, so the table can only
    // ask for it. A row with bcKeep passes both tests and leaves the band alone.
    if (change->band == TQDXBandChange::bcFlow) fDrawType = FlowDrawType(fCurFlowType);
    if (change->drawing) fCurEditor = TQDXStEditor::seDraw;
}

// Reads the action and step as they are now, so methods that change them call it last.
TQDXSInfo TAct::GetInfo() {
    return {Lookup(QString::fromLatin1(ActionRow(fCurAction).key)), Lookup(StateKey(fCurState))};
}

// Works from the drag kind rather than fCurState, which a move leaves at its earlier value. All
// resize grips and text drags share the text for objects.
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
    // mtNone, mtLinkCurve and mtDispWidth end up here and show the action text with an empty step.
    default:
        break;
    }
    return {Lookup(QStringLiteral("Move")), Lookup(step)};
}

} // namespace qdx
