/*
 * Gathers the angle, circle, crossing, hit-test, offset, arrow and trimming calculations as static
 * functions of one class without data members. Inputs arrive as arguments, and results leave
 * through the return value or through reference parameters, with a bool or a count beside them in
 * many cases. The trim geometry builds its arc parameters and circle crossings on these functions,
 * and the arc offset uses ArcThreePoints to reject handles that span no circle. Several names have
 * an integer and a float form, chosen by the types of the arguments or of the output variables.
 */
#pragma once

// TDraw2D: the stateless plane-geometry toolbox. Base-unit coordinates are signed 64-bit
// integers, y grows downward and angles grow clockwise on the page. Integer results round to
// the nearest integer with halves to even, each coordinate separately.

#include "runtime/core/records.h"
#include "runtime/core/types.h"
#include "runtime/geometry/float_records.h"

#include <array>
#include <cstdint>
#include <span>

namespace qdx {

using TSlotPolygon = std::array<TPoint2D, 4>;

// Parameter order differs between similar functions, and numbers and bools convert to one another
// silently, so check the order at each call.
class TDraw2D {
public:
    // No object can be made; the functions are called as TDraw2D::Name.
    TDraw2D() = delete;

    // Angles and arcs (radians).
    static double NormalizeAngle(double angle);
    // PickParam and CirclePointOfLine compare two of these results with < to find the nearer
    // angle, so they depend on an unsigned size; a signed difference would make them pick the
    // wrong end or crossing.
    static double AngleDiff(double a, double b);
    static double SweepCCW(double aStart, double aEnd);
    // The flag is needed because two angles bound two arcs: between 0 and π/2 lie a quarter turn
    // one way and three quarters the other.
    static double ArcSweep(double aStartAng, double aEndAng, bool aClockWise);
    // TTrimArc passes its own end angle here to get its sweep, so sweep and parameters share one
    // scale. ParamWithin counts on an angle just before the start coming back as nearly 2π and not
    // as a small negative number. Going clockwise from 1, the angle 1.5 has parameter 0.5.
    static double ArcParam(double startAng, double endAng, bool aClockWise, double ang);
    // The angle comes before the flag here but after it in ArcParam. Swapping the two still
    // compiles, because bool and double convert to each other.
    static bool ArcContainsAngle(double angStart, double angEnd, double angFind, bool ClockWise);
    // Takes the tested angle first and has no turning sense, so its arguments cannot be carried
    // over from ArcContainsAngle in the same order.
    static bool IsAngleWithinArc(double angle, double initialAngle, double finalAngle);
    static double AnglePointToLine(int64_t pX, int64_t pY, int64_t ax1, int64_t ay1, int64_t ax2,
                                   int64_t ay2);

    // Vector quantities.
    static int64_t Distance(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    // A caller that squares lengths first can overflow before the call: the square of a length
    // above 3,037,000,499 does not fit in int64_t.
    static int64_t Int64Sqrt(int64_t aValue);
    // The result must fit in 64 bits: (4e9, 0) with itself would give 1.6e19, above the limit of
    // about 9.2e18. TTrimSegment::Param works in 128 bits instead.
    static int64_t DotProduct(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    static double Magnitude(int64_t x, int64_t y);
    // Doubles hold every whole number only up to 2^53, so this does not replace the exact test in
    // DefinesCircle for large coordinates.
    static double CrossProduct(double x1, double y1, double x2, double y2, double x3, double y3);
    // The argument types choose between this and the float form. Four plain int or four double
    // arguments fit both equally well, and the call does not compile without a cast.
    static TQDXPto64 VectorPerpendicular(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2);
    static TPointF VectorPerpendicular(float X1, float Y1, float X2, float Y2);
    // The tested point comes last here but first in DistancePointToLine; with six arguments of one
    // type the compiler cannot notice a mix-up.
    static int64_t PointSide(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX,
                             int64_t PY);
    // Returns whole units; TTrimSegment::LineDistance keeps the fraction for the distance to an
    // infinite line.
    static int64_t DistancePointToLine(int64_t pX, int64_t pY, int64_t ax1, int64_t ay1,
                                       int64_t ax2, int64_t ay2);
    static bool PosPoint(float x1, float y1, float x2, float y2, float px, float py);

    // Circles and arcs.
    static bool CircleTwoPoints(double x1, double y1, double x2, double y2, int64_t& cx,
                                int64_t& cy, int64_t& r);
    // Differs from the form above only in its outputs, so the caller's variables select it. All
    // three must be float, or all three int64_t: a mixed set matches neither form.
    static bool CircleTwoPoints(double x1, double y1, double x2, double y2, float& cx, float& cy,
                                float& r);
    // Three different points in a line have no circle through them, so test the result before
    // using cx, cy and r.
    static bool CircleThreePoints(double x1, double y1, double x2, double y2, double x3, double y3,
                                  int64_t& cx, int64_t& cy, int64_t& r);
    static bool CircleThreePoints(double x1, double y1, double x2, double y2, double x3, double y3,
                                  float& cx, float& cy, float& r);
    // The turning sense is an output: the middle point settles which of the two arcs between the
    // ends is meant. OffsetArcHandles ignores all outputs and uses just the bool, treating false
    // as handles that lie on no circle.
    static bool ArcThreePoints(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                               int64_t y3, int64_t& cx, int64_t& cy, int64_t& r, double& angStart,
                               double& angEnd, double& angSweep, bool& ClockWise);
    // A float holds every whole number only up to 16,777,216, so a centre far from the origin
    // loses single units in this form.
    static bool ArcThreePoints(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                               int64_t y3, float& cx, float& cy, float& r, double& angStart,
                               double& angEnd, double& angSweep, bool& ClockWise);

    // Rotation and ordering.
    static void Rotate(TRectF& Re, TPointF Center, TQDXAngle Angle);
    // Changes aPo itself, whereas the two forms below return a new point and leave their inputs
    // alone.
    static void RotatePoint(TPoint& aPo, TPoint Center, TQDXAngle Angle);
    static TPoint RotatePoint(int32_t pX, int32_t pY, int32_t aCx, int32_t aCy, float aAngle);
    // Selected by float coordinates. Coordinates given as double fit this and the int32_t form
    // equally well, so they need a cast.
    static TPointF RotatePoint(float pX, float pY, float aCx, float aCy, float aAngle);
    // The span is a view of the caller's storage: points are rearranged there, and their number
    // cannot change.
    static void OrderPoints(std::span<TPoint> aPoint);

    // Crossings.
    static bool IntersectLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                               int64_t y3, int64_t x4, int64_t y4, bool Cross, bool EndLine,
                               int64_t& xi, int64_t& yi);
    // The count tells which outputs to read. CirclePointOfLine reads neither pair on 0, the first
    // on 1 and both on 2.
    static int16_t LineCrossCircle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t cx,
                                   int64_t cy, int64_t r, int64_t& p1x, int64_t& p1y, int64_t& p2x,
                                   int64_t& p2y);
    // The radii are 32-bit although centre and points are 64-bit, so a radius above 2,147,483,647
    // does not fit.
    static int16_t LineCrossEllipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t cx,
                                    int64_t cy, int32_t rx, int32_t ry, int64_t& p1x, int64_t& p1y,
                                    int64_t& p2x, int64_t& p2y);
    // Two output points are enough: a line that does not run along a side meets the outline of a
    // rectangle at most twice.
    static int16_t LineCrossRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                 int64_t y3, int64_t x4, int64_t y4, int64_t& p1x, int64_t& p1y,
                                 int64_t& p2x, int64_t& p2y);
    static int16_t CircleCrossCircle(int64_t c1x, int64_t c1y, int64_t r1, int64_t c2x, int64_t c2y,
                                     int64_t r2, int64_t& p1x, int64_t& p1y, int64_t& p2x,
                                     int64_t& p2y);
    // Works in doubles throughout, which lets CircleCrossings test a crossing's angle before
    // rounding it. The return value is the number of points to read, taken in order from the first
    // pair.
    static int32_t CircleCircleIntersections(double c1x, double c1y, double r1, double c2x,
                                             double c2y, double r2, double& px1, double& py1,
                                             double& px2, double& py2);
    // Takes 64-bit coordinates but returns xi and yi in 32 bits, so the outputs need int32_t
    // variables; int64_t ones do not bind to these references.
    static bool LinePerpenFromPoint(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t px,
                                    int64_t py, bool Cross, int32_t& xi, int32_t& yi);

    // Rectangle tests.
    static bool RectangleIntersectLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                                       const TQDXRect& aRect);
    // Has no turning-sense argument, so the order of the two angles alone has to say which arc is
    // meant.
    static bool ArcIntersectsRect(double CenterX, double CenterY, double Radius, double StartAngle,
                                  double EndAngle, const TQDXRect& Rect);
    static bool EllipseIntersectsRect(int64_t CenterX, int64_t CenterY, double RadiusX,
                                      double RadiusY, const TQDXRect& Rect);

    // Hit tests; gap is the pick tolerance in the coordinates' units.
    static bool CursorOnPos(int32_t x1, int32_t y1, int32_t posX, int32_t posY, int32_t gap);
    // Here gap stands before the position, while CursorOnPos has it last. Arguments in the other
    // order still compile, with the gap taken as a coordinate.
    static bool CursorOnPosS(int32_t x1, int32_t y1, int32_t gap, float posX, float posY);
    static bool PointInLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t posX,
                            int64_t posY, int32_t gap);
    static bool PointOnSegment(double aX, double aY, double aSX, double aSY, double aEX, double aEY,
                               double aTol);
    static bool PointInCircle(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY,
                              int32_t gap);
    static bool PointOnCircle(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY,
                              int32_t gap);
    // Takes no gap, unlike PointOnEllipse, so a caller who wants a tolerance has to enlarge the
    // radii.
    static bool PointInEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t posX,
                               int64_t posY);
    static bool PointOnEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t posX,
                               int64_t posY, int32_t gap);
    // Expects the extent and not the end angle: an arc of increasing angles from 30 to 120 is
    // passed as 30 and 90.
    static bool PointInArc(int64_t cx, int64_t cy, int64_t r, int64_t posX, int64_t posY,
                           int32_t aGap, double dgAngStart, double dgAngSweep);
    static bool PointInBezier(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                              int64_t y3, int64_t x4, int64_t y4, int64_t x, int64_t y,
                              int32_t gap);

    // Parallels, offsets and equidistant arcs.
    static bool DrawParallelLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t distance,
                                 int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p);
    // Neither form takes a side point, so the side can depend only on the order of the ends and
    // the sign of the distance.
    static bool DrawParallelLine(float x1, float y1, float x2, float y2, float distance, float& x1p,
                                 float& y1p, float& x2p, float& y2p);
    // Takes a point (PX, PY) besides the line, which DrawParallelLine does not, and returns
    // nothing, so a caller gets no report of failure.
    static void DrawParalLine(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX,
                              int64_t PY, int64_t Distance, int64_t& X3, int64_t& Y3, int64_t& X4,
                              int64_t& Y4);
    static void PosMidParal(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t Distance,
                            int64_t& aPosX, int64_t& aPosY);
    static void PosMidParal(float X1, float Y1, float X2, float Y2, float Distance, float& aPosX,
                            float& aPosY);
    // Reads the points through a const reference and returns a separate list, so the caller's
    // outline stays as it was.
    static TQDXPtoA PoligonParalel(const TQDXPtoA& aPoints, int64_t aDist, bool aIn);
    // Three forms share this name and differ in argument count: 15 here, with three arc points and
    // a point (px, py); 13 for the form with centre, radius and angles; 14 for the one with a
    // flag.
    static void EquidistArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                            int64_t px, int64_t py, int32_t aDist, int64_t& x4, int64_t& y4,
                            int64_t& x5, int64_t& y5, int64_t& x6, int64_t& y6);
    static void EquidistArc(int64_t cx, int64_t cy, int64_t r, float angStart, float angEnd,
                            int32_t aDist, int64_t px, int64_t py, int64_t& cxo, int64_t& cyo,
                            int64_t& ro, float& angStartO, float& angEndO);
    // The flag aIner takes the place of (px, py), so the caller states the side instead of
    // deriving it from a point.
    static void EquidistArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                            int32_t aDist, bool aIner, int64_t& x4, int64_t& y4, int64_t& x5,
                            int64_t& y5, int64_t& x6, int64_t& y6);

    // Arrow heads and ticks; S divides a half turn into the wing angle (6 gives ±30 degrees).
    static bool DrawArrow(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize,
                          int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p, float S);
    // S works as a divisor, so a larger value makes a narrower head: 4 gives 180 / 4 = 45 degrees,
    // 6 gives 30.
    static bool DrawArrow(float x1, float y1, float x2, float y2, float arrowSize, float& x1p,
                          float& y1p, float& x2p, float& y2p, float S);
    static bool DrawArrow(int64_t x1, int64_t y1, int32_t arrowSize, TQDXAngle angle, int64_t& x1p,
                          int64_t& y1p, int64_t& x2p, int64_t& y2p, float S);
    // The angle precedes the size here but follows it in the integer form above. Both are float,
    // so a swap goes unnoticed.
    static bool DrawArrow(float x1, float y1, float angle, float arrowSize, float& x1p, float& y1p,
                          float& x2p, float& y2p, float S);
    // The flag is needed because the tangent at a point of a circle has two directions.
    static bool DrawArrowArc(int64_t cx, int64_t cy, int64_t px, int64_t py, int32_t arrowSize,
                             int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p, bool clockWise,
                             float S);
    static bool DrawLeft(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize,
                         int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p);
    static bool DrawLeft(float x1, float y1, float x2, float y2, float arrowSize, float& x1p,
                         float& y1p, float& x2p, float& y2p);
    static bool DrawRight(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t arrowSize,
                          int64_t& x1p, int64_t& y1p, int64_t& x2p, int64_t& y2p);
    static bool DrawRight(float x1, float y1, float x2, float y2, float arrowSize, float& x1p,
                          float& y1p, float& x2p, float& y2p);

    // Fill-level sectors, outlines and link corners.
    static void AngleSegment(float aUPercent, bool aRadian, bool aVert, float& angFrom,
                             float& angMove);
    // The second output is an end angle, while AngleSegment gives an extent there, and no flag
    // chooses the unit. The two results are not interchangeable.
    static void ArcSegment(float aUPercent, bool aVert, float& angFrom, float& angTo);
    static TSlotPolygon CalculateSlotPolygon(double X1, double Y1, double X2, double Y2,
                                             double Diameter);
    static TRectF CenteredRect(float OriginalWidth, float OriginalHeight, const TRectF& WindowRect);
    // The type of WindowRect selects the form and with it the type of the result; the size is
    // float in both.
    static TQDXRect CenteredRect(float OriginalWidth, float OriginalHeight,
                                 const TQDXRect& WindowRect);
    static void CurvePoints(const TQDXBase& p1, const TQDXBase& p2, uint16_t aPos1, uint16_t aPos2,
                            TQDXBase& pt1, TQDXBase& pt2);

    // Extend, trim and join; (px, py) is the pick that chooses the end that changes.
    static bool ExtendLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                            int64_t x4, int64_t y4, int64_t px, int64_t py, int64_t& ax1,
                            int64_t& ay1, int64_t& ax2, int64_t& ay2);
    // The line to extend is (x3, y3) to (x4, y4) here, but (x1, y1) to (x2, y2) in the ellipse
    // form below.
    static bool ExtendLineToCircle(int64_t cx, int64_t cy, int64_t r, int64_t x3, int64_t y3,
                                   int64_t x4, int64_t y4, int64_t px, int64_t py, int64_t& ax1,
                                   int64_t& ay1, int64_t& ax2, int64_t& ay2);
    static bool ExtendLineToEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t x1,
                                    int64_t y1, int64_t x2, int64_t y2, int64_t px, int64_t py,
                                    int64_t& ax1, int64_t& ay1, int64_t& ax2, int64_t& ay2);
    static bool ExtendLineToRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                      int64_t y3, int64_t x4, int64_t y4, int64_t px, int64_t py,
                                      int64_t& ax1, int64_t& ay1, int64_t& ax2, int64_t& ay2);
    static bool ExtendLineToPolyline(const TQDXPtoA& aPoints, int64_t x1, int64_t y1, int64_t x2,
                                     int64_t y2, int64_t px, int64_t py, bool isClose, int64_t& ax1,
                                     int64_t& ay1, int64_t& ax2, int64_t& ay2);
    static bool ExtendLineToArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                int64_t y3, int64_t x4, int64_t y4, int64_t x5, int64_t y5,
                                int64_t px, int64_t py, int64_t& ax1, int64_t& ay1, int64_t& ax2,
                                int64_t& ay2);
    // Has the same parameter types as ExtendLineToArc, so calling one in place of the other
    // compiles.
    static bool TrimLineAtArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                              int64_t y3, int64_t x4, int64_t y4, int64_t x5, int64_t y5,
                              int64_t px, int64_t py, int64_t& ax1, int64_t& ay1, int64_t& ax2,
                              int64_t& ay2);
    // Has two picks, one for each line, and returns four end points, so the caller must take over
    // both lines and not just one.
    static bool JoinLines(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                          int64_t x4, int64_t y4, int64_t px1, int64_t py1, int64_t px2,
                          int64_t py2, int64_t& ax1, int64_t& ay1, int64_t& ax2, int64_t& ay2,
                          int64_t& ax3, int64_t& ay3, int64_t& ax4, int64_t& ay4);
};

} // namespace qdx
