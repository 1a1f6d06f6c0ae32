/*
 * Tests the background settings of a label: style, colours, alignment guides and picture name, and
 * their storage in binary and JSON form. The setters apply rules, such as fitting the style to the
 * label shape or limiting a guide, and notify attached views. Reading a stored record skips the
 * shape rule for styles but checks the picture name against the label's image folder. Several
 * tests therefore compare the same setting when set directly and when read from a record.
 */
#include "part_fixture.h"

#include "runtime/model/back_surf.h"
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

TEST(BackSurf, Defaults) {
    TPartLabel label;
    const TQDXBackSurf& b = *label.BackSurf();
    EXPECT_EQ(b.Style(), TQDXBackStyle::biNone);
    EXPECT_EQ(b.Color(), 0xFFFFFFFFu);
    EXPECT_EQ(b.ToColor(), 0xFFFFFFFFu);
    EXPECT_EQ(b.AlignColor(), 0xFFFF0000u);
    EXPECT_TRUE(b.FileImage().isEmpty());
    EXPECT_EQ(b.BaseAlignLeft(), 0);
    EXPECT_FALSE(b.ShowAlign());
    EXPECT_FALSE(b.Print());
    EXPECT_TRUE(b.CreateImage());
}

// One style request: the label shape, the style passed to SetStyle and the style expected
// afterwards.
struct StyleCase {
    TQDXLabelType shape;
    TQDXBackStyle given;
    TQDXBackStyle stored;
};

TEST(BackSurf, StyleFollowsTheLabelShape) {
    using enum TQDXBackStyle;
    const StyleCase cases[] = {
        {TQDXLabelType::ltRect, biImage, biNone},     {TQDXLabelType::ltRect, biGraCircle, biNone},
        {TQDXLabelType::ltRect, biQuarter, biNone},   {TQDXLabelType::ltRect, biGradVer, biGradVer},
        {TQDXLabelType::ltCircle, biGradHor, biNone}, {TQDXLabelType::ltCircle, biHalf2, biHalf2},
    };
    for (const StyleCase& c : cases) {
        TPartLabel label;
        // The shape comes first because SetStyle judges the style by it; ClearModified then
        // removes any mark this step left.
        label.Measure()->SetLabelType(c.shape);
        label.ClearModified();
        label.BackSurf()->SetStyle(c.given);
        EXPECT_EQ(label.BackSurf()->Style(), c.stored) << int(Ord(c.given));
        // The label counts as modified even when the request was turned down and the style is
        // still the default biNone.
        EXPECT_TRUE(label.Modified());
    }
    TPartLabel loading;
    // While loading, the shape rule is off: biGraCircle, refused for a rectangle in the table
    // above, is stored as given.
    loading.SetComponentState(TQDXComponentState::csLoading);
    loading.BackSurf()->SetStyle(biGraCircle);
    EXPECT_EQ(loading.BackSurf()->Style(), biGraCircle);
}

TEST(BackSurf, AlignGuidesAreBoundedAndUseOneUnitBothWays) {
    TPartLabel label(TQDXEditorMode::emDrawing, TQDXUnits::unDM);
    TQDXBackSurf& b = *label.BackSurf();
    b.SetAlignLeft(-3);
    // Negative positions are raised to 0.
    EXPECT_EQ(b.BaseAlignLeft(), 0);
    b.SetAlignLeft(500);
    // 500 would be 500000 base units; it is cut to the upper bound of 60000.
    EXPECT_EQ(b.BaseAlignLeft(), 60000);
    b.SetAlignTop(12.5f);
    // Decimetres show as millimetres: what is set is what is read.
    EXPECT_FLOAT_EQ(b.GetAlignTop(), 12.5f);
    EXPECT_EQ(b.BaseAlignTop(), 12500);
    // Guides can be moved without marking the document as changed.
    EXPECT_FALSE(label.Modified());
}

TEST(BackSurf, GuideNotifications) {
    TPartLabel label;
    TRecorder view(TQDDestUpdate::duEditor);
    label.Attach(&view);
    view.fGot.clear();
    TQDXBackSurf& b = *label.BackSurf();
    // While the guides are hidden, changes to them are stored without a chAligns notice.
    b.SetAlignLeft(5);
    b.SetAlignColor(0xFF00FF00);
    EXPECT_EQ(view.Count(TQDChange::chAligns), 0);
    b.SetShowAlign(true);
    EXPECT_EQ(view.Count(TQDChange::chAligns), 1);
    b.SetAlignLeft(6);
    b.SetAlignColor(0xFF0000FF);
    // One notice for showing the guides plus one each for the new position and the new colour.
    EXPECT_EQ(view.Count(TQDChange::chAligns), 3);
    b.SetShowAlign(false);
    // Hiding the guides sends no notice of this kind, so the count stays at 3.
    EXPECT_EQ(view.Count(TQDChange::chAligns), 3);
    b.SetColor(0xFF123456);
    // Setting the same colour again sends nothing, hence the single chBackSurf below.
    b.SetColor(0xFF123456);
    EXPECT_EQ(view.Count(TQDChange::chBackSurf), 1);
}

TEST(BackSurf, MissingPictureFileIsDropped) {
    TPartLabel label;
    label.BackSurf()->SetFileName("/no/such/folder/picture.png");
    EXPECT_TRUE(label.BackSurf()->FileImage().isEmpty());
    // Although the name ends up empty, as it was before, the call still marks the label as
    // modified and asks for a repaint.
    EXPECT_TRUE(label.Modified());
    EXPECT_TRUE(label.BackSurf()->NeedPaint());
}

TEST(BackSurf, BinaryRecord) {
    TPartLabel label;
    TQDXBackSurf& b = *label.BackSurf();
    b.SetColor(0xFF112233);
    b.SetToColor(0x80445566);
    b.SetStyle(TQDXBackStyle::biGradHor);
    b.SetPrint(true);
    // The order is picture name, colour, second colour, style, print flag. Numbers go low byte
    // first, so 0xFF112233 appears as 33 22 11 FF.
    const QByteArray expected = FromHex("00 33 22 11 FF 66 55 44 80 02 00 00 00 01");
    EXPECT_EQ(ToHex(BinaryOf(b)), ToHex(expected));

    TPartLabel other;
    // SetStyle would turn biGradHor into biNone on a circle, so this shape shows whether reading
    // bypasses the rule.
    other.Measure()->SetLabelType(TQDXLabelType::ltCircle);
    TBinaryReader reader(expected);
    other.BackSurf()->ReadData(3100, reader);
    // The record must be consumed exactly, or whatever is read after it would start at the wrong
    // byte.
    EXPECT_TRUE(reader.AtEnd());
    // Stored as read, without the shape rule.
    EXPECT_EQ(other.BackSurf()->Style(), TQDXBackStyle::biGradHor);
    EXPECT_EQ(other.BackSurf()->ToColor(), 0x80445566u);
}

TEST(BackSurf, JsonMembersInOrder) {
    TPartLabel label;
    label.BackSurf()->SetColor(0xFF010203);
    TJsonObject doc = TJsonObject::object();
    label.BackSurf()->WriteJson(doc);
    EXPECT_EQ(MemberNames(doc["BackSurface"]),
              (std::vector<std::string>{"Color", "ToColor", "Print", "FileNameImg", "Style"}));

    TPartLabel other;
    TRecorder view(TQDDestUpdate::duEditor);
    other.Attach(&view);
    // WriteJson puts its members under "BackSurface" in the document, whereas ReadJson expects
    // that inner object.
    other.BackSurf()->ReadJson(3100, doc["BackSurface"]);
    EXPECT_EQ(other.BackSurf()->Color(), 0xFF010203u);
    // Reading all the members results in one notice, not one for each.
    EXPECT_EQ(view.Count(TQDChange::chBackSurf), 1);
}

// An image folder with one picture, a FIFO and a link that points out of the folder.
class DocumentPictureNames : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so it never works on a
        // half-built folder.
        ASSERT_TRUE(folder.isValid() && outside.isValid());
        QFile picture(folder.filePath("bg.png"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("png");
        picture.close();
        QFile secret(outside.filePath("secret.png"));
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.close();
        // Opening a FIFO for reading normally waits for a writer, so a name like this must be
        // turned down without opening it as a picture.
        ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("pipe.png")).constData(), 0600), 0);
        // The link itself lies in the folder under a plain name; only its target is outside.
        ASSERT_TRUE(QFile::link(outside.filePath("secret.png"), folder.filePath("link.png")));
        label.SetImageFolder(folder.path());
    }

    // QTemporaryDir removes its directory when destroyed. The label is declared last and so goes
    // first, while both folders still exist.
    QTemporaryDir folder;
    QTemporaryDir outside;
    TPartLabel label;
};

TEST_F(DocumentPictureNames, OnlyPlainNamesInsideTheImageFolderAreKept) {
    // An empty kept value means the name is refused. Backslashes are refused like slashes,
    // although they are ordinary characters in a POSIX file name.
    const struct {
        QString name;
        QString kept;
    } cases[] = {
        {"bg.png", "bg.png"}, {"../bg.png", ""},  {outside.filePath("secret.png"), ""},
        {"sub/bg.png", ""},   {"..\\bg.png", ""}, {"pipe.png", ""},
        {"link.png", ""},     {"/dev/zero", ""},
    };
    // The label is shared by all cases. As "bg.png" is kept first, the next case also shows that a
    // refused name clears the one stored before.
    for (const auto& c : cases) {
        TJsonObject back = TJsonObject::object();
        back["FileNameImg"] = c.name.toStdString();
        // An object with the picture name alone is enough; the other members may be absent.
        label.BackSurf()->ReadJson(3100, back);
        EXPECT_EQ(label.BackSurf()->FileImage(), c.kept) << c.name.toStdString();

        QByteArray bytes;
        // The binary form has no optional fields, so all five are written in the order that
        // ReadData takes them.
        TBinaryWriter writer(bytes);
        writer.WriteString(c.name);
        writer.WriteUInt32(0);
        writer.WriteUInt32(0);
        writer.WriteInt32(1);
        writer.WriteBool(false);
        TBinaryReader reader(bytes);
        label.BackSurf()->ReadData(3100, reader);
        EXPECT_EQ(label.BackSurf()->FileImage(), c.kept) << c.name.toStdString();
    }
    // A document may name a picture this machine lacks; either format keeps the name.
    TJsonObject back = TJsonObject::object();
    // Unlike the missing file given to SetFileName above, a plain name read from a document
    // survives without a matching file.
    back["FileNameImg"] = "absent.png";
    label.BackSurf()->ReadJson(3100, back);
    EXPECT_EQ(label.BackSurf()->FileImage(), "absent.png");
    QByteArray bytes;
    TBinaryWriter writer(bytes);
    writer.WriteString("absent.png");
    writer.WriteUInt32(0);
    writer.WriteUInt32(0);
    writer.WriteInt32(1);
    writer.WriteBool(false);
    TBinaryReader reader(bytes);
    label.BackSurf()->ReadData(3100, reader);
    EXPECT_EQ(label.BackSurf()->FileImage(), "absent.png");
}

} // namespace
} // namespace qdx::test
