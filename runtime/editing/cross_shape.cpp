/*
 * Copies the geometry of segments, circles, arcs and ellipses into TCrossShape values and finds
 * the points where two of them cross. The factories set the bounds along with the geometry, and
 * ShapesMayCross compares those bounds alone; CrossShapes does not repeat that test, so callers
 * make it first to save work. CrossShapes picks a TCrossing routine by the two kinds, TDraw2D
 * computes the points, and OnSegment and OnArc drop those beyond the part of the line or circle
 * that the shape covers. An ellipse carries both its radii and a ring of chords, and the partner's
 * kind decides which of the two is used.
 */
#include "runtime/editing/cross_shape.h"

#include "runtime/editing/cross_pairs.h"

#include "runtime/geometry/draw2d.h"

#include <algorithm>
#include <cmath>

namespace qdx {

namespace {

// Crossing points are rounded to whole units, so a point of a segment may stand one unit
// outside the segment's box.
constexpr int64_t kRoundingSlack = 1;
// Tied to the step in Ellipse: 72 steps of 5 degrees make 360. Changing one without the other
// leaves the ring open or runs it over itself.
constexpr int kEllipseChords = 72;

// An empty list gives the inverted box (0, 0, -1, -1). Grown by the slack it can still meet boxes
// near the origin, but CrossShapes then has no segment to loop over and adds nothing.
TQDXRect SegmentBounds(const std::vector<TCrossSegment>& aSegments) {
    if (aSegments.empty()) return TQDXRect::Create(0, 0, -1, -1);
    TQDXRect r =
        TQDXRect::Create(aSegments[0].x1, aSegments[0].y1, aSegments[0].x1, aSegments[0].y1);
    for (const TCrossSegment& s : aSegments) {
        r.Left = std::min({r.Left, s.x1, s.x2});
        r.Right = std::max({r.Right, s.x1, s.x2});
        r.Top = std::min({r.Top, s.y1, s.y2});
        r.Bottom = std::max({r.Bottom, s.y1, s.y2});
    }
    return r;
}

// Tests the segment's box only, which is enough because the callers pass points already computed
// on the line through s. For a segment from (0, 0) to (10, 0) the point (11, 0) still counts and
// (12, 0) does not.
bool OnSegment(int64_t x, int64_t y, const TCrossSegment& s) {
    return x >= std::min(s.x1, s.x2) - kRoundingSlack &&
           x <= std::max(s.x1, s.x2) + kRoundingSlack &&
           y >= std::min(s.y1, s.y2) - kRoundingSlack && y <= std::max(s.y1, s.y2) + kRoundingSlack;
}

// A full circle accepts every point, so callers need not tell circles from arcs. For an arc only
// the direction from the centre is tested, not the distance: the point must come from a routine
// that put it on the circle.
bool OnArc(int64_t x, int64_t y, const TCrossShape& aArc) {
    if (aArc.fKind != TCrossKind::ckArc) return true;
    const double angle = TDraw2D::NormalizeAngle(
        std::atan2(static_cast<double>(y - aArc.fCY), static_cast<double>(x - aArc.fCX)));
    return TDraw2D::ArcContainsAngle(aArc.fStart, aArc.fEnd, angle, aArc.fClockWise);
}

// Collects the points of one pair of shapes. The two numbers are fixed at construction, so they
// keep their order even where CrossShapes passes the shapes to a routine the other way round. It
// writes straight into the caller's list, which must outlive it.
class TCrossing {
public:
    TCrossing(int32_t aID1, int32_t aID2, std::vector<TIntSecPoint>& aOut)
        : fID1(aID1), fID2(aID2), fOut(aOut) {}

    void Add(int64_t x, int64_t y) {
        fOut.push_back(TIntSecPoint{TQDXPto::DefineBase(x, y), fID1, fID2});
    }

    void SegmentSegment(const TCrossSegment& s, const TCrossSegment& t) {
        int64_t x = 0, y = 0;
        if (TDraw2D::IntersectLines(s.x1, s.y1, s.x2, s.y2, t.x1, t.y1, t.x2, t.y2, true, true, x,
                                    y))
            Add(x, y);
    }

    // A segment against a circle or an arc (aRound); points must lie on the segment and,
    // for an arc, on the arc.
    void SegmentRound(const TCrossSegment& s, const TCrossShape& aRound) {
        int64_t p1x = 0, p1y = 0, p2x = 0, p2y = 0;
        const int n = TDraw2D::LineCrossCircle(s.x1, s.y1, s.x2, s.y2, aRound.fCX, aRound.fCY,
                                               aRound.fR, p1x, p1y, p2x, p2y);
        // Each point is judged on its own. With a circle of radius 5 about (0, 0) and a segment
        // from (0, 0) to (10, 0), the line meets the circle at (5, 0) and (-5, 0), and only the
        // first lies on the segment.
        if (n >= 1 && OnSegment(p1x, p1y, s) && OnArc(p1x, p1y, aRound)) Add(p1x, p1y);
        if (n == 2 && OnSegment(p2x, p2y, s) && OnArc(p2x, p2y, aRound)) Add(p2x, p2y);
    }

    // Works from the radii, not from the chords of e. There is no arc test, as an ellipse is
    // always whole.
    void SegmentEllipse(const TCrossSegment& s, const TCrossShape& e) {
        int64_t p1x = 0, p1y = 0, p2x = 0, p2y = 0;
        const int n = TDraw2D::LineCrossEllipse(s.x1, s.y1, s.x2, s.y2, e.fCX, e.fCY, e.fRX, e.fRY,
                                                p1x, p1y, p2x, p2y);
        if (n >= 1 && OnSegment(p1x, p1y, s)) Add(p1x, p1y);
        if (n == 2 && OnSegment(p2x, p2y, s)) Add(p2x, p2y);
    }

    // Serves circles and arcs in any mix: a point must pass OnArc for both shapes, and a circle
    // lets it through.
    void RoundRound(const TCrossShape& a, const TCrossShape& b) {
        int64_t p1x = 0, p1y = 0, p2x = 0, p2y = 0;
        const int n =
            TDraw2D::CircleCrossCircle(a.fCX, a.fCY, a.fR, b.fCX, b.fCY, b.fR, p1x, p1y, p2x, p2y);
        if (n >= 1 && OnArc(p1x, p1y, a) && OnArc(p1x, p1y, b)) Add(p1x, p1y);
        if (n == 2 && OnArc(p2x, p2y, a) && OnArc(p2x, p2y, b)) Add(p2x, p2y);
    }

private:
    int32_t fID1;
    int32_t fID2;
    std::vector<TIntSecPoint>& fOut;
};

// Arcs go with circles because they store the same centre and radius; OnArc makes the difference
// later.
bool IsRound(const TCrossShape& s) {
    return s.fKind == TCrossKind::ckCircle || s.fKind == TCrossKind::ckArc;
}

} // namespace

TCrossShape TCrossShape::Segments(int32_t aID, std::vector<TCrossSegment> aSegments) {
    TCrossShape shape;
    shape.fID = aID;
    shape.fKind = TCrossKind::ckSegments;
    shape.fSegments = std::move(aSegments);
    // Measured on the stored list, since aSegments has just been moved from.
    shape.fBounds = SegmentBounds(shape.fSegments);
    return shape;
}

TCrossShape TCrossShape::Circle(int32_t aID, int64_t aCX, int64_t aCY, int64_t aR) {
    TCrossShape shape;
    shape.fID = aID;
    shape.fKind = TCrossKind::ckCircle;
    shape.fCX = aCX;
    shape.fCY = aCY;
    shape.fR = aR;
    // The crossing routines square the radius: a negative one is the circle of its size.
    const int64_t r = aR >= 0 ? aR : aR == INT64_MIN ? INT64_MAX : -aR;
    // Centre (100, 50) with radius -20 gives the box (80, 30, 120, 70), while fR keeps the sign it
    // was given.
    shape.fBounds = TQDXRect::Create(aCX - r, aCY - r, aCX + r, aCY + r);
    return shape;
}

// Keeps the bounds of the whole circle. They may be larger than the arc needs, which costs some
// extra tests but loses no crossing, as OnArc sorts out the points.
TCrossShape TCrossShape::Arc(int32_t aID, int64_t aCX, int64_t aCY, int64_t aR, double aStart,
                             double aEnd, bool aClockWise) {
    TCrossShape shape = Circle(aID, aCX, aCY, aR);
    shape.fKind = TCrossKind::ckArc;
    shape.fStart = aStart;
    shape.fEnd = aEnd;
    shape.fClockWise = aClockWise;
    return shape;
}

TCrossShape TCrossShape::Ellipse(int32_t aID, int64_t aCX, int64_t aCY, int32_t aRX, int32_t aRY) {
    TCrossShape shape;
    shape.fID = aID;
    shape.fKind = TCrossKind::ckEllipse;
    shape.fCX = aCX;
    shape.fCY = aCY;
    shape.fRX = aRX;
    shape.fRY = aRY;
    // Against circles, arcs and other ellipses the ellipse counts as 72 chords of 5 degrees.
    constexpr double step = 0.08726646259971647;
    // Point i of the ring, rounded to whole units. With radii 100 and 50, point 18 stands at 90
    // degrees and gives (aCX, aCY + 50). Point 72 rounds to the same place as point 0, which
    // closes the ring.
    auto at = [&](int i) {
        const double t = i * step;
        return std::pair<int64_t, int64_t>{
            aCX + static_cast<int64_t>(std::nearbyint(aRX * std::cos(t))),
            aCY + static_cast<int64_t>(std::nearbyint(aRY * std::sin(t)))};
    };
    for (int i = 0; i < kEllipseChords; ++i) {
        const auto [x1, y1] = at(i);
        const auto [x2, y2] = at(i + 1);
        shape.fSegments.push_back({x1, y1, x2, y2});
    }
    // Widened before taking the absolute value, because the smallest int32_t has no positive
    // counterpart in 32 bits.
    const int64_t rx = std::abs(static_cast<int64_t>(aRX));
    const int64_t ry = std::abs(static_cast<int64_t>(aRY));
    shape.fBounds = TQDXRect::Create(aCX - rx, aCY - ry, aCX + rx, aCY + ry);
    return shape;
}

// Angles are compared exactly, and segments in order: the same segments listed differently count
// as a change. The worst outcome of such a mismatch is that an unchanged shape is treated as new.
bool SameShape(const TCrossShape& a, const TCrossShape& b) {
    const auto sameSegment = [](const TCrossSegment& s, const TCrossSegment& t) {
        return s.x1 == t.x1 && s.y1 == t.y1 && s.x2 == t.x2 && s.y2 == t.y2;
    };
    return a.fID == b.fID && a.fKind == b.fKind && a.fCX == b.fCX && a.fCY == b.fCY &&
           a.fR == b.fR && a.fRX == b.fRX && a.fRY == b.fRY && a.fStart == b.fStart &&
           a.fEnd == b.fEnd && a.fClockWise == b.fClockWise && a.fBounds == b.fBounds &&
           std::equal(a.fSegments.begin(), a.fSegments.end(), b.fSegments.begin(),
                      b.fSegments.end(), sameSegment);
}

bool ShapesMayCross(const TCrossShape& a, const TCrossShape& b) {
    return BoundsMeet(a.fBounds, b.fBounds, kCrossSlack);
}

void CrossShapes(const TCrossShape& a, const TCrossShape& b, std::vector<TIntSecPoint>& aOut) {
    TCrossing crossing(a.fID, b.fID, aOut);
    const bool aSeg = a.fKind == TCrossKind::ckSegments;
    const bool bSeg = b.fKind == TCrossKind::ckSegments;
    const bool aEll = a.fKind == TCrossKind::ckEllipse;
    const bool bEll = b.fKind == TCrossKind::ckEllipse;

    if (aSeg && bSeg) {
        // Points come out in the order of a's segments, and within one of them in the order of
        // b's.
        for (const TCrossSegment& s : a.fSegments)
            for (const TCrossSegment& t : b.fSegments)
                crossing.SegmentSegment(s, t);
    } else if (aSeg && IsRound(b)) {
        for (const TCrossSegment& s : a.fSegments)
            crossing.SegmentRound(s, b);
    } else if (IsRound(a) && bSeg) {
        // The roles are swapped for the call, but the points still carry a's number first, as
        // crossing was built with (a, b).
        for (const TCrossSegment& s : b.fSegments)
            crossing.SegmentRound(s, a);
    } else if (aSeg && bEll) {
        for (const TCrossSegment& s : a.fSegments)
            crossing.SegmentEllipse(s, b);
    } else if (aEll && bSeg) {
        for (const TCrossSegment& s : b.fSegments)
            crossing.SegmentEllipse(s, a);
    } else if (IsRound(a) && IsRound(b)) {
        crossing.RoundRound(a, b);
    } else if (IsRound(a) && bEll) {
        // The ellipse's fSegments are its chords, so it is handled here like a run of segments.
        for (const TCrossSegment& chord : b.fSegments)
            crossing.SegmentRound(chord, a);
    } else if (aEll && IsRound(b)) {
        for (const TCrossSegment& chord : a.fSegments)
            crossing.SegmentRound(chord, b);
    } else if (aEll && bEll) {
        // Only a is broken into chords while b is taken by its radii. Swapping the two can
        // therefore give slightly different points, so callers should keep to one order for a
        // pair.
        for (const TCrossSegment& chord : a.fSegments)
            crossing.SegmentEllipse(chord, b);
    }
}

} // namespace qdx
