/*
 * Draws a rating as a row or column of equal marks, the first ones full and the rest empty.
 * MarkBoxes places the marks, MarkPath gives each its outline, and Draw and Print fill and stroke
 * them in the same order. The screen counts its full marks by fPosition, paper by ShownMarks.
 */
#include "visual/renderers/rank.h"

#include "runtime/core/star_points.h"
#include "runtime/data/number_read.h"
#include "runtime/model/label.h"
#include "visual/render/colors.h"
#include "visual/render/data_marker.h"
#include "visual/render/line_types.h"
#include "visual/render/paint.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/device_points.h"

#include <QPainter>

namespace qdx::vcl {

QPainterPath TQDXRank::GetPathStar(const QRectF& aBox) {
    QPainterPath path;
    for (const TQDXStarPoint& p : StarPoints) {
        // Star points are percentages of the box: x 50 in a box at left 10 and 40 wide lands on
        // 30.
        const QPointF at(aBox.left() + aBox.width() * p.x / 100,
                         aBox.top() + aBox.height() * p.y / 100);
        if (path.elementCount() == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

QPainterPath TQDXRank::GetPathRhombus(const QRectF& aBox) {
    const QPointF c = aBox.center();
    QPainterPath path;
    path.moveTo(c.x(), aBox.top());
    path.lineTo(aBox.right(), c.y());
    path.lineTo(c.x(), aBox.bottom());
    path.lineTo(aBox.left(), c.y());
    path.closeSubpath();
    return path;
}

// Worked out in millimetres on paper (the box at the drawing scale, the gap as stored), so the
// label's display unit changes nothing; then taken to the device.
std::vector<QRectF> TQDXRank::MarkBoxes(const QPointF& aOrigin, const TQDXBaseDraw& drw) const {
    // Without marks the divisions by n below would have no meaning.
    const int n = fMaximum;
    if (n == 0) return {};
    const float W = GetWidthMM(), H = GetHeightMM(), g = Gap();
    float s, x, y;
    if (fRankPos == TQDXRankPos::rpVertLeft || fRankPos == TQDXRankPos::rpVertRight) {
        // The largest side that leaves a gap before, between and after the marks. If the other
        // direction is tighter, it sets the side and the row is centred instead. With W 100, H 20,
        // gap 2 and five marks, 17.6 exceeds the 16 the height allows, so s is 16 and x is (100 -
        // 8 - 80) / 2 = 6.
        s = (H - (n + 1) * g) / n;
        if (s < W - 2 * g) {
            x = (W - s) / 2;
            y = g;
        } else {
            s = W - 2 * g;
            x = g;
            y = (H - (n - 1) * g - n * s) / 2;
        }
    } else {
        s = (W - (n + 1) * g) / n;
        if (s < H - 2 * g) {
            x = g;
            y = (H - s) / 2;
        } else {
            s = H - 2 * g;
            x = (W - (n - 1) * g - n * s) / 2;
            y = g;
        }
    }
    // Gaps that use up the box leave a side of zero or less; written this way the test also stops
    // a NaN.
    if (!(s > 0)) return {};
    const float step = s + g;
    float dx = 0, dy = 0;
    switch (fRankPos) {
    case TQDXRankPos::rpHorzLeft:
        dx = step;
        break;
    // Counting from the far end starts at the last place and steps back. In the example above the
    // step is 18, so the first mark lies at 6 + 72 = 78 and the fifth at 6.
    case TQDXRankPos::rpHorzRight:
        x += step * (n - 1);
        dx = -step;
        break;
    case TQDXRankPos::rpVertLeft:
        y += step * (n - 1);
        dy = -step;
        break;
    case TQDXRankPos::rpVertRight:
        dy = step;
        break;
    }
    // One conversion serves both width and height, so marks stay square in device units even where
    // the two resolutions differ.
    const double side = drw.BasePtoX(s);
    std::vector<QRectF> boxes;
    for (int i = 0; i < n; ++i)
        boxes.emplace_back(aOrigin.x() + drw.BasePtoX(x + i * dx),
                           aOrigin.y() + drw.BasePtoY(y + i * dy), side, side);
    return boxes;
}

QPainterPath TQDXRank::MarkPath(const QRectF& aBox) const {
    switch (fRankType) {
    case TQDXRankType::rtCircle: {
        QPainterPath path;
        path.addEllipse(aBox);
        return path;
    }
    case TQDXRankType::rtStar:
        return GetPathStar(aBox);
    case TQDXRankType::rtRhombus:
        return GetPathRhombus(aBox);
    case TQDXRankType::rtSquare:
        // Squares share the rectangle below with any value not listed.
        break;
    }
    QPainterPath path;
    path.addRect(aBox);
    return path;
}

void TQDXRank::Draw(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.kC == nullptr) return;
    QPainter& canvas = *drw.kC;
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    // The marks' outlines and their selection dashes end flat, as on paper and in the SVG.
    drw.kP.fCap = Qt::FlatCap;
    const bool pen = GetPenWidth() > 0;
    const std::vector<QRectF> boxes = MarkBoxes(ScreenBox(*this, drw).normalized().topLeft(), drw);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const bool full = i < fPosition;
        if (!full && !fDrawEmpty) continue;
        const QPainterPath path = MarkPath(boxes[i]);
        // Empty marks that get this far are always filled; full ones only with fFill, and
        // otherwise show just their outline.
        if (full ? fFill : fDrawEmpty) {
            drw.kP.fColor = full ? fBackColor : fEmptyColor;
            drw.kP.fStyle = TPaintStyle::psFill;
            drw.kP.Apply(canvas);
            DrawPathInView(canvas, path);
        }
        if (pen) {
            drw.kP.fColor = fColor;
            AdjustLineType(drw, TQDLineType::iiSolid, State());
            drw.kP.fStrokeWidth = BasePtoY(GetPenWidth(), drw);
            drw.kP.Apply(canvas);
            DrawPathInView(canvas, path);
        }
    }
    if (IsData() && drw.State() == TQDXDrawState::dsLabel) {
        const QPointF p = ScreenPoint(GetPoint(1), drw);
        DrawData(drw, static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
}

void TQDXRank::Print(TQDXBaseDraw& aDraw) {
    TQDXDraw& drw = AsDraw(aDraw);
    if (drw.aG == nullptr) return;
    const int32_t marks = ShownMarks();
    const float width = GetPenWidth();
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(fColor)));
    SetQPenWidth(drw.aP, drw.DrawBasePtoX(width));
    drw.aP.setCapStyle(Qt::FlatCap);
    AdjustPrintLineType(drw, width, TQDLineType::iiSolid);
    const std::vector<QRectF> boxes = MarkBoxes(PrintBox(*this, drw).normalized().topLeft(), drw);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Compared as signed numbers, so a negative count leaves every mark empty.
        const bool full = static_cast<int64_t>(i) < marks;
        if (!full && !fDrawEmpty) continue;
        const QPainterPath path = MarkPath(boxes[i]);
        if (full ? fFill : fDrawEmpty) {
            drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(full ? fBackColor : fEmptyColor)));
            FillPathInView(*drw.aG, path, drw.aB);
        }
        if (width > 0) StrokePathInView(*drw.aG, path, drw.aP);
    }
}

} // namespace qdx::vcl
