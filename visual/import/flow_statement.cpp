/*
 * Reads one line of flowchart text by recursive descent, with a cursor whose position is its only
 * changing state. ReadFlowStatements splits the line at semicolons, ReadStatement alternates node
 * groups with links, and each group reads its nodes, shapes and style classes in turn. Patterns
 * are matched only at the cursor, so text that fits no rule fails the statement instead of being
 * jumped over. Nodes and connections collect in a statement that is kept only when it reads to its
 * end.
 */
#include "visual/import/flow_statement.h"

#include <QRegularExpression>
#include <array>

namespace qdx::vcl {

namespace {

// The shape brackets, longest opening first, each with the closings it accepts (the slanted
// boxes close with either slant).
struct TShapeBracket {
    QLatin1StringView Open;
    std::array<QLatin1StringView, 2> Close;
};

// ReadShape takes the first entry that fits, so the order matters: with "(" ahead of "((", the
// text "((a))" would close at its first ")" and leave a ")" that no link matches.
const std::array<TShapeBracket, 12> kShapeBrackets{{
    {QLatin1StringView("((("), {QLatin1StringView(")))"), {}}},
    {QLatin1StringView("(["), {QLatin1StringView("])"), {}}},
    {QLatin1StringView("[("), {QLatin1StringView(")]"), {}}},
    {QLatin1StringView("[["), {QLatin1StringView("]]"), {}}},
    {QLatin1StringView("(("), {QLatin1StringView("))"), {}}},
    {QLatin1StringView("{{"), {QLatin1StringView("}}"), {}}},
    {QLatin1StringView("[/"), {QLatin1StringView("/]"), QLatin1StringView("\\]")}},
    {QLatin1StringView("[\\"), {QLatin1StringView("\\]"), QLatin1StringView("/]")}},
    {QLatin1StringView("("), {QLatin1StringView(")"), {}}},
    {QLatin1StringView("["), {QLatin1StringView("]"), {}}},
    {QLatin1StringView("{"), {QLatin1StringView("}"), {}}},
    {QLatin1StringView(">"), {QLatin1StringView("]"), {}}},
}};

// The size test keeps a lone quote from counting as both the opening and the closing one. Blanks
// inside the quotes survive, since only the outside is trimmed.
QString FlowUnquoted(const QString& aText) {
    const QString t = aText.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2);
    return t;
}

// A cursor over one line; every read either consumes what it recognised or leaves the position.
class TFlowCursor {
public:
    explicit TFlowCursor(const QString& aLine) : fLine(aLine) {}

    bool AtEnd() {
        SkipBlanks();
        return fPos >= fLine.size();
    }

    // Blanks before the character are consumed even when the character itself is absent.
    bool Skip(QChar aChar) {
        SkipBlanks();
        if (fPos >= fLine.size() || fLine[fPos] != aChar) return false;
        ++fPos;
        return true;
    }

    // One whole statement: node groups joined by links. False leaves the cursor anywhere.
    bool ReadStatement(TFlowStatement& aOut) {
        // For "A & B --> C --> D" left is {A, B} and right {C}, giving A-C and B-C; then {C}
        // becomes left and gives C-D.
        std::vector<QString> left;
        if (!ReadGroup(aOut, left)) return false;
        for (;;) {
            SkipBlanks();
            // The semicolon stays unread here; the loop in ReadFlowStatements skips it.
            if (fPos >= fLine.size() || fLine[fPos] == QLatin1Char(';')) return true;
            QString text;
            if (!ReadLink(text)) return false;
            std::vector<QString> right;
            if (!ReadGroup(aOut, right)) return false;
            for (const QString& from : left)
                for (const QString& to : right)
                    aOut.Connections.push_back({from, to, text});
            left = std::move(right);
        }
    }

private:
    void SkipBlanks() {
        while (fPos < fLine.size() && fLine[fPos].isSpace())
            ++fPos;
    }

    QRegularExpressionMatch MatchHere(const QRegularExpression& aRx) const {
        // The anchor makes the match start exactly at fPos; an ordinary match would search ahead
        // and silently drop the text in between.
        return aRx.match(fLine, fPos, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption);
    }

    bool ReadGroup(TFlowStatement& aOut, std::vector<QString>& aIDs) {
        static const QRegularExpression ampersand(QStringLiteral("\\s*&"));
        do {
            SkipBlanks();
            TNode node;
            // After an "&" another node is required, so "A &" fails the whole group. Nodes already
            // added to aOut do no harm, because the caller drops a failed statement.
            if (!ReadNode(node)) return false;
            aIDs.push_back(node.ID);
            aOut.Nodes.push_back(node);
            const auto amp = MatchHere(ampersand);
            if (!amp.hasMatch()) return true;
            fPos = amp.capturedEnd();
        } while (true);
    }

    bool ReadNode(TNode& aNode) {
        // A hyphen is not part of an identifier, so "A-->B" reads without blanks round the link.
        static const QRegularExpression id(QStringLiteral("\\w+"));
        static const QRegularExpression styleClass(QStringLiteral(":::[\\w-]+"));
        const auto m = MatchHere(id);
        if (!m.hasMatch()) return false;
        fPos = m.capturedEnd();
        aNode.ID = m.captured();
        aNode.Text = aNode.ID;
        const qsizetype afterID = fPos;
        SkipBlanks();
        // Blanks may stand between identifier and shape. Without a shape the cursor returns to the
        // end of the identifier, so a style class has to follow the identifier or the closing
        // bracket directly.
        if (!ReadShape(aNode)) fPos = afterID;
        // The style class is read past and not stored.
        const auto cls = MatchHere(styleClass);
        if (cls.hasMatch()) fPos = cls.capturedEnd();
        return true;
    }

    // The shape part from its opening to its closing bracket; a quoted text may hold brackets.
    bool ReadShape(TNode& aNode) {
        for (const TShapeBracket& b : kShapeBrackets) {
            if (!QStringView(fLine).mid(fPos).startsWith(b.Open)) continue;
            const qsizetype inner = fPos + b.Open.size();
            qsizetype searchFrom = inner;
            const qsizetype quote = SkipBlanksFrom(inner);
            // With a quoted text the search for the closing bracket starts behind the end quote,
            // so A["x]y"] shows x]y. When the end quote is missing, the search starts right after
            // the opening.
            if (quote < fLine.size() && fLine[quote] == QLatin1Char('"')) {
                const qsizetype endQuote = fLine.indexOf(QLatin1Char('"'), quote + 1);
                if (endQuote >= 0) searchFrom = endQuote + 1;
            }
            qsizetype close = -1;
            qsizetype closeSize = 0;
            for (const QLatin1StringView c : b.Close) {
                // An empty entry marks a bracket with a single closing; searching for an empty
                // string would succeed at once and cut the text to nothing.
                if (c.isEmpty()) continue;
                const qsizetype at = fLine.indexOf(c, searchFrom);
                // Of two accepted closings the one nearest to the opening wins.
                if (at >= 0 && (close < 0 || at < close)) {
                    close = at;
                    closeSize = c.size();
                }
            }
            // An opening without its closing falls through to the shorter ones: "[(a]" has no
            // ")]", so "[" takes it and the text becomes "(a".
            if (close < 0) continue;
            aNode.Text = FlowUnquoted(fLine.mid(inner, close - inner));
            // The node type is decided from the whole shape, brackets included, while the text
            // leaves them out.
            aNode.NodeType =
                TMermaidParser::ParseNodeType(fLine.mid(fPos, close + closeSize - fPos));
            aNode.Defined = true;
            fPos = close + closeSize;
            return true;
        }
        return false;
    }

    qsizetype SkipBlanksFrom(qsizetype aPos) const {
        while (aPos < fLine.size() && fLine[aPos].isSpace())
            ++aPos;
        return aPos;
    }

    // A link alone, optionally followed by "|text|", or a link with its text inside it:
    // "-- text -->", "-. text .->", "== text ==>".
    bool ReadLink(QString& aText) {
        // The plain form goes first and needs a third character directly after "--" or "==", so
        // "-- yes -->" fails it at the blank and is left to withText, which captures "yes".
        static const QRegularExpression plain(
            QStringLiteral("[xo<]?(?:-{2,}[->xo]|={2,}[=>xo]|-?\\.+-[>xo]?)"));
        static const QRegularExpression pipeText(QStringLiteral("\\s*\\|([^|]*)\\|"));
        static const QRegularExpression withText(
            QStringLiteral("[xo<]?(?:--\\s*(.*?)\\s*-{2,}[->xo]|==\\s*(.*?)\\s*={2,}[=>xo]|"
                           "-\\.\\s*(.*?)\\s*-?\\.+-[>xo]?)"));
        SkipBlanks();
        if (const auto m = MatchHere(plain); m.hasMatch()) {
            fPos = m.capturedEnd();
            aText.clear();
            if (const auto t = MatchHere(pipeText); t.hasMatch()) {
                fPos = t.capturedEnd();
                aText = FlowUnquoted(t.captured(1));
            }
            return true;
        }
        if (const auto m = MatchHere(withText); m.hasMatch()) {
            fPos = m.capturedEnd();
            // Each alternative of the pattern has its own group, so only the one that matched has
            // captured a text.
            for (int g = 1; g <= 3; ++g)
                if (m.hasCaptured(g)) aText = FlowUnquoted(m.captured(g));
            return true;
        }
        return false;
    }

    // A reference, not a copy: the line must outlive the cursor.
    const QString& fLine;
    qsizetype fPos = 0;
};

} // namespace

std::vector<TFlowStatement> ReadFlowStatements(const QString& aLine) {
    std::vector<TFlowStatement> statements;
    TFlowCursor cursor(aLine);
    while (!cursor.AtEnd()) {
        if (cursor.Skip(QLatin1Char(';'))) continue;
        TFlowStatement statement;
        // A failed read leaves no known position to resume from, so the rest of the line is given
        // up: "A-->B; C--" returns only the first statement. Otherwise each turn consumes a
        // semicolon or at least one node, which makes the loop end.
        if (!cursor.ReadStatement(statement)) break;
        statements.push_back(std::move(statement));
    }
    return statements;
}

} // namespace qdx::vcl
