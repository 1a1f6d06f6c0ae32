#include "runtime/model/label.h"

#include "runtime/core/cast_cache.h"
#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/editing/act.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/base_item.h"
#include "runtime/model/counter.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/image_names.h"
#include "runtime/model/label_load_guard.h"
#include "runtime/model/layer.h"
#include "runtime/model/mapping.h"
#include "runtime/model/measure.h"
#include "runtime/model/print_info.h"
#include "runtime/model/settings.h"
#include "runtime/model/undo.h"
#include "runtime/symbols/lib_symbol.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace qdx {

namespace {

// Takes the entries aFirst..aLast of the list out of it: into the running load's stash, which
// may still have to put them back, or freed.
template <typename T>
void DropListRange(std::vector<std::unique_ptr<T>>& aList, size_t aFirst, size_t aLast,
                   std::vector<std::unique_ptr<T>>* aStash) {
    aLast = std::min(aLast, aList.size());
    if (aFirst >= aLast) return;
    const auto first = aList.begin() + static_cast<std::ptrdiff_t>(aFirst);
    const auto last = aList.begin() + static_cast<std::ptrdiff_t>(aLast);
    if (aStash != nullptr) std::move(first, last, std::back_inserter(*aStash));
    aList.erase(first, last);
}

} // namespace

// Nothing here may throw: a half-built label would have to unwind a worker thread and parts
// that point back at it.
TQDXBaseLabel::TQDXBaseLabel(QObject* aOwner) : QObject(aOwner) {
    fPrintInfo = std::make_unique<TQDXBasePrintInfo>(this);
    fData = std::make_unique<TQDXData>(this);
    fMeasure = std::make_unique<TQDXMeasure>(this);
    fMapping = std::make_unique<TQDXMapping>(this);
    fBackSurf = std::make_unique<TQDXBackSurf>(this, true);
    fSettings = std::make_unique<TQDXSettings>(this);
    const QString name = TQDXMsg::GetPropValue(QStringLiteral("Default"));
    new TQDXLayer(this, name, 0xFF000000, 0xFFFFFFFF);
    fActiveLayer = 0;
    new TQDXDimStyle(this, name, 0xFF808080, 0xFF808080, true, false);
    fActiveDimStyle = 0;
}

TQDXBaseLabel::~TQDXBaseLabel() {
    // The worker must be gone, and its completion dropped, before anything is freed.
    TerminarThread();
    fDestroying = true;
    fMemCopy.clear();
    fObservers.clear();
    Clear({TQDXClearOpt::cleAll, TQDXClearOpt::cleBaseLayer, TQDXClearOpt::cleBaseStyle}, false);
}

void TQDXBaseLabel::Clear(TQDXClearOpts aValue, bool aPaint) {
    using enum TQDXClearOpt;
    const bool all = aValue.Contains(cleAll);
    auto runs = [&](std::initializer_list<TQDXClearOpt> aMembers) {
        if (all) return true;
        for (TQDXClearOpt m : aMembers)
            if (aValue.Contains(m)) return true;
        return false;
    };
    bool hadContent = false;
    TQDXLoadStash* const loadStash = RunningLoadStash(this);
    const auto stash = [loadStash](auto aList) {
        return loadStash != nullptr ? &(loadStash->*aList) : nullptr;
    };
    constexpr size_t kAll = std::numeric_limits<size_t>::max();

    if (runs({cleUndoRedo})) {
        fUnReID = 0;
        fUndo.clear();
        fRedo.clear();
        fStepBefore.reset();
        fCellBefore.redo.reset();
        // Its making step is gone with the history.
        fMade.joins = false;
        if (!fDestroying) FireUndoRedo();
    }
    // The document's items go as they are, the items in making and in editing with them.
    if (runs({cleItems})) {
        fMade = TMadeItem{};
        fEdited = nullptr;
    }
    if (runs({cleItems, cleSelection})) {
        const bool madeLeaves = fMade.item != nullptr && Selected(fMade.item);
        for (TQDXBaseItem* item : fSelection)
            item->SetState(TQDXItemState::isNormal);
        for (TQDXBaseItem* item : fLinks)
            item->SetState(TQDXItemState::isNormal);
        hadContent = !fSelection.empty();
        fSelection.clear();
        fLinks.clear();
        fSelPoint.clear();
        if (madeLeaves) EndMaking();
        EndEditing();
        if (!fDestroying) ChangeValue(TQDChange::chClearSelect);
    }
    if (runs({cleSymbols})) {
        DropListRange(fSymbols, 0, kAll, stash(&TQDXLoadStash::symbols));
        fCurrentLibSym = nullptr;
    }
    if (runs({cleItems})) {
        // A computation over the items that go is of no further use.
        TerminarThread();
        EmptyIntersect();
        fMaxID = 1;
        fCalcs.Clear();
        fSelPoint.clear();
        iSLink = nullptr;
        hadContent = hadContent || !fItems.empty();
        DropListRange(fItems, 0, kAll, stash(&TQDXLoadStash::items));
        fBoundsIndex.Invalidate();
        DropEditRecords(nullptr);
        fIdIndex.clear();
    }
    if (runs({clePreview})) {
        NoteCopiesGoing();
        fPreview.clear();
        fPreviewIndex.Invalidate();
    }
    if (all) {
        fData->ClearSources();
        fCalcs.Clear();
    }
    if (runs({cleLayers})) DropListRange(fLayers, 1, kAll, stash(&TQDXLoadStash::layers));
    if (aValue.Contains(cleBaseLayer)) DropListRange(fLayers, 0, 1, stash(&TQDXLoadStash::layers));
    if (runs({cleCounters})) DropListRange(fCounters, 0, kAll, stash(&TQDXLoadStash::counters));
    if (runs({cleDimStyles})) DropListRange(fDimStyles, 1, kAll, stash(&TQDXLoadStash::dimStyles));
    if (aValue.Contains(cleBaseStyle))
        DropListRange(fDimStyles, 0, 1, stash(&TQDXLoadStash::dimStyles));
    if (aValue.Contains(cleValList)) fData->ClearListVal();
    if (aValue.Contains(cleAskList)) fData->ClearAskList();
    fActiveLayer = std::clamp(fActiveLayer, 0, std::max(0, GetLayersCount() - 1));
    fActiveDimStyle = std::clamp(fActiveDimStyle, 0, std::max(0, GetDimStylesCount() - 1));

    // Modified is left alone: a partial clear before preview, print or paste changes nothing the
    // user would save, and New resets the flag itself.
    if (aPaint && hadContent) ChangeValue(TQDChange::chSelect);
}

void TQDXBaseLabel::New() {
    Clear(TQDXClearOpt::cleAll, true);
    fMeasure->Reset();
    RemoveState(TQDXLabelState::lsModified);
}

TQDXBaseItem* TQDXBaseLabel::GetItem(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetItemsCount()) return nullptr;
    return fItems[static_cast<size_t>(aIndex - 1)].get();
}

TQDXBaseItem* TQDXBaseLabel::GetPreviewItem(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetPreviewCount()) return nullptr;
    return fPreview[static_cast<size_t>(aIndex - 1)].get();
}

std::span<TQDXBaseItem* const> TQDXBaseLabel::PreviewCell(int32_t aRow, int32_t aCol) {
    return fPreviewIndex.Cell(fPreview, aRow, aCol);
}

std::span<TQDXBaseItem* const> TQDXBaseLabel::PreviewCopies(int32_t aID, int32_t aRow,
                                                            int32_t aCol) {
    return fPreviewIndex.Copies(fPreview, aID, aRow, aCol);
}

// Asked of pointers that may name an item freed since (a link deleted with its shapes): the item
// is never read, only looked for.
bool TQDXBaseLabel::HasItem(const TQDXBaseItem* aItem) const {
    return std::any_of(fItems.begin(), fItems.end(),
                       [aItem](const auto& item) { return item.get() == aItem; });
}

size_t TQDXBaseLabel::ListPlace(const TQDXBaseItem* aItem) const {
    if (aItem == nullptr) return fItems.size();
    // The index's place is the list's unless the list changed since it was built.
    const size_t indexed = fBoundsIndex.Place(*aItem);
    if (indexed < fItems.size() && fItems[indexed].get() == aItem) return indexed;
    const auto it = std::find_if(fItems.begin(), fItems.end(),
                                 [aItem](const auto& item) { return item.get() == aItem; });
    return static_cast<size_t>(it - fItems.begin());
}

void TQDXBaseLabel::FreeItem(TQDXBaseItem* aItem) {
    if (aItem == fMade.item) fMade = TMadeItem{};
    if (aItem == fEdited) fEdited = nullptr;
    ForgetItemID(aItem);
    // Grips and the last link searched may name the item until they are rebuilt.
    std::erase_if(fSelPoint, [aItem](const TQDSelectionValue& v) { return v.Item == aItem; });
    if (iSLink != nullptr && iSLink == dynamic_cast<IQDXLink*>(aItem)) iSLink = nullptr;
    if (const size_t place = ListPlace(aItem); place < fItems.size()) {
        fBoundsIndex.Freed(*aItem);
        fItems.erase(fItems.begin() + static_cast<std::ptrdiff_t>(place));
    }
    DropEditRecords(aItem);
}

TQDXBaseItem* TQDXBaseLabel::SearchItem(int32_t aID, bool aScrollToView) {
    TQDXBaseItem* item = ItemByInID(aID);
    if (item != nullptr && aScrollToView) ScrollItem(item);
    return item;
}

void TQDXBaseLabel::DeleteItem(TQDXBaseItem* aItem, bool aRemoveSelection) {
    if (aItem == nullptr) return;
    // Deleted while in making: a blank item goes with its making, with nothing to undo; any
    // other is made, and its deletion is a step of its own.
    if (aItem == fMade.item && EndMaking()) return;

    // The item and every link attached to it leave as one undo group, so that one undo brings
    // them back together; inside a batch or an undo the group is already shared.
    const bool ownGroup = fIncUnReID;
    fIncUnReID = false;
    const size_t selectedBefore = fSelection.size();
    const bool gripped = !fSelPoint.empty();

    // Links attached to the item, wherever they are: a link left behind would point at a freed
    // item. Each is recorded before it goes, so undo recreates the item first, then its links.
    const int32_t id = aItem->InID();
    if (dynamic_cast<IQDXLink*>(aItem) != nullptr && id != 0) {
        std::vector<TQDXBaseItem*> attached;
        for (const auto& item : fItems)
            if (auto* link = dynamic_cast<IQDXConnector*>(item.get()))
                if (link->FromID() == id || link->ToID() == id) attached.push_back(item.get());
        for (auto it = attached.rbegin(); it != attached.rend(); ++it) {
            TQDXBaseItem* link = *it;
            // A freed link must not stay in the selection, whatever the caller asked.
            RemoveFromSelection(link);
            TQDXDeleteCmd::AddCommand(link, EditRecordOf(link));
            RemoveElementFromIntersections(link->InID());
            FreeItem(link);
        }
        // A link list entry the item list no longer holds goes too.
        std::erase_if(fLinks, [this](TQDXBaseItem* link) { return !HasItem(link); });
    }

    if (aRemoveSelection && Selected(aItem)) {
        std::erase(fSelection, aItem);
        ChangeValue(TQDChange::chSelect);
    }

    if (HasItem(aItem)) {
        // Without the caller's request no chSelect goes out, but a freed item must not stay
        // listed: clearing the selection later would touch it.
        RemoveFromSelection(aItem);
        TQDXDeleteCmd::AddCommand(aItem, EditRecordOf(aItem));
        RemoveElementFromIntersections(id);
        // The editor redraws on the selection's change; a preview shows what prints.
        const bool printed = aItem->IsPrinted();
        FreeItem(aItem);
        AddState(TQDXLabelState::lsModified);
        if (printed) PaintPreviews();
    }

    // Read when the views paint, after the change sent above.
    RegripAlone(selectedBefore, gripped);

    if (ownGroup) {
        fIncUnReID = true;
        if (!fUndoing && !fRedoing) ++fUnReID;
    }
}

// The grips follow the selection: those of a freed item go with it (FreeItem), and the others
// of a selection of several stay as they are, but an item left alone shows its own grips instead
// of the fixed ones of a selection of several. A selection shown without grips stays so.
void TQDXBaseLabel::RegripAlone(size_t aSelectedBefore, bool aGripped) {
    if (!aGripped || aSelectedBefore < 2 || fSelection.size() != 1) return;
    if (fSelection.front()->State() == TQDXItemState::isRef)
        FillRefPoints();
    else
        FillSelPoints();
}

int32_t TQDXBaseLabel::NextID() {
    if (fMaxID < std::numeric_limits<int32_t>::max()) return fMaxID++;
    // A loaded item may hold the highest number: the lowest positive one no item holds is
    // taken instead, so that the count never wraps into numbers in use.
    std::vector<int32_t> used;
    used.reserve(fItems.size());
    for (const auto& item : fItems)
        if (item->InID() > 0) used.push_back(item->InID());
    std::sort(used.begin(), used.end());
    int32_t free = 1;
    for (const int32_t id : used) {
        if (id > free) break;
        if (id == free) ++free;
    }
    return free;
}

void TQDXBaseLabel::RaiseMaxID(int32_t aID) {
    fMaxID = std::max(fMaxID, aID);
}

bool TQDXBaseLabel::RepeatID(const QString& aID, const TQDXBaseItem* aItem) const {
    return std::any_of(fItems.begin(), fItems.end(), [&](const auto& item) {
        return item.get() != aItem && item->GetID().compare(aID, Qt::CaseInsensitive) == 0;
    });
}

int32_t TQDXBaseLabel::UnReID() {
    if (fUndoing || fRedoing) return fUnReRef;
    const int32_t id = fUnReID;
    if (fIncUnReID) ++fUnReID;
    return id;
}

void TQDXBaseLabel::Assign(const TQDXBaseLabel* aSource) {
    if (aSource == nullptr || aSource == this) return;
    fOptions = aSource->fOptions;
    fData->Assign(*aSource->fData);
    fBackSurf->Assign(*aSource->fBackSurf);
    fMeasure->Assign(*aSource->fMeasure);
    fImageFolder = aSource->fImageFolder;
    fOpenImgFolder = aSource->fOpenImgFolder;
    fLibraryFolder = aSource->fLibraryFolder;
}

void TQDXBaseLabel::Loaded() {
    if (!fLngFileName.isEmpty()) TQDXMsg::LoadResources(fLngFileName);
    fInfo = TAct::Reset();
    FireInfoEvent(true);
    if (!fData->Json().isEmpty()) fData->CheckJson();
}

void TQDXBaseLabel::Notification(QObject* aComponent, TOperation aOperation) {
    if (aOperation != TOperation::opRemove) return;
    if (auto* observer = dynamic_cast<IQDObserver*>(aComponent)) Detach(observer);
}

void TQDXBaseLabel::AssignSymbolAndFlowLinks() {
    TCastCache<IQDXConnector> asLink;
    TCastCache<IQDXSymbolShown> asPlaced;
    TCastCache<IQDXDimStyled> asDim;
    for (const auto& item : fItems) {
        if (auto* link = asLink(item.get())) {
            link->SetFromID(link->FromID());
            link->SetToID(link->ToID());
            // An end that finds no link-capable item stays unbound: the link is kept but skipped
            // wherever it needs its ends, and the host learns why.
            for (const int32_t id : {link->FromID(), link->ToID()})
                if (dynamic_cast<IQDXLink*>(ItemByInID(id)) == nullptr)
                    fLoadWarnings.append(QStringLiteral("Link %1: no item %2 to attach to")
                                             .arg(item->GetID())
                                             .arg(id));
            item->UpdateBounds();
        } else if (auto* placed = asPlaced(item.get())) {
            // A placement without its definition draws nothing: the host learns which.
            if (FindSymbolByGuid(placed->Guid()))
                placed->SetSymbol(fCurrentLibSym);
            else
                fLoadWarnings.append(QStringLiteral("Symbol %1: no definition %2")
                                         .arg(item->GetID(), placed->Guid()));
        } else if (auto* dim = asDim(item.get())) {
            // A style number no style has binds the first style.
            TQDXDimStyle* style = GetDimStyleById(dim->IdDim());
            if (style == nullptr) style = GetDimStyle(1);
            dim->SetDimStyle(style);
            item->UpdateBounds();
        }
    }
}

namespace {

// The program's folder, asked of the application once. A host without an application object (a
// command-line tool, a benchmark) has none: a relative image folder is then taken from the
// working folder, as Qt would take it, without Qt's warning at every picture of every load.
QString ProgramFolder() {
    if (QCoreApplication::instance() == nullptr) return QString();
    static const QString folder = QCoreApplication::applicationDirPath();
    return folder;
}

} // namespace

QString TQDXBaseLabel::GetAbsoluteImagePath() const {
    if (QDir::isAbsolutePath(fImageFolder)) return fImageFolder;
    return QDir(ProgramFolder()).filePath(fImageFolder);
}

QString TQDXBaseLabel::KeptImageName(const QString& aName) const {
    return aName.isEmpty() ? aName : StoredImageName(GetAbsoluteImagePath(), aName);
}

void TQDXBaseLabel::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) const {
    const TQDLayerOpts needed{TQDLayerOp::lopVisible, TQDLayerOp::lopExport};
    for (const auto& item : fItems)
        if (item->Options().ContainsAll(needed) && item->Layer() != nullptr &&
            item->Layer()->Options().ContainsAll(needed))
            item->CheckFit(aMinX, aMaxX, aMinY, aMaxY);
    aMinX = std::max<int64_t>(aMinX, 0);
    aMinY = std::max<int64_t>(aMinY, 0);
}

void TQDXBaseLabel::ResetRefLines() {
    fNumRefLines = 0;
    for (TQDXRefLine& line : fRefLines)
        line.Reset();
}

void TQDXBaseLabel::AdoptItem(TQDXBaseItem* aItem, bool aPreview) {
    if (aPreview) {
        fPreview.emplace_back(aItem);
        fPreviewIndex.Invalidate();
    } else {
        fItems.emplace_back(aItem);
        if (!std::exchange(fPuttingBack, false)) fBoundsIndex.Placed(*aItem);
        if (fItemEdit.depth > 0) NoteEditChange(nullptr);
        AddState(TQDXLabelState::lsModified);
    }
}

} // namespace qdx
