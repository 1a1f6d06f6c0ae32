/*
 * Draws a 2D symbol's background and dark marks, once for the screen painter and once for the
 * printer's. Both routes fill the back when the item is filled, let DrawPos find where the marks
 * begin from the anchor, paddings and alignments, then scale the marks from millimetres to pixels
 * for FillMarks. The screen takes its size from the item's bounds and turns the painter; the
 * printer works its size out from the module counts and turns each rectangle itself.
 */
#include "visual/renderers/shared/symbol_2d.h"

#include "runtime/geometry/draw2d.h"
#include "runtime/geometry/mark_runs.h"
#include "runtime/geometry/placement.h"
#include "runtime/model/label.h"
#include "visual/render/colors.h"
#include "visual/render/data_marker.h"
#include "visual/render/marks_fill.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"

#include <QPainter>
#include <cmath>

namespace qdx::vcl {

namespace {

QRectF ToQRect(const TRectF& r) {
    return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
}

} // namespace

// The item must belong to a label, as QDXLab() is dereferenced before the binding is asked.
QString PrintedValue(const TQDX2DBarcode& aItem, const QString& aCode) {
    const TQDXFillType type = aItem.FillType();
    const TQDXBaseLabel& label = *aItem.QDXLab();
    return aItem.Binding().IsValid(label, type) ? aItem.Binding().Value(label, type) : aCode;
}

void DrawSymbol2D(TQDXDraw& drw, const TQDX2DBarcode& aItem, const std::vector<TRectF>& aMarks) {
    if (drw.kC == nullptr) return;
    QPainter& canvas = *drw.kC;
    drw.kP.fIntervals.clear();
    drw.kP.fStyle = TPaintStyle::psFill;
    const TQDXRect& b = aItem.BoundsRect();
    // The box in painter pixels: base units converted first, then shifted by the DSX and DSY
    // offsets, which are already pixels.
    const QRectF box(
        QPointF(DrawFromBaseX(b.Left, drw) + drw.DSX(), DrawFromBaseY(b.Top, drw) + drw.DSY()),
        QPointF(DrawFromBaseX(b.Right, drw) + drw.DSX(), DrawFromBaseY(b.Bottom, drw) + drw.DSY()));
    if (aItem.GetFilled()) {
        drw.kP.fAntiAlias = true;
        drw.kP.fColor = aItem.GetBackColor();
        drw.kP.Apply(canvas);
        DrawRectInView(canvas, box);
    }
    if (aItem.GetIsData() && drw.State() == TQDXDrawState::dsLabel) {
        // The reference point comes in the label's unit; the label converts it to pixels.
        const TQDXBaseLabel& label = *aItem.QDXLab();
        DrawData(drw, label.GetDrawValue(aItem.GetRefX(1), drw.Dpix()) + drw.DSX(),
                 label.GetDrawValue(aItem.GetRefY(1), drw.Dpiy()) + drw.DSY());
    }
    // The filled back leaves antialiasing on and its own colour in kP, so all three are set again
    // before the marks.
    drw.kP.fAntiAlias = false;
    drw.kP.fStyle = TPaintStyle::psFill;
    drw.kP.fColor = aItem.GetColor();
    drw.kP.Apply(canvas);
    const float mm = drw.MMyToPto();
    const QPointF anchor = ScreenPoint(aItem.GetPoint(1), drw);
    float x = 0, y = 0;
    DrawPos(x, y, static_cast<float>(anchor.x()), static_cast<float>(anchor.y()),
            aItem.GetPaddingX() * mm, aItem.GetPaddingY() * mm, static_cast<float>(box.width()),
            static_cast<float>(box.height()), aItem.GetHorzAlign(), aItem.GetVertAlign(),
            aItem.GetAngle());
    // Translate before rotate: the turn is then about the marks' own corner. Each step of the
    // angle is a quarter turn counter-clockwise, as Qt's positive angles run clockwise.
    canvas.save();
    canvas.translate(x, y);
    canvas.rotate(-90.0 * Ord(aItem.GetAngle()));
    // Joined while still in millimetres; the print route receives its marks already joined.
    std::vector<TRectF> scaled = MergeMarks(aMarks);
    for (TRectF& mark : scaled)
        mark = {mark.Left * mm, mark.Top * mm, mark.Right * mm, mark.Bottom * mm};
    FillMarks(canvas, scaled, canvas.brush());
    canvas.restore();
}

void PrintSymbol2D(TQDXDraw& drw, const TQDX2DBarcode& aItem, const TPrintedMarks& aSymbol) {
    if (drw.aG == nullptr) return;
    QPainter& g = *drw.aG;
    // Millimetres to whole base units, 1000 to the millimetre. Modules of 0.33 mm, 21 across, with
    // 1 mm padding give 330 * 21 + 2 * 1000 = 8930.
    const auto base = [](float aMM) { return static_cast<int64_t>(std::lround(aMM * 1000)); };
    const int64_t width =
        base(aItem.GetBarWidth()) * aSymbol.fAcross + 2 * base(aItem.GetPaddingX());
    const int64_t height =
        base(aItem.GetBarHeight()) * aSymbol.fDown + 2 * base(aItem.GetPaddingY());
    const QPointF a = PrintPoint(aItem.GetPoint(1), drw);
    const auto w = static_cast<float>(PrintFromBaseX(width, drw));
    const auto h = static_cast<float>(PrintFromBaseY(height, drw));
    const TPointF anchor{static_cast<float>(a.x()), static_cast<float>(a.y())};
    if (aItem.GetFilled()) {
        TRectF back{anchor.X, anchor.Y, anchor.X + w, anchor.Y + h};
        AdjustRect(back, aItem.GetHorzAlign(), aItem.GetVertAlign(), aItem.GetAngle());
        FillRectInView(g, ToQRect(back),
                       QColor::fromRgba(AlphaColorToGPColor(aItem.GetBackColor())));
    }
    drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aItem.GetColor())));
    const float mm = drw.MMyToPto();
    float x = 0, y = 0;
    // Angle ag0 even for a turned item: the marks are laid out unturned here, and the loop below
    // turns each one about the anchor.
    DrawPos(x, y, anchor.X, anchor.Y, aItem.GetPaddingX() * mm, aItem.GetPaddingY() * mm, w, h,
            aItem.GetHorzAlign(), aItem.GetVertAlign(), TQDXAngle::ag0);
    // Modules keep hard edges; the rest of the page stays smooth.
    const bool smooth = g.testRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::Antialiasing, false);
    std::vector<TRectF> placed = aSymbol.fMarks;
    for (TRectF& r : placed) {
        r = {x + r.Left * mm, y + r.Top * mm, x + r.Right * mm, y + r.Bottom * mm};
        if (aItem.GetAngle() != TQDXAngle::ag0) TDraw2D::Rotate(r, anchor, aItem.GetAngle());
    }
    // Unturned, the marks lie on the module grid from the symbol's corner.
    std::optional<TMarkGrid> grid;
    if (aItem.GetAngle() == TQDXAngle::ag0)
        grid = TMarkGrid{QPointF(x, y), aItem.GetBarWidth() * mm, aItem.GetBarHeight() * mm};
    FillMarks(g, placed, drw.aB, grid);
    g.setRenderHint(QPainter::Antialiasing, smooth);
}

} // namespace qdx::vcl
