#pragma once

// A load keeps the document it replaces: the guard takes over the undo history and the
// selection, keeps the parts (sheet, background, settings, print settings, data) in their binary
// form, and the label's clears hand every layer, style, counter, symbol and item they take out
// to the guard's stash instead of freeing it. When the load fails, Restore reads the parts back,
// frees what the load made, puts the very objects of the old document back in their order and
// raises the failure as EReadError; when it succeeds, the old document is freed with the guard.

#include "runtime/describe/json_utils.h"
#include "runtime/model/label.h"
#include "runtime/model/undo.h"

#include <QByteArray>
#include <exception>
#include <memory>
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
};

// The stash of the load that runs on aLabel, nullptr when none does. Loads and the clears they
// make run on the label's thread; the label itself keeps no trace of them.
TQDXLoadStash* RunningLoadStash(const TQDXBaseLabel* aLabel);

class TQDXBaseLabel::TLoadGuard {
public:
    explicit TLoadGuard(TQDXBaseLabel& aLabel);
    // Frees the old document (after a load that succeeded, all of it).
    ~TLoadGuard();
    TLoadGuard(const TLoadGuard&) = delete;
    TLoadGuard& operator=(const TLoadGuard&) = delete;
    [[noreturn]] void Restore(const std::exception_ptr& aError);

private:
    // The label's clears free what they take out again.
    void CloseStash();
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
    std::vector<TQDXBaseItem*> fSelection;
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
