#pragma once

// The draw calls of the renderers, as far as the view shows them. Each stands for the QPainter
// call of its name, with the painter's pen and brush, and inks the pixels it would in view (an
// edge of a cut line or curve within a fraction of a pixel of where it was). On the raster
// engine (the editor, the previews, pictures) geometry that reaches far beyond the device is cut
// first (path_cut.h) to the device grown by the pen's widest reach (caps and mitres included)
// and the smoothing: the engine strokes, dashes and fills whole outlines before it clips them,
// which for an item kilometres across takes seconds. The dashes of a cut outline keep their
// phase. A page of a PDF or XPS file is cut the same way, to the page, so that neither the file
// nor its reader dashes kilometres of outline. Near the device the call goes as it is, but for a
// dashed pen (not a cosmetic one): its dashes are laid here on every device, from the outline
// the call stands for, and stroked solid (on a page under a wide pen, as their strokes' outlines,
// filled), so that the screen, every file and every printer dash alike. Other devices (the
// measuring device, a recording) always take the call as it is.

#include "visual/render/path_cut.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

class QPainter;
class QPen;
class QBrush;

namespace qdx::vcl {

// What a painter shows: its device's area, in the device coordinates its transform (toDevice)
// maps to; on the raster engine (raster) or a page of a file.
struct TRasterView {
    QTransform toDevice;
    QRectF area;
    bool raster = true;
};

// The view of aPainter; false when it is no raster engine or its transform is no affine one.
bool FindRasterView(const QPainter& aPainter, TRasterView& aView);
// What aPainter's output can show: the raster engine's view, or a PDF or XPS page, its margins
// included; false for other devices (a recording, the measuring device), which take geometry
// whole.
bool FindOutputView(const QPainter& aPainter, TRasterView& aView);
// Whether something drawn in aBounds (in the painter's coordinates), inking aReach device pixels
// beyond them, reaches beyond the view by more than the view's own size (and at least 1,024
// pixels): only such geometry is cut, so that whatever lies near the view is drawn as given.
bool FarBeyond(const TRasterView& aView, const QRectF& aBounds, double aReach = 0);
// The view grown by its own size (at least 1,024 pixels) and aReach: what lies there is drawn as
// given, and only what reaches further is cut.
QRectF KeptArea(const TRasterView& aView, double aReach);
// The view grown by aReach, the farthest its ink reaches (the smoothing included): where far
// geometry is cut to, since nothing beyond it can show.
QRectF ShownArea(const TRasterView& aView, double aReach);
// At least the largest factor by which aTransform lengthens a line.
double Stretch(const QTransform& aTransform);

// The stretches of aPath's outline whose ink under aPen can show in aView (a subpath wholly within
// stays as it was), or with a dashed pen its dashes there, in phase: each an open subpath for a
// solid pen of the same width, caps and joins to stroke.
QPainterPath OutlineInView(const QPainterPath& aPath, const QPen& aPen, const TRasterView& aView);

// Whether a curve of aPath bends within a pen of aWidth, its radius less than the width: an
// engine or reader that dashes such a curve itself tilts a dash's flat end across the lines it
// flattens it to by pixels. The engines dash an open one so, as an SVG's reader does; the view
// lays a closed one's dashes, whose last runs on round the close.
bool BendsWithinThePen(const QPainterPath& aPath, double aWidth);

void DrawPathInView(QPainter& aPainter, const QPainterPath& aPath);
void FillPathInView(QPainter& aPainter, const QPainterPath& aPath, const QBrush& aBrush);
void StrokePathInView(QPainter& aPainter, const QPainterPath& aPath, const QPen& aPen);
void DrawLineInView(QPainter& aPainter, const QPointF& aFrom, const QPointF& aTo);
void DrawLineInView(QPainter& aPainter, const QLineF& aLine);
void DrawLineInView(QPainter& aPainter, const QPoint& aFrom, const QPoint& aTo);
void DrawPolylineInView(QPainter& aPainter, const QPolygonF& aPoints);
void DrawPolygonInView(QPainter& aPainter, const QPolygonF& aPoints,
                       Qt::FillRule aRule = Qt::OddEvenFill);
void DrawRectInView(QPainter& aPainter, const QRectF& aRect);
void FillRectInView(QPainter& aPainter, const QRectF& aRect, const QBrush& aBrush);
void DrawEllipseInView(QPainter& aPainter, const QRectF& aRect);
void DrawEllipseInView(QPainter& aPainter, const QPointF& aCentre, double rx, double ry);

} // namespace qdx::vcl
