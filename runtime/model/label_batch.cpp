// Update batches, document states and change notification of the label.

#include "runtime/core/item_kinds.h"
#include "runtime/data/data.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/label_load_guard.h"
#include "runtime/model/measure.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>
#include <utility>

namespace qdx {

namespace {

// The reports of an item that mark the document modified.
bool MarksModified(TQDXLabelState aState) {
    return aState == TQDXLabelState::lsModified || aState == TQDXLabelState::lsUpdate ||
           aState == TQDXLabelState::lsUpdateMeasure || aState == TQDXLabelState::lsCalc ||
           aState == TQDXLabelState::lsCalcNoUpdate;
}

} // namespace

void TQDXBaseLabel::Attach(IQDObserver* aObserver) {
    if (aObserver == nullptr ||
        std::find(fObservers.begin(), fObservers.end(), aObserver) != fObservers.end())
        return;
    fObservers.push_back(aObserver);
    if (aObserver->TypeDest() == TQDDestUpdate::duEditor) {
        aObserver->UpdateCtrl(TQDChange::chLabelDef, GetChangedValue(TQDChange::chLabelDef));
        fConEditors = true;
    }
}

void TQDXBaseLabel::Detach(IQDObserver* aObserver) {
    std::erase(fObservers, aObserver);
    fConEditors = std::any_of(fObservers.begin(), fObservers.end(), [](IQDObserver* observer) {
        return observer->TypeDest() == TQDDestUpdate::duEditor;
    });
}

TQDRouteContext TQDXBaseLabel::RouteContext() const {
    return {fMultiDragPreview && fSelection.size() > 1,
            fEditorMode == TQDXEditorMode::emInteractive};
}

void TQDXBaseLabel::ChangeValue(TQDChange aChange) {
    if (aChange == TQDChange::chMeasure && HasState(TQDXLabelState::lsUpdating)) {
        AddState(TQDXLabelState::lsUpdateMeasure);
        return;
    }
    SendChange(aChange, false);
}

void TQDXBaseLabel::PaintPreviews() {
    if (fUpdate || !HasState(TQDXLabelState::lsUpdating))
        SendChange(TQDChange::chPaint, true);
    else
        fPaintPreviews = true;
}

void TQDXBaseLabel::SendChange(TQDChange aChange, bool aPreviewsOnly) {
    // A batch's repaint is the edit's own; any other change may reach beyond its items.
    if (fItemEdit.depth > 0 && aChange != TQDChange::chPaint) NoteEditChange(nullptr);
    // Every view hears of this one: what the journal noted before it shows.
    if (!aPreviewsOnly && (aChange == TQDChange::chPaint || aChange == TQDChange::chMeasure ||
                           aChange == TQDChange::chDraw))
        fNotedPaintDue = false;
    const TQDRouteContext context = RouteContext();
    if (!aPreviewsOnly && InspectsSelection(aChange) &&
        ChangeReaches(aChange, TQDDestUpdate::duInspector, context))
        NoteInspected();
    if (aPreviewsOnly)
        SendTo(aChange, TQDDestUpdate::duPreview);
    else
        Deliver({aChange, std::nullopt, context, GetChangedValue(aChange)});
    // Every edit ends in some change sent, though not always one the previews take (a move by
    // the keyboard, a change of the drawing order, a dialog's edit): they repaint all the same.
    // The background's colours print but leave the document unmodified.
    const uint64_t edits = fEdits.load(std::memory_order_relaxed);
    if (aPreviewsOnly || ChangeReaches(aChange, TQDDestUpdate::duPreview, context))
        fPreviewedEdits = edits;
    else if ((edits != fPreviewedEdits || aChange == TQDChange::chBackSurf) &&
             !HasState(TQDXLabelState::lsUpdating))
        SendChange(TQDChange::chPaint, true);
    // So do the inspectors, which show the selection's values: after a quarter turn, an
    // arrangement or an undo they read its rows anew. An item edit tells them itself as it
    // closes.
    if (fItemReport)
        // An item's own report comes amid the operation (a move reports each item it moves): the
        // rows are read once it has ended.
        PostInspectorUpdate();
    else
        UpdateInspectors();
}

void TQDXBaseLabel::UpdateInspectors() {
    if (fEdits.load(std::memory_order_relaxed) == fInspectedEdits ||
        (fSelection.empty() && !fInspectedSelection) || HasState(TQDXLabelState::lsUpdating) ||
        fItemEdit.depth > 0 ||
        !ChangeReaches(TQDChange::chPropItem, TQDDestUpdate::duInspector, RouteContext()))
        return;
    NoteInspected();
    SendTo(TQDChange::chPropItem, TQDDestUpdate::duInspector);
}

void TQDXBaseLabel::PostInspectorUpdate() {
    if (fInspectorUpdatePosted || fEdits.load(std::memory_order_relaxed) == fInspectedEdits) return;
    fInspectorUpdatePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            fInspectorUpdatePosted = false;
            UpdateInspectors();
        },
        Qt::QueuedConnection);
}

void TQDXBaseLabel::NoteInspected() {
    fInspectedEdits = fEdits.load(std::memory_order_relaxed);
    fInspectedSelection = !fSelection.empty();
}

void TQDXBaseLabel::SendTo(TQDChange aChange, TQDDestUpdate aDest) {
    Deliver({aChange, aDest, RouteContext(), GetChangedValue(aChange)});
}

void TQDXBaseLabel::Deliver(const TQDNotice& aNotice) {
    // A load keeps what it sends for its end: a load that fails leaves the views as they were.
    if (HoldNotice(this, aNotice)) return;
    // A view may detach itself or another while it handles the change.
    const std::vector<IQDObserver*> observers = fObservers;
    for (IQDObserver* observer : observers) {
        if (std::find(fObservers.begin(), fObservers.end(), observer) == fObservers.end()) continue;
        const TQDDestUpdate dest = observer->TypeDest();
        if (aNotice.fDest ? dest == *aNotice.fDest
                          : ChangeReaches(aNotice.fChange, dest, aNotice.fContext))
            observer->UpdateCtrl(aNotice.fChange, aNotice.fValue);
    }
}

TQDChangeValue TQDXBaseLabel::GetChangedValue(TQDChange aChange) const {
    if (aChange == TQDChange::chEditInspect) return fChangeVal;
    TQDChangeValue value{};
    value.fBool = false;
    switch (aChange) {
    case TQDChange::chLabelDef:
    case TQDChange::chMeasure:
        value.fInt1 = fMeasure->BaseWidth();
        value.fInt2 = fMeasure->BaseHeight();
        break;
    case TQDChange::chBackSurf:
    case TQDChange::chAligns:
        value.fInt1 = -1;
        break;
    case TQDChange::chUnits:
        value.fInt1 = Ord(fUnits);
        break;
    case TQDChange::chPaint:
        value.fInt1 = fUpdate ? 1 : 0;
        break;
    default:
        // chDraw and chCursor carry the editing engine's action and state, filled in by it.
        value.fInt1 = 0;
        break;
    }
    return value;
}

void TQDXBaseLabel::ChangeState(TQDXLabelState aState, TQDXBaseItem* aItem) {
    if (aItem != nullptr && aItem->FromPreview()) {
        CopyChanged(aState, *aItem);
        return;
    }
    // Whatever an item reports may change what it draws, though not its bounds.
    if (aItem != nullptr)
        ItemChanged(*aItem);
    else if (EditNotesChanges())
        NoteEditChange(nullptr);
    // What an open edit recorded of the item judges the mark below when the edit closes.
    if (fItemEdit.depth > 0 && MarksModified(aState) && EditRecorded(aItem))
        ++fItemEdit.recordedMarks;
    const QScopedValueRollback report(fItemReport, true);
    switch (aState) {
    case TQDXLabelState::lsModified:
        AddState(TQDXLabelState::lsModified);
        break;
    case TQDXLabelState::lsUpdate:
        AddState(TQDXLabelState::lsModified);
        if (fUpdate)
            ChangeValue(TQDChange::chPaint);
        else if (fConEditors && !HasState(TQDXLabelState::lsUpdating))
            Refresh();
        else
            AddState(TQDXLabelState::lsUpdate);
        break;
    case TQDXLabelState::lsUpdateMeasure:
        AddState(TQDXLabelState::lsModified);
        if (fUpdate)
            ChangeValue(TQDChange::chMeasure);
        else
            AddState(TQDXLabelState::lsUpdateMeasure);
        break;
    case TQDXLabelState::lsCalc:
        AddState(TQDXLabelState::lsModified);
        AddState(TQDXLabelState::lsUpdate);
        if (fUpdate) {
            aItem->CalcValues(2);
            ChangeValue(TQDChange::chPaint);
        } else if (fConEditors && !HasState(TQDXLabelState::lsUpdating)) {
            // No batch is open to settle a collected change: while an editor shows the label,
            // one made through the API or typed in place between batches is calculated and
            // painted at once.
            aItem->CalcValues(2);
            Refresh();
        } else if (fCalcs.Add(aItem)) {
            AddState(TQDXLabelState::lsCalc);
        }
        break;
    case TQDXLabelState::lsCalcNoUpdate:
        AddState(TQDXLabelState::lsModified);
        aItem->CalcValues(2);
        break;
    default:
        break;
    }
}

// A preview makes and fills its copies while it draws its page: what they report is calculated
// for that page and repaints no view, or two previews would wake each other for ever. Nor does it
// change the document: a user who only looked has nothing to save.
void TQDXBaseLabel::CopyChanged(TQDXLabelState aState, TQDXBaseItem& aCopy) {
    if (aState != TQDXLabelState::lsCalc && aState != TQDXLabelState::lsCalcNoUpdate) return;
    if (fCalcs.Add(&aCopy)) AddState(TQDXLabelState::lsCalc);
}

// The editor has nothing to redraw, but a preview shows what prints.
void TQDXBaseLabel::HiddenChange(const TQDXBaseItem& aItem) {
    if (!aItem.IsPrinted() || aItem.FromPreview()) return;
    PaintPreviews();
}

void TQDXBaseLabel::JournalItem(const TQDXBaseItem& aItem) {
    if (aItem.FromPreview() || fBoundsIndex.Measuring()) return;
    fBoundsIndex.Recorded(aItem);
    // An item the editor does not show repaints the previews alone, and only when it prints.
    if (aItem.IsShown())
        AskNotedPaint();
    else if (aItem.IsPrinted())
        PaintPreviews();
}

void TQDXBaseLabel::JournalWhole(bool aItemsKept) {
    fBoundsIndex.Whole(!aItemsKept);
    AskNotedPaint();
}

void TQDXBaseLabel::DataShownChanged() {
    JournalWhole(true);
    for (const auto& item : fItems)
        if (item->IsData()) fBoundsIndex.Recorded(*item);
}

void TQDXBaseLabel::AskNotedPaint() {
    // An edit of whole items tells the views itself as it closes.
    if (fItemEdit.depth > 0) return;
    // A batch sends it as it ends.
    if (HasState(TQDXLabelState::lsUpdating)) {
        fNotedPaintInBatch = true;
        return;
    }
    fNotedPaintDue = true;
    if (fNotedPaintPosted) return;
    fNotedPaintPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            fNotedPaintPosted = false;
            if (!HasState(TQDXLabelState::lsUpdating)) SendNotedPaint();
        },
        Qt::QueuedConnection);
}

void TQDXBaseLabel::SendNotedPaint() {
    if (!fNotedPaintDue) return;
    const QScopedValueRollback noted(fNotedSteps, fNotedSteps + 1);
    const QScopedValueRollback journal(fJournalPaint, true);
    // A repaint of its own, not the start of a batch.
    const QScopedValueRollback update(fUpdate, true);
    SendChange(TQDChange::chPaint, false);
}

void TQDXBaseLabel::ItemChanged(const TQDXBaseItem& aItem) {
    if (aItem.FromPreview()) return;
    if (&aItem != fTurnedExactly) fBoundsIndex.Moved(aItem);
    if (EditNotesChanges()) NoteEditChange(&aItem);
}

void TQDXBaseLabel::ItemStateChanged(const TQDXBaseItem& aItem) {
    if (aItem.FromPreview()) return;
    fBoundsIndex.StateChanged(aItem);
    if (EditNotesChanges()) NoteEditChange(&aItem);
}

TQDXRect TQDXBaseLabel::ItemDrawnBounds(const TQDXBaseItem& aItem) const {
    return aItem.PenBounds();
}

std::optional<TQDXRect> TQDXBaseLabel::ItemInkBound(const TQDXBaseItem&) const {
    return std::nullopt;
}

std::vector<TQDXBaseItem*> TQDXBaseLabel::ItemsReaching(const std::vector<TQDXRect>& aArea) {
    return ItemsReaching(aArea, 0, SIZE_MAX);
}

std::vector<TQDXBaseItem*> TQDXBaseLabel::ItemsReaching(const std::vector<TQDXRect>& aArea,
                                                        size_t aFirst, size_t aEnd) {
    fBoundsIndex.Refresh(fItems);
    std::vector<TQDXBaseItem*> items;
    fBoundsIndex.Reaching(aArea, aFirst, aEnd, items);
    return items;
}

size_t TQDXBaseLabel::DrawingPlace(const TQDXBaseItem& aItem) {
    fBoundsIndex.Refresh(fItems);
    return fBoundsIndex.Place(aItem);
}

TQDXRect TQDXBaseLabel::KeptDrawnBounds(const TQDXBaseItem& aItem) {
    fBoundsIndex.Refresh(fItems);
    return fBoundsIndex.DrawnBox(aItem);
}

bool TQDXBaseLabel::MeasureDrawnUntil(std::chrono::steady_clock::time_point aUntil) {
    fBoundsIndex.Refresh(fItems);
    return fBoundsIndex.MeasureUntil(aUntil);
}

bool TQDXBaseLabel::DrawnUnmeasured() {
    fBoundsIndex.Refresh(fItems);
    return fBoundsIndex.Unmeasured();
}

void TQDXBaseLabel::DrewFollowed(TDrawnSince& aSince) {
    // Whatever the view drew is held by the index from now on: an item it does not hold came
    // after the drawing. The next note of an item tells where the view shows it when the index
    // knows what the item draws: the items noted since are measured (a view that drew only where
    // they reach asked for them already), every other item its kind bounds takes that bound, and
    // the rest are measured while the views wait for input (MeasureDrawnUntil); a note of one of
    // those before has the view draw everything.
    fBoundsIndex.Refresh(fItems);
    if (!aSince.Whole())
        for (const TDrawnSince::TChange& change : aSince.Changes())
            if (change.item != nullptr) fBoundsIndex.DrawnBox(*change.item);
    fBoundsIndex.BoundUnmeasured();
    aSince.Restart();
}

TQDXRect TQDXBaseLabel::DrawnExtent() {
    fBoundsIndex.Refresh(fItems);
    return fBoundsIndex.DrawnExtent();
}

void TQDXBaseLabel::NoteCopiesGoing() {
    const auto idOf = [](const TDrawnSince::TChange& aChange) {
        return aChange.item != nullptr ? aChange.item->InID() : aChange.id;
    };
    std::unordered_map<int32_t, std::vector<TDrawnSince::TCellBox>> drawn;
    for (TDrawnSince* since : fBoundsIndex.Followers())
        if (!since->Whole())
            for (const TDrawnSince::TChange& change : since->Changes())
                if (!change.copiesBefore) drawn.try_emplace(idOf(change));
    if (drawn.empty()) return;
    for (const auto& copy : fPreview)
        if (const auto found = drawn.find(copy->InID()); found != drawn.end())
            found->second.push_back({copy->Row(), copy->Col(), copy->DrawnBounds()});
    for (TDrawnSince* since : fBoundsIndex.Followers())
        if (!since->Whole())
            for (TDrawnSince::TChange& change : since->Changes())
                if (!change.copiesBefore) change.copiesBefore = drawn.at(idOf(change));
}

void TQDXBaseLabel::CalcPending() {
    // An item's recalculation may queue further items; they are taken in the same pass.
    for (size_t i = 0; i < fCalcs.Size(); ++i)
        fCalcs[i]->CalcValues(2);
    fCalcs.Clear();
}

void TQDXBaseLabel::BeginUpdate(bool aPaintOnEnd) {
    fUpdate = false;
    AddState(TQDXLabelState::lsUpdating);
    if (!aPaintOnEnd) AddState(TQDXLabelState::lsNoPaint);
    fIncUnReID = false;
}

void TQDXBaseLabel::SettleBatch() {
    if (HasState(TQDXLabelState::lsUpdateMeasure))
        ChangeValue(TQDChange::chMeasure);
    else if (!HasState(TQDXLabelState::lsNoPaint)) {
        if (HasState(TQDXLabelState::lsUpdate))
            ChangeValue(TQDChange::chPaint);
        else if (std::exchange(fNotedPaintInBatch, false)) {
            fNotedPaintDue = true;
            SendNotedPaint();
        } else if (fPaintPreviews)
            SendChange(TQDChange::chPaint, true);
    }
    fPaintPreviews = false;
    // A batch that asked for no paint leaves the views to their next one.
    fNotedPaintInBatch = false;
    fUpdate = false;
    for (TQDXLabelState state : {TQDXLabelState::lsNoPaint, TQDXLabelState::lsUpdate,
                                 TQDXLabelState::lsUpdateMeasure, TQDXLabelState::lsCalc})
        RemoveState(state);
}

void TQDXBaseLabel::EndUpdate() {
    ++fUnReID;
    fIncUnReID = true;
    // A batch is one command: what it changed is not folded into by the next change.
    SealUndo();
    CalcPending();
    if (std::exchange(fLayerSortDue, false)) SortItemsZLayer();
    fUpdate = true;
    FillSelPoints();
    RemoveState(TQDXLabelState::lsUpdating);
    SettleBatch();
}

void TQDXBaseLabel::EndUpdateSelection() {
    // Modified stays as it is: a selection change is no edit, and it must not hide one.
    fUpdate = true;
    FillSelPoints();
    if (fSelection.size() == 1 &&
        HasKindTrait(fSelection.front()->ItemType(), TQDXKindTrait::ktTextEdit)) {
        ChangeValue(TQDChange::chChText);
    } else {
        ChangeValue(TQDChange::chSelect);
        ChangeValue(TQDChange::chPaint);
    }
}

void TQDXBaseLabel::BeginRead(bool aPaste) {
    if (!aPaste) {
        fMaxID = 1;
        ResetRefLines();
        Clear(TQDXClearOpt::cleAll, true);
    }
    fUndoOpt = fOptions.Contains(TQDXLabelOption::loUndoRedo);
    if (aPaste) AddState(TQDXLabelState::lsPaste);
    AddState(TQDXLabelState::lsUpdating);
    AddState(TQDXLabelState::lsReading);
    AddState(TQDXLabelState::lsUpdateMeasure);
    // Nothing read is recorded for undo.
    fOptions.Exclude(TQDXLabelOption::loUndoRedo);
    BeginUpdate(true);
}

void TQDXBaseLabel::EndRead(bool aNotifyUnits) {
    fIncUnReID = true;
    const bool paste = HasState(TQDXLabelState::lsPaste);
    if (!paste && fMaxID < std::numeric_limits<int32_t>::max()) ++fMaxID;
    RemoveState(TQDXLabelState::lsPaste);
    RemoveState(TQDXLabelState::lsUpdating);
    RemoveState(TQDXLabelState::lsReading);
    CheckDimStyles();
    AssignSymbolAndFlowLinks();
    CalcPending();
    fLayerSortDue = false;
    SortItemsZLayer();
    CheckBackLayer();
    CheckIntersetions();
    // A loaded document is saved as it stands; pasted items are an edit and stay unsaved. What
    // the document holds beside its items (the sheet, the background, the layers) is all new to
    // the views: a paste adds items, which the list's change names.
    if (!paste) {
        RemoveState(TQDXLabelState::lsModified);
        JournalWhole(false);
    }
    if (fData->SaveJson() && !fData->Json().isEmpty()) fData->CheckJson();
    if (fUndoOpt) fOptions.Include(TQDXLabelOption::loUndoRedo);
    if (aNotifyUnits) ChangeValue(TQDChange::chUnits);
    SettleBatch();
}

void TQDXBaseLabel::Refresh() {
    fUpdate = true;
    ChangeValue(TQDChange::chPaint);
    fUpdate = false;
}

} // namespace qdx
