#include "runtime/model/observer.h"

#include <array>
#include <cstdint>

namespace qdx {

namespace {

constexpr uint8_t kEditor = 1u << Ord(TQDDestUpdate::duEditor);
constexpr uint8_t kInspector = 1u << Ord(TQDDestUpdate::duInspector);
constexpr uint8_t kPreview = 1u << Ord(TQDDestUpdate::duPreview);

// Receivers of each change code, indexed by its ordinal. The symbol library view gets nothing.
constexpr std::array<uint8_t, 21> kReceivers = {
    kEditor,              // chLabelDef
    kEditor,              // chBackSurf
    kEditor,              // chAligns
    kEditor | kPreview,   // chMeasure
    kEditor | kInspector, // chPropItem (inspector conditional)
    kEditor,              // chUnits
    kEditor | kPreview,   // chPaint
    kEditor | kPreview,   // chDraw
    kEditor | kInspector, // chSelect
    kEditor | kInspector, // chScrollSelect (inspector conditional)
    kEditor,              // chClearSelect
    kEditor,              // chCursor
    kEditor,              // chSelCur
    kInspector,           // chInspect
    kInspector,           // chEditInspect
    0,                    // chEndInspect
    kInspector,           // chInspectPoint
    kEditor | kInspector, // chText
    kEditor | kInspector, // chChText
    kEditor,              // chPickSel
    kEditor,              // chSelSymbol
};

} // namespace

bool ChangeReaches(TQDChange aChange, TQDDestUpdate aDest, const TQDRouteContext& aContext) {
    const auto code = static_cast<size_t>(Ord(aChange));
    if (code >= kReceivers.size()) return false;
    if (aDest == TQDDestUpdate::duInspector) {
        if (aChange == TQDChange::chPropItem && aContext.fMultiDragMany) return false;
        if (aChange == TQDChange::chScrollSelect && aContext.fInteractive) return false;
    }
    return (kReceivers[code] & (1u << Ord(aDest))) != 0;
}

bool InspectsSelection(TQDChange aChange) {
    switch (aChange) {
    case TQDChange::chPropItem:
    case TQDChange::chSelect:
    case TQDChange::chInspect:
    case TQDChange::chText:
    case TQDChange::chChText:
        return true;
    default:
        return false;
    }
}

} // namespace qdx
