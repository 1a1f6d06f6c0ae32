#include "visual/preview/preview.h"

#include "runtime/core/errors.h"
#include "runtime/core/key_mix.h"
#include "runtime/core/units.h"
#include "runtime/data/data.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/export/export_page.h"
#include "visual/print/print_thread.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <exception>
#include <utility>

namespace qdx::vcl {

namespace {

constexpr QImage::Format kBackFormat = QImage::Format_ARGB32_Premultiplied;
// Pixels a wheel step moves per scroll line of the system's mouse settings.
constexpr int kWheelPixels = 10;

int32_t RoundedPixels(float aValue) {
    return ClampToInt32(RoundHalfEven(aValue));
}

// One bar: shown with its range when the content exceeds the client, else hidden at 0.
void SetBar(QAbstractScrollArea& aArea, QScrollBar& aBar, bool aWanted, int32_t aContent,
            int32_t aClient, bool aHorizontal) {
    const Qt::ScrollBarPolicy policy = aWanted ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (aHorizontal)
        aArea.setHorizontalScrollBarPolicy(policy);
    else
        aArea.setVerticalScrollBarPolicy(policy);
    if (!aWanted) {
        aBar.setRange(0, 0);
        return;
    }
    aBar.setRange(0, std::max(aContent - aClient, 0));
    aBar.setPageStep(std::max(aClient, 1));
    aBar.setSingleStep(1);
}

} // namespace

TQDXBasePreview::TQDXBasePreview(QWidget* aParent) : QAbstractScrollArea(aParent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The back image covers the whole client: nothing to erase, so nothing flickers.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    fDPIX = logicalDpiX();
    fDPIY = logicalDpiY();
    fMeasureTimer.setSingleShot(true);
    fMeasureTimer.setInterval(0);
    connect(&fMeasureTimer, &QTimer::timeout, this, &TQDXBasePreview::MeasureDrawn);
    fStepEnd.setSingleShot(true);
    fStepEnd.setInterval(0);
    connect(&fStepEnd, &QTimer::timeout, this, [this] {
        fRestTimer.start();
        fRestClock.start();
    });
    fRestTimer.setSingleShot(true);
    fRestTimer.setInterval(kRestMs);
    connect(&fRestTimer, &QTimer::timeout, this, &TQDXBasePreview::Rested);
}

TQDXBasePreview::~TQDXBasePreview() {
    if (fBaseLab) {
        fBaseLab->Detach(this);
        fBaseLab->UnfollowDrawn(&fSince);
    }
}

void TQDXBasePreview::SetLabel(TQDXLabelVCL* aValue) {
    if (aValue == fBaseLab) return;
    if (fBaseLab) {
        fBaseLab->Detach(this);
        fBaseLab->UnfollowDrawn(&fSince);
    }
    fBaseLab = aValue;
    fLinked = aValue != nullptr;
    fKeptKey = 0;
    if (aValue != nullptr) fSheetAngle = aValue->Angle();
    fSince.Reach();
    // The first drawing makes the data copies of the label as it stands.
    fCopiesStale = true;
    if (aValue != nullptr) {
        aValue->Attach(this);
        aValue->FollowDrawn(&fSince);
    }
    AdjustSizes();
}

void TQDXBasePreview::SetViewType(TQDXViewType aValue) {
    if (aValue == fViewType) return;
    fViewType = aValue;
    fReady = false;
    AdjustSizes();
    fReady = true;
    UpdateScrollBars();
}

void TQDXBasePreview::SetContentWidth(int32_t aValue) {
    if (aValue == fContentWidth) return;
    fContentWidth = aValue;
    UpdateScrollBars();
}

void TQDXBasePreview::SetContentHeight(int32_t aValue) {
    if (aValue == fContentHeight) return;
    fContentHeight = aValue;
    UpdateScrollBars();
}

void TQDXBasePreview::SetBorderStyle(TQDXBorderStyle aValue) {
    if (aValue == fBorderStyle) return;
    fBorderStyle = aValue;
    setFrameStyle(aValue == TQDXBorderStyle::bsSingle ? QFrame::StyledPanel | QFrame::Sunken
                                                      : QFrame::NoFrame);
}

float TQDXBasePreview::UnitFactor(int32_t aDpi) const {
    const float scaled = static_cast<float>(aDpi) * fZScale;
    if (!fBaseLab) return scaled / 25.4f;
    switch (fBaseLab->Units()) {
    case TQDXUnits::unINCH:
        return scaled;
    case TQDXUnits::unCM:
        return scaled / 2.54f;
    default:
        return scaled / 25.4f;
    }
}

float TQDXBasePreview::FX() const {
    return UnitFactor(fDPIX);
}

float TQDXBasePreview::FY() const {
    return UnitFactor(fDPIY);
}

void TQDXBasePreview::UpdateCtrl(TQDChange aChange, const TQDChangeValue&) {
    switch (aChange) {
    case TQDChange::chMeasure:
        fCopiesStale = true;
        FollowSheet();
        break;
    case TQDChange::chPaint:
    case TQDChange::chDraw:
        // Filling the page's copies may report their changes: what is being drawn shows them.
        if (fDrawing) break;
        fCopiesStale = true;
        if (!FollowRefusal()) UpdatePreview();
        break;
    default:
        break;
    }
}

void TQDXBasePreview::UpdatePreview() {
    // The page follows once the input rests: each change puts it off again, and the changes meet
    // in the kept notes (fSince), drawn together then.
    fPagePending = true;
    fRestTimer.stop();
    fRestRenewed = false;
    fStepEnd.start();
}

void TQDXBasePreview::Rested() {
    // Due long before it ran: the event loop was busy meanwhile with what the step left to it.
    if (!fRestRenewed && fRestClock.elapsed() > kRestMs * 3 / 2) {
        fRestRenewed = true;
        fRestTimer.start();
        fRestClock.start();
        return;
    }
    CatchUp();
}

void TQDXBasePreview::CatchUp() {
    fStepEnd.stop();
    fRestTimer.stop();
    // A view not shown draws when it is painted; one shown shows at once what it drew.
    if (viewport()->isVisible())
        if (const QRegion drawn = SettlePage(); !drawn.isEmpty()) viewport()->repaint(drawn);
}

QRegion TQDXBasePreview::SettlePage() {
    if (!fPagePending || !fReady) return {};
    fReady = false;
    AdjustSizes();
    fReady = true;
    return RenderBack(false);
}

const QImage& TQDXBasePreview::BackSurface() const {
    // Reading settles the page as painting would, and shows what it drew.
    auto* self = const_cast<TQDXBasePreview*>(this);
    self->viewport()->update(self->SettlePage());
    return fBackSurf;
}

void TQDXBasePreview::Resize() {
    const QSize client = ClientSize();
    if (client.isEmpty()) return;
    fReady = false;
    if (fBackSurf.size() != client) {
        fBackSurf = QImage(client, kBackFormat);
        fBackDrawn = false;
    }
    AdjustSizes();
    fReady = true;
    // A bar shown or hidden resizes the client again: that layout waits for the bars' end.
    if (!fSettingBars) UpdateScrollBars();
}

// Whether the runs refuse the sheet (labels beyond the paper, as a quarter turn or a grid grown
// may leave them) is known from its numbers: the reason shows at once, over an empty view, which
// costs no drawing of the page, and the runs find their records again at once once it fits, so
// that what the editor marks of the bound items follows them. True when the reason was written.
bool TQDXBasePreview::FollowRefusal() {
    if (!fBaseLab) return false;
    if (!fBaseLab->Measure()->GridBeyondPaper().isEmpty()) {
        Draw();
        return true;
    }
    if (!fRefusedSheet) return false;
    fRefusal.clear();
    fRefusedSheet = false;
    fBaseLab->Data()->Rewind();
    return false;
}

void TQDXBasePreview::FollowSheet() {
    const QSize client = ClientSize();
    if (client.isEmpty()) return;
    fReady = false;
    AdjustSizes();
    fReady = true;
    if (!fSettingBars) UpdateScrollBars(false);
    // A quarter turn lays every item out anew and costs the whole page: it is drawn once the
    // input rests, as an edit's steps are, and so is the turn back from a sheet refused. Any other
    // change of the sheet (a load, a size) is drawn at once.
    const TQDXAngle angle = fBaseLab ? fBaseLab->Angle() : TQDXAngle::ag0;
    const bool turned = std::exchange(fSheetAngle, angle) != angle;
    if (FollowRefusal()) return;
    if (turned)
        UpdatePreview();
    else
        Draw();
}

bool TQDXBasePreview::viewportEvent(QEvent* aEvent) {
    // The page is drawn on resizing and painting: a renderer's failure is reported, not passed
    // on to Qt.
    bool handled = true;
    // A message box may not open while the widget paints or lays itself out.
    const bool painting = aEvent->type() == QEvent::Paint || aEvent->type() == QEvent::Resize;
    CatchAtEdge(
        this,
        [&] {
            if (aEvent->type() == QEvent::Resize) Resize();
            handled = QAbstractScrollArea::viewportEvent(aEvent);
        },
        painting ? TReportWhen::rwLater : TReportWhen::rwNow);
    return handled;
}

void TQDXBasePreview::AdjustSizes() {
    const QSize client = ClientSize();
    if (client.width() == 0 || client.height() == 0) return;
    fReady = false;
    if (fBackSurf.width() == 0 || fBackSurf.height() == 0) {
        fBackSurf = QImage(client, kBackFormat);
        fBackDrawn = false;
    }
    const int32_t aw = client.width() - 2 * fMargin;
    const int32_t ah = client.height() - 2 * fMargin;
    if (fBaseLab) {
        const TQDXMeasure& sheet = *fBaseLab->Measure();
        const float pw = fBaseLab->GetDrawValue(sheet.GetPaperWidth(), fDPIX);
        const float ph = fBaseLab->GetDrawValue(sheet.GetPaperHeight(), fDPIY);
        // A paper without an extent has nothing to fit; the last layout stays.
        const bool sized = pw > 0 && ph > 0;
        if (sized && fViewType == TQDXViewType::vtFitPage) {
            ch = RoundedPixels(static_cast<float>(aw) / pw * ph);
            if (ah < ch) {
                ch = ah;
                cw = RoundedPixels(static_cast<float>(ah) / ph * pw);
            } else {
                cw = aw;
            }
            fContentWidth = client.width();
            fContentHeight = client.height();
            fMarginLeft = (client.width() - cw) / 2;
            fMarginTop = (client.height() - ch) / 2;
            fZScale = static_cast<float>(cw) / pw;
        } else if (sized && fViewType == TQDXViewType::vtFitWidth) {
            ch = RoundedPixels(static_cast<float>(aw) / pw * ph);
            cw = aw;
            fContentWidth = client.width();
            fContentHeight = ch + 2 * fMargin;
            fMarginLeft = (client.width() - cw) / 2;
            fMarginTop = client.height() > fContentHeight ? (client.height() - ch) / 2 : fMargin;
            fZScale = static_cast<float>(cw) / pw;
        }
    }
    fReady = true;
}

void TQDXBasePreview::UpdateScrollBars(bool aDraw) {
    fSettingBars = true;
    // Showing one bar narrows the client for the other: the policies first, then the ranges.
    const bool horz = ClientSize().width() < fContentWidth;
    const bool vert = ClientSize().height() < fContentHeight;
    SetBar(*this, *horizontalScrollBar(), horz, fContentWidth, ClientSize().width(), true);
    SetBar(*this, *verticalScrollBar(), vert, fContentHeight, ClientSize().height(), false);
    if (horz || vert) {
        SetBar(*this, *horizontalScrollBar(), horz, fContentWidth, ClientSize().width(), true);
        SetBar(*this, *verticalScrollBar(), vert, fContentHeight, ClientSize().height(), false);
    }
    fHorzScrollPos = horizontalScrollBar()->value();
    fVertScrollPos = verticalScrollBar()->value();
    fSettingBars = false;
    if (aDraw) Draw();
}

void TQDXBasePreview::scrollContentsBy(int, int) {
    const int32_t horz = horizontalScrollBar()->value();
    const int32_t vert = verticalScrollBar()->value();
    if (horz == fHorzScrollPos && vert == fVertScrollPos) return;
    fHorzScrollPos = horz;
    fVertScrollPos = vert;
    if (!fSettingBars) Draw();
}

void TQDXBasePreview::wheelEvent(QWheelEvent* aEvent) {
    aEvent->accept();
    const QPoint angle = aEvent->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const int step = kWheelPixels * QApplication::wheelScrollLines();
    const bool noButtons = aEvent->buttons() == Qt::NoButton;
    if (noButtons && aEvent->modifiers() == Qt::ControlModifier) return;
    const bool sideways = noButtons && aEvent->modifiers() == Qt::ShiftModifier;
    QScrollBar& bar = sideways ? *horizontalScrollBar() : *verticalScrollBar();
    const bool shown =
        sideways ? ClientSize().width() < fContentWidth : ClientSize().height() < fContentHeight;
    if (!shown) return;
    bar.setValue(std::clamp(bar.value() + (delta > 0 ? -step : step), 0, bar.maximum()));
}

void TQDXBasePreview::Draw() {
    if (!fReady) return;
    RenderBack(true);
    viewport()->update();
}

QRegion TQDXBasePreview::RenderBack(bool aWhole) {
    fPagePending = false;
    fStepEnd.stop();
    fRestTimer.stop();
    fReady = false;
    fDrawing = true;
    if (fBackSurf.size() != ClientSize() && !ClientSize().isEmpty())
        fBackSurf = QImage(ClientSize(), kBackFormat);
    fRefusal.clear();
    fRefusedSheet = false;
    QRegion drawn;
    if (!fBackSurf.isNull()) {
        uint64_t kept = 0;
        // A repaint runs inside whatever change announced it (a batch's end, a dialog's slot):
        // a page that cannot be drawn now says why over an empty view, and the view stays alive.
        try {
            // The label is taken from its guard once: read again after the drawing, the guard
            // may be empty as far as the optimiser can tell, and GCC 12 then rejects the atomic
            // read through a null label (-Wstringop-overflow) when this file compiles alone.
            TQDXLabelVCL* const label = fBaseLab;
            if (label && fContentWidth > 0 && fContentHeight > 0) {
                // The runs refuse such a sheet (a quarter turn may leave one): so does the page,
                // whether or not its copies are made again.
                if (const QString beyond = label->Measure()->GridBeyondPaper(); !beyond.isEmpty()) {
                    label->Data()->RunRefused();
                    fRefusedSheet = true;
                    throw EQDXError(beyond);
                }
                // The data copies were made of the items as they stood: after a change that may
                // reach them they are made again, as the preview window opened now makes them,
                // without its questions; a run never checked is laid out so too, and drawn whole.
                const bool laidOut = label->PrintInfo()->RunLaidOut();
                if (fCopiesStale || !laidOut) {
                    if (!laidOut || CopiesToRenew()) {
                        KeepCopiesBefore();
                        label->RenewPreviewCopies();
                    }
                    fCopiesStale = false;
                }
                // A change made outside an update batch may still wait for its calculation: the
                // page shows the items as they print.
                label->CalcPending();
                fKeptPage = PageKey();
                kept = fKeptPage;
                MixKey(kept, label->FillDigest());
                kept = kept == 0 ? 1 : kept;
                if (aWhole || !laidOut || !RedrawChanges(kept, drawn)) {
                    fCopyBoxes.clear();
                    fCopiesMeasured = false;
                    fItemsRedrawn = 0;
                    QPainter canvas(&fBackSurf);
                    RenderPageKeeping(canvas, kept);
                    drawn = fBackSurf.rect();
                }
                label->DrewFollowed(fSince);
                label->PreviewDrawn();
                if (label->DrawnUnmeasured()) fMeasureTimer.start();
            } else {
                QPainter canvas(&fBackSurf);
                canvas.fillRect(fBackSurf.rect(), palette().color(QPalette::Window));
                drawn = fBackSurf.rect();
            }
        } catch (const std::exception&) {
            fRefusal = PrintErrorText(std::current_exception());
            kept = 0;
            QPainter canvas(&fBackSurf);
            DrawRefusal(canvas);
            drawn = fBackSurf.rect();
        }
        fKeptKey = kept;
        fBackDrawn = true;
    }
    fDrawing = false;
    fReady = true;
    return drawn;
}

void TQDXBasePreview::DrawRefusal(QPainter& aCanvas) {
    aCanvas.resetTransform();
    aCanvas.setClipping(false);
    aCanvas.fillRect(fBackSurf.rect(), palette().color(QPalette::Window));
    aCanvas.setPen(palette().color(QPalette::WindowText));
    aCanvas.setFont(font());
    const QRect text = fBackSurf.rect().adjusted(fMargin, fMargin, -fMargin, -fMargin);
    aCanvas.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, fRefusal);
}

void TQDXBasePreview::RenderPage(QPainter& aCanvas) {
    aCanvas.fillRect(fBackSurf.rect(), QColor(fBackColor.rgb()));
    aCanvas.setRenderHint(QPainter::Antialiasing, true);
    const QColor paper = QColor::fromRgba(fBaseLab->BackSurf()->Color());
    aCanvas.fillRect(QRect(DMX(), DMY(), cw, ch), paper);
    // Nothing prints beyond the paper's edge.
    aCanvas.setClipRect(QRect(DMX(), DMY(), cw, ch));
    aCanvas.translate(DMX(), DMY());
    aCanvas.scale(fZScale, fZScale);
    SetupDraw(aCanvas);
    // The page shows what prints: a layer hidden in the editor prints all the same.
    DrawSheetPage(*fBaseLab, fDrw, TQDLayerOpts{TQDLayerOp::lopPrint});
}

// Items draw in pixels at 100 % with the paper's corner at the origin; the canvas zooms.
void TQDXBasePreview::SetupDraw(QPainter& aCanvas) {
    const int32_t drawScale = std::max(fBaseLab->Measure()->DrawScale(), 1);
    fDrw.ResetMatrix(TQDXDrawState::dsPreview);
    fDrw.kC = &aCanvas;
    fDrw.kP = TQDXPaint();
    fDrw.kP.fColor = fBaseLab->BackSurf()->Color();
    fDrw.kP.fAntiAlias = true;
    fDrw.aC = nullptr;
    fDrw.aG = nullptr;
    fDrw.SetDX(0);
    fDrw.SetDY(0);
    fDrw.SetFX(FX());
    fDrw.SetFY(FY());
    fDrw.SetDpix(fDPIX);
    fDrw.SetDpiy(fDPIY);
    fDrw.SetBDpix(fDPIX / (drawScale * 25400.0));
    fDrw.SetBDpiy(fDPIY / (drawScale * 25400.0));
    fDrw.SetSC(fZScale);
    fDrw.SetDrawScale(fBaseLab->Measure()->DrawScale());
    fDrw.SetMMyToPto(static_cast<float>(fDPIY / 25.4));
    fDrw.SetPageX(cw);
    fDrw.SetPageY(ch);
    fDrw.SetDashLengths();
    fDrw.StartItems();
}

void TQDXBasePreview::paintEvent(QPaintEvent* aEvent) {
    if (!fReady) return;
    // A paint that comes inside the step that made a change (a repaint the platform put off, the
    // refusal of a turned sheet taken back) shows the page as last drawn: the step's change is
    // drawn once the step has ended, not in its frame. Any later paint draws it.
    const bool inStep = fPagePending && fStepEnd.isActive() && fBackDrawn;
    if (!inStep)
        if (const QRegion beyond = SettlePage().subtracted(aEvent->region()); !beyond.isEmpty())
            viewport()->update(beyond);
    QPainter painter(viewport());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, fBackSurf);
}

} // namespace qdx::vcl
