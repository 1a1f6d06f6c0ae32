/*
 * Turns pointer pixels into positions on the label and back, lays out and scrolls the view, and
 * decides how much of it a change repaints. The conversions share the resolution in fDPIX and
 * fDPIY, the editor's zoom, the label's drawing scale and the offsets in fDScroll, so a change to
 * one of these shifts their results together. Resize brings the scroll offsets and ranges up to
 * date, marks the view ready and ends in DrawEditor, which does nothing while the view is not
 * ready. Events enter through event(), which hands them to their handlers under a guard for
 * exceptions.
 */
#include "visual/editor/back_editor.h"

#include "runtime/core/colors.h"
#include "runtime/core/coord_range.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/editing/mouse_filter.h"
#include "runtime/model/base_item.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/editor_cursors.h"
#include "visual/editor/grid.h"
#include "visual/editor/sel_colors.h"
#include "visual/render/draw.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace qdx::vcl {
namespace {

// Display units per inch: one display unit spans dpi × zoom / f pixels. The yard is 914 mm,
// as everywhere in the library.
double EditorUnitDivisor(TQDXUnits aUnit) {
    // Each value is the number of units in one inch. In centimetres at 96 dpi and zoom 1, a unit
    // spans 96 × 1 / 2.54, about 37.8 pixels.
    switch (aUnit) {
    case TQDXUnits::unINCH:
        return 1;
    case TQDXUnits::unCM:
        return 2.54;
    case TQDXUnits::unDM:
        return 0.254;
    case TQDXUnits::unM:
        return 0.0254;
    case TQDXUnits::unFt:
        return 0.083333;
    case TQDXUnits::unYd:
        return 0.027789;
    // Millimetres and any unit not named above are measured as millimetres.
    default:
        return 25.4;
    }
}

int32_t RoundToPixel(double aValue) {
    return static_cast<int32_t>(RoundHalfEven(aValue));
}

// A drawing's sheet may reach beyond the coordinate range: the pointer picks and drags within it.
int64_t InRange(int64_t aBase) {
    return std::clamp(aBase, -kMaxCoord, kMaxCoord);
}

} // namespace

TQDXBackEditor::TQDXBackEditor(TQDXBaseEditor* aOwner)
    : QWidget(aOwner), fEditor(aOwner), fDrw(std::make_unique<TQDXDraw>()),
      fMouseFilter(std::make_unique<TMouseFilter>()) {
    // Qt no longer clears the background before a paint, so the paint itself has to cover all the
    // pixels it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a button held show the rubber band and the hover cursors.
    setMouseTracking(true);
    fLink.Reset(true, true);
    fRef.Reset(true);
    GetDPIs();
    fMouseFilter->SetMinTimeBetweenUpdates(70);
    fMouseFilter->SetMinDistanceBetweenUpdates(20);
    // The limits are set here, but the filter stays off until something enables it.
    fMouseFilter->SetEnabled(false);
    fMeasureTimer = new QTimer(this);
    fMeasureTimer->setSingleShot(true);
    // With interval 0 the timeout comes once control is back in the event loop, so measuring does
    // not start inside the handler that requested it.
    fMeasureTimer->setInterval(0);
    // The timer's event goes to the timer object and not through this widget's event(), so the
    // callback needs its own CatchAtEdge.
    connect(fMeasureTimer, &QTimer::timeout, this,
            [this] { CatchAtEdge(this, [this] { MeasureDrawn(); }); });
}

// Defined here because the header only forward declares TQDXDraw and TMouseFilter, and their
// unique_ptr members need the complete types to delete them.
TQDXBackEditor::~TQDXBackEditor() = default;

float TQDXBackEditor::Zoom() const {
    return fEditor->ZScale();
}

int32_t TQDXBackEditor::Scale() const {
    return fEditor->DrawScale();
}

int64_t TQDXBackEditor::BaseMMX(int32_t x) const {
    // Positions beyond 84000 pixels overflow 32 bits once multiplied by 25400.
    const int64_t pixels =
        static_cast<int64_t>(x) + fDScroll.sPosX - fDScroll.marginLeft - fDScroll.lRuler;
    // The scale multiplies after the rounding, so results are whole multiples of it. At 96 dpi and
    // zoom 1, 96 pixels from the sheet's edge give 25400 base units at scale 1 and 254000 at scale
    // 10.
    return InRange(
        RoundHalfEven(static_cast<double>(pixels * BaseUnitsPerInch) / (fDPIX * Zoom())) * Scale());
}

int64_t TQDXBackEditor::BaseMMY(int32_t y) const {
    const int64_t pixels =
        static_cast<int64_t>(y) + fDScroll.sPosY - fDScroll.marginTop - fDScroll.tRuler;
    return InRange(
        RoundHalfEven(static_cast<double>(pixels * BaseUnitsPerInch) / (fDPIY * Zoom())) * Scale());
}

int64_t TQDXBackEditor::BaseMM(float v) const {
    return SetValue(v, fEditor->Units());
}

int32_t TQDXBackEditor::ScreenMMX(int64_t b) const {
    // The inverse of BaseMMX. Only the length is rounded and the whole-pixel offsets are added
    // afterwards, so scrolling shifts a point without changing how it rounds.
    return RoundToPixel(static_cast<double>(b) * fDPIX * Zoom() /
                        (static_cast<double>(Scale()) * BaseUnitsPerInch)) +
           fDScroll.marginLeft + fDScroll.lRuler - fDScroll.sPosX;
}

int32_t TQDXBackEditor::ScreenMMY(int64_t b) const {
    return RoundToPixel(static_cast<double>(b) * fDPIY * Zoom() /
                        (static_cast<double>(Scale()) * BaseUnitsPerInch)) +
           fDScroll.marginTop + fDScroll.tRuler - fDScroll.sPosY;
}

float TQDXBackEditor::BaseToScreenX(int64_t b) const {
    // Zoom is left out because the callers draw on a painter that is already zoomed, as DrawGrid
    // does; multiplying it in here would apply it twice.
    return static_cast<float>(static_cast<double>(b) * fDPIX /
                              (static_cast<double>(Scale()) * BaseUnitsPerInch));
}

float TQDXBackEditor::BaseToScreenY(int64_t b) const {
    return static_cast<float>(static_cast<double>(b) * fDPIY /
                              (static_cast<double>(Scale()) * BaseUnitsPerInch));
}

int32_t TQDXBackEditor::DrawDMMX(bool aWithOffset, float v) const {
    const int32_t pixels = RoundToPixel(static_cast<double>(v) * Zoom());
    return aWithOffset ? pixels + fDScroll.marginLeft + fDScroll.lRuler - fDScroll.sPosX : pixels;
}

int32_t TQDXBackEditor::DrawDMMY(bool aWithOffset, float v) const {
    const int32_t pixels = RoundToPixel(static_cast<double>(v) * Zoom());
    return aWithOffset ? pixels + fDScroll.marginTop + fDScroll.tRuler - fDScroll.sPosY : pixels;
}

int32_t TQDXBackEditor::CoordDX(bool aWithOffset, float v) const {
    // A real-world value is divided by the drawing scale: 10 cm at scale 10, 96 dpi and zoom 1
    // becomes 960 / 25.4, about 38 pixels, the size of 1 cm on the sheet.
    const int32_t pixels = RoundToPixel(static_cast<double>(v) * fDPIX * Zoom() /
                                        (Scale() * EditorUnitDivisor(fEditor->Units())));
    return aWithOffset ? pixels + fDScroll.marginLeft + fDScroll.lRuler - fDScroll.sPosX : pixels;
}

int32_t TQDXBackEditor::CoordDY(bool aWithOffset, float v) const {
    const int32_t pixels = RoundToPixel(static_cast<double>(v) * fDPIY * Zoom() /
                                        (Scale() * EditorUnitDivisor(fEditor->Units())));
    return aWithOffset ? pixels + fDScroll.marginTop + fDScroll.tRuler - fDScroll.sPosY : pixels;
}

float TQDXBackEditor::FX() const {
    return static_cast<float>(fDPIX * Zoom() / EditorUnitDivisor(fEditor->Units()));
}

float TQDXBackEditor::FY() const {
    return static_cast<float>(fDPIY * Zoom() / EditorUnitDivisor(fEditor->Units()));
}

float TQDXBackEditor::WorldX(int32_t x, bool) const {
    // Works in display units without the rounding and range limit of BaseMMX. At 96 dpi, zoom 2
    // and scale 1, 48 pixels from the sheet's edge are 48 × 2.54 / 192 = 0.635 cm.
    const double pixels =
        static_cast<double>(x) + fDScroll.sPosX - fDScroll.marginLeft - fDScroll.lRuler;
    return static_cast<float>(pixels * EditorUnitDivisor(fEditor->Units()) * Scale() /
                              (fDPIX * Zoom()));
}

float TQDXBackEditor::WorldY(int32_t y, bool) const {
    const double pixels =
        static_cast<double>(y) + fDScroll.sPosY - fDScroll.marginTop - fDScroll.tRuler;
    return static_cast<float>(pixels * EditorUnitDivisor(fEditor->Units()) * Scale() /
                              (fDPIY * Zoom()));
}

float TQDXBackEditor::CoordX(int32_t p) const {
    return static_cast<float>(p * 25.4 / fDPIX);
}

int32_t TQDXBackEditor::CMX() const {
    // The first pixel at which the sheet shows, never less than the ruler's width. With a margin
    // of 20 and a ruler of 30, scrolling by 5 gives 45, while scrolling by 50 gives 30 because the
    // sheet's edge is then under the ruler.
    return fDScroll.sPosX < fDScroll.marginLeft
               ? fDScroll.marginLeft + fDScroll.lRuler - fDScroll.sPosX
               : fDScroll.lRuler;
}

int32_t TQDXBackEditor::CMY() const {
    return fDScroll.sPosY < fDScroll.marginTop
               ? fDScroll.marginTop + fDScroll.tRuler - fDScroll.sPosY
               : fDScroll.tRuler;
}

float TQDXBackEditor::TranslateX() const {
    // The sheet's origin for a painter. Unlike CMX it is not held at the ruler, and it turns
    // negative once the view has scrolled past the ruler and margin.
    return static_cast<float>(BX() + fDScroll.marginLeft - fDScroll.sPosX);
}

float TQDXBackEditor::TranslateY() const {
    return static_cast<float>(BY() + fDScroll.marginTop - fDScroll.sPosY);
}

void TQDXBackEditor::GetDPIs() {
    const QScreen* shown = screen();
    // Without a screen the last known resolution stays. The lower limit of 1 keeps the
    // conversions, which divide by these values, from dividing by zero.
    if (shown != nullptr) {
        fDPIX = std::max(1, qRound(shown->logicalDotsPerInchX()));
        fDPIY = std::max(1, qRound(shown->logicalDotsPerInchY()));
    }
    TQDXFactory::SetDPI(fDPIX, fDPIY);
}

void TQDXBackEditor::SetGap() {
    // The editor's gap is in pixels, so its size in base units shrinks as the zoom grows: 5 pixels
    // at 96 dpi are 1323 units at zoom 1 and 661 at zoom 2. It must be set again after a change of
    // zoom or resolution.
    fGap = RoundHalfEven(static_cast<double>(fEditor->Gap()) * BaseUnitsPerInch / (fDPIX * Zoom()));
}

void TQDXBackEditor::Resize() {
    // A view without area keeps its former layout, scroll positions and ready state.
    if (width() == 0 || height() == 0) return;
    // Setting the bars below can trigger handlers that ask for a repaint. While this is false
    // DrawEditor ignores them, so nothing is painted from a half-updated layout.
    fDScroll.fReady = false;
    fEditor->CheckDScroll();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int thumb = style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, this);
    // The page follows the view's size; the bar runs from 0 to the largest offset.
    const auto fitBar = [&](QScrollBar* aBar, int32_t aVisible, int32_t aTotal, int32_t& aMax,
                            int32_t aLead) {
        if (aVisible < aTotal) {
            const int minimum = aBar->minimum();
            // A view of 600 pixels over a total of 1000 scrolls up to 400, given a minimum of 0.
            aMax = std::max(aTotal - aVisible, minimum);
            // The inner limit of 1 prevents a division by zero when the range is empty. The next
            // line keeps the page no smaller than the style's smallest slider and no larger than
            // the range.
            int page = (aVisible - 2 * extent + aLead) / std::max(aMax - minimum, 1) + 1;
            page = std::min(std::max(page, thumb), aMax);
            const int position = std::min(aBar->value(), aMax);
            aBar->setRange(minimum, aMax);
            aBar->setPageStep(page);
            aBar->setValue(position);
            aBar->setEnabled(true);
        } else {
            // All of it fits, so the offset returns to 0. The disabled bar also tells
            // EnsureItemVisible and ScrollItem to leave this direction alone.
            aMax = 0;
            aBar->setPageStep(0);
            aBar->setRange(0, 0);
            aBar->setValue(0);
            aBar->setEnabled(false);
        }
        return aBar->value();
    };
    fDScroll.visibleH = height();
    fDScroll.sPosY = fitBar(fEditor->VertScroll(), fDScroll.visibleH, fDScroll.totHeight,
                            fDScroll.sMaxH, fDScroll.tRuler + fDScroll.marginTop);
    fDScroll.visibleW = width();
    fDScroll.sPosX = fitBar(fEditor->HorzScroll(), fDScroll.visibleW, fDScroll.totWidth,
                            fDScroll.sMaxW, fDScroll.lRuler + fDScroll.marginLeft);
    SetGap();
    // Marks both rulers as changed before the repaint, since their ticks depend on the offsets
    // just set.
    fChanges = {TQDXChangeEd::ceLeftRightRuler, TQDXChangeEd::ceTopBottomRuler};
    fDScroll.fReady = true;
    DrawEditor();
}

void TQDXBackEditor::DrawEditor() {
    if (!fDScroll.fReady) return;
    const TQDXLabelVCL* label = fEditor->Kestro();
    // What a step noted item by item changed is found from the notes when the view is painted.
    if (label == nullptr || !label->NotedStep()) ++fRepaints;
    // A repaint the journal alone asked for changes the sheet only where the items it noted drew
    // and draw (nothing, when a step of the editor's own redrew them): the overlays stand.
    if (label != nullptr && label->JournalPaint()) {
        // A kept sheet that still matches the view needs no painting at all; otherwise only the
        // area of the noted items is requested.
        if (!SheetKept()) update(WithinView(NotedArea(nullptr)));
        return;
    }
    if (label != nullptr && label->ItemEditOpen()) {
        // A new serial means another item edit has opened, so the count restarts and fEditRepaints
        // holds only the requests made during the current edit.
        if (fEditSerial != label->ItemEditSerial()) {
            fEditSerial = label->ItemEditSerial();
            fEditRepaints = 0;
        }
        ++fEditRepaints;
        // A change within the edit (a dialog's, shown as it is made) redraws where its items
        // were and are.
        if (ItemsEdited()) return;
    }
    // During a step the request is only remembered, and the step repaints its own area when it
    // ends. An update() here would repaint the whole view at each step of a drag.
    if (fDragStep)
        fDragRepaint = true;
    else
        update();
}

int32_t TQDXBackEditor::CenterPixelX(int64_t b) const {
    // The same length as in ScreenMMX but without margins and scrolling, so a scroll position
    // worked out from it does not depend on where the view stands now.
    return RoundToPixel(static_cast<double>(b) * fDPIX * Zoom() /
                        (static_cast<double>(Scale()) * BaseUnitsPerInch));
}

int32_t TQDXBackEditor::CenterPixelY(int64_t b) const {
    return RoundToPixel(static_cast<double>(b) * fDPIY * Zoom() /
                        (static_cast<double>(Scale()) * BaseUnitsPerInch));
}

void TQDXBackEditor::EnsureItemVisible(const TQDXBaseItem* aItem) {
    if (aItem == nullptr || !fDScroll.fReady) return;
    const TQDXBase center = aItem->CenterPoint();
    const int32_t sx = ScreenMMX(center.X);
    const int32_t sy = ScreenMMY(center.Y);
    // Only the centre is tested. If it is outside in either direction, both enabled bars move to
    // centre the item.
    if (sx >= 0 && sx <= width() && sy >= 0 && sy <= height()) return;
    QScrollBar* vert = fEditor->VertScroll();
    if (vert->isEnabled()) {
        const int32_t p =
            CenterPixelY(center.Y) + fDScroll.marginTop + fDScroll.tRuler - height() / 2;
        // A centre at 950 pixels in a view 600 high asks for 650, limited to the bar's range. An
        // enabled bar has sMaxH above 0, so the limits are in order.
        vert->setValue(std::clamp(p, 0, fDScroll.sMaxH));
    }
    QScrollBar* horz = fEditor->HorzScroll();
    if (horz->isEnabled()) {
        const int32_t p =
            CenterPixelX(center.X) + fDScroll.marginLeft + fDScroll.lRuler - width() / 2;
        horz->setValue(std::clamp(p, 0, fDScroll.sMaxW));
    }
}

void TQDXBackEditor::ScrollItem(const TQDXBaseItem* aItem) {
    if (aItem == nullptr) return;
    const TQDXBase center = aItem->CenterPoint();
    // Half the centring offset only: the view moves toward the item without jumping to it.
    const auto offset = [](int32_t p) { return p < 0 ? 0 : p / 2; };
    QScrollBar* vert = fEditor->VertScroll();
    if (vert->isEnabled()) {
        const int32_t p =
            offset(CenterPixelY(center.Y) + fDScroll.marginTop + fDScroll.tRuler - height() / 2);
        // A position outside the range leaves the bar where it is, whereas EnsureItemVisible moves
        // it to the nearest end.
        if (p >= vert->minimum() && p <= fDScroll.sMaxH) vert->setValue(p);
    }
    QScrollBar* horz = fEditor->HorzScroll();
    if (horz->isEnabled()) {
        const int32_t p =
            offset(CenterPixelX(center.X) + fDScroll.marginLeft + fDScroll.lRuler - width() / 2);
        if (p >= horz->minimum() && p <= fDScroll.sMaxW) horz->setValue(p);
    }
}

void TQDXBackEditor::MoveScrollPoint(int32_t dx, int32_t dy) {
    // Equal points, as ResetPoints leaves them, are not shifted.
    if (LP == PO) return;
    fDrawLast = false;
    PO += QPoint(dx, dy);
}

void TQDXBackEditor::ResetPoints(bool aNewLink) {
    PO = LP = QPoint(0, 0);
    if (aNewLink) fLink.aType = TAct::fCurLinkType;
    fLink.Reset(true, aNewLink);
}

void TQDXBackEditor::SetBasePoint(int32_t x, int32_t y) {
    // The base point is read from fBaseX and fBaseY, so the caller must have set them, and snapped
    // them if wanted, before this call. The arguments supply only the matching pixel position.
    fEditor->fInput.OBX = fBaseX;
    fEditor->fInput.OBY = fBaseY;
    fEditor->fInput.OSX = x;
    fEditor->fInput.OSY = y;
    fLBaseX = fBaseX;
    fLBaseY = fBaseY;
}

void TQDXBackEditor::DrawLinkPointColor() {
    // The colour is copied as a packed value, so a later change of the selection colours shows
    // only after another call.
    fDrw->aLinkPoint = fEditor->SelectionColors()->LinkPoint().rgba();
}

void TQDXBackEditor::SetCursorId(int aId) {
    fCursorId = aId;
    // Removing the cursor, instead of setting an arrow, lets the widget take its parent's cursor
    // again.
    if (aId == 0)
        unsetCursor();
    else
        setCursor(EditorCursor(aId));
}

int64_t TQDXBackEditor::GridX(int64_t v) const {
    if (!fEditor->Snap().Contains(TQDXSnap::snGrid)) return -1;
    // The qualified name is needed because the member AdjustGrid hides the free function. The step
    // is limited to 32 bits so that a huge grid step does not wrap around.
    return qdx::AdjustGrid(v, ClampToInt32(fEditor->Grid()->BaseIncX()));
}

int64_t TQDXBackEditor::GridY(int64_t v) const {
    if (!fEditor->Snap().Contains(TQDXSnap::snGrid)) return -1;
    return qdx::AdjustGrid(v, ClampToInt32(fEditor->Grid()->BaseIncY()));
}

void TQDXBackEditor::AdjustGrid() {
    // Unlike GridX, this does not ask whether grid snap is on; that is up to the caller.
    fBaseX = qdx::AdjustGrid(fBaseX, ClampToInt32(fEditor->Grid()->BaseIncX()));
    fBaseY = qdx::AdjustGrid(fBaseY, ClampToInt32(fEditor->Grid()->BaseIncY()));
    // Taken from the snapped base point, so the pixel position and the base coordinates name the
    // same place.
    LP = QPoint(ScreenMMX(fBaseX), ScreenMMY(fBaseY));
}

void TQDXBackEditor::DrawGrid(QPainter& aCanvas) const {
    const TQDXGrid* grid = fEditor->Grid();
    const int64_t gx = grid->BaseIncX();
    const int64_t gy = grid->BaseIncY();
    // The loops below advance by these steps, so a step of zero or less would never reach the end.
    if (gx <= 0 || gy <= 0 || grid->Style() == TQDXGridDraw::gdNone) return;
    const int64_t ex = fDScroll.bSWLab > 0 ? fDScroll.bSWLab : fDScroll.bWLab;
    const int64_t ey = fDScroll.bSHLab > 0 ? fDScroll.bSHLab : fDScroll.bHLab;
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width 0 is cosmetic in Qt: lines stay one pixel wide however far the painter is
    // zoomed.
    QPen pen(grid->StepColor(), 0);
    aCanvas.setPen(pen);
    if (grid->Style() == TQDXGridDraw::gdPoints) {
        // Starting one step in and stopping before the far edge leaves the sheet's borders free of
        // grid marks.
        for (int64_t y = gy; y < ey; y += gy)
            for (int64_t x = gx; x < ex; x += gx)
                aCanvas.drawPoint(QPointF(BaseToScreenX(x), BaseToScreenY(y)));
    } else {
        // Lines on whole centimetres of the sheet stand out.
        const int64_t unit = static_cast<int64_t>(Scale()) * 10000;
        const auto lineColor = [&](int64_t aAt) {
            // At scale 1 with a step of 2500, the lines at 10000, 20000 and so on take the units
            // colour, which is every fourth line. The test for 0 guards the remainder operation.
            pen.setColor(unit != 0 && aAt % unit == 0 ? grid->UnitsColor() : grid->StepColor());
            aCanvas.setPen(pen);
        };
        for (int64_t y = gy; y < ey; y += gy) {
            lineColor(y);
            aCanvas.drawLine(QPointF(BaseToScreenX(0), BaseToScreenY(y)),
                             QPointF(BaseToScreenX(ex), BaseToScreenY(y)));
        }
        for (int64_t x = gx; x < ex; x += gx) {
            lineColor(x);
            aCanvas.drawLine(QPointF(BaseToScreenX(x), BaseToScreenY(0)),
                             QPointF(BaseToScreenX(x), BaseToScreenY(ey)));
        }
    }
    aCanvas.restore();
}

bool TQDXBackEditor::event(QEvent* aEvent) {
    // On another screen the resolution may differ; the sizes of the view follow at the next
    // layout.
    if (aEvent->type() == QEvent::ScreenChangeInternal) GetDPIs();
    // Every key, pointer, wheel, paint and drop handler of the surface returns through here:
    // a model call refusing its input is reported, never passed on to Qt.
    bool handled = true;
    // A message box may not open while the widget paints or lays itself out.
    const bool painting = aEvent->type() == QEvent::Paint || aEvent->type() == QEvent::Resize;
    CatchAtEdge(
        this, [&] { handled = QWidget::event(aEvent); },
        painting ? TReportWhen::rwLater : TReportWhen::rwNow);
    return handled;
}

void TQDXBackEditor::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    // Runs inside event() like the other handlers, so an error raised by the new layout is
    // reported later and not in the middle of the resize.
    Resize();
}

} // namespace qdx::vcl
