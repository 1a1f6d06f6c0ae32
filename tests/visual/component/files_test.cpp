/*
 * Saves labels as binary or JSON, loads them back and compares the result with what was there
 * before. The fixture gives each test a temporary folder and a label with three items, and Items()
 * flattens a label into plain numbers so that two labels can be compared with one equality check.
 * Some tests pass through a byte stream, others through files whose extension picks the reader.
 * The failure tests take a snapshot first and then check that a refused load or save left the
 * items, the old file and the modified flag alone.
 */
#include "runtime/core/binary_writer.h"
#include "runtime/core/errors.h"
#include "runtime/symbols/lib_symbol.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/line.h"
#include "visual/renderers/point.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace qdx::vcl {
namespace {

// What a load must bring back: each item's kind and points, in order.
std::vector<std::vector<int64_t>> Items(const TQDXBaseLabel& aLabel) {
    std::vector<std::vector<int64_t>> items;
    for (int32_t i = 1; i <= aLabel.GetItemsCount(); ++i) {
        const TQDXBaseItem* item = aLabel.GetItem(i);
        // The kind comes first and the coordinates follow, so the line from (0, 0) to (10000,
        // 5000) gives {kind, 0, 0, 10000, 5000}. Items and points are both counted from 1.
        std::vector<int64_t> values{static_cast<int64_t>(item->ItemType())};
        for (int32_t p = 1; p <= item->NumPoints(); ++p) {
            values.push_back(item->GetPoint(p).bX());
            values.push_back(item->GetPoint(p).bY());
        }
        items.push_back(values);
    }
    return items;
}

// The tests rely on the order line, point, line: GetItem(2) is the point.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fLabel.AddBaseLine(0, 0, 10000, 5000);
        fLabel.AddBasePoint(3000, 4000);
        fLabel.AddBaseLine(-200, 7, 1, 2);
    }

    QString Path(const QString& aName) const { return fDir.filePath(aName); }

    // A file that cannot be opened reads as empty, so callers that need it to exist must check for
    // that.
    static QByteArray ReadFile(const QString& aPath) {
        QFile file(aPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // ASSERT_TRUE returns from the function it stands in, which must therefore be void; a failure
    // here ends the helper, not the calling test.
    static void WriteFile(const QString& aPath, const QByteArray& aBytes) {
        QFile file(aPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
    }

    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
};

TEST_F(FilesTest, StreamLoadsBackTheSameSymbolsAndItems) {
    auto symbol = TQDXLibSymbol::AddSymbol(QStringLiteral("Mark"), QStringLiteral("Tests"),
                                           QString(), TQDXUnits::unMM, 0, 0);
    symbol->Line(0, 0, 5, 5);
    // The Guid is read now because release() below empties the pointer and hands the symbol to the
    // label.
    const QString guid = symbol->Guid();
    fLabel.AddSymbol(symbol.release(), false);
    QByteArray stream;
    fLabel.SaveToStream(stream);

    TQDXLabelVCL copy;
    copy.LoadFromStream(stream);
    ASSERT_EQ(copy.GetSymbolCount(), 1);
    EXPECT_EQ(copy.GetSymbol(1)->Guid(), guid);
    EXPECT_EQ(copy.GetSymbol(1)->Name(), QStringLiteral("Mark"));
    EXPECT_EQ(Items(copy), Items(fLabel));
    // Items() compares only kind numbers and points; the casts check that the loaded objects are
    // of the drawing classes too.
    EXPECT_NE(dynamic_cast<TQDXLine*>(copy.GetItem(1)), nullptr);
    EXPECT_NE(dynamic_cast<TQDXPoint*>(copy.GetItem(2)), nullptr);
}

TEST_F(FilesTest, JsonIsIndentedUtf8WithoutAByteOrderMark) {
    fLabel.GetItem(2)->SetID(QStringLiteral("Größe"));
    fLabel.SaveToFile(Path("a.json"), TQDXExt::lfJSON);
    const QByteArray bytes = ReadFile(Path("a.json"));
    // The very first byte must be the brace, which rules out a byte order mark, and the two spaces
    // show the indentation.
    EXPECT_TRUE(bytes.startsWith("{\n  \"")) << bytes.left(20).toStdString();
    EXPECT_TRUE(bytes.contains("\"Größe\""));

    TQDXLabelVCL copy;
    copy.LoadFromFile(Path("a.json"));
    EXPECT_EQ(Items(copy), Items(fLabel));
    EXPECT_EQ(copy.GetItem(2)->GetID(), QStringLiteral("Größe"));
}

TEST_F(FilesTest, JsonTypeNumbersAreMaskedAndUnknownOnesSkipped) {
    TJsonObject document = fLabel.GetJson();
    // This is a copy, so it outlives the replacement of the array below.
    TJsonObject point = document["Items"][1];
    document["Items"] = TJsonObject::array();
    // 129 is 128 + 1 and loads as kind 1, the point, once the high bit is masked off. 0 and 30
    // name no kind and are dropped, which leaves two items of the four.
    for (int type : {0, 129, 30, 1}) {
        point["Type"] = type;
        document["Items"].push_back(point);
    }
    WriteFile(Path("b.json"), QByteArray::fromStdString(document.dump()));
    fLabel.LoadFromFile(Path("b.json"));
    ASSERT_EQ(fLabel.GetItemsCount(), 2);
    EXPECT_NE(dynamic_cast<TQDXPoint*>(fLabel.GetItem(1)), nullptr);
    EXPECT_NE(dynamic_cast<TQDXPoint*>(fLabel.GetItem(2)), nullptr);
}

TEST_F(FilesTest, TheExtensionChoosesTheFormatAsWritten) {
    TQDXLabelVCL saved;
    saved.AddBasePoint(1, 1);
    saved.SaveToFile(Path("doc.eti"), TQDXExt::lfBin);
    saved.SaveToFile(Path("doc.json"), TQDXExt::lfJSON);
    // A load that recognises the extension brings the single point of saved; one that does not
    // leaves the label's own three items, equal to those of fLabel.
    const auto loaded = Items(saved), kept = Items(fLabel);
    struct TCase {
        const char* name;
        const char* from;
        std::vector<std::vector<int64_t>> items;
    };
    // Each source is a valid document, so only the new name decides. Capitals are not recognised,
    // and in a.eti.json the last extension counts.
    const TCase cases[] = {
        {"a.ETI", "doc.eti", kept},         {"a.Json", "doc.json", kept},
        {"a.eti.json", "doc.json", loaded}, {"a.eti", "doc.eti", loaded},
        {"a.txt", "doc.json", kept},
    };
    for (const TCase& c : cases) {
        TQDXLabelVCL label;
        label.AddBaseLine(0, 0, 10000, 5000);
        label.AddBasePoint(3000, 4000);
        label.AddBaseLine(-200, 7, 1, 2);
        // QFile::copy does not overwrite, and where file names ignore case a.eti is the a.ETI of
        // an earlier round.
        QFile::remove(Path(c.name));
        ASSERT_TRUE(QFile::copy(Path(c.from), Path(c.name)));
        label.LoadFromFile(Path(c.name));
        EXPECT_EQ(Items(label), c.items) << c.name;
    }
}

TEST_F(FilesTest, AnUnknownKindInABinaryDocumentFailsTheWholeLoad) {
    TQDXLabelVCL empty;
    QByteArray stream;
    empty.SaveToStream(stream);
    // The stream ends with the item count: one record of kind 30, as long as the smallest
    // record, follows in its place.
    stream.chop(4);
    TBinaryWriter writer(stream);
    writer.WriteInt32(1);
    writer.WriteInt32(30);
    // The padding gives the record a plausible length, so that the error is about the kind, whose
    // number the message must contain.
    stream.append(QByteArray(40, '\0'));

    const auto before = Items(fLabel);
    try {
        fLabel.LoadFromStream(stream);
        ADD_FAILURE() << "loaded";
    } catch (const EReadError& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("30"))) << e.what();
    }
    EXPECT_EQ(Items(fLabel), before);
}

TEST_F(FilesTest, SavingAndLoadingClearTheModifiedFlag) {
    const std::pair<const char*, TQDXExt> formats[] = {{"m.eti", TQDXExt::lfBin},
                                                       {"m.json", TQDXExt::lfJSON}};
    for (const auto& [name, format] : formats) {
        // Adding the format's number gives each round a different colour, so the second round
        // makes a real change after the first save cleared the flag.
        fLabel.GetItem(1)->SetColor(0xFF00FF00u + static_cast<uint32_t>(format));
        ASSERT_TRUE(fLabel.Modified()) << name;
        fLabel.SaveToFile(Path(name), format);
        EXPECT_FALSE(fLabel.Modified()) << name;

        TQDXLabelVCL loaded;
        // The added point sets the flag beforehand; otherwise a load that never touched it would
        // pass as well.
        loaded.AddBasePoint(0, 0);
        ASSERT_TRUE(loaded.Modified()) << name;
        loaded.LoadFromFile(Path(name));
        EXPECT_FALSE(loaded.Modified()) << name;
    }
}

// A temporary file beside a name of the longest length cannot be made: the save fails before
// the old file is touched.
TEST_F(FilesTest, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    // 251 letters and the 4 characters of the extension make 255, the usual limit for a file name,
    // so a longer name beside it is impossible.
    const QString name = Path(QString(255 - 4, QLatin1Char('n')) + QStringLiteral(".eti"));
    fLabel.SaveToFile(name, TQDXExt::lfBin);
    const QByteArray old = ReadFile(name);
    ASSERT_FALSE(old.isEmpty());

    fLabel.AddBasePoint(5, 5);
    ASSERT_TRUE(fLabel.Modified());
    EXPECT_THROW(fLabel.SaveToFile(name, TQDXExt::lfBin), EWriteError);
    EXPECT_EQ(ReadFile(name), old);
    EXPECT_TRUE(fLabel.Modified());
    // A single entry means that the failed save left no partial file behind.
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace qdx::vcl
