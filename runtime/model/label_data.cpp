/*
 * Forwards the data settings held by fPrintInfo, resets the active counters, and turns items
 * filled from a given data source back to no fill.
 */
#include "runtime/core/interfaces.h"
#include "runtime/model/base_item.h"
#include "runtime/model/counter.h"
#include "runtime/model/label.h"
#include "runtime/model/print_info.h"

namespace qdx {

int32_t TQDXBaseLabel::DataNumLabs() const {
    return fPrintInfo->NumLabs();
}

int32_t TQDXBaseLabel::DataRepetition() const {
    return fPrintInfo->Repetition();
}

TQDXFillType TQDXBaseLabel::DataFillType() const {
    return fPrintInfo->FillType();
}

void TQDXBaseLabel::ResetDataCounters() {
    for (auto it = fCounters.rbegin(); it != fCounters.rend(); ++it)
        if ((*it)->Active()) (*it)->Reset();
}

// Only the document's own items: preview copies are rebuilt from them before each run.
void TQDXBaseLabel::UnbindData(TQDXFillType aFill, const QString& aName) {
    for (const auto& item : fItems) {
        auto* data = dynamic_cast<IQDXData*>(item.get());
        // Type and name must both match, the name with its letter case. An item that is no data
        // item gives a null cast and is passed over.
        if (data && data->FillType() == aFill && data->FillName() == aName)
            data->SetData(TQDXFillType::ftNone, QString(), QString());
    }
}

} // namespace qdx
