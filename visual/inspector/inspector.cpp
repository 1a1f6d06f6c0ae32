// The inspector control: rows, recount, scroll bar and wheel, density and colours.

#include "visual/inspector/inspector.h"

#include "runtime/core/msg.h"
#include "runtime/model/base_item.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/dialogs/file_filter.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <cmath>

namespace qdx::vcl {

namespace {

// Width in pixels, fixed by the constructor; divided by 24 it gives the unit of 10 that the
// columns use when no scroll bar is shown.
constexpr int kInspectorWidth = 240;

// Converts a measure given for 96 DPI to the density aDPI: 10 at 144 DPI becomes 15.
double ScaleFrom96(double aValue, int32_t aDPI) {
    return aValue * aDPI / 96.0;
}

// Walks the enumeration by number up to and including iyBackBarcode; a group placed after it would
// be left out until this bound moves.
TQDXInpectorBaseTypes AllBaseGroups() {
    TQDXInpectorBaseTypes all;
    for (int i = 0; i <= static_cast<int>(TQDXInsTypeBase::iyBackBarcode); ++i)
        all.Include(static_cast<TQDXInsTypeBase>(i));
    return all;
}

// Takes the groups up to iyPackage by number, then drops two that have to be switched on through
// SetInspectProp.
TQDXInpectorTypes DefaultItemGroups() {
    TQDXInpectorTypes all;
    for (int i = 0; i <= static_cast<int>(TQDXInsType::iyPackage); ++i)
        all.Include(static_cast<TQDXInsType>(i));
    all.Exclude(TQDXInsType::iyDataImage);
    all.Exclude(TQDXInsType::iyNutriScore);
    return all;
}

} // namespace

TQDXBaseInspector::TQDXBaseInspector(QWidget* aParent)
    : QAbstractScrollArea(aParent), fInsTypesBase(AllBaseGroups()),
      fInsTypes(DefaultItemGroups()), fOptions{TQDInspectorOption::ioEditTextOnCreate,
                                               TQDInspectorOption::ioMouseWheel} {
    // Qt no longer clears the viewport before a paint, so painting has to cover it completely.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive with no button held too.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Needed before GetDPIs, which subtracts it from the width to get the column unit.
    fScrollBarsize = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    GetDPIs();

    fColorDialog = new QColorDialog(this);
    fColorDialog->setOption(QColorDialog::ShowAlphaChannel, false);
    fOpenPicture = new QFileDialog(this);
    fOpenPicture->setFileMode(QFileDialog::ExistingFile);
    fOpenPicture->setNameFilter(
        FileDialogFilter(TQDXMsg::GetDialogsValue(QStringLiteral("FilterPicture"))));
    fComboList = new QComboBox(viewport());
    fComboList->setMaxVisibleItems(12);
    fComboList->hide();

    fJsonV["txt"] = "";
    fJsonV["int"] = 0;
    fJsonV["ext"] = 0;
    fJsonV["i64"] = 0;

    setFixedWidth(kInspectorWidth);
    resize(kInspectorWidth, kInspectorWidth);

    // The colours a form would store; Loaded then takes those of the palette in force.
    fBackColor = palette().color(QPalette::Base);
    fTitleColor = Qt::black;
    fValueColor = QColor(0, 0, 0xFF);
    fEditColor = Qt::white;
    fSelColor = QColor(0, 0, 0x80);
    fSelButColor = QColor(0, 0x80, 0x80);
    // The one colour of this block that Loaded leaves alone, so this grey stays until
    // SetArrowColor or Assign changes it.
    fArrowColor = QColor(0x80, 0x80, 0x80);
    fSelTextColor = Qt::white;
    Loaded();

    ft = QFont(QStringLiteral("Verdana"));
    ftb = ft;
    fTimer.setInterval(100);
    connect(&fTimer, &QTimer::timeout, this, &TQDXBaseInspector::OnTimer);
}

TQDXBaseInspector::~TQDXBaseInspector() {
    // Going without being hidden first, the inspector has no one left to show a refusal to.
    LeaveEdit(false);
    // Comes after LeaveEdit, which still needs the label to settle the open cell. The pointer is
    // null if the label went first.
    if (fBaseLab) fBaseLab->Detach(this);
}

TQDXInspector::TQDXInspector(QWidget* aParent) : TQDXBaseInspector(aParent) {
    // The density is shared by all users of TJSONUtils, so the inspector created last sets it.
    TJSONUtils::DPI = logicalDpiX();
}

// Overwrites colours set earlier through the setters, except ArrowColor, and asks for no repaint
// itself.
void TQDXBaseInspector::Loaded() {
    // A control made in code gets these too: a form would have set them when loaded.
    const QPalette& p = palette();
    fBackColor = p.color(QPalette::Base);
    fTitleColor = p.color(QPalette::Text);
    fValueColor = p.color(QPalette::Text);
    fEditColor = p.color(QPalette::Base);
    fSelColor = p.color(QPalette::Highlight);
    fSelButColor = p.color(QPalette::Highlight);
    fSelTextColor = p.color(QPalette::HighlightedText);
    fButColor = p.color(QPalette::Button);
    fButPresColor = p.color(QPalette::Highlight);
    fCapButColor = p.color(QPalette::ButtonText);
    fCapButPresColor = p.color(QPalette::HighlightedText);
    fCheckBorder = fValueColor;
    fCheckLine = p.color(QPalette::Text);
    fBorder = p.color(QPalette::Mid);
}

// The fields are written directly, without SetShownColor, so no repaint is requested here; the new
// groups count from the next time the selection is read.
void TQDXBaseInspector::Assign(const TQDXBaseInspector& aSource) {
    fOptions = aSource.fOptions;
    fInsTypesBase = aSource.fInsTypesBase;
    fInsTypes = aSource.fInsTypes;
    fTitleColor = aSource.fTitleColor;
    fValueColor = aSource.fValueColor;
    fEditColor = aSource.fEditColor;
    fSelColor = aSource.fSelColor;
    fSelButColor = aSource.fSelButColor;
    fArrowColor = aSource.fArrowColor;
}

void TQDXBaseInspector::SetShownColor(QColor& aField, const QColor& aValue) {
    if (aValue == aField) return;
    aField = aValue;
    fFullRedraw = true;
    viewport()->update();
}

// Moves the inspector to another label, or to none with nullptr. The edit is settled first, while
// fBaseLab still points to the label it belongs to. The list then starts empty and is filled by
// the next UpdateCtrl that reads the selection.
void TQDXBaseInspector::SetLabel(TQDXLabelVCL* aValue) {
    if (aValue == fBaseLab) return;
    // The label left keeps no cell edit open.
    LeaveEdit();
    if (fBaseLab) {
        fBaseLab->Detach(this);
        // Drops the destroyed connection made below; otherwise the end of a label already left
        // would empty the rows of the new one.
        disconnect(fBaseLab, nullptr, this, nullptr);
    }
    fBaseLab = aValue;
    if (aValue != nullptr) {
        aValue->Attach(this);
        // A label going first drops its views without a word: the rows it described go too.
        connect(aValue, &QObject::destroyed, this, [this] {
            CatchAtEdge(this, [this] {
                // fBaseLab already reads null here, as Qt clears QPointers before it emits
                // destroyed.
                fJsonA = TJsonArray::array();
                FillInspector(true);
            });
        });
    }
    fJsonA = TJsonArray::array();
    FillInspector(true);
}

// Column widths follow the horizontal density and font heights the vertical one. At 144 DPI the
// 11-pixel value font becomes 17 (16.5 rounded) and the 10-pixel title font 15. The column unit
// set here is the one for a visible scroll bar; UpdateScrollBars chooses again when the rows are
// counted.
void TQDXBaseInspector::GetDPIs() {
    fDPIX = logicalDpiX();
    fDPIY = logicalDpiY();
    fSize24 = ScaleFrom96((kInspectorWidth - fScrollBarsize) / 24.0, fDPIX);
    ft = QFont(QStringLiteral("Verdana"));
    ft.setPixelSize(static_cast<int>(std::lround(ScaleFrom96(11, fDPIY))));
    ftb = QFont(QStringLiteral("Verdana"));
    ftb.setPixelSize(static_cast<int>(std::lround(ScaleFrom96(10, fDPIY))));
    ftb.setBold(true);
}

// Entry point for the label's notifications. Changes of the selection or its properties rebuild
// the rows from the items, chEditInspect opens one cell in the rows already read, and
// chInspectPoint lets the first selected item update them in place.
void TQDXBaseInspector::UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) {
    switch (aChange) {
    case TQDChange::chPropItem:
    case TQDChange::chSelect:
    case TQDChange::chInspect:
    case TQDChange::chText:
    case TQDChange::chChText: {
        // The label ended the cell's edit (an undo or redo over it): the cell shows what the
        // item holds now, not what was typed.
        if (fEdit.fEditing && fBaseLab && !fBaseLab->CellEditOpen()) fEdit.Reset();
        // Another selection leaves the cell, read on the rows it was typed in.
        if (aChange != TQDChange::chPropItem && aChange != TQDChange::chText) LeaveEdit();
        fJsonA = TJsonArray::array();
        // Lets code that sent an edit see whether the rows were read again in the meantime.
        ++fRowReads;
        if (fBaseLab) {
            // Working copies, so that whatever the items make of the groups in CheckProp leaves
            // the configured sets as they are.
            TQDXInpectorBaseTypes base = fInsTypesBase;
            TQDXInpectorTypes types = fInsTypes;
            const int32_t count = fBaseLab->SelectionCount();
            for (int32_t i = 1; i <= count; ++i)
                fBaseLab->GetSelection(i)->CheckProp(base, types);
            fBaseLab->ReadSelection(base, types, fJsonA);
        }
        // A changed property or text keeps the scroll position and the open cell, as it may come
        // from that very cell; the other changes start again at the top.
        FillInspector(aChange == TQDChange::chSelect || aChange == TQDChange::chInspect ||
                      aChange == TQDChange::chChText);
        break;
    }
    case TQDChange::chEditInspect: {
        if (!fOptions.Contains(TQDInspectorOption::ioEditTextOnCreate) || !aValue.fBool) return;
        // A cell is found by two numbers: the low byte of its PropN value against fInt1, and its
        // PN value against fInt2. A row with N = 2 is searched through Prop1 and P1, then Prop2
        // and P2, and the first match opens.
        const int kind = static_cast<int>(aValue.fInt1 & 0xFF);
        for (int32_t r = 0; r < static_cast<int32_t>(fJsonA.size()); ++r) {
            const TJsonObject& row = fJsonA[r];
            const int n = row.value("N", 0);
            for (int i = 1; i <= n; ++i) {
                const std::string k = std::to_string(i);
                if ((row.value("Prop" + k, -1) & 0xFF) == kind &&
                    row.value("P" + k, -1) == aValue.fInt2) {
                    PropEditor(r, i);
                    return;
                }
            }
        }
        break;
    }
    case TQDChange::chInspectPoint:
        if (fBaseLab && fInsTypesBase.Contains(TQDXInsTypeBase::iyPoint) &&
            fBaseLab->SelectionCount() > 0) {
            fBaseLab->GetSelection(1)->PointInspector(fInsTypesBase, fJsonA);
            FillInspector(false);
        }
        break;
    default:
        break;
    }
}

// Recounts rows and heights after fJsonA changes; whoever changes the rows must call it, as the
// scroll range rests on these counts. With aReset the editor is cleared and the list returns to
// its top, so an open edit has to be settled beforehand.
void TQDXBaseInspector::FillInspector(bool aReset) {
    if (aReset) {
        ResetEdit();
        fTopIndex = 0;
        // No real index is -1, so the next UpdateVertScroll will not take the position for
        // unchanged.
        fLastTopIndex = -1;
    }
    fNumRows = static_cast<int32_t>(fJsonA.size());
    fVisibleRows = 0;
    fContentHeight = 0;
    const int client = viewport()->height();
    int sum = 0;
    for (const TJsonObject& row : fJsonA) {
        sum += row.value("H", 0);
        // Counts from the first row, not from fTopIndex, and a row must end strictly above the
        // lower edge. With a height of 100 and rows of 40, 40 and 20, the sums 40, 80 and 100 give
        // two visible rows, so the scroll bar appears.
        if (sum < client) ++fVisibleRows;
    }
    fContentHeight = sum;
    UpdateScrollBars();
    fFullRedraw = true;
    viewport()->update();
}

// Shows or hides the bar and sets the gaps and column unit to match. A right gap above 4 serves
// elsewhere as the sign that the bar is shown, so the two must change together.
void TQDXBaseInspector::UpdateScrollBars() {
    QScrollBar* bar = verticalScrollBar();
    const bool need = fVisibleRows < fNumRows;
    // Setting the range or value makes Qt call scrollContentsBy; the flag stops that from being
    // taken for a scroll by the user.
    fSettingBar = true;
    if (need) {
        fLeftGap = 2;
        fRightGap = fScrollBarsize;
        fSize24 = ScaleFrom96((kInspectorWidth - fScrollBarsize) / 24.0, fDPIX);
        // The bar counts rows, not pixels: 30 rows with 12 visible give positions 0 to 18. The
        // range goes before the value, which Qt would otherwise clamp to the old range.
        bar->setRange(0, fNumRows - fVisibleRows);
        bar->setPageStep(std::max(fVisibleRows, 1));
        bar->setSingleStep(1);
        bar->setValue(fTopIndex);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        fTopIndex = 0;
        fLeftGap = 11;
        fRightGap = 4;
        fSize24 = ScaleFrom96(10, fDPIX);
        bar->setRange(0, 0);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    fSettingBar = false;
    // The viewport may have changed its size with the bar.
    if (fBackSurf.size() != viewport()->size() && !viewport()->size().isEmpty()) {
        // A new QImage has uninitialised pixels, hence the full redraw.
        fBackSurf = QImage(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        fFullRedraw = true;
    }
}

// Carries fTopIndex over to the bar and repaints; does nothing when the position is the one last
// shown.
void TQDXBaseInspector::UpdateVertScroll() {
    if (fTopIndex == fLastTopIndex) return;
    fSettingBar = true;
    verticalScrollBar()->setValue(fTopIndex);
    fSettingBar = false;
    fLastTopIndex = fTopIndex;
    fFullRedraw = true;
    viewport()->update();
}

// Moves the first shown row within 0 and fNumRows - fVisibleRows. With 30 rows and 12 visible,
// paging down from 0 goes to 12, then to 18, since 24 + 12 would pass the end. aPos counts for
// scThumb alone, which clamps it, so callers may pass a position out of range.
void TQDXBaseInspector::VScroll(TInsScroll aCode, int32_t aPos) {
    fOldIndex = fTopIndex;
    switch (aCode) {
    case TInsScroll::scLineUp:
        if (fTopIndex == 0) return;
        --fTopIndex;
        break;
    case TInsScroll::scLineDown:
        if (fTopIndex + fVisibleRows >= fNumRows) return;
        ++fTopIndex;
        break;
    case TInsScroll::scPageUp:
        fTopIndex = std::max(fTopIndex - fVisibleRows, 0);
        break;
    case TInsScroll::scPageDown:
        fTopIndex += fVisibleRows;
        if (fTopIndex + fVisibleRows > fNumRows) fTopIndex = fNumRows - fVisibleRows;
        break;
    case TInsScroll::scThumb:
        fTopIndex = std::clamp(aPos, 0, std::max(fNumRows - fVisibleRows, 0));
        break;
    case TInsScroll::scTop:
    case TInsScroll::scBottom:
        break;
    case TInsScroll::scEnd:
        return;
    }
    // A scroll that stops at an end without moving leaves the cell and the list open.
    if (fTopIndex != fOldIndex) {
        CloseEdit();
        HideList();
    }
    UpdateVertScroll();
}

void TQDXBaseInspector::scrollContentsBy(int aDx, int aDy) {
    (void)aDx;
    (void)aDy;
    if (fSettingBar) return;
    // Reached from the bar's own slot: a cell the scroll leaves applies its value.
    const int value = verticalScrollBar()->value();
    // After VScroll has moved the bar itself, the two values agree and nothing more happens.
    if (value != fTopIndex) CatchAtEdge(this, [&] { VScroll(TInsScroll::scThumb, value); });
}

void TQDXBaseInspector::wheelEvent(QWheelEvent* aEvent) {
    const int delta = aEvent->angleDelta().y();
    if (!fOptions.Contains(TQDInspectorOption::ioMouseWheel) || delta == 0) {
        // An ignored event goes on to the parent, so a surrounding scroll area can still use the
        // wheel.
        aEvent->ignore();
        return;
    }
    // A turn leaves a cell being edited as a scroll does, also where the rows stay: a value in
    // range is taken, another gives back the value the cell opened with.
    CloseEdit();
    // Checked after CloseEdit, because applying the value may rebuild the rows and with them the
    // bar.
    if (fRightGap <= 4) {
        aEvent->ignore();
        return;
    }
    const int lines = QApplication::wheelScrollLines();
    aEvent->accept();
    // The step ignores the size of the delta. With 3 lines, a turn up from row 1 asks for -2,
    // which scThumb clamps to 0.
    VScroll(TInsScroll::scThumb, delta > 0 ? fTopIndex - lines : fTopIndex + lines);
}

void TQDXBaseInspector::resizeEvent(QResizeEvent* aEvent) {
    QAbstractScrollArea::resizeEvent(aEvent);
    const QSize size = viewport()->size();
    if (size.isEmpty()) return;
    fBackSurf = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // Must precede FillInspector(true), whose reset would discard the open cell before its value
    // was settled.
    LeaveEdit();
    FillInspector(true);
}

void TQDXBaseInspector::hideEvent(QHideEvent* aEvent) {
    QAbstractScrollArea::hideEvent(aEvent);
    // The window closing leaves the cell.
    LeaveEdit();
}

void TQDXBaseInspector::focusOutEvent(QFocusEvent* aEvent) {
    QAbstractScrollArea::focusOutEvent(aEvent);
    // The drop-down list taking the focus is part of the edit, not leaving it.
    if (fComboList->isVisible() && fComboList->hasFocus()) return;
    // A popup such as a menu takes the focus for a moment only; the cell stays open under it.
    if (aEvent->reason() == Qt::PopupFocusReason) return;
    ExitControl();
}

bool TQDXBaseInspector::event(QEvent* aEvent) {
    // Reads the new screen's measures before the base class handles the event. Gap and column unit
    // follow the same choice as in UpdateScrollBars, 10 being 240 / 24.
    if (aEvent->type() == QEvent::ScreenChangeInternal) {
        fScrollBarsize = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        GetDPIs();
        const bool bar = fVisibleRows < fNumRows;
        fRightGap = bar ? fScrollBarsize : 4;
        fSize24 = ScaleFrom96(bar ? (kInspectorWidth - fScrollBarsize) / 24.0 : 10, fDPIX);
    }
    // Stays true when the base handler does not get as far as giving an answer.
    bool handled = true;
    CatchAtEdge(this, [&] { handled = QAbstractScrollArea::event(aEvent); });
    return handled;
}

bool TQDXBaseInspector::viewportEvent(QEvent* aEvent) {
    // Painting and the pointer over the rows reach the inspector's handlers through here.
    bool handled = true;
    // These two ask for a later report: a message shown in the middle of a paint or resize would
    // run an event loop inside it.
    const bool painting = aEvent->type() == QEvent::Paint || aEvent->type() == QEvent::Resize;
    CatchAtEdge(
        this, [&] { handled = QAbstractScrollArea::viewportEvent(aEvent); },
        painting ? TReportWhen::rwLater : TReportWhen::rwNow);
    return handled;
}

bool TQDXBaseInspector::focusNextPrevChild(bool aNext) {
    // Tab leaves an open box as Enter does, then moves on.
    CloseEdit();
    return QAbstractScrollArea::focusNextPrevChild(aNext);
}

} // namespace qdx::vcl
