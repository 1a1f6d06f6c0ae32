#pragma once

// A load keeps the document it replaces: the guard takes over the undo history and the
// selection as the views show it (its items' states, grips, guide lines, the links that follow
// it, the items in making and edited in place), keeps the parts (sheet, background, settings,
// print settings, data) in their binary form, and the label's clears hand every layer, style,
// counter, symbol and item they take out to the guard's stash instead of freeing it. The views
// hear nothing meanwhile: what the label sends them is held. When the load fails, Restore reads
// the parts back, frees what the load made, puts the very objects of the old document back in
// their order, lays every item out as a load does, gives the selection back as it was, drops what
// it held for the views and raises the failure as EReadError: the views, which never heard of
// the load, show the document as before. When it succeeds, Release sends the views what it held,
// in its order, and the old document is freed with the guard.

#include "runtime/describe/json_utils.h"
#include "runtime/model/label.h"
#include "runtime/model/observer.h"
#include "runtime/model/undo.h"

#include <QByteArray>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qdx {

// Drawings store their layers' and dimension styles' definitions with the document; labels
// keep the defaults.
inline bool StylesStored(TQDXEditorMode aMode) {
    return aMode == TQDXEditorMode::emDrawing || aMode == TQDXEditorMode::emInteractive;
}

// What the label's clears took out of it while a load runs.
struct TQDXLoadStash {
    std::vector<std::unique_ptr<TQDXBaseItem>> items;
    std::vector<std::unique_ptr<TQDXLayer>> layers;
    std::vector<std::unique_ptr<TQDXDimStyle>> dimStyles;
    std::vector<std::unique_ptr<TQDXCounter>> counters;
    std::vector<std::unique_ptr<TQDXBaseLibSymbol>> symbols;
    // What the label sent its views meanwhile.
    std::vector<TQDNotice> notices;
};

// The stash of the load that runs on aLabel while its clears stash, nullptr otherwise. Loads and
// the clears they make run on the label's thread; the label itself keeps no trace of them.
TQDXLoadStash* RunningLoadStash(const TQDXBaseLabel* aLabel);
// Keeps aNotice for the views of aLabel when a load that runs on it holds them; false otherwise.
bool HoldNotice(const TQDXBaseLabel* aLabel, const TQDNotice& aNotice);

class TQDXBaseLabel::TLoadGuard {
public:
    explicit TLoadGuard(TQDXBaseLabel& aLabel);
    // Frees the old document (after a load that succeeded, all of it).
    ~TLoadGuard();
    TLoadGuard(const TLoadGuard&) = delete;
    TLoadGuard& operator=(const TLoadGuard&) = delete;
    [[noreturn]] void Restore(const std::exception_ptr& aError);
    // After a load that succeeded: the views hear what it sent them.
    void Release();

private:
    // The label's clears free what they take out again.
    void CloseStash();
    // The views hear the label again; answers what was held for them.
    std::vector<TQDNotice> EndHold();
    // The selection as the views showed it, its items back among the label's.
    void RestoreSelection();
    // Puts the old document's objects back in their order: they are in the label's lists or in
    // the stash; every other object there came from the failed load and is freed.
    void Reclaim();

    TQDXBaseLabel& fLabel;
    TQDXLoadStash fStash;
    TQDXLabelOptions fOptions;
    bool fModified;
    int32_t fReadedVer;
    int32_t fMaxID;
    int32_t fUnReID;
    int32_t fActiveLayer;
    int32_t fActiveDimStyle;
    std::vector<std::unique_ptr<TQDXCmd>> fUndo;
    std::vector<std::unique_ptr<TQDXCmd>> fRedo;
    std::vector<std::pair<TQDXBaseItem*, TQDXItemState>> fSelection;
    std::vector<std::pair<TQDXBaseItem*, TQDXItemState>> fLinks;
    std::vector<TQDSelectionValue> fSelPoint;
    std::array<TQDXRefLine, 4> fRefLines;
    int32_t fNumRefLines;
    TMadeItem fMade;
    TQDXBaseItem* fEdited;
    std::optional<TStepBefore> fStepBefore;
    TQDXBaseLibSymbol* fCurrentLibSym;
    std::vector<TQDXBaseItem*> fItems;
    std::vector<TQDXLayer*> fLayers;
    std::vector<TQDXDimStyle*> fDimStyles;
    std::vector<TQDXCounter*> fCounters;
    std::vector<TQDXBaseLibSymbol*> fSymbols;
    TJsonObject fPrintInfo = TJsonObject::object();
    QByteArray fParts;
};

} // namespace qdx
