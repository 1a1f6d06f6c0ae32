/*
 * Computes the measures of an offset copy from those of the original, without touching any item.
 * Arcs and circles choose inward or outward from the side point's distance to the centre, boxes
 * and ellipses from a flag. An empty result tells the caller that there is no copy to make.
 */
#include "runtime/editing/offset_shapes.h"

#include "runtime/geometry/draw2d.h"

#include <algorithm>
#include <cmath>

namespace qdx {

std::optional<TArcPiece> OffsetArcHandles(const TArcPiece& aHandles, int64_t aCX, int64_t aCY,
                                          double aR, int64_t aPX, int64_t aPY, int64_t aD) {
    const double dp = std::hypot(double(aPX - aCX), double(aPY - aCY));
    // With aR 100, aD 30 and the side point 60 from the centre this gives 70; with the point at
    // 100 or beyond, 130. An inward aD of 150 would give -50 and is raised to 1.
    const double r = std::max(1.0, aR > dp ? aR - double(aD) : aR + double(aD));
    const auto moved = [&](int64_t& aX, int64_t& aY) {
        const double angle = std::atan2(double(aY - aCY), double(aX - aCX));
        aX = aCX + RoundUnit(r * std::cos(angle));
        aY = aCY + RoundUnit(r * std::sin(angle));
    };
    TArcPiece copy = aHandles;
    moved(copy.x1, copy.y1);
    moved(copy.x2, copy.y2);
    moved(copy.x3, copy.y3);
    // An arc through handles that span no circle would keep no centre of its own.
    int64_t cx = 0, cy = 0, radius = 0;
    // These outputs are not used; only the success of the call matters.
    double start = 0, end = 0, sweep = 0;
    bool clockWise = false;
    if (!TDraw2D::ArcThreePoints(copy.x1, copy.y1, copy.x2, copy.y2, copy.x3, copy.y3, cx, cy,
                                 radius, start, end, sweep, clockWise))
        return std::nullopt;
    return copy;
}

std::optional<int64_t> OffsetCircleRadius(int64_t aR0, int64_t aDp, int64_t aD) {
    // A side point exactly on the circle counts as outside, so the copy grows.
    const int64_t r = aDp >= aR0 ? aR0 + aD : aR0 - aD;
    if (r <= 0) return std::nullopt;
    return r;
}

std::optional<TOffsetBox> OffsetRectangle(int64_t aX1, int64_t aY1, int64_t aX2, int64_t aY2,
                                          int64_t aD, bool aInward) {
    // Corners given the other way round still shrink toward the box's own centre.
    const int64_t left = std::min(aX1, aX2), top = std::min(aY1, aY2);
    const int64_t width = std::llabs(aX2 - aX1), height = std::llabs(aY2 - aY1);
    const int64_t d = aInward ? aD : -aD;
    // Twice aD, because both opposite sides move in: a box 100 by 40 with aD 20 would have no
    // height left.
    if (aInward && (2 * aD >= width || 2 * aD >= height)) return std::nullopt;
    const TOffsetBox box{left + d, top + d, width - 2 * d, height - 2 * d};
    // Both sides must be 0 to refuse; a grown box of width 0 and height 10 stays valid.
    if (box.w == 0 && box.h == 0) return std::nullopt;
    return box;
}

std::optional<TOffsetRadii> OffsetEllipseRadii(int64_t aRX, int64_t aRY, int64_t aD, bool aInward) {
    if (!aInward) {
        if (aRX + aD == 0 && aRY + aD == 0) return std::nullopt;
        return TOffsetRadii{aRX + aD, aRY + aD};
    }
    // The smaller radius decides: 100 by 30 with aD 30 gives no copy.
    if (aD >= aRX || aD >= aRY) return std::nullopt;
    return TOffsetRadii{aRX - aD, aRY - aD};
}

} // namespace qdx
