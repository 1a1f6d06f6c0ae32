#pragma once

// The art of the editor's mouse cursors; their ids are in runtime/editing/cursor_ids.h.

#include "runtime/editing/cursor_ids.h"

#include <QCursor>
#include <QString>

namespace qdx::vcl {

// The resource name of an id ("KS_LINE"); empty for an id outside the table.
QString CursorName(int aId);
// The cursor registered under aId; the arrow for an id outside the table. Built on first use,
// which needs the GUI application.
const QCursor& EditorCursor(int aId);
// How many cursors the table holds.
int EditorCursorCount();

} // namespace qdx::vcl
