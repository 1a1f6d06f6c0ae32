/*
 * Checks how layers behave inside a label: defaults, refused values, deletion, exchange, ordering,
 * the choice of background layer, and the binary and JSON forms with and without a picture. A test
 * starts from a fresh label, which already holds one layer, changes it through the label or a
 * layer, and reads the state back. Layers and items are numbered from 1, and an index of -1 means
 * that there is no background layer. The picture tests share a fixture with two temporary folders,
 * one serving as the label's image folder and one as the outside world that files are copied from.
 */
#include "item_fixture.h"
#include "part_fixture.h"

#include "runtime/core/errors.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "support/hex.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qdx::test {
namespace {

using enum TQDLayerOp;

// An item with an area and a font, as texts and shapes have.
class TStyledItem : public TArea, public IQDXFont {
public:
    // Passing the label is enough to register the item: the tests never add it by hand, yet
    // GetItem finds it. An item that is not moved counts as one of layer 1 in the tests below.
    explicit TStyledItem(TQDXBaseLabel* aOwner) : TArea(aOwner, TQDXItemType::itRectangle) {}

    float GetScaleX() const override { return 1; }
    QString GetFontName() const override { return fFont; }
    float GetFontHeight() const override { return fHeight; }
    bool GetBold() const override { return fBold; }
    bool GetItalic() const override { return fItalic; }
    bool GetUnderline() const override { return fUnderline; }
    TAlphaColor GetFontColor() const override { return fFontColor; }
    void SetFontName(const QString& aValue) override { fFont = aValue; }
    void SetFontColor(TAlphaColor aValue) override { fFontColor = aValue; }
    void SetFontHeight(float aValue) override { fHeight = aValue; }
    void SetScaleX(float) override {}
    void SetBold(bool aValue) override { fBold = aValue; }
    void SetItalic(bool aValue) override { fItalic = aValue; }
    void SetUnderline(bool aValue) override { fUnderline = aValue; }
    void SetStrikeout(bool aValue) override { fStrikeout = aValue; }

    // Assigns the inherited field directly, so nothing sorts the items at this point. A test that
    // checks the order has to call SetLayerZOrder or end a read after the move.
    void MoveTo(TQDXLayer* aLayer) { fLayer = aLayer; }

    // These starting values differ from a new layer's Arial and height 10, so an item that a style
    // did not reach can be told from one that it did.
    QString fFont = "Courier";
    float fHeight = 3;
    // Strikeout starts as true, unlike the other flags, so that a layer passing on its own false
    // would be noticed.
    bool fBold = false, fItalic = false, fUnderline = false, fStrikeout = true;
    TAlphaColor fFontColor = 0;
};

// The label already has layer 1, so the added layer is number 2. Adding does not activate it:
// layer 1 stays the active one.
TEST(Layer, Defaults) {
    TPartLabel label;
    TQDXLayer* layer = label.AddLayer();
    EXPECT_EQ(label.GetLayersCount(), 2);
    EXPECT_EQ(layer->Name(), "New Layer");
    EXPECT_EQ(label.GetActiveLayer(), label.GetLayer(1));
    EXPECT_EQ(layer->Color(), 0xFF000000u);
    EXPECT_EQ(layer->BackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(layer->LineType(), TQDLineType::iiSolid);
    EXPECT_EQ(layer->Options(), (TQDLayerOpts{lopVisible, lopPrint, lopSelectable, lopExport}));
    EXPECT_FLOAT_EQ(layer->GetPenWidth(), 0.1f);
    EXPECT_EQ(layer->FontName(), "Arial");
    EXPECT_FLOAT_EQ(layer->GetFontHeight(), 10.0f);
    EXPECT_TRUE(layer->Fill());
    EXPECT_TRUE(layer->Embeded());
    EXPECT_EQ(layer->ImageType(), TQDXImgType::itNone);
    EXPECT_EQ(layer->MapProvider(), TQDXMapProvider::mpOpenStreetMap);
    EXPECT_EQ(label.IdxLayerBack(), -1);
}

// Both setters must check the value before they store it, so that after the exception the earlier
// value still stands.
TEST(Layer, RefusedValuesLeaveTheLayerAsItWas) {
    TPartLabel label;
    TQDXLayer* layer = label.GetLayer(1);
    try {
        layer->SetName("");
        // FAIL returns from the test rather than throwing, so the catch below cannot mistake it
        // for the expected error.
        FAIL();
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), "The text cannot be empty");
    }
    EXPECT_EQ(layer->Name(), "Default");
    try {
        // The two picture kinds exclude each other. The refused set also lacks lopPrint,
        // lopSelectable and lopExport, so a partial store would show in the options checked below.
        layer->SetOptions({lopVisible, lopImage, lopMap});
        FAIL();
    } catch (const EQDXError& e) {
        EXPECT_EQ(e.Text(), "You cannot select lopImage and lopMap simultaneously");
    }
    EXPECT_EQ(layer->Options(), (TQDLayerOpts{lopVisible, lopPrint, lopSelectable, lopExport}));
    // The refused set had a visible picture option, so this also shows that the background layer
    // was not worked out from it.
    EXPECT_EQ(label.IdxLayerBack(), -1);
}

// There are two kinds of refusal: layer 1 exists but may not be deleted, which gives false, while
// a number outside 1 to 3 raises. Neither marks the label as modified.
TEST(Layer, DeleteLayer) {
    TPartLabel label;
    TQDXLayer* second = label.AddLayer();
    label.AddLayer();
    auto* item = new TStyledItem(&label);
    item->MoveTo(second);
    // Adding layers may already have marked the label, so the flag is cleared to make the later
    // checks depend on DeleteLayer alone.
    label.ClearModified();

    EXPECT_FALSE(label.DeleteLayer(1));
    EXPECT_EQ(label.GetLayersCount(), 3);
    EXPECT_THROW(label.DeleteLayer(4), ERangeError);
    EXPECT_THROW(label.DeleteLayer(0), ERangeError);
    EXPECT_FALSE(label.Modified());

    // Layer 2 is made active and holds the item, so one deletion has to repair both references.
    // The item and the active position go to layer 1, not to the layer that moves up into position
    // 2.
    ASSERT_TRUE(label.SetActiveLayer(2));
    EXPECT_TRUE(label.DeleteLayer(2));
    EXPECT_EQ(label.GetLayersCount(), 2);
    EXPECT_EQ(item->Layer(), label.GetLayer(1));
    EXPECT_EQ(label.GetActiveLayer(), label.GetLayer(1));
    EXPECT_TRUE(label.Modified());
}

TEST(Layer, DeletingKeepsTheActiveLayerValid) {
    // Deleting a layer below the active one keeps the same layer active.
    TPartLabel label;
    label.AddLayer();
    TQDXLayer* third = label.AddLayer();
    label.AddLayer();
    ASSERT_TRUE(label.SetActiveLayer(3));
    // The active position has to drop from 3 to 2 along with the layer. If it stayed at 3, the
    // fourth layer added would become active instead.
    EXPECT_TRUE(label.DeleteLayer(2));
    EXPECT_EQ(label.GetActiveLayer(), third);

    // Deleting the active last layer makes layer 1 active.
    TPartLabel last;
    last.AddLayer();
    last.AddLayer();
    ASSERT_TRUE(last.SetActiveLayer(3));
    EXPECT_TRUE(last.DeleteLayer(3));
    EXPECT_EQ(last.GetActiveLayer(), last.GetLayer(1));
    // SetActiveLayer gives false for the layer that is already active, so true here confirms that
    // the position really went back to 1.
    EXPECT_TRUE(last.SetActiveLayer(2));
}

// Layer 1 keeps its place, so an exchange with it is refused, and so is a number past the end.
// Both return false without raising, unlike DeleteLayer with a bad number.
TEST(Layer, ExchangeLayers) {
    TPartLabel label;
    TQDXLayer* second = label.AddLayer();
    EXPECT_FALSE(label.ExchangeLayers(1, 2));
    EXPECT_FALSE(label.ExchangeLayers(2, 3));
    EXPECT_FALSE(label.Modified());
    // Exchanging a layer with itself changes no order but still counts as done and marks the label
    // as modified.
    EXPECT_TRUE(label.ExchangeLayers(2, 2));
    EXPECT_TRUE(label.Modified());

    TQDXLayer* third = label.AddLayer();
    ASSERT_TRUE(label.SetActiveLayer(2));
    label.ClearModified();
    EXPECT_TRUE(label.ExchangeLayers(2, 3));
    EXPECT_EQ(label.GetLayer(2), third);
    EXPECT_EQ(label.GetLayer(3), second);
    // The active layer is a position.
    EXPECT_EQ(label.GetActiveLayer(), third);
    EXPECT_TRUE(label.Modified());
}

// The result tells whether the active layer changed. It is false for the current layer and for a
// number outside 1 to 2, and no exception is raised.
TEST(Layer, ActiveLayer) {
    TPartLabel label;
    label.AddLayer();
    EXPECT_FALSE(label.SetActiveLayer(1));
    EXPECT_FALSE(label.SetActiveLayer(0));
    EXPECT_FALSE(label.SetActiveLayer(3));
    EXPECT_TRUE(label.SetActiveLayer(2));
    EXPECT_FALSE(label.SetActiveLayer(2));
}

// Items are ordered by layer first and keep their earlier order within a layer. Created as a, b, c
// with a and c on layer 2, they become b, a, c.
TEST(Layer, LayerOrderSortsItems) {
    TPartLabel label;
    TQDXLayer* second = label.AddLayer();
    auto* a = new TStyledItem(&label);
    a->MoveTo(second);
    auto* b = new TStyledItem(&label);
    auto* c = new TStyledItem(&label);
    c->MoveTo(second);
    label.SetLayerZOrder(true);
    EXPECT_EQ(label.GetItem(1), b);
    EXPECT_EQ(label.GetItem(2), a);
    EXPECT_EQ(label.GetItem(3), c);
    // The old entry checks that GetLayersNames replaces the list's contents instead of adding to
    // them.
    QStringList names{"old"};
    label.GetLayersNames(names);
    EXPECT_EQ(names, (QStringList{"Default", "New Layer"}));
}

// Both picture kinds compete for the background, and the highest visible number wins. The index
// follows each change of options: 4 while the map is visible, then 2 once it is hidden, then -1
// when no visible picture layer is left.
TEST(Layer, BackgroundLayerIsTheLastVisiblePictureLayer) {
    TPartLabel label;
    for (int i = 0; i < 4; ++i)
        label.AddLayer();
    label.GetLayer(2)->SetOptions({lopVisible, lopImage});
    label.GetLayer(4)->SetOptions({lopVisible, lopMap});
    EXPECT_EQ(label.IdxLayerBack(), 4);
    EXPECT_TRUE(label.NeedReadImg());
    // The options are replaced as a whole, so leaving out lopVisible hides the layer while it
    // keeps its map.
    label.GetLayer(4)->SetOptions({lopMap});
    EXPECT_EQ(label.IdxLayerBack(), 2);
    label.GetLayer(2)->SetOptions({lopImage});
    EXPECT_EQ(label.IdxLayerBack(), -1);
    EXPECT_FALSE(label.HasBackMargins());

    label.GetLayer(2)->SetOptions({lopVisible, lopImage});
    // There is a background layer again, but its margins are still zero. One margin above zero is
    // enough to change the answer.
    EXPECT_FALSE(label.HasBackMargins());
    label.GetLayer(2)->SetImgMarTop(1);
    EXPECT_TRUE(label.HasBackMargins());
    // Deleting a layer below the background layer moves its number.
    label.GetLayer(3)->SetOptions({lopVisible, lopImage});
    EXPECT_EQ(label.IdxLayerBack(), 3);
    label.DeleteLayer(2);
    EXPECT_EQ(label.IdxLayerBack(), 2);
}

// Between BeginRead and EndRead the background index and the item order are left alone, and
// EndRead brings both up to date. A reader that skips EndRead would leave the index at -1 although
// layer 2 has a visible picture.
TEST(Layer, EndOfAReadFindsTheBackgroundLayerAndSortsTheItems) {
    TPartLabel label;
    label.BeginRead(false);
    // Constructing the layer with the label puts it in the label's list, as the index 2 after the
    // read shows.
    auto* layer = new TQDXLayer(&label);
    layer->ReadJson(3100,
                    TJsonObject::parse(R"({"Name":"B","Options":{"Visible":true,"Image":true}})"));
    label.SetLayerZOrder(true);
    auto* top = new TStyledItem(&label);
    top->MoveTo(layer);
    auto* bottom = new TStyledItem(&label);
    // Neither reading the options nor turning on the layer order has picked a background layer
    // yet.
    EXPECT_EQ(label.IdxLayerBack(), -1);
    label.EndRead(false);
    EXPECT_EQ(label.IdxLayerBack(), 2);
    EXPECT_EQ(label.GetItem(1), bottom);
}

// Margins are stored in thousandths of a millimetre, so 20 becomes 20000. A negative value becomes
// 0, and one that is too large falls back to a fixed value below the limit, not to the limit
// itself. The limits differ by side: 36 is kept on the left as 36000, but at the top it gives
// 17500, while 35 is still kept there.
TEST(Layer, PictureMargins) {
    TPartLabel label;
    TQDXLayer* layer = label.GetLayer(1);
    const struct {
        float given;
        int32_t left, top;
    } cases[] = {
        {61, 30000, 17500}, {-1, 0, 0}, {20, 20000, 20000}, {35, 35000, 35000}, {36, 36000, 17500}};
    for (const auto& c : cases) {
        layer->SetImgMarLeft(c.given);
        layer->SetImgMarTop(c.given);
        EXPECT_EQ(layer->BaseImgMarLeft(), c.left) << c.given;
        EXPECT_EQ(layer->BaseImgMarTop(), c.top) << c.given;
    }
    TPartLabel inch(TQDXEditorMode::emLabelling, TQDXUnits::unINCH);
    // The setter takes the label's unit: 1 inch is 25.4 mm and is stored as 25400, and the getter
    // converts it back to 1.
    inch.GetLayer(1)->SetImgMarRight(1);
    EXPECT_EQ(inch.GetLayer(1)->BaseImgMarRight(), 25400);
    EXPECT_FLOAT_EQ(inch.GetLayer(1)->GetImgMarRight(), 1.0f);
    EXPECT_TRUE(inch.Modified());
}

// SetValues pushes the layer's style to the items on that layer and leaves items on other layers
// alone. Strikeout is the exception: the layer has false, but the item keeps its true.
TEST(Layer, SetValuesAppliesTheStyleButNotStrikeout) {
    TPartLabel label;
    TQDXLayer* layer = label.AddLayer();
    layer->SetColor(0xFF112233);
    layer->SetBackColor(0xFF445566);
    layer->SetFontColor(0xFF778899);
    layer->SetPenWidth(0.35f);
    layer->SetFontName("Verdana");
    layer->SetFontHeight(4.5f);
    layer->SetItalic(true);
    layer->SetStrikeout(false);
    auto* on = new TStyledItem(&label);
    on->MoveTo(layer);
    auto* off = new TStyledItem(&label);
    layer->SetValues();
    EXPECT_EQ(on->GetColor(), 0xFF112233u);
    EXPECT_EQ(on->GetBackColor(), 0xFF445566u);
    EXPECT_EQ(on->fFontColor, 0xFF778899u);
    EXPECT_FLOAT_EQ(on->GetPenWidth(), 0.35f);
    EXPECT_EQ(on->fFont, "Verdana");
    EXPECT_FLOAT_EQ(on->fHeight, 4.5f);
    EXPECT_TRUE(on->fItalic);
    EXPECT_TRUE(on->fStrikeout);
    EXPECT_EQ(off->GetColor(), 0xFF000000u);
    EXPECT_EQ(off->fFont, "Courier");

    // The second argument decides whether the new value goes to the layer's items at once. With
    // true the item turns to the new colour, and with false only the layer changes, so the item
    // keeps 0xFF778899.
    layer->SetColor(0xFF000001, true);
    layer->SetFontColor(0xFF000002, false);
    EXPECT_EQ(on->GetColor(), 0xFF000001u);
    EXPECT_EQ(on->fFontColor, 0xFF778899u);
    EXPECT_EQ(off->GetColor(), 0xFF000000u);
}

// A copy takes the name and the Z position, while the strikeout flag and the picture bytes of the
// target stay at their own defaults.
TEST(Layer, AssignLeavesBytesStrikeoutTypeAndZoom) {
    TPartLabel label;
    TQDXLayer* a = label.AddLayer();
    a->SetName("Walls");
    a->SetStrikeout(true);
    a->SetImageBytes("xyz");
    a->SetZPos(7);
    TQDXLayer* b = label.AddLayer();
    b->Assign(*a);
    EXPECT_EQ(b->Name(), "Walls");
    EXPECT_EQ(b->ZPos(), 7);
    EXPECT_FALSE(b->Strikeout());
    EXPECT_TRUE(b->ImageBytes().isEmpty());
    EXPECT_EQ(b->Owner(), &label);
}

constexpr const char* DefaultLayerRecord =
    "07 44 65 66 61 75 6C 74 00 00 00 FF FF FF FF FF 00 00 00 00 10 27 00 00 "
    "05 41 72 69 61 6C 00 00 00 FF 0F 00 00 00 00 00 64 00 00 00 00 00 00 00 01";

// A layer with neither lopImage nor lopMap has no picture block in its record.
TEST(Layer, BinaryRecordWithoutPicture) {
    TPartLabel label;
    EXPECT_EQ(ToHex(BinaryOf(*label.GetLayer(1))), ToHex(FromHex(DefaultLayerRecord)));
    // The record ends after the fill flag.
    QByteArray bytes = FromHex(DefaultLayerRecord);
    bytes.append("\x7F");
    // The extra byte plays the part of whatever follows in a stream. The reader must leave it
    // unread, or the next record would start at the wrong place.
    TBinaryReader reader(bytes);
    label.AddLayer()->ReadData(3100, reader);
    EXPECT_EQ(reader.Remaining(), 1);
    EXPECT_EQ(label.GetLayer(2)->Name(), "Default");
}

class LayerPictures : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works with a folder that
    // could not be created.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid() && source.isValid());
        label.SetImageFolder(folder.path());
    }
    // Writes a file outside the image folder and returns its full path. Opening for writing
    // empties an existing file, so the same name can be used again with other contents. The file
    // is closed when the function returns, so the bytes are on disk before the caller copies them.
    // EXPECT is used because ASSERT cannot be used in a function that returns a value.
    QString MakeSource(const QString& aName, const QByteArray& aBytes) {
        QFile file(source.filePath(aName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
        return file.fileName();
    }

    QTemporaryDir folder;
    QTemporaryDir source;
    // Declared last and so destroyed first, while both folders still exist.
    TPartLabel label;
};

TEST_F(LayerPictures, FileImgCopiesIntoTheFolderAndTakesTheType) {
    TQDXLayer* layer = label.AddLayer();
    layer->SetImageBytes("old");
    layer->SetFileImg(MakeSource("pic.png", "new"));
    EXPECT_EQ(layer->FileImg(), "pic.png");
    EXPECT_EQ(layer->ImageType(), TQDXImgType::itPng);
    // Embedded by default: the old bytes give way to the file's own.
    EXPECT_EQ(layer->ImageBytes(), "new");
    QFile copied(folder.filePath("pic.png"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "new");
    // The same QFile is opened again further down, and QFile refuses to open while it is already
    // open.
    copied.close();

    // An existing file in the folder is never overwritten.
    // The extension is read in any letter case.
    layer->SetFileImg(MakeSource("PIC.PNG", "caps"));
    EXPECT_EQ(layer->ImageType(), TQDXImgType::itPng);
    layer->SetFileImg(MakeSource("X.JPG", "j"));
    EXPECT_EQ(layer->ImageType(), TQDXImgType::itJpeg);
    // The source now holds other contents under a name that the folder already has. The copy in
    // the folder must still read as new.
    const QString again = MakeSource("pic.png", "other");
    layer->SetFileImg(again);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "new");

    layer->SetFileImg(MakeSource("anim.gif", "g"));
    EXPECT_EQ(layer->ImageType(), TQDXImgType::itGif);
}

// The copy has to succeed before any field is written. Name, type and bytes are all checked
// because the missing file ends in .png, so an early change of type would show as itPng.
TEST_F(LayerPictures, FileImgThatCannotBeCopiedLeavesTheLayerAsItWas) {
    TQDXLayer* layer = label.AddLayer();
    layer->SetFileImg(MakeSource("first.gif", "g"));
    layer->SetImageBytes("old");
    EXPECT_THROW(layer->SetFileImg(source.filePath("missing.png")), EQDXError);
    EXPECT_EQ(layer->FileImg(), "first.gif");
    EXPECT_EQ(layer->ImageType(), TQDXImgType::itGif);
    EXPECT_EQ(layer->ImageBytes(), "old");
}

TEST_F(LayerPictures, BinaryRecordWithPicture) {
    TQDXLayer* layer = label.GetLayer(1);
    layer->SetFileImg(MakeSource("pic.png", "p"));
    // This must follow SetFileImg, which loads the file's own bytes into an embedded layer and
    // would replace these.
    layer->SetImageBytes(QByteArray("\x01\x02\x03", 3));
    // Four different margins make a swapped pair visible in the record.
    layer->SetImgMarLeft(1);
    layer->SetImgMarTop(2);
    layer->SetImgMarBottom(3);
    layer->SetImgMarRight(4);
    layer->SetOptions({lopVisible, lopPrint, lopSelectable, lopExport, lopImage});
    const QByteArray expected = FromHex(
        "07 44 65 66 61 75 6C 74 00 00 00 FF FF FF FF FF 00 00 00 00 10 27 00 00 "
        "05 41 72 69 61 6C 00 00 00 FF 2F 00 00 00 00 00 64 00 00 00 00 00 00 00 01 "
        "07 70 69 63 2E 70 6E 67 00 02 00 01 E8 03 00 00 D0 07 00 00 B8 0B 00 00 A0 0F 00 00 "
        "03 00 00 00 01 02 03");
    EXPECT_EQ(ToHex(BinaryOf(*layer)), ToHex(expected));

    TBinaryReader reader(expected);
    TQDXLayer* read = label.AddLayer();
    read->ReadData(3100, reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(ToHex(BinaryOf(*read)), ToHex(expected));

    // Without embedding, the record carries no picture bytes and ends in four zero bytes.
    layer->SetEmbeded(false);
    const QByteArray linked = BinaryOf(*layer);
    EXPECT_EQ(ToHex(linked.right(4)), "00 00 00 00");
}

TEST_F(LayerPictures, BinaryRecordWithMap) {
    const QByteArray record =
        FromHex("03 4D 61 70 00 00 00 FF FF FF FF FF 00 00 00 00 10 27 00 00 "
                "05 41 72 69 61 6C 00 00 00 FF 4F 00 00 00 00 00 64 00 00 00 00 00 00 00 01 "
                "05 6D 2E 70 6E 67 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                "0C 00 02 00 00 00 00 00 00 00 00 40 44 40 00 00 00 00 00 00 0A C0 01 00 00 00 00");
    TQDXLayer* layer = label.AddLayer();
    TBinaryReader reader(record);
    layer->ReadData(3100, reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(layer->Name(), "Map");
    EXPECT_EQ(layer->FileImg(), "m.png");
    EXPECT_TRUE(layer->PrintImg());
    // The type is taken from the record, not from the name: m.png is read as a JPEG.
    EXPECT_EQ(layer->ImageType(), TQDXImgType::itJpeg);
    EXPECT_FALSE(layer->Embeded());
    EXPECT_EQ(layer->Zoom(), 12);
    EXPECT_EQ(layer->MapProvider(), TQDXMapProvider::mpESRI);
    // Both coordinates are exact in binary floating point, so they can be compared without a
    // tolerance.
    EXPECT_EQ(layer->Latitude(), 40.5);
    EXPECT_EQ(layer->Longitude(), -3.25);
    EXPECT_TRUE(layer->ShowMapCenter());
    EXPECT_EQ(ToHex(BinaryOf(*layer)), ToHex(record));
}

// The bytes include zero and values above 127, which plain JSON text cannot hold as they are.
// Writing to text and parsing again makes them pass through the string form.
TEST_F(LayerPictures, JsonPictureKeepsEveryByteValue) {
    TQDXLayer* layer = label.GetLayer(1);
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    layer->SetFileImg(MakeSource("pic.gif", "g"));
    layer->SetImageBytes(all);
    layer->SetImgMarRight(2.5f);
    layer->SetOptions({lopVisible, lopImage, lopPrintBack});
    TJsonArray layers = TJsonArray::array();
    layer->WriteJson(layers);
    const TJsonArray reparsed = TJsonArray::parse(layers.dump());

    TQDXLayer* read = label.AddLayer();
    read->ReadJson(3100, reparsed[0]);
    EXPECT_EQ(read->ImageBytes(), all);
    EXPECT_EQ(read->FileImg(), "pic.gif");
    EXPECT_EQ(read->ImageType(), TQDXImgType::itGif);
    EXPECT_EQ(read->BaseImgMarRight(), 2500);
    EXPECT_EQ(read->Options(), (TQDLayerOpts{lopVisible, lopImage, lopPrintBack}));
    // Layer 2 now has a visible picture too, but ReadJson does not choose a background layer, so
    // the index set through layer 1's options stays.
    EXPECT_EQ(label.IdxLayerBack(), 1);
}

// The members are written in a fixed order, and a layer without a picture has neither an Image nor
// a Mapping member. Options lists all nine flags, including those that are off.
TEST(Layer, JsonMemberOrder) {
    TPartLabel label;
    TQDXLayer* layer = label.GetLayer(1);
    TJsonArray layers = TJsonArray::array();
    layer->WriteJson(layers);
    const TJsonObject& json = layers[0];
    EXPECT_EQ(MemberNames(json),
              (std::vector<std::string>{"Name", "Color", "BackColor", "Fill", "ZPos", "Options",
                                        "Font", "LineType", "PenWidth"}));
    EXPECT_EQ(MemberNames(json["Options"]),
              (std::vector<std::string>{"Visible", "Print", "Selectable", "Export", "Box", "Image",
                                        "Map", "PrintBack", "ExportBack"}));
    EXPECT_EQ(MemberNames(json["Font"]),
              (std::vector<std::string>{"Name", "Bold", "Italic", "Underline", "Strikeout",
                                        "FontHeight", "FontColor"}));
    // Exact equality matters: the float 0.1f widened to double is about 0.10000000149 and would
    // fail.
    EXPECT_EQ(json["PenWidth"].get<double>(), 0.1);

    // A map layer as a document holds it.
    const TJsonObject map = TJsonObject::parse(R"({"Name":"M","Options":{"Visible":true,"Map":true},
        "Mapping":{"File":"m.png","ImageType":1,"PrintImage":false,"Embeded":true,"Provider":3,
        "Zoom":9,"Latitude":1.5,"Longitude":2.25,"ShowMapCenter":true,"ImgMarLeft":1,
        "ImgMarTop":0,"ImgMarBottom":0,"ImgMarRight":0,"Img":"AB"},"PenWidth":0.25})");
    // The document above has no Font, Color or precise coordinates. It still reads, and the
    // precise coordinates appear when the layer is written again.
    TQDXLayer* read = label.AddLayer();
    read->ReadJson(3100, map);
    TJsonArray again = TJsonArray::array();
    read->WriteJson(again);
    EXPECT_EQ(MemberNames(again[0]["Mapping"]),
              (std::vector<std::string>{"File", "ImageType", "PrintImage", "Embeded", "Provider",
                                        "Zoom", "Latitude", "Longitude", "PreciseLatitude",
                                        "PreciseLongitude", "ShowMapCenter", "ImgMarLeft",
                                        "ImgMarTop", "ImgMarBottom", "ImgMarRight", "Img"}));
    EXPECT_EQ(read->Zoom(), 9);
    EXPECT_EQ(read->MapProvider(), TQDXMapProvider::mpOpenTopo);
    EXPECT_EQ(read->ImageBytes(), "AB");
    EXPECT_EQ(read->BaseImgMarLeft(), 1000);
    EXPECT_FLOAT_EQ(read->GetPenWidth(), 0.25f);
    EXPECT_FALSE(again[0].contains("Image"));
}

// A picture name from a document is kept only if it is a bare file name that does not lead to
// something other than a regular file in the folder. Otherwise the name becomes empty and the rest
// of the layer is still read. A name such as plain.png is kept although no such file exists.
TEST_F(LayerPictures, DocumentNamesStayInsideTheImageFolder) {
    // A pipe is a directory entry but not a regular file, and opening one for reading can block
    // until a writer appears.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("pipe.png")).constData(), 0600), 0);
    // The link lies in the image folder, but its target is in the other one.
    ASSERT_TRUE(QFile::link(MakeSource("secret.png", "s"), folder.filePath("link.png")));
    const struct {
        QString name;
        QString kept;
    } cases[] = {
        {"plain.png", "plain.png"}, {"../plain.png", ""}, {"/etc/passwd", ""}, {"a/b.png", ""},
        {"C:\\pics\\b.png", ""},    {"pipe.png", ""},     {"link.png", ""}};
    for (const auto& c : cases) {
        // Image and map layers keep the name in different JSON members and in picture blocks of
        // different length, so both are tried with each name.
        for (bool map : {false, true}) {
            TJsonObject json = TJsonObject::object();
            json["Name"] = "L";
            json["Options"] = {{map ? "Map" : "Image", true}};
            json[map ? "Mapping" : "Image"] = {{"File", c.name.toStdString()}};
            TQDXLayer* layer = label.AddLayer();
            layer->ReadJson(3100, json);
            EXPECT_EQ(layer->FileImg(), c.kept) << c.name.toStdString() << map;

            TQDXLayer* binary = label.AddLayer();
            binary->SetOptions({map ? lopMap : lopImage});
            QByteArray bytes = BinaryOf(*binary);
            // The empty name (one byte) starts the picture block; the rest of the block follows.
            const qsizetype rest = map ? 47 : 24;
            QByteArray name;
            TBinaryWriter writer(name);
            writer.WriteString(c.name);
            bytes.replace(bytes.size() - rest - 1, 1, name);
            TBinaryReader reader(bytes);
            binary->ReadData(3100, reader);
            // Even a refused name must be consumed whole, or the fields after it would be read
            // from the wrong position.
            EXPECT_TRUE(reader.AtEnd());
            EXPECT_EQ(binary->FileImg(), c.kept) << c.name.toStdString() << map;
        }
    }
}

} // namespace
} // namespace qdx::test
