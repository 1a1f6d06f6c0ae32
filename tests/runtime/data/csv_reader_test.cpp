/*
 * Checks how CSV text becomes rows in two steps: SplitCsvText or ReadCsvLines cuts the text into
 * records, and TCsvSplitter cuts a record into fields. Both steps need the same separator and
 * quote character, because a line break inside a quoted field does not end its record. Records
 * keep their quotes as written; they are removed only when the fields are split. Tables of named
 * cases cover each step alone, then both together on sample files, and the last test covers how
 * the encoding of a file is chosen.
 */
#include "data_fixture.h"
#include "runtime/data/csv_reader.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace qdx;

struct SplitCase {
    const char* name;
    QChar sep;
    // A null QChar turns quoting off, so quote characters stay in the fields as plain text.
    QChar quote;
    QString line;
    QStringList fields;
};

// GoogleTest finds this overload through the argument's type and prints the case name, where it
// would otherwise dump the bytes of the struct.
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

// The lambda at the end turns the case names into test names, so they must be unique and hold only
// letters, digits and underscores. In the first case the quote opening the second field protects
// the separator after b, each doubled apostrophe yields one, and the last apostrophe closes the
// field. A quote opens a field only at its very start, so a"b is kept as written.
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
    // With no separator chosen the semicolon applies, whereas with no quote chosen there is no
    // quote character at all.
    EXPECT_EQ(CsvSepChar(TQDXCsvSep::scvNone), QChar(u';'));
    EXPECT_EQ(CsvSepChar(TQDXCsvSep::scvSemicolon), QChar(u';'));
    EXPECT_EQ(CsvSepChar(TQDXCsvSep::scvComma), QChar(u','));
    EXPECT_EQ(CsvSepChar(TQDXCsvSep::scvTabulator), QChar(9));
    EXPECT_EQ(CsvSepChar(TQDXCsvSep::scvSpace), QChar(u' '));
    EXPECT_TRUE(CsvQuoteChar(TQDXCsvQuote::scqNone).isNull());
    // scqQuotes stands for the apostrophe, code 39; the double quote is code 34.
    EXPECT_EQ(CsvQuoteChar(TQDXCsvQuote::scqQuotes), QChar(39));
    EXPECT_EQ(CsvQuoteChar(TQDXCsvQuote::scqDoubleQuotes), QChar(34));
}

TEST(CsvLines, LineBreaksAndTheFinalBreak) {
    // CR LF counts as one break, and a lone CR or LF as one each, even when mixed in one text.
    EXPECT_EQ(SplitCsvText("a\r\nb\rc\nd"), QStringList({"a", "b", "c", "d"}));
    // The final break ends the last record without adding an empty one, while the empty line in
    // the middle is kept.
    EXPECT_EQ(SplitCsvText("a\n\nb\n"), QStringList({"a", "", "b"}));
    EXPECT_EQ(SplitCsvText(""), QStringList());
}

struct RecordCase {
    const char* name;
    QChar sep;
    QChar quote;
    QString text;
    // Raw text of each record, with its quotes and inner line breaks still in place.
    QStringList records;
};

void PrintTo(const RecordCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class CsvRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(CsvRecords, QuotedFieldsSpanLineBreaks) {
    const RecordCase& c = GetParam();
    EXPECT_EQ(SplitCsvText(c.text, TCsvSplitter(c.sep, c.quote)), c.records);
}

const QChar kComma(u',');

// A quote that never closes must not swallow the rest of the text, so its record ends at the first
// line break. In UnclosedQuoteBeforeEmptyQuotedFields the pairs of quotes on the second line read
// as doubled quotes while the first field is open, so nothing closes it; the first record is then
// cut after "x and the second line is read afresh as two empty quoted fields.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvRecords,
    ::testing::Values(
        RecordCase{"LineFeedInsideQuotes",
                   kComma,
                   kDq,
                   "a,b\n1,\"x\ny\"\n2,z",
                   {"a,b", "1,\"x\ny\"", "2,z"}},
        RecordCase{"CrLfInsideAndOutsideQuotesKeptAsWritten",
                   kComma,
                   kDq,
                   "a,\"x\r\ny\"\r\nb\r\n",
                   {"a,\"x\r\ny\"", "b"}},
        RecordCase{"CarriageReturnInsideQuotes", kComma, kDq, "\"x\ry\"\rb", {"\"x\ry\"", "b"}},
        RecordCase{"DoubledQuotesAroundLineBreaks",
                   kComma,
                   kDq,
                   "1,\"ha \n\"\"ha\"\" \nha\"\n3,4",
                   {"1,\"ha \n\"\"ha\"\" \nha\"", "3,4"}},
        RecordCase{"ApostropheAsQuote", kSemi, kApos, "'a\nb';\"c\nd\"", {"'a\nb';\"c", "d\""}},
        RecordCase{"NoQuoteCharacterSplitsEveryLine", kSemi, QChar(), "\"a\nb\"", {"\"a", "b\""}},
        RecordCase{"QuoteInsideAFieldOpensNothing", kSemi, kDq, "a\"b;c\nd\"", {"a\"b;c", "d\""}},
        RecordCase{
            "TextAfterAClosingQuoteIsPlain", kSemi, kDq, "\"a\"b\"c\nd\"", {"\"a\"b\"c", "d\""}},
        RecordCase{"UnclosedQuoteEndsWithItsLine", kSemi, kDq, "x;\"y\nz;w\n", {"x;\"y", "z;w"}},
        RecordCase{"UnclosedQuoteBeforeEmptyQuotedFields",
                   kSemi,
                   kDq,
                   "\"x\n\"\";\"\"\nlast",
                   {"\"x", "\"\";\"\"", "last"}},
        RecordCase{"EmptyLineIsAnEmptyRecord", kSemi, kDq, "a\n\nb", {"a", "", "b"}},
        RecordCase{"LastRecordWithoutLineBreak", kSemi, kDq, "a\n\"b\nc\"", {"a", "\"b\nc\""}},
        RecordCase{"ByteOrderMarkDropped", kSemi, kDq, QString(QChar(0xFEFF)) + "a;b\n", {"a;b"}}),
    [](const auto& info) { return info.param.name; });

// Sample files of a public CSV conformance suite, read with ',' and the double quote, header
// line included.
struct ConformanceCase {
    const char* name;
    const char* text;
    std::vector<QStringList> rows;
};

void PrintTo(const ConformanceCase& aCase, std::ostream* aOut) {
    *aOut << aCase.name;
}

class CsvConformance : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(CsvConformance, ReadsTheSampleAsTheSuiteDoes) {
    const ConformanceCase& c = GetParam();
    const TCsvSplitter splitter(kComma, kDq);
    test::TTempFiles files;
    const QString file = files.Write("sample.csv", c.text);
    std::vector<QStringList> rows;
    // The splitter that finds the record borders also cuts the fields; with another quote
    // character, a record could end in the middle of a field.
    for (const QString& record : ReadCsvLines(file, splitter))
        rows.push_back(splitter.Split(record));
    EXPECT_EQ(rows, c.rows);
    // File and memory must agree. The samples without a byte order mark are plain ASCII, which
    // reads the same in UTF-8 and in Windows-1252.
    EXPECT_EQ(SplitCsvText(QString::fromUtf8(c.text), splitter), ReadCsvLines(file, splitter));
}

// In Utf8WithMark the mark is a string literal of its own because a hex escape takes in as many
// hex digits as follow: written in one piece, the "a" of the header would become part of the last
// byte. The two bytes at the end of that sample are the single character U+02A4, and no line break
// follows them.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvConformance,
    ::testing::Values(
        ConformanceCase{"CommaInQuotes",
                        "first,last,address,city,zip\n"
                        "John,Doe,120 any st.,\"Anytown, WW\",08123\n",
                        {{"first", "last", "address", "city", "zip"},
                         {"John", "Doe", "120 any st.", "Anytown, WW", "08123"}}},
        ConformanceCase{"Empty",
                        "a,b,c\n1,\"\",\"\"\n2,3,4\n",
                        {{"a", "b", "c"}, {"1", "", ""}, {"2", "3", "4"}}},
        ConformanceCase{"EmptyCrLf",
                        "a,b,c\r\n1,\"\",\"\"\r\n2,3,4\r\n",
                        {{"a", "b", "c"}, {"1", "", ""}, {"2", "3", "4"}}},
        ConformanceCase{"EscapedQuotes",
                        "a,b\n1,\"ha \"\"ha\"\" ha\"\n3,4\n",
                        {{"a", "b"}, {"1", "ha \"ha\" ha"}, {"3", "4"}}},
        ConformanceCase{
            "Json",
            "key,val\n1,\"{\"\"type\"\": \"\"Point\"\", \"\"coordinates\"\": [102.0, 0.5]}\"\n",
            {{"key", "val"}, {"1", "{\"type\": \"Point\", \"coordinates\": [102.0, 0.5]}"}}},
        ConformanceCase{
            "Newlines",
            "a,b,c\n1,2,3\n\"Once upon \na time\",5,6\n7,8,9\n",
            {{"a", "b", "c"}, {"1", "2", "3"}, {"Once upon \na time", "5", "6"}, {"7", "8", "9"}}},
        ConformanceCase{"NewlinesCrLf",
                        "a,b,c\r\n1,2,3\r\n\"Once upon \r\na time\",5,6\r\n7,8,9\r\n",
                        {{"a", "b", "c"},
                         {"1", "2", "3"},
                         {"Once upon \r\na time", "5", "6"},
                         {"7", "8", "9"}}},
        ConformanceCase{"QuotesAndNewlines",
                        "a,b\n1,\"ha \n\"\"ha\"\" \nha\"\n3,4\n",
                        {{"a", "b"}, {"1", "ha \n\"ha\" \nha"}, {"3", "4"}}},
        ConformanceCase{"Simple", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        ConformanceCase{"SimpleCrLf", "a,b,c\r\n1,2,3\r\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        ConformanceCase{"Utf8WithMark",
                        "\xEF\xBB\xBF"
                        "a,b,c\n1,2,3\n4,5,\xCA\xA4",
                        {{"a", "b", "c"}, {"1", "2", "3"}, {"4", "5", QString(QChar(0x02A4))}}}),
    [](const auto& info) { return info.param.name; });

TEST(CsvLines, ByteOrderMarkSelectsUtf8ElseWindows1252) {
    test::TTempFiles files;
    // "é€" once as UTF-8 behind the mark and once in Windows-1252.
    const QString utf8 = files.Write("u.csv", "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC;x\r\n");
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this file
    // also tells those two encodings apart.
    const QString ansi = files.Write("a.csv", "\xE9\x80;x\r\n");
    const QString expected = QString::fromUtf8("\xC3\xA9\xE2\x82\xAC;x");
    EXPECT_EQ(ReadCsvLines(utf8), QStringList({expected}));
    EXPECT_EQ(ReadCsvLines(ansi), QStringList({expected}));
    // Without the mark, UTF-8 bytes are read as two Windows-1252 characters each.
    const QString unmarked = files.Write("n.csv", "\xC3\xA9");
    // The two characters are "Ã" for byte 0xC3 and "©" for byte 0xA9: valid UTF-8 is not detected
    // from its content, only from the mark.
    EXPECT_EQ(ReadCsvLines(unmarked), QStringList({QString::fromUtf8("\xC3\x83\xC2\xA9")}));
}
