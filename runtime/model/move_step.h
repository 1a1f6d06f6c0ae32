#pragma once

// The undo step of a move of the selection.

#include "runtime/model/change_step.h"
#include "runtime/model/label.h"
#include "runtime/model/undo_group.h"

#include <optional>

namespace qdx {

// What one move of the selection records, for every item it moves, is one undo group. A move
// that follows a move of the selection with nothing recorded or sealed since (the same arrow key
// again) joins that step, as the repeated moves of a single item fold into its one command: what
// the step already restores of an item it records no more. A move that changed no item, or took
// back all the step had changed, leaves nothing (change_step.h).
class TQDXBaseLabel::TSelectionMoveStep {
public:
    explicit TSelectionMoveStep(TQDXBaseLabel& aLabel);
    ~TSelectionMoveStep();

    TSelectionMoveStep(const TSelectionMoveStep&) = delete;
    TSelectionMoveStep& operator=(const TSelectionMoveStep&) = delete;

    // Whether the move changed an item; asked once its items are laid out.
    bool Close() { return fChange.Close(); }

private:
    bool MovedSelection(int32_t aStep) const;

    TQDXBaseLabel& fLabel;
    TChangeStep fChange;
    bool fJoins = false;
    TQDXCmdKeys fJoinedKeys;
    std::optional<TUndoGroup> fGroup;
};

} // namespace qdx
