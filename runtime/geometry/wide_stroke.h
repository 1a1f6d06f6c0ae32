#pragma once

// Curves under pens wider than themselves. A stroker offsets each curve by half the pen's width;
// where that passes the curve's own bend or size the offset turns inside out, and Qt's raster
// engine and librsvg leave holes and notches the pen covers (a 7 mm circle under a 15 mm pen
// comes out a ring where paper shows a disc; an open arc's far side a fan of slivers). Such a
// stroke is worked out here instead, as the region the pen covers, which every output then
// fills alike: the screen's and the printer's paths and the SVG's.

#include <cstdint>
#include <vector>

namespace qdx {

struct TCurvePoint {
    double x = 0, y = 0;
};

// A cubic curve: its start, its two control points and its end.
struct TCubicCurve {
    TCurvePoint p0, p1, p2, p3;

    TCurvePoint At(double t) const;
    double PolygonLength() const;
    // The most its tangent turns, bounded by its control polygon's turns, in radians.
    double Turn() const;
    // The radius of its tightest bend among sampled points; 0 at a cusp.
    double TightestRadius() const;
};

// The quadratic curve from aFrom about aControl to aTo as a cubic one.
TCubicCurve QuadraticCurve(TCurvePoint aFrom, TCurvePoint aControl, TCurvePoint aTo);
// The arc of the oval about (cx, cy) with radii rx, ry from angle aStart over aSweep radians
// (the angle of a point (cx + rx cos a, cy + ry sin a)), as curves of at most a quarter turn.
std::vector<TCubicCurve> OvalArc(double cx, double cy, double rx, double ry, double aStart,
                                 double aSweep);

// Whether a pen of aWidth turns the offset of aCurve, or of an oval with radii rx, ry, inside
// out (or near enough for a stroker to go wrong).
bool TurnsInsideOut(const TCubicCurve& aCurve, double aWidth);
bool OvalTurnsInsideOut(double rx, double ry, double aWidth);

// Appends the points after aCurve's start of a polyline that stands for it under a pen of
// aWidth: the outer edge of the pen around it stays within aTolerance of the curve's, and its
// first and last steps run aEndStep along the curve's own tangents (where the curve is long
// enough), so that a mitre at either end turns with them.
void AppendPolyline(std::vector<TCurvePoint>& aPoints, const TCubicCurve& aCurve, double aWidth,
                    double aTolerance, double aEndStep);

// A pen: its width, its caps (at the ends of open lines and of dashes), its mitre limit in half
// widths (a sharper join is bevelled) and its dashes (lengths on, off, on... from aDashOffset
// into the pattern; none for a solid pen), all in the lines' units; round caps stay within
// fTolerance of their circles.
struct TStrokeStyle {
    enum class TCap : uint8_t { tcFlat, tcSquare, tcRound };
    double width = 0;
    TCap cap = TCap::tcFlat;
    double miterLimit = 4;
    std::vector<double> dashes;
    double dashOffset = 0;
    double tolerance = 0.05;
};

// A run of straight segments, closed back to its first point or not.
struct TPolyline {
    std::vector<TCurvePoint> points;
    bool closed = false;
};

// The region aStyle's pen covers along aLines: polygons all turning one way, whose union under
// the non-zero rule it is (each segment's band, each join's wedges and mitre, each cap).
std::vector<std::vector<TCurvePoint>> StrokeRegion(const std::vector<TPolyline>& aLines,
                                                   const TStrokeStyle& aStyle);

} // namespace qdx
