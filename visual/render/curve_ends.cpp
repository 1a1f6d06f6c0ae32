#include "visual/render/curve_ends.h"

#include <QLineF>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace qdx::vcl {

namespace {

constexpr int kSamples = 32;
// The pieces at a curve's end, in millimetres from it, largest first.
constexpr std::array<double, 3> kPieces{1.3, 0.4, 0.1};

} // namespace

QPointF TCubic::At(double t) const {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
}

std::pair<TCubic, TCubic> TCubic::SplitAt(double t) const {
    const QPointF a = p0 + t * (c1 - p0), b = c1 + t * (c2 - c1), d = c2 + t * (p3 - c2);
    const QPointF ab = a + t * (b - a), bd = b + t * (d - b);
    const QPointF at = ab + t * (bd - ab);
    return {{p0, a, ab, at}, {at, bd, d, p3}};
}

double TCubic::AtLength(double aLength) const {
    QPointF before = p0;
    for (int k = 1; k <= kSamples; ++k) {
        const QPointF here = At(static_cast<double>(k) / kSamples);
        const double step = QLineF(before, here).length();
        if (step >= aLength) return (k - 1 + (step > 0 ? aLength / step : 0)) / kSamples;
        aLength -= step;
        before = here;
    }
    return 1;
}

double TCubic::Length() const {
    double length = 0;
    QPointF before = p0;
    for (int k = 1; k <= kSamples; ++k) {
        const QPointF here = At(static_cast<double>(k) / kSamples);
        length += QLineF(before, here).length();
        before = here;
    }
    return length;
}

namespace {

// The element at aIndex as a curve from aFrom, when it is one.
bool CurveAt(const QPainterPath& aPath, int aIndex, const QPointF& aFrom, TCubic& aCurve) {
    if (aIndex < 0 || aIndex + 2 >= aPath.elementCount() || !aPath.elementAt(aIndex).isCurveTo())
        return false;
    aCurve = {aFrom, aPath.elementAt(aIndex), aPath.elementAt(aIndex + 1),
              aPath.elementAt(aIndex + 2)};
    return true;
}

// Whether a curve ending along aIn goes on smoothly into the line or curve starting along aOut,
// or one ending along aIn into it: a corner ends it, and so does the end of an open subpath.
bool Smooth(const QPointF& aIn, const QPointF& aOut) {
    const double in = std::hypot(aIn.x(), aIn.y()), out = std::hypot(aOut.x(), aOut.y());
    if (!(in > 0) || !(out > 0)) return false;
    const double cross = aIn.x() * aOut.y() - aIn.y() * aOut.x();
    const double dot = aIn.x() * aOut.x() + aIn.y() * aOut.y();
    return dot > 0 && std::abs(cross) < 1e-3 * in * out;
}

// The direction element aIndex starts along from aFrom: a line's or a curve's; none for a move,
// past the end or without length.
QPointF StartsAlong(const QPainterPath& aPath, int aIndex, const QPointF& aFrom) {
    if (aIndex < 0 || aIndex >= aPath.elementCount() || aPath.elementAt(aIndex).isMoveTo())
        return {};
    TCubic curve;
    if (!CurveAt(aPath, aIndex, aFrom, curve)) return QPointF(aPath.elementAt(aIndex)) - aFrom;
    return curve.c1 != curve.p0 ? curve.c1 - curve.p0 : curve.c2 - curve.p0;
}

// Whether two points are one but for the rounding of their figures.
bool Same(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) <=
           1e-9 * (1 + std::abs(a.x()) + std::abs(a.y()));
}

// The directions in which a closed subpath (one that ends where it starts) of aPath, starting at
// move aMove, ends and starts: where it runs on round its start. None for an open one.
std::pair<QPointF, QPointF> RoundStart(const QPainterPath& aPath, int aMove) {
    const QPointF start = aPath.elementAt(aMove);
    int last = aMove + 1;
    while (last + 1 < aPath.elementCount() && !aPath.elementAt(last + 1).isMoveTo())
        ++last;
    if (last >= aPath.elementCount() || !Same(aPath.elementAt(last), start)) return {};
    // A closing line of next to no length turns any way at all: the element before it ends.
    while (last > aMove + 1 && aPath.elementAt(last).isLineTo() &&
           Same(aPath.elementAt(last), aPath.elementAt(last - 1)))
        --last;
    const QPointF end = aPath.elementAt(last);
    QPointF endsAlong = end - QPointF(aPath.elementAt(last - 1));
    if (last - 2 > aMove && aPath.elementAt(last - 2).isCurveTo() && endsAlong.isNull())
        endsAlong = end - QPointF(aPath.elementAt(last - 2));
    return {endsAlong, StartsAlong(aPath, aMove + 1, start)};
}

} // namespace

QPainterPath CurveEndsInPieces(const QPainterPath& aPath, double aUnitsPerMM) {
    QPainterPath pieces;
    pieces.setFillRule(aPath.fillRule());
    const double longest = kPieces.front() * aUnitsPerMM;
    // The direction the element before ran in at its end; after a move, the one the subpath
    // ends in where it closes, else none. And the direction it starts in where it closes.
    QPointF in, around;
    for (int i = 0; i < aPath.elementCount(); ++i) {
        const QPainterPath::Element e = aPath.elementAt(i);
        const QPointF from = pieces.elementCount() > 0 ? pieces.currentPosition() : QPointF(e);
        TCubic curve;
        if (e.isMoveTo() || !CurveAt(aPath, i, from, curve)) {
            if (e.isMoveTo())
                pieces.moveTo(e);
            else
                pieces.lineTo(e);
            if (e.isMoveTo())
                std::tie(in, around) = RoundStart(aPath, i);
            else
                in = QPointF(e) - from;
            continue;
        }
        i += 2;
        const bool ends = i + 1 == aPath.elementCount() || aPath.elementAt(i + 1).isMoveTo();
        const QPointF startsAlong = StartsAlong(aPath, i - 2, from);
        const QPointF endsAlong = curve.p3 != curve.c2 ? curve.p3 - curve.c2 : curve.p3 - curve.c1;
        const QPointF nextAlong = ends ? around : StartsAlong(aPath, i + 1, curve.p3);
        const bool first = !Smooth(in, startsAlong);
        const bool last = !Smooth(endsAlong, nextAlong);
        in = endsAlong;
        // Without an end, or too short to end in pieces: as it is.
        const double length = first || last ? curve.Length() : 0;
        if ((!first && !last) || length <= (first && last ? 2 : 1) * 2 * longest) {
            pieces.cubicTo(curve.c1, curve.c2, curve.p3);
            continue;
        }
        std::vector<double> cuts;
        if (first)
            for (auto k = kPieces.rbegin(); k != kPieces.rend(); ++k)
                cuts.push_back(*k * aUnitsPerMM);
        if (last)
            for (const double piece : kPieces)
                cuts.push_back(length - piece * aUnitsPerMM);
        double done = 0;
        TCubic rest = curve;
        for (const double cut : cuts) {
            const auto [part, after] = rest.SplitAt(rest.AtLength(cut - done));
            pieces.cubicTo(part.c1, part.c2, part.p3);
            rest = after;
            done = cut;
        }
        pieces.cubicTo(rest.c1, rest.c2, rest.p3);
    }
    return pieces;
}

} // namespace qdx::vcl
