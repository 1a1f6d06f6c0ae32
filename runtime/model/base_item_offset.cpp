// The parallel copy of a vertex list, the offset copy of a kind that has none, and the crossing
// points of two items.

#include "runtime/core/units.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/base_item.h"
#include "runtime/model/item_figure.h"
#include "runtime/model/label.h"

#include <cmath>

namespace qdx {

namespace {

// A segment whose parallel could not be formed (no length) stays where it is.
TQDXPtoCr Parallel(const TQDXPto& a, const TQDXPto& b, int64_t aDist) {
    TQDXPtoCr seg;
    seg.SetBase(a.bX(), a.bY(), b.bX(), b.bY());
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (TDraw2D::DrawParallelLine(a.bX(), a.bY(), b.bX(), b.bY(), aDist, x1, y1, x2, y2))
        seg.SetBase(x1, y1, x2, y2);
    return seg;
}

// aVertex is written only when the lines cross. On false it keeps its old value, so a caller has
// to supply its own fallback.
bool CrossLines(const TQDXPtoCr& s1, const TQDXPtoCr& s2, TQDXPto& aVertex) {
    int64_t xi = 0, yi = 0;
    if (!TDraw2D::IntersectLines(s1.bX(), s1.bY(), s1.iX(), s1.iY(), s2.bX(), s2.bY(), s2.iX(),
                                 s2.iY(), false, false, xi, yi))
        return false;
    aVertex.SetBase(xi, yi);
    return true;
}

using TSeg = TQDXSegment;

// Compares directions, not distances: the angle from the arc's centre to the point is normalized
// and tested against the sweep in its drawing direction. The point must therefore already lie on
// the arc's circle, as the crossing points passed in here do.
bool OnArc(const TQDXFigure& a, int64_t x, int64_t y) {
    const double angle = TDraw2D::NormalizeAngle(
        std::atan2(static_cast<double>(y - a.fCY), static_cast<double>(x - a.fCX)));
    return TDraw2D::ArcContainsAngle(a.fStart, a.fEnd, angle, a.fClockWise);
}

// The ellipse as 72 chords of 5 degrees each.
std::vector<TSeg> Chords(const TQDXFigure& e) {
    constexpr double kStep = 0.08726646259971647;
    // Point i lies at i steps around the centre: 0 gives (fCX + fRX, fCY) and 18, a quarter turn,
    // gives (fCX, fCY + fRY). One chord's end and the next one's start come from the same call
    // value, so they round alike and leave no gap.
    const auto at = [&](int32_t i) {
        const double t = i * kStep;
        return std::pair<int64_t, int64_t>{e.fCX + RoundHalfEven(e.fRX * std::cos(t)),
                                           e.fCY + RoundHalfEven(e.fRY * std::sin(t))};
    };
    std::vector<TSeg> chords;
    chords.reserve(72);
    for (int32_t i = 0; i < 72; ++i) {
        const auto [x1, y1] = at(i);
        const auto [x2, y2] = at(i + 1);
        chords.push_back({x1, y1, x2, y2});
    }
    return chords;
}

} // namespace

// Shifts each edge sideways by aDist and puts the new vertices where neighbouring shifted edges
// cross. The point (aPx, aPy) only picks the side. aResult is overwritten and gets one vertex per
// point, in the same order; an item without points gives an empty list.
void TQDXBaseItem::Offset(int64_t aDist, int64_t aPx, int64_t aPy, bool aClosed,
                          TQDXPtoA& aResult) const {
    const int32_t n = NumPoints();
    aResult.assign(static_cast<size_t>(n), TQDXPto{});
    if (n == 0) return;
    const auto dist = static_cast<int32_t>(aDist);
    int32_t minDist = 0;
    int32_t signedDist = dist;
    for (int32_t p = 1; p <= n; ++p) {
        const TQDXPto pt = GetPoint(p);
        const auto d = static_cast<int32_t>(TDraw2D::Distance(pt.bX(), pt.bY(), aPx, aPy));
        // The side is judged at the vertex nearest to the given point, and the first of equally
        // near ones wins. For (0,0), (100,0), (100,50) and the point (90,10), the second vertex is
        // nearest at about 14, so the edge from (0,0) to (100,0) decides. A point exactly on that
        // edge's line gives the positive distance.
        if (p == 1 || d < minDist) {
            minDist = d;
            const TQDXPto a = p == 1 ? GetPoint(1) : GetPoint(p - 1);
            const TQDXPto b = p == 1 ? GetPoint(2) : pt;
            signedDist =
                TDraw2D::PointSide(a.bX(), a.bY(), b.bX(), b.bY(), aPx, aPy) < 0 ? -dist : dist;
        }
        aResult[static_cast<size_t>(p - 1)] = pt;
    }
    // A single point has no edge to shift, and aResult already holds it unchanged.
    if (n < 2) return;
    const auto un = static_cast<size_t>(n);
    // Slot k - 1 holds the shifted edge from vertex k - 1 to vertex k, counted from 0. The last
    // slot is filled and used only for a closed shape.
    TQDXPtoACr segs(un);
    for (size_t k = 1; k < un; ++k)
        segs[k - 1] = Parallel(aResult[k - 1], aResult[k], signedDist);
    // The closing edge is built from the first point to the last, against the walking direction.
    // Its left and right are swapped, so the sign is turned to keep it on the same side as the
    // others.
    if (aClosed) segs[un - 1] = Parallel(aResult[0], aResult[un - 1], -signedDist);

    // Two parallels that do not cross (a straight-through vertex) meet where the first ends.
    const auto meet = [](const TQDXPtoCr& aEnding, const TQDXPtoCr& aOther, TQDXPto& v) {
        if (!CrossLines(aEnding, aOther, v)) v.SetBase(aEnding.iX(), aEnding.iY());
    };
    TQDXPtoA vertices = aResult;
    for (size_t i = 0; i < un; ++i) {
        TQDXPto& v = vertices[i];
        if (aClosed) {
            if (i == 0) {
                // The closing edge ends at the last vertex, so its end cannot serve as the
                // fallback here. The start of the first shifted edge is the one that belongs to
                // this vertex.
                if (!CrossLines(segs[0], segs[un - 1], v)) v.SetBase(segs[0].bX(), segs[0].bY());
            } else if (i == un - 1) {
                meet(segs[un - 2], segs[un - 1], v);
            } else {
                meet(segs[i - 1], segs[i], v);
            }
        } else if (i == 0) {
            // An open line's two ends belong to one edge each, so they move with it and need no
            // crossing.
            v.SetBase(segs[0].bX(), segs[0].bY());
        } else if (i == un - 1) {
            v.SetBase(segs[un - 2].iX(), segs[un - 2].iY());
        } else {
            // An L through (0,0), (100,0), (100,50), shifted 10 to its inner side, has edges on y
            // = 10 and x = 90. They cross at (90,10), between the ends (0,10) and (90,50).
            meet(segs[i - 1], segs[i], v);
        }
    }
    aResult = std::move(vertices);
}

TQDXBaseItem* TQDXBaseItem::OffsetCopy(int64_t, int64_t, int64_t) {
    return nullptr;
}

// Appends to the owner's list without clearing it or looking for duplicates. Each entry carries
// this item's number first, whichever item supplies the segments below.
void TQDXBaseItem::IntersectsWith(const TQDXBaseItem* aOther) const {
    if (aOther == nullptr) return;
    auto& out = fOwner->newIntersectList;
    const int32_t id1 = fInID, id2 = aOther->fInID;
    const auto add = [&](int64_t x, int64_t y) {
        out.push_back(TIntSecPoint{TQDXPto::DefineBase(x, y), id1, id2});
    };
    // One segment against a curve; the arc keeps only points on its own sweep.
    const auto segCurve = [&](const TSeg& s, const TQDXFigure& c) {
        int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int16_t found = 0;
        if (c.fKind == TQDXFigureKind::fkEllipse)
            found = TDraw2D::LineCrossEllipse(s.x1, s.y1, s.x2, s.y2, c.fCX, c.fCY, c.fRX, c.fRY,
                                              x1, y1, x2, y2);
        else
            found = TDraw2D::LineCrossCircle(s.x1, s.y1, s.x2, s.y2, c.fCX, c.fCY, c.fR, x1, y1, x2,
                                             y2);
        const bool arc = c.fKind == TQDXFigureKind::fkArc;
        // found tells how many of the two points are filled in, so the second is read only from 2
        // up. An arc is first crossed as its full circle.
        if (found >= 1 && (!arc || OnArc(c, x1, y1))) add(x1, y1);
        if (found >= 2 && (!arc || OnArc(c, x2, y2))) add(x2, y2);
    };

    const TQDXFigure mine = ItemFigure(*this);
    const TQDXFigure other = ItemFigure(*aOther);
    const bool mySegs = mine.fKind == TQDXFigureKind::fkSegments;
    const bool otherSegs = other.fKind == TQDXFigureKind::fkSegments;

    if (mySegs && otherSegs) {
        for (const TSeg& a : mine.fSegments)
            for (const TSeg& b : other.fSegments) {
                int64_t xi = 0, yi = 0;
                if (TDraw2D::IntersectLines(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, true,
                                            true, xi, yi))
                    add(xi, yi);
            }
        return;
    }
    if (mySegs && other.fKind != TQDXFigureKind::fkNone) {
        for (const TSeg& s : mine.fSegments)
            segCurve(s, other);
        return;
    }
    if (otherSegs && mine.fKind != TQDXFigureKind::fkNone) {
        for (const TSeg& s : other.fSegments)
            segCurve(s, mine);
        return;
    }
    // A segment item paired with an fkNone figure passes both branches above and ends here, so the
    // code below meets two curves only.
    if (mine.fKind == TQDXFigureKind::fkNone || other.fKind == TQDXFigureKind::fkNone) return;

    const bool myEllipse = mine.fKind == TQDXFigureKind::fkEllipse;
    const bool otherEllipse = other.fKind == TQDXFigureKind::fkEllipse;
    if (!myEllipse && !otherEllipse) {
        // Circles and arcs: a point counts when it lies on every arc involved.
        int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const int16_t found = TDraw2D::CircleCrossCircle(mine.fCX, mine.fCY, mine.fR, other.fCX,
                                                         other.fCY, other.fR, x1, y1, x2, y2);
        const auto keep = [&](int64_t x, int64_t y) {
            return (mine.fKind != TQDXFigureKind::fkArc || OnArc(mine, x, y)) &&
                   (other.fKind != TQDXFigureKind::fkArc || OnArc(other, x, y));
        };
        if (found >= 1 && keep(x1, y1)) add(x1, y1);
        if (found >= 2 && keep(x2, y2)) add(x2, y2);
        return;
    }
    if (myEllipse && otherEllipse) {
        // Only this item's ellipse is approximated; the other stays exact. A chord's middle lies
        // about 0.1 % of the radius inside the curve, some 10 units for a radius of 10000, so the
        // crossings are close but not exact.
        for (const TSeg& s : Chords(mine))
            segCurve(s, other);
        return;
    }
    // One ellipse and a circle or an arc: the ellipse's chords against the other curve.
    const TQDXFigure& ellipse = myEllipse ? mine : other;
    const TQDXFigure& curve = myEllipse ? other : mine;
    for (const TSeg& s : Chords(ellipse))
        segCurve(s, curve);
}

} // namespace qdx
