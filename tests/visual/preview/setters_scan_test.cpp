// The walk of every setter reaches every public setter the headers of the kinds, of the label and
// of its parts declare: a setter added without a row of the walk (setters_*.cpp) or an exemption
// that says why it stores no property fails here, named.

#include "setter_rows.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace qdx::vcl::test {
namespace {

using TSetterName = std::pair<std::string, std::string>;

// The headers whose classes hold what a document stores: the kinds, the label and its parts.
QStringList ScannedHeaders() {
    const QDir root(QStringLiteral(QT_TESTCASE_SOURCEDIR "/.."));
    QStringList headers;
    for (const QString& name :
         QDir(root.filePath(QStringLiteral("runtime/items"))).entryList({QStringLiteral("*.h")}))
        headers << root.filePath(QStringLiteral("runtime/items/") + name);
    for (const char* name :
         {"runtime/model/base_item.h", "runtime/model/item_2d.h", "runtime/model/item_figure.h",
          "runtime/model/label.h", "runtime/model/settings.h", "runtime/model/measure.h",
          "runtime/model/back_surf.h", "runtime/model/layer.h", "runtime/model/dim_style.h",
          "runtime/model/print_info.h", "runtime/model/counter.h", "runtime/model/mapping.h",
          "runtime/data/data.h", "runtime/data/ask_field.h", "runtime/data/val_list.h",
          "visual/component/label_vcl.h"})
        headers << root.filePath(QString::fromLatin1(name));
    return headers;
}

// The setters (Set..., and the moves and turns a host calls) each class of aText declares public,
// by a reading that follows the braces: a class's own sections, not those of a class or function
// inside it.
std::set<TSetterName> PublicSetters(const QString& aText) {
    static const QRegularExpression classStart(
        QStringLiteral(R"(^\s*(?:template\s*<[^>]*>\s*)?(class|struct)\s+(T\w+)\b)"));
    static const QRegularExpression access(QStringLiteral(R"(^\s*(public|protected|private)\s*:)"));
    static const QRegularExpression setter(QStringLiteral(
        R"(^\s*(?:virtual\s+|static\s+)?[\w:<>,*&\s]+?\b(Set[A-Z]\w*|Move|MoveToLayer|RotateLeft|RotateRight)\s*\()"));
    std::set<TSetterName> found;
    struct TOpen {
        std::string name;
        int depth;
        bool isPublic;
    };
    std::vector<TOpen> open;
    // A class whose head runs over several lines opens at its first brace.
    std::optional<TOpen> pending;
    int depth = 0;
    for (QString line : aText.split(QLatin1Char('\n'))) {
        const qsizetype comment = line.indexOf(QStringLiteral("//"));
        if (comment >= 0) line.truncate(comment);
        const int before = depth;
        depth += static_cast<int>(line.count(QLatin1Char('{')) - line.count(QLatin1Char('}')));
        const QRegularExpressionMatch start = classStart.match(line);
        if (start.hasMatch())
            pending = TOpen{start.captured(2).toStdString(), before + 1,
                            start.captured(1) == QLatin1String("struct")};
        if (pending) {
            // A declaration ahead of its class ("class TQDXLayer;") opens nothing.
            const qsizetype brace = line.indexOf(QLatin1Char('{'));
            const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
            if (semicolon >= 0 && (brace < 0 || semicolon < brace)) {
                pending.reset();
            } else if (brace >= 0) {
                open.push_back(*pending);
                pending.reset();
            }
            continue;
        }
        while (!open.empty() && depth < open.back().depth)
            open.pop_back();
        if (open.empty() || before != open.back().depth) continue;
        const QRegularExpressionMatch section = access.match(line);
        if (section.hasMatch()) {
            open.back().isPublic = section.captured(1) == QLatin1String("public");
            continue;
        }
        const QRegularExpressionMatch declared = setter.match(line);
        if (open.back().isPublic && declared.hasMatch())
            found.insert({open.back().name, declared.captured(1).toStdString()});
    }
    return found;
}

TEST(SettersScan, EveryPublicSetterHasARowOfTheWalkOrAReason) {
    std::set<TSetterName> known;
    for (const TSetterRow& row : TSetterRows::All())
        known.insert({row.owner, row.setter});
    for (const TSetterExempt& exempt : TSetterExempts::All())
        known.insert({exempt.owner, exempt.setter});
    size_t declared = 0;
    for (const QString& header : ScannedHeaders()) {
        QFile file(header);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << header.toStdString();
        for (const TSetterName& name : PublicSetters(QString::fromUtf8(file.readAll()))) {
            ++declared;
            EXPECT_TRUE(known.contains(name))
                << name.first << "::" << name.second << " (" << header.toStdString()
                << ") is walked by no row of the setters' walk and has no reason not to be";
        }
    }
    // The scan reads the headers as they are written: a reading that found nothing is broken.
    EXPECT_GT(declared, 300U);
}

// Every row and reason names a setter the headers declare: one left behind by a renamed setter
// walks nothing.
TEST(SettersScan, EveryRowNamesADeclaredSetter) {
    std::set<TSetterName> declared;
    for (const QString& header : ScannedHeaders()) {
        QFile file(header);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        declared.merge(PublicSetters(QString::fromUtf8(file.readAll())));
    }
    for (const TSetterRow& row : TSetterRows::All())
        EXPECT_TRUE(declared.contains({row.owner, row.setter})) << row.owner << "::" << row.setter;
    for (const TSetterExempt& exempt : TSetterExempts::All())
        EXPECT_TRUE(declared.contains({exempt.owner, exempt.setter}))
            << exempt.owner << "::" << exempt.setter;
}

} // namespace
} // namespace qdx::vcl::test
