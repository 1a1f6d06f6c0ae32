/*
 * Exercises a symbol library as a list in memory, as a byte stream and as a file. FillValves
 * builds four symbols to work on, ValvesFile turns them into bytes, and loading picks symbols by a
 * path made of the library's category and the symbol's own. Successful lookups set the current
 * symbol, and loading by GUID or name copies one symbol from a file into a label. Failed saves and
 * damaged data are tried as well, to see which error is raised and what remains.
 */
#include "label_fixture.h"

#include "runtime/core/binary_reader.h"
#include "runtime/core/errors.h"
#include "runtime/symbols/lib_symbol.h"
#include "runtime/symbols/library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Valves with one symbol of its own and three of sub-categories, the second spelt in lower case.
void FillValves(TQDXLibrary& aLibrary) {
    aLibrary.SetCategory(QStringLiteral("Valves"));
    const std::pair<const char*, const char*> symbols[] = {
        {"Body", ""}, {"Gate1", "Gate"}, {"Gate2", "gate"}, {"Ball1", "Ball"}};
    int n = 0;
    for (const auto& [name, category] : symbols) {
        TQDXLibSymbol* symbol = aLibrary.AddSymbol(
            QString::fromLatin1(name), QString::fromLatin1(category), {}, TQDXUnits::unMM, 0, 0);
        // The number is raised here and reused by Line below, so Body becomes {GUID-1} with a line
        // to (1, 1) and Ball1 becomes {GUID-4}. Fixed GUIDs replace the generated ones so that
        // lookups can name them.
        symbol->SetGuid(QStringLiteral("{GUID-%1}").arg(++n));
        symbol->Line(0, 0, n, n);
    }
}

QByteArray ValvesFile() {
    TQDXLibrary library;
    FillValves(library);
    QByteArray bytes;
    library.SaveToStream(bytes);
    return bytes;
}

QStringList LibNames(const TQDXLibrary& aLibrary) {
    QStringList names;
    for (int32_t i = 1; i <= aLibrary.GetNumSymbols(); ++i)
        names << aLibrary.GetSymbol(i)->Name();
    return names;
}

TEST(Library, WritesTheDistinctCategoryPathsFirst) {
    const QByteArray bytes = ValvesFile();
    TBinaryReader reader(bytes);
    // Four symbols give three paths: Gate and gate count as one, spelt as first met, and Body,
    // which has no sub-category, stands under the library's own path.
    EXPECT_EQ(reader.ReadString(), "Valves\r\nValves/Gate\r\nValves/Ball\r\n");
    EXPECT_EQ(reader.ReadInt32(), 3100);
    EXPECT_EQ(reader.ReadString(), "Valves");
    EXPECT_EQ(reader.ReadInt32(), 4);
}

TEST(Library, LoadsOneCategoryPathIgnoringCaseOrAll) {
    const QByteArray bytes = ValvesFile();
    const std::pair<const char*, QStringList> cases[] = {
        {"valves/GATE", {"Gate1", "Gate2"}},
        {"Valves", {"Body"}},
        {"*", {"Body", "Gate1", "Gate2", "Ball1"}},
        {"", {}},
    };
    // A path must match in full: Valves loads Body but not the symbols of its sub-categories, and
    // an empty path loads none. The library takes over the stored category even then.
    for (const auto& [category, names] : cases) {
        TQDXLibrary library;
        library.LoadFromStream(bytes, QString::fromLatin1(category));
        EXPECT_EQ(LibNames(library), names) << category;
        EXPECT_EQ(library.Category(), "Valves");
    }
    // A second stream appends.
    TQDXLibrary library;
    library.LoadFromStream(bytes, QStringLiteral("Valves"));
    library.LoadFromStream(bytes, QStringLiteral("Valves/Ball"));
    EXPECT_EQ(LibNames(library), QStringList({"Body", "Ball1"}));
}

TEST(Library, AnyVersionLoads) {
    QByteArray bytes = ValvesFile();
    TBinaryReader reader(bytes);
    reader.ReadString();
    const qsizetype at = reader.Position();
    // 3000 is 0x0BB8, so these two bytes become B8 and 0B; the upper two are zero for 3100 as well
    // and can stay.
    bytes[at] = char(3000 & 0xFF);
    bytes[at + 1] = char(3000 >> 8);
    TQDXLibrary library;
    library.LoadFromStream(bytes, QStringLiteral("*"));
    EXPECT_EQ(library.GetNumSymbols(), 4);
}

TEST(Library, AnEmptyLibraryEndsWithItsCategoryAndACountOfZero) {
    TQDXLibrary library;
    library.SetCategory(QStringLiteral("Pumps"));
    QByteArray bytes;
    library.SaveToStream(bytes);
    // The length 10 (one length byte, five letters, four zero bytes) is passed because the text
    // would otherwise end at the first zero.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x05Pumps\0\0\0\0", 10)));
}

TEST(Library, AddSymbolTakesTheInsertPointInItsUnit) {
    TQDXLibrary library;
    TQDXLibSymbol* symbol =
        library.AddSymbol(QStringLiteral(" Yard "), {}, {}, TQDXUnits::unYd, 1, 2);
    EXPECT_EQ(std::pair(symbol->BInsertX(), symbol->BInsertY()), std::pair(914000, 1828000));
    EXPECT_EQ(symbol->Guid().size(), 38);
    EXPECT_TRUE(symbol->Guid().startsWith('{'));
    EXPECT_EQ(library.GetNumSymbols(), 1);
    // Adding does not make the new symbol current; only a lookup that succeeds does so in these
    // tests.
    EXPECT_EQ(library.CurrentSymbol(), nullptr);
    EXPECT_THROW(library.AddSymbol({}, {}, {}, static_cast<TQDXUnits>(42), 0, 0), EQDXError);
    EXPECT_EQ(library.GetNumSymbols(), 1);
}

TEST(Library, LookupsFindTheFirstMatchAndKeepTheCurrentOnAMiss) {
    TQDXLibrary library;
    FillValves(library);
    ASSERT_TRUE(library.FindSymbolByName(QStringLiteral("gate2")));
    EXPECT_EQ(library.CurrentSymbol()->Name(), "Gate2");
    EXPECT_FALSE(library.FindSymbolByName(QStringLiteral("none")));
    EXPECT_EQ(library.CurrentSymbol()->Name(), "Gate2");
    ASSERT_TRUE(library.FindSymbolByGuid(QStringLiteral("{guid-4}")));
    EXPECT_EQ(library.CurrentSymbol()->Name(), "Ball1");
    library.Clear();
    EXPECT_EQ(library.CurrentSymbol(), nullptr);
}

class LibraryFile : public testing::Test {
protected:
    // The file object is destroyed on return, which closes the file, so the bytes are written out
    // before the caller opens the path. EXPECT is used because the ASSERT macros cannot leave a
    // function that returns a value.
    QString Write(const QByteArray& aBytes, const char* aName = "valves.lyp") {
        const QString path = fDir.filePath(QString::fromLatin1(aName));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
        return path;
    }
    // Removed with its contents when the test's fixture is destroyed, so file names may repeat
    // between tests.
    QTemporaryDir fDir;
};

TEST_F(LibraryFile, CopiesTheFirstSymbolOfAGuidIntoTheLabel) {
    TQDXLibrary source;
    FillValves(source);
    // The GUID of Gate1 once more, further on.
    source.GetSymbol(4)->SetGuid(QStringLiteral("{GUID-2}"));
    const QString path = fDir.filePath(QStringLiteral("valves.lyp"));
    source.SaveToFile(path);

    TQDXLibrary library;
    TTestLabel label;
    // The search ignores case and stops at Gate1, though Ball1 now carries the same GUID. The copy
    // goes to the label only; the library that does the search stays empty.
    ASSERT_TRUE(library.LoadSymGuidFromFile(path, QStringLiteral("{guid-2}"), label));
    EXPECT_EQ(library.GetNumSymbols(), 0);
    ASSERT_EQ(label.SymbolCount(), 1);
    EXPECT_EQ(label.GetSymbol(1)->Name(), "Gate1");
    EXPECT_EQ(label.CurrentLibSym(), label.GetSymbol(1));
    // Asked again, the document keeps its one copy.
    EXPECT_TRUE(label.LoadSymbolByGuid(path, QStringLiteral("{GUID-2}")));
    EXPECT_EQ(label.SymbolCount(), 1);
    // Gate2 has a GUID of its own, {GUID-3}, so this adds a second symbol.
    EXPECT_TRUE(label.LoadSymbolByName(path, QStringLiteral("GATE2")));
    EXPECT_EQ(label.SymbolCount(), 2);
    EXPECT_EQ(label.CurrentLibSym()->Name(), "Gate2");
    EXPECT_FALSE(library.LoadSymNameFromFile(path, QStringLiteral("none"), label));

    EXPECT_FALSE(label.LoadSymbolByGuid(fDir.filePath(QStringLiteral("missing.lyp")),
                                        QStringLiteral("{GUID-2}")));
    EXPECT_EQ(library.CategoryList(path), "Valves\r\nValves/Gate\r\nValves/Ball\r\n");
}

TEST_F(LibraryFile, AFailedSaveLeavesTheOldFileAndAReadOnlyFileLoads) {
    const QByteArray old = ValvesFile();
    const QString path = Write(old);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    TQDXLibrary library;
    library.LoadFromFile(path, QStringLiteral("*"));
    EXPECT_EQ(library.GetNumSymbols(), 4);
    EXPECT_EQ(library.CurrentSymbol(), nullptr);

    // A save that cannot complete raises and leaves what was there.
    EXPECT_THROW(library.SaveToFile(fDir.filePath(QStringLiteral("no/such.lyp"))), EWriteError);
    const QString busy = fDir.filePath(QStringLiteral("busy.lyp"));
    // A directory that is not empty cannot be replaced by a file of the same name, so the save has
    // to fail.
    ASSERT_TRUE(QDir().mkpath(busy + QStringLiteral("/kept")));
    EXPECT_THROW(library.SaveToFile(busy), EWriteError);
    EXPECT_TRUE(QFileInfo(busy + QStringLiteral("/kept")).isDir());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    library.SetCategory(QStringLiteral("Other"));
    library.SaveToFile(path);
    TQDXLibrary back;
    // The saved paths follow the new category: Body is now under Other itself and the rest under
    // Other/Gate and Other/Ball, so this loads 1 of the 4.
    back.LoadFromFile(path, QStringLiteral("Other"));
    EXPECT_EQ(back.GetNumSymbols(), 1);
}

TEST(Library, BrokenFilesRaiseTheReadErrorAndKeepWhatWasRead) {
    const QByteArray bytes = ValvesFile();
    // Each cut is shorter than the full data, starting with an empty stream, so at least the last
    // symbol is incomplete and must not be counted.
    for (qsizetype cut = 0; cut < bytes.size(); cut += 7) {
        TQDXLibrary library;
        EXPECT_THROW(library.LoadFromStream(bytes.left(cut), QStringLiteral("*")), EQDXError)
            << cut;
        EXPECT_LT(library.GetNumSymbols(), 4);
    }
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        QByteArray flipped = bytes;
        flipped[at] = char(flipped[at] ^ 0x80);
        TQDXLibrary library;
        // A flipped byte may still load, for example inside a name, so an exception is allowed but
        // not required; one of another type would escape and fail the test. Flipping the low byte
        // of the symbol count turns 4 into 132, and still no more than four symbols may appear.
        try {
            library.LoadFromStream(flipped, QStringLiteral("*"));
        } catch (const EQDXError&) {
        }
        EXPECT_LE(library.GetNumSymbols(), 4);
    }
}

} // namespace
} // namespace qdx::test
