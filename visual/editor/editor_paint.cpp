/*
 * Paints the editor's view in two stages: the sheet with its ground, grid, reference lines and
 * items, then the marks that lie over it, such as the rulers, selection grips, input box and
 * rubber band. Both stages share one drawing context, fDrw, which the sheet stage points at the
 * painter and the overlays release at their end. A region limits the work: a pass over the whole
 * view draws each shown item, while a partial one asks the label for the items that reach the
 * region. The input and shape methods draw nothing themselves but ask for a repaint.
 */
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/model/base_item.h"
#include "runtime/model/measure.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/editor/sel_colors.h"
#include "visual/render/draw.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace qdx::vcl {
namespace {

// Forces full alpha, so that a translucent colour setting still covers what lies beneath it.
QColor Opaque(const QColor& aColor) {
    QColor color = aColor;
    color.setAlpha(255);
    return color;
}

// The paint of the pass as the context's paint, anti-aliased, with round caps.
TQDXPaint PassPaint(const QColor& aColor) {
    TQDXPaint paint;
    paint.fColor = Opaque(aColor).rgba();
    paint.fAntiAlias = true;
    paint.fCap = Qt::RoundCap;
    return paint;
}

} // namespace

// Sets the context's factors from base units to pixels. At draw scale 1 there are 25400 units to
// the inch, so at 96 dpi BDpix is 96 / 25400, about 0.00378 pixels a unit; at draw scale 10 it is
// a tenth of that. A missing label or a scale below 1 counts as 1, which keeps the divisor above
// zero.
void TQDXBackEditor::SetupMeasure() {
    const TQDXLabelVCL* label = fEditor->Kestro();
    const int32_t drawScale = label != nullptr ? std::max(label->Measure()->DrawScale(), 1) : 1;
    fDrw->SetDpix(fDPIX);
    fDrw->SetDpiy(fDPIY);
    fDrw->SetBDpix(fDPIX / (drawScale * 25400.0));
    fDrw->SetBDpiy(fDPIY / (drawScale * 25400.0));
    fDrw->SetDrawScale(drawScale);
    fDrw->SetMMyToPto(static_cast<float>(fDPIY / 25.4));
}

// Points the shared context at this painter and sets its offsets afresh, so that none is carried
// over from an earlier pass. The view's shift and zoom are not applied to the painter here:
// DrawSheet does that after this call.
void TQDXBackEditor::SetupDraw(QPainter& aCanvas) {
    fDrw->aFocused = fFocusShown;
    fDrw->ResetMatrix(TQDXDrawState::dsLabel);
    fDrw->kC = &aCanvas;
    fDrw->aC = nullptr;
    fDrw->aG = nullptr;
    fDrw->SetFX(FX());
    fDrw->SetFY(FY());
    fDrw->SetDX(0);
    fDrw->SetDY(0);
    fDrw->SetDSX(0);
    fDrw->SetDSY(0);
    SetupMeasure();
    fDrw->SetSC(Zoom());
    fDrw->SetShowDispWidthHandle(fEditor->Options().Contains(TQDXEditorOption::eoResizeDataText));
    fDrw->SetDashLengths();
}

void TQDXBackEditor::Draw(QPainter& aCanvas, const QRegion& aDest) {
    DrawSheet(aCanvas, aDest);
    DrawOverlays(aCanvas);
}

void TQDXBackEditor::DrawSheet(QPainter& aCanvas, const QRegion& aDest, bool aClipGround,
                               const TSheetLayer& aLayer) {
    fDrw->kP = PassPaint(fEditor->MarginColor());
    // Filled before the painter is shifted and zoomed, because aDest is in view pixels.
    if (aLayer.ground)
        for (const QRect& part : aDest)
            aCanvas.fillRect(part, Opaque(fEditor->MarginColor()));
    TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return;
    SetupDraw(aCanvas);
    fDrw->kP.fColor = Opaque(fEditor->BackColor()).rgba();
    aCanvas.save();
    aCanvas.translate(TranslateX(), TranslateY());
    aCanvas.scale(Zoom(), Zoom());
    // The sheet in pixels before zoom. BDpix already contains a division by the draw scale, and
    // the last factor cancels it: a bWLab of 100000 at 96 dpi gives 100000 * 96 / 25400, about 378
    // pixels, at any draw scale.
    const QRectF sheet(0, 0, fDScroll.bWLab * fDrw->BDpix() * fDrw->DrawScale(),
                       fDScroll.bHLab * fDrw->BDpiy() * fDrw->DrawScale());
    const QColor sheetColor = Opaque(fEditor->BackColor());
    // aClipGround: drawn clipped to aDest, in the sheet's coordinates.
    const auto ground = [&](const std::function<void()>& aDraw) {
        if (!aClipGround) {
            aDraw();
            return;
        }
        aCanvas.save();
        // A clip region is read through the painter's current transform, and aDest is in view
        // pixels. The transform is therefore taken off while the clip is set and put back for the
        // drawing; the restore at the end drops the clip again, so it does not reach the items.
        const QTransform toSheet = aCanvas.transform();
        aCanvas.resetTransform();
        aCanvas.setClipRegion(aDest);
        aCanvas.setTransform(toSheet);
        aDraw();
        aCanvas.restore();
    };
    const auto fillSheet = [&] { aCanvas.fillRect(sheet, sheetColor); };
    if (aLayer.ground) {
        if (label->HasBackMargins()) ground(fillSheet);
        // The sheet colour is laid when DrawBackImage returns false; with back margins it is also
        // laid beforehand, beneath the picture. The grid comes after both so that neither covers
        // it.
        if (!label->DrawBackImage(aCanvas, *fDrw)) ground(fillSheet);
        if (fEditor->Grid()->Style() != TQDXGridDraw::gdNone) ground([&] { DrawGrid(aCanvas); });
    }
    fDrw->kP.fAntiAlias = true;
    // Whether the pass draws all items or those of a part, each starts from here.
    fDrw->StartItems();
    if (aLayer.ground) DrawRefLines(aCanvas, *fDrw);
    // Items hidden by their own options or by their layer's are not drawn, nor those whose
    // drawing misses the area being repainted.
    const bool all = aLayer.from == 0 && aLayer.to == SIZE_MAX;
    // Tested by what is left of the view uncovered, so a region made of several parts, or one
    // larger than the view, counts as a whole pass too.
    if (all && QRegion(rect()).subtracted(aDest).isEmpty()) {
        for (int32_t i = 1; i <= label->ItemsCount(); ++i) {
            TQDXBaseItem* item = label->GetItem(i);
            if (item->IsShown()) item->DrawElement(*fDrw);
        }
        // Whatever changed unnoted before this pass (a label setting an item's drawing follows)
        // shows in what each item draws the next time a part is drawn; a pass after a scroll or
        // zoom alone measures nothing again.
        if (const uint64_t look = LabelLook(true); look != fRestyledLook) {
            label->ItemsRestyled();
            fRestyledLook = look;
        }
    } else {
        // A pass over only some of the items comes here even when aDest covers the whole view.
        // ItemsReaching selects by area and range; whether an item is shown is still asked here.
        for (TQDXBaseItem* item : label->ItemsReaching(BaseArea(aDest), aLayer.from, aLayer.to))
            if (item->IsShown()) item->DrawElement(*fDrw);
    }
    // Takes off the shift and zoom: the overlays are placed in view pixels.
    aCanvas.restore();
}

// The order is the stacking: a later mark covers an earlier one, so the rubber band and snap
// marker stay visible over the grips.
void TQDXBackEditor::DrawOverlays(QPainter& aCanvas) {
    if (fEditor->Kestro() == nullptr) return;
    DrawRichTextToolbar(aCanvas);
    PaintRulers(aCanvas);
    DrawAlignLines(aCanvas);
    DrawSelPoints(aCanvas);
    if (fEditor->fBitText) DrawInputBox(aCanvas);
    if (TAct::fDrawType != TQDXDrawType::dtNone) DrawOutline(aCanvas);
    if (fRef.draw) DrawSnapMarker(aCanvas);
    // The painter lives only as long as this pass.
    fDrw->kC = nullptr;
}

bool TQDXBackEditor::MayShowIn(const TQDXBaseItem& aItem, const QRegion& aArea) const {
    return aArea.intersects(ItemArea(aItem));
}

// Each part widened by the marks' reach and two pixels for the rounding of the conversions, so
// that an item whose drawing may show in aArea by ItemArea always meets the result.
std::vector<TQDXRect> TQDXBackEditor::BaseArea(const QRegion& aArea) const {
    const int widen = MarkReach() + 2;
    std::vector<TQDXRect> parts;
    for (const QRect& part : aArea) {
        // The right and bottom of a QRect name its last pixel, so one more is added there to take
        // in that pixel's far edge. At zoom 1 the reach is 8 and widen is 10: a part from 100 to
        // 199 becomes 90 to 210.
        const QRect r = part.adjusted(-widen, -widen, widen + 1, widen + 1);
        const int64_t x1 = BaseMMX(r.left()), x2 = BaseMMX(r.right());
        const int64_t y1 = BaseMMY(r.top()), y2 = BaseMMY(r.bottom());
        parts.push_back(TQDXRect::Create(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                         std::max(y1, y2)));
    }
    return parts;
}

// Sizes here are in view pixels; only the positions go through the view's conversion, so grips do
// not grow with the zoom. DragArea repaints the largest of SizeRef, SizePoint and 6, plus 2, about
// each point: a mark drawn larger than that must widen its margin too, or a drag leaves traces of
// it.
void TQDXBackEditor::DrawSelPoints(QPainter& aCanvas) {
    if (TAct::fCurAction == TQDXEdAction::eaEdText || TAct::fCurAction == TQDXEdAction::eaMoveText)
        return;
    const TQDXLabelVCL* label = fEditor->Kestro();
    if (label == nullptr) return;
    const TQDXSelColors& colors = *fEditor->SelectionColors();
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing, true);
    QPen line(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const auto square = [&](float x, float y, float n, const QColor& aColor) {
        aCanvas.fillRect(QRectF(x - n, y - n, 2 * n, 2 * n), Opaque(aColor));
    };
    const auto disc = [&](float x, float y, float n, const QColor& aColor) {
        aCanvas.setPen(Qt::NoPen);
        aCanvas.setBrush(Opaque(aColor));
        aCanvas.drawEllipse(QRectF(x - n, y - n, 2 * n, 2 * n));
    };
    // Clears the brush as well, so a mark that is both outlined and filled must set its brush
    // after this call, as stDispWidth does.
    const auto stroke = [&](const QColor& aColor) {
        line.setColor(Opaque(aColor));
        aCanvas.setPen(line);
        aCanvas.setBrush(Qt::NoBrush);
    };
    const auto cross = [&](float x, float y, float s) {
        aCanvas.drawLine(QPointF(x - s, y), QPointF(x + s, y));
        aCanvas.drawLine(QPointF(x, y - s), QPointF(x, y + s));
    };
    const float s = static_cast<float>(fEditor->SizeRef());
    using enum TQDXSelType;
    for (int32_t i = 1; i <= label->GetSelPointCount(); ++i) {
        const TQDSelectionValue point = label->GetSelPoint(i);
        const float x = static_cast<float>(CoordDX(true, point.X1));
        const float y = static_cast<float>(CoordDY(true, point.Y1));
        switch (point.SelType) {
        case stData:
            aCanvas.fillRect(QRectF(x - 3, y - 2, 6, 2), Qt::black);
            break;
        case stPoint:
            disc(x, y, static_cast<float>(fEditor->SizePoint()), colors.SelectionItem());
            break;
        case stSizePoint:
        case stPolyPoint:
            // The grip whose Pos equals TAct::fPos1 is told apart from the others by its colour.
            disc(x, y, 3, point.Pos == TAct::fPos1 ? colors.Radio() : colors.SizeColor());
            break;
        case stFixedPoint:
        case stFixedRect:
            disc(x, y, 3, colors.FixColor());
            break;
        case stBezier:
            disc(x, y, 3, colors.Bezier());
            break;
        case stBezierCtrl:
        case stRadio:
        case stRadioX:
        case stRadioY:
        case stArcLink:
        case stArc:
            disc(x, y, 3, colors.Radio());
            break;
        case stRefLine: {
            stroke(QColor(255, 0, 0));
            const float x2 = static_cast<float>(CoordDX(true, point.X2));
            const float y2 = static_cast<float>(CoordDY(true, point.Y2));
            for (const QPointF& c : {QPointF(x, y), QPointF(x2, y2)}) {
                aCanvas.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
                aCanvas.drawLine(c + QPointF(-s, s), c + QPointF(s, -s));
            }
            break;
        }
        case stCenter:
        case stAlign:
            stroke(colors.Align());
            cross(x, y, s);
            break;
        case stCenterCircle:
            stroke(colors.Align());
            cross(x, y, s);
            stroke(colors.Center());
            cross(x, y, s);
            break;
        case stRect: {
            stroke(colors.SelectionItem());
            // The frame lies one pixel outside the rectangle: X1 at 10 and X2 at 50 on the screen
            // give 9 to 51. DragArea's margin of 2 for frames covers this.
            const QPointF far(CoordDX(true, point.X2) + 1, CoordDY(true, point.Y2) + 1);
            aCanvas.drawRect(QRectF(QPointF(x - 1, y - 1), far));
            break;
        }
        case stDispWidth:
            stroke(Qt::black);
            aCanvas.setBrush(QColor(0xFF, 0xA5, 0x00));
            aCanvas.drawRect(QRectF(x - 4, y - 6, 8, 12));
            break;
        default:
            square(x, y, 3, colors.SizeColor());
            break;
        }
    }
    aCanvas.restore();
}

// Lays the input box out once, centred at the top of the view and wide enough for the sample text.
// The pixel size is held at 1 or more because Qt does not accept zero. Setting fBitText is what
// makes DrawOverlays draw the box.
void TQDXBackEditor::PrepareInput() {
    fFont = QFont(QStringLiteral("Verdana"));
    fFont.setPixelSize(std::max(1, ScalePos(15, fDPIY)));
    const QFontMetricsF metrics(fFont);
    si = QSizeF(metrics.horizontalAdvance(QStringLiteral("@8888888,8888888")),
                std::fabs(metrics.ascent()) + std::fabs(metrics.descent()) + 4);
    rText = QRectF(width() / 2.0 - si.width() / 2, 2, si.width(), si.height());
    fEditor->fBitText = true;
    update();
}

// Once the box is up only a repaint is asked for, so it keeps its place and width while the text
// in it changes.
void TQDXBackEditor::DrawInput() {
    if (fEditor->fBitText)
        update();
    else
        PrepareInput();
}

void TQDXBackEditor::DrawShape() {
    update();
}

// Its own pen, brush and anti-aliasing: whatever drew before must not show through.
void TQDXBackEditor::DrawInputBox(QPainter& aCanvas) {
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing, true);
    aCanvas.fillRect(rText, Qt::white);
    const QFontMetricsF metrics(fFont);
    const QString& text = fEditor->feText;
    px = static_cast<float>(rText.left() + rText.width() / 2 - metrics.horizontalAdvance(text) / 2);
    aCanvas.setFont(fFont);
    aCanvas.setPen(Qt::black);
    // The y given to drawText is the baseline. With an ascent of 15 and a descent of 3 it lies at
    // 18, in a box that runs from 2 to 24.
    aCanvas.drawText(QPointF(px, std::fabs(metrics.ascent()) + std::fabs(metrics.descent())), text);
    // Clamped to the text, so that a position left over from a longer text puts the caret at its
    // end.
    const int32_t typed = std::clamp<int32_t>(fEditor->fPosInput, 0, text.size());
    const qreal w = typed > 0 ? metrics.horizontalAdvance(text.left(typed)) : 0;
    aCanvas.setPen(QPen(QColor(255, 0, 0), 1));
    aCanvas.drawLine(QPointF(px + w + 1, 2), QPointF(px + w + 1, si.height() - 2));
    aCanvas.restore();
}

void TQDXBackEditor::DrawSnapMarker(QPainter& aCanvas) {
    aCanvas.save();
    aCanvas.setPen(QPen(Opaque(fEditor->SelectionColors()->RefPoint()), 2));
    aCanvas.setBrush(Qt::NoBrush);
    const float x = static_cast<float>(fRef.pX);
    const float y = static_cast<float>(fRef.pY);
    // Five pixels before the point and six after: at pX 100 the box runs from 95 to 106. With half
    // the pen's width it still lies within the 8 pixels DragArea repaints about the snap point.
    const QRectF box(QPointF(x - 5, y - 5), QPointF(x + 6, y + 6));
    switch (fRef.fType) {
    case TQDRefType::rtyRect:
        aCanvas.drawRect(box);
        break;
    case TQDRefType::rtyCircle:
        aCanvas.drawEllipse(box);
        break;
    case TQDRefType::rtyCross:
        aCanvas.drawLine(QPointF(x - 5, y - 5), QPointF(x + 6, y + 6));
        aCanvas.drawLine(QPointF(x + 5, y - 5), QPointF(x - 6, y + 6));
        break;
    }
    aCanvas.restore();
}

} // namespace qdx::vcl
