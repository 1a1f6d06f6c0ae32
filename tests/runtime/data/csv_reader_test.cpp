#include "data_fixture.h"
#include "runtime/data/csv_reader.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace qdx;

struct SplitCase {
    const char* name;
    QChar sep;
    QChar quote;
    QString line;
    QStringList fields;
};

void PrintTo(const SplitCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class CsvSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, SplitsOneLine) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(TCsvSplitter(c.sep, c.quote).Split(c.line), c.fields);
}

const QChar kSemi(u';');
const QChar kApos(u'\'');
const QChar kDq(u'"');

INSTANTIATE_TEST_SUITE_P(
    Table, CsvSplit,
    ::testing::Values(
        SplitCase{"SeparatorInsideQuotesAndDoubledQuotes",
                  kSemi,
                  kApos,
                  "a;'b;''c''';;d",
                  {"a", "b;'c'", "", "d"}},
        SplitCase{
            "NoQuoteCharacter", kSemi, QChar(), "a;'b;''c''';;d", {"a", "'b", "''c'''", "", "d"}},
        SplitCase{"TrailingSeparatorAddsEmptyField", kSemi, kDq, "a;b;", {"a", "b", ""}},
        SplitCase{"OnlySeparators", kSemi, kDq, ";;", {"", "", ""}},
        SplitCase{"EmptyLineHasNoFields", kSemi, kDq, "", {}},
        SplitCase{"BlanksAreKept", QChar(u','), kDq, " a , b ", {" a ", " b "}},
        SplitCase{"UnclosedQuoteRunsToTheEnd", kSemi, kDq, "x;\"y;z", {"x", "y;z"}},
        SplitCase{"TextAfterClosingQuoteStaysWithTheField", kSemi, kDq, "\"a\"b;c", {"ab", "c"}},
        SplitCase{"QuoteInsideAFieldIsPlainText", kSemi, kDq, "a\"b;c", {"a\"b", "c"}},
        SplitCase{"Tabulator", QChar(u'\t'), kDq, "1\t\"2\t3\"", {"1", "2\t3"}}),
    [](const auto& info) { return info.param.name; });

TEST(CsvSettings, SeparatorAndQuoteCharacters) {
    EXPECT_EQ(CsvSepChar(TQDXCsvSep::scvNone), QChar(u';'));
    EXPECT_EQ(CsvSepChar(TQDXCsvSep::scvSemicolon), QChar(u';'));
    EXPECT_EQ(CsvSepChar(TQDXCsvSep::scvComma), QChar(u','));
    EXPECT_EQ(CsvSepChar(TQDXCsvSep::scvTabulator), QChar(9));
    EXPECT_EQ(CsvSepChar(TQDXCsvSep::scvSpace), QChar(u' '));
    EXPECT_TRUE(CsvQuoteChar(TQDXCsvQuote::scqNone).isNull());
    EXPECT_EQ(CsvQuoteChar(TQDXCsvQuote::scqQuotes), QChar(39));
    EXPECT_EQ(CsvQuoteChar(TQDXCsvQuote::scqDoubleQuotes), QChar(34));
}

TEST(CsvLines, LineBreaksAndTheFinalBreak) {
    EXPECT_EQ(SplitCsvText("a\r\nb\rc\nd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(SplitCsvText("a\n\nb\n"), QStringList({"a", "", "b"}));
    EXPECT_EQ(SplitCsvText(""), QStringList());
}

TEST(CsvLines, ByteOrderMarkSelectsUtf8ElseWindows1252) {
    test::TTempFiles files;
    // "é€" once as UTF-8 behind the mark and once in Windows-1252.
    const QString utf8 = files.Write("u.csv", "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC;x\r\n");
    const QString ansi = files.Write("a.csv", "\xE9\x80;x\r\n");
    const QString expected = QString::fromUtf8("\xC3\xA9\xE2\x82\xAC;x");
    EXPECT_EQ(ReadCsvLines(utf8), QStringList({expected}));
    EXPECT_EQ(ReadCsvLines(ansi), QStringList({expected}));
    // Without the mark, UTF-8 bytes are read as two Windows-1252 characters each.
    const QString unmarked = files.Write("n.csv", "\xC3\xA9");
    EXPECT_EQ(ReadCsvLines(unmarked), QStringList({QString::fromUtf8("\xC3\x83\xC2\xA9")}));
}
