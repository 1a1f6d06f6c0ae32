#pragma once

// Curves as a PDF reader strokes them. Poppler's rasteriser (and others of its kind) flattens a
// curve into chords before it strokes it, so that a wide pen's flat end or mitre at a curve's end
// lies across the last chord rather than across the curve: a 15 mm pen's end tilts by a pixel. A
// curve handed to a PDF ends in short pieces of itself instead, each a third as long as the one
// before, down to a tenth of a millimetre: each chord then strays within what the pieces after
// it cover, and the last lies along the curve.

#include <QPainterPath>
#include <QPointF>
#include <utility>

namespace qdx::vcl {

// A cubic curve: its start, its two control points and its end.
struct TCubic {
    QPointF p0, c1, c2, p3;

    QPointF At(double t) const;
    // The curve split at t into the part before and the part after.
    std::pair<TCubic, TCubic> SplitAt(double t) const;
    // Where along it, as t, it has run aLength; 1 beyond its end.
    double AtLength(double aLength) const;
    double Length() const;
};

// aPath with the curves at the ends of its open subpaths, and at its corners (where a closed one
// joins too), ending in such pieces; aUnitsPerMM: the path's units in a millimetre on the page.
QPainterPath CurveEndsInPieces(const QPainterPath& aPath, double aUnitsPerMM);

} // namespace qdx::vcl
