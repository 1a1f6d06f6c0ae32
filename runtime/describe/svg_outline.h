#pragma once

// Outlines the items write where their usual elements would not stroke as the screen and paper
// do: a curved outline under a pen that turns its curves inside out (runtime/geometry/
// wide_stroke.h) goes out as its fill and the region its pen covers, filled, and a box's frame
// runs where the screen and the printer draw it.

#include "runtime/describe/svg.h"
#include "runtime/geometry/wide_stroke.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qdx {

class TSvgOutline {
public:
    // aPenWidth: the pen the outline is stroked with, in the outline's own units.
    explicit TSvgOutline(double aPenWidth) : fPenWidth(aPenWidth) {}

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void QuadTo(double cx, double cy, double x, double y);
    // A line to the arc's start, then the arc of the oval about (cx, cy) with radii rx, ry from
    // aStart over aSweep radians (as OvalArc measures them).
    void OvalArcTo(double cx, double cy, double rx, double ry, double aStart, double aSweep);
    void Close();

    // The whole oval, and a box with corners rounded by rx, ry.
    static TSvgOutline Oval(double cx, double cy, double rx, double ry, double aPenWidth);
    static TSvgOutline Box(double x, double y, double w, double h, double rx, double ry,
                           double aPenWidth);

    // A curve of it turns inside out under the pen: the usual element would not do.
    bool Wide() const { return fWide; }
    // Its path data, `M x,y L x,y C x,y x,y x,y ... Z`, the numbers scaled as TExSVG::GetVal
    // scales them.
    QString Data(float aFactor, TQDXExportSVG aType) const;
    // What is written in place of the usual element: its fill in aBack when aFilled, as a path
    // without a stroke, then the region the pen covers (aLine's dashes, aCap at open ends),
    // filled in aPen's colour. aId goes on the first. Dashes so many that the region would
    // enumerate them by the million (a curve kilometres long) are left to the format instead:
    // the outline goes stroked with aLine's dashes, as the usual element would.
    QStringList WideElements(const QString& aId, bool aFilled, TAlphaColor aBack, TAlphaColor aPen,
                             TQDLineType aLine, TStrokeStyle::TCap aCap, float aFactor,
                             TQDXExportSVG aType) const;

private:
    void Curve(const TCubicCurve& aCurve);

    double fPenWidth;
    std::vector<TOutline> fLines;
    TCurvePoint fAt;
    bool fWide = false;
};

// Where a box's frame runs: on the box's edges when it is filled with a visible colour (or
// aInsetFilled is false and it is filled at all), otherwise moved in by half the pen; where the
// pen covers the box, the box is filled with the pen's colour instead (fCovered).
struct TSvgBoxFrame {
    double x = 0, y = 0, w = 0, h = 0;
    bool fCovered = false;
};
TSvgBoxFrame FrameInside(double x, double y, double w, double h, double aPenWidth, bool aOnEdges);

} // namespace qdx
