#pragma once

// What an edit of whole items (an inspector edit, an item's dialog) may have changed on the sheet,
// as a view that keeps its drawing sees it: the items it recorded and how each was as the edit
// opened.

#include "runtime/core/records.h"
#include "runtime/core/types.h"

#include <cstdint>
#include <vector>

namespace qdx {

class TQDXBaseItem;

struct TQDXEditedItem {
    TQDXBaseItem* item = nullptr;
    // What it drew (TQDXBaseItem::DrawnBounds) and its bounds.
    TQDXRect drawn;
    TQDXRect bounds;
};

struct TQDXItemEditArea {
    // The items the edit recorded: the selection and the links joined to it.
    std::vector<TQDXEditedItem> items;
    // The document's modified flag and change counts as the edit opened.
    bool modified = false;
    uint64_t changes = 0;
    uint64_t states = 0;
    // The edit may have changed more than its items: it made or freed an item, a change of
    // another item or of the label was reported, or it recorded too many items to list.
    bool beyond = false;
    // Counts the edits opened.
    uint32_t serial = 0;
};

// Past this many items an edit's area is taken as the whole sheet.
constexpr size_t kMostEditedItems = 256;

} // namespace qdx
