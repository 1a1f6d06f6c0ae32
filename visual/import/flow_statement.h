#pragma once

// One line of a Mermaid flowchart in its standard forms: nodes with their shapes, chains of
// links with or without text, and groups joined by "&"; several statements separated by ";".

#include "visual/import/mermaid_parser.h"

#include <QString>
#include <vector>

namespace qdx::vcl {

struct TFlowStatement {
    // Every node the statement names, in the order it names them; a node without a shape is a
    // mention (Defined false) showing its identifier.
    std::vector<TNode> Nodes;
    std::vector<TConnection> Connections;
};

// The statements of aLine that read whole, in order; a statement that does not read as a
// flowchart statement gives nothing.
std::vector<TFlowStatement> ReadFlowStatements(const QString& aLine);

} // namespace qdx::vcl
