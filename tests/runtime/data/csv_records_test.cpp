#include "runtime/core/errors.h"
#include "runtime/data/csv_records.h"
#include "support/temp_files.h"

#include <QDateTime>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace qdx;

namespace {

const TCsvSplitter kSemicolons(TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqDoubleQuotes);

// Writes aBytes into aFile in place and gives it a modification time aAgo seconds back.
void WriteAged(const QString& aFile, const QByteArray& aBytes, int aAgo) {
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(aBytes), aBytes.size());
    // Written out first: a write at closing would stamp the file anew.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-aAgo),
                                 QFileDevice::FileModificationTime));
}

// The second Read after the first one of "a;b" / "1;2", written an hour ago.
struct TRecordsChange {
    const char* name;
    // What happens between the reads; it may name another file or splitter for the second.
    std::function<void(const QString& aFile, QString& aSecondFile, TCsvSplitter& aSplitter)> change;
    bool readsAgain;
    QStringList records;
};

void PrintTo(const TRecordsChange& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class KeptCsvRecords : public ::testing::TestWithParam<TRecordsChange> {};

TEST_P(KeptCsvRecords, AreReadAgainOnlyWhenTheFileMayHaveChanged) {
    test::TTempFiles files;
    const QString file = files.Path(QStringLiteral("parts.csv"));
    WriteAged(file, "a;b\n1;2\n", 3600);
    TCsvRecords records;
    ASSERT_EQ(records.Read(file, kSemicolons), (QStringList{"a;b", "1;2"}));
    ASSERT_EQ(records.Reads(), 1u);

    QString second = file;
    TCsvSplitter splitter = kSemicolons;
    GetParam().change(file, second, splitter);
    EXPECT_EQ(records.Stale(second, splitter), GetParam().readsAgain);
    EXPECT_EQ(records.Read(second, splitter), GetParam().records);
    EXPECT_EQ(records.Reads(), GetParam().readsAgain ? 2u : 1u);
    EXPECT_FALSE(records.Stale(second, splitter)) << "kept after the second read";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptCsvRecords,
    ::testing::Values(TRecordsChange{"nothing_changed",
                                     [](const QString&, QString&, TCsvSplitter&) {},
                                     false,
                                     {"a;b", "1;2"}},
                      TRecordsChange{"a_record_of_the_same_length_rewritten",
                                     [](const QString& aFile, QString&, TCsvSplitter&) {
                                         WriteAged(aFile, "a;b\n3;4\n", 60);
                                     },
                                     true,
                                     {"a;b", "3;4"}},
                      TRecordsChange{"a_record_added_the_time_set_back",
                                     [](const QString& aFile, QString&, TCsvSplitter&) {
                                         WriteAged(aFile, "a;b\n1;2\n3;4\n", 3600);
                                     },
                                     true,
                                     {"a;b", "1;2", "3;4"}},
                      TRecordsChange{"the_same_file_under_another_name",
                                     [](const QString& aFile, QString& aSecond, TCsvSplitter&) {
                                         aSecond = aFile + QStringLiteral(".copy");
                                         WriteAged(aSecond, "a;b\n1;2\n", 3600);
                                     },
                                     true,
                                     {"a;b", "1;2"}},
                      TRecordsChange{"another_quote_character",
                                     [](const QString&, QString&, TCsvSplitter& aSplitter) {
                                         aSplitter = TCsvSplitter(TQDXCsvSep::scvSemicolon,
                                                                  TQDXCsvQuote::scqNone);
                                     },
                                     true,
                                     {"a;b", "1;2"}}),
    [](const ::testing::TestParamInfo<TRecordsChange>& aInfo) {
        return std::string(aInfo.param.name);
    });

// A read no later than the file's last modification is not kept: a second write within the same
// step of the file system's clock would leave the same times.
TEST(KeptCsvRecordsRead, NotWhenTheFileIsNoOlderThanTheRead) {
    test::TTempFiles files;
    const QString file = files.Path(QStringLiteral("parts.csv"));
    WriteAged(file, "a;b\n1;2\n", -60);
    TCsvRecords records;
    records.Read(file, kSemicolons);
    EXPECT_TRUE(records.Stale(file, kSemicolons));
    records.Read(file, kSemicolons);
    EXPECT_EQ(records.Reads(), 2u);
}

// A file gone since the read is stale, and reading it raises as ReadCsvLines does.
TEST(KeptCsvRecordsRead, NotWhenTheFileIsGone) {
    test::TTempFiles files;
    const QString file = files.Path(QStringLiteral("parts.csv"));
    WriteAged(file, "a;b\n1;2\n", 3600);
    TCsvRecords records;
    records.Read(file, kSemicolons);
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(records.Stale(file, kSemicolons));
    EXPECT_THROW(records.Read(file, kSemicolons), EReadError);
    EXPECT_TRUE(records.Stale(file, kSemicolons));
}

} // namespace
