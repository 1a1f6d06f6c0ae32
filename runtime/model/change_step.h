#pragma once

// The undo step of an operation that may change nothing.

#include "runtime/model/label.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qdx {

// An arrangement or a move of the selection keeps what it recorded only when undoing it would
// change something. Items already aligned or of the same size, a size their layout gives back, a
// move that rounds to nothing or puts a point where it was: such an operation leaves no step, so
// that the next Undo takes back what the user did before; the document stays as modified as it
// was and the steps to redo stay.
class TQDXBaseLabel::TChangeStep {
public:
    explicit TChangeStep(TQDXBaseLabel& aLabel);
    ~TChangeStep();

    TChangeStep(const TChangeStep&) = delete;
    TChangeStep& operator=(const TChangeStep&) = delete;

    // The operation goes on with the step aStep at the top of the undo stack (the same arrow key
    // again): the whole step is kept, or goes when the moves together changed nothing.
    void Joins(int32_t aStep);
    // Whether the operation changed an item. Commands that all hold what they would restore go,
    // and the operation changed nothing unless it came back from the step it joined. Asked once
    // the operation has laid out what it changed; the destructor asks when nobody did. Without
    // commands to judge by (undo off) the operation counts as a change.
    bool Close();

private:
    TQDXBaseLabel& fLabel;
    // The undo stack's size when the operation began, and where the commands judged begin.
    size_t fStart;
    size_t fFrom;
    bool fWasModified;
    std::vector<std::unique_ptr<TQDXCmd>> fRedo;
    bool fClosed = false;
    bool fChanged = true;
};

} // namespace qdx
