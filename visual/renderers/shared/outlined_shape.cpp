#include "visual/renderers/shared/outlined_shape.h"

#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/paint_engine.h"
#include "visual/render/stroke_path.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/oval.h"

#include <QPainter>
#include <cmath>

namespace qdx::vcl {

// Other devices (a vector file, a recording) keep taking paths as they always did, and so does a
// pen wide enough to turn the oval's offset inside out, and a dashed one: the raster engine's own
// ellipse runs the other way round from the oval's path, which the files and the paper dash.
void TScreenShape::DrawOn(QPainter& aPainter) const {
    if (fPath != nullptr) {
        DrawStroked(aPainter, *fPath);
        return;
    }
    const QPen& pen = aPainter.pen();
    const bool inward = pen.style() != Qt::NoPen && TurnsOvalInsideOut(fOval, pen.widthF());
    const bool dashed = pen.style() != Qt::NoPen && pen.style() != Qt::SolidLine;
    if (OnRaster(aPainter) && !inward && !dashed)
        DrawEllipseInView(aPainter, fOval);
    else
        DrawStroked(aPainter, OvalPath(fOval));
}

namespace {

// The painter's pen set for the item's outline. Dashes end flat, as on paper and in the SVG.
void ApplyOutlinePen(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType) {
    drw.kP.fColor = aItem.GetColor();
    drw.kP.fCap = Qt::FlatCap;
    AdjustLineType(drw, aLineType, aItem.State());
    drw.kP.fStrokeWidth = BasePtoY(aItem.GetPenWidth(), drw);
    drw.kP.Apply(*drw.kC);
}

} // namespace

void DrawOutline(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                 const TScreenShape& aShape) {
    ApplyOutlinePen(drw, aItem, aLineType);
    aShape.DrawOn(*drw.kC);
}

void DrawOutlinedShape(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                       const TScreenShape& aShape) {
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    const bool filled = aItem.GetFilled() && aItem.Alpha() != 0;
    if (filled && aItem.GetPenWidth() > 0 && OnRaster(*drw.kC)) {
        // The raster engine fills a shape before it strokes it: one call with both does what
        // the two did, with one change of the painter's state instead of two.
        ApplyOutlinePen(drw, aItem, aLineType);
        drw.kC->setBrush(QColor::fromRgba(aItem.GetBackColor()));
        aShape.DrawOn(*drw.kC);
        return;
    }
    if (filled) {
        drw.kP.fColor = aItem.GetBackColor();
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(*drw.kC);
        aShape.DrawOn(*drw.kC);
    }
    if (aItem.GetPenWidth() > 0) DrawOutline(drw, aItem, aLineType, aShape);
}

TOutlineInside OutlineInside(const QRectF& aBox, double aStroke) {
    const double half = aStroke / 2;
    return {aBox.adjusted(half, half, -half, -half),
            aStroke >= std::abs(aBox.width()) || aStroke >= std::abs(aBox.height())};
}

void FillCoveredBox(TQDXDraw& drw, TAlphaColor aColor, const TScreenShape& aShape) {
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.fColor = aColor;
    drw.kP.Apply(*drw.kC);
    aShape.DrawOn(*drw.kC);
}

QPainterPath BoxPath(const QRectF& aBox, double rx, double ry) {
    if (rx > 0 || ry > 0) return RoundRectPath(aBox, rx, ry);
    QPainterPath path;
    path.addRect(aBox);
    return path;
}

namespace {

bool FrameFilled(const TQDX2DItem& aItem) {
    return aItem.GetFilled() && aItem.Alpha() != 0;
}

} // namespace

void DrawBoxFrame(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType, const QRectF& aBox,
                  double rx, double ry) {
    if (FrameFilled(aItem)) {
        DrawOutlinedShape(drw, aItem, aLineType, BoxPath(aBox, rx, ry));
        return;
    }
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    if (aItem.GetPenWidth() <= 0) return;
    // The stroke's outer half would fall outside the box: each side moves in by it, by the pen's
    // own width even where the device draws it wider (a pixel at the least), so that the outline
    // and its dashes are the same on every device.
    const TOutlineInside inside = OutlineInside(aBox, drw.BasePtoY(aItem.GetPenWidth()));
    if (inside.fCovers)
        FillCoveredBox(drw, aItem.GetColor(), BoxPath(aBox, rx, ry));
    else
        DrawOutline(drw, aItem, aLineType, BoxPath(inside.fAlong, rx, ry));
}

void PrintBoxFrame(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                   const QRectF& aBox, double rx, double ry) {
    if (FrameFilled(aItem)) {
        PrintOutlinedShape(drw, aItem, aLineType, BoxPath(aBox, rx, ry));
        return;
    }
    if (aItem.GetPenWidth() <= 0) return;
    const TOutlineInside inside = OutlineInside(aBox, drw.BasePtoX(aItem.GetPenWidth()));
    if (inside.fCovers) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aItem.GetColor())));
        FillPathInView(*drw.aG, BoxPath(aBox, rx, ry), drw.aB);
        return;
    }
    PrintOutline(drw, aItem, aLineType, BoxPath(inside.fAlong, rx, ry));
}

void PrintOutlinedShape(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                        const QPainterPath& aShape, Qt::PenCapStyle aCap) {
    if (aItem.GetFilled()) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aItem.GetBackColor())));
        FillPathInView(*drw.aG, aShape, drw.aB);
    }
    PrintOutline(drw, aItem, aLineType, aShape, aCap);
}

void PrintOutline(TQDXDraw& drw, const TQDX2DItem& aItem, TQDLineType aLineType,
                  const QPainterPath& aShape, Qt::PenCapStyle aCap) {
    const float width = aItem.GetPenWidth();
    if (width <= 0) return;
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(aItem.GetColor())));
    AdjustPrintLineType(drw, width, aLineType);
    SetQPenWidth(drw.aP, drw.DrawBasePtoX(width));
    drw.aP.setCapStyle(aCap);
    StrokeAlike(*drw.aG, aShape, drw.aP);
}

} // namespace qdx::vcl
