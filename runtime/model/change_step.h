#pragma once

// The undo step of an operation that may change nothing.

#include "runtime/model/label.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace qdx {

// An arrangement or a move of the selection keeps what it recorded only when a selected item's
// points differ at its end. Items already aligned or of the same size, a size their layout gives
// back, a move that rounds to nothing or puts a point where it was: such an operation leaves no
// step, so that the next Undo takes back what the user did before; the document stays as
// modified as it was and the steps to redo stay.
class TQDXBaseLabel::TChangeStep {
public:
    explicit TChangeStep(TQDXBaseLabel& aLabel);
    ~TChangeStep();

    TChangeStep(const TChangeStep&) = delete;
    TChangeStep& operator=(const TChangeStep&) = delete;

    // Whether the operation changed an item; when it did not, what it recorded goes. Asked once
    // the operation's batch has laid out what it changed; the destructor asks when nobody did.
    bool Close();

private:
    bool Unchanged() const;

    TQDXBaseLabel& fLabel;
    size_t fDepth;
    bool fWasModified;
    std::vector<std::unique_ptr<TQDXCmd>> fRedo;
    // The selected items with their point counts, and all their points in one run; moves and
    // arrangements neither add nor free items.
    std::vector<std::pair<const TQDXBaseItem*, int32_t>> fItems;
    std::vector<int64_t> fCoords;
    bool fClosed = false;
    bool fChanged = false;
};

} // namespace qdx
