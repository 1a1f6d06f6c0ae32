// The outline of the item under construction: the rubber band that follows the pointer while
// the points of a new item are picked.

#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/geometry/draw2d.h"
#include "runtime/model/dim_style.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/sel_colors.h"
#include "visual/render/angles.h"
#include "visual/render/draw.h"
#include "visual/render/line_types.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <cstdlib>

namespace qdx::vcl {
namespace {

QPointF OutlineMid(const QPointF& a, const QPointF& b) {
    return (a + b) / 2;
}

void DrawClosed(QPainter& aCanvas, std::initializer_list<QPointF> aPoints) {
    aCanvas.drawPolygon(QPolygonF(QList<QPointF>(aPoints)));
}

} // namespace

QPainterPath TQDXBackEditor::GetPath(TQDXDrawType aType) const {
    QPainterPath path;
    const float x0 = PO.x(), y0 = PO.y(), x1 = LP.x(), y1 = LP.y();
    const float dX = std::abs(x1 - x0), dY = std::abs(y1 - y0);
    switch (aType) {
    case TQDXDrawType::dtPolyline:
        for (int32_t i = 0; i < TAct::NumPoints(); ++i) {
            const QPointF p(ScreenMMX(TAct::GetPointX(i)), ScreenMMY(TAct::GetPointY(i)));
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        break;
    case TQDXDrawType::dtDocument:
        path.moveTo(x0, y1);
        path.cubicTo(x0 + dX / 4, y1 + dY / 4, x1 - dX / 4, y1 - dY / 4, x1, y1);
        path.lineTo(x1, y0);
        path.lineTo(x0, y0);
        path.lineTo(x0, y1);
        break;
    case TQDXDrawType::dtStart:
        path.moveTo(x0 + dX / 8, y0);
        path.lineTo(x1 - dX / 8, y0);
        path.lineTo(x1, y0 + dY / 2);
        path.lineTo(x1 - dX / 8, y1);
        path.lineTo(x0 + dX / 8, y1);
        path.cubicTo(x0, y1 - dY / 4, x0, y0 + dY / 4, x0 + dX / 8, y0);
        break;
    case TQDXDrawType::dtEnd:
        path.moveTo(x1 - dX / 8, y1);
        path.lineTo(x0, y1);
        path.lineTo(x0 + dX / 8, y0 + dY / 2);
        path.lineTo(x0, y0);
        path.lineTo(x1 - dX / 8, y0);
        path.cubicTo(x1, y0 + dY / 4, x1, y1 - dY / 4, x1 - dX / 8, y1);
        break;
    default:
        break;
    }
    return path;
}

void TQDXBackEditor::DrawOutline(QPainter& aCanvas) {
    TQDXPaint& paint = fDrw->kP;
    paint.fColor = fEditor->SelectionColors()->Draw().rgba() | 0xFF000000u;
    paint.fStyle = TPaintStyle::psStroke;
    paint.fIntervals.clear();
    paint.fPhase = 0;
    paint.fStrokeWidth = 1;
    const auto apply = [&](bool aAntiAlias) {
        paint.fAntiAlias = aAntiAlias;
        paint.Apply(aCanvas);
    };
    const float x0 = PO.x(), y0 = PO.y(), x1 = LP.x(), y1 = LP.y();
    const float dX = std::abs(x1 - x0), dY = std::abs(y1 - y0);
    const bool area = PO.x() != LP.x() && PO.y() != LP.y();
    const QRectF box = QRectF(QPointF(PO), QPointF(LP)).normalized();
    const TQDXEdState step = TAct::fCurState;
    const auto picked = [&](int32_t aIndex) {
        return QPointF(ScreenMMX(TAct::GetPointX(aIndex)), ScreenMMY(TAct::GetPointY(aIndex)));
    };
    const auto circle = [&](const QPointF& a, const QPointF& b, const QPointF& c) {
        float cx, cy, r;
        if (TDraw2D::CircleThreePoints(a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), cx, cy, r))
            aCanvas.drawEllipse(QPointF(cx, cy), r, r);
    };
    const auto linkSquare = [&]() {
        if (!fLink.draw) return;
        paint.fStrokeWidth = 2;
        paint.Apply(aCanvas);
        aCanvas.drawRect(QRectF(QPointF(x1 - 5, y1 - 5), QPointF(x1 + 6, y1 + 6)));
        paint.fStrokeWidth = 1;
        paint.Apply(aCanvas);
    };
    using enum TQDXDrawType;
    switch (TAct::fDrawType) {
    case dtSelRect:
        if (!area) break;
        if (!(x1 >= x0 && y1 >= y0))
            AdjustLineType(*fDrw, TQDLineType::ii0505, TQDXItemState::isNormal);
        apply(false);
        aCanvas.drawRect(box);
        break;
    case dtLine: {
        apply(!fEditor->OrtoLines());
        const TQDXEdAction action = TAct::fCurAction;
        if ((action == TQDXEdAction::eaPolyline || action == TQDXEdAction::eaPolygon ||
             action == TQDXEdAction::eaBezier) &&
            TAct::NumPoints() > 1)
            aCanvas.drawPath(GetPath(dtPolyline));
        if (PO != LP) aCanvas.drawLine(PO, LP);
        break;
    }
    case dtRect:
        if (!area) break;
        apply(false);
        aCanvas.drawRect(box);
        break;
    case dtCircle: {
        if (!area) break;
        apply(true);
        const float r = static_cast<float>(
            Distance(int64_t{PO.x()}, int64_t{PO.y()}, int64_t{LP.x()}, int64_t{LP.y()}));
        aCanvas.drawEllipse(QPointF(PO), r, r);
        break;
    }
    case dtCircle2P: {
        if (!area) break;
        apply(true);
        float cx, cy, r;
        if (TDraw2D::CircleTwoPoints(x0, y0, x1, y1, cx, cy, r))
            aCanvas.drawEllipse(QPointF(cx, cy), r, r);
        break;
    }
    case dtCircle3P:
        apply(true);
        if (step == TQDXEdState::edPickSecond)
            circle(picked(0), PO, LP);
        else
            circle(picked(0), picked(1), LP);
        break;
    case dtArc3P:
        // Anti-aliased like the other round outlines rather than whatever came before.
        apply(true);
        if (step == TQDXEdState::edPickSecond) {
            circle(picked(0), PO, LP);
        } else {
            const QPointF a = picked(0), b = picked(1);
            float cx, cy, r;
            double start, end, sweep;
            bool clockwise;
            if (TDraw2D::ArcThreePoints(std::llround(a.x()), std::llround(a.y()),
                                        std::llround(b.x()), std::llround(b.y()), x1, y1, cx, cy, r,
                                        start, end, sweep, clockwise)) {
                const QRectF square(cx - r, cy - r, 2 * r, 2 * r);
                QPainterPath arc;
                arc.arcMoveTo(square, QtDegrees(qRadiansToDegrees(start)));
                ArcTo(arc, square, qRadiansToDegrees(start), qRadiansToDegrees(sweep));
                aCanvas.drawPath(arc);
            }
        }
        break;
    case dtEllipse:
        apply(true);
        if (step == TQDXEdState::edPickRadioX) {
            aCanvas.drawLine(PO, LP);
        } else {
            aCanvas.drawLine(QPointF(PO2.x(), CO.y()), QPointF(CO));
            aCanvas.drawLine(QPointF(CO), QPointF(CO.x(), LP.y()));
        }
        break;
    case dtDiamond: {
        if (!area) break;
        apply(true);
        const QPointF top = OutlineMid(box.topLeft(), box.topRight());
        const QPointF right = OutlineMid(box.topRight(), box.bottomRight());
        const QPointF bottom = OutlineMid(box.bottomLeft(), box.bottomRight());
        const QPointF left = OutlineMid(box.topLeft(), box.bottomLeft());
        DrawClosed(aCanvas, {top, right, bottom, left});
        break;
    }
    case dtDocument:
    case dtStart:
    case dtEnd:
        if (!area) break;
        apply(true);
        aCanvas.drawPath(GetPath(TAct::fDrawType));
        break;
    case dtTerminator:
        if (!area) break;
        apply(false);
        aCanvas.drawRoundedRect(box, dY, dY);
        break;
    case dtData:
        if (!area) break;
        apply(true);
        DrawClosed(aCanvas, {{x0 + dX / 8, y0}, {x1, y0}, {x1 - dX / 8, y1}, {x0, y1}});
        break;
    case dtLink:
        apply(true);
        if (step == TQDXEdState::edPickSecond) aCanvas.drawLine(PO, LP);
        linkSquare();
        break;
    case dtPolyLink:
        apply(true);
        if (step == TQDXEdState::edPickNext && PO != LP) aCanvas.drawLine(PO, LP);
        linkSquare();
        break;
    case dtHexagon:
        if (!area) break;
        apply(true);
        DrawClosed(aCanvas, {{x0 + dX / 4, y0},
                             {x1 - dX / 4, y0},
                             {x1, y0 + dY / 2},
                             {x1 - dX / 4, y1},
                             {x0 + dX / 4, y1},
                             {x0, y0 + dY / 2}});
        break;
    case dtFlowEllipse:
        if (!area) break;
        apply(true);
        aCanvas.drawEllipse(box);
        break;
    case dtStep:
        if (!area) break;
        apply(true);
        DrawClosed(aCanvas, {{x0, y0},
                             {x1 - dX / 8, y0},
                             {x1, y0 + dY / 2},
                             {x1 - dX / 8, y1},
                             {x0, y1},
                             {x0 + dX / 8, y0 + dY / 2}});
        break;
    case dtDim:
        apply(true);
        if (step == TQDXEdState::edPickSecond) {
            aCanvas.drawLine(PO, LP);
        } else if (const TQDXLabelVCL* label = fEditor->Kestro(); label != nullptr) {
            const TQDXDimStyle* style = label->GetActiveDimStyle();
            const int64_t ext = style != nullptr
                                    ? std::llround(static_cast<double>(style->GetExtSize()) * 1000)
                                    : 0;
            // A length, not a position: without the view's offsets.
            const int64_t distance = ScreenMMX(ext) - ScreenMMX(0);
            const QPointF a = picked(0), b = picked(1);
            int64_t x3, y3, x4, y4;
            TDraw2D::DrawParalLine(std::llround(a.x()), std::llround(a.y()), std::llround(b.x()),
                                   std::llround(b.y()), x1, y1, distance, x3, y3, x4, y4);
            aCanvas.drawLine(QPointF(x3, y3), QPointF(x4, y4));
        }
        break;
    default:
        break;
    }
}

} // namespace qdx::vcl
