/*
 * Lays the symbols of a library out as a grid of cells, draws the visible part into an off-screen
 * image and turns mouse points back into symbol numbers. A load runs ComputeGrid, AdjustSizes,
 * UpdateScrollBars and DrawSymbols in that order, because each works from fields the one before
 * has set. Painting only copies the finished image, so whatever changes the look of a cell must go
 * through DrawSymbols. fReady is false while layout or drawing is under way, and drawing and
 * painting requests that arrive then return at once. Symbol numbers start at 1, and 0 means none.
 */
#include "visual/library/view_library.h"

#include "runtime/core/msg.h"
#include "runtime/model/label.h"
#include "runtime/symbols/base_lib_symbol.h"
#include "runtime/symbols/library.h"
#include "visual/render/painter_save.h"
#include "visual/renderers/symbol.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace qdx::vcl {

TQDXBaseViewLib::TQDXBaseViewLib(QWidget* aParent) : QAbstractScrollArea(aParent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves would arrive only while a button is held, and pointing could not
    // report symbols.
    viewport()->setMouseTracking(true);
    // Qt then erases nothing before a paint, so the image has to cover the whole viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    fDPIX = logicalDpiX();
    fDPIY = logicalDpiY();
    fScrollBarsize = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

TQDXBaseViewLib::~TQDXBaseViewLib() = default;

// The library exists only while a label is set: without one LoadSymbols returns at once, even for
// a file.
void TQDXBaseViewLib::SetLabel(TQDXBaseLabel* aValue) {
    if (aValue == fBaseLab) return;
    fSymLib.reset();
    fBaseLab = aValue;
    if (aValue != nullptr) fSymLib = std::make_unique<TQDXLibrary>();
}

// Showing the scroll bar does not change this size, so ComputeGrid has to take the bar's width off
// itself.
QSize TQDXBaseViewLib::ClientSize() const {
    return contentsRect().size();
}

// Uses a temporary library, so the symbols on show and the selection stay as they are.
QString TQDXBaseViewLib::GetCatList(const QString& aFile) const {
    return TQDXLibrary().CategoryList(aFile);
}

std::unique_ptr<TQDXBaseLibSymbol> TQDXBaseViewLib::GetSelection() const {
    if (fSymLib == nullptr || fIdxSymbol <= 0) return nullptr;
    const TQDXBaseLibSymbol* symbol = fSymLib->GetSymbol(fIdxSymbol);
    return symbol != nullptr ? symbol->Clone() : nullptr;
}

void TQDXBaseViewLib::LoadSymbols(const QString& aFile, const QString& aCategory) {
    if (fSymLib == nullptr) return;
    fReady = false;
    // The numbers refer to the old contents; kept, they would select or suppress a different
    // symbol after the load.
    fIdxSymbol = fIdxPosition = fIdxLastPos = 0;
    const QSize client = ClientSize();
    // A file that fails part way shows nothing; its error still reaches the caller.
    const auto finish = [this] {
        fNumSym = fSymLib->GetNumSymbols();
        ComputeGrid();
        AdjustSizes();
        fReady = true;
        UpdateScrollBars();
        DrawSymbols();
    };
    try {
        fSymLib->Clear();
        if (!client.isEmpty()) {
            // The drawing's text is tested before the disk, so a file of that name is not looked
            // for. A path that does not exist raises nothing here and leaves the library cleared.
            if (aFile.compare(TQDXMsg::GetDialogsValue(QStringLiteral("CurDrawing")),
                              Qt::CaseInsensitive) == 0) {
                if (fBaseLab != nullptr) fSymLib->AssignLib(*fBaseLab);
            } else if (QFileInfo::exists(aFile)) {
                fSymLib->LoadFromFile(aFile, aCategory);
            }
        }
    } catch (...) {
        fSymLib->Clear();
        // The layout must be finished before the error goes on: it sets fReady again, without
        // which the view would no longer paint.
        finish();
        throw;
    }
    finish();
}

void TQDXBaseViewLib::ComputeGrid() {
    fRows = fCols = 0;
    if (fNumSym <= 0) return;
    const QSize client = ClientSize();
    // A view narrower than a cell keeps one column rather than dividing by zero.
    const auto columns = [&](int32_t aWidth) {
        // The early return for no symbols keeps the upper bound at 1 or more, as std::clamp
        // requires. With 80 pixel cells and a gap of 10, a width of 375 gives (375 - 10) / 90 = 4
        // columns.
        return std::clamp((aWidth - fGap) / std::max(1, fSymbolWidth + fGap), 1, fNumSym);
    };
    const auto rows = [&] { return (fNumSym + fCols - 1) / fCols; };
    fCols = columns(client.width());
    fRows = rows();
    // The bar is allowed for only when the rows do not fit. Ten symbols in 4 columns take 3 rows
    // and 3 * 90 + 10 = 280 pixels; in a client 375 by 250 with a 17 pixel bar, the second pass
    // gives (358 - 10) / 90 = 3 columns and 4 rows.
    if (client.height() < fRows * (fSymbolHeight + fGap) + fGap) {
        fCols = columns(client.width() - fScrollBarsize);
        fRows = rows();
    }
}

void TQDXBaseViewLib::AdjustSizes() {
    // Moving the bar can call scrollContentsBy and so DrawSymbols; callers clear fReady first, so
    // nothing is drawn from a half-made layout.
    verticalScrollBar()->setValue(0);
    const QSize client = ClientSize();
    if (client.isEmpty() || fCols == 0) return;
    if (fBackSurf.isNull()) fBackSurf = QImage(client, QImage::Format_ARGB32_Premultiplied);
    const int32_t gridWidth =
        fCols * fSymbolWidth + (fCols + 1) * fGap + (fRows >= 5 ? fScrollBarsize : 0);
    fMarginLeft = gridWidth < client.width() ? (client.width() - gridWidth) / 2 : fGap;
    fMarginTop = fGap;
    fContentWidth = client.width();
    fContentHeight = fRows * fSymbolHeight + (fRows + 1) * fGap;
    // One more gap than the content needs: 280 pixels of content in a client of 250 scroll by up
    // to 40, not 30.
    fMaxHeight = fContentHeight + fGap - client.height();
}

void TQDXBaseViewLib::UpdateScrollBars() {
    const QSize client = ClientSize();
    QScrollBar* bar = verticalScrollBar();
    const bool needed = client.height() < fContentHeight;
    setVerticalScrollBarPolicy(needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!needed) {
        bar->setRange(0, 0);
        return;
    }
    bar->setRange(0, std::max(0, fMaxHeight));
    bar->setPageStep(client.height());
    bar->setSingleStep(fSymbolHeight + fGap);
}

// Expects k from 1 to fNumSym, and x and y in content coordinates, which the painter already
// shifts by the scroll position.
void TQDXBaseViewLib::DrawCell(QPainter& aPainter, int32_t k, int x, int y) {
    const QRectF cell(x, y, fSymbolWidth, fSymbolHeight);
    aPainter.setRenderHint(QPainter::Antialiasing, false);
    aPainter.fillRect(cell, Qt::white);
    const bool selected = k == fIdxSymbol;
    QPen frame(selected ? fSelectionColor : fFrameColor, selected ? 2 : 1);
    frame.setJoinStyle(Qt::MiterJoin);
    aPainter.setPen(frame);
    aPainter.setBrush(Qt::NoBrush);
    aPainter.drawRect(cell);

    const TQDXBaseLibSymbol& s = *fSymLib->GetSymbol(k);
    const double bx = fDrw.BDpix(), by = fDrw.BDpiy();
    const double w = double(s.BRight() - s.BLeft()) * bx, h = double(s.BBottom() - s.BTop()) * by;
    // Five pixels stay free on each side, and the smaller scale wins so that both axes fit. A
    // symbol 96 by 48 pixels in an 80 by 80 cell gives 70 / 96 = 0.73 and 70 / 48 = 1.46; 0.73 is
    // used, with left at 5 and top at (80 - 35) / 2 = 22.5.
    double sx = w > 0 ? (fSymbolWidth - 10) / w : 0, sy = h > 0 ? (fSymbolHeight - 10) / h : 0;
    // A symbol without width or height takes the other axis's scale.
    if (w <= 0) sx = h > 0 ? sy : 1;
    // Must follow the line for sx: with no extent on either axis sx is 1 by now, so the scale
    // becomes 1 instead of 0.
    if (h <= 0) sy = sx;
    double scale, left, top;
    if (sx > sy) {
        scale = sy, top = 5, left = (fSymbolWidth - scale * w) / 2;
    } else {
        scale = sx, left = 5, top = (fSymbolHeight - scale * h) / 2;
    }
    TPainterSave save(aPainter);
    // The shift comes before the scaling and is therefore in cell pixels, which is why BTX and BTY
    // are multiplied by the scale here.
    aPainter.translate(x + left - s.BTX() * bx * scale, y + top - s.BTY() * by * scale);
    aPainter.scale(scale, scale);
    fDrw.FreshPens();
    fDrw.aConf.Reset();
    TQDXSymbol::DrawSymbol(fDrw, &s, 1.0f);
}

void TQDXBaseViewLib::DrawSymbols() {
    if (!fReady) return;
    const QSize client = ClientSize();
    if (client.isEmpty()) return;
    if (fBackSurf.size() != client) fBackSurf = QImage(client, QImage::Format_ARGB32_Premultiplied);
    const QColor background = palette().color(QPalette::Window);
    fBackSurf.fill(background);
    if (fContentHeight > 0 && fCols > 0 && fNumSym > 0) {
        // Keeps a scroll or paint that comes in meanwhile from using the image while a painter is
        // open on it.
        fReady = false;
        QPainter painter(&fBackSurf);
        const int vpos = verticalScrollBar()->value();
        painter.translate(0, -vpos);
        fDrw.SetState(TQDXDrawState::dsSymbol);
        fDrw.kC = &painter;
        fDrw.kP = TQDXPaint{};
        fDrw.kP.fAntiAlias = true;
        fDrw.kP.fCap = Qt::RoundCap;
        fDrw.aG = nullptr;
        fDrw.aC = nullptr;
        fDrw.SetDSX(0);
        fDrw.SetDSY(0);
        fDrw.SetDpix(fDPIX);
        fDrw.SetDpiy(fDPIY);
        // Pixels per symbol unit, at 25400 units to the inch: at 96 dpi a length of 25400 becomes
        // 96 pixels.
        fDrw.SetBDpix(fDPIX / 25400.0);
        fDrw.SetBDpiy(fDPIY / 25400.0);
        fDrw.SetDrawScale(1);
        fDrw.SetMMyToPto(static_cast<float>(fDPIY / 25.4));
        fDrw.SetDashLengths();
        // Each symbol starts from this paint, whatever the one before it left.
        fDrw.StartItems();
        int x = fMarginLeft, y = fMarginTop;
        for (int32_t k = 1; k <= fNumSym; ++k) {
            // Rows outside the bitmap cost nothing.
            if (y + fSymbolHeight >= vpos && y <= vpos + client.height())
                DrawCell(painter, k, x, y);
            // With 4 columns, symbols 4, 8 and 12 end a row. SymbolAt inverts this placement, so
            // the two must change together.
            if ((k - 1) % fCols == fCols - 1) {
                x = fMarginLeft;
                y += fSymbolHeight + fGap;
            } else {
                x += fSymbolWidth + fGap;
            }
        }
        // The painter is local to this block, so the pointer must not outlive it.
        fDrw.kC = nullptr;
        fReady = true;
    }
    viewport()->update();
}

void TQDXBaseViewLib::paintEvent(QPaintEvent*) {
    if (!fReady) return;
    QPainter painter(viewport());
    painter.drawImage(0, 0, fBackSurf);
}

void TQDXBaseViewLib::resizeEvent(QResizeEvent* aEvent) {
    QAbstractScrollArea::resizeEvent(aEvent);
    if (ClientSize().isEmpty()) return;
    // AdjustSizes sets the bar to 0, which must not draw before the margins and heights fit the
    // new size.
    fReady = false;
    fBackSurf = QImage(ClientSize(), QImage::Format_ARGB32_Premultiplied);
    AdjustSizes();
    fReady = true;
    UpdateScrollBars();
    DrawSymbols();
}

void TQDXBaseViewLib::scrollContentsBy(int, int) {
    // The image holds only the visible part, so each scroll step draws it anew.
    DrawSymbols();
}

// With a left margin and gap of 10 and 4 columns, the unscrolled point (190, 100) gives rel 90,
// row 2, column 180 / 90 + 1 = 3 and so symbol 7.
int32_t TQDXBaseViewLib::SymbolAt(const QPoint& aPos) const {
    if (fCols == 0 || aPos.x() < fMarginLeft) return 0;
    const int32_t rel = aPos.y() + verticalScrollBar()->value() - fGap;
    const int32_t pitchY = fSymbolHeight + fGap;
    // The gap below a row belongs to no row; the gap right of a cell belongs to the cell.
    if (rel < 0 || rel % pitchY >= fSymbolHeight) return 0;
    const int32_t row = rel / pitchY + 1;
    const int32_t col = (aPos.x() - fMarginLeft) / (fSymbolWidth + fGap) + 1;
    if (row > fRows || col > fCols) return 0;
    const int32_t idx = (row - 1) * fCols + col;
    // The last row may be partly filled; its empty places count as no symbol.
    return idx <= fNumSym ? idx : 0;
}

void TQDXBaseViewLib::mouseMoveEvent(QMouseEvent* aEvent) {
    QAbstractScrollArea::mouseMoveEvent(aEvent);
    if (fCols == 0 || fSymLib == nullptr) return;
    const QPoint pos = aEvent->position().toPoint();
    if (pos.x() < fMarginLeft) return;
    const int32_t idx = SymbolAt(pos);
    if (idx == 0) {
        // Forgetting the last symbol lets it be reported again when the pointer comes back to it
        // from a gap.
        fIdxPosition = fIdxLastPos = 0;
        if (OnChangePos) OnChangePos(this, QString(), QString(), TQDXUnits::unMM);
        return;
    }
    fIdxPosition = idx;
    // Moves within one cell raise the event and the hint once, on entry.
    if (idx == fIdxLastPos) return;
    fIdxLastPos = idx;
    const TQDXBaseLibSymbol& s = *fSymLib->GetSymbol(idx);
    if (fShowHintOnMove) {
        setToolTip(s.Name());
        QToolTip::showText(aEvent->globalPosition().toPoint(), s.Name(), this);
    }
    if (OnChangePos) OnChangePos(this, s.Name(), s.Note(), s.Units());
}

void TQDXBaseViewLib::mousePressEvent(QMouseEvent* aEvent) {
    QAbstractScrollArea::mousePressEvent(aEvent);
    const int32_t idx = SymbolAt(aEvent->position().toPoint());
    // A click beside the cells keeps the current selection.
    if (idx == 0) return;
    fIdxPosition = idx;
    fIdxSymbol = idx;
    // The selection shows only in the cell frames, so the image has to be drawn again.
    DrawSymbols();
}

} // namespace qdx::vcl
