#pragma once

// Where the crossing worker's shapes stand against the label's items: a quarter turn of the
// label maps every coordinate exactly, so the worker keeps the shapes and crossings it has and
// the cache maps what comes in and what goes out, instead of crossing every item again.

#include "runtime/core/records.h"
#include "runtime/editing/cross_shape.h"
#include "runtime/geometry/draw2d.h"

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <utility>

namespace qdx {

// (x, y) turned a quarter left (to (y, -x)) fTurns times, then moved by (fDX, fDY).
struct TCrossFrame {
    uint8_t fTurns = 0;
    int64_t fDX = 0, fDY = 0;

    // The label's turns: left (x, y) -> (y, aH - x), right (x, y) -> (aW - y, x), aW and aH the
    // turned label's sizes.
    static TCrossFrame Left(int64_t aH) { return {1, 0, aH}; }
    static TCrossFrame Right(int64_t aW) { return {3, aW, 0}; }

    bool Identity() const { return fTurns == 0 && fDX == 0 && fDY == 0; }

    static std::pair<int64_t, int64_t> Turned(uint8_t aTurns, int64_t aX, int64_t aY) {
        switch (aTurns & 3) {
        case 1:
            return {aY, -aX};
        case 2:
            return {-aX, -aY};
        case 3:
            return {-aY, aX};
        default:
            return {aX, aY};
        }
    }
    std::pair<int64_t, int64_t> Map(int64_t aX, int64_t aY) const {
        const auto [x, y] = Turned(fTurns, aX, aY);
        return {x + fDX, y + fDY};
    }
    TQDXPto Map(const TQDXPto& aPoint) const {
        const auto [x, y] = Map(aPoint.bX(), aPoint.bY());
        return TQDXPto::DefineBase(x, y);
    }
    // A normalised box as it stands in this frame.
    TQDXRect Map(const TQDXRect& aBox) const {
        const auto [x1, y1] = Map(aBox.Left, aBox.Top);
        const auto [x2, y2] = Map(aBox.Right, aBox.Bottom);
        return TQDXRect::Create(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                std::max(y1, y2));
    }
    // This frame, then aNext.
    TCrossFrame Then(const TCrossFrame& aNext) const {
        const auto [x, y] = Turned(aNext.fTurns, fDX, fDY);
        return {static_cast<uint8_t>((fTurns + aNext.fTurns) & 3), x + aNext.fDX, y + aNext.fDY};
    }
    TCrossFrame Inverse() const {
        const auto back = static_cast<uint8_t>((4 - fTurns) & 3);
        const auto [x, y] = Turned(back, fDX, fDY);
        return {back, -x, -y};
    }

    // The shape as it stands in this frame. Segments, centres and radii map exactly; an arc's
    // angles turn by quarter turns of floating point, as close as the arc's own angles are.
    TCrossShape Map(const TCrossShape& aShape) const {
        if (Identity()) return aShape;
        const auto [cx, cy] = Map(aShape.fCX, aShape.fCY);
        switch (aShape.fKind) {
        case TCrossKind::ckSegments: {
            std::vector<TCrossSegment> segments;
            segments.reserve(aShape.fSegments.size());
            for (const TCrossSegment& s : aShape.fSegments) {
                const auto [x1, y1] = Map(s.x1, s.y1);
                const auto [x2, y2] = Map(s.x2, s.y2);
                segments.push_back({x1, y1, x2, y2});
            }
            return TCrossShape::Segments(aShape.fID, std::move(segments));
        }
        case TCrossKind::ckCircle:
            return TCrossShape::Circle(aShape.fID, cx, cy, aShape.fR);
        case TCrossKind::ckArc: {
            // A quarter turn left takes the point at angle a (y downwards) to angle a - pi/2; the
            // turn keeps the arc's direction.
            const double by = -fTurns * (std::numbers::pi / 2);
            return TCrossShape::Arc(aShape.fID, cx, cy, aShape.fR,
                                    TDraw2D::NormalizeAngle(aShape.fStart + by),
                                    TDraw2D::NormalizeAngle(aShape.fEnd + by), aShape.fClockWise);
        }
        case TCrossKind::ckEllipse:
            return (fTurns & 1) != 0
                       ? TCrossShape::Ellipse(aShape.fID, cx, cy, aShape.fRY, aShape.fRX)
                       : TCrossShape::Ellipse(aShape.fID, cx, cy, aShape.fRX, aShape.fRY);
        }
        return aShape;
    }
};

} // namespace qdx
