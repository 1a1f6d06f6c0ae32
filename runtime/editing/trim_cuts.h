#pragma once

// The plane geometry of the trim tool that needs no document: crossings along a target, ordered
// by their parameter, and the arc pieces a trim keeps. Base units, y growing downward, angles
// about a centre as atan2(y - cy, x - cx).

#include <cstdint>
#include <optional>
#include <vector>

namespace qdx {

// A crossing on the target: its parameter (along a segment, or along an arc in its turning
// sense) and where it lies.
struct TTrimCut {
    double t = 0.0;
    int64_t x = 0;
    int64_t y = 0;
};
using TTrimCuts = std::vector<TTrimCut>;

// A straight target S1 -> S2.
struct TTrimSegment {
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    // dx² + dy², 0 for a segment without length.
    double Length2() const;
    // The distance of a point from the infinite line through the segment.
    double LineDistance(double aX, double aY) const;
    // 0 at S1 and 1 at S2; the products are taken exactly, only the quotient is rounded.
    double Param(int64_t aX, int64_t aY) const;
};

// Two crossings this close in both x and y are one.
inline constexpr int64_t kTrimSameCut = 2;

// Whether aCuts already holds a crossing within kTrimSameCut of (aX, aY) in both x and y.
bool HasNearCut(const TTrimCuts& aCuts, int64_t aX, int64_t aY);
// Ascending parameters, by an exchange sort that swaps only on a strictly smaller one.
void SortCuts(TTrimCuts& aCuts);
// The first i with t[i] <= aT <= t[i + 1]; nullopt when aT lies outside the crossings.
std::optional<size_t> CutGap(const TTrimCuts& aCuts, double aT);

// A circular arc as the trim sees it: centre, radius (> 0), start angle brought into 0..2π and
// turning sense (set: increasing angles).
struct TTrimArc {
    int64_t cx = 0, cy = 0, r = 0;
    double start = 0.0, end = 0.0;
    bool clockWise = false;

    double Sweep() const;
    // The parameter of an angle: its distance from the start in the turning sense.
    double Param(double aAngle) const;
    // The parameter of an angle on the arc extended by aMargin at both ends (an angle just
    // before the start counts as a small negative parameter); nullopt off that range.
    std::optional<double> ParamWithin(double aAngle, double aMargin) const;
    // The angle at parameter aP, and the point there rounded to whole units.
    double AngleAt(double aP) const;
    int64_t XAt(double aAngle) const;
    int64_t YAt(double aAngle) const;
    // The pick's parameter; a pick off the arc acts at the nearer end, the start on a tie.
    double PickParam(int64_t aX, int64_t aY) const;
    // The distance of a point from the full circle.
    double CircleDistance(double aX, double aY) const;
};

// The angle of (aX, aY) about (aCX, aCY), in 0..2π.
double AngleAbout(int64_t aCX, int64_t aCY, double aX, double aY);
// Nearest whole unit, halves to even.
int64_t RoundUnit(double aValue);

// The crossings of the circles of aTarget and aOther, rounded to whole units; with aOn, only
// those whose angle lies on that arc. Circles within 5 units of touching meet once.
std::vector<TTrimCut> CircleCrossings(const TTrimArc& aTarget, const TTrimArc& aOther,
                                      const TTrimArc* aOn);

// The point a cutting line gives on a circle when the circle is trimmed between two lines: a
// crossing, the midpoint of two close ones, or, for a line that misses the circle by no more than
// max(1000, r div 20), the foot of the perpendicular from the centre. Of two crossings farther
// apart, the one whose angle is nearer aTowardAngle when given, else the one nearer the pick
// (aPX, aPY); the first on a tie. nullopt when the line passes farther away.
std::optional<TTrimCut> CirclePointOfLine(const TTrimSegment& aLine, const TTrimArc& aCircle,
                                          int64_t aPX, int64_t aPY,
                                          const std::optional<double>& aTowardAngle);

// Three points of a kept arc piece: start, middle, end.
struct TArcPiece {
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

// The piece of aArc from parameter aP1 to aP2; a cut end takes the crossing's point exactly,
// the other points lie on the circle. nullopt when the piece has no length or its three rounded
// points define no circle (two of them coincide, or they are collinear).
std::optional<TArcPiece> ArcPieceBetween(const TTrimArc& aArc, double aP1, double aP2,
                                         const TTrimCut* aCutStart, const TTrimCut* aCutEnd);
// Whether three points define a circle.
bool DefinesCircle(const TArcPiece& aPiece);

} // namespace qdx
