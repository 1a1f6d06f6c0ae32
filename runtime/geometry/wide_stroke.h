#pragma once

// Curves under pens wider than themselves. A stroker offsets each curve by half the pen's width;
// where that passes the curve's own bend or size the offset turns inside out, and Qt's raster
// engine and librsvg leave holes and notches the pen covers (a 7 mm circle under a 15 mm pen
// comes out a ring where paper shows a disc; an open arc's far side a fan of slivers). Such a
// stroke is worked out here instead, as the region the pen covers, which every output then
// fills alike: the screen's and the printer's paths and the SVG's.
//
// The region keeps the curves it is made of, so that it costs an output what the stroke would:
// arcs of circles stay arcs (a disc is one circle, a thick arc two arcs and two caps, a round cap
// a circle), and a closed convex outline (a circle, an oval, a rounded box) is one outline about
// it, less what the pen leaves inside it. Other curves go as runs of straight steps within the
// tolerance.

#include <cmath>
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
    // Its length along it, to a millionth: the same on every device's units.
    double ArcLength() const;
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

// A straight line from the curve's start to its end (its control points unused), or the curve.
struct TOutlinePart {
    TCubicCurve curve;
    bool line = false;
};

// Parts one after another from aStart, each from where the one before it ends; closed back to
// its start or not. Without parts it is a dot.
struct TOutline {
    TCurvePoint start;
    std::vector<TOutlinePart> parts;
    bool closed = false;

    TCurvePoint End() const { return parts.empty() ? start : parts.back().curve.p3; }
    void LineTo(TCurvePoint aTo);
    void CurveTo(TCurvePoint aControl1, TCurvePoint aControl2, TCurvePoint aTo);
};

// A pen: its width, its caps (at the ends of open lines and of dashes), its mitre limit in half
// widths (a sharper join is bevelled) and its dashes (lengths on, off, on... from aDashOffset
// into the pattern; none for a solid pen), all in the lines' units. Curves stay within
// tolerance of where they run, and a curve run as straight steps starts and ends with a step
// endStep long along its own tangent, so that a join there turns with the curve.
struct TStrokeStyle {
    enum class TCap : uint8_t { tcFlat, tcSquare, tcRound };
    double width = 0;
    TCap cap = TCap::tcFlat;
    double miterLimit = 4;
    std::vector<double> dashes;
    double dashOffset = 0;
    double tolerance = 0.05;
    double endStep = 0.125;
    // How far from the lines the region's edges keep within the tolerance: an output that shows
    // nothing farther (a view, a page) has a pen wider than that step its curves as one that
    // wide, rather than in the thousands of steps its own edge kilometres out would take.
    double reach = HUGE_VAL;
};

// How near, in patterns, a change of a dash pattern lies to a corner (or to the close) when it
// lies on it: a dash that ends there takes nothing of the line after it, one that starts there
// is joined to the line before it, as the readers of an SVG lay them. Where corners fall on
// the pattern's changes (a 64 mm square under 1 mm dashes), each device's rounding of its own
// units would otherwise put each end just before or just past its corner, one output inking the
// corner's join the other leaves out. A ten-thousandth of a pattern (under a micrometre) is far
// beyond that rounding and below any corner the geometry itself puts near a dash's end. The
// view's dashes (visual/render/path_cut.h) and a region's here take it alike.
constexpr double kDashTie = 1e-4;

// How many dashes aStyle lays along aLines, at most: what the region of a dashed pen costs.
// A stretch longer than 10,000 patterns goes solid, as Qt's own dashes draw it, and lays none.
double DashCount(const std::vector<TOutline>& aLines, const TStrokeStyle& aStyle);

// The region aStyle's pen covers along aLines: closed outlines whose union under the non-zero
// rule it is (each segment's band, each join's wedges and mitre, each cap; or the outline about a
// closed convex line and, turned the other way, the hole its pen leaves inside it).
std::vector<TOutline> StrokeRegion(const std::vector<TOutline>& aLines, const TStrokeStyle& aStyle);

} // namespace qdx
