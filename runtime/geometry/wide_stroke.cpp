#include "runtime/geometry/wide_stroke.h"

#include <algorithm>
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

double Length(TCurvePoint v) {
    return std::hypot(v.x, v.y);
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

} // namespace

TCurvePoint TCubicCurve::At(double t) const {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

double TCubicCurve::PolygonLength() const {
    return Length(p1 - p0) + Length(p2 - p1) + Length(p3 - p2);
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
    const int parts =
        std::max(1, static_cast<int>(std::ceil(std::abs(aSweep) / (std::numbers::pi / 2) - 1e-9)));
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
    if (aCurve.PolygonLength() == 0) return false;
    return HalfTurnsInsideOut(aWidth / 2, aCurve.PolygonLength(), aCurve.TightestRadius());
}

bool OvalTurnsInsideOut(double rx, double ry, double aWidth) {
    const double a = std::max(std::abs(rx), std::abs(ry));
    const double b = std::min(std::abs(rx), std::abs(ry));
    if (a <= 0) return false;
    // A quarter's control polygon, and the bend at the ends of the long axis.
    const double quarter = kKappa * (a + b) + (1 - kKappa) * std::hypot(a, b);
    return HalfTurnsInsideOut(aWidth / 2, quarter, b * b / a);
}

void AppendPolyline(std::vector<TCurvePoint>& aPoints, const TCubicCurve& aCurve, double aWidth,
                    double aTolerance, double aEndStep) {
    const int steps = Steps(aCurve, aWidth / 2, aTolerance);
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

namespace {

using TPolygon = std::vector<TCurvePoint>;

TCurvePoint operator+(TCurvePoint a, TCurvePoint b) {
    return {a.x + b.x, a.y + b.y};
}

TCurvePoint operator*(double k, TCurvePoint a) {
    return {k * a.x, k * a.y};
}

double Dot(TCurvePoint a, TCurvePoint b) {
    return a.x * b.x + a.y * b.y;
}

TCurvePoint Unit(TCurvePoint v) {
    const double length = Length(v);
    return length > 0 ? (1 / length) * v : TCurvePoint{};
}

// The normal on the left of a direction.
TCurvePoint Normal(TCurvePoint d) {
    return {-d.y, d.x};
}

// Segments at most in one piece of a smooth run: few enough that the piece's sides fold at most
// once, where its end normals cross.
constexpr size_t kPieceSegments = 8;

// A turn a mitre follows within the tolerance: a polyline standing for a curve turns less at each
// of its points, and one that turns more is a corner.
double SmoothTurn(const TStrokeStyle& aStyle) {
    return 2 * std::sqrt(2 * aStyle.tolerance / std::max(aStyle.width / 2, 1e-12));
}

double TurnAngle(TCurvePoint d1, TCurvePoint d2) {
    return std::atan2(std::abs(d1.x * d2.y - d1.y * d2.x), Dot(d1, d2));
}

class TRegion {
public:
    TRegion(const TStrokeStyle& aStyle)
        : fStyle(aStyle), fHalf(aStyle.width / 2), fSmooth(SmoothTurn(aStyle)) {}

    // Every polygon turns the same way, so that overlaps add up under the non-zero rule.
    void Add(TPolygon aPolygon) {
        double area = 0;
        for (size_t i = 0; i < aPolygon.size(); ++i) {
            const TCurvePoint a = aPolygon[i], b = aPolygon[(i + 1) % aPolygon.size()];
            area += a.x * b.y - b.x * a.y;
        }
        if (area == 0) return;
        if (area < 0) std::reverse(aPolygon.begin(), aPolygon.end());
        fPolygons.push_back(std::move(aPolygon));
    }

    // A run of distinct points, closed back to its first or with caps at its ends. It goes in
    // smooth runs between its corners: along a smooth run each point's sides lie on the
    // bisector of its two segments, where their mitre puts them, so the bands of its segments
    // meet without a join; at a corner the bands join as the pen's joins do.
    // aEnds, for an open line: the directions its first and last points leave it along, where
    // they differ from its end segments' (a dash cut from a polyline standing for a curve ends
    // across the curve, not across the chord it was cut from).
    void Piece(const TPolygon& aPoints, bool aClosed,
               std::optional<std::pair<TCurvePoint, TCurvePoint>> aEnds = {}) {
        const size_t n = aPoints.size();
        if (n == 1) {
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
            corner[i] = TurnAngle(d1, d2) > fSmooth;
            if (corner[i]) Join(at(i + n - 1), at(i), at(i + 1));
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
            Run(aPoints, aClosed, start, end, corner, aEnds);
            start = end;
        }
        if (aClosed) return;
        Cap(aPoints[0], aEnds ? aEnds->first : Unit(aPoints[0] - aPoints[1]), false);
        Cap(aPoints[n - 1], aEnds ? aEnds->second : Unit(aPoints[n - 1] - aPoints[n - 2]), false);
    }

    std::vector<TPolygon> Take() { return std::move(fPolygons); }

private:
    // Points aFrom to aTo (counted round a closed line) of a smooth run, in pieces. A point's
    // side is where the pen's edge passes it: along the normal of its segment at a corner or an
    // open end, on the bisector at the mitre's distance elsewhere.
    void Run(const TPolygon& aPoints, bool aClosed, size_t aFrom, size_t aTo,
             const std::vector<bool>& aCorner,
             const std::optional<std::pair<TCurvePoint, TCurvePoint>>& aEnds) {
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
            // An open line's own ends lie across the directions it leaves along.
            if (aEnds && !aClosed && i == 0)
                sides.push_back(fHalf * Normal(-1 * aEnds->first));
            else if (aEnds && !aClosed && i == n - 1)
                sides.push_back(fHalf * Normal(aEnds->second));
            else if (end && i == aFrom)
                sides.push_back(fHalf * after);
            else if (end)
                sides.push_back(fHalf * before);
            else
                sides.push_back((fHalf / (1 + Dot(before, after))) * (before + after));
        }
        for (size_t a = 0; a + 1 < points.size(); a += kPieceSegments) {
            const size_t b = std::min(a + kPieceSegments, points.size() - 1);
            for (const double side : {1.0, -1.0})
                Side(points, sides, a, b, side);
        }
    }

    // One side of points aA to aB: between the line and its side, split where the side folds
    // over (the pen wider than the bend: the end normals cross) into the part before the
    // crossing and the part beyond it.
    void Side(const std::vector<TCurvePoint>& aPoints, const std::vector<TCurvePoint>& aSides,
              size_t aA, size_t aB, double aSide) {
        const TCurvePoint p = aPoints[aA], q = aPoints[aB];
        const TCurvePoint u = aSide * aSides[aA], v = aSide * aSides[aB], w = q - p;
        TPolygon near(aPoints.begin() + static_cast<ptrdiff_t>(aA),
                      aPoints.begin() + static_cast<ptrdiff_t>(aB) + 1);
        TPolygon far;
        for (size_t i = aB + 1; i-- > aA;)
            far.push_back(aPoints[i] + aSide * aSides[i]);
        // Where p..p+u meets q..q+v, as fractions along each.
        const double det = u.x * v.y - u.y * v.x;
        if (det != 0) {
            const double s = (w.x * v.y - w.y * v.x) / det, t = (w.x * u.y - w.y * u.x) / det;
            if (s > 0 && s < 1 && t > 0 && t < 1) {
                const TCurvePoint cross = p + s * u;
                near.push_back(cross);
                far.insert(far.begin(), cross);
                Add(std::move(near));
                Add(std::move(far));
                return;
            }
        }
        near.insert(near.end(), far.begin(), far.end());
        Add(std::move(near));
    }

    // Between the bands meeting at v: on the outer side the mitre within the limit, else the
    // bevel; on the inner side the wedge, where the bands are too short to cover it (a pen
    // wider than the bend it follows).
    void Join(TCurvePoint aFrom, TCurvePoint v, TCurvePoint aTo) {
        const TCurvePoint d1 = Unit(v - aFrom), d2 = Unit(aTo - v);
        const TCurvePoint n1 = fHalf * Normal(d1), n2 = fHalf * Normal(d2);
        const double sine = std::abs(d1.x * d2.y - d1.y * d2.x);
        if (sine == 0 && Dot(d1, d2) > 0) return;
        // The outer side is the one the line turns away from.
        const double side = Dot(d2, Normal(d1)) > 0 ? -1 : 1;
        if (fHalf * sine > std::min(Length(v - aFrom), Length(aTo - v)))
            Add({v, v - side * n1, v - side * n2});
        const double cosHalf = std::sqrt(std::max(0.0, (1 + Dot(d1, d2)) / 2));
        if (cosHalf == 0) return;
        if (cosHalf * fStyle.miterLimit < 1) {
            Add({v, v + side * n1, v + side * n2});
            return;
        }
        const TCurvePoint tip = v + (side / (1 + Dot(Normal(d1), Normal(d2)))) * (n1 + n2);
        Add({v, v + side * n1, tip, v + side * n2});
    }

    // The cap at end aAt of a line leaving along aOut.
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
            const double step =
                2 * std::acos(std::max(-1.0, 1 - fStyle.tolerance / std::max(fHalf, 1e-12)));
            const int steps = std::clamp(
                static_cast<int>(std::ceil(2 * std::numbers::pi / std::max(step, 1e-3))), 8, 512);
            TPolygon circle;
            for (int i = 0; i < steps; ++i) {
                const double a = 2 * std::numbers::pi * i / steps;
                circle.push_back({aAt.x + fHalf * std::cos(a), aAt.y + fHalf * std::sin(a)});
            }
            Add(std::move(circle));
            return;
        }
        }
    }

    const TStrokeStyle& fStyle;
    double fHalf;
    double fSmooth;
    std::vector<TPolygon> fPolygons;
};

// aPoints without a point that repeats the one before it (nor, closed, the first) within
// aNear: a segment of next to no length turns the joins at its ends any way at all.
TPolygon Distinct(const TPolygon& aPoints, bool aClosed, double aNear) {
    TPolygon points;
    for (const TCurvePoint& p : aPoints)
        if (points.empty() || Length(p - points.back()) > aNear) points.push_back(p);
    if (aClosed && points.size() > 1 && Length(points.back() - points.front()) <= aNear)
        points.pop_back();
    return points;
}

// A dash: an open run of points, and the directions it leaves along at its ends.
struct TDash {
    TPolygon points;
    TCurvePoint startOut, endOut;
};

// Where the curve a polyline stands for runs at each end of each of its segments: along the
// bisector of the two segments at a point where they turn less than a corner does, along the
// segment itself at a corner and at an open line's ends. aPoints ends where it starts when closed.
std::vector<std::pair<TCurvePoint, TCurvePoint>> SegmentTangents(const TPolygon& aPoints,
                                                                 bool aClosed, double aSmooth) {
    const size_t m = aPoints.size();
    std::vector<TCurvePoint> directions;
    for (size_t j = 0; j + 1 < m; ++j)
        directions.push_back(Unit(aPoints[j + 1] - aPoints[j]));
    const size_t segments = directions.size();
    // The bisector at point k, or nothing at a corner or an open end.
    const auto bisector = [&](size_t k) -> std::optional<TCurvePoint> {
        if (segments == 0) return std::nullopt;
        if (!aClosed && (k == 0 || k == segments)) return std::nullopt;
        const TCurvePoint before = directions[(k + segments - 1) % segments];
        const TCurvePoint after = directions[k % segments];
        if (TurnAngle(before, after) > aSmooth) return std::nullopt;
        return Unit(before + after);
    };
    std::vector<std::pair<TCurvePoint, TCurvePoint>> tangents;
    for (size_t j = 0; j < segments; ++j)
        tangents.emplace_back(bisector(j).value_or(directions[j]),
                              bisector(j + 1).value_or(directions[j]));
    return tangents;
}

// The dashes of aPoints (closed back to the first when aClosed). A dash cut within a segment ends
// across the curve there, its direction taken between the segment's ends.
std::vector<TDash> Dashes(TPolygon aPoints, bool aClosed, const TStrokeStyle& aStyle) {
    double pattern = 0;
    for (const double length : aStyle.dashes)
        pattern += std::max(length, 0.0);
    if (aClosed) aPoints.push_back(aPoints.front());
    std::vector<TDash> dashes;
    if (!(pattern > 0)) return dashes;
    const auto tangents = SegmentTangents(aPoints, aClosed, SmoothTurn(aStyle));
    // Where in the pattern the line starts.
    size_t index = 0;
    double left = std::fmod(std::fmod(aStyle.dashOffset, pattern) + pattern, pattern);
    while (left >= aStyle.dashes[index]) {
        left -= aStyle.dashes[index];
        index = (index + 1) % aStyle.dashes.size();
    }
    double remaining = aStyle.dashes[index] - left;
    bool on = index % 2 == 0;
    const bool startsOn = on;
    TDash dash;
    if (on && !tangents.empty()) {
        dash.points.push_back(aPoints.front());
        dash.startOut = -1 * tangents.front().first;
    }
    for (size_t i = 0; i + 1 < aPoints.size(); ++i) {
        TCurvePoint a = aPoints[i];
        const TCurvePoint b = aPoints[i + 1];
        const double full = Length(b - a);
        double length = full;
        const TCurvePoint d = Unit(b - a);
        const auto across = [&](TCurvePoint aAt) {
            const double f = full > 0 ? Length(aAt - aPoints[i]) / full : 0;
            return Unit((1 - f) * tangents[i].first + f * tangents[i].second);
        };
        while (length > remaining) {
            a = a + remaining * d;
            length -= remaining;
            dash.points.push_back(a);
            if (on) {
                dash.endOut = across(a);
                dashes.push_back(std::move(dash));
                dash = {};
            } else {
                dash.startOut = -1 * across(a);
            }
            on = !on;
            index = (index + 1) % aStyle.dashes.size();
            remaining = aStyle.dashes[index];
        }
        remaining -= length;
        if (on) dash.points.push_back(b);
    }
    if (on && !dash.points.empty()) {
        dash.endOut = tangents.back().second;
        dashes.push_back(std::move(dash));
    }
    // Round a closed line, a dash that reaches the end goes on into the dash the line starts
    // with: the corner where the line closes is joined like any corner within a dash.
    if (aClosed && on && startsOn && dashes.size() > 1) {
        TDash& last = dashes.back();
        last.points.insert(last.points.end(), dashes.front().points.begin() + 1,
                           dashes.front().points.end());
        last.endOut = dashes.front().endOut;
        dashes.front() = std::move(last);
        dashes.pop_back();
    }
    return dashes;
}

} // namespace

std::vector<std::vector<TCurvePoint>> StrokeRegion(const std::vector<TPolyline>& aLines,
                                                   const TStrokeStyle& aStyle) {
    TRegion region(aStyle);
    if (!(aStyle.width > 0)) return {};
    const double near = aStyle.tolerance / 100;
    for (const TPolyline& line : aLines) {
        const TPolygon points = Distinct(line.points, line.closed, near);
        if (points.empty()) continue;
        if (aStyle.dashes.empty()) {
            region.Piece(points, line.closed && points.size() > 2);
            continue;
        }
        for (const TDash& dash : Dashes(points, line.closed, aStyle))
            region.Piece(Distinct(dash.points, false, near), false,
                         std::make_pair(dash.startOut, dash.endOut));
    }
    return region.Take();
}

} // namespace qdx
