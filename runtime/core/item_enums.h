#pragma once

// Enumerations that belong to one item kind each. The underlying type is the width the kind's
// record stores the ordinal with; ordinals are part of the file formats: never reorder.

#include <cstdint>

namespace qdx {

// How a poly text shows its joined code text.
enum class TQDXPolyType : int16_t { poText, poBarcode, poQR, poDataMatrix };

// Kind of level gauge, before any quarter turn.
enum class TQDXLevelType : int16_t { ltFluidHorz, ltFluidVert, ltRadialHorz, ltRadialVert };

// Shape of the rating marks, and the direction in which they run.
enum class TQDXRankType : int16_t { rtSquare, rtCircle, rtStar, rtRhombus };
enum class TQDXRankPos : int16_t { rpHorzLeft, rpHorzRight, rpVertLeft, rpVertRight };

// Colour filter and frame of a picture.
enum class TQDXImgFilter : int16_t { ifNone, ifGrayScale, ifBlackWhite };
enum class TQDXFrame : int16_t { pfNone, pfRectangle, pfCircle, pfCropCircle };
// Where a picture that keeps its aspect ratio sits in the spare room of its box.
enum class TQDXImgAlign : int16_t { iaLeftTop, iaCenter, iaRightBottom };

// Direction in which a flowchart shape's fill runs into its gradient colour.
enum class TQDXGradient : int16_t { grNone, grHorz, grVert };

// Which grid lines a table draws.
enum class TQDXGrid : int16_t { gtNone, gtVert, gtHorz, gtBoth };

// What a packaging outline shows; styles 4 and 5 are the flat part with its drills.
enum class TQDXPackageStyle : uint8_t {
    psWireFrameNoDim,
    psWireFrameDim,
    poSolidNoDim,
    poSolidDim,
    poPartDrill,
    poPartDrillDim
};

} // namespace qdx
