/*
 * Checks what Mermaid flowchart text becomes: which shapes appear, in what order and form, and
 * which of them the links join. Text goes through the parser into nodes and connections, and the
 * loader turns those into flow shapes and links on a label. The tests read the label back by
 * renderer class, and go to the parser directly where a connection need not lead to a link. Each
 * successful load is expected to replace the label's former contents.
 */
#include "import_items.h"
#include "runtime/core/errors.h"
#include "visual/import/mermaid_import.h"
#include "visual/import/mermaid_parser.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/link.h"

#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using test::ItemsOf;
using test::PointOf;

// What a case expects of one shape. Only x varies, since the shapes stand in one row; the shared y
// and size are checked while collecting.
struct TShapeSeen {
    QString id;
    int64_t x;
    TQDXFlowType type;
    QString text;
    bool operator==(const TShapeSeen&) const = default;
};

// Lets GoogleTest print a readable shape when two lists differ; the type appears as its number.
void PrintTo(const TShapeSeen& s, std::ostream* os) {
    *os << s.id.toStdString() << " at " << s.x << " type " << int(s.type) << " '"
        << s.text.toStdString() << "'";
}

// Besides collecting, this fails the calling test when a shape leaves the row at y 1000 or is not
// 40000 by 20000.
std::vector<TShapeSeen> ShapesOf(const TQDXLabelVCL& aLabel) {
    std::vector<TShapeSeen> shapes;
    for (const TQDXFlow* f : ItemsOf<TQDXFlow>(aLabel)) {
        EXPECT_EQ(PointOf(*f, 1).second, 1000);
        EXPECT_EQ(f->BaseWidth(), 40000);
        EXPECT_EQ(f->BaseHeight(), 20000);
        shapes.push_back({f->GetID(), PointOf(*f, 1).first, f->FlowType(), f->Text()});
    }
    return shapes;
}

// Shapes stand 60000 apart, a width of 40000 and a gap of 20000, so the second is at 1000 + 60000
// = 61000. The row is the same for TD and LR. The first definition of a node wins, and one that
// follows a mere mention changes text and shape but not the place. Brackets choose the shape, yet
// the text can too: "My Document" in square brackets becomes a document, not a process.
TEST(MermaidFlowchart, ShapesStandInARowInTheOrderOfFirstAppearance) {
    using enum TQDXFlowType;
    struct TCase {
        const char* text;
        std::vector<TShapeSeen> shapes;
    };
    const TCase cases[] = {
        {"graph TD\nA[Start]\nB[[Sub]]",
         {{"A", 1000, ftProcess, "Start"}, {"B", 61000, ftStep, "Sub"}}},
        {"graph TD\nB[[Sub]]\nA[Start]",
         {{"B", 1000, ftStep, "Sub"}, {"A", 61000, ftProcess, "Start"}}},
        {"graph TD\nA[One]\nA[Two]", {{"A", 1000, ftProcess, "One"}}},
        // A mention shows the identifier until a definition gives text and shape.
        {"flowchart LR\nA --> B\nB{Ask}",
         {{"A", 1000, ftProcess, "A"}, {"B", 61000, ftDecision, "Ask"}}},
        {"graph TD\nA{Question}", {{"A", 1000, ftDecision, "Question"}}},
        {"graph TD\nA[(db)]", {{"A", 1000, ftDatabase, "db"}}},
        {"graph TD\nA([go])", {{"A", 1000, ftTerminator, "go"}}},
        {"graph TD\nA((round))", {{"A", 1000, ftStart, "round"}}},
        {"graph TD\nA[My Document]", {{"A", 1000, ftDocument, "My Document"}}},
        {"graph TD\nA(soft)", {{"A", 1000, ftPredefined, "soft"}}},
        {"graph TD\nA[\"a [quoted] text\"]", {{"A", 1000, ftProcess, "a [quoted] text"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        TQDXLabelVCL label;
        EXPECT_TRUE(LoadMermaid(&label, QString::fromUtf8(c.text)));
        EXPECT_EQ(ShapesOf(label), c.shapes);
        EXPECT_FALSE(label.Update());
    }
}

// Where the links meet their shapes: mermaid_link_ends_test.cpp.
TEST(MermaidFlowchart, LinksJoinTheShapesTheyName) {
    // Shapes and links are read from the label, texts from the parser. The two can differ: a
    // connection whose ends are not defined as nodes is parsed but draws nothing, as the first
    // case shows.
    struct TCase {
        const char* text;
        std::vector<QString> shapes;
        std::vector<std::pair<QString, QString>> links;
        std::vector<QString> texts; // of the parsed connections
    };
    const TCase cases[] = {
        // The compact form defines a connection but no node.
        {"graph TD\nA ----> B || yes", {}, {}, {"yes"}},
        {"graph TD\nA[a]\nB[b]\nA ----> B || yes", {"A", "B"}, {{"A", "B"}}, {"yes"}},
        {"graph TD\nA --> B", {"A", "B"}, {{"A", "B"}}, {""}},
        {"graph TD\nA -->|yes| B", {"A", "B"}, {{"A", "B"}}, {"yes"}},
        {"graph TD\nA -- yes --> B", {"A", "B"}, {{"A", "B"}}, {"yes"}},
        {"graph TD\nC --> D --> E", {"C", "D", "E"}, {{"C", "D"}, {"D", "E"}}, {"", ""}},
        {"graph TD\nA & B --> C", {"A", "B", "C"}, {{"A", "C"}, {"B", "C"}}, {"", ""}},
        {"graph TD\nA-.->B; B==>C", {"A", "B", "C"}, {{"A", "B"}, {"B", "C"}}, {"", ""}},
        // A statement that does not read defines nothing; the rest of the chart stands.
        {"graph TD\nA --> B extra\nC --o D", {"C", "D"}, {{"C", "D"}}, {""}},
        {"graph TD\nsubgraph one\nA --x B\nend\nstyle A fill:#f9f\nclassDef c fill:#fff\n"
         "class A c",
         {"A", "B"},
         {{"A", "B"}},
         {""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A separate parse, because the label alone would not show a connection that has no shapes
        // to join.
        TMermaidParser parser;
        parser.ParseMermaidCode(QString::fromUtf8(c.text));
        std::vector<QString> texts;
        for (const TConnection& conn : parser.Connections())
            texts.push_back(conn.Text);
        EXPECT_EQ(texts, c.texts);

        TQDXLabelVCL label;
        LoadMermaid(&label, QString::fromUtf8(c.text));
        std::vector<QString> shapes;
        for (const TQDXFlow* f : ItemsOf<TQDXFlow>(label))
            shapes.push_back(f->GetID());
        EXPECT_EQ(shapes, c.shapes);
        std::vector<std::pair<QString, QString>> links;
        for (const TQDXLink* l : ItemsOf<TQDXLink>(label)) {
            // Links hold the internal number of a shape, while the cases name its identifier. A
            // number that matches no shape gives an empty string, so a dangling link fails the
            // comparison below instead of being passed over.
            auto idOf = [&](int32_t aInId) {
                for (const TQDXFlow* f : ItemsOf<TQDXFlow>(label))
                    if (f->InID() == aInId) return f->GetID();
                return QString();
            };
            links.emplace_back(idOf(l->FromID()), idOf(l->ToID()));
        }
        EXPECT_EQ(links, c.links);
    }
}

// The parser's identifiers "a" and "A" are two nodes, but the label's IDs clash when they differ
// only in case, so the load raises midway.
TEST(MermaidFlowchart, IdentifiersDifferingOnlyInCaseRaiseWithTheBatchClosed) {
    TQDXLabelVCL label;
    try {
        LoadMermaid(&label, QStringLiteral("graph TD\na[x]\nA[y]"));
        FAIL() << "no error";
    } catch (const EQDXError& e) {
        EXPECT_STREQ(e.what(), "The ID must be unique");
    }
    // The error must not leave the label in an open batch; the answer here is the same as after a
    // load that succeeds.
    EXPECT_FALSE(label.Update());
}

// Text with nothing to draw is a success and clears the label, unlike the Gantt import, which
// refuses such text. A comment may be indented, and the node and link written inside it are not
// read.
TEST(MermaidFlowchart, EmptyTextOrCommentsLeaveAnEmptyLabel) {
    for (const char* text : {"", "\n\r\n", "%% nothing here\n  %% A[x] --> B\n"}) {
        SCOPED_TRACE(text);
        TQDXLabelVCL label;
        LoadMermaid(&label, QStringLiteral("graph TD\nOld[old]"));
        // Makes sure there is something to clear; without it an empty result would prove nothing.
        ASSERT_EQ(label.GetItemsCount(), 1);
        EXPECT_TRUE(LoadMermaid(&label, QString::fromUtf8(text)));
        EXPECT_EQ(label.GetItemsCount(), 0);
        EXPECT_FALSE(label.Update());
    }
}

} // namespace
} // namespace qdx::vcl
