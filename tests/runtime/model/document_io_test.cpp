/*
 * Checks that a label keeps its content through the binary format, the JSON format and files. The
 * tests fill a label, save it, load the result into another label, and compare single values as
 * well as what the copy writes in turn; the second comparison also catches fields that no value
 * check names. Some tests alter the saved form before loading it, with an older version number, an
 * unknown item type or a damaged symbol, to fix how loading reacts. A saved form taken from a
 * label reflects its state at that moment, so the order of saves and changes matters.
 */
#include "document_fixture.h"

#include "runtime/core/binary_reader.h"
#include "runtime/symbols/symbol_fixture.h"
#include "support/golden.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

// Gives an empty array when the file cannot be opened, so a missing file fails the comparison with
// real document bytes.
QByteArray ReadFile(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Uses the program's own writer, so the byte order is that of the stream: 3000 is 0x0BB8 and
// becomes B8 0B 00 00.
QByteArray Int32Bytes(int32_t aValue) {
    QByteArray bytes;
    TBinaryWriter(bytes).WriteInt32(aValue);
    return bytes;
}

TEST(DocumentBinary, EmptyLabellingDocumentMatchesTheGoldenFile) {
    const QString golden = QStringLiteral("golden/empty_label.eti");
    TTestLabel label;
    const QByteArray bytes = DocumentBytes(label);
    ExpectGolden(golden, bytes);
    // When golden files are being regenerated the stored file comes from this very run, so the
    // checks below are left to a normal run.
    if (RegeneratingGoldens()) GTEST_SKIP() << "golden file written";
    // From here on the stored bytes are examined rather than the fresh ones, so the checks pin the
    // format on disk.
    const QByteArray expected = ReadGolden(golden);
    ASSERT_FALSE(expected.isEmpty());
    // Version 3100, labelling mode, millimetres, no quarter turn.
    EXPECT_EQ(ToHex(expected.left(12)), "1C 0C 00 00 00 00 00 00 00 00 00 00");
    // No dimension style in labelling mode, no counter, no symbol, no item.
    EXPECT_EQ(ToHex(expected.right(16)), ToHex(QByteArray(16, '\0')));

    // Read into a label that held a document, it writes the same bytes again.
    TCsvFile csv;
    TTestLabel other;
    FillDocument(other, TQDXEditorMode::emDrawing, csv.Path());
    // The label was filled in drawing mode, with extra layers, styles, counters and items. Loading
    // has to replace them: anything left over would show in the bytes written next.
    other.LoadFromStream(expected);
    EXPECT_EQ(ToHex(DocumentBytes(other)), ToHex(expected));
}

struct TModeCase {
    TQDXEditorMode Mode;
    TQDXUnits Units;
    // The number of styles a loaded copy must have: 1 in labelling mode, where the label keeps its
    // own, and 3 in drawing mode, one built in plus the two that were added.
    int32_t DimStyles;
};

class DocumentRoundTrip : public testing::TestWithParam<TModeCase> {
protected:
    void SetUp() override {
        FillDocument(fSource, GetParam().Mode, fCsv.Path());
        // The fill function sets neither units nor angle, so they are set here. The quarter turn
        // differs from ag0, the angle that a stream without one gives.
        fSource.SetUnitsField(GetParam().Units);
        fSource.SetAngleField(TQDXAngle::ag90);
    }

    // Shared by both formats. A failing ASSERT leaves this function but not the test that called
    // it, so that test still runs its remaining checks.
    void ExpectContent(const TTestLabel& aLabel) const {
        EXPECT_EQ(aLabel.EditorMode(), GetParam().Mode);
        EXPECT_EQ(aLabel.Units(), GetParam().Units);
        EXPECT_EQ(aLabel.Angle(), TQDXAngle::ag90);
        EXPECT_EQ(aLabel.LayersCount(), 3);
        EXPECT_EQ(aLabel.GetLayer(2)->Name(), "Marks");
        EXPECT_EQ(aLabel.DimStylesCount(), GetParam().DimStyles);
        EXPECT_EQ(aLabel.CounterCount(), 2);
        EXPECT_EQ(aLabel.SymbolCount(), 1);
        ASSERT_EQ(aLabel.ItemsCount(), 5);
        // Compares pointers within the loaded label: the item has to refer to the copy's own layer
        // 2, not merely to a layer of the same name.
        EXPECT_EQ(aLabel.GetItem(1)->Layer(), aLabel.GetLayer(2));
        EXPECT_EQ(aLabel.GetItem(2)->ItemType(), TQDXItemType::itPoint);
        const auto* line = dynamic_cast<const TQDXBaseLine*>(aLabel.GetItem(4));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->LineType(), TQDLineType::ii11);
        // Points are numbered from 1, so this is the end of the line drawn from 0, 0 to 50000,
        // 30000.
        EXPECT_EQ(line->GetPoint(2).bX(), 50000);
        const auto* rectangle = dynamic_cast<const TQDXBaseRectangle*>(aLabel.GetItem(5));
        ASSERT_NE(rectangle, nullptr);
        EXPECT_EQ(rectangle->GetBaseRadio(), 1500);
        EXPECT_EQ(rectangle->GetBackColor(), 0xFFFFEE00u);
        EXPECT_EQ(aLabel.PrintInfo()->Repetition(), 3);
        EXPECT_EQ(aLabel.Data()->CsvFileName(), fCsv.Path());
        EXPECT_EQ(aLabel.Data()->NumListVal(),
                  GetParam().Mode == TQDXEditorMode::emLabelling ? 1 : 0);
        // A load must not look like editing: the label ends up unmodified, out of its reading
        // state, with undo switched on again and nothing to undo.
        EXPECT_FALSE(aLabel.Modified());
        EXPECT_FALSE(aLabel.HasState(TQDXLabelState::lsReading));
        EXPECT_TRUE(aLabel.Options().Contains(TQDXLabelOption::loUndoRedo));
        EXPECT_TRUE(aLabel.IsUndoEmpty());
    }

    // Declared before the label, so it is destroyed after it and the CSV file exists for the
    // label's whole life.
    TCsvFile fCsv;
    TPartLabel fSource;
};

TEST_P(DocumentRoundTrip, Binary) {
    const QByteArray bytes = DocumentBytes(fSource);
    TPartLabel copy;
    copy.LoadFromStream(bytes);
    ExpectContent(copy);
    EXPECT_EQ(copy.ReadedVersion(), 3100);
    // Saving the copy again covers fields that the content check does not name. Comparing hex text
    // makes a difference readable in the failure message.
    EXPECT_EQ(ToHex(DocumentBytes(copy)), ToHex(bytes));
}

// Takes the longer way through text, not just the tree, so writing, parsing and loading are
// covered together. The label count and the orientation are checked here on top of the shared
// content.
TEST_P(DocumentRoundTrip, Json) {
    const TJsonObject json = fSource.GetJson();
    TPartLabel copy;
    copy.LoadFromJsonText(fSource.GetJsonUtf8(false));
    ExpectContent(copy);
    EXPECT_EQ(copy.PrintInfo()->NumLabs(), 12);
    EXPECT_EQ(copy.PrintInfo()->Orientation(), TPrinterOrientation::poLandscape);
    // Both trees are compared as indented text, so a failure shows the differing lines and a
    // changed member order counts as a difference.
    EXPECT_EQ(copy.GetJson().dump(2), json.dump(2));
    // The compact text is the same document.
    EXPECT_EQ(TJsonObject::parse(fSource.GetJsonString(true).toStdString()), json);
}

TEST_P(DocumentRoundTrip, FileTextIsTheWholeTreeSerialisedWithOrWithoutItems) {
    TPartLabel empty;
    // The empty label covers the case with no items to write, where the hand-written text must
    // still close the list as the serialiser does.
    for (const TPartLabel* label : {&fSource, &empty}) {
        const TJsonObject json = label->GetJson();
        // The flag selects the compact form: false matches dump(2), indented by two spaces, and
        // true matches dump() on a single line.
        EXPECT_EQ(label->GetJsonUtf8(false).toStdString(), json.dump(2));
        EXPECT_EQ(label->GetJsonUtf8(true).toStdString(), json.dump());
    }
}

// A document large enough that its text outgrows every buffer many times: the text written item
// by item into a growing buffer is still the whole tree's.
TEST(DocumentJsonText, LargeDocumentIsTheWholeTreeSerialised) {
    TTestLabel label;
    // Alternates 10000 lines with 10000 rectangles. The coordinates grow with the index from one
    // digit to five, so the records differ in length and buffer limits fall at varying places
    // within them.
    for (int i = 0; i < 20000; ++i) {
        if (i % 2 == 0)
            label.AddBaseLine(i, 0, i + 800, 600);
        else
            label.AddBaseRectangle(0, i, 800, i + 600);
    }
    const TJsonObject json = label.GetJson();
    EXPECT_EQ(label.GetJsonUtf8(false).toStdString(), json.dump(2));
    EXPECT_EQ(label.GetJsonUtf8(true).toStdString(), json.dump());
}

// Saves write into the buffer of the save before once nobody holds its text: a text still held
// keeps its bytes while the next save, of this or another label, writes a different one.
TEST(DocumentJsonText, HeldTextStaysWhileLaterSavesReuseTheBuffer) {
    TTestLabel label;
    label.AddBaseLine(0, 0, 800, 600);
    TTestLabel other;
    other.AddBaseRectangle(0, 0, 900, 700);
    // A std::string of its own, independent of the shared buffer, so it can serve as the reference
    // for the held text later.
    const std::string first = label.GetJson().dump(2);
    const QByteArray held = label.GetJsonUtf8(false);
    // The document has to change here. With the same content, a save that overwrote the held text
    // would write identical bytes and go unnoticed.
    label.AddBaseRectangle(100, 100, 400, 400);
    const std::string second = label.GetJson().dump(2);
    // The texts returned in the loop are temporaries, released at the end of their statement, so
    // later saves can reuse their buffer. Repeating the round also covers saves that start from a
    // reused buffer, while the held text stays in use throughout.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(label.GetJsonUtf8(false).toStdString(), second);
        EXPECT_EQ(other.GetJsonUtf8(true).toStdString(), other.GetJson().dump());
        EXPECT_EQ(held.toStdString(), first);
    }
}

// The two cases also differ in units, so a reader that falls back to one fixed unit fails in one
// of them.
INSTANTIATE_TEST_SUITE_P(Modes, DocumentRoundTrip,
                         testing::Values(TModeCase{TQDXEditorMode::emLabelling, TQDXUnits::unMM, 1},
                                         TModeCase{TQDXEditorMode::emDrawing, TQDXUnits::unCM, 3}),
                         [](const auto& aInfo) {
                             // The returned word becomes the end of the test name, as in
                             // Binary/Drawing, so it has to be unique and free of spaces.
                             return aInfo.param.Mode == TQDXEditorMode::emDrawing ? "Drawing"
                                                                                  : "Labelling";
                         });

TEST(DocumentJson, TopLevelMembersInOrder) {
    // The members that come first in every mode. Styles, when present, stand between the layers
    // and the counters, so a labelling document has 13 members and a drawing 14.
    const std::vector<std::string> head{"Version",  "EditorMode",  "Units",    "Angle",
                                        "Measures", "BackSurface", "Settings", "PrintInfo",
                                        "Data",     "Symbols",     "Layers"};
    for (TQDXEditorMode mode : {TQDXEditorMode::emLabelling, TQDXEditorMode::emFlowChart,
                                TQDXEditorMode::emDrawing, TQDXEditorMode::emInteractive}) {
        TTestLabel label;
        label.SetEditorModeField(mode);
        const TJsonObject json = label.GetJson();
        std::vector<std::string> expected = head;
        if (mode == TQDXEditorMode::emDrawing || mode == TQDXEditorMode::emInteractive)
            expected.push_back("DimStyles");
        expected.push_back("Counters");
        expected.push_back("Items");
        // Compares names in sequence, so a moved member fails just as a missing one does. The mode
        // is printed as a number to tell the four passes apart.
        EXPECT_EQ(MemberNames(json), expected) << static_cast<int>(mode);
        EXPECT_EQ(json["Version"], 3100);
        // Empty lists are still written as arrays rather than left out, so a reader can rely on
        // the members being there.
        EXPECT_TRUE(json["Symbols"].is_array() && json["Symbols"].empty());
        EXPECT_TRUE(json["Counters"].is_array() && json["Counters"].empty());
        EXPECT_TRUE(json["Items"].is_array() && json["Items"].empty());
    }
}

// Global because Qt takes a plain function pointer as its handler, which cannot carry state of its
// own.
QStringList gQtMessages;

void RecordQtMessage(QtMsgType, const QMessageLogContext&, const QString& aText) {
    gQtMessages.append(aText);
}

// A host without an application object (a tool, a benchmark) loads documents, pictures named or
// not, without a word from Qt; a relative image folder is then taken from the working folder.
TEST(DocumentLoad, WithoutAnApplicationObjectPrintsNothing) {
    // The test is meaningful only without an application object, so it stops here if the test
    // program has created one.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    TCsvFile csv;
    TTestLabel source;
    FillDocument(source, TQDXEditorMode::emLabelling, csv.Path());
    source.SetImageFolder(QStringLiteral("images"));
    TJsonObject named = source.GetJson();
    // The picture name is put into the JSON tree by hand, and the test creates no such file. The
    // label loaded from it then supplies a binary document that names the picture too.
    named["BackSurface"]["FileNameImg"] = "absent.png";
    TTestLabel withName;
    withName.SetImageFolder(QStringLiteral("images"));
    withName.LoadFromJson(named);
    ASSERT_EQ(withName.BackSurf()->FileImage(), "absent.png");
    // Both arrays use the same index: 0 is the document without a picture name, 1 the one with it.
    const QByteArray binaries[] = {DocumentBytes(source), DocumentBytes(withName)};
    const TJsonObject texts[] = {source.GetJson(), named};

    TTestLabel loaded;
    loaded.SetImageFolder(QStringLiteral("images"));
    gQtMessages.clear();
    // The handler is in place during the loads alone, so messages from the preparation do not
    // count. The previous one is put back before the checks, whose own output must not pass
    // through it.
    const QtMessageHandler previous = qInstallMessageHandler(&RecordQtMessage);
    for (int i = 0; i < 2; ++i) {
        loaded.LoadFromStream(binaries[i]);
        loaded.LoadFromJson(texts[i]);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(gQtMessages, QStringList());
    // The document loaded last was the one at index 1, so its picture name must be what remains.
    EXPECT_EQ(loaded.BackSurf()->FileImage(), "absent.png");
    EXPECT_EQ(QDir(loaded.GetAbsoluteImagePath()).absolutePath(),
              QDir::current().absoluteFilePath(QStringLiteral("images")));
}

// A stream of a version before 3100 has no angle; the JSON document's "Angle" is ignored.
TEST(DocumentVersions, BeforeThe3100AngleIsReadAsNoTurn) {
    TTestLabel source;
    // A turn other than zero, so an angle that slipped through from the saved document would be
    // visible.
    source.SetAngleField(TQDXAngle::ag270);
    source.AddBasePoint(3000, 4000);
    const QByteArray bytes = DocumentBytes(source);
    // Builds the older layout from the new one: version 3000 replaces the first four bytes, bytes
    // 4 to 7 stay, and bytes 8 to 11, which hold the angle, are cut out.
    const QByteArray old = Int32Bytes(3000) + bytes.mid(4, 4) + bytes.mid(12);

    TTestLabel binary;
    binary.LoadFromStream(old);
    EXPECT_EQ(binary.ReadedVersion(), 3000);
    EXPECT_EQ(binary.Angle(), TQDXAngle::ag0);
    ASSERT_EQ(binary.ItemsCount(), 1);
    // If the reader still expected an angle, what follows would be shifted by four bytes. The
    // right coordinate shows that it stayed in step.
    EXPECT_EQ(binary.GetItem(1)->GetPoint(1).bX(), 3000);

    TJsonObject json = source.GetJson();
    json["Version"] = 3000;
    TTestLabel fromJson;
    fromJson.LoadFromJson(json);
    EXPECT_EQ(fromJson.ReadedVersion(), 3000);
    EXPECT_EQ(fromJson.Angle(), TQDXAngle::ag0);

    // Without the member the version counts as 0. The same label reported 3000 just before, so the
    // value must come from this load.
    json.erase("Version");
    fromJson.LoadFromJson(json);
    EXPECT_EQ(fromJson.ReadedVersion(), 0);
}

TEST(DocumentBinary, LabellingKeepsItsFirstStyleAndDrawingReadsItsOwn) {
    TTestLabel labelling;
    // A name that labelling mode does not save. The stream holds a style count of 0, and the label
    // that reads it shows its own Default instead of Mine.
    labelling.GetDimStyle(1)->SetName(QStringLiteral("Mine"));
    const QByteArray bytes = DocumentBytes(labelling);
    // Dimension style, counter, symbol and item counts close the document.
    EXPECT_EQ(ToHex(bytes.right(16)), ToHex(QByteArray(16, '\0')));
    TTestLabel read;
    read.LoadFromStream(bytes);
    ASSERT_EQ(read.DimStylesCount(), 1);
    EXPECT_EQ(read.GetDimStyle(1)->Name(), "Default");

    TCsvFile csv;
    TTestLabel drawing;
    FillDocument(drawing, TQDXEditorMode::emDrawing, csv.Path());
    TTestLabel target;
    target.LoadFromStream(DocumentBytes(drawing));
    // The target had one style before the load. Three afterwards, beginning with Plain, means they
    // were replaced and not appended, which would give four.
    ASSERT_EQ(target.DimStylesCount(), 3);
    EXPECT_EQ(target.GetDimStyle(1)->Name(), "Plain");
    EXPECT_EQ(target.GetDimStyle(3)->Name(), "Small");
}

TEST(DocumentSymbols, BinarySaveDropsUnusedSymbolsButTheFirstJsonKeepsThem) {
    TTestLabel label;
    AddTestSymbol(label, QStringLiteral("{A}"));
    AddTestSymbol(label, QStringLiteral("{B}"));
    // The tree has to be taken before the binary save, while the label still has both symbols. The
    // count after it shows that writing JSON leaves the label as it was.
    const TJsonObject json = label.GetJson();
    EXPECT_EQ(label.SymbolCount(), 2);
    ASSERT_EQ(json["Symbols"].size(), 2u);
    EXPECT_EQ(json["Symbols"][1]["ID"], "{B}");

    TTestLabel fromJson;
    fromJson.LoadFromJson(json);
    EXPECT_EQ(fromJson.SymbolCount(), 2);

    // Saving to binary changes the label being saved: its count falls from 2 to 1, so {B} is gone
    // from memory as well as from the stream.
    const QByteArray bytes = DocumentBytes(label);
    EXPECT_EQ(label.SymbolCount(), 1);
    TTestLabel fromBinary;
    fromBinary.LoadFromStream(bytes);
    ASSERT_EQ(fromBinary.SymbolCount(), 1);
    EXPECT_EQ(fromBinary.GetSymbol(1)->Guid(), "{A}");
}

TEST(DocumentSymbols, DefinitionThatDoesNotParseIsLeftOutAndReported) {
    TTestLabel label;
    TJsonObject json = label.GetJson();
    TQDXLibSymbol symbol;
    symbol.SetGuid(QStringLiteral("{A}"));
    // Gives the symbol one element, so that the intact definition has a Def list and removing it
    // makes the difference.
    symbol.Circle(0, 0, 1);
    const TJsonObject good = symbol.WriteJson();
    TJsonObject noElements = good;
    noElements.erase("Def");
    // The damaged definition stands between two identical good ones. One symbol results, so
    // loading goes on past the damage and the repeated GUID adds no second symbol. The single
    // warning belongs to the missing list; the repetition is not reported.
    json["Symbols"] = {good, noElements, good};
    label.LoadFromJson(json);
    ASSERT_EQ(label.SymbolCount(), 1);
    EXPECT_EQ(label.GetSymbol(1)->Guid(), "{A}");
    ASSERT_EQ(label.LoadWarnings().size(), 1);
    EXPECT_EQ(label.LoadWarnings().front(), "Def list not defined");
}

TEST(DocumentSymbols, DefinitionsKeepEveryElementInBothFormats) {
    TTestLabel label;
    label.AddSymbol(test::EveryKindSymbol().release(), true);
    // The record is taken from the label before it is saved and serves as the reference for both
    // formats, so they are also held to the same result.
    const QByteArray record = test::RecordOf(*label.GetSymbol(1));

    TTestLabel fromJson;
    fromJson.LoadFromJson(label.GetJson());
    ASSERT_EQ(fromJson.SymbolCount(), 1);
    EXPECT_EQ(test::RecordOf(*fromJson.GetSymbol(1)), record);

    TTestLabel fromBinary;
    fromBinary.LoadFromStream(DocumentBytes(label));
    ASSERT_EQ(fromBinary.SymbolCount(), 1);
    EXPECT_EQ(test::RecordOf(*fromBinary.GetSymbol(1)), record);
}

// A label whose items keep the version their readers were handed.
class TVersionLabel : public TTestLabel {
public:
    class TItem : public TTestItem {
    public:
        explicit TItem(TQDXBaseLabel* aOwner) : TTestItem(aOwner, TQDXItemType::itText) {}
        // The base class does the actual reading; the override then keeps the version it was
        // given. The binary reader below follows the same pattern.
        void ReadJson(int32_t aVersion, const TJsonObject& aJson) override {
            TTestItem::ReadJson(aVersion, aJson);
            fVersion = aVersion;
        }
        void ReadData(int32_t aVersion, TBinaryReader& aReader, TQDXReadType aType) override {
            TTestItem::ReadData(aVersion, aReader, aType);
            fVersion = aVersion;
        }
        // Starts at -1, which is no version used here, so an item whose reader was not called
        // cannot pass by chance.
        int32_t fVersion = -1;
    };
    // Loading asks the label for its items through this method, which is how the recording type
    // gets into a loaded document. Other types give null.
    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool) override {
        return aType == TQDXItemType::itText ? new TItem(this) : nullptr;
    }
};

TEST(DocumentVersions, ItemReadersGetTheDocumentsVersion) {
    TVersionLabel source;
    // The item enters itself in the label passed as its owner, so the pointer need not be kept.
    new TVersionLabel::TItem(&source);
    TJsonObject json = source.GetJson();
    QByteArray bytes = DocumentBytes(source);
    // One version on either side of 3100, where the angle came in. The binary bytes are not
    // altered, so that format is checked with 3100 alone.
    for (int32_t version : {3100, 2900}) {
        json["Version"] = version;
        TVersionLabel fromJson;
        fromJson.LoadFromJson(json);
        EXPECT_EQ(dynamic_cast<TVersionLabel::TItem*>(fromJson.GetItem(1))->fVersion, version);
    }
    TVersionLabel fromBinary;
    fromBinary.LoadFromStream(bytes);
    EXPECT_EQ(dynamic_cast<TVersionLabel::TItem*>(fromBinary.GetItem(1))->fVersion, 3100);
}

TEST(DocumentJson, UnknownItemKindsAreSkipped) {
    TTestLabel source;
    source.AddBasePoint(1000, 1000);
    TJsonObject json = source.GetJson();
    // These entries have a type and nothing else. Neither 99 nor 0 yields an item, so the count
    // stays at the one real point and the load still completes.
    json["Items"].push_back({{"Type", 99}});
    json["Items"].push_back({{"Type", 0}});
    TTestLabel label;
    label.LoadFromJson(json);
    EXPECT_EQ(label.ItemsCount(), 1);
}

class DocumentFiles : public testing::Test {
protected:
    void SetUp() override {
        FillDocument(fSource, TQDXEditorMode::emLabelling, fCsv.Path());
        // Both files go into the CSV object's temporary folder and disappear with it.
        fSource.SaveToFile(Path("doc.eti"), TQDXExt::lfBin);
        fSource.SaveToFile(Path("doc.json"), TQDXExt::lfJSON);
    }
    QString Path(const char* aName) const { return QDir(fCsv.Folder()).filePath(aName); }

    TCsvFile fCsv;
    TTestLabel fSource;
};

TEST_F(DocumentFiles, SavingClearsModifiedAndBothFormatsLoad) {
    // Filling the label changed it, and the saves in SetUp came afterwards, so the flag must be
    // clear by now.
    EXPECT_FALSE(fSource.Modified());
    EXPECT_EQ(ReadFile(Path("doc.eti")), DocumentBytes(fSource));
    const QByteArray text = ReadFile(Path("doc.json"));
    // The text must start with the JSON itself, without a UTF-8 byte order mark.
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(TJsonObject::parse(text.toStdString()), fSource.GetJson());
    for (const char* name : {"doc.eti", "doc.json"}) {
        TTestLabel label;
        label.LoadFromFile(Path(name));
        EXPECT_EQ(label.ItemsCount(), 5) << name;
        EXPECT_EQ(label.LayersCount(), 3) << name;
    }
}

TEST_F(DocumentFiles, OnlyTheExactExtensionsLoad) {
    for (const char* name : {"doc.ETI", "doc.Json", "doc.txt", "doc"}) {
        // The content is a valid binary document, so a refusal can come only from the name. Where
        // file names ignore case, doc.ETI already exists and the copy does nothing, yet the name
        // passed to the load is still the inexact one.
        QFile::copy(Path("doc.eti"), Path(name));
        TTestLabel label;
        // A point serves as a marker: after the refused load it must still be there, along with
        // the single layer of a new label.
        label.AddBasePoint(5, 5);
        EXPECT_FALSE(label.LoadDocumentFile(Path(name))) << name;
        EXPECT_EQ(label.ItemsCount(), 1) << name;
        EXPECT_EQ(label.LayersCount(), 1) << name;
    }
}

TEST_F(DocumentFiles, MissingFileRaisesAndKeepsTheDocument) {
    TTestLabel label;
    label.AddBasePoint(5, 5);
    // Here a failure is an exception, unlike the false returned for a wrong extension. The point
    // must survive it, so the old content may not be cleared before the file has been opened.
    EXPECT_THROW(label.LoadFromFile(Path("missing.eti")), EReadError);
    EXPECT_EQ(label.ItemsCount(), 1);
}

} // namespace
} // namespace qdx::test
