/*
 * Fixes the INI dialect that TIniFile reads and writes. A table of byte strings drives the parsing
 * checks, and the writer is then checked against exact output and by reading its text back.
 * Section names ignore letter case and entry names do not; the reader keeps repeated names, while
 * the writer replaces the value. Bad input raises EReadError, and an entry that cannot be stored
 * raises EWriteError.
 */
#include "runtime/core/errors.h"
#include "runtime/core/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qdx;

namespace {

using TEntries = QList<TIniFile::TEntry>;

// One row of the parsing table; the text in what is printed when the row fails.
struct ParseCase {
    const char* what;
    QByteArray bytes;
    QStringList sections;
    TEntries first; // entries of the first section
};

// Order, duplicates and first spelling all count. In the repeated header row, [a] continues [A],
// so both k entries stay in one list and B remains the second section.
const ParseCase kParse[] = {
    {"plain", "[A]\nk=v\n", {"A"}, {{"k", "v"}}},
    {"byte-order mark and CRLF", "\xEF\xBB\xBF[A]\r\nk=v\r\nm=w", {"A"}, {{"k", "v"}, {"m", "w"}}},
    {"a lone CR ends a line", "[A]\rk=v\rm=w\r\n", {"A"}, {{"k", "v"}, {"m", "w"}}},
    {"first = splits", "[A]\nk=a=b|c\n", {"A"}, {{"k", "a=b|c"}}},
    {"spaces around = are dropped", "[A]\n  k  =  v w  \n", {"A"}, {{"k", "v w"}}},
    {"empty value kept", "[A]\nk=\n", {"A"}, {{"k", ""}}},
    {"comments, blanks, lines without = and empty names skipped",
     "; top\n[A]\n\n; note\njunk\n=v\nk=v\n",
     {"A"},
     {{"k", "v"}}},
    {"lines before the first header ignored", "k=v\n[A]\nm=w\n", {"A"}, {{"m", "w"}}},
    {"repeated header continues the section, any letter case",
     "[A]\nk=1\n[B]\nx=y\n[a]\nk=2\n",
     {"A", "B"},
     {{"k", "1"}, {"k", "2"}}},
    {"UTF-8 text",
     "[A]\nk=N\xC2\xBA \xE2\x82\xAC\n",
     {"A"},
     {{"k", QString::fromUtf8("N\xC2\xBA \xE2\x82\xAC")}}},
    {"empty file", "", {}, {}},
};

TEST(IniFile, ParsesSectionsAndLines) {
    for (const ParseCase& c : kParse) {
        const TIniFile ini = TIniFile::FromUtf8(c.bytes);
        EXPECT_EQ(ini.Sections(), c.sections) << c.what;
        // The empty file yields no section, and first() must not be called on an empty list.
        if (!c.sections.isEmpty()) {
            EXPECT_EQ(ini.SectionValues(c.sections.first()), c.first) << c.what;
        }
    }
}

TEST(IniFile, SectionLookupIgnoresCaseAndMissingSectionIsEmpty) {
    const TIniFile ini = TIniFile::FromUtf8("[Properties]\nk=v\n");
    EXPECT_EQ(ini.SectionValues("properties"), (TEntries{{"k", "v"}}));
    EXPECT_TRUE(ini.SectionValues("Error").isEmpty());
}

TEST(IniFile, RefusesTextThatIsNotUtf8) {
    // C3 opens a two-byte sequence, but 28 is no continuation byte. In the next line E9 opens a
    // three-byte sequence and a plain letter follows.
    EXPECT_THROW(TIniFile::FromUtf8("[A]\nk=\xC3\x28\n"), EReadError);
    EXPECT_THROW(TIniFile::FromUtf8("[A]\nk=\xE9t\xE9\n"), EReadError);
}

TEST(IniFile, LoadOfMissingFileRaises) {
    QTemporaryDir dir;
    EXPECT_THROW(TIniFile::Load(dir.filePath("missing.ini")), EReadError);
    // A directory exists but cannot be read as a file, and it fails like a missing one.
    EXPECT_THROW(TIniFile::Load(dir.path()), EReadError);
}

TEST(IniFile, WriterKeepsOrderReplacesExactNameAndReadsBack) {
    TIniFile ini;
    ini.WriteString("B", "k", "1");
    ini.WriteString("A", "x", "a=b|c");
    ini.WriteString("b", "K", "2"); // another name: letter case counts for names
    ini.WriteString("B", "k", "3");
    // The last write changes k in its old place ahead of K, and the section keeps its first
    // spelling, B.
    EXPECT_EQ(ini.ToUtf8(), QByteArray("[B]\nk=3\nK=2\n\n[A]\nx=a=b|c\n"));

    QTemporaryDir dir;
    const QString file = dir.filePath("out.ini");
    ini.Save(file);
    const TIniFile back = TIniFile::Load(file);
    EXPECT_EQ(back.Sections(), (QStringList{"B", "A"}));
    EXPECT_EQ(back.SectionValues("B"), (TEntries{{"k", "3"}, {"K", "2"}}));
    EXPECT_EQ(back.SectionValues("A"), (TEntries{{"x", "a=b|c"}}));
}

TEST(IniFile, WhatTheReaderLoadsTheWriterWritesBack) {
    // A lone CR has to end a line here. Were it left inside a value, the writer would refuse that
    // value and the copy below would throw.
    for (const char* bytes : {"[A]\nk=one\rm=two\n", "[A]\rk=v\r\r[B]\rx=\r"}) {
        const TIniFile read = TIniFile::FromUtf8(bytes);
        TIniFile written;
        for (const QString& section : read.Sections())
            for (const TIniFile::TEntry& entry : read.SectionValues(section))
                EXPECT_NO_THROW(written.WriteString(section, entry.Name, entry.Value))
                    << entry.Name.toStdString();
        EXPECT_EQ(written.ToUtf8(), read.ToUtf8());
        const TIniFile back = TIniFile::FromUtf8(written.ToUtf8());
        EXPECT_EQ(back.Sections(), read.Sections());
        for (const QString& section : read.Sections())
            EXPECT_EQ(back.SectionValues(section), read.SectionValues(section));
    }
}

TEST(IniFile, WriterRefusesEntriesTheFileCannotHold) {
    // An equals sign would split the name too early on reading, a line break would end the entry,
    // and a blank name is empty once trimmed.
    const std::pair<const char*, const char*> bad[] = {
        {"a=b", "v"}, {"", "v"}, {" ", "v"}, {"a\nb", "v"}, {"k", "line\nbreak"}, {"k", "cr\r"}};
    for (const auto& [name, value] : bad) {
        TIniFile ini;
        EXPECT_THROW(ini.WriteString("A", name, value), EWriteError) << name << "|" << value;
        // Section A did not exist before the refused call, so it must not be left behind empty.
        EXPECT_TRUE(ini.Sections().isEmpty());
    }
}

} // namespace
