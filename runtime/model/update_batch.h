#pragma once

#include "runtime/model/label.h"

#include <exception>

namespace qdx {

// Opens an update batch of a label and closes it on every path out of the scope, an exception
// included. Batches do not nest: a batch opened inside another closes both when it ends.
class TQDXUpdateBatch {
public:
    TQDXUpdateBatch(TQDXBaseLabel& aLabel, bool aPaintOnEnd)
        : fLabel(aLabel), fExceptions(std::uncaught_exceptions()) {
        fLabel.BeginUpdate(aPaintOnEnd);
    }

    // While an exception passes, a failure to close must not end the program; the first error
    // is the one the caller sees.
    ~TQDXUpdateBatch() noexcept(false) {
        if (std::uncaught_exceptions() > fExceptions) {
            try {
                fLabel.EndUpdate();
            } catch (...) {
            }
        } else {
            fLabel.EndUpdate();
        }
    }

    TQDXUpdateBatch(const TQDXUpdateBatch&) = delete;
    TQDXUpdateBatch& operator=(const TQDXUpdateBatch&) = delete;

private:
    TQDXBaseLabel& fLabel;
    int fExceptions;
};

} // namespace qdx
