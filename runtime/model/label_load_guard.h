#pragma once

// What a load changes besides the document's content, kept from before the load together with
// the document itself in its binary form. When the load fails, Restore reads that copy back,
// gives the undo commands and the selection the items that replace the ones they named, and
// raises the failure as EReadError.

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

class TQDXBaseLabel::TLoadGuard {
public:
    explicit TLoadGuard(TQDXBaseLabel& aLabel);
    [[noreturn]] void Restore(const std::exception_ptr& aError);

private:
    TQDXBaseLabel& fLabel;
    TQDXLabelOptions fOptions;
    bool fModified;
    int32_t fReadedVer;
    int32_t fMaxID;
    int32_t fUnReID;
    int32_t fActiveLayer;
    int32_t fActiveDimStyle;
    std::vector<std::unique_ptr<TQDXCmd>> fUndo;
    std::vector<std::unique_ptr<TQDXCmd>> fRedo;
    std::vector<int32_t> fSelection;
    TJsonObject fPrintInfo = TJsonObject::object();
    QByteArray fDocument;
};

} // namespace qdx
