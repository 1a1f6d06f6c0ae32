#pragma once

// Enumerations, option sets and the view geometry shared by the editor panel, its surface and
// its settings objects.

#include "runtime/core/flags.h"
#include "runtime/core/types.h"
#include "visual/component/border_style.h"

#include <QColor>
#include <cstdint>

namespace qdx::vcl {

enum class TQDXZoom : uint8_t {
    zm25,
    zm50,
    zm75,
    zm100,
    zm125,
    zm150,
    zm175,
    zm200,
    zm250,
    zm300,
    zm350,
    zm400,
    zm450,
    zm500,
    zmWidth,
    zmHeight,
    zmFitAll
};

enum class TQDXEditorOption : uint16_t {
    eoZoom,
    eoUnits,
    eoSettings,
    eoRotate,
    eoShowOrto,
    eoShowSnapToGrid,
    eoInput,
    eoMouseWheel,
    eoEditOnDblClick,
    eoDrawLinkPoints,
    eoRichToolbar,
    eoResizeDataText
};
using TQDXEditorOptions = TFlags<TQDXEditorOption, uint16_t>;

// The snap modes are the editing engine's (TQDXSnap, TQDXSnapOptions of runtime/core/types.h).

enum class TQXDLabelPos : uint8_t { lbTopLeft, lbCenter };

enum class TQDXGridDraw : uint8_t { gdNone, gdPoints, gdLines };

enum class TQDXStateInfo : uint8_t { siNone, siOn, siOff };
enum class TQDXTypeInfo : uint8_t { tiSnapToGrid, tiOrto };

// What changed in the view since the last paint.
enum class TQDXChangeEd : uint8_t {
    ceAll,
    ceLeftRightRuler,
    ceTopBottomRuler,
    ceMargin,
    ceLabel,
    ceGrid
};
using TQDXChanges = TFlags<TQDXChangeEd, uint8_t>;

enum class TQDXShowRuler : uint8_t { rvLeft, rvTop, rvRight, rvBottom };
using TQDXShowRulers = TFlags<TQDXShowRuler, uint8_t>;
enum class TQDXRulerStyle : uint8_t { rsStyle01, rsStyle02 };

// The view geometry of the surface: sheet sizes, rulers, margins and scrolling, in pixels unless
// named otherwise.
struct TQDXDimScroll {
    int32_t wLab = 200, hLab = 200;
    int64_t bWLab = 200000, bHLab = 200000;
    int64_t bSWLab = 200000, bSHLab = 200000;
    float wLabMM = 200, hLabMM = 200;
    int32_t wScaleLab = 0, hScaleLab = 0;
    float sizeRuler = 0;
    int16_t lRuler = 0, tRuler = 0, rRuler = 0, bRuler = 0;
    int16_t marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int32_t totWidth = 0, totHeight = 0;
    int32_t gapScroll = 10;
    int32_t sPosX = 0, sPosY = 0;
    int32_t sMaxW = 0, sMaxH = 0;
    int32_t visibleW = 0, visibleH = 0;
    int32_t pageW = 0, pageH = 0;
    bool fReady = false;
};

// A windowing colour (blue in bits 23-16, red in bits 7-0) as the QColor it names.
constexpr QColor BgrColor(uint32_t aBgr) {
    return QColor(static_cast<int>(aBgr & 0xFF), static_cast<int>((aBgr >> 8) & 0xFF),
                  static_cast<int>((aBgr >> 16) & 0xFF));
}

} // namespace qdx::vcl
