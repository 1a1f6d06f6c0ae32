#include "runtime/model/label_load_guard.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/model/base_item.h"
#include "runtime/model/counter.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/layer.h"
#include "runtime/model/print_info.h"
#include "runtime/model/undo.h"
#include "runtime/symbols/base_lib_symbol.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace qdx {

namespace {

QString ErrorText(const std::exception_ptr& aError) {
    try {
        std::rethrow_exception(aError);
    } catch (const EQDXError& e) {
        return e.Text();
    } catch (const nlohmann::json::exception& e) {
        return QStringLiteral("Invalid JSON document: %1").arg(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

std::vector<std::pair<TQDXBaseItem*, TQDXItemState>>
WithStates(const std::vector<TQDXBaseItem*>& aItems) {
    std::vector<std::pair<TQDXBaseItem*, TQDXItemState>> states;
    states.reserve(aItems.size());
    for (TQDXBaseItem* item : aItems)
        states.emplace_back(item, item->State());
    return states;
}

template <typename T> std::vector<T*> ListOrder(const std::vector<std::unique_ptr<T>>& aList) {
    std::vector<T*> order;
    order.reserve(aList.size());
    for (const auto& entry : aList)
        order.push_back(entry.get());
    return order;
}

// Rebuilds aList from the objects of aOrder, found in aList or aStash; the others are freed.
template <typename T>
void ReclaimList(std::vector<std::unique_ptr<T>>& aList, std::vector<std::unique_ptr<T>>& aStash,
                 const std::vector<T*>& aOrder) {
    std::vector<std::unique_ptr<T>> pool = std::move(aList);
    aList.clear();
    std::move(aStash.begin(), aStash.end(), std::back_inserter(pool));
    aStash.clear();
    std::vector<std::pair<T*, size_t>> byAddress;
    byAddress.reserve(pool.size());
    for (size_t i = 0; i < pool.size(); ++i)
        byAddress.emplace_back(pool[i].get(), i);
    std::sort(byAddress.begin(), byAddress.end(),
              [](const auto& a, const auto& b) { return std::less<T*>()(a.first, b.first); });
    aList.reserve(aOrder.size());
    for (T* object : aOrder) {
        const auto at = std::lower_bound(
            byAddress.begin(), byAddress.end(), object,
            [](const std::pair<T*, size_t>& a, T* b) { return std::less<T*>()(a.first, b); });
        // Nothing of the old document is freed while the stash is open.
        if (at != byAddress.end() && at->first == object)
            aList.push_back(std::move(pool[at->second]));
    }
}

struct TRunningLoad {
    const TQDXBaseLabel* label;
    TQDXLoadStash* stash;
    // Whether the label's clears hand what they take out to the stash; the views are held as
    // long as the load is listed.
    bool stashing;
};

// Loads running on this thread, the innermost last.
thread_local std::vector<TRunningLoad> tRunningLoads;

TRunningLoad* RunningLoad(const TQDXBaseLabel* aLabel) {
    for (auto it = tRunningLoads.rbegin(); it != tRunningLoads.rend(); ++it)
        if (it->label == aLabel) return &*it;
    return nullptr;
}

} // namespace

TQDXLoadStash* RunningLoadStash(const TQDXBaseLabel* aLabel) {
    const TRunningLoad* load = RunningLoad(aLabel);
    return load != nullptr && load->stashing ? load->stash : nullptr;
}

bool HoldNotice(const TQDXBaseLabel* aLabel, const TQDNotice& aNotice) {
    // Most changes are sent with no load running.
    if (tRunningLoads.empty()) return false;
    TRunningLoad* load = RunningLoad(aLabel);
    if (load == nullptr) return false;
    load->stash->notices.push_back(aNotice);
    return true;
}

TQDXBaseLabel::TLoadGuard::TLoadGuard(TQDXBaseLabel& aLabel)
    : fLabel(aLabel), fOptions(aLabel.fOptions), fModified(aLabel.Modified()),
      fReadedVer(aLabel.fReadedVer), fMaxID(aLabel.fMaxID), fUnReID(aLabel.fUnReID),
      fActiveLayer(aLabel.fActiveLayer), fActiveDimStyle(aLabel.fActiveDimStyle),
      fUndo(std::move(aLabel.fUndo)), fRedo(std::move(aLabel.fRedo)),
      fSelection(WithStates(aLabel.fSelection)), fLinks(WithStates(aLabel.fLinks)),
      fSelPoint(aLabel.fSelPoint), fRefLines(aLabel.fRefLines), fNumRefLines(aLabel.fNumRefLines),
      fMade(aLabel.fMade), fEdited(aLabel.fEdited), fCurrentLibSym(aLabel.fCurrentLibSym),
      fItems(ListOrder(aLabel.fItems)), fLayers(ListOrder(aLabel.fLayers)),
      fDimStyles(ListOrder(aLabel.fDimStyles)), fCounters(ListOrder(aLabel.fCounters)),
      fSymbols(ListOrder(aLabel.fSymbols)) {
    aLabel.fUndo.clear();
    aLabel.fRedo.clear();
    // What a move that takes its step back gives back holds only while nothing else marked the
    // document.
    if (aLabel.fStepBefore && aLabel.fStepBefore->marks == aLabel.fModifiedMarks)
        fStepBefore = std::move(aLabel.fStepBefore);
    TBinaryWriter writer(fParts);
    aLabel.WriteBaseData(writer);
    // The number of labels is in the JSON record of the print settings only.
    aLabel.fPrintInfo->WriteJson(fPrintInfo);
    tRunningLoads.push_back({&aLabel, &fStash, true});
}

TQDXBaseLabel::TLoadGuard::~TLoadGuard() {
    // Left by a failure on the way to Restore, the load holds the views no more.
    EndHold();
}

void TQDXBaseLabel::TLoadGuard::CloseStash() {
    for (TRunningLoad& load : tRunningLoads)
        if (load.stash == &fStash) load.stashing = false;
}

std::vector<TQDNotice> TQDXBaseLabel::TLoadGuard::EndHold() {
    std::erase_if(tRunningLoads,
                  [this](const TRunningLoad& aLoad) { return aLoad.stash == &fStash; });
    return std::exchange(fStash.notices, {});
}

void TQDXBaseLabel::TLoadGuard::Release() {
    CloseStash();
    // In the order they were sent, while the old document's objects still exist: a view lets go
    // of what it showed of them as it hears of the new one.
    for (const TQDNotice& notice : EndHold())
        fLabel.Deliver(notice);
}

void TQDXBaseLabel::TLoadGuard::Reclaim() {
    TQDXBaseLabel& label = fLabel;
    CloseStash();
    // Items the failed load made are freed here, outside FreeItem: none may stay findable.
    label.fIdIndex.clear();
    ReclaimList(label.fItems, fStash.items, fItems);
    label.fBoundsIndex.Invalidate();
    label.DropEditRecords(nullptr);
    ReclaimList(label.fLayers, fStash.layers, fLayers);
    ReclaimList(label.fDimStyles, fStash.dimStyles, fDimStyles);
    ReclaimList(label.fCounters, fStash.counters, fCounters);
    ReclaimList(label.fSymbols, fStash.symbols, fSymbols);
}

void TQDXBaseLabel::TLoadGuard::RestoreSelection() {
    TQDXBaseLabel& label = fLabel;
    // Only what is back is named again; the load freed nothing of the old document, so this
    // passes over nothing in practice.
    std::unordered_set<const TQDXBaseItem*> back;
    back.reserve(label.fItems.size());
    for (const auto& item : label.fItems)
        back.insert(item.get());
    for (const auto& [item, state] : fSelection)
        if (back.contains(item)) {
            item->SetState(state);
            label.fSelection.push_back(item);
        }
    for (const auto& [item, state] : fLinks)
        if (back.contains(item)) {
            item->SetState(state);
            label.fLinks.push_back(item);
        }
    std::erase_if(fSelPoint,
                  [&back](const TQDSelectionValue& aGrip) { return !back.contains(aGrip.Item); });
    label.fSelPoint = std::move(fSelPoint);
    label.fRefLines = fRefLines;
    label.fNumRefLines = fNumRefLines;
    if (back.contains(fMade.item)) label.fMade = fMade;
    if (back.contains(fEdited)) label.fEdited = fEdited;
}

void TQDXBaseLabel::TLoadGuard::Restore(const std::exception_ptr& aError) {
    const QString text = ErrorText(aError);
    TQDXBaseLabel& label = fLabel;
    // Out of the failed read: its batch and its suspended undo recording end here.
    const auto leaveRead = [&] {
        label.fOptions = fOptions;
        for (TQDXLabelState state : {TQDXLabelState::lsPaste, TQDXLabelState::lsReading,
                                     TQDXLabelState::lsUpdating, TQDXLabelState::lsNoPaint})
            label.RemoveState(state);
    };
    leaveRead();
    bool restored = true;
    try {
        // The clears still stash: whatever of the old document the load left in the label
        // joins the rest, and nothing the lists hold is freed before it is sorted out.
        label.BeginRead(false);
        TBinaryReader reader(fParts);
        label.ReadBaseData(reader);
        Reclaim();
        // Laid out as a load lays out what it reads, with the parts read back.
        for (const auto& item : label.fItems)
            label.fCalcs.Add(item.get());
        label.EndRead(true);
        // Settling binds placed symbols and so moves the current one; it was the host's choice.
        if (fCurrentLibSym == nullptr ||
            std::find(fSymbols.begin(), fSymbols.end(), fCurrentLibSym) != fSymbols.end())
            label.fCurrentLibSym = fCurrentLibSym;
        RestoreSelection();
    } catch (...) {
        // Only the parts are read back, from our own output; should that fail, the label still
        // gets a usable empty document.
        restored = false;
        leaveRead();
        CloseStash();
        label.Clear({TQDXClearOpt::cleAll, TQDXClearOpt::cleBaseLayer}, true);
        label.fLayers.clear();
        new TQDXLayer(&label);
        label.CheckDimStyles();
        fUndo.clear();
        fRedo.clear();
        fStepBefore.reset();
    }
    label.fPrintInfo->ReadJson(fPrintInfo["PrintInfo"]);
    label.fOptions = fOptions;
    label.fReadedVer = fReadedVer;
    label.fMaxID = fMaxID;
    label.fUnReID = fUnReID;
    label.fActiveLayer = std::clamp(fActiveLayer, 0, label.GetLayersCount() - 1);
    label.fActiveDimStyle = std::clamp(fActiveDimStyle, 0, label.GetDimStylesCount() - 1);
    if (fModified)
        label.AddState(TQDXLabelState::lsModified);
    else
        label.RemoveState(TQDXLabelState::lsModified);
    // The commands name the very items that are back.
    label.fUndo = std::move(fUndo);
    label.fRedo = std::move(fRedo);
    label.fStepBefore = std::move(fStepBefore);
    if (label.fStepBefore) label.fStepBefore->marks = label.fModifiedMarks;
    const std::vector<TQDNotice> held = EndHold();
    if (restored) {
        // The views never heard of the load: they show the document as before, drawn anew where
        // its items' layout or the label's counts moved.
        label.Refresh();
    } else {
        for (const TQDNotice& notice : held)
            label.Deliver(notice);
        label.ChangeValue(TQDChange::chLabelDef);
        label.ChangeValue(TQDChange::chUnits);
        label.ChangeValue(TQDChange::chSelect);
        label.Refresh();
    }
    label.FireUndoRedo();
    throw EReadError(text);
}

} // namespace qdx
