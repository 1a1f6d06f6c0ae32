#pragma once

// Paths cut down to a rectangle of the device they are drawn on, in the path's own coordinates:
// what lies in the rectangle keeps its points and curves as they were, bit for bit, and what
// lies beyond it goes. A view cuts what reaches far beyond it to the area where its ink can show,
// so that the raster engine never stroke or fill kilometres of outline it cannot show.

#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <vector>

namespace qdx::vcl {

// Whether two rectangles share a point; unlike QRectF::intersects, a rectangle without width or
// height (a level or upright line's bounds) meets what it touches.
bool Meet(const QRectF& a, const QRectF& b);

// Where a path is cut: the device rectangle kept and the transform from the path's coordinates
// to the device. Lengths are measured in the path's coordinates, or on the device for a cosmetic
// pen, whose dashes are counted there.
struct TCutArea {
    QTransform toDevice;
    QRectF keep;
    bool deviceLengths = false;
};

// One open stretch of an outline within the area, and how far along its subpath it starts, in
// the units TCutArea measures: a dashed pen starts its dashes that far in.
struct TCutPiece {
    QPainterPath path;
    double start = 0;
    // Of a dashed closed subpath whose start and close both lie within the area: the piece that
    // starts it (opens) and the one that ends where it closes (closes), the same piece where it
    // lies wholly within. The dash that runs into the close goes on round that corner into the
    // dash the subpath starts with.
    bool opens = false;
    bool closes = false;
};

// The stretches of aPath's outline within the area. A subpath that lies wholly within stays one
// piece, closed as it was. The pieces of a dashed outline know where they start and which of them
// open and close a closed subpath; a solid one's closed subpath cut elsewhere keeps the join at
// its start, its last stretch running on into its first.
std::vector<TCutPiece> CutOutline(const QPainterPath& aPath, const TCutArea& aArea, bool aDashed);

// A dash pattern in the units TCutArea measures lengths in: dashes and gaps in turn, and how
// far into the pattern an outline's first dash starts.
struct TDashes {
    std::vector<double> lengths;
    double offset = 0;
};

// Where the dashes' ink may show, on the device: a dash whose stroke cannot reach the area is
// left out. A straight dash inks a rectangle, half a width to either side of it and its caps
// beyond its ends; one that runs on through corners inks within its join reach of its corners.
// A pen far wider than its dashes are long otherwise lays thousands of them over the view.
struct TDashInk {
    QRectF shown;
    double half = 0;
    double cap = 0;
    double join = 0;
    bool round = false;
};

// Whether the stroke of the polyline aPoints (on the device) under a pen aInk.half wide on either
// side inks all of aInk.shown by itself: the band of one of its lines holds it (with the cap
// beyond the polyline's ends where aCapped), or, with round caps, the circle about an end. Under
// a pen far wider than its dashes, such one dash means the view is ink through and through.
bool StrokeHoldsArea(const QPolygonF& aPoints, const TDashInk& aInk, bool aCapped = true);

// The dashes a dashed pen lays along the pieces, each dash an open subpath (running on through
// the corners it spans) for a solid pen of the same caps and joins to stroke: a piece starts as
// far into the pattern as it starts along its subpath, and its curves go as short lines within a
// twentieth of a device pixel. aEndsAcross: half the pen's width on the device, where a dash's
// flat end is to lie across the curve within a quarter of a pixel, not across a line that turns
// from it (the lines are shorter where the curve turns). aForFile: the dashes go to a file, whose
// readers may write it again (no line within a curve a hair long at a dash's end). Where a closed
// subpath closes, the pattern starts again: a dash that runs into the close goes on into the
// subpath's first dash as one dash, or as one closed subpath where the pattern has no gap along
// it. A change of the pattern within kDashTie (runtime/geometry/wide_stroke.h) of a corner or of
// the close lies on it: a dash that ends there takes nothing of the line after it, one that starts
// there is joined to the line before it. A curve's flat pieces take their share of its own
// length. A line longer than 10,000 patterns goes solid, as Qt's own dashes draw it. Without an
// area for the ink, every dash is kept.
// aCovers, where given, is set when a dash's stroke holds all of aInk.shown (StrokeHoldsArea):
// the walk ends there, since no other dash can change what shows.
QPainterPath DashPieces(const std::vector<TCutPiece>& aPieces, const TDashes& aDashes,
                        const TCutArea& aArea, const TDashInk& aInk = {}, bool aForFile = false,
                        double aEndsAcross = 0, bool* aCovers = nullptr);

// How many dashes and gaps the dash walks of this process (on every thread) have laid or passed
// one by one since it began, and how many lines they flattened curves to: what laying dashes
// costs, which follows what the view shows, not the outline's length (a measure for tests and
// benchmarks).
uint64_t DashWalkSteps();

// The region aPath fills, cut to the area: every point within the area lies inside it as often
// as it lies inside aPath, under either fill rule, which the result keeps.
QPainterPath CutRegion(const QPainterPath& aPath, const TCutArea& aArea);

} // namespace qdx::vcl
