#pragma once

// The drawing tools, one row each in action order: what choosing the tool sets, its text, its
// cursor, the steps its points walk, how a press feeds it and how the editor follows it. The
// steps are rows keyed by (steps, step) that tools share. A new tool is a row here, its create
// row beside the label and its cursor art.

#include "runtime/editing/act_types.h"
#include "runtime/editing/cursor_ids.h"

#include <cstdint>

namespace qdx {

// How a left press feeds an action.
enum class TQDXPressRole : uint8_t {
    // Takes no press: no action, or a drag under way.
    prNone,
    // Picks items, or starts a selection band on a miss.
    prSelect,
    // A press beside the edited text picks as in selecting.
    prEditText,
    // Picks the reference items of a modify tool, then applies it.
    prRefTool,
    // Two reference segments, then the side of the angle dimension.
    prDimAngle,
    // The circle a radial dimension measures.
    prCircle,
    // Two connection points.
    prLink,
    // A connection point, free bend points, a connection point.
    prPolyLink,
    // Points until the right button ends the chain.
    prChain,
    // Every press makes a point item.
    prPoint,
    // One press places the item.
    prPlaced,
    // Points until the last one makes the item.
    prPoints,
};

// How the editor follows an action beyond its cursor: the few with extras of their own.
enum class TQDXEditorRole : uint8_t {
    // The cursor, with typed coordinate input where the row says so.
    erDraw,
    // The arrow; no insertion, no snap marker.
    erSelection,
    // Placing a text, then typing into it.
    erText,
    // Typing into a placed text.
    erEditText,
    // Connection points are shown to pick from.
    erLink,
    // The offset copy asks for its distance by typed input.
    erOffset,
};

// What choosing an action sets; a field whose flag is off is left as it is. Remembered actions
// become the one the right button repeats.
struct TQDXFirstStep {
    bool setStep = false;
    TQDXEdState step = TQDXEdState::edPickPoint;
    bool setEditor = false;
    TQDXStEditor editor = TQDXStEditor::seDraw;
    bool setShape = false;
    TQDXDrawType shape = TQDXDrawType::dtNone;
    bool remembered = false;
};

// The cursor column beside the cursor ids: leave the cursor as it is, or look it up by step.
constexpr int kKeepCursor = -1;
constexpr int kCursorByStep = -2;

// The step walks the tools share; the rows of each are in the table's file.
enum class TQDXStepWalk : uint8_t {
    swNone,
    // A press starts a selection band, a release ends it.
    swBand,
    // One press.
    swOnePress,
    // Two ends of a line.
    swLine,
    // Two corners of a box.
    swBox,
    // Points until the right button.
    swChain,
    // Three points on an arc.
    swArc3P,
    // Three points on a circle.
    swCircle3P,
    // A centre and a point on the circle.
    swCenterRadius,
    // Two ends of a diameter.
    swCircle2P,
    // A centre, the horizontal radius, the vertical one.
    swEllipse,
    // The text's place, then typing.
    swText,
    // Two corners of the current flowchart shape.
    swFlow,
    // Two ends, then the side of the dimension line.
    swDim,
    // The circle a radial dimension measures, one walk each for its drawn shape.
    swDimRad1,
    swDimRad2,
    swDimDia1,
    swDimDia2,
    // Two reference segments, then the side.
    swDimAngle,
    // Two reference items.
    swJoin,
    // The two points of the distance, then the side.
    swOffset,
};

struct TQDXActionRow {
    TQDXEdAction action;
    // Catalogue key of the action's text; empty for none.
    const char* key;
    TQDXFirstStep first;
    TQDXStepWalk steps;
    // A TQDXCursorId, 0 for the arrow, kKeepCursor or kCursorByStep.
    int cursor;
    // Showing its cursor turns typed coordinate input on.
    bool typedInput;
    // Redrawing its rubber band turns typed coordinate input on again.
    bool bandInput;
    TQDXPressRole press;
    TQDXEditorRole editor;
};

const TQDXActionRow& ActionRow(TQDXEdAction aAction);

// The chains (polyline, polygon, Bezier) take points until the right button ends them.
bool IsChainAction(TQDXEdAction aAction);

// The cursor of an action shown by step, and whether it turns typed input on.
struct TQDXCursorStep {
    TQDXEdAction action;
    TQDXEdState step;
    int cursor;
    bool typedInput;
};

// The row of aAction at aStep, nullptr where the action shows no cursor at that step.
const TQDXCursorStep* CursorStep(TQDXEdAction aAction, TQDXEdState aStep);

// How a step change sets the rubber band: leaves it, sets it, or takes the flowchart shape's.
enum class TQDXBandChange : uint8_t { bcKeep, bcSet, bcFlow };

// A step in the from column matches every step the rows before it did not; in the to column it
// keeps the step as it is.
constexpr TQDXEdState kAnyStep = static_cast<TQDXEdState>(0xFF);

// One step change caused by a picked point during a walk. Normalising puts point 0 top-left and
// point 1 bottom-right; drawing puts the editor into drawing.
struct TQDXStepRow {
    TQDXStepWalk walk;
    TQDXEdState from;
    TQDXEdState to;
    TQDXBandChange band;
    TQDXDrawType shape;
    bool normalise;
    bool drawing;
};

// The change a point picked at aStep of aAction's walk causes, nullptr for none.
const TQDXStepRow* PointStepRow(TQDXEdAction aAction, TQDXEdState aStep);

// One step change of a modify tool once its reference is picked; some wait for the right
// button.
struct TQDXRefStepRow {
    TQDXEdAction action;
    TQDXEdState from;
    TQDXEdState to;
    bool needsRight;
};

const TQDXRefStepRow* RefStepRow(TQDXEdAction aAction, TQDXEdState aStep, bool aRight);

} // namespace qdx
