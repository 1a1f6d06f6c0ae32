#pragma once

// One undo group for what an operation records across several items.

#include "runtime/model/label.h"

#include <cstddef>

namespace qdx {

// Everything one operation records (a trim's new pieces, moved points and deletions, the items
// of a selection moved together) goes into one undo group: the per-command increment of the group
// number is off while it runs, and the group is closed when it leaves, by an exception too. Inside
// a batch the batch's group is kept.
class TQDXBaseLabel::TUndoGroup {
public:
    explicit TUndoGroup(TQDXBaseLabel& aLabel);
    ~TUndoGroup();

    TUndoGroup(const TUndoGroup&) = delete;
    TUndoGroup& operator=(const TUndoGroup&) = delete;

private:
    TQDXBaseLabel& fLabel;
    bool fWasOn;
    size_t fDepth;
};

} // namespace qdx
