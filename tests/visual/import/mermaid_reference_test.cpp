// The flowchart examples of data/mermaid_flowcharts.txt against what the mermaid package's own
// parser made of them (data/mermaid_flowcharts.json, written by make_mermaid_expectations.sh).

#include "import_items.h"
#include "visual/import/mermaid_import.h"
#include "visual/import/mermaid_parser.h"
#include "visual/renderers/flow.h"
#include "visual/renderers/link.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qdx::vcl {
namespace {

QByteArray ReadReferenceFile(const char* aName) {
    // The data directory is a string literal supplied by the build and joined to the slash at
    // compile time. The check is not fatal because GoogleTest's fatal ones need a function
    // returning void; a file that does not open gives empty data.
    QFile file(QStringLiteral(QDX_IMPORT_DATA "/") + QLatin1String(aName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << aName;
    return file.readAll();
}

// Every example starts at a "flowchart" or "graph" line, as the script cuts them.
QStringList ReferenceExamples() {
    static const QRegularExpression header(QStringLiteral("^(flowchart|graph)\\b"));
    QStringList examples;
    for (const QString& line : QString::fromUtf8(ReadReferenceFile("mermaid_flowcharts.txt"))
                                   .split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        // Lines before the first header are dropped. An indented header does not match and stays
        // part of the example before it. Lines are rejoined with a plain line feed whatever the
        // file used.
        if (header.match(line).hasMatch())
            examples.append(line);
        else if (!examples.isEmpty())
            examples.back() += QLatin1Char('\n') + line;
    }
    return examples;
}

// Throws when the value is not a string.
QString JsonText(const nlohmann::json& aValue) {
    return QString::fromStdString(aValue.get<std::string>());
}

TEST(MermaidReference, NodesAndConnectionsEqualThoseOfTheMermaidParser) {
    const QStringList examples = ReferenceExamples();
    const auto expected = nlohmann::json::parse(ReadReferenceFile("mermaid_flowcharts.json"));
    // Examples and expectations are paired by position alone, so the counts must agree before
    // anything is indexed.
    ASSERT_EQ(expected.size(), std::size_t(examples.size()));
    for (qsizetype i = 0; i < examples.size(); ++i) {
        const auto& want = expected[std::size_t(i)];
        SCOPED_TRACE(examples[i].toStdString());
        // Guards the pairing: if the text file changed without the JSON being written again, this
        // stops the test before results of different charts are compared.
        ASSERT_EQ(JsonText(want["source"]), examples[i].trimmed());

        TMermaidParser parser;
        parser.ParseMermaidCode(examples[i]);
        // Vectors keep order and duplicates, so both must match, not just the set of nodes.
        std::vector<std::pair<QString, QString>> nodes, wantNodes;
        for (const TNode& n : parser.Nodes())
            nodes.emplace_back(n.ID, n.Text);
        for (const auto& n : want["nodes"])
            wantNodes.emplace_back(JsonText(n["id"]), JsonText(n["text"]));
        EXPECT_EQ(nodes, wantNodes);

        std::vector<std::tuple<QString, QString, QString>> edges, wantEdges;
        for (const TConnection& c : parser.Connections())
            edges.emplace_back(c.FromNode, c.ToNode, c.Text);
        for (const auto& e : want["edges"])
            wantEdges.emplace_back(JsonText(e["from"]), JsonText(e["to"]), JsonText(e["text"]));
        EXPECT_EQ(edges, wantEdges);

        // The label shows the same nodes in the same order, and a link per connection.
        TQDXLabelVCL label;
        // Label IDs must be unique regardless of case, so an example with two identifiers
        // differing only in case would raise here.
        LoadMermaid(&label, examples[i]);
        std::vector<std::pair<QString, QString>> shapes;
        for (const TQDXFlow* f : test::ItemsOf<TQDXFlow>(label))
            shapes.emplace_back(f->GetID(), f->Text());
        EXPECT_EQ(shapes, wantNodes);
        EXPECT_EQ(test::ItemsOf<TQDXLink>(label).size(), wantEdges.size());
    }
}

} // namespace
} // namespace qdx::vcl
