#pragma once

// A symbol's dark marks handed to the painter in one call: one primitive for the engines instead
// of one per bar or module run. The raster engine gets the device pixels each rectangle covered
// when drawn as a shape, so every pixel stays; the PDF engine writes the rectangles as the
// subpaths of a single fill.

#include "runtime/geometry/float_records.h"
#include "visual/render/paint_engine.h"

#include <QColor>
#include <QPainter>
#include <cmath>
#include <optional>
#include <vector>

namespace qdx::vcl {

// The grid a symbol's marks lie on, in the painter's coordinates: the corner of its first cell
// and the size of one cell (a module, or a fifth of the bar height across linear bars).
struct TMarkGrid {
    QPointF fOrigin;
    double fCellX;
    double fCellY;
};

namespace marks_detail {

// A coordinate in cells of the grid, whole where it lies within a thousandth of a cell of one.
inline double GridUnits(double aValue, double aOrigin, double aCell) {
    const double units = (aValue - aOrigin) / aCell;
    const double whole = std::round(units);
    return std::abs(units - whole) < 1e-3 ? whole : units;
}

// The first and last pixel a non-antialiased fill from a to b covers along one axis: those whose
// centre lies past a and up to b. False when an edge falls on a pixel centre, where the raster
// engine's choice is not the same everywhere.
bool CoveredPixels(double a, double b, int& aFirst, int& aLast);

// Whether the marks may go to the raster engine as whole device pixels: an opaque solid brush
// drawn over, without antialiasing, under a transform that only scales and moves.
inline bool FillsWholePixels(QPainter& aPainter, const QBrush& aBrush) {
    return OnRaster(aPainter) && aBrush.style() == Qt::SolidPattern &&
           aBrush.color().alpha() == 255 && aBrush.transform().isIdentity() &&
           !aPainter.testRenderHint(QPainter::Antialiasing) &&
           aPainter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           aPainter.opacity() == 1.0 && aPainter.transform().type() <= QTransform::TxScale;
}

// On a raster device, each mark becomes the rectangle of device pixels the engine would cover
// and is filled straight into the pixels: written into a 32-bit image where nothing lies between
// the painter's coordinates and the image's, else handed over as a pixel rectangle. Drawn as
// shapes, every tall mark is a batch of spans that the engine hands to its worker threads, a
// context switch per mark where one core does the work. Marks with an edge on a pixel centre are
// returned to be drawn as shapes.
std::vector<QRectF> FillWholePixels(QPainter& aPainter, const std::vector<TRectF>& aMarks,
                                    const QColor& aColor);

} // namespace marks_detail

// Fills the marks, given in the painter's coordinates, with aBrush and no outline; the
// painter's pen and brush are as they were afterwards. On a PDF page, marks on aGrid go in cells
// under one transform from the grid to the page: a few digits a number instead of device
// coordinates with up to nine, which the engine writes and compresses for every mark.
inline void FillMarks(QPainter& aPainter, const std::vector<TRectF>& aMarks, const QBrush& aBrush,
                      const std::optional<TMarkGrid>& aGrid = std::nullopt) {
    if (aMarks.empty()) return;
    std::vector<QRectF> rects;
    if (!WritesPdf(aPainter) && marks_detail::FillsWholePixels(aPainter, aBrush)) {
        rects = marks_detail::FillWholePixels(aPainter, aMarks, aBrush.color());
        if (rects.empty()) return;
        const QPen pen = aPainter.pen();
        const QBrush brush = aPainter.brush();
        aPainter.setPen(Qt::NoPen);
        aPainter.setBrush(aBrush);
        aPainter.drawRects(rects.data(), static_cast<int>(rects.size()));
        aPainter.setPen(pen);
        aPainter.setBrush(brush);
        return;
    }
    const bool inCells = aGrid && aGrid->fCellX > 0 && aGrid->fCellY > 0 && WritesPdf(aPainter);
    rects.reserve(aMarks.size());
    for (const TRectF& r : aMarks) {
        if (!inCells) {
            rects.emplace_back(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
            continue;
        }
        const auto x = [&](float aValue) {
            return marks_detail::GridUnits(aValue, aGrid->fOrigin.x(), aGrid->fCellX);
        };
        const auto y = [&](float aValue) {
            return marks_detail::GridUnits(aValue, aGrid->fOrigin.y(), aGrid->fCellY);
        };
        rects.emplace_back(QPointF(x(r.Left), y(r.Top)), QPointF(x(r.Right), y(r.Bottom)));
    }
    const QPen pen = aPainter.pen();
    const QBrush brush = aPainter.brush();
    const QTransform transform = aPainter.transform();
    if (inCells) {
        aPainter.translate(aGrid->fOrigin);
        aPainter.scale(aGrid->fCellX, aGrid->fCellY);
    }
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(aBrush);
    aPainter.drawRects(rects.data(), static_cast<int>(rects.size()));
    if (inCells) aPainter.setTransform(transform);
    aPainter.setPen(pen);
    aPainter.setBrush(brush);
}

} // namespace qdx::vcl
