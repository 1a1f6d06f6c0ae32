/*
 * Turns Mermaid text into plain lists: nodes and connections for a flowchart, participants and
 * events for a sequence diagram. The text is cut into lines, and each goes to the flowchart or the
 * sequence reader according to the last header seen, so the order of lines matters. A flowchart
 * line is tried as a directive, then as a compact edge, then as general statements; a sequence
 * line is tried against three patterns and passed over when none fits. The node list and its index
 * grow together, so a node named many times is stored once and found by its identifier.
 */
#include "visual/import/mermaid_parser.h"

#include "visual/import/flow_statement.h"

#include <QRegularExpression>

namespace qdx::vcl {

namespace {

// Lines of a flowchart that group, style or comment and define no node or link.
bool IsFlowDirective(const QString& aLine) {
    // The closing \b requires a whole word: "end" is skipped, but "endpoint --> B" still goes on
    // to be read as a link.
    static const QRegularExpression directive(
        QStringLiteral("^(?:subgraph|end|direction|style|classDef|class|linkStyle|click|"
                       "accTitle|accDescr)\\b"));
    return directive.match(aLine).hasMatch();
}

} // namespace

void TMermaidParser::ParseMermaidCode(const QString& MermaidCode) {
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    // Text without a header is read as a flowchart. Nodes, connections, participants and events
    // are not cleared here, so they add to what the parser already holds.
    fDiagramType = TDiagramType::dtFlowChart;
    for (const QString& piece : MermaidCode.split(lineBreak, Qt::SkipEmptyParts)) {
        const QString line = piece.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("%%"))) continue;
        // Headers are recognised by their prefix on any line, and a later one switches the reader
        // for the lines below it.
        if (line.startsWith(QLatin1String("sequenceDiagram")))
            fDiagramType = TDiagramType::dtSequence;
        else if (line.startsWith(QLatin1String("graph")) ||
                 line.startsWith(QLatin1String("flowchart")))
            StartFlowChart(line);
        else if (fDiagramType == TDiagramType::dtSequence)
            ParseSequenceLine(line);
        else
            ParseFlowChartLine(line);
    }
}

// A header may carry statements after a ";" ("graph LR; A --> B").
void TMermaidParser::StartFlowChart(const QString& aHeader) {
    fDiagramType = TDiagramType::dtFlowChart;
    const qsizetype semicolon = aHeader.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) ParseFlowChartLine(aHeader.mid(semicolon + 1).trimmed());
}

// The pointer leads into fNodes, so it holds until AddNode next appends and the vector may move
// its elements.
TNode* TMermaidParser::FindNode(const QString& aID) {
    const auto it = fNodeIndex.constFind(aID);
    return it == fNodeIndex.constEnd() ? nullptr : &fNodes[*it];
}

void TMermaidParser::AddNode(const TNode& aNode) {
    TNode* known = FindNode(aNode.ID);
    if (known == nullptr) {
        // The index takes the size before the append, which is the position the new node gets.
        fNodeIndex.insert(aNode.ID, fNodes.size());
        fNodes.push_back(aNode);
    } else if (aNode.Defined && !known->Defined) {
        // Filling in the known entry keeps its place in the order and its InId. If B is added
        // undefined, then defined as "Stop", then as "Else", it stays where it was first named and
        // reads "Stop".
        known->Text = aNode.Text;
        known->NodeType = aNode.NodeType;
        known->Defined = true;
    }
}

void TMermaidParser::ParseFlowChartLine(const QString& aLine) {
    // ParseCompactEdge stores what it finds itself, so a true result must end the line here or its
    // edge would be added twice.
    if (IsFlowDirective(aLine) || ParseCompactEdge(aLine)) return;
    for (const TFlowStatement& statement : ReadFlowStatements(aLine)) {
        for (const TNode& node : statement.Nodes)
            AddNode(node);
        fConnections.insert(fConnections.end(), statement.Connections.begin(),
                            statement.Connections.end());
    }
}

// The compact edge form "A ----> B || text", and the first bracketed node anywhere on its line.
bool TMermaidParser::ParseCompactEdge(const QString& aLine) {
    // At least four dashes are needed, or two, one of "x", "-" or "o", and two more; "A --> B"
    // does not match and is left to ReadFlowStatements.
    static const QRegularExpression edge(
        QStringLiteral("\\b(\\w+)\\s*--(x|-|o)?-->\\s*(\\w+)\\s*\\|\\|\\s*(.*)"));
    static const QRegularExpression node(
        QStringLiteral("\\b(\\w+)\\s*(\\[\\[|\\(\\(\\(|\\(|\\[\\(\\(|\\[|\\{)([^()\\[\\]{}]*)"
                       "\\]\\]?\\)?\\)?\\}?\\]?\\)?"));
    const auto e = edge.match(aLine);
    if (!e.hasMatch()) return false;
    if (const auto n = node.match(aLine); n.hasMatch()) {
        // The shape runs from the opening bracket to the end of the match, brackets included,
        // because ParseNodeType judges by them: "A[[Run]]" gives "[[Run]]" and the text "Run".
        const QString shape = aLine.mid(n.capturedStart(2), n.capturedEnd() - n.capturedStart(2));
        AddNode({n.captured(1), 0, n.captured(3).trimmed(), ParseNodeType(shape), true});
    }
    fConnections.push_back({e.captured(1), e.captured(3), e.captured(4).trimmed()});
    return true;
}

// The order of the tests decides: "[(x)]" and "[[x]]" also begin with "[" and end with "]", so
// they must be tested before the plain process box. A shape that passes no test, such as "(x)",
// gives ntUnknown.
TNodeType TMermaidParser::ParseNodeType(const QString& aShape) {
    auto has = [&aShape](const char* aText) { return aShape.contains(QLatin1String(aText)); };
    if (aShape.startsWith(QLatin1String("[(")) && aShape.endsWith(QLatin1String(")]")))
        return TNodeType::ntDatabase;
    if (aShape.startsWith(QLatin1String("([")) && aShape.endsWith(QLatin1String("])")))
        return TNodeType::ntTerminal;
    if (has("((") && has("))")) return TNodeType::ntStartEnd;
    if (has("{") && has("}")) return TNodeType::ntDecision;
    if (has("[[") && has("]]")) return TNodeType::ntSubroutine;
    if (aShape.startsWith(QLatin1Char('[')) && aShape.endsWith(QLatin1Char(']')))
        return has("Document") ? TNodeType::ntDocument : TNodeType::ntProcess;
    if (has("(Link")) return TNodeType::ntLink;
    return TNodeType::ntUnknown;
}

void TMermaidParser::AddParticipant(const QString& aName) {
    if (!fParticipants.contains(aName)) fParticipants.append(aName);
}

void TMermaidParser::ParseSequenceLine(const QString& aLine) {
    static const QRegularExpression participant(
        QStringLiteral("^participant\\s+(\\w+)(?:\\s+as\\s+.*)?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression message(
        QStringLiteral("\\b(\\w+)\\s*(-+>>?x?)\\s*(\\w+)\\s*:\\s*(.*)"));
    static const QRegularExpression note(
        QStringLiteral("Note\\s+(right of|left of|over)\\s+(\\w+)\\s*:\\s*(.*)"),
        QRegularExpression::CaseInsensitiveOption);

    // An "as" alias is matched but not kept; the participant goes by its identifier.
    if (const auto m = participant.match(aLine); m.hasMatch()) {
        AddParticipant(m.captured(1));
    } else if (const auto msg = message.match(aLine); msg.hasMatch()) {
        TSeqEvent event;
        event.EventType = TSeqEventType::sqMessage;
        event.FromActor = msg.captured(1);
        event.ToActor = msg.captured(3);
        event.Text = msg.captured(4).trimmed();
        const QString arrow = msg.captured(2);
        // Two leading dashes make the line dotted: "A-->>B: Hi" is dotted, "A->>B: Hi" solid.
        event.LineStyle = arrow.startsWith(QLatin1String("--")) ? TSeqLineStyle::slDotted
                                                                : TSeqLineStyle::slSolid;
        event.ArrowHead =
            arrow.endsWith(QLatin1Char('x')) ? TSeqArrowHead::shCross : TSeqArrowHead::shSolid;
        // Sender before receiver, so participants that were not declared line up in the order the
        // messages name them.
        AddParticipant(event.FromActor);
        AddParticipant(event.ToActor);
        fSeqEvents.push_back(event);
    } else if (const auto n = note.match(aLine); n.hasMatch()) {
        TSeqEvent event;
        event.EventType = TSeqEventType::sqNote;
        // The position is kept as written, in whatever case, since the pattern ignores case.
        // ToActor stays empty for a note.
        event.NotePosition = n.captured(1);
        event.FromActor = n.captured(2);
        event.Text = n.captured(3).trimmed();
        AddParticipant(event.FromActor);
        fSeqEvents.push_back(event);
    }
}

} // namespace qdx::vcl
