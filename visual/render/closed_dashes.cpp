#include "visual/render/closed_dashes.h"

#include "visual/render/curve_ends.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qdx::vcl {

namespace {

// One piece of a subpath: a line (c1, c2 unused) or a cubic curve, from the piece before's end.
struct TPiece {
    bool curve = false;
    QPointF c1, c2, to;
};

struct TSubpath {
    QPointF from;
    std::vector<TPiece> pieces;
};

std::vector<TSubpath> Subpaths(const QPainterPath& aPath) {
    std::vector<TSubpath> subpaths;
    for (int i = 0; i < aPath.elementCount(); ++i) {
        const QPainterPath::Element e = aPath.elementAt(i);
        if (e.isMoveTo() || subpaths.empty()) {
            subpaths.push_back({e, {}});
            if (e.isMoveTo()) continue;
        }
        if (e.isCurveTo() && i + 2 < aPath.elementCount()) {
            subpaths.back().pieces.push_back(
                {true, e, aPath.elementAt(i + 1), aPath.elementAt(i + 2)});
            i += 2;
        } else {
            subpaths.back().pieces.push_back({false, {}, {}, e});
        }
    }
    return subpaths;
}

// How far the pen's dashes run on from where an outline starts before its first gap, in the
// path's units; 0 when it starts in a gap.
double FirstDash(const QPen& aPen) {
    const QList<qreal> pattern = aPen.dashPattern();
    // Qt counts dashes in the pen's widths, a width below one as one, and drops an odd last.
    const qsizetype count = pattern.size() / 2 * 2;
    const double unit = std::max<double>(aPen.widthF(), 1);
    double period = 0;
    for (qsizetype i = 0; i < count; ++i)
        period += std::max<double>(pattern[i], 0) * unit;
    if (!(period > 0)) return 0;
    double left = std::fmod(std::fmod(aPen.dashOffset() * unit, period) + period, period);
    for (qsizetype i = 0; i < count; ++i) {
        const double length = std::max<double>(pattern[i], 0) * unit;
        if (left < length) return i % 2 == 0 ? length - left : 0;
        left -= length;
    }
    return 0;
}

// Adds to aPath the start of aSubpath, aLength along it.
void RunOn(QPainterPath& aPath, const TSubpath& aSubpath, double aLength) {
    QPointF at = aSubpath.from;
    for (const TPiece& piece : aSubpath.pieces) {
        if (!piece.curve) {
            const double length = QLineF(at, piece.to).length();
            if (length >= aLength) {
                aPath.lineTo(at + (piece.to - at) * (aLength / length));
                return;
            }
            aPath.lineTo(piece.to);
            aLength -= length;
            at = piece.to;
            continue;
        }
        const TCubic curve{at, piece.c1, piece.c2, piece.to};
        const double t = curve.AtLength(aLength);
        if (t < 1) {
            const TCubic part = curve.SplitAt(t).first;
            aPath.cubicTo(part.c1, part.c2, part.p3);
            return;
        }
        aLength -= curve.Length();
        aPath.cubicTo(piece.c1, piece.c2, piece.to);
        at = piece.to;
    }
}

} // namespace

std::optional<QPainterPath> DashesJoinedAtClose(const QPainterPath& aPath, const QPen& aPen) {
    if (aPen.style() == Qt::SolidLine || aPen.style() == Qt::NoPen || aPen.isCosmetic()) return {};
    // Short of the first dash's end by a little: whatever of the pattern the run on inks lies
    // within the first dash, its caps included.
    const double runOn = FirstDash(aPen) * 0.99;
    if (!(runOn > 0)) return {};
    const std::vector<TSubpath> subpaths = Subpaths(aPath);
    const bool anyClosed = std::any_of(subpaths.begin(), subpaths.end(), [](const TSubpath& s) {
        return s.pieces.size() > 1 && s.pieces.back().to == s.from;
    });
    if (!anyClosed) return {};
    QPainterPath joined;
    joined.setFillRule(aPath.fillRule());
    for (const TSubpath& subpath : subpaths) {
        joined.moveTo(subpath.from);
        for (const TPiece& piece : subpath.pieces)
            if (piece.curve)
                joined.cubicTo(piece.c1, piece.c2, piece.to);
            else
                joined.lineTo(piece.to);
        if (subpath.pieces.size() > 1 && subpath.pieces.back().to == subpath.from)
            RunOn(joined, subpath, runOn);
    }
    return joined;
}

} // namespace qdx::vcl
