#pragma once

// A symbol definition's JSON object has no member for two flags of its binary record (the
// library's active mark and the not-draw-scale flag): a document compared across both formats
// is compared without them.

#include "runtime/model/label.h"
#include "runtime/symbols/base_lib_symbol.h"

namespace qdx::test {

inline void ClearSymbolFlagsJsonLacks(TQDXBaseLabel& aLabel) {
    for (int32_t i = 1; i <= aLabel.GetSymbolCount(); ++i) {
        aLabel.GetSymbol(i)->SetActive(false);
        aLabel.GetSymbol(i)->SetNotDrawScale(false);
    }
}

} // namespace qdx::test
