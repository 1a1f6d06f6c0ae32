#include "runtime/geometry/straight_cubic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qdx {

std::optional<std::vector<TLinePoint>> StraightCubic(TLinePoint p0, TLinePoint p1, TLinePoint p2,
                                                     TLinePoint p3) {
    const std::array<TLinePoint, 4> p{p0, p1, p2, p3};
    // The line's direction: toward the point farthest from the start.
    TLinePoint far = p0;
    double reach = 0;
    for (const TLinePoint& q : p) {
        const double d = std::hypot(q.x - p0.x, q.y - p0.y);
        if (d > reach) reach = d, far = q;
    }
    if (!(reach > 0)) return std::vector<TLinePoint>{p3};
    const double ux = (far.x - p0.x) / reach, uy = (far.y - p0.y) / reach;
    // Off the line by more than the precision of single floats the points may have passed
    // through, at the curve's reach and where it lies: the curve bends.
    const double near = 1e-6 * (reach + std::abs(p0.x) + std::abs(p0.y));
    std::array<double, 4> s{};
    for (size_t i = 0; i < p.size(); ++i) {
        const double dx = p[i].x - p0.x, dy = p[i].y - p0.y;
        if (std::abs(dx * uy - dy * ux) > near) return std::nullopt;
        s[i] = dx * ux + dy * uy;
    }
    // Where the speed along the line, a quadratic in t, changes its sign.
    const double a0 = s[1] - s[0], a1 = s[2] - s[1], a2 = s[3] - s[2];
    const double a = a0 - 2 * a1 + a2, b = 2 * (a1 - a0), c = a0;
    std::vector<double> turns;
    const auto turnAt = [&](double t) {
        if (t > 0 && t < 1) turns.push_back(t);
    };
    if (std::abs(a) < 1e-12 * reach) {
        if (b != 0) turnAt(-c / b);
    } else {
        const double d = b * b - 4 * a * c;
        if (d > 0) {
            const double root = std::sqrt(d);
            turnAt((-b - root) / (2 * a));
            turnAt((-b + root) / (2 * a));
        }
    }
    std::sort(turns.begin(), turns.end());
    std::vector<TLinePoint> corners;
    for (const double t : turns) {
        const double u = 1 - t;
        const double k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
        corners.push_back({u * u * u * p0.x + k1 * p1.x + k2 * p2.x + k3 * p3.x,
                           u * u * u * p0.y + k1 * p1.y + k2 * p2.y + k3 * p3.y});
    }
    corners.push_back(p3);
    return corners;
}

} // namespace qdx
