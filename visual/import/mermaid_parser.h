#pragma once

// Mermaid text read into flowchart nodes and connections or into the participants and events of
// a sequence diagram; the import turns these into label items.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace qdx::vcl {

enum class TDiagramType : uint8_t { dtFlowChart, dtSequence };

enum class TNodeType : uint8_t {
    ntProcess,
    ntDecision,
    ntStartEnd,
    ntSubroutine,
    ntLoopStop,
    ntLink,
    ntDatabase,
    ntDocument,
    ntTerminal,
    ntUnknown
};

struct TNode {
    QString ID;
    // The internal number of the shape made for the node; 0 until it is made.
    int32_t InId = 0;
    QString Text;
    TNodeType NodeType = TNodeType::ntProcess;
    // False while the node is only named in links: the first definition then gives its text
    // and shape.
    bool Defined = false;
};

struct TConnection {
    QString FromNode;
    QString ToNode;
    QString Text;
};

enum class TSeqEventType : uint8_t { sqMessage, sqNote };
enum class TSeqLineStyle : uint8_t { slSolid, slDotted };
enum class TSeqArrowHead : uint8_t { shSolid, shOpen, shCross, shNone };

struct TSeqEvent {
    TSeqEventType EventType = TSeqEventType::sqMessage;
    QString FromActor;
    QString ToActor;
    QString Text;
    TSeqLineStyle LineStyle = TSeqLineStyle::slSolid;
    TSeqArrowHead ArrowHead = TSeqArrowHead::shSolid;
    QString NotePosition;
};

class TMermaidParser {
public:
    void ParseMermaidCode(const QString& MermaidCode);

    TDiagramType DiagramType() const { return fDiagramType; }
    // In the order of each node's first appearance in the text.
    const std::vector<TNode>& Nodes() const { return fNodes; }
    // nullptr for an identifier no line named (exact case).
    TNode* FindNode(const QString& aID);
    const std::vector<TConnection>& Connections() const { return fConnections; }
    const QStringList& Participants() const { return fParticipants; }
    const std::vector<TSeqEvent>& SeqEvents() const { return fSeqEvents; }

    static TNodeType ParseNodeType(const QString& aShape);

private:
    void StartFlowChart(const QString& aHeader);
    void ParseFlowChartLine(const QString& aLine);
    void ParseSequenceLine(const QString& aLine);
    bool ParseCompactEdge(const QString& aLine);
    // A definition (aDefined) keeps an earlier one; a mere mention adds the node unless known.
    void AddNode(const TNode& aNode);
    void AddParticipant(const QString& aName);

    TDiagramType fDiagramType = TDiagramType::dtFlowChart;
    std::vector<TNode> fNodes;
    QHash<QString, std::size_t> fNodeIndex;
    std::vector<TConnection> fConnections;
    QStringList fParticipants;
    std::vector<TSeqEvent> fSeqEvents;
};

} // namespace qdx::vcl
