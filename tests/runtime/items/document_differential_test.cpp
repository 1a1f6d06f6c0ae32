// Every document the tree keeps (fuzz seeds, golden documents) passes through both formats and
// back without a byte or a character changing: load, save binary, load, save JSON, load, save
// binary, load, save JSON (without the two symbol flags JSON has no member for).

#include "kinds_fixture.h"

#include "runtime/core/errors.h"

#include "support/hex.h"
#include "support/json_lacks.h"
#include "support/qt_print.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

struct TDocumentFile {
    QString Path;
    bool Json;
};

std::vector<TDocumentFile> DocumentFiles() {
    // The tests run with the checkout in QDX_SOURCE_DIR.
    const QDir root(qEnvironmentVariable("QDX_SOURCE_DIR"));
    std::vector<TDocumentFile> files;
    const auto collect = [&](const QString& aFolder, const QString& aPattern, bool aJson) {
        QDirIterator it(root.filePath(aFolder), {aPattern}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.push_back({it.next(), aJson});
    };
    collect(QStringLiteral("fuzz/seeds/binary"), QStringLiteral("*.eti"), false);
    collect(QStringLiteral("fuzz/seeds/json"), QStringLiteral("*.json"), true);
    collect(QStringLiteral("fuzz/seeds/kinds"), QStringLiteral("*.eti"), false);
    collect(QStringLiteral("tests"), QStringLiteral("*.eti"), false);
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.Path < b.Path; });
    return files;
}

QByteArray SavedBinary(TKindsLabel& aLabel) {
    QByteArray bytes;
    aLabel.SaveToStream(bytes);
    return bytes;
}

QByteArray JsonText(const TKindsLabel& aLabel) {
    return aLabel.GetJsonUtf8(false);
}

TEST(DocumentDifferential, BinaryAndJsonAgreeForEveryKeptDocument) {
    const std::vector<TDocumentFile> files = DocumentFiles();
    // The seeds of both loaders and the golden empty document at least.
    ASSERT_GE(files.size(), 4u);
    for (const TDocumentFile& f : files) {
        SCOPED_TRACE(f.Path.toStdString());
        QFile file(f.Path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();

        TKindsLabel first;
        // The fuzz seeds and the regression inputs hold hostile documents on purpose; one that
        // the loader refuses has no round trip to compare. Every other kept document must load.
        try {
            f.Json ? first.LoadFromJsonText(input) : first.LoadFromStream(input);
        } catch (const EReadError&) {
            if (f.Path.contains(QLatin1String("/fuzz/seeds/")) ||
                f.Path.contains(QLatin1String("/regression/")))
                continue;
            throw;
        }
        ClearSymbolFlagsJsonLacks(first);
        const QByteArray binary1 = SavedBinary(first);

        TKindsLabel second;
        second.LoadFromStream(binary1);
        const QByteArray json1 = JsonText(second);

        TKindsLabel third;
        third.LoadFromJsonText(json1);
        const QByteArray binary2 = SavedBinary(third);
        EXPECT_EQ(ToHex(binary2), ToHex(binary1));

        TKindsLabel fourth;
        fourth.LoadFromStream(binary2);
        EXPECT_EQ(JsonText(fourth).toStdString(), json1.toStdString());
    }
}

} // namespace
} // namespace qdx::test
