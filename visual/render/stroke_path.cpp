#include "visual/render/stroke_path.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace qdx::vcl {

namespace {

// How far, in device pixels, the outer edge of a stroked polyline may stray from the curve's.
constexpr qreal kTolerance = 0.05;
constexpr int kMaxSteps = 2048;
// Where a curve's bend is looked at.
constexpr int kSamples = 16;

struct TCubic {
    QPointF p0, p1, p2, p3;
    QPointF At(qreal t) const {
        const qreal u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
    QPointF Velocity(qreal t) const {
        const qreal u = 1 - t;
        return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
    }
    QPointF Acceleration(qreal t) const {
        return 6 * (1 - t) * (p2 - 2 * p1 + p0) + 6 * t * (p3 - 2 * p2 + p1);
    }
    qreal PolygonLength() const {
        return QLineF(p0, p1).length() + QLineF(p1, p2).length() + QLineF(p2, p3).length();
    }
    // The most its tangent turns, bounded by its control polygon's turns.
    qreal Turn() const {
        const auto turn = [](QPointF a, QPointF b) {
            if (a.isNull() || b.isNull()) return 0.0;
            return std::abs(
                std::atan2(a.x() * b.y() - a.y() * b.x(), a.x() * b.x() + a.y() * b.y()));
        };
        return turn(p1 - p0, p2 - p1) + turn(p2 - p1, p3 - p2);
    }
    // The tightest bend of its sampled points, as the radius of its circle (0 at a cusp).
    qreal TightestRadius() const {
        qreal tightest = std::numeric_limits<qreal>::infinity();
        for (int i = 0; i <= kSamples; ++i) {
            const qreal t = static_cast<qreal>(i) / kSamples;
            const QPointF v = Velocity(t), a = Acceleration(t);
            const qreal speed = std::hypot(v.x(), v.y());
            const qreal cross = std::abs(v.x() * a.y() - v.y() * a.x());
            if (cross == 0) continue;
            tightest = std::min(tightest, speed * speed * speed / cross);
        }
        return tightest;
    }
};

TCubic CubicAt(const QPainterPath& aPath, int aIndex) {
    return {aPath.elementAt(aIndex - 1), aPath.elementAt(aIndex), aPath.elementAt(aIndex + 1),
            aPath.elementAt(aIndex + 2)};
}

// Its offset by aHalf turns inside out, or near enough for Qt's stroker to go wrong: the pen's
// half width passes its tightest bend or half its control polygon's length (the stroker leaves
// a quarter circle alone up to a half width about its radius, 0.57 times that length).
bool TurnsInsideOut(qreal aHalf, qreal aLength, qreal aTightest) {
    return 2 * aHalf > aLength || aHalf > aTightest;
}
bool TurnsInsideOut(const TCubic& aCurve, qreal aHalf) {
    return TurnsInsideOut(aHalf, aCurve.PolygonLength(), aCurve.TightestRadius());
}

bool AnyTurnsInsideOut(const QPainterPath& aPath, qreal aHalf) {
    for (int i = 1; i + 2 < aPath.elementCount(); ++i)
        if (aPath.elementAt(i).type == QPainterPath::CurveToElement &&
            TurnsInsideOut(CubicAt(aPath, i), aHalf))
            return true;
    return false;
}

// Steps short enough that the outer edge of the pen around each corner between them stays within
// aTolerance of the curve's: the corner's turn a keeps it within R (1 - cos a/2) of an arc of
// radius R, the curve's reach plus half the pen.
int Steps(const TCubic& aCurve, qreal aHalf, qreal aTolerance) {
    const qreal reach = aCurve.PolygonLength() + aHalf;
    const qreal step = 2 * std::sqrt(2 * aTolerance / std::max(reach, aTolerance));
    // Even steps of the parameter are not even along the curve: twice as many.
    const qreal steps = 2 * std::ceil(aCurve.Turn() / step);
    return static_cast<int>(std::clamp<qreal>(steps, 2, kMaxSteps));
}

} // namespace

bool TurnsOvalInsideOut(const QRectF& aBox, qreal aWidth) {
    const qreal a = std::max(std::abs(aBox.width()), std::abs(aBox.height())) / 2;
    const qreal b = std::min(std::abs(aBox.width()), std::abs(aBox.height())) / 2;
    if (a <= 0) return false;
    // The oval's path is four quarters, each a curve whose control points lie kappa times the
    // radii along the tangents; it bends tightest at the ends of the long axis.
    constexpr qreal kappa = 0.5522847498;
    const qreal quarter = kappa * (a + b) + (1 - kappa) * std::hypot(a, b);
    return TurnsInsideOut(aWidth / 2, quarter, b * b / a);
}

QPainterPath StrokablePath(const QPainterPath& aPath, qreal aWidth, qreal aScale) {
    const qreal half = aWidth / 2;
    if (half <= 0 || aScale <= 0 || !AnyTurnsInsideOut(aPath, half)) return aPath;
    const qreal tolerance = kTolerance / aScale;
    QPainterPath flat;
    flat.setFillRule(aPath.fillRule());
    for (int i = 0; i < aPath.elementCount(); ++i) {
        const QPainterPath::Element e = aPath.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            flat.moveTo(e);
            break;
        case QPainterPath::LineToElement:
            flat.lineTo(e);
            break;
        case QPainterPath::CurveToElement: {
            const TCubic curve = CubicAt(aPath, i);
            const int steps = Steps(curve, half, tolerance);
            // A short first and last step leave the curve along its own tangents: a wide
            // pen's mitre at either end turns with them.
            const qreal end = 1.0 / (16 * steps);
            flat.lineTo(curve.At(end));
            for (int k = 1; k < steps; ++k)
                flat.lineTo(curve.At(static_cast<qreal>(k) / steps));
            flat.lineTo(curve.At(1 - end));
            flat.lineTo(curve.p3);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return flat;
}

QPainterPath StrokablePath(const QPainterPath& aPath, const QPen& aPen, const QPainter& aPainter) {
    if (aPen.style() == Qt::NoPen || aPen.isCosmetic()) return aPath;
    const qreal scale = std::sqrt(std::abs(aPainter.deviceTransform().determinant()));
    return StrokablePath(aPath, aPen.widthF(), scale);
}

QPainterPath StrokablePath(const QPainterPath& aPath, const QPainter& aPainter) {
    return StrokablePath(aPath, aPainter.pen(), aPainter);
}

} // namespace qdx::vcl
