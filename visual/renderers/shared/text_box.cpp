#include "visual/renderers/shared/text_box.h"

#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <QPainter>
#include <QPainterPath>

namespace qdx::vcl {

QPainterPath BoxPath(const QRectF& aBox, double rx, double ry) {
    if (rx > 0 || ry > 0) return RoundRectPath(aBox, rx, ry);
    QPainterPath path;
    path.addRect(aBox);
    return path;
}

void DrawTextBox(TQDXDraw& drw, const QRectF& aBox, const TTextBoxStyle& aStyle, double rx,
                 double ry, bool aInsetFilled) {
    if (drw.kC == nullptr) return;
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    const bool filled = aStyle.fFilled && (aStyle.fBackColor >> 24) != 0;
    if (filled) {
        drw.kP.fColor = aStyle.fBackColor;
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(*drw.kC);
        DrawPathInView(*drw.kC, BoxPath(aBox, rx, ry));
    }
    if (aStyle.fPenWidth <= 0) return;
    const double stroke = BasePtoY(aStyle.fPenWidth, drw);
    QRectF along = aBox;
    if (!filled || aInsetFilled) {
        const TOutlineInside inside = OutlineInside(aBox, stroke);
        if (inside.fCovers) {
            FillCoveredBox(drw, aStyle.fColor, BoxPath(aBox, rx, ry));
            return;
        }
        along = inside.fAlong;
    }
    drw.kP.fColor = aStyle.fColor;
    drw.kP.fStyle = TPaintStyle::psStroke;
    drw.kP.fStrokeWidth = static_cast<float>(stroke);
    drw.kP.Apply(*drw.kC);
    DrawPathInView(*drw.kC, BoxPath(along, rx, ry));
}

void PrintTextBox(TQDXDraw& drw, const QRectF& aBox, const TTextBoxStyle& aStyle) {
    if (drw.aG == nullptr || (!aStyle.fFilled && aStyle.fPenWidth <= 0)) return;
    const double r = aStyle.fRadioMM > 0 ? aStyle.fRadioMM * drw.MMyToPto() : 0;
    const QPainterPath path = BoxPath(aBox, r, r);
    if (aStyle.fFilled) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aStyle.fBackColor)));
        FillPathInView(*drw.aG, path, drw.aB);
    }
    if (aStyle.fPenWidth <= 0) return;
    drw.aP.setColor(QColor::fromRgba(AlphaColorToGPColor(aStyle.fColor)));
    drw.aP.setStyle(Qt::SolidLine);
    drw.aP.setWidthF(drw.DrawBasePtoX(aStyle.fPenWidth));
    StrokePathInView(*drw.aG, path, drw.aP);
}

} // namespace qdx::vcl
