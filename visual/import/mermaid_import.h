#pragma once

// Mermaid flowcharts and sequence diagrams turned into label items.

#include <QString>

namespace qdx {
class TQDXBaseLabel;
}

namespace qdx::vcl {

class TMermaidParser;

// Replaces the label's content with the diagram of aMermaid, in one update batch that closes on
// every path; returns true. An error of the items (a repeated identifier) propagates.
bool LoadMermaid(TQDXBaseLabel* aOwner, const QString& aMermaid);

// The items of a parsed sequence diagram: participant boxes above and below their lifelines,
// one row per message or note. Nothing without participants.
void DrawSequenceDiagram(TQDXBaseLabel* aOwner, const TMermaidParser& aParser);

} // namespace qdx::vcl
