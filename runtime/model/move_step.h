#pragma once

// The undo step of a move of the selection.

#include "runtime/model/label.h"

#include <cstddef>

namespace qdx {

// What one move of the selection records, for every item it moves, is one undo step: the
// increment of the group number per command is off while the move runs. A move that follows a
// move of the selection with nothing recorded or sealed since (the same arrow key again) joins
// that step, as the repeated moves of a single item fold into its one command. Inside a batch,
// a replay or a step being joined, the group is already one.
class TQDXBaseLabel::TSelectionMoveStep {
public:
    explicit TSelectionMoveStep(TQDXBaseLabel& aLabel);
    ~TSelectionMoveStep();

    TSelectionMoveStep(const TSelectionMoveStep&) = delete;
    TSelectionMoveStep& operator=(const TSelectionMoveStep&) = delete;

private:
    TQDXBaseLabel& fLabel;
    bool fOwn = false;
    bool fJoins = false;
    size_t fDepth = 0;
};

} // namespace qdx
