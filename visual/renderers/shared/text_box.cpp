/*
 * Paints the optional fill and outline behind a text, on the screen painter kC or the printer
 * painter aG. Both functions fill first and stroke afterwards, so the outline lies over the fill.
 * The stroke follows the box's own edges or a rectangle that OutlineInside has moved in; if the
 * stroke would cover the whole box, the box is filled in the outline's colour instead.
 */
#include "visual/renderers/shared/text_box.h"

#include "visual/render/angles.h"
#include "visual/render/colors.h"
#include "visual/render/paint.h"
#include "visual/render/stroke_path.h"
#include "visual/render/view_clip.h"
#include "visual/renderers/shared/outlined_shape.h"

#include <QPainter>
#include <QPainterPath>

namespace qdx::vcl {

namespace {

// The top byte of the colour is its alpha, so 0x00FFFFFF counts as unfilled even with fFilled set,
// and its outline goes inside the box.
bool BoxFilled(const TTextBoxStyle& aStyle) {
    return aStyle.fFilled && (aStyle.fBackColor >> 24) != 0;
}

} // namespace

void DrawTextBox(TQDXDraw& drw, const QRectF& aBox, const TTextBoxStyle& aStyle, double rx,
                 double ry, bool aInsetFilled) {
    if (drw.kC == nullptr) return;
    drw.kP.fIntervals.clear();
    drw.kP.fAntiAlias = true;
    const bool filled = BoxFilled(aStyle);
    if (filled) {
        drw.kP.fColor = aStyle.fBackColor;
        drw.kP.fStyle = TPaintStyle::psFill;
        drw.kP.Apply(*drw.kC);
        DrawPathInView(*drw.kC, BoxPath(aBox, rx, ry));
    }
    if (aStyle.fPenWidth <= 0) return;
    // The pen width is in millimetres; the inset and the stroke must use the same converted value,
    // or the outline would miss the edge.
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
    DrawStroked(*drw.kC, BoxPath(along, rx, ry));
}

void PrintTextBox(TQDXDraw& drw, const QRectF& aBox, const TTextBoxStyle& aStyle,
                  bool aInsetFilled) {
    if (drw.aG == nullptr || (!aStyle.fFilled && aStyle.fPenWidth <= 0)) return;
    const double r = aStyle.fRadioMM > 0 ? aStyle.fRadioMM * drw.MMyToPto() : 0;
    const QPainterPath path = BoxPath(aBox, r, r);
    if (aStyle.fFilled) {
        drw.aB = QBrush(QColor::fromRgba(AlphaColorToGPColor(aStyle.fBackColor)));
        FillPathInView(*drw.aG, path, drw.aB);
    }
    if (aStyle.fPenWidth <= 0) return;
    const QColor color = QColor::fromRgba(AlphaColorToGPColor(aStyle.fColor));
    const double stroke = drw.DrawBasePtoX(aStyle.fPenWidth);
    QRectF along = aBox;
    // The fill above asks only for fFilled, but the outline's place depends on alpha too, which
    // puts it where DrawTextBox does.
    if (!BoxFilled(aStyle) || aInsetFilled) {
        const TOutlineInside inside = OutlineInside(aBox, stroke);
        if (inside.fCovers) {
            drw.aB = QBrush(color);
            FillPathInView(*drw.aG, path, drw.aB);
            return;
        }
        along = inside.fAlong;
    }
    drw.aP.setColor(color);
    drw.aP.setStyle(Qt::SolidLine);
    SetQPenWidth(drw.aP, stroke);
    StrokeAlike(*drw.aG, BoxPath(along, r, r), drw.aP);
}

} // namespace qdx::vcl
