#include "visual/render/path_cut.h"

#include "runtime/geometry/wide_stroke.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace qdx::vcl {

namespace {

// A curve that still crosses the rectangle's edge after this many halvings, or whose piece is
// this small on the device, counts as its chord: it lies beyond what the rectangle's margin
// lets show.
constexpr int kMostHalvings = 48;
constexpr double kTinyPiece = 0.25;
// How far a dashed curve's lines, which measure where its dashes end, stray from it, in device
// pixels, and how near a dash's last point a point within a curve may lie, in lengths of the line
// it lies on.
constexpr double kDashFlatness = 0.05;
constexpr double kSmoothStep = 1.0 / 16;
// How far back along the line before a corner a dash that starts on the corner starts, so that
// its stroke joins the corner (kDashTie), in device pixels.
constexpr double kJoinHair = 1e-6;

// A line from p[0] to p[3], or a cubic curve through the four; d holds them on the device.
struct TSegment {
    std::array<QPointF, 4> p;
    std::array<QPointF, 4> d;
    bool curve = false;
};

struct TBox {
    double left, top, right, bottom;
    bool Finite() const {
        return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) &&
               std::isfinite(bottom);
    }
    bool Within(const QRectF& r) const {
        return left >= r.left() && right <= r.right() && top >= r.top() && bottom <= r.bottom();
    }
    bool Beyond(const QRectF& r) const {
        return right < r.left() || left > r.right() || bottom < r.top() || top > r.bottom();
    }
    double Extent() const { return std::max(right - left, bottom - top); }
};

TBox DeviceBox(const TSegment& s) {
    TBox b{s.d[0].x(), s.d[0].y(), s.d[0].x(), s.d[0].y()};
    for (int i = s.curve ? 1 : 3; i < 4; ++i) {
        b.left = std::min(b.left, s.d[i].x());
        b.right = std::max(b.right, s.d[i].x());
        b.top = std::min(b.top, s.d[i].y());
        b.bottom = std::max(b.bottom, s.d[i].y());
    }
    return b;
}

QPointF Mid(const QPointF& a, const QPointF& b) {
    return (a + b) / 2;
}

// The two halves of a cubic's four points, by de Casteljau.
void HalvePoints(const std::array<QPointF, 4>& q, std::array<QPointF, 4>& a,
                 std::array<QPointF, 4>& b) {
    const QPointF q01 = Mid(q[0], q[1]), q12 = Mid(q[1], q[2]), q23 = Mid(q[2], q[3]);
    const QPointF q012 = Mid(q01, q12), q123 = Mid(q12, q23);
    const QPointF m = Mid(q012, q123);
    a = {q[0], q01, q012, m};
    b = {m, q123, q23, q[3]};
}

void Halve(const TSegment& s, TSegment& a, TSegment& b) {
    HalvePoints(s.p, a.p, b.p);
    HalvePoints(s.d, a.d, b.d);
    a.curve = b.curve = true;
}

TSegment Chord(const TSegment& s) {
    TSegment c = s;
    c.curve = false;
    return c;
}

double Distance(const QPointF& a, const QPointF& b) {
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// A cubic's length: the mean of its chord and its control polygon, which meet as it is halved,
// halved until they differ by a hundredth of a device pixel.
double CurveLength(const TSegment& s, bool aOnDevice, int aDepth = 0) {
    const auto polygon = [](const std::array<QPointF, 4>& q) {
        return Distance(q[0], q[1]) + Distance(q[1], q[2]) + Distance(q[2], q[3]);
    };
    if (aDepth >= 24 || polygon(s.d) - Distance(s.d[0], s.d[3]) <= 0.01) {
        const std::array<QPointF, 4>& q = aOnDevice ? s.d : s.p;
        return (Distance(q[0], q[3]) + polygon(q)) / 2;
    }
    TSegment a, b;
    Halve(s, a, b);
    return CurveLength(a, aOnDevice, aDepth + 1) + CurveLength(b, aOnDevice, aDepth + 1);
}

double Length(const TSegment& s, bool aOnDevice) {
    if (s.curve) return CurveLength(s, aOnDevice);
    return aOnDevice ? Distance(s.d[0], s.d[3]) : Distance(s.p[0], s.p[3]);
}

QPointF Along(const QPointF& a, const QPointF& b, double t) {
    return a + t * (b - a);
}

// The part [t0, t1] of the line from a to b within r (Liang and Barsky); false when none is.
bool ClipLine(const QPointF& a, const QPointF& b, const QRectF& r, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 < t1;
}

// Calls aVisit for each line and curve of the subpath of elements [aFrom, aTo), with its points
// on the device.
template <class TVisit>
void Segments(const QPainterPath& aPath, int aFrom, int aTo, const QTransform& aToDevice,
              TVisit aVisit) {
    QPointF at = aPath.elementAt(aFrom);
    for (int i = aFrom + 1; i < aTo;) {
        TSegment s;
        s.p[0] = at;
        if (aPath.elementAt(i).type == QPainterPath::CurveToElement && i + 2 < aTo) {
            s.curve = true;
            s.p[1] = aPath.elementAt(i);
            s.p[2] = aPath.elementAt(i + 1);
            s.p[3] = aPath.elementAt(i + 2);
            i += 3;
        } else {
            s.p[3] = aPath.elementAt(i);
            s.p[1] = s.p[0];
            s.p[2] = s.p[3];
            ++i;
        }
        for (int k = 0; k < 4; ++k)
            s.d[k] = aToDevice.map(s.p[k]);
        aVisit(s);
        at = s.p[3];
    }
}

// Calls aSubpath(from, to) for the elements of each subpath.
template <class TSubpath> void Subpaths(const QPainterPath& aPath, TSubpath aSubpath) {
    const int count = aPath.elementCount();
    int from = 0;
    while (from < count) {
        int to = from + 1;
        while (to < count && aPath.elementAt(to).type != QPainterPath::MoveToElement)
            ++to;
        aSubpath(from, to);
        from = to;
    }
}

// Walks an outline segment by segment, keeping the stretches within the area as pieces.
class TOutlineCut {
public:
    TOutlineCut(const TCutArea& aArea, bool aDashed) : fArea(aArea), fDashed(aDashed) {}

    void Subpath(const QPainterPath& aPath, int aFrom, int aTo) {
        const std::size_t first = fPieces.size();
        fAlong = 0;
        fOpen = false;
        Segments(aPath, aFrom, aTo, fArea.toDevice, [this](const TSegment& s) { Visit(s, 0); });
        const QPointF start = aPath.elementAt(aFrom);
        const bool closed = aTo - aFrom > 1 && QPointF(aPath.elementAt(aTo - 1)) == start;
        if (!closed || !fOpen || fPieces.size() == first) return;
        TCutPiece& head = fPieces[first];
        if (QPointF(head.path.elementAt(0)) != start) return;
        if (fDashed) {
            // A line to its own start closes nothing; a cosmetic pen's dashes end where the
            // engine's own do.
            if (aTo - aFrom > 2 && head.start == 0 && !fArea.deviceLengths)
                head.opens = fPieces.back().closes = true;
            return;
        }
        // A closed subpath cut elsewhere: its stroke joins its end to its start, which the last
        // piece carries on into the first.
        if (fPieces.size() - first < 2) return;
        QPainterPath joined = fPieces.back().path;
        for (int i = 1; i < head.path.elementCount();) {
            if (head.path.elementAt(i).type == QPainterPath::CurveToElement) {
                joined.cubicTo(head.path.elementAt(i), head.path.elementAt(i + 1),
                               head.path.elementAt(i + 2));
                i += 3;
            } else {
                joined.lineTo(head.path.elementAt(i));
                ++i;
            }
        }
        head = {joined, fPieces.back().start};
        fPieces.pop_back();
    }

    std::vector<TCutPiece> Pieces() { return std::move(fPieces); }

private:
    void Visit(const TSegment& s, int aDepth) {
        const TBox box = DeviceBox(s);
        if (!box.Finite() || box.Beyond(fArea.keep)) return Skip(s);
        if (box.Within(fArea.keep)) return Keep(s);
        if (!s.curve) {
            double t0, t1;
            if (ClipLine(s.d[0], s.d[3], fArea.keep, t0, t1))
                KeepPart(s, t0, t1);
            else
                Skip(s);
            return;
        }
        if (aDepth >= kMostHalvings || box.Extent() <= kTinyPiece) return Visit(Chord(s), aDepth);
        TSegment a, b;
        Halve(s, a, b);
        Visit(a, aDepth + 1);
        Visit(b, aDepth + 1);
    }

    // Only a dashed outline needs to know how far along its pieces start.
    double Measured(const TSegment& s) const {
        return fDashed ? Length(s, fArea.deviceLengths) : 0;
    }

    void Begin(const QPointF& aAt, double aStart) {
        fPieces.push_back({QPainterPath(aAt), aStart});
        fOpen = true;
    }

    void Keep(const TSegment& s) {
        if (!fOpen) Begin(s.p[0], fAlong);
        QPainterPath& path = fPieces.back().path;
        if (s.curve)
            path.cubicTo(s.p[1], s.p[2], s.p[3]);
        else
            path.lineTo(s.p[3]);
        fAlong += Measured(s);
    }

    void KeepPart(const TSegment& s, double t0, double t1) {
        const double length = Measured(s);
        if (t0 > 0 || !fOpen)
            Begin(t0 > 0 ? Along(s.p[0], s.p[3], t0) : s.p[0], fAlong + t0 * length);
        fPieces.back().path.lineTo(t1 < 1 ? Along(s.p[0], s.p[3], t1) : s.p[3]);
        fOpen = t1 >= 1;
        fAlong += length;
    }

    void Skip(const TSegment& s) {
        fOpen = false;
        fAlong += Measured(s);
    }

    const TCutArea& fArea;
    const bool fDashed;
    std::vector<TCutPiece> fPieces;
    double fAlong = 0;
    bool fOpen = false;
};

// A corner of a region's outline and the edge that leaves it for the next corner: a line, or a
// curve through c1 and c2, which lies wholly within the area.
struct TCorner {
    TCorner(const QPointF& aP, const QPointF& aD) : p(aP), d(aD) {}
    QPointF p, d;
    bool curve = false;
    QPointF c1, c2;
};
using TRing = std::vector<TCorner>;

// The corners of one subpath, its curves within the area kept and the others as their chords
// (a curve beyond one side of the area leaves its chord beyond it too); the ring closes back to
// its first corner.
void AddRingEdges(const TSegment& s, const QRectF& aKeep, TRing& aRing, int aDepth = 0) {
    const TBox box = DeviceBox(s);
    if (s.curve && box.Finite() && !box.Within(aKeep) && !box.Beyond(aKeep) &&
        aDepth < kMostHalvings && box.Extent() > kTinyPiece) {
        TSegment a, b;
        Halve(s, a, b);
        AddRingEdges(a, aKeep, aRing, aDepth + 1);
        AddRingEdges(b, aKeep, aRing, aDepth + 1);
        return;
    }
    TCorner corner(s.p[0], s.d[0]);
    if (s.curve && box.Within(aKeep)) {
        corner.curve = true;
        corner.c1 = s.p[1];
        corner.c2 = s.p[2];
    }
    aRing.push_back(corner);
}

// How far a device point lies within side aSide of r (left, right, top, bottom): negative
// beyond it.
double Inside(const QPointF& d, const QRectF& r, int aSide) {
    switch (aSide) {
    case 0:
        return d.x() - r.left();
    case 1:
        return r.right() - d.x();
    case 2:
        return d.y() - r.top();
    default:
        return r.bottom() - d.y();
    }
}

// The ring cut by one side of r (Sutherland and Hodgman): what lies beyond the side goes, and
// the ring runs along the side between where it leaves and comes back.
TRing CutRing(const TRing& aRing, const QRectF& r, int aSide) {
    TRing cut;
    const std::size_t n = aRing.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TCorner& from = aRing[i];
        const TCorner& to = aRing[(i + 1) % n];
        const double a = Inside(from.d, r, aSide), b = Inside(to.d, r, aSide);
        if (a >= 0) cut.push_back(from);
        if ((a >= 0) == (b >= 0)) continue;
        // Only a line crosses a side: curves lie within the area.
        const double t = a / (a - b);
        TCorner crossing(Along(from.p, to.p, t), Along(from.d, to.d, t));
        if (a >= 0) cut.back().curve = false;
        cut.push_back(crossing);
    }
    return cut;
}

// Whether three corners of a ring lie along one side of r, joined by lines: the middle one adds
// nothing the fill could show.
bool AlongOneSide(const TCorner& a, const TCorner& b, const TCorner& c, const QRectF& r) {
    if (a.curve || b.curve) return false;
    const double xs[2] = {r.left(), r.right()}, ys[2] = {r.top(), r.bottom()};
    for (const double x : xs)
        if (a.d.x() == x && b.d.x() == x && c.d.x() == x) return true;
    for (const double y : ys)
        if (a.d.y() == y && b.d.y() == y && c.d.y() == y) return true;
    return false;
}

// The ring without the corners the cuts left along r's sides between two others there: a ring
// that runs round far beyond the area leaves one corner on a side for each of its own (tens of
// thousands for the region of a pen kilometres wide), over which the engine's fill crawls.
void DropCornersAlongSides(TRing& aRing, const QRectF& r) {
    TRing kept;
    kept.reserve(aRing.size());
    for (const TCorner& corner : aRing) {
        while (kept.size() >= 2 && AlongOneSide(kept[kept.size() - 2], kept.back(), corner, r))
            kept.pop_back();
        kept.push_back(corner);
    }
    // Round the close: the last corners and the first ones.
    std::size_t first = 0;
    bool dropped = true;
    while (dropped && kept.size() - first >= 3) {
        dropped = false;
        if (AlongOneSide(kept[kept.size() - 2], kept.back(), kept[first], r)) {
            kept.pop_back();
            dropped = true;
        } else if (AlongOneSide(kept.back(), kept[first], kept[first + 1], r)) {
            ++first;
            dropped = true;
        }
    }
    aRing.assign(kept.begin() + static_cast<std::ptrdiff_t>(first), kept.end());
}

// Twice the area a ring encloses on the device, signed by the way it turns.
double TwiceArea(const TRing& aRing) {
    double twice = 0;
    const std::size_t n = aRing.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& a = aRing[i].d;
        const QPointF& b = aRing[(i + 1) % n].d;
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return twice;
}

// Which way a ring turns (1 or -1) by its corners and its curves' control points, in the painter's
// units, turned to the device's way by aSign; 0 for a ring of less than aSmall there, whose way
// no fill could show.
int Turning(const TRing& aRing, double aSign, double aSmall) {
    double twice = 0;
    const auto add = [&](const QPointF& a, const QPointF& b) {
        twice += a.x() * b.y() - b.x() * a.y();
    };
    const std::size_t n = aRing.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TCorner& from = aRing[i];
        const QPointF& to = aRing[(i + 1) % n].p;
        if (from.curve) {
            add(from.p, from.c1);
            add(from.c1, from.c2);
            add(from.c2, to);
        } else {
            add(from.p, to);
        }
    }
    if (!(std::abs(twice) >= aSmall)) return 0;
    return twice * aSign > 0 ? 1 : -1;
}

// Whether a ring cut to r runs along r's sides alone, once round: it holds all of r.
bool HoldsArea(const TRing& aRing, const QRectF& r) {
    const auto side = [&](const QPointF& a, const QPointF& b) {
        return (a.x() == b.x() && (a.x() == r.left() || a.x() == r.right())) ||
               (a.y() == b.y() && (a.y() == r.top() || a.y() == r.bottom()));
    };
    const std::size_t n = aRing.size();
    for (std::size_t i = 0; i < n; ++i)
        if (aRing[i].curve || !side(aRing[i].d, aRing[(i + 1) % n].d)) return false;
    const double whole = 2 * r.width() * r.height();
    return whole > 0 && std::abs(std::abs(TwiceArea(aRing)) - whole) <= 1e-9 * whole;
}

// A line of an outline as the dashes walk it: a line of the outline, or a flat piece of one of its
// curves (within), which ends where the next piece goes on (smoothEnd) or where the curve ends.
struct TWalkLine {
    TSegment line;
    bool within = false, smoothEnd = false;
    // How far the pattern runs along it: a flat piece takes its share of its curve's own length.
    double length = 0;
    // A stretch of a curve whose dashes cannot show: the pattern runs on along it, laying none.
    bool hidden = false;
};

// A stretch of a line, in the pattern's units from its start, where its dashes may show.
struct TSpan {
    double from = 0, to = 0;
};

// How far across its line a piece's turn may move the corner of a dash's flat end that lies
// on it, in device pixels: the end lies across the line, not across the curve. Under a pen
// thousands of pixels wide a piece half a pixel long is not split again: the turn would split a
// curve into tens of thousands of lines, and a stroke of lines that turn so little bulges at
// their joins by more than that turn moves the end.
constexpr double kDashEndTurn = 0.25;
constexpr double kShortestFlat = 0.5;
constexpr double kWideHalf = 1024;

// How far a piece of a cubic turns, in radians: between the directions it leaves and reaches its
// ends in (its control points' where they differ from the ends).
double Turn(const std::array<QPointF, 4>& q) {
    const QPointF from = q[1] != q[0] ? q[1] - q[0] : q[2] - q[0];
    const QPointF to = q[3] != q[2] ? q[3] - q[2] : q[3] - q[1];
    return std::abs(
        std::atan2(from.x() * to.y() - from.y() * to.x(), from.x() * to.x() + from.y() * to.y()));
}

// Adds the lines a cubic's flat pieces make, each within aTolerance on the device of the chord
// that stands for it, and turning so little that a dash's end across it lies within kDashEndTurn
// of the end across the curve under a pen aHalf device pixels wide on either side; aLast: s ends
// where its curve does.
void AddFlattened(const TSegment& s, double aTolerance, double aHalf,
                  std::vector<TWalkLine>& aLines, bool aLast = true, int aDepth = 0) {
    const auto off = [&](const QPointF& c) {
        const QPointF chord = s.d[3] - s.d[0];
        const double length = std::hypot(chord.x(), chord.y());
        const QPointF v = c - s.d[0];
        return length > 0 ? std::abs(chord.x() * v.y() - chord.y() * v.x()) / length
                          : std::hypot(v.x(), v.y());
    };
    const double polygon =
        Distance(s.d[0], s.d[1]) + Distance(s.d[1], s.d[2]) + Distance(s.d[2], s.d[3]);
    if (aDepth >= 16 || (polygon <= kShortestFlat && aHalf > kWideHalf) ||
        (std::max(off(s.d[1]), off(s.d[2])) <= aTolerance && Turn(s.d) * aHalf <= kDashEndTurn)) {
        aLines.push_back({Chord(s), true, !aLast});
        return;
    }
    TSegment a, b;
    Halve(s, a, b);
    AddFlattened(a, aTolerance, aHalf, aLines, false, aDepth + 1);
    AddFlattened(b, aTolerance, aHalf, aLines, aLast, aDepth + 1);
}

// Whether a dash through aPoints, on the device, may ink within the area.
bool DashShows(const QPolygonF& aPoints, const TDashInk& aInk) {
    if (aInk.shown.isEmpty()) return true;
    if (aPoints.size() != 2 || aPoints[0] == aPoints[1]) {
        const double by = aInk.join;
        return Meet(aPoints.boundingRect().adjusted(-by, -by, by, by), aInk.shown);
    }
    // The rectangle the stroke of a straight dash covers and the area apart on one of their
    // axes: along the dash, across it, or either of the area's.
    const QPointF a = aPoints[0], b = aPoints[1];
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF along = (b - a) / length, across(-along.y(), along.x());
    const QPointF corners[4] = {aInk.shown.topLeft(), aInk.shown.topRight(),
                                aInk.shown.bottomLeft(), aInk.shown.bottomRight()};
    const auto apart = [&](const QPointF& aAxis, double aFrom, double aTo) {
        double low = std::numeric_limits<double>::max(), high = -low;
        for (const QPointF& corner : corners) {
            const QPointF v = corner - a;
            const double at = v.x() * aAxis.x() + v.y() * aAxis.y();
            low = std::min(low, at);
            high = std::max(high, at);
        }
        return high < aFrom || low > aTo;
    };
    if (apart(along, -aInk.cap, length + aInk.cap) || apart(across, -aInk.half, aInk.half))
        return false;
    const double by = aInk.half + aInk.cap;
    return Meet(aPoints.boundingRect().adjusted(-by, -by, by, by), aInk.shown);
}

// Walks the pattern along an outline's lines, adding the dashes whose ink may show to a path.
class TDashWalk {
public:
    TDashWalk(const TDashes& aDashes, const TDashInk& aInk, bool aForFile, QPainterPath& aOut,
              bool aWatchCover = false)
        : fDashes(aDashes), fInk(aInk), fForFile(aForFile), fWatchCover(aWatchCover), fOut(aOut) {
        for (const double length : aDashes.lengths)
            fPattern += length;
        fTie = fPattern * kDashTie;
    }
    bool Draws() const { return fPattern > 0 && fDashes.lengths.size() >= 2; }
    // Whether a dash laid holds all the area the ink may show in (StrokeHoldsArea).
    bool Covered() const { return fCovered; }
    // The dashes and gaps walked one by one.
    uint64_t Steps() const { return fSteps; }

    // Starts at aAt (aOn on the device), aAlong into the outline; aOpens: where a closed
    // subpath starts, whose first dash waits for the dash that runs into its close (Close).
    void Start(const QPointF& aAt, const QPointF& aOn, double aAlong, bool aOpens = false) {
        End();
        if (aOpens) fHeld = {};
        double phase = std::fmod(fDashes.offset + aAlong, fPattern);
        if (phase < 0) phase += fPattern;
        fIndex = 0;
        while (phase >= fDashes.lengths[fIndex]) {
            phase -= fDashes.lengths[fIndex];
            fIndex = (fIndex + 1) % fDashes.lengths.size();
        }
        fLeft = fDashes.lengths[fIndex] - phase;
        fHolding = aOpens && On();
        fLastLength = 0;
        fLastWithin = false;
        if (On()) Begin(aAt, aOn);
    }

    // Where the closed subpath started ends: the dash that runs into it goes on into the first
    // dash, held since; the first dash that never ended is the whole subpath, closed.
    void Close() {
        if (fHolding) {
            fHolding = false;
            fDash.closed = true;
        } else if (!fHeld.points.isEmpty() && On() && !fDash.points.isEmpty()) {
            fDash.points.append(fHeld.points.mid(1));
            fDash.onDevice.append(fHeld.onDevice.mid(1));
        } else if (!fHeld.points.isEmpty()) {
            End();
            // A gap that ends on the close: the first dash starts there, joined as any dash
            // that starts on a corner.
            if (fLeft <= fTie && fLastLength > 0) {
                JoinedBegin(fHeld.points.front(), fHeld.onDevice.front());
                fDash.points.append(fHeld.points.mid(1));
                fDash.onDevice.append(fHeld.onDevice.mid(1));
            } else {
                fDash = fHeld;
            }
        }
        fHeld = {};
        End();
    }

    // The line aLine, aLength long, its dashes laid only along aShown where that holds any
    // stretches (the rest: the pattern runs on, in closed form).
    void Line(const TWalkLine& aLine, double aLength, const std::vector<TSpan>& aShown = {}) {
        const TSegment& s = aLine.line;
        if (aLine.hidden) {
            Skip(aLength);
            fLast = s;
            fLastLength = aLength;
            fLastWithin = aLine.smoothEnd;
            return;
        }
        // A change of the pattern within a hair of the outline's corner (or joint) where the
        // line starts lies on it: a dash that ends there takes nothing of this line (no join
        // with it), one that starts there joins it to the line before (JoinedBegin); the next
        // change stays where the pattern puts it. Within a curve, whose flat pieces follow the
        // device's pixels, no change is moved.
        while (!fLastWithin && fLeft <= fTie) {
            if (!On()) {
                End();
                JoinedBegin(s.p[0], s.d[0]);
            }
            Next(fLeft);
        }
        if (aLength > 10000 * fPattern) {
            // As Qt's own dashes: the line solid, the pattern on by its length.
            if (!On()) {
                End();
                Begin(s.p[0], s.d[0]);
            }
            To(aLine, 1);
            Advance(std::fmod(aLength, fPattern));
            return;
        }
        if (aShown.empty()) {
            Walk(aLine, aLength, 0, aLength);
        } else {
            double at = 0;
            for (const TSpan& span : aShown) {
                if (span.from > at) {
                    Skip(span.from - at);
                    at = span.from;
                    if (On()) {
                        const double u = at / aLength;
                        Begin(Along(s.p[0], s.p[3], u), Along(s.d[0], s.d[3], u));
                    }
                }
                Walk(aLine, aLength, at, span.to);
                at = span.to;
            }
            if (at < aLength) Skip(aLength - at);
        }
        fLast = s;
        fLastLength = aLength;
        fLastWithin = aLine.smoothEnd;
    }

    // Lays the pattern along aLine (aLength long) from aFrom to aTo. A change within a hair of the
    // line's end lies on the next line's start, or on the close.
    void Walk(const TWalkLine& aLine, double aLength, double aFrom, double aTo) {
        const TSegment& s = aLine.line;
        double at = aFrom;
        const double tie = aLine.smoothEnd || aTo < aLength ? 0 : fTie;
        while (!fCovered && aTo - at > fLeft + tie) {
            ++fSteps;
            at += fLeft;
            const double u = at / aLength;
            if (On()) {
                To(aLine, u);
            } else {
                End();
                Begin(Along(s.p[0], s.p[3], u), Along(s.d[0], s.d[3], u));
            }
            Next();
        }
        fLeft -= aTo - at;
        if (On()) To(aLine, aTo >= aLength ? 1 : aTo / aLength);
    }

    // Runs the pattern aBy on where nothing of it can show: the dash under way ends there, and
    // a closed subpath's first dash, if still under way, is no longer held for its close.
    void Skip(double aBy) {
        End();
        fHolding = false;
        Advance(aBy);
    }

    // The last dash laid, when its ink may show.
    void End() {
        if (fHolding && fDash.points.size() >= 2) {
            fHolding = false;
            fHeld = fDash;
            fDash = {};
        }
        if (fDash.points.size() >= 2 && DashShows(fDash.onDevice, fInk)) {
            if (fWatchCover && StrokeHoldsArea(fDash.onDevice, fInk)) fCovered = true;
            fOut.moveTo(fDash.points.front());
            for (qsizetype i = 1; i < fDash.points.size(); ++i)
                fOut.lineTo(fDash.points[i]);
            if (fDash.closed) fOut.closeSubpath();
        }
        fDash = {};
    }

private:
    struct TDash {
        QPolygonF points, onDevice;
        bool closed = false;
    };

    bool On() const { return fIndex % 2 == 0; }
    void Begin(const QPointF& aAt, const QPointF& aOn) {
        fDash = {};
        fDash.points.append(aAt);
        fDash.onDevice.append(aOn);
        fLastSmooth = false;
    }
    // A dash that starts where the line walked last ends (aAt): it starts a hair back along that
    // line, so that its stroke joins the corner there as the readers of an SVG join a dash that
    // starts on a corner (a dash that ends on one they leave unjoined, as here). The hair is a
    // millionth of a device pixel, which no reader inks beside the join.
    void JoinedBegin(const QPointF& aAt, const QPointF& aOn) {
        const double onDevice = Distance(fLast.d[0], fLast.d[3]);
        if (!(fLastLength > 0) || !(onDevice > 0)) {
            Begin(aAt, aOn);
            return;
        }
        // Far from the painter's origin a millionth of a pixel may be below its figures' steps.
        for (double back = kJoinHair / onDevice; back <= 1; back *= 2) {
            const QPointF from = Along(fLast.p[3], fLast.p[0], back);
            if (from == aAt) continue;
            Begin(from, Along(fLast.d[3], fLast.d[0], back));
            fDash.points.append(aAt);
            fDash.onDevice.append(aOn);
            return;
        }
        Begin(aAt, aOn);
    }
    // The dash runs on to aU along aLine. A point where the dash already is adds nothing: a line
    // of no length (a closed outline whose last point repeats its first) would leave a reader a
    // corner without a direction. In a file, a point within a curve a hair from the dash's last
    // point is left out, and a dash's end a hair past such a point takes its place: a reader
    // that writes the file again with figures of its own (a CUPS queue's converter) turns a wide
    // dash's end across so short a line.
    void To(const TWalkLine& aLine, double aU) {
        const TSegment& s = aLine.line;
        const QPointF to = aU >= 1 ? s.p[3] : Along(s.p[0], s.p[3], aU);
        if (fDash.points.isEmpty() || to == fDash.points.back()) return;
        const QPointF on = aU >= 1 ? s.d[3] : Along(s.d[0], s.d[3], aU);
        const bool smooth = aU >= 1 && aLine.smoothEnd;
        const QPointF step = on - fDash.onDevice.back();
        if (fForFile && aLine.within &&
            std::abs(step.x()) + std::abs(step.y()) < Distance(s.d[0], s.d[3]) * kSmoothStep) {
            if (smooth) return;
            if (fLastSmooth && fDash.points.size() >= 2) {
                fDash.points.back() = to;
                fDash.onDevice.back() = on;
                fLastSmooth = false;
                return;
            }
        }
        fDash.points.append(to);
        fDash.onDevice.append(on);
        fLastSmooth = smooth;
    }
    // The next dash or gap, aCarry (within a hair of 0) of the one before still to run.
    void Next(double aCarry = 0) {
        fIndex = (fIndex + 1) % fDashes.lengths.size();
        fLeft = fDashes.lengths[fIndex] + aCarry;
    }
    // Moves aBy through the pattern, drawing nothing: whole patterns at once.
    void Advance(double aBy) {
        if (aBy > fLeft) {
            aBy -= fLeft;
            Next();
            if (aBy > fPattern) aBy = std::fmod(aBy, fPattern);
        }
        while (aBy > fLeft) {
            aBy -= fLeft;
            Next();
        }
        fLeft -= aBy;
    }

    const TDashes& fDashes;
    const TDashInk& fInk;
    const bool fForFile;
    const bool fWatchCover;
    bool fCovered = false;
    uint64_t fSteps = 0;
    QPainterPath& fOut;
    TDash fDash, fHeld;
    bool fHolding = false;
    bool fLastSmooth = false;
    double fPattern = 0;
    double fTie = 0;
    // The line walked last along the piece, and its length; 0 before the piece's first.
    TSegment fLast;
    double fLastLength = 0;
    // Whether that line ends within a curve, whose next piece goes on from it.
    bool fLastWithin = false;
    std::size_t fIndex = 0;
    double fLeft = 0;
};

double PatternLength(const TDashes& aDashes) {
    double pattern = 0;
    for (const double length : aDashes.lengths)
        pattern += length;
    return pattern;
}

bool NearArea(const QPointF& p, const QRectF& r, double aBy) {
    return p.x() >= r.left() - aBy && p.x() <= r.right() + aBy && p.y() >= r.top() - aBy &&
           p.y() <= r.bottom() + aBy;
}

// Whether an outline turns where segment a ends and b starts (on the device): a join is made
// there. The curves an arc or an oval is made of run on into one another along one tangent.
bool Turns(const TSegment& a, const TSegment& b) {
    const QPointF out = a.d[3] != a.d[2] ? a.d[3] - a.d[2] : a.d[3] - a.d[0];
    const QPointF in = b.d[1] != b.d[0] ? b.d[1] - b.d[0] : b.d[3] - b.d[0];
    const double cross = out.x() * in.y() - out.y() * in.x();
    const double dot = QPointF::dotProduct(out, in);
    return !(dot > 0) || std::abs(cross) > 1e-6 * dot;
}

// The lines an outline's dashes are walked along, and where along them they may show. A stretch
// of outline no longer than a few times the area is walked whole, as every outline near a view
// is; a longer one (an outline cut to a view grown by a pen kilometres wide, or reaching that
// far) only where its dashes' ink may reach the area, the pattern running on in closed form
// (lines) or by the curve's own length (curves) between, so that the walk costs what the area
// shows.
struct TDashLayout {
    const TCutArea& area;
    const TDashInk& ink;
    double pattern;
    double endsAcross;

    // Beyond this extent on the device a stretch is walked only where it may show.
    double WholeWalk() const {
        return 4 * std::max({ink.shown.width(), ink.shown.height(), 1024.0});
    }
    bool Windowed() const { return !ink.shown.isEmpty(); }

    // The lines of curve s: flattened where its dashes may show, within a twentieth of a device
    // pixel, the pattern running along them by the length of the curve they stand for (the
    // pieces add up to a little less than it, by how much each device its own, and the dashes
    // after it then fall alike on every output); elsewhere one hidden line as long as the curve.
    // aJoinStart, aJoinEnd: the outline turns where the curve starts or ends, whose join may
    // reach the area.
    void AddCurve(const TSegment& s, std::vector<TWalkLine>& aLines, bool aJoinStart, bool aJoinEnd,
                  bool aStart = true, bool aEnd = true, int aDepth = 0) const {
        if (Windowed() && aDepth < kMostHalvings && DeviceBox(s).Extent() > WholeWalk()) {
            const bool corner = (aStart && aJoinStart && NearArea(s.d[0], ink.shown, ink.join)) ||
                                (aEnd && aJoinEnd && NearArea(s.d[3], ink.shown, ink.join));
            if (!corner && !CurveMayShow(s)) {
                aLines.push_back({Chord(s), true, !aEnd, Length(s, area.deviceLengths), true});
                return;
            }
            TSegment a, b;
            Halve(s, a, b);
            AddCurve(a, aLines, aJoinStart, aJoinEnd, aStart, false, aDepth + 1);
            AddCurve(b, aLines, aJoinStart, aJoinEnd, false, aEnd, aDepth + 1);
            return;
        }
        const std::size_t first = aLines.size();
        AddFlattened(s, kDashFlatness, EndsAcross(s), aLines, aEnd);
        double flat = 0;
        for (std::size_t i = first; i < aLines.size(); ++i)
            flat += aLines[i].length = Length(aLines[i].line, area.deviceLengths);
        const double stretch = flat > 0 ? Length(s, area.deviceLengths) / flat : 1;
        for (std::size_t i = first; i < aLines.size(); ++i)
            aLines[i].length *= stretch;
    }

    // How far across its curve a dash's end must lie within a quarter of a pixel: the half
    // width, but no farther than the area lies from the curve (nothing beyond shows), so that a
    // pen kilometres wide does not flatten a curve into tens of thousands of lines.
    double EndsAcross(const TSegment& s) const {
        if (!Windowed() || endsAcross <= 0) return endsAcross;
        const TBox box = DeviceBox(s);
        const QRectF both =
            ink.shown.united(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)));
        return std::min(endsAcross, std::hypot(both.width(), both.height()));
    }

    // Whether a dash along curve s may ink the area: within its control polygon's box grown by
    // the half width and the caps, and, where it turns less than a sixth of a turn from its
    // chord, within the band along the chord its ink keeps to (its tangents, and so the pen
    // across them, stay within that turn of the chord's).
    bool CurveMayShow(const TSegment& s) const {
        const TBox box = DeviceBox(s);
        const double reach = (ink.half + ink.cap) * 1.01 + 2;
        if (!Meet(QRectF(QPointF(box.left - reach, box.top - reach),
                         QPointF(box.right + reach, box.bottom + reach)),
                  ink.shown))
            return false;
        const QPointF chord = s.d[3] - s.d[0];
        const double length = std::hypot(chord.x(), chord.y());
        if (!(length > 0)) return true;
        const QPointF u = chord / length, v(-u.y(), u.x());
        double sine = 0;
        for (int i = 0; i < 3; ++i) {
            const QPointF leg = s.d[i + 1] - s.d[i];
            const double legLength = std::hypot(leg.x(), leg.y());
            if (legLength == 0) continue;
            if (QPointF::dotProduct(leg, u) < 0.5 * legLength) return true;
            sine = std::max(sine, std::abs(u.x() * leg.y() - u.y() * leg.x()) / legLength);
        }
        if (NormalsMiss(s, u)) return false;
        const double cosine = std::sqrt(std::max(1 - sine * sine, 0.25));
        const double along = ink.cap + 2 * ink.half * sine + 2;
        const double across = ink.half / cosine + ink.cap * sine + 2;
        double a0, a1, b0, b1, c0, c1, e0, e1;
        Project(s.d.data(), 4, s.d[0], u, a0, a1);
        Project(s.d.data(), 4, s.d[0], v, b0, b1);
        const QPointF corners[4] = {ink.shown.topLeft(), ink.shown.topRight(),
                                    ink.shown.bottomLeft(), ink.shown.bottomRight()};
        Project(corners, 4, s.d[0], u, c0, c1);
        Project(corners, 4, s.d[0], v, e0, e1);
        return a1 + along >= c0 && a0 - along <= c1 && b1 + across >= e0 && b0 - across <= e1;
    }

    // Whether no normal of curve s (along which a dash's ink runs across it) meets the area, when
    // the area lies nearer each of its points than their centres of curvature: then a point's
    // offset along the tangent, (P - C) . t, falls all along the curve, and a point the normals
    // meet lies ahead of the start's normal and behind the end's. A pen wider than a curve's
    // bend passes everywhere within its half width, but its dashes ink only along their normals,
    // so that an arc of a kilometre under a pen of two, through the view, lays only the dashes
    // beside it (within their caps, and the mitres of the lines a curve is flattened to).
    bool NormalsMiss(const TSegment& s, const QPointF& u) const {
        const QPointF legs[3] = {s.d[1] - s.d[0], s.d[2] - s.d[1], s.d[3] - s.d[2]};
        double least = HUGE_VAL;
        for (const QPointF& leg : legs)
            least = std::min(least, QPointF::dotProduct(leg, u));
        if (!(least > 0)) return false;
        // Its bend, at most its acceleration over the square of its least speed along the chord.
        const QPointF a = s.d[2] - 2 * s.d[1] + s.d[0], b = s.d[3] - 2 * s.d[2] + s.d[1];
        const double acceleration =
            6 * std::max(std::hypot(a.x(), a.y()), std::hypot(b.x(), b.y()));
        const double bend = acceleration / (9 * least * least);
        // How far the area lies across the curve at the most: across its chord, and along it as
        // far as the tangents turn from the chord (they keep within the legs' turn).
        const QPointF corners[4] = {ink.shown.topLeft(), ink.shown.topRight(),
                                    ink.shown.bottomLeft(), ink.shown.bottomRight()};
        const QPointF v(-u.y(), u.x());
        double sine = 0;
        for (const QPointF& leg : legs)
            sine = std::max(sine, std::abs(u.x() * leg.y() - u.y() * leg.x()) /
                                      std::hypot(leg.x(), leg.y()));
        double across = 0;
        for (const QPointF& corner : corners)
            for (const QPointF& point : s.d) {
                const QPointF d = corner - point;
                across = std::max(across, std::abs(QPointF::dotProduct(d, v)) +
                                              std::abs(QPointF::dotProduct(d, u)) * sine);
            }
        if (!(bend * across < 1)) return false;
        // A flat piece within the flatness of the curve turns by the root of eight times the
        // flatness and the bend; its mitres reach along by half that times the half width.
        const double mitre = ink.half * std::sqrt(2 * kDashFlatness * bend);
        const double margin = ink.cap + mitre + 2;
        const QPointF t0 = legs[0] / std::hypot(legs[0].x(), legs[0].y());
        const QPointF t1 = legs[2] / std::hypot(legs[2].x(), legs[2].y());
        double low0, high0, low1, high1;
        Project(corners, 4, s.d[0], t0, low0, high0);
        Project(corners, 4, s.d[3], t1, low1, high1);
        return high0 < -margin || low1 > margin;
    }

    // Where along line aLine (not within a curve) its dashes may show: nothing when the line is
    // no longer than a few times the area (it is walked whole); else where its straight dashes'
    // ink (the half width across, the caps along) meets the area, and a pattern's length at an
    // end whose join may reach it, so that the dash running through the corner keeps its join.
    void LineSpans(const TWalkLine& aLine, std::vector<TSpan>& aSpans) const {
        const TSegment& s = aLine.line;
        const double onDevice = Distance(s.d[0], s.d[3]);
        if (!Windowed() || !(onDevice > WholeWalk()) || !(aLine.length > 0)) return;
        const QPointF u = (s.d[3] - s.d[0]) / onDevice, v(-u.y(), u.x());
        const QPointF corners[4] = {ink.shown.topLeft(), ink.shown.topRight(),
                                    ink.shown.bottomLeft(), ink.shown.bottomRight()};
        double a0, a1, b0, b1;
        Project(corners, 4, s.d[0], u, a0, a1);
        Project(corners, 4, s.d[0], v, b0, b1);
        const double scale = aLine.length / onDevice, pad = 2;
        const double corner = (pattern * (1 + kDashTie)) + pad * scale;
        if (NearArea(s.d[0], ink.shown, ink.join)) aSpans.push_back({0, corner});
        if (b1 >= -ink.half - pad && b0 <= ink.half + pad)
            aSpans.push_back({(a0 - ink.cap - pad) * scale, (a1 + ink.cap + pad) * scale});
        if (NearArea(s.d[3], ink.shown, ink.join))
            aSpans.push_back({aLine.length - corner, aLine.length});
        // In order along the line, within it, overlaps merged; none shown: one empty stretch at
        // its end, so that the pattern runs along all of it.
        std::sort(aSpans.begin(), aSpans.end(),
                  [](const TSpan& a, const TSpan& b) { return a.from < b.from; });
        std::vector<TSpan> merged;
        for (TSpan span : aSpans) {
            span.from = std::max(span.from, 0.0);
            span.to = std::min(span.to, aLine.length);
            if (!(span.to > span.from)) continue;
            if (!merged.empty() && span.from <= merged.back().to)
                merged.back().to = std::max(merged.back().to, span.to);
            else
                merged.push_back(span);
        }
        if (merged.empty()) merged.push_back({aLine.length, aLine.length});
        aSpans = std::move(merged);
    }

    // The least and most of aPoints' offsets from aFrom along aAxis.
    static void Project(const QPointF* aPoints, int aCount, const QPointF& aFrom,
                        const QPointF& aAxis, double& aLow, double& aHigh) {
        aLow = std::numeric_limits<double>::max();
        aHigh = -aLow;
        for (int i = 0; i < aCount; ++i) {
            const QPointF d = aPoints[i] - aFrom;
            const double at = d.x() * aAxis.x() + d.y() * aAxis.y();
            aLow = std::min(aLow, at);
            aHigh = std::max(aHigh, at);
        }
    }
};

// What DashWalkSteps counts.
std::atomic<uint64_t> gDashWalkSteps{0};

} // namespace

bool Meet(const QRectF& a, const QRectF& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}

bool StrokeHoldsArea(const QPolygonF& aPoints, const TDashInk& aInk, bool aCapped) {
    const QRectF& r = aInk.shown;
    if (aPoints.size() < 2 || r.isEmpty()) return false;
    const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
    // A hair within the pen's edge, for the rounding of the stroke's own outline.
    const double half = aInk.half * (1 - 1e-9) - 1e-6;
    const auto within = [&](const QPointF& aCentre) {
        for (const QPointF& corner : corners)
            if (Distance(corner, aCentre) > half) return false;
        return true;
    };
    if (aCapped && aInk.round && (within(aPoints.front()) || within(aPoints.back()))) return true;
    const double square = aCapped && !aInk.round ? aInk.cap : 0;
    const qsizetype last = aPoints.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        const QPointF a = aPoints[i], b = aPoints[i + 1];
        const double length = Distance(a, b);
        if (!(length > 0)) continue;
        const QPointF u = (b - a) / length, v(-u.y(), u.x());
        const double from = i == 0 ? -square : 0, to = length + (i + 1 == last ? square : 0);
        bool holds = true;
        for (const QPointF& corner : corners) {
            const QPointF d = corner - a;
            const double along = d.x() * u.x() + d.y() * u.y();
            const double across = d.x() * v.x() + d.y() * v.y();
            holds = holds && along >= from && along <= to && std::abs(across) <= half;
        }
        if (holds) return true;
    }
    return false;
}

QPainterPath DashPieces(const std::vector<TCutPiece>& aPieces, const TDashes& aDashes,
                        const TCutArea& aArea, const TDashInk& aInk, bool aForFile,
                        double aEndsAcross, bool* aCovers) {
    QPainterPath dashes;
    TDashWalk walk(aDashes, aInk, aForFile, dashes, aCovers != nullptr && !aInk.shown.isEmpty());
    if (!walk.Draws()) return dashes;
    const TDashLayout layout{aArea, aInk, PatternLength(aDashes), aEndsAcross};
    std::vector<TSegment> segments;
    std::vector<TWalkLine> lines;
    std::vector<TSpan> spans;
    uint64_t flattened = 0;
    for (const TCutPiece& piece : aPieces) {
        flattened += lines.size();
        lines.clear();
        segments.clear();
        Segments(piece.path, 0, piece.path.elementCount(), aArea.toDevice,
                 [&](const TSegment& s) { segments.push_back(s); });
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const TSegment& s = segments[i];
            if (!s.curve) {
                lines.push_back({s, false, false, Length(s, aArea.deviceLengths)});
                continue;
            }
            const bool joinStart = i > 0 ? Turns(segments[i - 1], s) : piece.opens;
            const bool joinEnd = i + 1 < segments.size() ? Turns(s, segments[i + 1]) : piece.closes;
            layout.AddCurve(s, lines, joinStart, joinEnd);
        }
        const QPointF start = piece.path.elementAt(0);
        walk.Start(start, aArea.toDevice.map(start), piece.start, piece.opens);
        for (const TWalkLine& line : lines) {
            if (walk.Covered()) break;
            spans.clear();
            if (!line.within) layout.LineSpans(line, spans);
            walk.Line(line, line.length, spans);
        }
        if (walk.Covered()) break;
        if (piece.closes) walk.Close();
    }
    flattened += lines.size();
    walk.End();
    if (aCovers != nullptr) *aCovers = walk.Covered();
    gDashWalkSteps.fetch_add(walk.Steps() + flattened, std::memory_order_relaxed);
    return dashes;
}

uint64_t DashWalkSteps() {
    return gDashWalkSteps.load(std::memory_order_relaxed);
}

std::vector<TCutPiece> CutOutline(const QPainterPath& aPath, const TCutArea& aArea, bool aDashed) {
    TOutlineCut cut(aArea, aDashed);
    Subpaths(aPath, [&](int aFrom, int aTo) { cut.Subpath(aPath, aFrom, aTo); });
    return cut.Pieces();
}

QPainterPath CutRegion(const QPainterPath& aPath, const TCutArea& aArea) {
    QPainterPath region;
    region.setFillRule(aPath.fillRule());
    // A region of outlines that all turn one way, one of which holds the whole area, fills all of
    // it: the region of a pen far wider than its dashes along a curve (hundreds of strips over
    // one another, which the engine takes a third of a second to fill) is the area alone.
    const bool winding = aPath.fillRule() == Qt::WindingFill;
    int turns = 0;
    bool bothWays = false;
    std::optional<TRing> whole;
    const double determinant = aArea.toDevice.determinant();
    const double sign = determinant < 0 ? -1 : 1, small = 2 / std::abs(determinant);
    Subpaths(aPath, [&](int aFrom, int aTo) {
        TRing ring;
        QPointF end = aPath.elementAt(aFrom);
        Segments(aPath, aFrom, aTo, aArea.toDevice, [&](const TSegment& s) {
            AddRingEdges(s, aArea.keep, ring);
            end = s.p[3];
        });
        if (!ring.empty() && end != ring.front().p) ring.emplace_back(end, aArea.toDevice.map(end));
        // Two corners enclose something only when a curve joins them.
        const auto encloses = [](const TRing& aRing) {
            return aRing.size() >= 3 || (aRing.size() == 2 && (aRing[0].curve || aRing[1].curve));
        };
        for (int side = 0; side < 4 && encloses(ring); ++side)
            ring = CutRing(ring, aArea.keep, side);
        DropCornersAlongSides(ring, aArea.keep);
        if (!encloses(ring)) return;
        if (winding) {
            const int turn = Turning(ring, sign, small);
            if (turn != 0 && turns != 0 && turn != turns) bothWays = true;
            if (turn != 0) turns = turn;
            if (!whole && HoldsArea(ring, aArea.keep)) whole = ring;
        }
        region.moveTo(ring.front().p);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const TCorner& corner = ring[i];
            const QPointF next = ring[(i + 1) % ring.size()].p;
            if (corner.curve)
                region.cubicTo(corner.c1, corner.c2, next);
            else
                region.lineTo(next);
        }
        region.closeSubpath();
    });
    if (whole && !bothWays) {
        QPainterPath area;
        area.setFillRule(aPath.fillRule());
        area.moveTo(whole->front().p);
        for (std::size_t i = 1; i < whole->size(); ++i)
            area.lineTo((*whole)[i].p);
        area.closeSubpath();
        return area;
    }
    return region;
}

} // namespace qdx::vcl
