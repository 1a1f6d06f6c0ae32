#pragma once

// A project text turned into a bar chart on the label.

#include <QString>

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

// Replaces the label's content with the title and one bar per dated top-level task, one
// centimetre per day, in one update batch that closes on every path; returns true. A text
// without such a task (another chart's syntax, say) is refused: false, the label as it was,
// and aError (when given) names the first line that could not be read.
bool LoadGantt(TQDXBaseLabel* aOwner, const QString& aGantt, QString* aError = nullptr);

} // namespace qdx::vcl
