#include "visual/render/curve_ends.h"

#include <QLineF>
#include <array>
#include <cmath>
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

// Whether a curve ending along aIn goes on smoothly into one starting along aOut: a corner, or
// no curve at all, ends it.
bool Smooth(const QPointF& aIn, const QPointF& aOut) {
    const double in = std::hypot(aIn.x(), aIn.y()), out = std::hypot(aOut.x(), aOut.y());
    if (!(in > 0) || !(out > 0)) return false;
    const double cross = aIn.x() * aOut.y() - aIn.y() * aOut.x();
    const double dot = aIn.x() * aOut.x() + aIn.y() * aOut.y();
    return dot > 0 && std::abs(cross) < 1e-3 * in * out;
}

} // namespace

QPainterPath CurveEndsInPieces(const QPainterPath& aPath, double aUnitsPerMM) {
    QPainterPath pieces;
    pieces.setFillRule(aPath.fillRule());
    const double longest = kPieces.front() * aUnitsPerMM;
    // The direction the element before ran in at its end; none after a move.
    QPointF in;
    for (int i = 0; i < aPath.elementCount(); ++i) {
        const QPainterPath::Element e = aPath.elementAt(i);
        const QPointF from = pieces.elementCount() > 0 ? pieces.currentPosition() : QPointF(e);
        TCubic curve;
        if (e.isMoveTo() || !CurveAt(aPath, i, from, curve)) {
            if (e.isMoveTo())
                pieces.moveTo(e);
            else
                pieces.lineTo(e);
            in = e.isMoveTo() ? QPointF() : QPointF(e) - from;
            continue;
        }
        i += 2;
        TCubic next;
        const bool goesOn = CurveAt(aPath, i + 1, curve.p3, next);
        const QPointF startsAlong =
            curve.c1 != curve.p0 ? curve.c1 - curve.p0 : curve.c2 - curve.p0;
        const QPointF endsAlong = curve.p3 != curve.c2 ? curve.p3 - curve.c2 : curve.p3 - curve.c1;
        const QPointF nextAlong =
            goesOn ? (next.c1 != next.p0 ? next.c1 - next.p0 : next.c2 - next.p0) : QPointF();
        const bool first = !Smooth(in, startsAlong);
        const bool last = !goesOn || !Smooth(endsAlong, nextAlong);
        in = endsAlong;
        const double length = curve.Length();
        // Too short to end in pieces: as it is.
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
