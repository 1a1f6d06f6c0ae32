#pragma once

// The geometry of one item as far as its crossings with other items need it, copied out of the
// item on the user-interface thread so that the intersection worker never reads a live item.

#include "runtime/core/interfaces.h"
#include "runtime/core/records.h"
#include "runtime/editing/intersect_point.h"

#include <cstdint>
#include <vector>

namespace qdx {

using TCrossSegment = TQDXSegment;

enum class TCrossKind : uint8_t { ckSegments, ckCircle, ckArc, ckEllipse };

struct TCrossShape {
    int32_t fID = 0;
    TCrossKind fKind = TCrossKind::ckSegments;
    std::vector<TCrossSegment> fSegments;
    // Circle, arc and ellipse: centre and radius (rx, ry for the ellipse).
    int64_t fCX = 0, fCY = 0, fR = 0;
    int32_t fRX = 0, fRY = 0;
    // Arc: start and end angles in radians and the direction it runs.
    double fStart = 0.0, fEnd = 0.0;
    bool fClockWise = false;
    // Bounds of everything above, for the quick rejection of pairs far apart.
    TQDXRect fBounds;

    static TCrossShape Segments(int32_t aID, std::vector<TCrossSegment> aSegments);
    static TCrossShape Circle(int32_t aID, int64_t aCX, int64_t aCY, int64_t aR);
    static TCrossShape Arc(int32_t aID, int64_t aCX, int64_t aCY, int64_t aR, double aStart,
                           double aEnd, bool aClockWise);
    static TCrossShape Ellipse(int32_t aID, int64_t aCX, int64_t aCY, int32_t aRX, int32_t aRY);
};

// Appends one point for each crossing of shape a with shape b, numbered (a's item, b's item).
// Points are counted only where they lie on both shapes.
void CrossShapes(const TCrossShape& a, const TCrossShape& b, std::vector<TIntSecPoint>& aOut);

// How far apart the bounds of two shapes may lie and the shapes still share a point: crossing
// points are rounded, and the circle routines accept near misses of a few units.
constexpr int64_t kCrossSlack = 8;

// Whether the two copies hold the same item's same geometry, so that it crosses as it did.
bool SameShape(const TCrossShape& a, const TCrossShape& b);

// Whether the bounds of the two shapes, grown by kCrossSlack, meet.
bool ShapesMayCross(const TCrossShape& a, const TCrossShape& b);

} // namespace qdx
