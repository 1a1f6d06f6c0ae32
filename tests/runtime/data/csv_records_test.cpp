#include "runtime/core/errors.h"
#include "runtime/data/csv_records.h"
#include "support/qt_print.h"
#include "support/temp_files.h"

#include <QDateTime>
#include <QFile>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace qdx;

namespace {

const TCsvSplitter kSemicolons(TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqDoubleQuotes);

// Writes aBytes into aFile in place and sets its modification time to aWritten, as a file system
// that keeps coarse times would leave it for any write within that step.
void WriteAt(const QString& aFile, const QByteArray& aBytes, const QDateTime& aWritten) {
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(aBytes), aBytes.size());
    // Written out first: a write at closing would stamp the file anew.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(aWritten, QFileDevice::FileModificationTime));
}

// A whole second aAgo seconds back: the time a file system of whole seconds gives a write.
QDateTime WholeSecondAgo(int aAgo) {
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - aAgo);
}

// The second Read after the first one of "a;b" / "1;2", written an hour ago in a whole second
// aWritten: the changes give the file, or one alike in its place, that same time.
struct TRecordsChange {
    const char* name;
    // What happens between the reads; it may name another file or splitter for the second.
    std::function<void(const QString& aFile, const QDateTime& aWritten, QString& aSecondFile,
                       TCsvSplitter& aSplitter)>
        change;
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
    const QDateTime written = WholeSecondAgo(3600);
    WriteAt(file, "a;b\n1;2\n", written);
    TCsvRecords records;
    ASSERT_EQ(records.Read(file, kSemicolons), (QStringList{"a;b", "1;2"}));
    ASSERT_EQ(records.Reads(), 1u);

    QString second = file;
    TCsvSplitter splitter = kSemicolons;
    GetParam().change(file, written, second, splitter);
    EXPECT_EQ(records.Stale(second, splitter), GetParam().readsAgain);
    EXPECT_EQ(records.Read(second, splitter), GetParam().records);
    EXPECT_EQ(records.Reads(), GetParam().readsAgain ? 2u : 1u);
    EXPECT_FALSE(records.Stale(second, splitter)) << "kept after the second read";
    EXPECT_EQ(records.Read(second, splitter), GetParam().records);
    EXPECT_EQ(records.Reads(), GetParam().readsAgain ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptCsvRecords,
    ::testing::Values(
        TRecordsChange{"nothing_changed",
                       [](const QString&, const QDateTime&, QString&, TCsvSplitter&) {},
                       false,
                       {"a;b", "1;2"}},
        TRecordsChange{"a_record_of_the_same_length_rewritten",
                       [](const QString& aFile, const QDateTime& aWritten, QString&,
                          TCsvSplitter&) { WriteAt(aFile, "a;b\n3;4\n", aWritten.addSecs(60)); },
                       true,
                       {"a;b", "3;4"}},
        TRecordsChange{"a_record_added_the_time_set_back",
                       [](const QString& aFile, const QDateTime& aWritten, QString&,
                          TCsvSplitter&) { WriteAt(aFile, "a;b\n1;2\n3;4\n", aWritten); },
                       true,
                       {"a;b", "1;2", "3;4"}},
        TRecordsChange{
            "swapped_for_a_link_to_a_file_of_its_size_and_time",
            [](const QString& aFile, const QDateTime& aWritten, QString&, TCsvSplitter&) {
                const QString other = aFile + QStringLiteral(".other");
                WriteAt(other, "a;b\n3;4\n", aWritten);
                ASSERT_TRUE(QFile::remove(aFile));
                ASSERT_TRUE(QFile::link(other, aFile));
            },
            true,
            {"a;b", "3;4"}},
        TRecordsChange{
            "a_file_of_its_size_and_time_renamed_over_it",
            [](const QString& aFile, const QDateTime& aWritten, QString&, TCsvSplitter&) {
                const QString other = aFile + QStringLiteral(".new");
                WriteAt(other, "a;b\n3;4\n", aWritten);
                std::filesystem::rename(other.toStdString(), aFile.toStdString());
            },
            true,
            {"a;b", "3;4"}},
        TRecordsChange{
            "the_same_file_under_another_name",
            [](const QString& aFile, const QDateTime& aWritten, QString& aSecond, TCsvSplitter&) {
                aSecond = aFile + QStringLiteral(".copy");
                WriteAt(aSecond, "a;b\n1;2\n", aWritten);
            },
            true,
            {"a;b", "1;2"}},
        TRecordsChange{"another_quote_character",
                       [](const QString&, const QDateTime&, QString&, TCsvSplitter& aSplitter) {
                           aSplitter =
                               TCsvSplitter(TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqNone);
                       },
                       true,
                       {"a;b", "1;2"}}),
    [](const ::testing::TestParamInfo<TRecordsChange>& aInfo) {
        return std::string(aInfo.param.name);
    });

// Whether records read from a file last modified aAgoMs before are checked again on the next use:
// within the file system's time step a second write could leave the same times.
struct TFileAge {
    const char* name;
    int64_t agoMs;
    bool checkedAgain;
};

void PrintTo(const TFileAge& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class KeptCsvRecordsByAge : public ::testing::TestWithParam<TFileAge> {};

TEST_P(KeptCsvRecordsByAge, AreCheckedAgainWhileTheFileIsWithinTheTimeStep) {
    test::TTempFiles files;
    const QString file = files.Path(QStringLiteral("parts.csv"));
    WriteAt(file, "a;b\n1;2\n", QDateTime::currentDateTime().addMSecs(-GetParam().agoMs));
    TCsvRecords records;
    records.Read(file, kSemicolons);
    EXPECT_EQ(records.Stale(file, kSemicolons), GetParam().checkedAgain);
    EXPECT_EQ(records.Read(file, kSemicolons), (QStringList{"a;b", "1;2"}));
    records.Read(file, kSemicolons);
    EXPECT_EQ(records.Reads(), GetParam().checkedAgain ? 3u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, KeptCsvRecordsByAge,
    ::testing::Values(TFileAge{"an_hour", 3'600'000, false},
                      TFileAge{"three_seconds", 3'000, false}, TFileAge{"one_second", 1'000, true},
                      TFileAge{"just_written", 0, true}, TFileAge{"a_minute_ahead", -60'000, true}),
    [](const ::testing::TestParamInfo<TFileAge>& aInfo) { return std::string(aInfo.param.name); });

// Mended: on a file system that keeps whole seconds, a rewrite of the same size within the second
// of the read left the same size and times, and the records read before were kept.
TEST(KeptCsvRecordsRead, ReadAgainAfterARewriteOfTheSameSizeWithinTheTimeStep) {
    test::TTempFiles files;
    const QString file = files.Path(QStringLiteral("parts.csv"));
    const QDateTime second = WholeSecondAgo(0);
    WriteAt(file, "a;b\n1;2\n", second);
    TCsvRecords records;
    ASSERT_EQ(records.Read(file, kSemicolons), (QStringList{"a;b", "1;2"}));
    WriteAt(file, "a;b\n3;4\n", second);
    EXPECT_TRUE(records.Stale(file, kSemicolons));
    EXPECT_EQ(records.Read(file, kSemicolons), (QStringList{"a;b", "3;4"}));
    WriteAt(file, "a;b\n5;6\n", second);
    EXPECT_EQ(records.Read(file, kSemicolons), (QStringList{"a;b", "5;6"}));
}

// A file gone since the read is stale, and reading it raises as ReadCsvLines does; so is a name
// left as a link to nothing.
TEST(KeptCsvRecordsRead, NotWhenTheFileIsGone) {
    test::TTempFiles files;
    const QString file = files.Path(QStringLiteral("parts.csv"));
    for (const bool asLink : {false, true}) {
        WriteAt(file, "a;b\n1;2\n", WholeSecondAgo(3600));
        TCsvRecords records;
        records.Read(file, kSemicolons);
        ASSERT_TRUE(QFile::remove(file));
        if (asLink) {
            ASSERT_TRUE(QFile::link(files.Path(QStringLiteral("nothing.csv")), file));
        }
        EXPECT_TRUE(records.Stale(file, kSemicolons)) << asLink;
        EXPECT_THROW(records.Read(file, kSemicolons), EReadError) << asLink;
        EXPECT_TRUE(records.Stale(file, kSemicolons)) << asLink;
        if (asLink) {
            ASSERT_TRUE(QFile::remove(file));
        }
    }
}

} // namespace
