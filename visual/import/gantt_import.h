#pragma once

// A project text turned into a bar chart on the label.

#include <QString>

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

// Replaces the label's content with the title and one bar per dated top-level task, one
// centimetre per day, in one update batch that closes on every path; returns true.
bool LoadGantt(TQDXBaseLabel* aOwner, const QString& aGantt);

} // namespace qdx::vcl
