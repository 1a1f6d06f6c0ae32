/*
 * Holds the constant tables that steer the drawing actions, and the lookups that read them. An
 * action's number leads to its row, which gives the first step and names a walk; the walk and the
 * current step together select what a picked point does next. Several actions can share one walk.
 * Steps that advance on a chosen reference or the right button have a table of their own, as do
 * cursors that vary by step. The lookups keep no state: they return references or pointers into
 * constants, and the pointer lookups give null when no row matches.
 */
#include "runtime/editing/action_table.h"

#include <array>

namespace qdx {

namespace {

using enum TQDXEdAction;
using enum TQDXEdState;
using enum TQDXStEditor;
using enum TQDXDrawType;
using enum TQDXStepWalk;
using enum TQDXPressRole;
using enum TQDXEditorRole;
using enum TQDXBandChange;

// A first step that sets the step, and the editor and the shape where given; the action is
// remembered.
constexpr TQDXFirstStep Starts(TQDXEdState aStep) {
    // Each flag says whether the value after it counts; seDraw and dtNone here only fill their
    // places and are never applied. The last flag makes SetLastAction able to recall the action.
    return {true, aStep, false, seDraw, false, dtNone, true};
}
// Leaves the shape alone, which is enough for most tools because SetCurAction has already dropped
// the band of the previous one.
constexpr TQDXFirstStep Starts(TQDXEdState aStep, TQDXStEditor aEditor) {
    return {true, aStep, true, aEditor, false, dtNone, true};
}
// For actions that need a definite band from the start, such as the links, or that must clear it
// even when the same tool is chosen again, such as eaLine.
constexpr TQDXFirstStep Starts(TQDXEdState aStep, TQDXStEditor aEditor, TQDXDrawType aShape) {
    return {true, aStep, true, aEditor, true, aShape, true};
}

constexpr TQDXFirstStep kNothing{};
// Not remembered: SetLastAction switches between the selection and the last drawing tool, and
// remembering the selection would lose that tool.
constexpr TQDXFirstStep kSelect{true, edPickPoint, true, seSelect, true, dtNone, false};
// Only the editor mode is applied; edPickPoint is a filler, so the step under way survives the
// drag. It is not remembered either.
constexpr TQDXFirstStep kDrag{false, edPickPoint, true, seDrag, false, dtNone, false};
// edPickPoint makes AddPoint empty the list, so each placed item starts from its own single point.
constexpr TQDXFirstStep kPlace = Starts(edPickPoint, seDraw);
// Used where several points follow; the walk of the action decides how many.
constexpr TQDXFirstStep kFirst = Starts(edPickFirst, seDraw);
constexpr TQDXFirstStep kCenter = Starts(edPickCenter, seDraw);
// The pick on a circle finishes these dimensions in one step, as their walks go from edPickCircle
// straight to edEnd.
constexpr TQDXFirstStep kOnCircle = Starts(edPickCircle, seDraw);

// Short names that keep the table columns narrow; kNo also serves as the false value of the flags
// in the tables further down.
constexpr bool kIn = true;
constexpr bool kNo = false;

// By action number; a static_assert below checks that each row sits at its own number.
// clang-format off
constexpr std::array<TQDXActionRow, static_cast<size_t>(TQDXEdAction::eaDimAng) + 1> kActions = {{
    //  action         key               first step
    //  steps             cursor         typed band press        editor
    {eaNone,         "",               kNothing,
     swNone,           kKeepCursor,   kNo, kNo, prNone,     erDraw},
    {eaSelection,    "Selection",      kSelect,
     swBand,           0,             kNo, kNo, prSelect,   erSelection},
    {eaMove,         "Move",           kDrag,
     swNone,           kKeepCursor,   kNo, kNo, prNone,     erDraw},
    {eaPoint,        "DrawPoint",      kPlace,
     swOnePress,       crPoint,       kIn, kNo, prPoint,    erDraw},
    {eaLine,         "DrawLine",       Starts(edPickFirst, seDraw, dtNone),
     swLine,           crLine,        kIn, kIn, prPoints,   erDraw},
    {eaArrowLine,    "DrawArrowLine",  Starts(edPickFirst, seDraw, dtNone),
     swLine,           crLine,        kIn, kIn, prPoints,   erDraw},
    {eaRectangle,    "DrawRectangle",  kFirst,
     swBox,            crRect,        kIn, kIn, prPoints,   erDraw},
    {eaPolyline,     "DrawPolyline",   kFirst,
     swChain,          crPolyline,    kIn, kIn, prChain,    erDraw},
    {eaArc,          "DrawArc",        kFirst,
     swArc3P,          crArc3P,       kIn, kIn, prPoints,   erDraw},
    {eaPolygon,      "DrawPolygon",    kFirst,
     swChain,          crPolyline,    kIn, kIn, prChain,    erDraw},
    {eaBezier,       "DrawBezier",     kFirst,
     swChain,          crPolyline,    kIn, kIn, prChain,    erDraw},
    {eaCirclePR,     "DrawCirclePR",   kCenter,
     swCenterRadius,   crCirclePR,    kIn, kIn, prPoints,   erDraw},
    {eaCircle2P,     "DrawCircle2P",   kFirst,
     swCircle2P,       crCircle2P,    kIn, kIn, prPoints,   erDraw},
    {eaCircle3P,     "DrawCircle3P",   kFirst,
     swCircle3P,       crCircle3P,    kIn, kIn, prPoints,   erDraw},
    {eaEllipse,      "DrawEllipse",    kCenter,
     swEllipse,        crEllipse,     kIn, kIn, prPoints,   erDraw},
    {eaText,         "DrawText",       kPlace,
     swText,           crText,        kIn, kNo, prPlaced,   erText},
    {eaEdText,       "EditText",       Starts(edEditing, seDraw, dtText),
     swNone,           0,             kNo, kNo, prEditText, erEditText},
    {eaMoveText,     "MoveText",       kDrag,
     swNone,           kKeepCursor,   kNo, kNo, prNone,     erDraw},
    {eaParagraph,    "DrawParagraph",  kFirst,
     swBox,            crPara,        kIn, kIn, prPoints,   erDraw},
    {eaRichText,     "DrawRichText",   kFirst,
     swBox,            crPara,        kIn, kIn, prPoints,   erDraw},
    {eaTrim,         "TrimLines",      Starts(edPickRef),
     swNone,           kCursorByStep, kNo, kNo, prRefTool,  erDraw},
    {eaJoin,         "JoinLines",      Starts(edFirstRef),
     swJoin,           crRefLine,     kNo, kNo, prRefTool,  erDraw},
    {eaExtend,       "ExtendLines",    Starts(edPickRef),
     swNone,           kCursorByStep, kNo, kNo, prRefTool,  erDraw},
    {eaEquidist,     "Equidist",       Starts(edPickRef),
     swOffset,         kCursorByStep, kNo, kNo, prRefTool,  erOffset},
    {eaBarcode,      "DrawBarcode",    kPlace,
     swOnePress,       crBarc,        kIn, kNo, prPlaced,   erDraw},
    {eaPDF417,       "DrawPDF417",     kPlace,
     swOnePress,       crPDF,         kIn, kNo, prPlaced,   erDraw},
    {eaDataMatrix,   "DrawDataMatrix", kPlace,
     swOnePress,       crDatMa,       kIn, kNo, prPlaced,   erDraw},
    {eaQRCode,       "DrawQRCode",     kPlace,
     swOnePress,       crDatMa,       kIn, kNo, prPlaced,   erDraw},
    {eaImage,        "DrawImage",      kFirst,
     swBox,            crImag,        kIn, kIn, prPoints,   erDraw},
    {eaFlow,         "DrawFlow",       kFirst,
     swFlow,           crFlow,        kIn, kIn, prPoints,   erDraw},
    {eaLink,         "DrawLink",       Starts(edPickFirst, seDraw, dtLink),
     swNone,           crMoveLine,    kNo, kNo, prLink,     erLink},
    {eaPolyLink,     "DrawLink",       Starts(edPickFirst, seDraw, dtPolyLink),
     swNone,           crMoveLine,    kNo, kNo, prPolyLink, erLink},
    {eaTable,        "DrawTable",      kFirst,
     swBox,            crTabl,        kIn, kIn, prPoints,   erDraw},
    {eaPolyText,     "DrawPolytext",   kPlace,
     swOnePress,       crPolT,        kIn, kNo, prPlaced,   erDraw},
    {eaRank,         "DrawRank",       kFirst,
     swBox,            crRank,        kIn, kIn, prPoints,   erDraw},
    {eaNutriScore,   "DrawNutriScore", kFirst,
     swBox,            crNutri,       kIn, kIn, prPoints,   erDraw},
    {eaLevel,        "DrawLevel",      kCenter,
     swCenterRadius,   crCirclePR,    kIn, kIn, prPoints,   erDraw},
    {eaSymbol,       "DrawSymbol",     kPlace,
     swOnePress,       crSymb,        kIn, kNo, prPlaced,   erDraw},
    {eaDim,          "DrawDim",        kFirst,
     swDim,            kCursorByStep, kNo, kIn, prPoints,   erDraw},
    {eaDimRad1,      "DrawDimRad1",    kOnCircle,
     swDimRad1,        crDimRad,      kIn, kIn, prCircle,   erDraw},
    {eaDimRad2,      "DrawDimRad2",    kOnCircle,
     swDimRad2,        crDimRad,      kIn, kIn, prCircle,   erDraw},
    {eaDimDia1,      "DrawDimDia1",    kOnCircle,
     swDimDia1,        crDimRad,      kIn, kIn, prCircle,   erDraw},
    {eaDimDia2,      "DrawDimDia2",    kOnCircle,
     swDimDia2,        crDimRad,      kIn, kIn, prCircle,   erDraw},
    {eaSectorPR,     "DrawSectorPR",   kCenter,
     swCenterRadius,   crCirclePR,    kIn, kIn, prPoints,   erDraw},
    {eaSector2P,     "DrawSector2P",   kFirst,
     swCircle2P,       crCircle2P,    kIn, kIn, prPoints,   erDraw},
    {eaSector3P,     "DrawSector3P",   kFirst,
     swCircle3P,       crCircle3P,    kIn, kIn, prPoints,   erDraw},
    {eaPackage,      "DrawPackage",    kFirst,
     swBox,            crPack,        kIn, kIn, prPoints,   erDraw},
    {eaDimAng,       "DrawDimAng",     Starts(edFirstRef),
     swDimAngle,       kCursorByStep, kNo, kIn, prDimAngle, erDraw},
}};
// clang-format on

consteval bool ActionRowsInOrder() {
    // Runs at compile time. The array length is fixed, so a forgotten row leaves a zeroed one at
    // the end whose action is eaNone, and the comparison fails there as it does for two rows
    // exchanged.
    for (size_t i = 0; i < kActions.size(); ++i)
        if (static_cast<size_t>(kActions[i].action) != i) return false;
    return true;
}
// ActionRow indexes by number without looking at the action field, so a misplaced row would
// silently give one action the behaviour of another. An action added after eaDimAng also needs the
// array length extended; until then it gets the eaNone row.
static_assert(ActionRowsInOrder(), "each action's row sits at its action number");

// Marks the rows of kCursorSteps that set the last column. That table serves the actions whose
// cursor column says kCursorByStep: eaTrim, eaExtend, eaEquidist, eaDim and eaDimAng.
constexpr bool kTyped = true;

// clang-format off
constexpr auto kCursorSteps = std::to_array<TQDXCursorStep>({
    {eaTrim,     edPickRef,     crRefLine, kNo},
    {eaTrim,     edPickNextRef, crRefLine, kNo},
    {eaTrim,     edTrim,        crTrim,    kNo},
    {eaTrim,     edExtend,      crTrim,    kNo},
    {eaExtend,   edPickRef,     crRefLine, kNo},
    {eaExtend,   edPickNextRef, crRefLine, kNo},
    {eaExtend,   edTrim,        crTrim,    kNo},
    {eaExtend,   edExtend,      crTrim,    kNo},
    {eaEquidist, edPickRef,     crEqui,    kNo},
    {eaEquidist, edPickSide,    crSide,    kNo},
    {eaDim,      edPickFirst,   crDim,     kTyped},
    {eaDim,      edPickSecond,  crDim,     kNo},
    {eaDim,      edPickSide,    crSide,    kNo},
    {eaDimAng,   edPickFirst,   crDim,     kTyped},
    {eaDimAng,   edPickSecond,  crDim,     kNo},
    {eaDimAng,   edPickSide,    crSide,    kNo},
});
// clang-format on

constexpr bool kNormalise = true;
// Makes AdvanceOnPoint switch the editor to seDraw. The offset walk needs it because the first
// step of eaEquidist leaves the editor mode alone. In the table below a rectangle, for example,
// goes from edPickFirst to edPickSecond with a dtRect band, then to edEnd with the band removed
// and its corners normalised. Within a walk the row for a definite step must stand before a
// kAnyStep row, as the first match wins.
constexpr bool kDrawing = true;

// clang-format off
constexpr auto kWalkSteps = std::to_array<TQDXStepRow>({
    //  walk            from            to              band    shape       normalise   drawing
    {swBand,         edPickPoint,    edSelectDrag,   bcSet,  dtSelRect,  kNo,        kNo},
    {swBand,         edSelectDrag,   edPickPoint,    bcSet,  dtNone,     kNo,        kNo},
    {swOnePress,     edPickPoint,    edEnd,          bcKeep, dtNone,     kNo,        kNo},
    {swLine,         edPickFirst,    edPickSecond,   bcSet,  dtLine,     kNo,        kNo},
    {swLine,         edPickSecond,   edEnd,          bcSet,  dtNone,     kNo,        kNo},
    {swBox,          edPickFirst,    edPickSecond,   bcSet,  dtRect,     kNo,        kNo},
    {swBox,          edPickSecond,   edEnd,          bcSet,  dtNone,     kNormalise, kNo},
    // Every point draws a line to the pointer; the chain stays in edPickNext.
    {swChain,        edPickFirst,    edPickNext,     bcSet,  dtLine,     kNo,        kNo},
    {swChain,        kAnyStep,       kAnyStep,       bcSet,  dtLine,     kNo,        kNo},
    {swArc3P,        edPickFirst,    edPickSecond,   bcSet,  dtCircle2P, kNo,        kNo},
    {swArc3P,        edPickSecond,   edPickThird,    bcSet,  dtArc3P,    kNo,        kNo},
    {swArc3P,        edPickThird,    edEnd,          bcSet,  dtNone,     kNo,        kNo},
    {swCircle3P,     edPickFirst,    edPickSecond,   bcSet,  dtCircle2P, kNo,        kNo},
    {swCircle3P,     edPickSecond,   edPickThird,    bcSet,  dtCircle3P, kNo,        kNo},
    {swCircle3P,     edPickThird,    edEnd,          bcSet,  dtNone,     kNo,        kNo},
    {swCenterRadius, edPickCenter,   edPickRadio,    bcSet,  dtCircle,   kNo,        kNo},
    {swCenterRadius, edPickRadio,    edEnd,          bcSet,  dtNone,     kNormalise, kNo},
    {swCircle2P,     edPickFirst,    edPickSecond,   bcSet,  dtCircle2P, kNo,        kNo},
    {swCircle2P,     edPickSecond,   edEnd,          bcSet,  dtNone,     kNormalise, kNo},
    {swEllipse,      edPickCenter,   edPickRadioX,   bcSet,  dtEllipse,  kNo,        kNo},
    {swEllipse,      edPickRadioX,   edPickRadioY,   bcSet,  dtEllipse,  kNo,        kNo},
    {swEllipse,      edPickRadioY,   edEnd,          bcSet,  dtNone,     kNo,        kNo},
    {swText,         edPickPoint,    edEnd,          bcSet,  dtText,     kNormalise, kNo},
    {swText,         edEnd,          edEnd,          bcSet,  dtNone,     kNo,        kNo},
    {swFlow,         edPickFirst,    edPickSecond,   bcFlow, dtNone,     kNo,        kNo},
    {swFlow,         edPickSecond,   edEnd,          bcSet,  dtNone,     kNormalise, kNo},
    {swDim,          edPickFirst,    edPickSecond,   bcSet,  dtLine,     kNo,        kNo},
    {swDim,          edPickSecond,   edPickSide,     bcSet,  dtNone,     kNo,        kNo},
    {swDim,          edPickSide,     edEnd,          bcKeep, dtNone,     kNo,        kNo},
    {swDimRad1,      edPickCircle,   edEnd,          bcSet,  dtDimRad1,  kNo,        kNo},
    {swDimRad2,      edPickCircle,   edEnd,          bcSet,  dtDimRad2,  kNo,        kNo},
    {swDimDia1,      edPickCircle,   edEnd,          bcSet,  dtDimDia1,  kNo,        kNo},
    {swDimDia2,      edPickCircle,   edEnd,          bcSet,  dtDimDia2,  kNo,        kNo},
    {swDimAngle,     edFirstRef,     edSecondRef,    bcSet,  dtNone,     kNo,        kNo},
    {swDimAngle,     edSecondRef,    edPickSide,     bcSet,  dtNone,     kNo,        kNo},
    {swDimAngle,     edPickSide,     edEnd,          bcSet,  dtNone,     kNo,        kNo},
    {swJoin,         edFirstRef,     edSecondRef,    bcKeep, dtNone,     kNo,        kNo},
    {swJoin,         edSecondRef,    edEnd,          bcKeep, dtNone,     kNo,        kNo},
    // The first distance point also puts the editor into drawing.
    {swOffset,       edPick1Distance, edPick2Distance, bcSet, dtLine,    kNo,        kDrawing},
    {swOffset,       edPick2Distance, edPickSide,    bcSet,  dtNone,     kNo,        kNo},
});
// clang-format on

constexpr bool kOnRight = true;

// clang-format off
constexpr auto kRefSteps = std::to_array<TQDXRefStepRow>({
    {eaTrim,     edPickRef,     edPickNextRef,   kNo},
    {eaTrim,     edPickNextRef, edTrim,          kOnRight},
    {eaExtend,   edPickRef,     edPickNextRef,   kNo},
    {eaExtend,   edPickNextRef, edExtend,        kOnRight},
    {eaEquidist, edPickRef,     edPick1Distance, kNo},
});
// clang-format on

constexpr TQDXActionRow kNoAction = kActions[0];

} // namespace

// Always yields a usable row, so callers need no check. The tables are constants and the reference
// stays valid for the whole run.
const TQDXActionRow& ActionRow(TQDXEdAction aAction) {
    const auto i = static_cast<size_t>(aAction);
    // A number past the table behaves like eaNone: no key, no walk and no first step of a drawing
    // tool.
    return i < kActions.size() ? kActions[i] : kNoAction;
}

// True for eaPolyline, eaPolygon and eaBezier, the rows with prChain. eaPolyLink has a press role
// of its own and does not count, so SetLastAction does not end it as a chain.
bool IsChainAction(TQDXEdAction aAction) {
    return ActionRow(aAction).press == prChain;
}

// Needed only where the action row leaves the cursor to the step. The pair must match exactly, as
// this table has no row for any step.
const TQDXCursorStep* CursorStep(TQDXEdAction aAction, TQDXEdState aStep) {
    for (const TQDXCursorStep& row : kCursorSteps)
        if (row.action == aAction && row.step == aStep) return &row;
    // Some steps have no row, such as eaEquidist at edPick1Distance, so callers must handle null.
    return nullptr;
}

// Goes through the walk rather than the action, so eaCircle2P and eaSector2P, for instance, follow
// the same rows. Changing a row of a walk changes every action that names it.
const TQDXStepRow* PointStepRow(TQDXEdAction aAction, TQDXEdState aStep) {
    const TQDXStepWalk walk = ActionRow(aAction).steps;
    // No row of kWalkSteps carries swNone, so this only spares the search.
    if (walk == swNone) return nullptr;
    // The first match wins. For a chain at edPickFirst that is the row leading to edPickNext; if
    // the kAnyStep row came first, the chain would never leave edPickFirst.
    for (const TQDXStepRow& row : kWalkSteps)
        if (row.walk == walk && (row.from == aStep || row.from == kAnyStep)) return &row;
    // Reached when a walk is over, as for swBox at edEnd; AdvanceOnPoint then leaves the step and
    // the band as they are.
    return nullptr;
}

// Covers the steps that NextStep advances. A row that does not need the right button matches
// either button. For eaTrim the first reference leads to edPickNextRef, where the left button
// finds no row and the action stays to take further references, while the right button leads on to
// edTrim. eaEquidist uses this table only to reach edPick1Distance and continues from there with
// its walk in kWalkSteps.
const TQDXRefStepRow* RefStepRow(TQDXEdAction aAction, TQDXEdState aStep, bool aRight) {
    for (const TQDXRefStepRow& row : kRefSteps)
        if (row.action == aAction && row.from == aStep && (aRight || !row.needsRight)) return &row;
    // NextStep takes null as an instruction to stay in the current step.
    return nullptr;
}

} // namespace qdx
