#pragma once

// The fill-then-outline sequence the kinds with an area share.

#include "runtime/core/types.h"
#include "runtime/model/item_2d.h"
#include "visual/render/draw.h"

#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace qdx::vcl {

// A shape as the screen pass hands it to the painter: a path, or an oval in a box, which goes to
// the raster engine's own ellipse call and so skips building a path, with the same pixels.
class TScreenShape {
public:
    TScreenShape(const QPainterPath& aPath) : fPath(&aPath) {}
    static TScreenShape Oval(const QRectF& aBox) { return TScreenShape(aBox); }
    void DrawOn(QPainter& aPainter) const;

private:
    explicit TScreenShape(const QRectF& aOval) : fOval(aOval) {}
    const QPainterPath* fPath = nullptr;
    QRectF fOval;
};

// Screen: the fill when filled with a visible colour, then the outline when the pen is wider
// than 0, both dash-free fills and the item's line type for the outline.
void DrawOutlinedShape(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                       const TScreenShape& aShape);

// Screen: the outline alone with the item's colour, width and line type.
void DrawOutline(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                 const TScreenShape& aShape);

// Where an outline of aStroke device pixels runs so that it stays inside aBox: along aBox moved in
// by half the stroke on each side, unless the stroke is as wide as the box is across or wider. It
// then covers the whole box, and is filled (FillCoveredBox): the box moved in would have no height
// or width left, and its stroke would spike past the box at each mitred turn.
struct TOutlineInside {
    QRectF fAlong;
    bool fCovers = false;
};
TOutlineInside OutlineInside(const QRectF& aBox, double aStroke);

// Screen: an outline that covers its whole box, as aShape, the box's shape, filled in aColor.
void FillCoveredBox(TQDXDraw& drw, TAlphaColor aColor, const TScreenShape& aShape);

// A rectangle, rounded by rx, ry when either is above 0.
QPainterPath BoxPath(const QRectF& aBox, double rx, double ry);

// The frame of a box kind (a rectangle, a package's outline), with corners rounded by rx, ry
// device pixels: filled with a visible colour, the fill and the outline centred on the box's
// edges; otherwise the outline kept inside the box, or the box filled where the pen covers it.
// The screen and the printer draw the same frame, so that the preview shows the paper.
void DrawBoxFrame(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType, const QRectF& aBox,
                  double rx, double ry);
void PrintBoxFrame(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                   const QRectF& aBox, double rx, double ry);

// Printer: the fill when filled (whatever its alpha), then the outline when the pen is wider
// than 0, centred on the shape's edges, its ends (and its dashes') as aCap makes them.
void PrintOutlinedShape(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                        const QPainterPath& aShape, Qt::PenCapStyle aCap = Qt::FlatCap);
// Printer: the outline alone, as PrintOutlinedShape strokes it.
void PrintOutline(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                  const QPainterPath& aShape, Qt::PenCapStyle aCap = Qt::FlatCap);

} // namespace qdx::vcl
