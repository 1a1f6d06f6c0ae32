// Placement of the panel's children and the view geometry the surface lays out with.

#include "runtime/core/units.h"
#include "visual/component/label_vcl.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/info_ed.h"
#include "visual/editor/rulers.h"

#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace qdx::vcl {
namespace {

// Two flows meet here. AdjustCtrls turns fOptions into the offsets fHorzLeft and fVertTop,
// LayoutChildren places the bars and the surface from them, and the buttons and indicators then
// take their places from the bars' new geometry. CheckDScroll settles the zoom through CustomZoom
// and then fills the surface's TQDXDimScroll with the scaled sheet, rulers, margins and totals. It
// marks the result in fChanges and draws nothing itself.
constexpr int kBarThickness = 18;

} // namespace

// Horizontal DPI serves for vertical lengths too, such as the tops of the settings and rotate
// buttons.
int TQDXBaseEditor::ScalePix(int aValue) const {
    return ScalePos(aValue, fBackEdit->DPIX());
}

void TQDXBaseEditor::resizeEvent(QResizeEvent* aEvent) {
    QFrame::resizeEvent(aEvent);
    // While fIni is set the children keep their geometry, so AdjustCtrls has to run once it is
    // cleared.
    if (fIni) return;
    AdjustCtrls();
}

// Reads fHorzLeft and fVertTop, so AdjustCtrls must have set them first. The max calls keep a very
// small panel from producing negative sizes.
void TQDXBaseEditor::LayoutChildren() {
    const QRect client = contentsRect();
    // The horizontal bar spans the bottom, the vertical bar the right side above it, and the
    // surface the rest.
    const int hTop = client.bottom() + 1 - 4 - kBarThickness;
    fHorzScroll->setGeometry(client.left() + fHorzLeft, hTop,
                             std::max(0, client.width() - fHorzLeft - (kBarThickness + 8)),
                             kBarThickness);
    const int above = hTop - 4;
    // QRect::right() is left + width - 1, hence the + 1. A client 400 wide starting at 0 gives 399
    // + 1 - 4 - 18 = 378, and the horizontal bar ends at 374, 4 pixels before it.
    const int vLeft = client.right() + 1 - 4 - kBarThickness;
    fVertScroll->setGeometry(vLeft, client.top() + fVertTop, kBarThickness,
                             std::max(0, above - client.top() - fVertTop - 2));
    fBackEdit->setGeometry(client.left() + 2, client.top() + 2,
                           std::max(0, vLeft - 4 - client.left() - 4),
                           std::max(0, above - client.top() - 4));
}

void TQDXBaseEditor::AdjustCtrls() {
    const bool zoom = fOptions.Contains(TQDXEditorOption::eoZoom);
    const bool units = fOptions.Contains(TQDXEditorOption::eoUnits);
    fEbZoom->setVisible(zoom);
    fEbUnits->setVisible(units);
    // Room for the visible buttons is summed from the left. If ScalePix returned its argument
    // unchanged, zoom and units would give 62 + 42 = 104, the indicator would start at 106, and
    // the bar at 104 + 18 + 4 = 126.
    int left = 0;
    if (zoom) left += ScalePix(2) + ScalePix(60);
    if (units) left += ScalePix(2) + ScalePix(40);
    const int orthoLeft = ScalePix(2) + left;
    const bool ortho = fOptions.Contains(TQDXEditorOption::eoShowOrto);
    if (ortho) left += kBarThickness;
    left += ScalePix(4);
    fHorzLeft = left;

    const bool settings = fOptions.Contains(TQDXEditorOption::eoSettings);
    const bool rotate = fOptions.Contains(TQDXEditorOption::eoRotate);
    fEbSettings->setVisible(settings);
    fEbRotate->setVisible(rotate);
    fVertTop = 2 + (settings ? ScalePix(24) + 2 : 0) + (rotate ? ScalePix(24) + 2 : 0);
    LayoutChildren();

    // Must be read after LayoutChildren; before it, the bar still has the geometry of the previous
    // layout.
    const QRect bar = fHorzScroll->geometry();
    fEbZoom->setGeometry(ScalePix(2), bar.top() - 2, ScalePix(60), bar.height() + 4);
    // The zoom button's width is the one set just above. Without the zoom button, units takes its
    // slot at the left edge.
    fEbUnits->setGeometry(zoom ? ScalePix(2) + fEbZoom->width() + ScalePix(2) : ScalePix(2),
                          bar.top() - 2, ScalePix(40), bar.height() + 4);
    // Clearing an indicator's option hides it again.
    fInfoEdOrto->setVisible(ortho);
    if (ortho) {
        fInfoEdOrto->setGeometry(orthoLeft, bar.top(), bar.height(), bar.height());
        // An indicator in state siNone is left in it; otherwise it follows fOrtoLines.
        if (fInfoEdOrto->State() != TQDXStateInfo::siNone)
            fInfoEdOrto->SetState(fOrtoLines ? TQDXStateInfo::siOn : TQDXStateInfo::siOff);
    }
    const QRect vbar = fVertScroll->geometry();
    const int buttonWidth = vbar.width() + 4;
    fEbSettings->setGeometry(vbar.left() - 2, ScalePix(2), buttonWidth, 24);
    fEbRotate->setGeometry(vbar.left() - 2,
                           settings ? fEbSettings->y() + fEbSettings->height() + ScalePix(2)
                                    : ScalePix(2),
                           buttonWidth, 24);
    const bool snap = fOptions.Contains(TQDXEditorOption::eoShowSnapToGrid);
    fInfoEdSnap->setVisible(snap);
    if (snap) {
        // Fills the corner below the vertical bar and to the right of the horizontal one.
        fInfoEdSnap->setGeometry(vbar.left(), bar.top(), vbar.width(), bar.height());
        if (fInfoEdSnap->State() != TQDXStateInfo::siNone)
            fInfoEdSnap->SetState(fSnap.Contains(TQDXSnap::snGrid) ? TQDXStateInfo::siOn
                                                                   : TQDXStateInfo::siOff);
    }
}

// Derives fZScale from the panel size for the three fitting modes. The factor is the room left
// after margins, scroll bar extents and visible rulers, divided by the unzoomed sheet size in
// pixels.
void TQDXBaseEditor::CustomZoom() {
    TQDXDimScroll& d = fBackEdit->DScroll();
    const TQDXShowRulers shown = fRulers->Visible();
    const auto ruler = [&](TQDXShowRuler aSide, int32_t aDpi) {
        return shown.Contains(aSide) ? ScalePos(fRulers->Size(), aDpi) : 0;
    };
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QRect client = contentsRect();
    // A sheet without width or height, or a view too small for any sheet, keeps the factor.
    float widthFactor = 0;
    float heightFactor = 0;
    if (fZoom == TQDXZoom::zmWidth || fZoom == TQDXZoom::zmFitAll) {
        // With a client width of 800, fMargin 10, an extent of 17 and one ruler of 20, w is 800 -
        // 20 - 34 - 20 = 726; a wLab of 363 then gives a factor of 2.
        const int32_t w = client.width() - 2 * fMargin - 2 * extent -
                          ruler(TQDXShowRuler::rvLeft, fBackEdit->DPIX()) -
                          ruler(TQDXShowRuler::rvRight, fBackEdit->DPIX());
        if (d.wLab > 0) widthFactor = static_cast<float>(w) / static_cast<float>(d.wLab);
    }
    if (fZoom == TQDXZoom::zmHeight || fZoom == TQDXZoom::zmFitAll) {
        const int32_t h = client.height() - 2 * fMargin - 2 * extent -
                          ruler(TQDXShowRuler::rvTop, fBackEdit->DPIY()) -
                          ruler(TQDXShowRuler::rvBottom, fBackEdit->DPIY());
        if (d.hLab > 0) heightFactor = static_cast<float>(h) / static_cast<float>(d.hLab);
    }
    float factor = 0;
    switch (fZoom) {
    case TQDXZoom::zmWidth:
        factor = widthFactor;
        break;
    case TQDXZoom::zmHeight:
        factor = heightFactor;
        break;
    case TQDXZoom::zmFitAll:
        // The smaller factor lets both directions fit. If either is zero or negative, so is the
        // minimum, and the old zoom stays.
        factor = std::min(widthFactor, heightFactor);
        break;
    default:
        // Other zoom modes keep fZScale as it is and skip ShowZoom.
        return;
    }
    if (factor > 0) fZScale = factor;
    ShowZoom();
}

void TQDXBaseEditor::CheckDScroll() {
    TQDXDimScroll& d = fBackEdit->DScroll();
    // Has to come first, since the sizes below are computed with fZScale.
    CustomZoom();
    d.sizeRuler = fBackEdit->CoordX(fRulers->Size() - 1) / fZScale;
    d.wScaleLab = static_cast<int32_t>(RoundHalfEven(static_cast<double>(d.wLab) * fZScale));
    d.hScaleLab = static_cast<int32_t>(RoundHalfEven(static_cast<double>(d.hLab) * fZScale));
    const TQDXShowRulers shown = fRulers->Visible();
    const auto ruler = [&](TQDXShowRuler aSide, int32_t aDpi) {
        return static_cast<int16_t>(shown.Contains(aSide) ? ScalePos(fRulers->Size(), aDpi) : 0);
    };
    d.lRuler = ruler(TQDXShowRuler::rvLeft, fBackEdit->DPIX());
    d.rRuler = ruler(TQDXShowRuler::rvRight, fBackEdit->DPIX());
    d.tRuler = ruler(TQDXShowRuler::rvTop, fBackEdit->DPIY());
    d.bRuler = ruler(TQDXShowRuler::rvBottom, fBackEdit->DPIY());
    // Rebuilt from the sheet and rulers on each call, because place adds the margins into the same
    // field; otherwise they would pile up.
    d.totWidth = d.wScaleLab + d.lRuler + d.rRuler;
    d.totHeight = d.hScaleLab + d.tRuler + d.bRuler;
    const QRect client = contentsRect();
    // One axis: the margins before and after the sheet and the extent they give.
    const auto place = [&](int32_t& aTotal, int16_t& aBefore, int16_t& aAfter, int aClient,
                           int aSurface) {
        if (fLabelPos == TQXDLabelPos::lbTopLeft) {
            aBefore = static_cast<int16_t>(fMargin);
            aTotal += fMargin;
            // A sheet that fits fills the view and leaves no scroll range.
            aAfter = static_cast<int16_t>(
                aClient > aTotal + fMargin ? std::max(aSurface - aTotal, 0) : fMargin);
        } else if (aTotal + 2 * fMargin < aSurface) {
            // Centred, with an odd pixel going to the far side: a total of 601 on a surface of 790
            // gives 94 before and 95 after.
            aBefore = static_cast<int16_t>((aSurface - aTotal) / 2);
            aAfter = static_cast<int16_t>(aSurface - aTotal - aBefore);
            aTotal += aBefore;
        } else {
            // Too large to centre: the fixed margins remain and the total may exceed the surface.
            aBefore = aAfter = static_cast<int16_t>(fMargin);
            aTotal += aBefore;
        }
        // Each branch has added only the margin before the sheet, so the one after it is added
        // here once.
        aTotal += aAfter;
    };
    place(d.totWidth, d.marginLeft, d.marginRight, client.width(), fBackEdit->width());
    place(d.totHeight, d.marginTop, d.marginBottom, client.height(), fBackEdit->height());
    fBackEdit->fChanges = {TQDXChangeEd::ceLeftRightRuler, TQDXChangeEd::ceTopBottomRuler,
                           TQDXChangeEd::ceMargin, TQDXChangeEd::ceLabel, TQDXChangeEd::ceGrid};
}

} // namespace qdx::vcl
