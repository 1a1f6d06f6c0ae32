/*
 * Builds the label editor's panel and runs its view settings: zoom, scrolling, snap, margins,
 * colours and options. Setters store a value here and, where the view depends on it, pass it to
 * the surface fBackEdit, with Resize for changes of geometry and DrawEditor for changes of the
 * picture alone. The zoom menu and the zoom steps both end in SetZoom, and the table kZoomRows
 * links level, factor and menu tag. Scroll slots and BeginUpdate/EndUpdate share the surface's
 * fReady flag: while it is false, scroll changes are dropped. Scale and units come from the bound
 * label, with fixed fallbacks while there is none.
 */
#include "visual/editor/base_editor.h"

#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/editing/act.h"
#include "runtime/editing/mouse_filter.h"
#include "runtime/model/measure.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/dialog_messages.h"
#include "visual/editor/back_editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/info_ed.h"
#include "visual/editor/rulers.h"
#include "visual/editor/sel_colors.h"
#include "visual/editor/sheet_step.h"
#include "visual/render/draw.h"
#include "visual/resources/editor_art.h"

#include <QActionGroup>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace qdx::vcl {
namespace {

// One fixed zoom level. The tag is the percentage, used both as the menu text and as the menu
// item's data; the lowest is 25, so it cannot collide with the tags 1 to 3 of the computed levels.
struct TZoomRow {
    TQDXZoom level;
    float factor;
    int tag;
};

// The fixed levels; the computed ones carry the tags 1 (width), 2 (height) and 3 (fit).
constexpr std::array<TZoomRow, 14> kZoomRows{{{TQDXZoom::zm25, 0.25f, 25},
                                              {TQDXZoom::zm50, 0.5f, 50},
                                              {TQDXZoom::zm75, 0.75f, 75},
                                              {TQDXZoom::zm100, 1.0f, 100},
                                              {TQDXZoom::zm125, 1.25f, 125},
                                              {TQDXZoom::zm150, 1.5f, 150},
                                              {TQDXZoom::zm175, 1.75f, 175},
                                              {TQDXZoom::zm200, 2.0f, 200},
                                              {TQDXZoom::zm250, 2.5f, 250},
                                              {TQDXZoom::zm300, 3.0f, 300},
                                              {TQDXZoom::zm350, 3.5f, 350},
                                              {TQDXZoom::zm400, 4.0f, 400},
                                              {TQDXZoom::zm450, 4.5f, 450},
                                              {TQDXZoom::zm500, 5.0f, 500}}};

// Gives the menu tag of a level, the reverse of ZoomMenuClicked. A level that is neither computed
// nor in the table counts as 100.
int ZoomTag(TQDXZoom aLevel) {
    switch (aLevel) {
    case TQDXZoom::zmWidth:
        return 1;
    case TQDXZoom::zmHeight:
        return 2;
    case TQDXZoom::zmFitAll:
        return 3;
    default:
        break;
    }
    for (const TZoomRow& row : kZoomRows)
        if (row.level == aLevel) return row.tag;
    return 100;
}

QToolButton* EditorButton(QWidget* aParent) {
    auto* button = new QToolButton(aParent);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    button->setFont(font);
    // A click must not take the keyboard focus from the surface, which handles the editor's keys.
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    return button;
}

} // namespace

TQDXBaseEditor::TQDXBaseEditor(QWidget* aOwner) : QFrame(aOwner) {
    setFrameShape(QFrame::NoFrame);
    // The panel shows its own colour around the bars and buttons.
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    TAct::Reset();
    fSelColors = new TQDXSelColors(this);
    fGrid = new TQDXGrid(this);
    fRulers = new TQDXRulers(this);
    fInput.Reset();

    fHorzScroll = new QScrollBar(Qt::Horizontal, this);
    fHorzScroll->setSingleStep(10);
    fHorzScroll->setPageStep(50);
    // The slot uses fBackEdit, which is still null here. Setting the steps does not change the
    // bar's value, so valueChanged is not emitted before the surface is created.
    connect(fHorzScroll, &QScrollBar::valueChanged, this, &TQDXBaseEditor::ChangeScrollHorz);
    fVertScroll = new QScrollBar(Qt::Vertical, this);
    fVertScroll->setSingleStep(10);
    fVertScroll->setPageStep(50);
    connect(fVertScroll, &QScrollBar::valueChanged, this, &TQDXBaseEditor::ChangeScrollVert);

    fBackEdit = new TQDXBackEditor(this);
    fBackEdit->DrawLinkPointColor();

    fEbZoom = EditorButton(this);
    fEbZoom->setPopupMode(QToolButton::MenuButtonPopup);
    // Needs fEbZoom to exist, since the finished menu is attached to it.
    BuildZoomMenu();
    fEbUnits = EditorButton(this);
    fInfoEdOrto = new TQDXInfoEd(this, TQDXTypeInfo::tiOrto);
    fInfoEdOrto->hide();
    fInfoEdSnap = new TQDXInfoEd(this, TQDXTypeInfo::tiSnapToGrid);
    fInfoEdSnap->hide();
    fEbSettings = EditorButton(this);
    fEbSettings->setIcon(QIcon(GlyphArt(QStringLiteral("SETTINGS"))));
    fEbRotate = EditorButton(this);
    fEbRotate->setIcon(QIcon(GlyphArt(QStringLiteral("ROTATE"))));
    // The buttons' slots set the label's values, which may refuse them.
    connect(fEbUnits, &QToolButton::clicked, this,
            [this] { CatchAtEdge(this, [this] { ClickUnits(); }); });
    connect(fEbSettings, &QToolButton::clicked, this,
            [this] { CatchAtEdge(this, [this] { ClickSettings(); }); });
    // The rotate button turns either way, by the mouse button pressed.
    fEbRotate->installEventFilter(this);

    fOptions = TQDXEditorOptions::FromBits(0x00FF);
    fIni = false;
    fMarginColor = BgrColor(0xC0C0C0);
    fBackColor = BgrColor(0xFFFFFF);
    // Comes after the options are set and all buttons and indicators exist, because it places them
    // by those options.
    AdjustCtrls();
    ShowZoom();
}

TQDXBaseEditor::~TQDXBaseEditor() {
    // Neither painting nor scrolling runs while the children go, and the label keeps no pointer
    // to a view that no longer exists.
    fBackEdit->DScroll().fReady = false;
    fBackEdit->EditorGoes();
    // fBaseLab is a QPointer and reads as null if the label was destroyed first; then there is
    // nothing to detach from.
    if (fBaseLab != nullptr) {
        fBaseLab->Detach(this);
        fBackEdit->FollowNotes(fBaseLab, nullptr);
    }
}

// Fills the menu with checkable items in one action group, so that checking one unchecks the
// others. Each item carries its tag as data, and later code identifies items by that tag and not
// by their text, which changes with the language.
void TQDXBaseEditor::BuildZoomMenu() {
    fPopZoom = new QMenu(this);
    auto* group = new QActionGroup(fPopZoom);
    const auto add = [&](const QString& aText, int aTag) {
        QAction* item = fPopZoom->addAction(aText);
        item->setCheckable(true);
        item->setData(aTag);
        group->addAction(item);
    };
    for (const TZoomRow& row : kZoomRows)
        add(QStringLiteral("%1 %").arg(row.tag), row.tag);
    // The 0 matches no zoom tag, so FillLanguage passes over the separator.
    fPopZoom->addSeparator()->setData(0);
    add(TQDXMsg::GetPropValue(QStringLiteral("Width")), 1);
    add(TQDXMsg::GetPropValue(QStringLiteral("Height")), 2);
    add(TQDXMsg::GetDialogsValue(QStringLiteral("Fit")), 3);
    // The group's signal covers all items with one connection. It is emitted when the user picks
    // an item but not by setChecked, so PopUpZoom can move the check mark without changing the
    // zoom.
    connect(group, &QActionGroup::triggered, this,
            [this](QAction* aItem) { CatchAtEdge(this, [&] { ZoomMenuClicked(aItem); }); });
    connect(fPopZoom, &QMenu::aboutToShow, this, &TQDXBaseEditor::PopUpZoom);
    fEbZoom->setMenu(fPopZoom);
}

// Renames the three worded items in place, keeping their tags, check marks and connections. The
// percentage items hold no words and stay as they are.
void TQDXBaseEditor::FillLanguage() {
    for (QAction* item : fPopZoom->actions()) {
        switch (item->data().toInt()) {
        case 1:
            item->setText(TQDXMsg::GetPropValue(QStringLiteral("Width")));
            break;
        case 2:
            item->setText(TQDXMsg::GetPropValue(QStringLiteral("Height")));
            break;
        case 3:
            item->setText(TQDXMsg::GetDialogsValue(QStringLiteral("Fit")));
            break;
        default:
            break;
        }
    }
}

// Sets the check mark just before the menu opens, because the zoom can also change through
// SetZoom, IncZoom or DecZoom, which do not touch the menu.
void TQDXBaseEditor::PopUpZoom() {
    const int tag = ZoomTag(fZoom);
    for (QAction* item : fPopZoom->actions()) {
        if (item->isCheckable() && item->data().toInt() == tag) {
            item->setChecked(true);
            return;
        }
    }
}

void TQDXBaseEditor::ZoomMenuClicked(QAction* aItem) {
    const int tag = aItem->data().toInt();
    switch (tag) {
    case 1:
        SetZoom(TQDXZoom::zmWidth);
        return;
    case 2:
        SetZoom(TQDXZoom::zmHeight);
        return;
    case 3:
        SetZoom(TQDXZoom::zmFitAll);
        return;
    default:
        break;
    }
    // Tags are unique in the table, so at most one row calls SetZoom; a tag without a row changes
    // nothing.
    for (const TZoomRow& row : kZoomRows)
        if (row.tag == tag) SetZoom(row.level);
}

void TQDXBaseEditor::SetZoom(TQDXZoom aValue) {
    if (aValue == fZoom) return;
    fZoom = aValue;
    // A computed level matches no row and keeps the previous factor for the moment. The surface's
    // resize then runs CustomZoom, which works out the real one, so ShowZoom has to come after
    // Resize to show the right percentage.
    for (const TZoomRow& row : kZoomRows)
        if (row.level == aValue) fZScale = row.factor;
    fBackEdit->Resize();
    ShowZoom();
}

void TQDXBaseEditor::IncZoom() {
    if (fZoom == TQDXZoom::zm500) return;
    if (fZoom > TQDXZoom::zm500) {
        // From a computed level: the nearest fixed level above its factor.
        for (const TZoomRow& row : kZoomRows)
            if (row.factor > fZScale) return SetZoom(row.level);
        return SetZoom(TQDXZoom::zm500);
    }
    SetZoom(static_cast<TQDXZoom>(static_cast<int>(fZoom) + 1));
}

// The counterpart of IncZoom, with the same need for enum order. The table is searched from its
// end so that the first smaller factor is also the nearest: a fit at 1.32 goes to 1.25. A factor
// of 0.25 or less finds no row and ends at zm25.
void TQDXBaseEditor::DecZoom() {
    if (fZoom == TQDXZoom::zm25) return;
    if (fZoom > TQDXZoom::zm500) {
        // From a computed level: the nearest fixed level below its factor.
        for (auto row = kZoomRows.rbegin(); row != kZoomRows.rend(); ++row)
            if (row->factor < fZScale) return SetZoom(row->level);
        return SetZoom(TQDXZoom::zm25);
    }
    SetZoom(static_cast<TQDXZoom>(static_cast<int>(fZoom) - 1));
}

void TQDXBaseEditor::ShowZoom() {
    // Computed factors are seldom whole percentages, so the text is rounded: 0.8349 shows as "83
    // %".
    fEbZoom->setText(QStringLiteral("%1 %").arg(qRound(fZScale * 100.0f)));
}

void TQDXBaseEditor::ShowUnits() {
    fEbUnits->setText(SymUnit(Units(), false));
}

int32_t TQDXBaseEditor::DrawScale() const {
    return fBaseLab != nullptr ? fBaseLab->Measure()->DrawScale() : 1;
}

TQDXUnits TQDXBaseEditor::Units() const {
    return fBaseLab != nullptr ? fBaseLab->Units() : TQDXUnits::unMM;
}

// fMoveX is kept in a stored form and converted at each read with the label's current scale and
// unit, so a change of unit needs no update here.
float TQDXBaseEditor::MoveX() {
    if (fBaseLab == nullptr) return 0;
    return SheetStepValue(fMoveX, DrawScale(), Units());
}

float TQDXBaseEditor::MoveY() {
    if (fBaseLab == nullptr) return 0;
    return SheetStepValue(fMoveY, DrawScale(), Units());
}

// Without a label there is no scale or unit to convert by, so the value is dropped and the stored
// step stays.
void TQDXBaseEditor::SetMoveX(float aValue) {
    if (fBaseLab != nullptr) fMoveX = SheetStepFromValue(aValue, DrawScale(), Units());
}

void TQDXBaseEditor::SetMoveY(float aValue) {
    if (fBaseLab != nullptr) fMoveY = SheetStepFromValue(aValue, DrawScale(), Units());
}

void TQDXBaseEditor::SetSnap(TQDXSnapOptions aValue) {
    fSnap = aValue;
    // An indicator in state siNone is left alone; otherwise it shows the grid option only,
    // whatever else aValue contains.
    if (fInfoEdSnap->State() != TQDXStateInfo::siNone)
        fInfoEdSnap->SetState(aValue.Contains(TQDXSnap::snGrid) ? TQDXStateInfo::siOn
                                                                : TQDXStateInfo::siOff);
}

void TQDXBaseEditor::SetOrtoLines(bool aValue) {
    fOrtoLines = aValue;
    if (fInfoEdOrto->State() != TQDXStateInfo::siNone)
        fInfoEdOrto->SetState(aValue ? TQDXStateInfo::siOn : TQDXStateInfo::siOff);
}

// Out-of-range values are clamped and not refused: 150 becomes 100 and -5 becomes 0. The margin is
// part of the geometry, hence a full Resize.
void TQDXBaseEditor::SetMargin(int aValue) {
    fMargin = std::clamp(aValue, 0, 100);
    fBackEdit->Resize();
}

void TQDXBaseEditor::SetGap(int aValue) {
    fGap = std::clamp(aValue, 0, 30);
    fBackEdit->SetGap();
}

// The comparison uses the value before clamping, so a repeated 30 is simply clamped to 24 again.
// No repaint is requested here.
void TQDXBaseEditor::SetSizeRef(int aValue) {
    if (aValue == fSizeRef) return;
    fSizeRef = std::clamp(aValue, 2, 24);
}

void TQDXBaseEditor::SetSizePoint(int aValue) {
    if (aValue == fSizePoint) return;
    fSizePoint = std::clamp(aValue, 1, 24);
}

void TQDXBaseEditor::SetMarginColor(const QColor& aValue) {
    fMarginColor = aValue;
    fBackEdit->DrawEditor();
}

void TQDXBaseEditor::SetLabelPosition(TQXDLabelPos aValue) {
    fLabelPos = aValue;
    fBackEdit->Resize();
}

// Besides placing the controls, passes two options on: link points to the surface's drawing state
// and data text resizing to the bound label. Without a label the second stays in fOptions alone.
void TQDXBaseEditor::SetOptions(TQDXEditorOptions aValue) {
    if (aValue == fOptions) return;
    fOptions = aValue;
    fBackEdit->Drw().aDrawLinkPto = aValue.Contains(TQDXEditorOption::eoDrawLinkPoints);
    if (fBaseLab != nullptr)
        fBaseLab->SetShowDispWidthHandle(aValue.Contains(TQDXEditorOption::eoResizeDataText));
    AdjustCtrls();
}

void TQDXBaseEditor::SetEnabledMouseFilter(bool aValue) {
    fEnabledMouseFilter = aValue;
    fBackEdit->MouseFilter().SetEnabled(aValue);
}

// Keeps the pointer itself, not a copy of the settings, so the object must live as long as the
// editor uses it. Null is ignored, which lets Assign use fRulers unchecked; SetGrid follows the
// same rule.
void TQDXBaseEditor::SetRulers(TQDXRulers* aValue) {
    if (aValue != nullptr && aValue != fRulers) fRulers = aValue;
}

void TQDXBaseEditor::SetGrid(TQDXGrid* aValue) {
    if (aValue != nullptr && aValue != fGrid) fGrid = aValue;
}

void TQDXBaseEditor::SetSelectionColors(TQDXSelColors* aValue) {
    if (aValue != nullptr) fSelColors = aValue;
}

void TQDXBaseEditor::ChangeScrollHorz(int aValue) {
    TQDXDimScroll& d = fBackEdit->DScroll();
    if (!d.fReady) return;
    const int32_t offset = std::min(aValue, d.sMaxW);
    // The rubber band's anchor stays on the same sheet point.
    fBackEdit->MoveScrollPoint(d.sPosX - offset, 0);
    d.sPosX = offset;
    // Sideways scrolling affects only the rulers along the top and bottom, so just those are
    // marked, before the repaint is requested.
    fBackEdit->fChanges = TQDXChangeEd::ceTopBottomRuler;
    fBackEdit->DrawEditor();
}

// The vertical counterpart of ChangeScrollHorz: limited by sMaxH, and marking the left and right
// rulers.
void TQDXBaseEditor::ChangeScrollVert(int aValue) {
    TQDXDimScroll& d = fBackEdit->DScroll();
    if (!d.fReady) return;
    const int32_t offset = std::min(aValue, d.sMaxH);
    fBackEdit->MoveScrollPoint(0, d.sPosY - offset);
    d.sPosY = offset;
    fBackEdit->fChanges = TQDXChangeEd::ceLeftRightRuler;
    fBackEdit->DrawEditor();
}

// Clears a flag and counts nothing, so the first EndUpdate ends the pause however often this was
// called. Bar movements in between are dropped, not queued, and sPosX and sPosY keep their values.
void TQDXBaseEditor::BeginUpdate() {
    fBackEdit->DScroll().fReady = false;
}

void TQDXBaseEditor::EndUpdate() {
    // Set before DrawEditor, since painting stays off while the flag is false.
    fBackEdit->DScroll().fReady = true;
    fBackEdit->DrawEditor();
}

void TQDXBaseEditor::ScrollToItem(const TQDXBaseItem* aItem) {
    if (aItem != nullptr) fBackEdit->EnsureItemVisible(aItem);
}

void TQDXBaseEditor::IniEdition(bool aInserting) {
    fBackEdit->fInserting = aInserting;
    fBackEdit->fRef.Reset(true);
    fBitText = false;
    feText.clear();
    // Keys must reach the surface from the start of the edition.
    fBackEdit->setFocus();
}

void TQDXBaseEditor::ResetInputText(bool aRepaint) {
    feText.clear();
    // The caret goes back with the text, as an old position would lie beyond the end of the empty
    // string.
    fPosInput = 0;
    if (aRepaint) fBackEdit->DrawEditor();
}

void TQDXBaseEditor::UpdateRulers(bool aResize) {
    if (aResize) {
        fBackEdit->Resize();
        return;
    }
    fBackEdit->fChanges = {TQDXChangeEd::ceLeftRightRuler, TQDXChangeEd::ceTopBottomRuler};
    fBackEdit->DrawEditor();
}

void TQDXBaseEditor::RepaintSurface() {
    fBackEdit->DrawEditor();
}

// Takes over the source's settings; null and the editor itself are ignored. Ruler and grid
// settings are copied into this editor's own objects, while the label is shared, so both editors
// then show the same one.
void TQDXBaseEditor::Assign(const TQDXBaseEditor* aSource) {
    if (aSource == nullptr || aSource == this) return;
    // The label is bound first so that SetOptions below can pass its data text option to it.
    SetKestro(aSource->Kestro());
    fRulers->Assign(aSource->fRulers);
    fGrid->Assign(aSource->fGrid);
    fBackColor = aSource->fBackColor;
    fLabelPos = aSource->fLabelPos;
    SetSnap(aSource->fSnap);
    fGap = aSource->fGap;
    fSizeRef = aSource->fSizeRef;
    // Only the level is taken over, not the factor: a computed level gets its factor from this
    // editor's own size.
    SetZoom(aSource->fZoom);
    fMarginColor = aSource->fMarginColor;
    SetOptions(aSource->fOptions);
    SetEnabledMouseFilter(aSource->fEnabledMouseFilter);
    fShowRefLines = aSource->fShowRefLines;
    AdjustCtrls();
    // Covers the fields assigned directly above, such as the label position, which their setters
    // would have followed with a Resize of their own.
    fBackEdit->Resize();
}

} // namespace qdx::vcl
