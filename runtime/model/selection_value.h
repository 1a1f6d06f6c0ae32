#pragma once

// One grip of the selection: the handles the editor draws and lets the user drag.

#include "runtime/core/flags.h"

#include <cstdint>

namespace qdx {

class TQDXBaseItem;

// The kinds of grip. The "fixed" kinds mark items of a multiple selection, which show where
// they are but are not dragged one by one.
enum class TQDXSelType : uint8_t {
    stNone,
    stData,
    stPoint,
    stSizePoint,
    stFixedPoint,
    stPolyPoint,
    stBezier,
    stBezierCtrl,
    stSizeRectNW,
    stSizeRectN,
    stSizeRectNE,
    stSizeRectW,
    stSizeRectE,
    stSizeRectSW,
    stSizeRectS,
    stSizeRectSE,
    stFixedRect,
    stRefLine,
    stCenter,
    stCenterCircle,
    stRadio,
    stRadioX,
    stRadioY,
    stArcLink,
    stRect,
    stAlign,
    stArc,
    stDispWidth
};

// Positions in the label's display unit, as the editor converts them to pixels.
struct TQDSelectionValue {
    float X1 = 0;
    float Y1 = 0;
    // The opposite corner of a grip spanning a rectangle (stRect, stDispWidth) and the second
    // end of a reference line (stRefLine).
    float X2 = 0;
    float Y2 = 0;
    // Not owned.
    TQDXBaseItem* Item = nullptr;
    // The point or grip number within the item, from 1.
    int16_t Pos = 0;
    // Last, beside Pos: a grip fills 32 bytes, and a selection of thousands of items has tens
    // of thousands of grips.
    TQDXSelType SelType = TQDXSelType::stNone;

    void Reset() { *this = TQDSelectionValue{}; }
};

// The keys held down with a click.
enum class TShiftKey : uint8_t { ssShift, ssAlt, ssCtrl };
using TShiftState = TFlags<TShiftKey, uint8_t>;

} // namespace qdx
