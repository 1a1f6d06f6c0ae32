// Loads that fail leave the document they were given as it was: its content, its selection,
// its undo history and its options.

#include "document_fixture.h"

#include "runtime/core/json_parse.h"
#include "runtime/model/undo.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace qdx::test {
namespace {

// How the label shows its selection: each selected item and link with its state, each grip with
// its item, and the guide lines.
std::vector<std::string> SelectionLook(const TQDXBaseLabel& aLabel) {
    // Turns the selection into lines of text so that two states can be compared with one check and
    // a difference can be read in the failure message. Items appear by InID and not by address;
    // ExpectUnchanged compares the selected object separately.
    std::vector<std::string> look;
    const auto named = [](const char* aWhat, const TQDXBaseItem* aItem) {
        return std::string(aWhat) + " " + std::to_string(aItem->InID()) + " " +
               std::to_string(Ord(aItem->State()));
    };
    for (int32_t i = 1; i <= aLabel.GetSelectionCount(); ++i)
        look.push_back(named("selected", aLabel.GetSelection(i)));
    for (int32_t i = 1; i <= aLabel.GetLinksCount(); ++i)
        look.push_back(named("link", aLabel.GetLink(i)));
    for (int32_t i = 1; i <= aLabel.GetSelPointCount(); ++i) {
        // A grip is recorded with its kind and its X1 and Y1, so a grip restored on the right item
        // but in the wrong place still counts as a difference.
        const TQDSelectionValue grip = aLabel.GetSelPoint(i);
        look.push_back(named("grip", grip.Item) + " " + std::to_string(Ord(grip.SelType)) + " " +
                       std::to_string(grip.X1) + " " + std::to_string(grip.Y1));
    }
    for (int32_t i = 1; i <= aLabel.NumRefLines(); ++i)
        look.push_back("guide " + std::to_string(aLabel.GetRefLine(i).bX2()) + " " +
                       std::to_string(aLabel.GetRefLine(i).bY2()));
    return look;
}

// A labelling document with a selection, shown with its grips, attached link and guide lines, and
// an undo history to lose.
class DocumentFailure : public testing::Test {
protected:
    void SetUp() override {
        FillDocument(fLabel, TQDXEditorMode::emLabelling, fCsv.Path());
        // Makes the one undo step that UndoStillReachesTheRestoredItems takes back later; the
        // colour set here is also the one Redo must bring back.
        fLabel.GetItem(1)->SetColor(0xFF00AA00);
        fLabel.SetSelection(fLabel.GetItem(2), TQDXItemState::isSelected);
        // The links and guide lines have to be filled before SelectionLook is taken, as the
        // snapshot records only what the label holds at that moment.
        fLabel.FillLinkList();
        fLabel.FillRefLines();
        fLook = SelectionLook(fLabel);
        // The snapshots come after the last change to fLabel. Any edit added below this point
        // would make ExpectUnchanged report a difference that no load caused.
        fBefore = DocumentBytes(fLabel);
        fJsonBefore = fLabel.GetJson().dump();
        fModified = fLabel.Modified();
        // Without this, an undo history that was empty from the start would only show up later as
        // a failure of the loads.
        ASSERT_FALSE(fLabel.IsUndoEmpty());

        // A different, real document to damage.
        FillDocument(fOther, TQDXEditorMode::emDrawing, fCsv.Path());
        // An extra base point and the other editor mode set this document apart from fLabel, so
        // content that leaks in from a failed load changes the saved bytes.
        fOther.AddBasePoint(7000, 8000);
        // Still a complete document at this point, in spite of the name: the tests cut or alter
        // copies of it, and one loads it whole to see a load succeed.
        fDamaged = DocumentBytes(fOther);
    }

    // Compares everything a failed load must give back: both saved forms, the modified mark, the
    // selection with its look, and an undo history that is not empty. The text passed in names the
    // failing case in each message.
    void ExpectUnchanged(const std::string& aWhat) {
        SCOPED_TRACE(aWhat);
        EXPECT_EQ(DocumentBytes(fLabel), fBefore);
        EXPECT_EQ(fLabel.GetJson().dump(), fJsonBefore);
        EXPECT_EQ(fLabel.Modified(), fModified);
        // A load that stops halfway must also take back its own working state: neither reading nor
        // updating may stay set, and undo has to be switched on, or later edits would go
        // unrecorded.
        EXPECT_FALSE(fLabel.HasState(TQDXLabelState::lsReading));
        EXPECT_FALSE(fLabel.HasState(TQDXLabelState::lsUpdating));
        EXPECT_TRUE(fLabel.Options().Contains(TQDXLabelOption::loUndoRedo));
        // Guards the next line, which fetches the first selected item. That item is compared by
        // address, so an equal copy put in its place would not pass.
        ASSERT_EQ(fLabel.SelectionCount(), 1);
        EXPECT_EQ(fLabel.GetSelection(1), fLabel.GetItem(2));
        EXPECT_EQ(SelectionLook(fLabel), fLook);
        EXPECT_FALSE(fLabel.IsUndoEmpty());
    }

    // Declared before the labels, so it is destroyed after them and the file outlives the
    // documents that were filled from its path.
    TCsvFile fCsv;
    TTestLabel fLabel;
    TTestLabel fOther;
    QByteArray fBefore;
    std::vector<std::string> fLook;
    std::string fJsonBefore;
    bool fModified = false;
    QByteArray fDamaged;
};

TEST_F(DocumentFailure, EveryShortStreamRaisesAndLeavesTheDocument) {
    // Runs from the empty stream to one byte short of the whole, so every field is cut at each of
    // its bytes. The complete length is left out because it would load.
    for (qsizetype length = 0; length < fDamaged.size(); ++length) {
        EXPECT_THROW(fLabel.LoadFromStream(fDamaged.left(length)), EReadError) << length;
        // Saving the document twice over for each length would be slow, so the full comparison
        // runs at every 97th length and at the last. Damage done in between remains and shows at
        // the next comparison.
        if (length % 97 == 0 || length + 1 == fDamaged.size())
            ExpectUnchanged("prefix of " + std::to_string(length) + " bytes");
    }
    ExpectUnchanged("after every prefix");
}

// A view that notes whether the label was being read when it heard a change.
class TReadWatch : public TRecorder {
public:
    // Keeps a reference to the label it watches, so the label has to outlive it. In the test below
    // the label belongs to the fixture and does.
    TReadWatch(const TQDXBaseLabel& aLabel, TQDDestUpdate aKind)
        : TRecorder(aKind), fLabel(aLabel) {}
    void UpdateCtrl(TQDChange aChange, const TQDChangeValue& aValue) override {
        TRecorder::UpdateCtrl(aChange, aValue);
        // Once set, the flag stays set, so a single change heard during a read is enough, and one
        // check after several loads covers them all. The base class is called first so that Codes
        // and Count keep working.
        fDuringRead = fDuringRead || fLabel.HasState(TQDXLabelState::lsReading);
    }
    const TQDXBaseLabel& fLabel;
    bool fDuringRead = false;
};

// The views hear nothing of a load that fails but a repaint, binary or JSON: they show the
// document as before. One that succeeds tells them what it sent, once it has ended.
TEST_F(DocumentFailure, TheViewsHearOfALoadOnlyOnceItHasSucceeded) {
    TReadWatch editor(fLabel, TQDDestUpdate::duEditor);
    fLabel.Attach(&editor);
    const QByteArray json = fOther.GetJsonUtf8(false);
    // The binary stream and the JSON text are cut in half, and the text also loses just its last
    // character. That last case fails only after all the members have been seen, the latest point
    // at which news could have slipped out.
    for (const auto& load : std::vector<std::function<void()>>{
             [&] { fLabel.LoadFromStream(fDamaged.left(fDamaged.size() / 2)); },
             [&] { fLabel.LoadFromJsonText(json.left(json.size() / 2)); },
             [&] { fLabel.LoadFromJsonText(json.left(json.size() - 1)); }}) {
        editor.fGot.clear();
        EXPECT_THROW(load(), EReadError);
        // The expected list is as long as the one received and holds nothing but repaints, so any
        // number of them passes, none included, while any other change fails.
        EXPECT_EQ(editor.Codes(),
                  std::vector<TQDChange>(editor.Codes().size(), TQDChange::chPaint));
        ExpectUnchanged("failed");
    }
    editor.fGot.clear();
    fLabel.LoadFromStream(fDamaged);
    // Covers the failed loads above as well, since the flag is never put back.
    EXPECT_FALSE(editor.fDuringRead);
    EXPECT_GE(editor.Count(TQDChange::chClearSelect), 1);
    EXPECT_GE(editor.Count(TQDChange::chUnits), 1);
    EXPECT_EQ(fLabel.GetSelectionCount(), 0);
    // The view is a local object and the label lives on in the fixture, so it must be detached
    // before the test returns.
    fLabel.Detach(&editor);
}

TEST_F(DocumentFailure, UndoStillReachesTheRestoredItems) {
    EXPECT_THROW(fLabel.LoadFromStream(fDamaged.left(fDamaged.size() / 2)), EReadError);
    fLabel.Undo();
    // This is the colour item 1 had before SetUp changed it. Undo has to reach the item that is in
    // the document now; if the failed load had left a copy there, the step would act on another
    // object.
    EXPECT_EQ(fLabel.GetItem(1)->GetColor(), 0xFFAA0000u);
    fLabel.Redo();
    EXPECT_EQ(fLabel.GetItem(1)->GetColor(), 0xFF00AA00u);
}

TEST_F(DocumentFailure, RandomBitFlipsNeverCrashAndFailuresChangeNothing) {
    // A fixed seed, and a generator whose sequence the C++ standard defines, give the same flips
    // in every run, so a round number from a failure message can be repeated.
    std::mt19937 random(20261214);
    int failures = 0;
    for (int round = 0; round < 1500; ++round) {
        QByteArray bytes = fDamaged;
        // One to four flips for each round. Each picks a byte and then one of its eight bits, and
        // inverts it with an exclusive or.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            const auto at = static_cast<qsizetype>(random() % static_cast<uint32_t>(bytes.size()));
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
        }
        // A new label for each round, because many damaged streams still load, for example when a
        // flip only alters a coordinate, and would replace the content the next round compares
        // with.
        TTestLabel label;
        label.AddBasePoint(1, 2);
        const QByteArray own = DocumentBytes(label);
        try {
            label.LoadFromStream(bytes);
            // Whatever loaded can be written again.
            (void)DocumentBytes(label);
        } catch (const EReadError&) {
            // EReadError is the only refusal accepted: any other exception passes this handler and
            // fails the test.
            ++failures;
            ASSERT_EQ(DocumentBytes(label), own) << "round " << round;
        }
    }
    // The flips hit counts, kinds and enumerations often enough to be refused.
    EXPECT_GT(failures, 100);
}

// Make takes the bytes of a good document and returns a damaged copy. It is a plain function
// pointer, so the lambdas in the table cannot capture anything and get all they need through the
// argument.
struct TBadCase {
    const char* Name;
    QByteArray (*Make)(const QByteArray& aGood);
};

// Overwrites four bytes with a number, low byte first as the streams store it: 1000000 is
// 0x000F4240 and becomes 40 42 0F 00. The array comes in by value, so the caller's stays as it is.
// The position must leave four bytes before the end.
QByteArray WithInt32(QByteArray aBytes, qsizetype aAt, int32_t aValue) {
    for (int i = 0; i < 4; ++i)
        aBytes[aAt + i] = static_cast<char>((static_cast<uint32_t>(aValue) >> (8 * i)) & 0xFF);
    return aBytes;
}

TEST_F(DocumentFailure, DamagedBinaryDocumentsAreRefused) {
    // The empty labelling document ends with the counts of styles, counters, symbols and items.
    TTestLabel empty;
    const QByteArray good = DocumentBytes(empty);
    // With no items, the item count is the last four bytes, hence size - 4. For the unknown type
    // the count becomes 1 and 40 bytes follow whose first four hold 77, so there is data to read
    // and the type itself has to be refused. The mode, the units and the angle sit at the fixed
    // offsets 4, 6 and 8.
    const TBadCase cases[] = {
        {"negative item count", [](const QByteArray& g) { return WithInt32(g, g.size() - 4, -1); }},
        {"item count beyond the bytes",
         [](const QByteArray& g) { return WithInt32(g, g.size() - 4, 1000000); }},
        {"unknown item type",
         [](const QByteArray& g) {
             QByteArray b = WithInt32(g, g.size() - 4, 1);
             return b + WithInt32(QByteArray(40, '\0'), 0, 77);
         }},
        {"editor mode out of range",
         [](const QByteArray& g) {
             QByteArray b = g;
             b[4] = 9;
             return b;
         }},
        {"units out of range",
         [](const QByteArray& g) {
             QByteArray b = g;
             b[6] = 7;
             return b;
         }},
        {"angle out of range", [](const QByteArray& g) { return WithInt32(g, 8, 4); }},
    };
    for (const TBadCase& c : cases) {
        EXPECT_THROW(fLabel.LoadFromStream(c.Make(good)), EReadError) << c.Name;
        ExpectUnchanged(c.Name);
    }
}

TEST_F(DocumentFailure, DocumentWithoutALayerIsRefused) {
    TTestLabel empty;
    QByteArray noLayer;
    TBinaryWriter writer(noLayer);
    // Writes only what precedes the lists, so the counts can be added by hand. Each is a 32-bit
    // zero, and the stream is complete in form; the missing layer is the only thing to object to.
    empty.WriteBaseData(writer);
    // No layer, then no style, counter, symbol or item.
    for (int i = 0; i < 5; ++i)
        writer.WriteInt32(0);
    EXPECT_THROW(fLabel.LoadFromStream(noLayer), EReadError);
    ExpectUnchanged("binary");

    TJsonObject json = empty.GetJson();
    json["Layers"] = TJsonArray::array();
    EXPECT_THROW(fLabel.LoadFromJson(json), EReadError);
    ExpectUnchanged("JSON");
}

// Every layer, style, counter, symbol and item of a document, in order.
std::vector<const void*> DocumentObjects(const TQDXBaseLabel& aLabel) {
    // Collects addresses, not contents, so that comparing two lists tells whether the same objects
    // stand in the same order. Counts and getters alike work from 1.
    std::vector<const void*> objects;
    for (int32_t i = 1; i <= aLabel.LayersCount(); ++i)
        objects.push_back(aLabel.GetLayer(i));
    for (int32_t i = 1; i <= aLabel.DimStylesCount(); ++i)
        objects.push_back(aLabel.GetDimStyle(i));
    for (int32_t i = 1; i <= aLabel.CounterCount(); ++i)
        objects.push_back(aLabel.GetCounter(i));
    for (int32_t i = 1; i <= aLabel.SymbolCount(); ++i)
        objects.push_back(aLabel.GetSymbol(i));
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        objects.push_back(aLabel.GetItem(i));
    return objects;
}

// A failed load gives back the very objects it took away, wherever it failed and whichever
// mode the old and the new document have (a drawing's first style is the document's; a label's
// stays with the label), so that whatever points at them (undo, the selection, the host) holds.
TEST_F(DocumentFailure, FailedLoadsGiveBackTheVeryObjects) {
    TTestLabel labelling;
    FillDocument(labelling, TQDXEditorMode::emLabelling, fCsv.Path());
    const QByteArray labellingBytes = DocumentBytes(labelling);
    // A drawing that fails at its last item, after everything else was read.
    TJsonObject damagedJson = fOther.GetJson();
    // The type is a text where a number is needed. Being the last item, it is reached only after
    // the layers, styles, symbols and other items have been read, when there is the most to undo.
    damagedJson["Items"].push_back({{"Type", "Line"}});
    for (const TQDXEditorMode mode : {TQDXEditorMode::emLabelling, TQDXEditorMode::emDrawing}) {
        TTestLabel label;
        FillDocument(label, mode, fCsv.Path());
        label.SetSelection(label.GetItem(3), TQDXItemState::isSelected);
        // Saving first: it drops the symbol no item places.
        const QByteArray bytes = DocumentBytes(label);
        // Taken after the save above; otherwise the list would contain the symbol which that save
        // drops, and the comparison would fail without any load being at fault.
        const std::vector<const void*> objects = DocumentObjects(label);
        const TQDXBaseLibSymbol* current = label.CurrentLibSym();
        // Two streams of a drawing and two of a labelling document, cut early and late, so both
        // label modes meet a new document of their own mode and of the other. They fail one after
        // another on the same label, so what one failure restores must withstand the next.
        const QList<QByteArray> failing = {
            fDamaged.left(fDamaged.size() / 3), fDamaged.left(fDamaged.size() - 1),
            labellingBytes.left(labellingBytes.size() / 2), labellingBytes.left(40)};
        for (qsizetype i = 0; i < failing.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "mode " << Ord(mode) << ", stream " << i);
            EXPECT_THROW(label.LoadFromStream(failing[i]), EReadError);
            EXPECT_EQ(DocumentObjects(label), objects);
            EXPECT_EQ(DocumentBytes(label), bytes);
            EXPECT_EQ(label.CurrentLibSym(), current);
            ASSERT_EQ(label.SelectionCount(), 1);
            EXPECT_EQ(label.GetSelection(1), label.GetItem(3));
        }
        EXPECT_THROW(label.LoadFromJson(damagedJson), EReadError);
        EXPECT_EQ(DocumentObjects(label), objects);
        // An array in place of the document object: refused for its form, and again with nothing
        // taken away.
        EXPECT_THROW(label.LoadFromJson(TJsonArray::array()), EReadError);
        EXPECT_EQ(DocumentObjects(label), objects);
        EXPECT_EQ(DocumentBytes(label), bytes);
    }
}

TEST_F(DocumentFailure, DrawingWithoutStylesGetsAFirstStyle) {
    TTestLabel drawing;
    drawing.SetEditorModeField(TQDXEditorMode::emDrawing);
    TJsonObject json = drawing.GetJson();
    // An empty list of styles is not an error, unlike an empty list of layers: the load succeeds
    // and the label ends up with one style.
    json["DimStyles"] = TJsonArray::array();
    TTestLabel label;
    label.LoadFromJson(json);
    EXPECT_EQ(label.DimStylesCount(), 1);
}

TEST_F(DocumentFailure, BadJsonIsRefused) {
    const TJsonObject good = fOther.GetJson();
    struct TJsonCase {
        const char* Name;
        std::string Text;
    };
    // Copies the good document and replaces a single member, so each such case has exactly one
    // thing wrong with it.
    auto with = [&](const char* aMember, const TJsonObject& aValue) {
        TJsonObject json = good;
        json[aMember] = aValue;
        return json.dump();
    };
    std::string cut = good.dump();
    cut.resize(cut.size() / 2);
    // One member nested 100,000 deep, about 200 KB.
    std::string deep = good.dump();
    // Inserted before the closing brace, so the text remains well formed and only its depth can be
    // the reason for refusing it. A reader that went down one call for each bracket could run out
    // of stack here.
    deep.insert(deep.size() - 1,
                ",\"Deep\":" + std::string(100000, '[') + std::string(100000, ']'));
    const TJsonCase cases[] = {
        {"not JSON", "{\"Version\": 3100,"},
        {"cut in half", cut},
        {"nested too deep", deep},
        {"an array", "[1, 2]"},
        {"layers not an array", with("Layers", 5)},
        {"layer not an object", with("Layers", TJsonArray::array({1}))},
        {"measures not an object", with("Measures", "wide")},
        {"editor mode out of range", with("EditorMode", 4)},
        {"units of the wrong type", with("Units", "mm")},
        {"item without a numeric type", with("Items", TJsonArray::array({{{"Type", "Line"}}}))},
    };
    // Errors of the JSON parser and errors of content must both arrive as EReadError, the one type
    // callers have to handle.
    for (const TJsonCase& c : cases) {
        EXPECT_THROW(fLabel.LoadFromJsonText(QByteArray::fromStdString(c.Text)), EReadError)
            << c.Name;
        ExpectUnchanged(c.Name);
    }
}

// The text reader reads the items one at a time after the rest of the document; what it makes
// of any text, loaded or refused, is what reading the whole tree makes of it.
TEST_F(DocumentFailure, JsonTextReadsItemsAsTheTreeReaderDoes) {
    const TJsonObject good = fOther.GetJson();
    // The cases below alter the items at index 1 and 2, so the good document must have at least
    // three.
    ASSERT_GE(good["Items"].size(), 3u);
    auto withItems = [&](const TJsonArray& aItems) {
        TJsonObject json = good;
        json["Items"] = aItems;
        return json;
    };
    // Adds members as raw text before the closing brace. This is how a member can occur twice,
    // which a tree cannot express because it holds one value for each name.
    auto appended = [](const TJsonObject& aJson, const std::string& aMembers) {
        std::string text = aJson.dump();
        text.insert(text.size() - 1, "," + aMembers);
        return text;
    };
    const std::string items = good["Items"].dump();
    TJsonArray unknownKind = good["Items"];
    unknownKind[1]["Type"] = 127;
    TJsonArray badMidway = good["Items"];
    // Index 2 is refused after two items have been read, so the text reader must drop items it has
    // already built.
    badMidway[2]["Type"] = "Line";
    TJsonArray deepItem = good["Items"];
    deepItem[1]["Deep"] = TJsonArray::array();
    std::string deep = withItems(deepItem).dump();
    const std::string nest = "\"Deep\":[]";
    // The tree gets an empty array as a marker, and the marker is then replaced in the text by 300
    // nested brackets, so the depth lies inside one item and not in the document around it.
    deep.replace(deep.find(nest), nest.size(),
                 "\"Deep\":" + std::string(300, '[') + std::string(300, ']'));
    TJsonArray withNumber = good["Items"];
    withNumber.push_back(3);
    TJsonArray nested = TJsonArray::array({good["Items"]});
    TJsonObject numberItems = good;
    numberItems["Items"] = 5;
    TJsonObject itemsInAMember = withItems(TJsonArray::array());
    // The real list of items is empty and a full one sits inside another member. A reader that
    // looked for the name at any depth would load items that do not belong to the document.
    itemsInAMember["Extra"] = {{"Items", good["Items"]}};
    // These texts are where reading items separately could differ from reading a tree: items
    // repeated, of the wrong type, nested, damaged midway, or followed by more text. In the case
    // with an object, 9 is the length of the replaced text "Items":5 with its quotes.
    const std::pair<const char*, std::string> cases[] = {
        {"as saved", good.dump()},
        {"items twice, the last empty", appended(good, "\"Items\":[]")},
        {"items twice, the first a number", appended(numberItems, "\"Items\":" + items)},
        {"items twice, the last a number", appended(good, "\"Items\":7")},
        {"items null", withItems(nullptr).dump()},
        {"items an object", numberItems.dump().replace(numberItems.dump().find("\"Items\":5"), 9,
                                                       "\"Items\":{\"Items\":" + items + "}")},
        {"a number among the items", withItems(withNumber).dump()},
        {"the items in an inner array", withItems(nested).dump()},
        {"an item of an unknown kind", withItems(unknownKind).dump()},
        {"an item refused midway", withItems(badMidway).dump()},
        {"an item nested too deep", deep},
        {"items inside another member", itemsInAMember.dump()},
        {"a member after the items", appended(good, "\"Extra\":1")},
        {"no JSON after the items", good.dump() + "x"},
        {"an item refused midway, no JSON after", withItems(badMidway).dump() + "]"},
    };
    // An empty Error means that the load went through. The bytes and warnings are filled in either
    // way, so refused loads are compared as closely as successful ones.
    struct TOutcome {
        QString Error;
        QByteArray Bytes;
        QStringList Warnings;
    };
    auto outcome = [](const std::function<void(TTestLabel&)>& aLoad) {
        TTestLabel label;
        // What a load keeps of the warnings of the one before depends on how far it got.
        label.AddLoadWarning(QStringLiteral("from the load before"));
        TOutcome result;
        try {
            aLoad(label);
        } catch (const EReadError& e) {
            result.Error = e.Text();
        }
        result.Bytes = DocumentBytes(label);
        result.Warnings = label.LoadWarnings();
        return result;
    };
    // Both lambdas below capture these names. They are ordinary references, since structured
    // bindings cannot be captured by a lambda before C++20.
    for (const auto& entry : cases) {
        const auto& name = entry.first;
        const auto& text = entry.second;
        SCOPED_TRACE(name);
        const TOutcome fromText = outcome(
            [&](TTestLabel& aLabel) { aLabel.LoadFromJsonText(QByteArray::fromStdString(text)); });
        const TOutcome fromTree = outcome([&](TTestLabel& aLabel) {
            TJsonObject tree;
            try {
                // Parses the whole text first. The parser's exception is wrapped with the wording
                // of the text reader, because the two messages are compared as they stand; a
                // change of wording there has to be repeated here.
                tree = ParseJsonText(text.data(), text.size());
            } catch (const nlohmann::json::exception& e) {
                throw EReadError(QStringLiteral("Invalid JSON document: %1").arg(e.what()));
            }
            aLabel.LoadFromJson(tree);
        });
        EXPECT_EQ(fromText.Error, fromTree.Error);
        EXPECT_EQ(fromText.Bytes, fromTree.Bytes);
        EXPECT_EQ(fromText.Warnings, fromTree.Warnings);
        // Only refused texts are tried on the filled document. One that loads would replace it,
        // and every later ExpectUnchanged would fail.
        if (!fromText.Error.isEmpty()) {
            EXPECT_THROW(fLabel.LoadFromJsonText(QByteArray::fromStdString(text)), EReadError);
            ExpectUnchanged(name);
        }
    }
}

TEST_F(DocumentFailure, JsonTextCutAtEveryLengthNeverLoadsHalf) {
    const std::string text = fOther.GetJson().dump();
    // Starts with the empty text and stays below the full length, so no cut is a complete
    // document. Steps of 7 keep the number of loads down while the cuts still fall at varied
    // places within names, numbers and brackets.
    for (size_t length = 0; length < text.size(); length += 7) {
        EXPECT_THROW(fLabel.LoadFromJsonText(QByteArray::fromStdString(text.substr(0, length))),
                     EReadError)
            << length;
    }
    // One comparison at the end is enough, because nothing between the cuts puts the document
    // back: a change made by any of them would still be there.
    ExpectUnchanged("after every cut");
}

} // namespace
} // namespace qdx::test
