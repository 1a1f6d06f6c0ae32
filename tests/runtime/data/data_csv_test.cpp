/*
 * Feeds TQDXData with CSV files written to disk and checks how their text becomes columns, records
 * and labels. Use stores the source settings, selects the CSV entry and links it; Reset then
 * counts the labels and reads the first record, after which Next, First and SetPos move the cursor
 * and CsvFields shows the record it stands on. Pos counts records from 1 and includes the header,
 * so the first data record is 2 with a header and 1 without. The label count comes from the
 * owner's repetition or, once one is set and found, from a repeat column.
 */
#include "data_fixture.h"
#include "runtime/core/errors.h"
#include "support/qt_print.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qdx;

namespace {

class CsvData : public ::testing::Test {
protected:
    // Selects aFile as the CSV source with ';' and the double quote.
    void Use(const QString& aFile, bool aHeader = true) {
        data.SetCsvData(aFile, aHeader, TQDXCsvSep::scvSemicolon, TQDXCsvQuote::scqDoubleQuotes);
        data.SetDataSel(QStringLiteral("CsvFile"));
        data.SetLinkData(true);
    }
    QStringList FieldNames() const {
        QStringList names;
        // The name is spelled in another letter case than in Use, so this also relies on dataset
        // names matching in any case. Without an entry the pointer is null, the loop does not run
        // and the list stays empty.
        const TQDXDatasetItem* entry = data.GetDataset(QStringLiteral("csvfile"));
        for (int32_t i = 0; entry && i < entry->Fields().Count(); ++i)
            names << entry->Fields().GetItem(i)->Name();
        return names;
    }
    // The first field of the current record for each of aCount labels.
    QStringList Walk(int aCount) {
        // The record is read before Next, so entry n is the record that fills label n. An empty
        // record gives an empty string, because first() must not be called on an empty list.
        QStringList seen;
        for (int i = 0; i < aCount; ++i) {
            seen << (data.CsvFields().isEmpty() ? QString() : data.CsvFields().first());
            data.Next();
        }
        return seen;
    }

    test::TTempFiles files;
    test::TDataOwner owner;
    // Declared after owner, whose address it takes, so it is destroyed first and its owner
    // outlives it.
    TQDXData data{&owner};
};

TEST_F(CsvData, HeaderLineNamesTheColumns) {
    // The separator inside the quotes belongs to the cell, so the header gives three names and not
    // four. GetCsvPos counts columns from 0 and ignores letter case: NAME is 2, and an unknown
    // name gives -1.
    Use(files.Write("h.csv", "Code;\"Qty;x\";Name\r\n1;2;3\r\n"));
    EXPECT_EQ(data.DataType(), TQDXDataType::dtyCsv);
    EXPECT_EQ(FieldNames(), QStringList({"Code", "Qty;x", "Name"}));
    EXPECT_EQ(data.GetCsvPos(QStringLiteral("NAME")), 2);
    EXPECT_EQ(data.GetCsvPos(QStringLiteral("none")), -1);
}

TEST_F(CsvData, WithoutHeaderColumnsAreNumbered) {
    Use(files.Write("n.csv", "a;b;c;d\n"), false);
    EXPECT_EQ(FieldNames(), QStringList({"Field1", "Field2", "Field3", "Field4"}));
}

TEST_F(CsvData, RebuildingKeepsOneCsvEntry) {
    const QString file = files.Write("h.csv", "A;B\n1;2\n");
    Use(file);
    // The new separator rebuilds the columns from the same file. The header holds no comma, so it
    // becomes the single column "A;B", and the count of 1 shows that the entry was replaced and
    // not added to.
    data.SetCsvSep(TQDXCsvSep::scvComma);
    ASSERT_EQ(data.Datasets().Count(), 1);
    EXPECT_EQ(FieldNames(), QStringList({"A;B"}));
}

TEST_F(CsvData, EmptyFileAddsNoEntry) {
    Use(files.Write("e.csv", ""));
    EXPECT_EQ(data.Datasets().Count(), 0);
}

TEST_F(CsvData, MissingFileFailsNamingItAndClearsTheName) {
    const QString missing = files.Path("missing.csv");
    const QString expected = "File does not exist: " + QDir::toNativeSeparators(missing);
    try {
        data.SetCsvFileName(missing);
        FAIL() << "no error";
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), expected);
    }
    EXPECT_EQ(data.CsvFileName(), "");
    try {
        // Setting all the CSV values at once must end like setting the name alone: the same error
        // text, and no file name left behind.
        data.SetCsvData(missing, true, TQDXCsvSep::scvComma, TQDXCsvQuote::scqNone);
        FAIL() << "no error";
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), expected);
    }
    EXPECT_EQ(data.CsvFileName(), "");
}

TEST_F(CsvData, SeparatorMustBeChosen) {
    const QString file = files.Write("h.csv", "A;B\n");
    try {
        data.SetCsvData(file, false, TQDXCsvSep::scvNone, TQDXCsvQuote::scqQuotes);
        FAIL() << "no error";
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), "Need to assign the csv separator");
    }
    // The file, header flag and quote were stored before the separator was refused.
    EXPECT_EQ(data.CsvFileName(), file);
    EXPECT_FALSE(data.CsvHeader());
    EXPECT_EQ(data.CsvQuote(), TQDXCsvQuote::scqQuotes);
    EXPECT_EQ(data.CsvSep(), TQDXCsvSep::scvNone);
    EXPECT_EQ(data.Datasets().Count(), 0);
}

TEST_F(CsvData, RepetitionFillsEachRecordTwice) {
    owner.Repetition = 2;
    // Three data lines times a repetition of 2 give 6 labels. The last three of the nine steps run
    // past the end and stay on l4, which is record 4 with the header counted.
    Use(files.Write("r.csv", "Id\nl2\nl3\nl4\n"));
    data.Reset();
    EXPECT_EQ(data.Numlabels(), 6);
    EXPECT_EQ(data.Pos(), 2);
    EXPECT_TRUE(data.HasData());
    EXPECT_EQ(Walk(9), QStringList({"l2", "l2", "l3", "l3", "l4", "l4", "l4", "l4", "l4"}));
    EXPECT_EQ(data.Pos(), 4);
    data.First();
    EXPECT_EQ(data.Pos(), 2);
    EXPECT_EQ(Walk(1), QStringList({"l2"}));
}

TEST_F(CsvData, RepeatColumnCountsLabelsPerRecord) {
    owner.Repetition = 5; // ignored while the repeat column is found
    Use(files.Write("c.csv", "Id;Copies\na;3\nb;x\nc;0\n"));
    data.SetFieldRepeat(QStringLiteral("copies"));
    data.Reset();
    // 3 + 1 (not a number) + 0.
    EXPECT_EQ(data.Numlabels(), 4);
    // The 0 line still fills one label when the cursor reaches it.
    EXPECT_EQ(Walk(6), QStringList({"a", "a", "a", "b", "c", "c"}));
}

TEST_F(CsvData, LabelCountStopsAtTheLimit) {
    // The sum 4294967294 does not fit in 32 bits, so the count stops at 2147483647 and does not
    // wrap to a negative number.
    Use(files.Write("big.csv", "Id;Copies\na;2147483647\nb;2147483647\n"));
    data.SetFieldRepeat(QStringLiteral("Copies"));
    data.Reset();
    EXPECT_EQ(data.Numlabels(), 2147483647);
}

TEST_F(CsvData, RepeatColumnMissingFromALineFails) {
    Use(files.Write("c.csv", "Id;Copies\na;3\nb\n"));
    // The line "b" has one field, while the repeat column is at position 1. A cell that is not a
    // number counts 1, but a missing cell raises an error, and it does so in Reset and not when
    // the column is chosen.
    data.SetFieldRepeat(QStringLiteral("Copies"));
    EXPECT_THROW(data.Reset(), ERangeError);
}

TEST_F(CsvData, SetPosStaysInsideTheDataLines) {
    struct Case {
        bool header;
        int32_t pos;
        int32_t expectedPos;
    };
    // Three data lines; before each jump the cursor is on the first record.
    const Case cases[] = {{true, 3, 4},  {true, 4, 2},  {true, 0, 2},
                          {false, 3, 3}, {false, 4, 1}, {false, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.header << " " << c.pos);
        Use(files.Write("p.csv", c.header ? "H\nr1\nr2\nr3\n" : "r1\nr2\nr3\n"), c.header);
        data.Reset();
        data.SetPos(c.pos);
        EXPECT_EQ(data.Pos(), c.expectedPos);
        // Taking the header off Pos gives the line's own number: with a header, Pos 4 must hold
        // r3.
        EXPECT_EQ(data.CsvFields().first(),
                  QStringLiteral("r%1").arg(c.expectedPos - (c.header ? 1 : 0)));
    }
}

TEST_F(CsvData, HeaderLineAloneGivesNoLabelsWithoutFailing) {
    owner.Repetition = 2;
    Use(files.Write("h.csv", "Id;Copies\n"));
    // Runs once with labels counted by repetition and once by the repeat column, since neither way
    // may read a record that is not there.
    for (const char* repeat : {"", "Copies"}) {
        SCOPED_TRACE(repeat);
        data.SetFieldRepeat(QString::fromLatin1(repeat));
        EXPECT_NO_THROW(data.Reset());
        EXPECT_EQ(data.Numlabels(), 0);
        EXPECT_FALSE(data.HasData());
        EXPECT_TRUE(data.CsvFields().isEmpty());
        EXPECT_NO_THROW(data.Next());
        EXPECT_NO_THROW(data.First());
        // The column Id exists, but without a current record a binding to it is not valid.
        EXPECT_FALSE(data.IsValidData(TQDXFillType::ftCsv, QStringLiteral("Id")));
    }
}

TEST_F(CsvData, ResetOfAVanishedFileFailsNamingIt) {
    const QString file = files.Write("v.csv", "A\n1\n");
    Use(file);
    data.Reset();
    ASSERT_TRUE(data.HasData());
    QFile::remove(file);
    try {
        // Reset goes back to the file on disk. When that fails, the data found by the earlier
        // Reset must not stay marked as present.
        data.Reset();
        FAIL() << "no error";
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), "File does not exist: " + QDir::toNativeSeparators(file));
    }
    EXPECT_FALSE(data.HasData());
}

// A cell of several lines, as spreadsheets write it, is one field of its record, beside a file
// that holds the same values on single lines.
TEST_F(CsvData, QuotedLineBreaksStayInTheirField) {
    struct Case {
        const char* what;
        const char* text;
        QString note;
    };
    const Case cases[] = {
        {"several lines", "Name;Note;Qty\r\nAnn;\"first\r\nsecond\";3\r\nBob;\"x\ny\";\"4\"\r\n",
         "first\r\nsecond"},
        {"one line", "Name;Note;Qty\r\nAnn;\"first, second\";3\r\nBob;x;\"4\"\r\n",
         "first, second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Use(files.Write("notes.csv", c.text));
        EXPECT_EQ(FieldNames(), QStringList({"Name", "Note", "Qty"}));
        data.SetFieldRepeat(QStringLiteral("Qty"));
        data.Reset();
        // The repeat column gives 3 + 4 = 7, which holds only if the quoted breaks do not start
        // new records.
        EXPECT_EQ(data.Numlabels(), 7);
        EXPECT_EQ(data.DataValue(QStringLiteral("Note")), c.note);
        EXPECT_EQ(data.DataValue(QStringLiteral("Qty")), "3");
        data.SetPos(2);
        EXPECT_EQ(data.Pos(), 3);
        EXPECT_EQ(data.DataValue(QStringLiteral("Name")), "Bob");
        EXPECT_EQ(data.DataValue(QStringLiteral("Qty")), "4");
        // The first text has five physical lines but two data records, so 3 is out of range and
        // the cursor stays on Bob. Counting physical lines would have accepted it.
        data.SetPos(3);
        EXPECT_EQ(data.Pos(), 3);
    }
}

// A header cell of several lines names its column with its line break.
TEST_F(CsvData, HeaderCellOfSeveralLines) {
    Use(files.Write("h.csv", "Code;\"Unit\nprice\"\n1;2\n"));
    EXPECT_EQ(FieldNames(), QStringList({"Code", "Unit\nprice"}));
    data.Reset();
    // The header spans two physical lines, and what follows it is one record.
    EXPECT_EQ(data.Numlabels(), 1);
    EXPECT_EQ(data.DataValue(QStringLiteral("unit\nprice")), "2");
}

TEST_F(CsvData, CheckingTheFileDropsTheCursorRecord) {
    const QString file = files.Write("d.csv", "A\n1\n");
    Use(file);
    data.Reset();
    ASSERT_FALSE(data.CsvFields().isEmpty());
    // After this call CsvFields is empty, so code that reads a field from it has to test for that
    // first.
    data.CheckCsvFields();
    EXPECT_TRUE(data.CsvFields().isEmpty());
}

} // namespace
