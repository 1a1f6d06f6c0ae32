#pragma once

// The undo step of an operation that may change nothing.

#include "runtime/model/label.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qdx {

// An arrangement or a move of the selection keeps what it recorded only when undoing it would
// change something. Items already aligned or of the same size, a size their layout gives back, a
// move that rounds to nothing or puts a point where it was: such an operation leaves no step, so
// that the next Undo takes back what the user did before; the document stays as modified as it
// was and the steps to redo stay. A move that joins the step before it (the same arrow key again)
// and takes back all that step changed leaves neither: the document is as modified as it was
// before that step, and the steps to redo that the step cut off are back.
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
    // commands to judge by (undo off), and within an undo, a redo or an edit of whole items, the
    // operation counts as a change.
    bool Close();

private:
    // What was before the step at the top of the undo stack, for a later move that joins it;
    // kept only while nothing else marks the document.
    void KeepStepBefore();

    TQDXBaseLabel& fLabel;
    // The undo stack's size when the operation began, and where the commands judged begin.
    size_t fStart;
    size_t fFrom;
    bool fWasModified;
    uint64_t fMarks;
    std::vector<std::unique_ptr<TQDXCmd>> fRedo;
    // What was before the step joined, when it is known.
    std::optional<TStepBefore> fJoined;
    // Within a replay or an edit of whole items, which judge what they change themselves.
    bool fInert;
    bool fClosed;
    bool fChanged = true;
};

} // namespace qdx
