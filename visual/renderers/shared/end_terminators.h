#pragma once

// The terminators at both ends of a chain of points (polyline, Bezier curve): each end's
// arrow points away from its neighbouring point.

#include "runtime/core/records.h"
#include "runtime/items/terminators.h"
#include "visual/render/draw.h"

namespace qdx::vcl {

// The arrow opening every item kind passes: a half-angle of pi / 8.
constexpr int16_t kItemTermOpening = 8;

struct TChainEnds {
    TQDXPto fFirst, fSecond, fBeforeLast, fLast;
};

void DrawEndTerminators(TQDXDraw& drw, const TQDXTerminators& aTerm, TAlphaColor aColor,
                        const TChainEnds& aEnds);
// With the pen as the caller left it; each end sets the brush to its fill colour.
void PrintEndTerminators(TQDXDraw& drw, const TQDXTerminators& aTerm, const TChainEnds& aEnds);

// Half a terminator's size in device pixels, from its size in millimetres.
inline float HalfTermSize(float aSizeMM, const TQDXDraw& drw) {
    return aSizeMM * drw.MMyToPto() / 2;
}

} // namespace qdx::vcl
