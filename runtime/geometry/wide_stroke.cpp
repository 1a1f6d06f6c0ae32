#include "runtime/geometry/wide_stroke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace qdx {

namespace {

constexpr int kMaxSteps = 2048;
// Where a curve's bend is looked at.
constexpr int kSamples = 16;
// The control points of a quarter of a circle lie this many radii along its tangents.
constexpr double kKappa = 0.5522847498;

TCurvePoint operator-(TCurvePoint a, TCurvePoint b) {
    return {a.x - b.x, a.y - b.y};
}

TCurvePoint operator+(TCurvePoint a, TCurvePoint b) {
    return {a.x + b.x, a.y + b.y};
}

TCurvePoint operator*(double k, TCurvePoint a) {
    return {k * a.x, k * a.y};
}

double Length(TCurvePoint v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The distance from the origin to the segment from a to b.
double FromOrigin(TCurvePoint a, TCurvePoint b) {
    const TCurvePoint d = b - a;
    const double length2 = d.x * d.x + d.y * d.y;
    const double t = length2 > 0 ? std::clamp(-(a.x * d.x + a.y * d.y) / length2, 0.0, 1.0) : 0;
    return Length(a + t * d);
}

// A radius the curve bends nowhere tighter than, known without sampling it: its speed is at
// least three times the distance from the origin to the triangle of its control polygon's steps,
// and its acceleration at most six times the larger difference of those steps. 0 where the
// triangle holds the origin.
double LeastRadius(const TCubicCurve& c) {
    const TCurvePoint a = c.p1 - c.p0, b = c.p2 - c.p1, d = c.p3 - c.p2;
    const double most = std::max(Length(b - a), Length(d - b));
    if (most == 0) return std::numeric_limits<double>::infinity();
    const auto side = [](TCurvePoint p, TCurvePoint q) { return p.x * q.y - p.y * q.x; };
    const double s1 = side(b - a, a), s2 = side(d - b, b), s3 = side(a - d, d);
    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return 0;
    const double near = std::min({FromOrigin(a, b), FromOrigin(b, d), FromOrigin(d, a)});
    return 1.5 * near * near / most;
}

double TurnBetween(TCurvePoint a, TCurvePoint b) {
    if (Length(a) == 0 || Length(b) == 0) return 0;
    return std::abs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
}

// The pen's half width passes the curve's tightest bend, or half its control polygon's length:
// Qt's stroker leaves a quarter circle alone up to a half width about its radius, 0.57 times
// that length.
bool HalfTurnsInsideOut(double aHalf, double aLength, double aTightest) {
    return aHalf > 0 && (2 * aHalf > aLength || aHalf > aTightest);
}

// Steps short enough that the pen's outer edge around each corner between them stays within
// aTolerance of the curve's: a corner turning by a keeps it within R (1 - cos a/2) of an arc of
// radius R, the curve's reach plus half the pen.
int Steps(const TCubicCurve& aCurve, double aHalf, double aTolerance) {
    const double reach = aCurve.PolygonLength() + aHalf;
    const double step = 2 * std::sqrt(2 * aTolerance / std::max(reach, aTolerance));
    // Even steps of the parameter are not even along the curve: half as many again.
    const double steps = std::ceil(1.5 * aCurve.Turn() / step);
    return static_cast<int>(std::clamp<double>(steps, 2, kMaxSteps));
}

// A curve's length: the mean of its chord and its control polygon, which meet as it is halved,
// halved until they differ by a hundred thousandth of its polygon (the mean is then far closer).
double CurveLength(const TCubicCurve& c, int aDepth) {
    const double chord = Length(c.p3 - c.p0), polygon = c.PolygonLength();
    if (aDepth >= 24 || polygon - chord <= 1e-5 * polygon) return (chord + polygon) / 2;
    const TCurvePoint p01 = 0.5 * (c.p0 + c.p1), p12 = 0.5 * (c.p1 + c.p2),
                      p23 = 0.5 * (c.p2 + c.p3);
    const TCurvePoint p012 = 0.5 * (p01 + p12), p123 = 0.5 * (p12 + p23);
    const TCurvePoint mid = 0.5 * (p012 + p123);
    return CurveLength({c.p0, p01, p012, mid}, aDepth + 1) +
           CurveLength({mid, p123, p23, c.p3}, aDepth + 1);
}

} // namespace

TCurvePoint TCubicCurve::At(double t) const {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

double TCubicCurve::PolygonLength() const {
    return Length(p1 - p0) + Length(p2 - p1) + Length(p3 - p2);
}

double TCubicCurve::ArcLength() const {
    return CurveLength(*this, 0);
}

double TCubicCurve::Turn() const {
    return TurnBetween(p1 - p0, p2 - p1) + TurnBetween(p2 - p1, p3 - p2);
}

double TCubicCurve::TightestRadius() const {
    double tightest = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples, u = 1 - t;
        const TCurvePoint v{
            3 * (u * u * (p1.x - p0.x) + 2 * u * t * (p2.x - p1.x) + t * t * (p3.x - p2.x)),
            3 * (u * u * (p1.y - p0.y) + 2 * u * t * (p2.y - p1.y) + t * t * (p3.y - p2.y))};
        const TCurvePoint a{6 * (u * (p2.x - 2 * p1.x + p0.x) + t * (p3.x - 2 * p2.x + p1.x)),
                            6 * (u * (p2.y - 2 * p1.y + p0.y) + t * (p3.y - 2 * p2.y + p1.y))};
        const double speed = Length(v);
        const double cross = std::abs(v.x * a.y - v.y * a.x);
        if (cross > 0) tightest = std::min(tightest, speed * speed * speed / cross);
    }
    return tightest;
}

TCubicCurve QuadraticCurve(TCurvePoint aFrom, TCurvePoint aControl, TCurvePoint aTo) {
    const auto towards = [&](TCurvePoint aEnd) {
        return TCurvePoint{aEnd.x + 2.0 / 3 * (aControl.x - aEnd.x),
                           aEnd.y + 2.0 / 3 * (aControl.y - aEnd.y)};
    };
    return {aFrom, towards(aFrom), towards(aTo), aTo};
}

std::vector<TCubicCurve> OvalArc(double cx, double cy, double rx, double ry, double aStart,
                                 double aSweep) {
    std::vector<TCubicCurve> curves;
    if (!std::isfinite(aSweep) || !std::isfinite(aStart)) return curves;
    // More than a whole turn goes round once, as Qt's arcs do.
    aSweep = std::clamp(aSweep, -2 * std::numbers::pi, 2 * std::numbers::pi);
    // A quarter and the rounding of its ends is one part.
    const int parts =
        std::max(1, static_cast<int>(std::ceil(std::abs(aSweep) / (std::numbers::pi / 2) - 1e-5)));
    const double part = aSweep / parts;
    // Control points along the tangents, 4/3 tan(part/4) of the radii away.
    const double k = 4.0 / 3 * std::tan(part / 4);
    for (int i = 0; i < parts; ++i) {
        const double a = aStart + i * part, b = a + part;
        const TCurvePoint from{cx + rx * std::cos(a), cy + ry * std::sin(a)};
        const TCurvePoint to{cx + rx * std::cos(b), cy + ry * std::sin(b)};
        curves.push_back({from,
                          {from.x - k * rx * std::sin(a), from.y + k * ry * std::cos(a)},
                          {to.x + k * rx * std::sin(b), to.y - k * ry * std::cos(b)},
                          to});
    }
    return curves;
}

bool TurnsInsideOut(const TCubicCurve& aCurve, double aWidth) {
    // A curve without length draws nothing of its own.
    const double length = aCurve.PolygonLength();
    if (length == 0) return false;
    const double half = aWidth / 2;
    // Most pens are far narrower than the bends: known at once.
    if (half > 0 && 2 * half <= length && half <= LeastRadius(aCurve)) return false;
    return HalfTurnsInsideOut(half, length, aCurve.TightestRadius());
}

bool OvalTurnsInsideOut(double rx, double ry, double aWidth) {
    const double a = std::max(std::abs(rx), std::abs(ry));
    const double b = std::min(std::abs(rx), std::abs(ry));
    if (a <= 0) return false;
    // A quarter's control polygon, and the bend at the ends of the long axis.
    const double quarter = kKappa * (a + b) + (1 - kKappa) * std::hypot(a, b);
    return HalfTurnsInsideOut(aWidth / 2, quarter, b * b / a);
}

void TOutline::LineTo(TCurvePoint aTo) {
    const TCurvePoint from = End();
    parts.push_back({{from, from, aTo, aTo}, true});
}

void TOutline::CurveTo(TCurvePoint aControl1, TCurvePoint aControl2, TCurvePoint aTo) {
    parts.push_back({{End(), aControl1, aControl2, aTo}, false});
}

namespace {

using TPolygon = std::vector<TCurvePoint>;

double Dot(TCurvePoint a, TCurvePoint b) {
    return a.x * b.x + a.y * b.y;
}

double Cross(TCurvePoint a, TCurvePoint b) {
    return a.x * b.y - a.y * b.x;
}

TCurvePoint Unit(TCurvePoint v) {
    const double length = Length(v);
    return length > 0 ? (1 / length) * v : TCurvePoint{};
}

// The normal on the left of a direction.
TCurvePoint Normal(TCurvePoint d) {
    return {-d.y, d.x};
}

// The signed angle from direction a to direction b.
double SignedTurn(TCurvePoint a, TCurvePoint b) {
    return std::atan2(Cross(a, b), Dot(a, b));
}

// The half width a style's steps follow: its own, or as far as an output shows.
double StepHalf(const TStrokeStyle& aStyle) {
    return std::min(aStyle.width / 2, aStyle.reach);
}

// Appends the points after aCurve's start of a polyline that stands for it under a pen aHalf wide
// on either side: the outer edge of the pen around it stays within aTolerance of the curve's, and
// its first and last steps run aEndStep along the curve's own tangents (where the curve is long
// enough), so that a mitre at either end turns with them.
void AppendPolyline(std::vector<TCurvePoint>& aPoints, const TCubicCurve& aCurve, double aHalf,
                    double aTolerance, double aEndStep) {
    const int steps = Steps(aCurve, aHalf, aTolerance);
    // A step along the tangent at an end, off the curve by its square times half the bend; the
    // points of the curve nearer its end than half as far again are left out.
    const double step = std::min(aEndStep, aCurve.PolygonLength() / 4);
    const auto along = [step](TCurvePoint aEnd, TCurvePoint aNear, TCurvePoint aFar) {
        TCurvePoint d = aNear - aEnd;
        if (Length(d) == 0) d = aFar - aEnd;
        const double length = Length(d);
        return length == 0
                   ? aEnd
                   : TCurvePoint{aEnd.x + d.x * step / length, aEnd.y + d.y * step / length};
    };
    aPoints.push_back(along(aCurve.p0, aCurve.p1, aCurve.p2));
    for (int k = 1; k < steps; ++k) {
        const TCurvePoint p = aCurve.At(static_cast<double>(k) / steps);
        if (Length(p - aCurve.p0) > 1.5 * step && Length(p - aCurve.p3) > 1.5 * step)
            aPoints.push_back(p);
    }
    aPoints.push_back(along(aCurve.p3, aCurve.p2, aCurve.p1));
    aPoints.push_back(aCurve.p3);
}

// An arc of a circle: its points at angles a are (centre + radius (cos a, sin a)), from aStart
// over aSweep radians.
struct TArc {
    TCurvePoint centre;
    double radius = 0, start = 0, sweep = 0;

    TCurvePoint At(double a) const {
        return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }
    // Its direction at angle a.
    TCurvePoint Along(double a) const {
        const double turn = sweep < 0 ? -1 : 1;
        return {-turn * std::sin(a), turn * std::cos(a)};
    }
};

// Whether aCurve follows an arc of a circle within aTolerance, and which: a curve that stands for
// an arc, as the painters' and the items' own arcs and ovals do, is stroked as the arc.
bool AsArc(const TCubicCurve& aCurve, double aTolerance, TArc& aArc) {
    const TCurvePoint d0 = aCurve.p1 - aCurve.p0, d3 = aCurve.p3 - aCurve.p2;
    const TCurvePoint chord = aCurve.p3 - aCurve.p0;
    const double length = Length(chord);
    if (Length(d0) == 0 || Length(d3) == 0 || !(length > aTolerance)) return false;
    const TCurvePoint n0 = Normal(Unit(d0));
    const double off = Dot(chord, n0);
    // Straight, or near enough that its circle would be kilometres across its chord.
    if (std::abs(off) < 1e-6 * length) return false;
    const double signedRadius = length * length / (2 * off);
    aArc.centre = aCurve.p0 + signedRadius * n0;
    aArc.radius = std::abs(signedRadius);
    const TCurvePoint from = aCurve.p0 - aArc.centre, to = aCurve.p3 - aArc.centre;
    // The tangent at the end runs along the circle too.
    if (std::abs(Dot(Unit(d3), Unit(to))) > 1e-4) return false;
    for (const double t : {0.25, 0.5, 0.75})
        if (std::abs(Length(aCurve.At(t) - aArc.centre) - aArc.radius) > aTolerance) return false;
    aArc.start = std::atan2(from.y, from.x);
    double sweep = SignedTurn(from, to);
    if (signedRadius > 0 && sweep < 0) sweep += 2 * std::numbers::pi;
    if (signedRadius < 0 && sweep > 0) sweep -= 2 * std::numbers::pi;
    aArc.sweep = sweep;
    return std::abs(sweep) <= std::numbers::pi;
}

// A cubic's derivatives at t.
TCurvePoint Derivative(const TCubicCurve& c, double t) {
    const double u = 1 - t;
    return 3 * u * u * (c.p1 - c.p0) + 6 * u * t * (c.p2 - c.p1) + 3 * t * t * (c.p3 - c.p2);
}
TCurvePoint SecondDerivative(const TCubicCurve& c, double t) {
    return 6 * (1 - t) * (c.p2 - 2 * c.p1 + c.p0) + 6 * t * (c.p3 - 2 * c.p2 + c.p1);
}

// The left normal of a cubic at t, and how it bends there (positive turning left).
TCurvePoint NormalAt(const TCubicCurve& c, double t) {
    return Normal(Unit(Derivative(c, t)));
}
double Bend(const TCubicCurve& c, double t) {
    const TCurvePoint d = Derivative(c, t);
    const double speed = Length(d);
    return speed > 0 ? Cross(d, SecondDerivative(c, t)) / (speed * speed * speed) : 0;
}

// The halves of a cubic, by de Casteljau.
void Halve(const TCubicCurve& c, TCubicCurve& a, TCubicCurve& b) {
    const auto mid = [](TCurvePoint p, TCurvePoint q) { return 0.5 * (p + q); };
    const TCurvePoint q01 = mid(c.p0, c.p1), q12 = mid(c.p1, c.p2), q23 = mid(c.p2, c.p3);
    const TCurvePoint q012 = mid(q01, q12), q123 = mid(q12, q23), m = mid(q012, q123);
    a = {c.p0, q01, q012, m};
    b = {m, q123, q23, c.p3};
}

// Whether aOffset keeps within aTolerance of aCurve moved aBy along its normal at parameters
// aAt: each point's distance from the curve, found from the same parameter by a few steps of
// Newton's, less the offset's.
template <size_t N>
bool Follows(const TCubicCurve& aOffset, const TCubicCurve& aCurve, double aBy, double aTolerance,
             const std::array<double, N>& aAt) {
    for (const double t : aAt) {
        const TCurvePoint p = aOffset.At(t);
        double u = t;
        for (int step = 0; step < 4; ++step) {
            const TCurvePoint off = aCurve.At(u) - p, d = Derivative(aCurve, u);
            const double slope = Dot(d, d) + Dot(off, SecondDerivative(aCurve, u));
            if (!(slope > 0)) break;
            u = std::clamp(u - Dot(off, d) / slope, 0.0, 1.0);
        }
        if (!(std::abs(Length(p - aCurve.At(u)) - std::abs(aBy)) <= aTolerance)) return false;
    }
    return true;
}

// The arms along aOffset's own that take it nearest, in least squares, through points of the
// curve's offset, each matched to the parameter of its share of their chords and then to the
// parameter of the cubic's point nearest it: an offset bending unevenly (an oval's under a wide
// pen) that its middle alone does not fit. False where none are found.
bool FitArms(TCubicCurve& aOffset, const TCubicCurve& aCurve, double aBy) {
    constexpr int kPoints = 7;
    std::array<TCurvePoint, kPoints> points;
    std::array<double, kPoints> at;
    TCurvePoint before = aOffset.p0;
    double run = 0;
    for (int j = 0; j < kPoints; ++j) {
        const double t = (j + 1.0) / (kPoints + 1);
        points[j] = aCurve.At(t) + aBy * NormalAt(aCurve, t);
        run += Length(points[j] - before);
        at[j] = run;
        before = points[j];
    }
    run += Length(aOffset.p3 - before);
    if (!(run > 0)) return false;
    for (double& t : at)
        t /= run;
    const TCurvePoint t0 = aOffset.p1 - aOffset.p0, t3 = aOffset.p3 - aOffset.p2;
    TCubicCurve fitted = aOffset;
    for (int round = 0; round < 3; ++round) {
        // point = base + a B1 t0 - b B2 t3 for the arms' lengths a and b, in their own units.
        double aa = 0, ab = 0, bb = 0, ar = 0, br = 0;
        for (int j = 0; j < kPoints; ++j) {
            const double t = at[j], u = 1 - t;
            const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            const TCurvePoint base = (b0 + b1) * aOffset.p0 + (b2 + b3) * aOffset.p3;
            const TCurvePoint ta = b1 * t0, tb = -b2 * t3, r = points[j] - base;
            aa += Dot(ta, ta);
            ab += Dot(ta, tb);
            bb += Dot(tb, tb);
            ar += Dot(ta, r);
            br += Dot(tb, r);
        }
        const double det = aa * bb - ab * ab;
        if (!(std::abs(det) > 1e-12 * aa * bb)) return false;
        const double a = (ar * bb - br * ab) / det, b = (aa * br - ab * ar) / det;
        if (!(a > 0 && b > 0 && std::isfinite(a) && std::isfinite(b))) return false;
        fitted.p1 = aOffset.p0 + a * t0;
        fitted.p2 = aOffset.p3 - b * t3;
        // Each point's parameter moved to the cubic's point nearest it.
        for (int j = 0; j < kPoints; ++j) {
            const TCurvePoint off = fitted.At(at[j]) - points[j], d = Derivative(fitted, at[j]);
            const double slope = Dot(d, d) + Dot(off, SecondDerivative(fitted, at[j]));
            if (slope > 0) at[j] = std::clamp(at[j] - Dot(off, d) / slope, 0.0, 1.0);
        }
    }
    aOffset = fitted;
    return true;
}

// Appends cubics within aTolerance of aCurve moved aBy along its left normal, where that does not
// turn it inside out: each end moved, and its control arm stretched as far as the offset's
// speed is the curve's (1 - aBy times the bend); halved until the cubics follow the offset.
void AppendOffset(std::vector<TCubicCurve>& aCurves, const TCubicCurve& aCurve, double aBy,
                  double aTolerance, int aDepth = 0) {
    const TCurvePoint o0 = aCurve.p0 + aBy * NormalAt(aCurve, 0);
    const TCurvePoint o3 = aCurve.p3 + aBy * NormalAt(aCurve, 1);
    TCubicCurve offset{o0, o0 + (1 - aBy * Bend(aCurve, 0)) * (aCurve.p1 - aCurve.p0),
                       o3 + (1 - aBy * Bend(aCurve, 1)) * (aCurve.p2 - aCurve.p3), o3};
    // Arms along the same tangents that take the cubic's middle through the offset's, where
    // they are found: a quarter of an oval then goes as one cubic.
    const TCurvePoint t0 = offset.p1 - o0, t3 = o3 - offset.p2;
    const TCurvePoint middle = aCurve.At(0.5) + aBy * NormalAt(aCurve, 0.5);
    const TCurvePoint need = (8.0 / 3) * (middle - 0.5 * (o0 + o3));
    const double det = Cross(t0, -1 * t3);
    if (std::abs(det) > 1e-9 * Dot(t0, t0) + 1e-300) {
        // need = a t0 - b t3, in the arms' own lengths.
        const double a = Cross(need, -1 * t3) / det, b = Cross(t0, need) / det;
        if (a > 0 && b > 0 && std::isfinite(a) && std::isfinite(b)) {
            offset.p1 = o0 + a * t0;
            offset.p2 = o3 - b * t3;
        }
    }
    bool follows = Follows(offset, aCurve, aBy, aTolerance, std::array{0.25, 0.5, 0.75});
    if (!follows) {
        TCubicCurve fitted = offset;
        if (FitArms(fitted, aCurve, aBy) &&
            Follows(fitted, aCurve, aBy, aTolerance,
                    std::array{0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875})) {
            offset = fitted;
            follows = true;
        }
    }
    if (follows || aDepth >= 10) {
        aCurves.push_back(offset);
        return;
    }
    TCubicCurve a, b;
    Halve(aCurve, a, b);
    AppendOffset(aCurves, a, aBy, aTolerance, aDepth + 1);
    AppendOffset(aCurves, b, aBy, aTolerance, aDepth + 1);
}

// A line from a to b, an arc of a circle from a to b, or a cubic curve from a to b.
struct TPart {
    TCurvePoint a, b;
    bool arc = false;
    TArc circle;
    bool cubic = false;
    TCubicCurve curve;
    // How much longer a dash pattern runs along it than it is: a curve's straight steps, or the
    // arc that stands for it, take their share of the curve's own length, which does not depend
    // on the tolerance they follow (the screen's and a page's differ).
    double stretch = 1;
    // Whether the curve it stands a step of goes on after it: its end is no corner of the line.
    bool onward = false;

    static TPart Line(TCurvePoint a, TCurvePoint b) {
        return {a, b, false, {}, false, {}, 1, false};
    }
    static TPart Arc(TCurvePoint a, TCurvePoint b, const TArc& aArc) {
        return {a, b, true, aArc, false, {}, 1, false};
    }
    static TPart Cubic(const TCubicCurve& aCurve) {
        return {aCurve.p0, aCurve.p3, false, {}, true, aCurve, 1, false};
    }

    TCurvePoint In() const {
        return arc ? circle.Along(circle.start) : Unit((cubic ? curve.p1 : b) - a);
    }
    TCurvePoint Out() const {
        return arc ? circle.Along(circle.start + circle.sweep) : Unit(b - (cubic ? curve.p2 : a));
    }
    double Length() const {
        return arc ? circle.radius * std::abs(circle.sweep) : qdx::Length(b - a);
    }
    // Its stretch from aFrom to aTo along it, a line's or an arc's.
    TPart Between(double aFrom, double aTo) const {
        const double length = Length();
        if (!arc) return Line(a + (aFrom / length) * (b - a), a + (aTo / length) * (b - a));
        TPart part = *this;
        part.circle.start = circle.start + circle.sweep * aFrom / length;
        part.circle.sweep = circle.sweep * (aTo - aFrom) / length;
        part.a = part.circle.At(part.circle.start);
        part.b = part.circle.At(part.circle.start + part.circle.sweep);
        return part;
    }
};

// A line as the pen strokes it: lines and arcs, without parts of next to no length.
struct TRun {
    TCurvePoint start;
    std::vector<TPart> parts;
    bool closed = false;
    // The directions an open run leaves along at its ends, where they differ from its end
    // parts' (a dash cut from straight steps standing for a curve ends across the curve, not
    // across the step it was cut from).
    std::optional<TCurvePoint> startOut, endOut;
    // Of a dash that starts on a corner: the direction the line before it reaches the corner
    // in, which the dash is joined to (kDashTie).
    std::optional<TCurvePoint> joinedIn;
};

// Gives parts [aFirst, end) of aRun, which stand for aCurve, the stretch that makes them as long
// as it is along it, and marks all but the last as going on into the next.
void StandFor(TRun& aRun, size_t aFirst, const TCubicCurve& aCurve) {
    double length = 0;
    for (size_t i = aFirst; i < aRun.parts.size(); ++i) {
        length += aRun.parts[i].Length();
        aRun.parts[i].onward = i + 1 < aRun.parts.size();
    }
    if (!(length > 0)) return;
    const double stretch = aCurve.ArcLength() / length;
    for (size_t i = aFirst; i < aRun.parts.size(); ++i)
        aRun.parts[i].stretch = stretch;
}

// What an optional direction holds, or nothing: the stroke's inner loops take it by pointer.
const TCurvePoint* Given(const std::optional<TCurvePoint>& aDirection) {
    return aDirection ? &*aDirection : nullptr;
}

// aLine as lines, arcs and cubic curves. A curve that follows a circle is its arc; one with an
// arm of no length, whose end bends any way at all, goes as straight steps.
TRun RunOf(const TOutline& aLine, const TStrokeStyle& aStyle) {
    TRun run;
    run.start = aLine.start;
    // A segment of next to no length turns the joins at its ends any way at all.
    const double near = aStyle.tolerance / 100;
    TCurvePoint at = aLine.start;
    const auto line = [&](TCurvePoint aTo) {
        if (Length(aTo - at) <= near) return;
        run.parts.push_back(TPart::Line(at, aTo));
        at = aTo;
    };
    std::vector<TCurvePoint> points;
    for (const TOutlinePart& part : aLine.parts) {
        const TCubicCurve c{at, part.curve.p1, part.curve.p2, part.curve.p3};
        TArc arc;
        if (part.line || c.PolygonLength() <= near) {
            line(c.p3);
        } else if (AsArc(c, aStyle.tolerance / 4, arc)) {
            if (arc.radius * std::abs(arc.sweep) <= near) continue;
            run.parts.push_back(TPart::Arc(at, c.p3, arc));
            StandFor(run, run.parts.size() - 1, c);
            at = c.p3;
        } else if (Length(c.p1 - c.p0) > near && Length(c.p3 - c.p2) > near) {
            run.parts.push_back(TPart::Cubic(c));
            at = c.p3;
        } else {
            points.clear();
            AppendPolyline(points, c, StepHalf(aStyle), aStyle.tolerance, aStyle.endStep);
            const size_t first = run.parts.size();
            for (const TCurvePoint& p : points)
                line(p);
            StandFor(run, first, c);
        }
    }
    if (aLine.closed) {
        line(run.start);
        run.closed = !run.parts.empty();
    }
    return run;
}

// aRun with its cubic curves as straight steps.
TRun Flattened(const TRun& aRun, const TStrokeStyle& aStyle) {
    TRun run;
    run.start = aRun.start;
    run.closed = aRun.closed;
    const double near = aStyle.tolerance / 100;
    std::vector<TCurvePoint> points;
    for (const TPart& part : aRun.parts) {
        if (!part.cubic) {
            run.parts.push_back(part);
            continue;
        }
        points.clear();
        AppendPolyline(points, part.curve, StepHalf(aStyle), aStyle.tolerance, aStyle.endStep);
        const size_t first = run.parts.size();
        TCurvePoint at = part.a;
        for (const TCurvePoint& p : points) {
            if (Length(p - at) <= near) continue;
            run.parts.push_back(TPart::Line(at, p));
            at = p;
        }
        StandFor(run, first, part.curve);
    }
    return run;
}

constexpr double kRepetitionLimit = 10000;

double PatternLength(const TStrokeStyle& aStyle) {
    double pattern = 0;
    for (const double length : aStyle.dashes)
        pattern += std::max(length, 0.0);
    return pattern;
}

// A turn a mitre follows within the tolerance: straight steps standing for a curve turn less at
// each of their points, and a line that turns more has a corner there.
double SmoothTurn(const TStrokeStyle& aStyle) {
    return 2 * std::sqrt(2 * aStyle.tolerance / std::max(StepHalf(aStyle), 1e-12));
}

// Where the curve a run's straight steps stand for runs at the start and the end of each part:
// along the bisector of two parts that meet turning less than a corner does, along the part
// itself at a corner and at an open run's ends.
std::vector<std::pair<TCurvePoint, TCurvePoint>> PartTangents(const TRun& aRun, double aSmooth) {
    const size_t n = aRun.parts.size();
    const auto at = [&](size_t k) -> std::optional<TCurvePoint> {
        if (!aRun.closed && (k == 0 || k == n)) return std::nullopt;
        const TCurvePoint before = aRun.parts[(k + n - 1) % n].Out();
        const TCurvePoint after = aRun.parts[k % n].In();
        if (std::atan2(std::abs(Cross(before, after)), Dot(before, after)) > aSmooth)
            return std::nullopt;
        return Unit(before + after);
    };
    std::vector<std::pair<TCurvePoint, TCurvePoint>> tangents;
    for (size_t k = 0; k < n; ++k)
        tangents.emplace_back(at(k).value_or(aRun.parts[k].In()),
                              at(k + 1).value_or(aRun.parts[k].Out()));
    return tangents;
}

// The dashes of aRun, each an open run. A dash cut within a straight step ends across the curve
// there, its direction taken between the step's ends; round a closed run, a dash that reaches
// the end goes on into the dash the run starts with, joined there like any corner within a dash.
// A change of the pattern within kDashTie of a part's end lies on it: a dash that ends there
// takes nothing of the part after it, one that starts there is joined to the part before it
// (the close too), as the view lays a line's dashes.
std::vector<TRun> Dashes(const TRun& aRun, const TStrokeStyle& aStyle) {
    std::vector<TRun> dashes;
    const double pattern = PatternLength(aStyle);
    if (!(pattern > 0)) return dashes;
    const double tie = pattern * kDashTie;
    const auto tangents = PartTangents(aRun, SmoothTurn(aStyle));
    std::vector<double> lengths;
    for (const double length : aStyle.dashes)
        lengths.push_back(std::max(length, 0.0));
    // Where in the pattern the line starts.
    size_t index = 0;
    double left = std::fmod(std::fmod(aStyle.dashOffset, pattern) + pattern, pattern);
    while (left >= lengths[index]) {
        left -= lengths[index];
        index = (index + 1) % lengths.size();
    }
    double remaining = lengths[index] - left;
    bool on = index % 2 == 0;
    const bool startsOn = on;
    TRun dash;
    // The next dash or gap, aCarry (within the tie of 0) of the one before still to run.
    const auto next = [&](double aCarry = 0) {
        on = !on;
        index = (index + 1) % lengths.size();
        remaining = lengths[index] + aCarry;
    };
    const auto end = [&](TCurvePoint aAt) {
        if (dash.parts.empty()) dash.start = aAt;
        dashes.push_back(std::move(dash));
        dash = {};
    };
    // The direction across which a dash cut aAt along line part aPart ends.
    const auto across = [&](size_t aPart, double aAt) -> std::optional<TCurvePoint> {
        const TPart& part = aRun.parts[aPart];
        if (part.arc) return std::nullopt;
        const double f = aAt / part.Length();
        return Unit((1 - f) * tangents[aPart].first + f * tangents[aPart].second);
    };
    if (on) {
        dash.start = aRun.parts.empty() ? aRun.start : aRun.parts.front().a;
        if (aRun.closed && !tangents.empty()) dash.startOut = -1 * tangents.front().first;
    }
    for (size_t k = 0; k < aRun.parts.size(); ++k) {
        const TPart& part = aRun.parts[k];
        // Within a curve, whose steps follow the tolerance, no change is moved.
        const bool corner = k == 0 || !aRun.parts[k - 1].onward;
        while (corner && remaining <= tie) {
            if (on) {
                if (k > 0) dash.endOut = across(k - 1, aRun.parts[k - 1].Length());
                end(part.a);
            } else {
                dash.start = part.a;
                if (const auto out = across(k, 0)) dash.startOut = -1 * *out;
                if (k > 0) dash.joinedIn = aRun.parts[k - 1].Out();
            }
            next(remaining);
        }
        // Along the part the pattern runs by its stretch; its points are placed by its own length.
        const double stretch = part.stretch, length = part.Length() * stretch;
        if (length > kRepetitionLimit * pattern) {
            // As Qt's own dashes: the stretch solid, the pattern on by its length.
            if (!on) dash.start = part.a;
            dash.parts.push_back(part);
            double by = std::fmod(length, pattern);
            while (by > remaining) {
                by -= remaining;
                on = !on;
                index = (index + 1) % lengths.size();
                remaining = lengths[index];
            }
            remaining -= by;
            if (!on) end(part.b);
            continue;
        }
        double at = 0;
        const double atEnd = part.onward ? 0 : tie;
        while (length - at > remaining + atEnd) {
            const double to = at + remaining;
            const double from = at / stretch, till = to / stretch;
            if (on) {
                if (to > at) dash.parts.push_back(part.Between(from, till));
                dash.endOut = across(k, till);
                end(part.Between(till, till).a);
            } else {
                dash.start = part.Between(till, till).a;
                if (const auto out = across(k, till)) dash.startOut = -1 * *out;
            }
            at = to;
            next();
        }
        remaining -= length - at;
        if (on && length > at) dash.parts.push_back(part.Between(at / stretch, part.Length()));
    }
    if (on) {
        if (aRun.closed && !tangents.empty()) dash.endOut = tangents.back().second;
        end(aRun.parts.empty() ? aRun.start : aRun.parts.back().b);
    }
    if (aRun.closed && on && startsOn && dashes.size() > 1 && !dashes.front().parts.empty()) {
        TRun& last = dashes.back();
        last.parts.insert(last.parts.end(), dashes.front().parts.begin(),
                          dashes.front().parts.end());
        last.endOut = dashes.front().endOut;
        dashes.front() = std::move(last);
        dashes.pop_back();
    } else if (aRun.closed && !on && startsOn && remaining <= tie && !dashes.empty() &&
               !aRun.parts.empty()) {
        // A gap that ends on the close: the first dash starts there, joined to the last part.
        dashes.front().joinedIn = aRun.parts.back().Out();
    }
    return dashes;
}

// Segments at most in one piece of a smooth run: few enough that the piece's sides fold at most
// once, where its end normals cross.
constexpr size_t kPieceSegments = 8;

// A side of a half plane: the points left of the line through p along d.
struct THalfPlane {
    TCurvePoint p, d;
    double angle = 0;
};

// The corners of the polygon the half planes leave (empty when they leave none), each
// bounded, by the sort and sweep of half planes in the order of their directions.
TPolygon Intersection(std::vector<THalfPlane> aPlanes, double aNear) {
    for (THalfPlane& plane : aPlanes)
        plane.angle = std::atan2(plane.d.y, plane.d.x);
    std::sort(aPlanes.begin(), aPlanes.end(),
              [](const THalfPlane& a, const THalfPlane& b) { return a.angle < b.angle; });
    const auto out = [aNear](const THalfPlane& h, TCurvePoint r) {
        return Cross(h.d, r - h.p) < -aNear;
    };
    const auto meet = [](const THalfPlane& a, const THalfPlane& b) {
        const double t = Cross(b.p - a.p, b.d) / Cross(a.d, b.d);
        return a.p + t * a.d;
    };
    std::vector<THalfPlane> dq(aPlanes.size() + 1);
    size_t first = 0, last = 0; // dq[first, last)
    for (const THalfPlane& h : aPlanes) {
        while (last - first > 1 && out(h, meet(dq[last - 1], dq[last - 2])))
            --last;
        while (last - first > 1 && out(h, meet(dq[first], dq[first + 1])))
            ++first;
        if (last > first && std::abs(Cross(h.d, dq[last - 1].d)) < 1e-12) {
            if (Dot(h.d, dq[last - 1].d) < 0) return {};
            if (!out(h, dq[last - 1].p)) continue;
            --last;
        }
        dq[last++] = h;
    }
    while (last - first > 2 && out(dq[first], meet(dq[last - 1], dq[last - 2])))
        --last;
    while (last - first > 2 && out(dq[last - 1], meet(dq[first], dq[first + 1])))
        ++first;
    if (last - first < 3) return {};
    TPolygon corners;
    for (size_t i = first; i < last; ++i)
        corners.push_back(meet(dq[i], dq[i + 1 < last ? i + 1 : first]));
    return corners;
}

// The signed area of an outline, by its points and a few more along each curve: which way it
// turns.
double SignedArea(const TOutline& aOutline) {
    double area = 0;
    // About its start, so that an outline far from the origin keeps its figures.
    const TCurvePoint origin = aOutline.start;
    TCurvePoint from{};
    const auto add = [&](TCurvePoint to) {
        to = to - origin;
        area += Cross(from, to);
        from = to;
    };
    for (const TOutlinePart& part : aOutline.parts) {
        if (!part.line)
            for (int i = 1; i < 8; ++i)
                add(part.curve.At(i / 8.0));
        add(part.curve.p3);
    }
    add(aOutline.start);
    return area / 2;
}

TOutline ReversedOutline(const TOutline& aOutline) {
    TOutline reversed;
    reversed.closed = true;
    reversed.start = aOutline.End();
    for (size_t i = aOutline.parts.size(); i-- > 0;) {
        const TOutlinePart& part = aOutline.parts[i];
        reversed.parts.push_back(
            {{part.curve.p3, part.curve.p2, part.curve.p1, part.curve.p0}, part.line});
    }
    return reversed;
}

class TRegion {
public:
    explicit TRegion(const TStrokeStyle& aStyle)
        : fStyle(aStyle), fHalf(aStyle.width / 2), fSmooth(SmoothTurn(aStyle)) {}

    // A run, capped at its ends when open: each part's band, each join, each cap.
    void Run(const TRun& aRun) {
        if (aRun.parts.empty()) {
            Cap(aRun.start, {1, 0}, true);
            Cap(aRun.start, {-1, 0}, true);
            return;
        }
        // A dash that starts on a corner: the corner's join, as if the line before it ran on
        // into the dash (none of its band: it ends there).
        if (aRun.joinedIn) {
            const TPart& first = aRun.parts.front();
            if (std::abs(SignedTurn(*aRun.joinedIn, first.In())) > fSmooth)
                Join(first.a, *aRun.joinedIn, first.In(), HUGE_VAL, HUGE_VAL);
        }
        std::vector<TPart> parts = aRun.parts;
        bool arcs = false;
        for (const TPart& part : parts)
            arcs = arcs || part.arc;
        if (!arcs) {
            TPolygon points{parts.front().a};
            for (const TPart& part : parts)
                points.push_back(part.b);
            if (aRun.closed) points.pop_back();
            Piece(points, aRun.closed && points.size() > 2, true, Given(aRun.startOut),
                  Given(aRun.endOut));
            return;
        }
        // Round a closed run from an arc, so that no stretch of lines runs through its start.
        if (aRun.closed)
            std::rotate(parts.begin(),
                        std::find_if(parts.begin(), parts.end(),
                                     [](const TPart& aPart) { return aPart.arc; }),
                        parts.end());
        for (size_t i = 0; i < parts.size();) {
            if (parts[i].arc) {
                ArcBand(parts[i].circle);
                ++i;
            } else {
                const bool first = i == 0;
                TPolygon points{parts[i].a};
                for (; i < parts.size() && !parts[i].arc; ++i)
                    points.push_back(parts[i].b);
                const bool last = i == parts.size();
                Piece(points, false, false, first && !aRun.closed ? Given(aRun.startOut) : nullptr,
                      last && !aRun.closed ? Given(aRun.endOut) : nullptr);
            }
            if (i < parts.size() || aRun.closed) {
                const TPart& before = parts[i - 1];
                const TPart& after = parts[i % parts.size()];
                // Bands meeting along one normal, or within the tolerance of it, need no join.
                if (std::abs(SignedTurn(before.Out(), after.In())) > fSmooth)
                    Join(before.b, before.Out(), after.In(), before.Length(), after.Length());
            }
        }
        if (aRun.closed) return;
        Cap(parts.front().a, aRun.startOut.value_or(-1 * parts.front().In()), false);
        Cap(parts.back().b, aRun.endOut.value_or(parts.back().Out()), false);
    }

    // A closed run that turns one way once round, without dashes: the outline about it and,
    // turned the other way, the hole the pen leaves within it (its inside eroded by the half
    // width). False when the run is no such one.
    bool Convex(const TRun& aRun) {
        const std::vector<TPart>& parts = aRun.parts;
        const size_t n = parts.size();
        if (!aRun.closed || n < 2) return false;
        double total = 0;
        int turn = 0;
        // A turn either way that moves the pen's edge by less than a quarter of the tolerance is
        // the rounding of the points (a circle whose box is a ten-thousandth off square).
        const double slight =
            std::clamp(fStyle.tolerance / (4 * std::max(StepHalf(fStyle), 1e-12)), 1e-5, 1e-2);
        const auto along = [&turn, slight](double aTurn) {
            if (std::abs(aTurn) < slight) return true;
            const int way = aTurn > 0 ? 1 : -1;
            if (turn != 0 && way != turn) return false;
            turn = way;
            return true;
        };
        bool smooth = true;
        for (size_t i = 0; i < n; ++i) {
            const TPart& part = parts[i];
            if (part.arc) {
                if (!along(part.circle.sweep)) return false;
                total += part.circle.sweep;
            } else if (part.cubic) {
                // A control polygon that turns one way, less than half round: no inflection.
                const TCubicCurve& c = part.curve;
                const double first = SignedTurn(c.p1 - c.p0, c.p2 - c.p1);
                const double second = SignedTurn(c.p2 - c.p1, c.p3 - c.p2);
                if (!along(first) || !along(second) ||
                    std::abs(first + second) >= std::numbers::pi - 1e-9)
                    return false;
                total += SignedTurn(part.In(), part.Out());
            }
            const double corner = SignedTurn(part.Out(), parts[(i + 1) % n].In());
            if (!along(corner) || std::abs(corner) > std::numbers::pi - 1e-9) return false;
            smooth = smooth && std::abs(corner) < slight;
            total += corner;
        }
        if (turn == 0 || std::abs(std::abs(total) - 2 * std::numbers::pi) > 1e-3) return false;
        // The inside lies on the side the run turns to.
        const double out = -turn;
        // Round the outside: each arc grown by the half width, each line and curve moved out by
        // it, and at each corner the mitre within the limit or the bevel; between two lines the
        // mitre's tip stands for both their ends.
        TOutline outline;
        const double near = fStyle.tolerance / 100;
        bool begun = false;
        const auto to = [&](TCurvePoint p) {
            if (!begun) {
                outline.start = p;
                begun = true;
            } else if (Length(p - outline.End()) > near) {
                outline.LineTo(p);
            }
        };
        const auto tip = [&](size_t i, TCurvePoint& aTip) {
            const TCurvePoint d1 = parts[i].Out(), d2 = parts[(i + 1) % n].In();
            const double cosHalf = std::sqrt(std::max(0.0, (1 + Dot(d1, d2)) / 2));
            if (!(cosHalf > 0 && cosHalf * fStyle.miterLimit >= 1 && Cross(d1, d2) != 0))
                return false;
            const TCurvePoint n1 = fHalf * Normal(d1), n2 = fHalf * Normal(d2);
            aTip = parts[i].b + (out / (1 + Dot(Normal(d1), Normal(d2)))) * (n1 + n2);
            return true;
        };
        const auto lines = [&](size_t i) {
            const TPart &a = parts[i], &b = parts[(i + 1) % n];
            return !a.arc && !a.cubic && !b.arc && !b.cubic;
        };
        TCurvePoint at;
        bool joined = lines(n - 1) && tip(n - 1, at);
        if (joined) to(at);
        for (size_t i = 0; i < n; ++i) {
            const TPart& part = parts[i];
            if (!joined || part.arc || part.cubic) to(part.a + (out * fHalf) * Normal(part.In()));
            Along(outline, part, out * fHalf);
            const bool mitred = tip(i, at);
            joined = mitred && lines(i);
            if (!joined) to(part.b + (out * fHalf) * Normal(part.Out()));
            // The last corner's tip, between two lines, is where the outline began.
            if (mitred && !(joined && i + 1 == n)) to(at);
        }
        if (outline.parts.size() > 1 && outline.parts.back().line &&
            Length(outline.End() - outline.start) <= near)
            outline.parts.pop_back();
        AddOutline(std::move(outline), 1);
        if (Covered(parts)) return true;
        if (!smooth || !InnerOffset(parts, out)) Hole(parts, out);
        return true;
    }

    std::vector<TOutline> Take() { return std::move(fOutlines); }

private:
    // Appends to aOutline aPart's arc or curve moved aBy along its left normal, from where its
    // start moves to (a line's own end is the caller's).
    void Along(TOutline& aOutline, const TPart& aPart, double aBy) const {
        if (aPart.arc) {
            const TArc& arc = aPart.circle;
            // Left of an arc turning left lies its centre.
            const double r = arc.radius - (arc.sweep > 0 ? aBy : -aBy);
            for (const TCubicCurve& c :
                 OvalArc(arc.centre.x, arc.centre.y, r, r, arc.start, arc.sweep))
                aOutline.CurveTo(c.p1, c.p2, c.p3);
        } else if (aPart.cubic) {
            std::vector<TCubicCurve> curves;
            // An edge beyond what the output shows need only stay beyond it.
            const double beyond = std::abs(aBy) - fStyle.reach;
            AppendOffset(curves, aPart.curve, aBy, std::max(fStyle.tolerance, beyond / 2));
            for (const TCubicCurve& c : curves)
                aOutline.CurveTo(c.p1, c.p2, c.p3);
        } else {
            aOutline.LineTo(aPart.b + aBy * Normal(aPart.In()));
        }
    }

    // Whether the pen surely covers the inside of a closed convex run: somewhere across it, the
    // run and its control points lie within the pen's width.
    bool Covered(const std::vector<TPart>& aParts) const {
        constexpr double kC = 0.7071067811865476;
        for (const TCurvePoint d : {TCurvePoint{1, 0}, {0, 1}, {kC, kC}, {kC, -kC}}) {
            double low = std::numeric_limits<double>::infinity(), high = -low;
            const auto reach = [&](TCurvePoint p, double aBy) {
                low = std::min(low, Dot(p, d) - aBy);
                high = std::max(high, Dot(p, d) + aBy);
            };
            for (const TPart& part : aParts) {
                reach(part.a, 0);
                if (part.arc) reach(part.circle.centre, part.circle.radius);
                if (part.cubic) {
                    reach(part.curve.p1, 0);
                    reach(part.curve.p2, 0);
                }
            }
            if (high - low <= 2 * fHalf) return true;
        }
        return false;
    }

    // The hole of a smooth closed convex run that bends nowhere tighter than the half width: its
    // offset inwards, which then neither folds nor crosses itself. False for another run.
    bool InnerOffset(const std::vector<TPart>& aParts, double aOut) {
        for (const TPart& part : aParts) {
            if (part.arc && part.circle.radius <= fHalf * 1.01) return false;
            if (part.cubic && part.curve.TightestRadius() <= fHalf * 1.01) return false;
        }
        TOutline hole;
        const double by = -aOut * fHalf;
        hole.start = aParts.front().a + by * Normal(aParts.front().In());
        for (const TPart& part : aParts) {
            const TCurvePoint from = part.a + by * Normal(part.In());
            if (Length(from - hole.End()) > fStyle.tolerance / 100) hole.LineTo(from);
            Along(hole, part, by);
        }
        AddOutline(std::move(hole), -1);
        return true;
    }

    // Within a closed convex run, what lies further than the half width from it: the points
    // within every half plane its tangents bound, each moved in by the half width.
    void Hole(const std::vector<TPart>& aParts, double aOut) {
        const TArc& first = aParts.front().circle;
        const double near = fStyle.tolerance;
        bool circle = true;
        for (const TPart& part : aParts)
            circle = circle && part.arc && Length(part.circle.centre - first.centre) <= near &&
                     std::abs(part.circle.radius - first.radius) <= near;
        if (circle) {
            if (first.radius - fHalf <= near) return;
            TOutline hole;
            const double r = first.radius - fHalf;
            hole.start = {first.centre.x + r, first.centre.y};
            for (const TCubicCurve& c :
                 OvalArc(first.centre.x, first.centre.y, r, r, 0, 2 * std::numbers::pi))
                hole.CurveTo(c.p1, c.p2, c.p3);
            hole.closed = true;
            AddOutline(std::move(hole), -1);
            return;
        }
        std::vector<THalfPlane> planes;
        double extent = 0;
        const auto plane = [&](TCurvePoint aAt, TCurvePoint aAlong) {
            extent = std::max({extent, std::abs(aAt.x), std::abs(aAt.y)});
            // The inside on the left of each plane's direction.
            planes.push_back({aAt - (aOut * fHalf) * Normal(aAlong), (-aOut) * aAlong});
        };
        for (const TPart& part : aParts) {
            if (part.cubic) {
                const TCubicCurve& c = part.curve;
                const int steps = Steps(c, StepHalf(fStyle), near);
                for (int k = 0; k <= steps; ++k) {
                    const double t = static_cast<double>(k) / steps;
                    plane(c.At(t), Unit(Derivative(c, t)));
                }
                continue;
            }
            if (!part.arc) {
                plane(part.a, part.In());
                continue;
            }
            const TArc& arc = part.circle;
            const double inner = std::max(arc.radius - fHalf, near);
            const double step = std::clamp(std::sqrt(8 * near / inner), 1e-3, std::numbers::pi / 8);
            const int steps =
                std::clamp(static_cast<int>(std::ceil(std::abs(arc.sweep) / step)), 1, kMaxSteps);
            for (int k = 0; k <= steps; ++k) {
                const double a = arc.start + arc.sweep * k / steps;
                plane(arc.At(a), arc.Along(a));
            }
        }
        // A box about it all, so that no two planes the sweep meets point apart unbounded.
        extent = 2 * extent + 1;
        for (const TCurvePoint d : {TCurvePoint{1, 0}, {0, 1}, {-1, 0}, {0, -1}})
            planes.push_back({(-extent) * Normal(d), d});
        const TPolygon corners = Intersection(std::move(planes), 1e-12 * extent);
        TOutline hole;
        if (corners.size() < 3) return;
        hole.start = corners.front();
        for (size_t i = 1; i < corners.size(); ++i)
            hole.LineTo(corners[i]);
        hole.closed = true;
        if (std::abs(SignedArea(hole)) <= near * near) return;
        AddOutline(std::move(hole), -1);
    }

    // Every band, join and cap turns the same way, so that overlaps add up under the non-zero
    // rule; a hole turns the other way.
    void AddOutline(TOutline aOutline, int aWay) {
        const double area = SignedArea(aOutline);
        if (area == 0 || !std::isfinite(area)) return;
        aOutline.closed = true;
        fOutlines.push_back((area > 0) == (aWay > 0) ? std::move(aOutline)
                                                     : ReversedOutline(aOutline));
    }

    void Add(const TPolygon& aPolygon) {
        if (aPolygon.size() < 3) return;
        TOutline outline;
        outline.start = aPolygon.front();
        for (size_t i = 1; i < aPolygon.size(); ++i)
            outline.LineTo(aPolygon[i]);
        AddOutline(std::move(outline), 1);
    }

    // A circle's arc from aStart over aSweep, from aFrom (a point of its own, or the arc's start)
    // and back to it.
    void Sector(TCurvePoint aCentre, double aRadius, double aStart, double aSweep,
                const TOutline* aInner) {
        TOutline outline;
        const TArc arc{aCentre, aRadius, aStart, aSweep};
        outline.start = aInner != nullptr ? arc.At(aStart) : aCentre;
        if (aInner == nullptr) outline.LineTo(arc.At(aStart));
        for (const TCubicCurve& c : OvalArc(aCentre.x, aCentre.y, aRadius, aRadius, aStart, aSweep))
            outline.CurveTo(c.p1, c.p2, c.p3);
        if (aInner != nullptr)
            for (const TOutlinePart& part : aInner->parts) {
                if (part.line)
                    outline.LineTo(part.curve.p3);
                else
                    outline.CurveTo(part.curve.p1, part.curve.p2, part.curve.p3);
            }
        AddOutline(std::move(outline), 1);
    }

    // The band of an arc: between its circle grown and shrunk by the half width, or, where the
    // pen is wider than the circle, the sector out to the grown circle and, across the centre,
    // the one out to where the pen reaches past it.
    void ArcBand(const TArc& aArc) {
        const TCurvePoint c = aArc.centre;
        const double r = aArc.radius, end = aArc.start + aArc.sweep;
        if (r <= fHalf) {
            Sector(c, r + fHalf, aArc.start, aArc.sweep, nullptr);
            Sector(c, fHalf - r, aArc.start + std::numbers::pi, aArc.sweep, nullptr);
            return;
        }
        const double inner = r - fHalf;
        TOutline back;
        back.start = {c.x + inner * std::cos(end), c.y + inner * std::sin(end)};
        back.LineTo(back.start);
        for (const TCubicCurve& curve : OvalArc(c.x, c.y, inner, inner, end, -aArc.sweep))
            back.CurveTo(curve.p1, curve.p2, curve.p3);
        Sector(c, r + fHalf, aArc.start, aArc.sweep, &back);
    }

    // A run of distinct points, closed back to its first or with ends (capped when aCaps) that
    // lie across aStartOut and aEndOut where given, across its end segments elsewhere. It goes in
    // smooth runs between its corners: along a smooth run each point's sides lie on the bisector
    // of its two segments, where their mitre puts them, so the bands of its segments meet without
    // a join; at a corner the bands join as the pen's joins do.
    void Piece(const TPolygon& aPoints, bool aClosed, bool aCaps,
               const TCurvePoint* aStartOut = nullptr, const TCurvePoint* aEndOut = nullptr) {
        if (aClosed) aStartOut = aEndOut = nullptr;
        const size_t n = aPoints.size();
        if (n == 1) {
            if (!aCaps) return;
            Cap(aPoints[0], {1, 0}, true);
            Cap(aPoints[0], {-1, 0}, true);
            return;
        }
        const size_t segments = aClosed ? n : n - 1;
        const auto at = [&](size_t i) { return aPoints[i % n]; };
        // An open line's ends count as corners: its runs end there.
        std::vector<bool> corner(n, false);
        corner[0] = !aClosed;
        corner[n - 1] = corner[n - 1] || !aClosed;
        for (size_t i = aClosed ? 0 : 1; i < (aClosed ? n : n - 1); ++i) {
            const TCurvePoint d1 = Unit(at(i) - at(i + n - 1)), d2 = Unit(at(i + 1) - at(i));
            const double turn = std::atan2(std::abs(Cross(d1, d2)), Dot(d1, d2));
            corner[i] = turn > fSmooth;
            if (corner[i])
                Join(at(i), d1, d2, Length(at(i) - at(i + n - 1)), Length(at(i + 1) - at(i)));
        }
        // The runs between corners, counted round a closed line from its first corner; one
        // without any is one run round from point 0.
        size_t first = 0;
        while (first < n && !corner[first])
            ++first;
        if (first == n) first = 0;
        for (size_t start = first; start < first + segments;) {
            size_t end = start + 1;
            while (end < first + segments && !corner[end % n])
                ++end;
            Run(aPoints, aClosed, start, end, corner, aStartOut, aEndOut);
            start = end;
        }
        if (aClosed || !aCaps) return;
        Cap(aPoints[0], aStartOut ? *aStartOut : Unit(aPoints[0] - aPoints[1]), false);
        Cap(aPoints[n - 1], aEndOut ? *aEndOut : Unit(aPoints[n - 1] - aPoints[n - 2]), false);
    }

    // Points aFrom to aTo (counted round a closed line) of a smooth run, in pieces. A point's
    // side is where the pen's edge passes it: along the normal of its segment at a corner or an
    // open end, on the bisector at the mitre's distance elsewhere.
    void Run(const TPolygon& aPoints, bool aClosed, size_t aFrom, size_t aTo,
             const std::vector<bool>& aCorner, const TCurvePoint* aStartOut,
             const TCurvePoint* aEndOut) {
        const size_t n = aPoints.size();
        const auto at = [&](size_t i) { return aPoints[i % n]; };
        std::vector<TCurvePoint> points, sides;
        for (size_t i = aFrom; i <= aTo; ++i) {
            points.push_back(at(i));
            const bool end = aCorner[i % n] || (!aClosed && (i == 0 || i == n - 1));
            const TCurvePoint after =
                i < aTo || aClosed ? Normal(Unit(at(i + 1) - at(i))) : TCurvePoint{};
            const TCurvePoint before =
                i > aFrom || aClosed ? Normal(Unit(at(i) - at(i + n - 1))) : TCurvePoint{};
            if (aStartOut && i == 0)
                sides.push_back(fHalf * Normal(-1 * *aStartOut));
            else if (aEndOut && i == n - 1)
                sides.push_back(fHalf * Normal(*aEndOut));
            else if (end && i == aFrom)
                sides.push_back(fHalf * after);
            else if (end)
                sides.push_back(fHalf * before);
            else
                sides.push_back((fHalf / (1 + Dot(before, after))) * (before + after));
        }
        for (size_t a = 0; a + 1 < points.size(); a += kPieceSegments) {
            const size_t b = std::min(a + kPieceSegments, points.size() - 1);
            TCurvePoint left, right;
            const bool leftFolds = Folds(points, sides, a, b, 1, left);
            const bool rightFolds = Folds(points, sides, a, b, -1, right);
            if (!leftFolds && !rightFolds) {
                // Neither side folds: one band from side to side.
                TPolygon band;
                for (size_t i = a; i <= b; ++i)
                    band.push_back(points[i] + sides[i]);
                for (size_t i = b + 1; i-- > a;)
                    band.push_back(points[i] - sides[i]);
                Add(band);
                continue;
            }
            Side(points, sides, a, b, 1, leftFolds, left);
            Side(points, sides, a, b, -1, rightFolds, right);
        }
    }

    // Whether side aSide of points aA to aB folds over (the pen wider than the bend: the end
    // normals cross), and where.
    static bool Folds(const std::vector<TCurvePoint>& aPoints,
                      const std::vector<TCurvePoint>& aSides, size_t aA, size_t aB, double aSide,
                      TCurvePoint& aCross) {
        const TCurvePoint p = aPoints[aA], q = aPoints[aB];
        const TCurvePoint u = aSide * aSides[aA], v = aSide * aSides[aB], w = q - p;
        // Where p..p+u meets q..q+v, as fractions along each.
        const double det = Cross(u, v);
        if (det == 0) return false;
        const double s = Cross(w, v) / det, t = Cross(w, u) / det;
        aCross = p + s * u;
        return s > 0 && s < 1 && t > 0 && t < 1;
    }

    // One side of points aA to aB: between the line and its side, split where it folds into
    // the part before the crossing aCross and the part beyond it.
    void Side(const std::vector<TCurvePoint>& aPoints, const std::vector<TCurvePoint>& aSides,
              size_t aA, size_t aB, double aSide, bool aFolds, TCurvePoint aCross) {
        TPolygon near(aPoints.begin() + static_cast<ptrdiff_t>(aA),
                      aPoints.begin() + static_cast<ptrdiff_t>(aB) + 1);
        TPolygon far;
        for (size_t i = aB + 1; i-- > aA;)
            far.push_back(aPoints[i] + aSide * aSides[i]);
        if (aFolds) {
            near.push_back(aCross);
            far.insert(far.begin(), aCross);
            Add(near);
            Add(far);
            return;
        }
        near.insert(near.end(), far.begin(), far.end());
        Add(near);
    }

    // Between the bands meeting at v, arriving along d1 after a stretch aBefore long and leaving
    // along d2 for one aAfter long: on the outer side the mitre within the limit, else the
    // bevel; on the inner side the wedge, where the bands are too short to cover it (a pen
    // wider than the bend it follows).
    void Join(TCurvePoint v, TCurvePoint d1, TCurvePoint d2, double aBefore, double aAfter) {
        const TCurvePoint n1 = fHalf * Normal(d1), n2 = fHalf * Normal(d2);
        const double sine = std::abs(Cross(d1, d2));
        if (sine == 0 && Dot(d1, d2) > 0) return;
        // The outer side is the one the line turns away from.
        const double side = Dot(d2, Normal(d1)) > 0 ? -1 : 1;
        if (fHalf * sine > std::min(aBefore, aAfter)) Add({v, v - side * n1, v - side * n2});
        const double cosHalf = std::sqrt(std::max(0.0, (1 + Dot(d1, d2)) / 2));
        if (cosHalf == 0) return;
        if (cosHalf * fStyle.miterLimit < 1) {
            Add({v, v + side * n1, v + side * n2});
            return;
        }
        const TCurvePoint tip = v + (side / (1 + Dot(Normal(d1), Normal(d2)))) * (n1 + n2);
        Add({v, v + side * n1, tip, v + side * n2});
    }

    // The cap at end aAt of a line leaving along aOut: a round one is the pen's circle.
    void Cap(TCurvePoint aAt, TCurvePoint aOut, bool aDot) {
        const TCurvePoint side = fHalf * Normal(aOut), out = fHalf * aOut;
        switch (fStyle.cap) {
        case TStrokeStyle::TCap::tcFlat:
            return;
        case TStrokeStyle::TCap::tcSquare:
            Add({aAt + side, aAt + side + out, aAt - side + out, aAt - side});
            return;
        case TStrokeStyle::TCap::tcRound: {
            if (aDot && aOut.x < 0) return;
            TOutline circle;
            circle.start = {aAt.x + fHalf, aAt.y};
            for (const TCubicCurve& c :
                 OvalArc(aAt.x, aAt.y, fHalf, fHalf, 0, 2 * std::numbers::pi))
                circle.CurveTo(c.p1, c.p2, c.p3);
            AddOutline(std::move(circle), 1);
            return;
        }
        }
    }

    const TStrokeStyle& fStyle;
    double fHalf;
    double fSmooth;
    std::vector<TOutline> fOutlines;
};

} // namespace

double DashCount(const std::vector<TOutline>& aLines, const TStrokeStyle& aStyle) {
    const double pattern = PatternLength(aStyle);
    if (aStyle.dashes.empty() || !(pattern > 0)) return 0;
    const double perPattern = static_cast<double>((aStyle.dashes.size() + 1) / 2);
    double count = 0;
    for (const TOutline& line : aLines) {
        count += 1;
        for (const TPart& part : Flattened(RunOf(line, aStyle), aStyle).parts) {
            const double length = part.Length();
            if (length <= kRepetitionLimit * pattern)
                count += std::ceil(length / pattern) * perPattern;
        }
    }
    return count;
}

std::vector<TOutline> StrokeRegion(const std::vector<TOutline>& aLines,
                                   const TStrokeStyle& aStyle) {
    TRegion region(aStyle);
    if (!(aStyle.width > 0)) return {};
    for (const TOutline& line : aLines) {
        const TRun run = RunOf(line, aStyle);
        if (aStyle.dashes.empty()) {
            if (!region.Convex(run)) region.Run(Flattened(run, aStyle));
            continue;
        }
        for (const TRun& dash : Dashes(Flattened(run, aStyle), aStyle))
            region.Run(dash);
    }
    return region.Take();
}

} // namespace qdx
