/*
 * Exercises the picture item: how it takes a file into the label's image folder, binds to a data
 * field, stores and reloads its bytes, and appears in SVG. Most tests build an item with
 * MakeImage, give it bytes through LoadImageBytes and read the result from the item, its record or
 * its elements. TNamedImage plants file names without the copying that SetFileName does, and
 * TImageFolders supplies real folders where files matter. The pixel size comes from the header of
 * the bytes when they declare one, otherwise from the value stored. The later tests render the SVG
 * and look at single pixels.
 */
#include "kind_suite.h"
#include "svg_render.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/data/data.h"
#include "runtime/data/dataset.h"
#include "runtime/data/sql_dataset.h"
#include "runtime/items/image.h"
#include "support/hex.h"
#include "support/sqlite_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace qdx::test {
namespace {

using TImage = THeadless<TQDXBaseImage>;

// A picture whose stored name a test sets as a document would hold it.
class TNamedImage : public TImage {
public:
    using TImage::TImage;
    // Writes the fields directly, past SetFileName and the copy it makes. That allows names whose
    // file does not exist or lies outside the image folder.
    void StoreFileName(const QString& aName, TQDXImgType aType = TQDXImgType::itPng) {
        fFile = aName;
        fImageType = aType;
    }
    // Opens the inherited flag to the binding test, which expects it to follow whether the picture
    // is bound to a data field.
    bool DataFlag() const { return aIsData; }
};

// Returns nothing because ASSERT_TRUE leaves the function with a plain return. A failure therefore
// ends only this helper, and the calling test goes on. The file is closed, and so fully written,
// when the function returns.
void WriteImageFile(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << aPath.toStdString();
    file.write(aBytes);
}

// A file that cannot be opened reads as empty. Callers compare with content that is not empty, so
// a missing file still fails the check.
QByteArray ReadImageFile(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The encoded picture: a 4 × 4 PNG whose quarters are red, green, blue and yellow.
QByteArray FourColourPng(int aWidth = 4, int aHeight = 4) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    // In reading order: top left, top right, bottom left, bottom right. The turn test lists its
    // expected quarters in the same order.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    // Integer division picks the quarter. In a 4 × 4 picture, x 3 and y 1 give 0 × 2 + 1, green; x
    // 1 and y 2 give 1 × 2 + 0, blue. It works for other sizes too: at a width of 8 the right half
    // starts at x 4.
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth; ++x)
            image.setPixel(x, y, colours[(2 * y / aHeight) * 2 + 2 * x / aWidth]);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps the colours exactly, which lets the render tests compare with pure red, green,
    // blue and yellow.
    image.save(&buffer, "PNG");
    return bytes;
}

void LoadImageBytes(TQDXBaseImage& aImage, const QByteArray& aBytes) {
    // QBuffer needs an array it may write to, so the constant argument is copied first. The copy
    // lives until LoadStream has returned.
    QByteArray copy = aBytes;
    QBuffer stream(&copy);
    stream.open(QIODevice::ReadOnly);
    // The stream is handed over standing at its end, so LoadStream has to go back to the start
    // itself; otherwise it would find no bytes.
    stream.seek(copy.size());
    aImage.LoadStream(stream);
}

// A picture in the box (x1, y1)–(x2, y2) in base units, decoded as aWidth × aHeight pixels.
TNamedImage* MakeImage(TKindsLabel& aLabel, std::pair<int64_t, int64_t> a,
                       std::pair<int64_t, int64_t> b, int32_t aWidth = 4, int32_t aHeight = 4) {
    // The concrete type is returned so that tests can reach StoreFileName and DataFlag; as
    // elsewhere, the item is used only while its label is in scope.
    auto* image = new TNamedImage(&aLabel, false);
    Place(*image, {a, b});
    // A starting size only: bytes loaded later whose header declares a size replace it. Tests that
    // want a picture of unknown size pass 0 for both.
    image->SetImgSize(aWidth, aHeight);
    return image;
}

// Every stored field away from its default, with a few embedded bytes.
TNamedImage* MakeRecordImage(TKindsLabel& aLabel) {
    // A box of 40 × 20 mm. Its height allows a padding of up to 5 mm and a radius of up to 20 mm,
    // so the 1 and 1.5 set below are stored as given.
    TNamedImage* image = MakeImage(aLabel, {5000, 6000}, {45000, 26000}, 4, 2);
    image->SetFilled(false);
    image->StoreFileName("logo.png");
    image->SetFilter(TQDXImgFilter::ifGrayScale);
    image->SetFrame(TQDXFrame::pfRectangle);
    image->SetAspectRatio(false);
    image->SetImageAlign(TQDXImgAlign::iaLeftTop);
    image->SetRadio(1.5f);
    image->SetPadding(1);
    // The leading bracket makes this a binding to the field Photo, though the type passed is
    // ftNone.
    image->SetData(TQDXFillType::ftNone, "[Photo", QString());
    // Exactly four bytes, with the length given because they are data, not text. The record tests
    // depend on it: they expect the count 04 00 00 00 and these bytes as the last eight of the
    // record.
    LoadImageBytes(*image, QByteArray("\x89PNG", 4));
    // The bytes declare no size of their own: the stored one stands for it.
    image->SetImgSize(4, 2);
    return image;
}

// Describes the picture to KindSuite: its class, the folder of its golden files, the fully set
// sample and the changes that undo must reverse.
struct TImageKind {
    using TClass = TImage;
    static constexpr const char* kGolden = "image";
    static TImage* Sample(TKindsLabel& aLabel) { return MakeRecordImage(aLabel); }
    // Only frame and filter record undo, besides the quarter turn of every item.
    static std::vector<TChange<TImage>> Changes() {
        // The sample starts with the grey filter and a rectangular frame, so both rows are real
        // changes.
        return {
            {"filter", [](TImage& i) { i.SetFilter(TQDXImgFilter::ifBlackWhite); }},
            {"frame", [](TImage& i) { i.SetFrame(TQDXFrame::pfCropCircle); }},
        };
    }
};

// Gives the picture the same common tests as the other kinds, working on the sample above.
INSTANTIATE_TYPED_TEST_SUITE_P(Image, KindSuite, TImageKind);

// A label whose image folder is a directory of its own, with a source folder beside it.
struct TImageFolders {
    // The order of the members matters. The two paths are built from root, so it has to come
    // first; and as members are destroyed in reverse, the label is gone before the directory is
    // removed.
    QTemporaryDir root;
    QString folder = root.filePath("images");
    QString source = root.filePath("source");
    TKindsLabel label;
    // The folders are made on disk before the label is told of them, so a file can be copied in at
    // once.
    TImageFolders() {
        QDir(root.path()).mkdir("images");
        QDir(root.path()).mkdir("source");
        label.SetImageFolder(folder);
    }
    // A file of the source folder holding aBytes.
    QString SourceFile(const QString& aName, const QByteArray& aBytes) const {
        // Returns the full path in the source folder, as a file dialog would, so SetFileName has a
        // real copy to make.
        const QString path = QDir(source).filePath(aName);
        WriteImageFile(path, aBytes);
        return path;
    }
};

// States what a picture holds before any file or bytes reach it: no type yet, and marked as still
// to be read.
TEST(Image, StartsEmbeddedCentredAndKeepingItsAspect) {
    TKindsLabel label;
    auto* image = new TImage(&label, false);
    EXPECT_EQ(image->ItemType(), TQDXItemType::itImage);
    EXPECT_TRUE(image->Embeded());
    EXPECT_TRUE(image->AspectRatio());
    EXPECT_EQ(image->ImageAlign(), TQDXImgAlign::iaCenter);
    EXPECT_EQ(image->Frame(), TQDXFrame::pfNone);
    EXPECT_EQ(image->ImageType(), TQDXImgType::itNone);
    EXPECT_TRUE(image->NeedRead());
}

TEST(Image, SetFileNameCopiesIntoTheFolderAndTakesTheTypeFromTheExtension) {
    const struct {
        // The name alone. The test passes a full path and expects just this part to be kept.
        const char* name;
        TQDXImgType type;
    } cases[] = {{"a.png", TQDXImgType::itPng},  {"b.gif", TQDXImgType::itGif},
                 {"c.PNG", TQDXImgType::itPng},  {"d.Gif", TQDXImgType::itGif},
                 {"e.jpg", TQDXImgType::itJpeg}, {"f.bmp", TQDXImgType::itJpeg},
                 {"noext", TQDXImgType::itJpeg}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New folders for each row, so the copy always finds an empty image folder; a file already
        // there under the same name would be left as it is.
        TImageFolders dirs;
        TImage* image = MakeImage(dirs.label, {0, 0}, {10000, 10000});
        // Old bytes and a cleared NeedRead set the scene: without them the checks below could pass
        // though SetFileName had done nothing about either.
        LoadImageBytes(*image, "old bytes");
        image->SetNeedRead(false);
        const QString path = dirs.SourceFile(c.name, "picture");

        // One call has four effects: the file is copied into the image folder, its bare name is
        // kept, the type follows the extension in either case, and the bytes are replaced and
        // marked for reading. Extensions other than png and gif, or none, give itJpeg.
        image->SetFileName(path);
        EXPECT_EQ(image->FileName(), c.name);
        EXPECT_EQ(image->ImageType(), c.type);
        // Embedded by default: the old bytes give way to the file's own.
        EXPECT_EQ(image->Bytes(), "picture");
        EXPECT_TRUE(image->NeedRead());
        EXPECT_EQ(ReadImageFile(QDir(dirs.folder).filePath(c.name)), "picture");
    }
}

TEST(Image, SetFileNameLeavesTheSameNameAndAnExistingFileAlone) {
    TImageFolders dirs;
    TImage* image = MakeImage(dirs.label, {0, 0}, {10000, 10000});
    const QString inFolder = QDir(dirs.folder).filePath("logo.png");
    // The same name in both folders but different content, so the text found afterwards tells
    // which file won.
    WriteImageFile(inFolder, "kept");
    const QString path = dirs.SourceFile("logo.png", "newer");

    image->SetFileName(path);
    EXPECT_EQ(image->FileName(), "logo.png");
    EXPECT_EQ(ReadImageFile(inFolder), "kept") << "an existing file is not overwritten";

    // Bytes that match neither file, so a reload from either would be noticed.
    LoadImageBytes(*image, "decoded");
    image->SetNeedRead(false);
    // The name already held and an empty name are both ignored: no copy, no reload, no new read. A
    // picture is therefore not cleared by setting an empty name.
    image->SetFileName("logo.png");
    image->SetFileName(QString());
    EXPECT_EQ(image->Bytes(), "decoded");
    EXPECT_FALSE(image->NeedRead());
}

TEST(Image, AFailedCopyRaisesNamingTheFileAndKeepsThePicture) {
    TImageFolders dirs;
    TImage* image = MakeImage(dirs.label, {0, 0}, {10000, 10000});
    // Gives the picture a name, a type and bytes that must all survive the failure. The bytes are
    // then changed to differ from the file's, so rereading good.gif would show as well.
    image->SetFileName(dirs.SourceFile("good.gif", "gif"));
    LoadImageBytes(*image, "decoded");

    const QString missing = QDir(dirs.source).filePath("missing.png");
    // Caught by hand because the message has to be read: it must contain the path that could not
    // be copied. FAIL covers the case in which nothing is thrown.
    try {
        image->SetFileName(missing);
        FAIL() << "no error";
    } catch (const EQDXError& e) {
        EXPECT_TRUE(e.Text().contains(missing)) << e.Text().toStdString();
    }
    // The copy has to be tried before any field changes; otherwise the picture would be left with
    // the name or type of a file it never got.
    EXPECT_EQ(image->FileName(), "good.gif");
    EXPECT_EQ(image->ImageType(), TQDXImgType::itGif);
    EXPECT_EQ(image->Bytes(), "decoded");
}

// Names a document may hold that lie outside the image folder; the file they name must stay
// unread whichever format brings them.
TEST(Image, DocumentNamesOutsideTheFolderAreDroppedWithAWarning) {
    TImageFolders dirs;
    // Beside the image folder, not in it, so every name below that reaches it has left the folder.
    const QString secret = dirs.root.filePath("secret.png");
    WriteImageFile(secret, "secret");
    // A link inside the folder whose target lies outside: its name looks plain, so only following
    // the link shows where it leads. If it could not be made, the row would test nothing, hence
    // the assertion.
    ASSERT_TRUE(QFile::link(secret, QDir(dirs.folder).filePath("out.png")));
    // In turn a step to the parent folder, an absolute path, a name with a folder part and the
    // link.
    const QString names[] = {"../secret.png", secret, "a/b.png", "out.png"};
    for (const QString& name : names) {
        for (const bool json : {false, true}) {
            SCOPED_TRACE(name.toStdString() + (json ? " json" : " binary"));
            TKindsLabel source;
            TNamedImage* image = MakeRecordImage(source);
            image->StoreFileName(name);

            TKindsLabel loaded;
            // Set before the load, because names are judged against the folder of the label that
            // reads them, not of the one that wrote them.
            loaded.SetImageFolder(dirs.folder);
            auto* read = dynamic_cast<TQDXBaseImage*>(
                json ? loaded.ReadJsonItem(TQDXItemType::itImage, image->WriteJson())
                     : loaded.ReadRecord(Record(*image), TQDXReadType::rdNormal));
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->FileName(), "");
            // Exactly one: a dropped name is reported once for each item, and the item itself
            // still loads.
            EXPECT_EQ(loaded.LoadWarnings().size(), 1);
            EXPECT_EQ(read->Bytes(), image->Bytes()) << "embedded bytes still show";
            // With embedding off the file name is all the picture could show, so an empty result
            // proves that the name is gone from the output too.
            read->SetEmbeded(false);
            EXPECT_TRUE(Svg(*read).isEmpty()) << "no reference is written";
        }
    }
}

TEST(Image, BindingTakesThePictureMarkers) {
    // Built from the message table, so the test follows the wording in use instead of fixing one.
    const QString unassign = QStringLiteral("- %1 -").arg(TQDXMsg::GetListValue("Unassign"));
    const struct {
        // The type handed to SetData; a marker at the start of the name outranks it. "[" gives
        // ftField and "6" gives ftImg64, and both are cut from the name. Without a marker the type
        // passed stands. "~" is no marker for a picture, so it stays in the name and nothing is
        // bound.
        TQDXFillType passed;
        QString name;
        TQDXFillType fill;
        QString field;
        bool isData;
    } cases[] = {{TQDXFillType::ftNone, "[Photo", TQDXFillType::ftField, "Photo", true},
                 {TQDXFillType::ftNone, "6Photo", TQDXFillType::ftImg64, "Photo", true},
                 {TQDXFillType::ftImg64, "Photo", TQDXFillType::ftImg64, "Photo", true},
                 {TQDXFillType::ftNone, "~Photo", TQDXFillType::ftNone, "~Photo", false},
                 {TQDXFillType::ftField, unassign, TQDXFillType::ftNone, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TKindsLabel label;
        TNamedImage* image = MakeImage(label, {0, 0}, {10000, 10000});
        // Starts from a bound picture, so each row has to overwrite an earlier binding, and the
        // caption for "unassign" has something to undo.
        image->SetData(TQDXFillType::ftField, "[Before", QString());
        image->SetData(c.passed, c.name, "fmt");
        EXPECT_EQ(image->StoredFillType(), c.fill);
        EXPECT_EQ(image->FillName(), c.field);
        // A format makes no sense for a picture: "fmt" is passed in every row and never kept.
        EXPECT_EQ(image->GetFormat(), "");
        EXPECT_EQ(image->DataFlag(), c.isData);
    }
}

TEST(Image, PaddingAndRadiusAreClampedByTheHeight) {
    TKindsLabel label;
    TImage* image = MakeImage(label, {0, 0}, {40000, 20000});
    // The box is 20 mm high. The padding stops at a quarter of that, so 7 becomes 5, and the
    // radius at the whole height, so 30 becomes 20; values below the limits are kept.
    image->SetPadding(7);
    EXPECT_FLOAT_EQ(image->GetPadding(), 5);
    image->SetPadding(2);
    EXPECT_FLOAT_EQ(image->GetPadding(), 2);
    image->SetRadio(30);
    EXPECT_FLOAT_EQ(image->GetRadio(), 20);
    image->SetRadio(3);
    EXPECT_FLOAT_EQ(image->GetRadio(), 3);
}

TEST(Image, CheckLinkFindsTheNearestPositionWithin1mm) {
    TKindsLabel label;
    // L 10 mm, T 20 mm, R 50 mm, B 40 mm.
    TImage* image = MakeImage(label, {10000, 20000}, {50000, 40000});
    // The positions lie a quarter of a side apart, here 10 mm across and 5 mm down. (10000, 25500)
    // is half a millimetre from position 16 at (10000, 25000) and snaps to it. The last row is
    // exactly 1 mm below position 11 and still hits, so the limit itself counts as near.
    const struct {
        int64_t x, y;
        int16_t pos;
        int32_t bx, by;
    } cases[] = {{10000, 20000, 1, 10000, 20000},
                 {10000, 25500, 16, 10000, 25000},
                 {40300, 19700, 4, 40000, 20000},
                 {49500, 40900, 9, 50000, 40000},
                 {30000, 41000, 11, 30000, 40000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        TQDLink link;
        // A PosFrom of -1 marks that end as free; the hit is then written there.
        link.PosFrom = -1;
        ASSERT_TRUE(image->CheckLink(c.x, c.y, link));
        EXPECT_EQ(link.ID, image->InID());
        EXPECT_TRUE(link.draw);
        EXPECT_EQ(link.PosFrom, c.pos);
        EXPECT_EQ(link.bX, c.bx);
        EXPECT_EQ(link.bY, c.by);
        // CheckLink and LinkPoint must agree: the point a click snaps to is the one a link
        // computes later from the stored number.
        const TQDXBase point = image->LinkPoint(static_cast<uint16_t>(c.pos));
        EXPECT_EQ(point.X, c.bx);
        EXPECT_EQ(point.Y, c.by);
    }
    // 1.5 mm from every position, inside and outside the box.
    for (const auto& p : {std::pair<int64_t, int64_t>{11500, 21500},
                          {8500, 23000},
                          {37000, 18500},
                          {51500, 31500}}) {
        TQDLink link;
        link.PosFrom = -1;
        // A marker value: a miss must leave the coordinates alone as well as PosFrom.
        link.bX = 7;
        EXPECT_FALSE(image->CheckLink(p.first, p.second, link)) << p.first << "," << p.second;
        EXPECT_EQ(link.PosFrom, -1);
        EXPECT_EQ(link.bX, 7);
    }
    // Numbers just outside 1 to 16 give the centre of the box, (30000, 30000), instead of failing.
    for (const uint16_t outside : {0, 17}) {
        EXPECT_EQ(image->LinkPoint(outside).X, 30000);
        EXPECT_EQ(image->LinkPoint(outside).Y, 30000);
    }
}

// Orders whose first record holds a picture in a blob and whose second holds none.
TEST(Image, FillDataTakesThePictureOfEachRecord) {
    TSqliteFile file(QStringLiteral("orders.db"));
    // The blob holds just four bytes, too few to declare a pixel size. This lets the test tell the
    // stored size from one read out of the picture.
    ASSERT_TRUE(file.Create({"CREATE TABLE orders (id INTEGER, logo BLOB)",
                             "INSERT INTO orders VALUES (1, x'89504E47')",
                             "INSERT INTO orders VALUES (2, NULL)"}));
    TQDXSqlDataset orders(file.Db(), QStringLiteral("SELECT * FROM orders ORDER BY id"),
                          QStringLiteral("Orders"));
    orders.Open();
    TKindsLabel label;
    TQDXData* data = label.Data();
    // The dataset is opened and registered before it is selected by its name, and Reset comes last
    // to stand on the first record.
    data->Datasets().Add()->SetDataset(&orders);
    data->SetDataSel(QStringLiteral("Orders"));
    data->SetLinkData(true);
    data->Reset();

    TImage* bound = MakeImage(label, {0, 0}, {10000, 10000});
    bound->SetData(TQDXFillType::ftNone, "[logo", QString());
    TImage* unbound = MakeImage(label, {0, 0}, {10000, 10000});
    LoadImageBytes(*unbound, "own");
    // Cleared on both, so a set flag afterwards can only come from FillData.
    for (TImage* image : {bound, unbound})
        image->SetNeedRead(false);

    bound->FillData(false);
    unbound->FillData(false);
    EXPECT_EQ(bound->Bytes(), QByteArray::fromHex("89504E47"));
    EXPECT_TRUE(bound->NeedRead());
    // These bytes declare no size, so the 4 given by MakeImage remains.
    EXPECT_EQ(bound->ImgWidth(), 4);
    EXPECT_EQ(unbound->Bytes(), "own");
    EXPECT_FALSE(unbound->NeedRead());

    data->Next();
    // Cleared again, because the step to the next record has to raise the flag by itself.
    bound->SetNeedRead(false);
    bound->FillData(false);
    EXPECT_EQ(bound->Bytes(), QByteArray::fromHex("89504E47")) << "the bytes stay";
    // A record without a picture shows in the size, which becomes 0 × 0, while the previous bytes
    // remain. Code that wants to know whether the current record has a picture must not judge by
    // Bytes() alone.
    EXPECT_EQ(bound->ImgWidth(), 0);
    EXPECT_EQ(bound->ImgHeight(), 0);
    EXPECT_TRUE(bound->NeedRead());
}

// --- records

TEST(Image, RecordEndsWithTheBytesOnlyWhenEmbedded) {
    TKindsLabel label;
    TNamedImage* image = MakeRecordImage(label);
    const QByteArray embedded = Record(*image);
    // The record closes with a 4-byte count, low byte first, and then the bytes. The length 8 is
    // spelled out because the literal contains zero bytes.
    EXPECT_TRUE(embedded.endsWith(QByteArray("\x04\x00\x00\x00\x89PNG", 8)));
    image->SetEmbeded(false);
    const QByteArray plain = Record(*image);
    // Shorter by the four picture bytes only: the count is written either way, as zero when the
    // picture is not embedded, so the layout does not depend on the setting.
    EXPECT_EQ(plain.size(), embedded.size() - 4);
    EXPECT_TRUE(plain.endsWith(QByteArray(4, '\0')));

    TKindsLabel loaded;
    auto* read = dynamic_cast<TQDXBaseImage*>(loaded.ReadRecord(plain, TQDXReadType::rdNormal));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->Bytes().isEmpty());
    EXPECT_FALSE(read->Embeded());
    // Without bytes the name is the one trace of the picture left in the record, so it has to
    // survive.
    EXPECT_EQ(read->FileName(), "logo.png");
}

// A document that names a file of the image folder for an embedded picture without bytes: the
// load takes the file's own bytes and leaves the document unmodified; a preview copy and a
// picture that is not embedded take none.
TEST(Image, LoadingAnEmbeddedPictureTakesItsFileBytes) {
    TImageFolders dirs;
    WriteImageFile(QDir(dirs.folder).filePath("logo.png"), FourColourPng());
    TNamedImage* image = MakeRecordImage(dirs.label);
    image->StoreFileName("logo.png");
    // Leaves an embedded picture without bytes, the one state in which the load turns to the file.
    LoadImageBytes(*image, QByteArray());
    struct TCase {
        bool embedded;
        TQDXReadType readType;
        bool takesBytes;
    };
    const TCase cases[] = {{true, TQDXReadType::rdNormal, true},
                           {true, TQDXReadType::rdPreview, false},
                           {false, TQDXReadType::rdNormal, false}};
    for (const TCase& c : cases) {
        image->SetEmbeded(c.embedded);
        const QByteArray expected = c.takesBytes ? FourColourPng() : QByteArray();
        TImageFolders loaded;
        // Points the reading label at the folder that holds logo.png; the folder made for it is
        // not used.
        loaded.label.SetImageFolder(dirs.folder);
        // Cleared just before the load, since setting up the label may have marked it. The last
        // check then speaks for the loading alone.
        loaded.label.RemoveState(TQDXLabelState::lsModified);
        auto* read =
            dynamic_cast<TQDXBaseImage*>(loaded.label.ReadRecord(Record(*image), c.readType));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Bytes(), expected) << c.embedded << Ord(c.readType);
        // JSON is tried for the normal read only, as ReadJsonItem is given no read type here.
        if (c.readType == TQDXReadType::rdNormal) {
            auto* fromJson = dynamic_cast<TQDXBaseImage*>(
                loaded.label.ReadJsonItem(TQDXItemType::itImage, image->WriteJson()));
            ASSERT_NE(fromJson, nullptr);
            EXPECT_EQ(fromJson->Bytes(), expected) << c.embedded;
        }
        EXPECT_FALSE(loaded.label.Modified());
    }
}

TEST(Image, APreviewCopySkipsTheBytesAndStaysAligned) {
    TKindsLabel label;
    // Appends the number 42 as a marker. It can be read back only if the preview passed over
    // exactly the picture's four bytes.
    const QByteArray record = Record(*MakeRecordImage(label)) + QByteArray("\x2A\x00\x00\x00", 4);
    TBinaryReader reader(record);
    // The item type comes first and is taken by whoever creates the item; Read starts right behind
    // it.
    ASSERT_EQ(reader.ReadInt32(), Ord(TQDXItemType::itImage));
    TQDXBaseItem* preview = CreateHeadlessItem(&label, TQDXItemType::itImage, true);
    preview->Read(3100, reader, TQDXReadType::rdPreview);
    EXPECT_TRUE(dynamic_cast<TQDXBaseImage*>(preview)->Bytes().isEmpty());
    // Had the bytes not been skipped, this would read them as a number and the reader would not be
    // at its end.
    EXPECT_EQ(reader.ReadInt32(), 42);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(Image, AByteCountTheRecordCannotBackIsRefused) {
    TKindsLabel label;
    QByteArray record = Record(*MakeRecordImage(label));
    // Four bytes of count and four of picture end the sample's record.
    const qsizetype countAt = record.size() - 8;
    // A negative count, one byte more than the four that are left, and the largest possible
    // number, which must be refused before it is used as a size.
    for (const int32_t count : {-1, 5, 0x7FFFFFFF}) {
        SCOPED_TRACE(count);
        QByteArray bad = record;
        // Writes the count low byte first: 5 becomes 05 00 00 00. The detour over the unsigned
        // type keeps the shifts well defined for -1, which becomes four FF bytes.
        for (int i = 0; i < 4; ++i)
            bad[countAt + i] = static_cast<char>((static_cast<uint32_t>(count) >> (8 * i)) & 0xFF);
        TKindsLabel loaded;
        EXPECT_THROW(loaded.ReadRecord(bad, TQDXReadType::rdNormal), EReadError);
    }
}

TEST(Image, JsonCarriesEveryByteValueOnlyWhenEmbedded) {
    TKindsLabel label;
    TNamedImage* image = MakeRecordImage(label);
    // Every value from 0 to 255 once, among them zero and sequences that are not valid UTF-8,
    // which would be lost if the bytes were stored as plain text.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    LoadImageBytes(*image, all);
    const TJsonObject json = image->WriteJson();
    // Asserted first, because the reads below would have nothing to restore without this key.
    ASSERT_TRUE(json.contains("Img"));

    TKindsLabel other;
    auto* copy = dynamic_cast<TQDXBaseImage*>(other.ReadJsonItem(TQDXItemType::itImage, json));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ToHex(copy->Bytes()), ToHex(all));
    // Through the text of a saved document, too.
    const TJsonObject reparsed = TJsonObject::parse(json.dump());
    EXPECT_EQ(
        ToHex(dynamic_cast<TQDXBaseImage*>(other.ReadJsonItem(TQDXItemType::itImage, reparsed))
                  ->Bytes()),
        ToHex(all));

    // The key disappears altogether, unlike the binary record, which keeps a zero count.
    image->SetEmbeded(false);
    EXPECT_FALSE(image->WriteJson().contains("Img"));
}

// --- SVG

// The value of attribute aName of the one element of aElements that starts with aTag.
double SvgNumber(const QStringList& aElements, const QString& aTag, const QString& aName) {
    for (const QString& element : aElements) {
        if (!element.startsWith(aTag)) continue;
        // The space before the name keeps similar attributes apart: asking for "width" does not
        // match "stroke-width", nor "x" match "cx".
        const QRegularExpression re(QStringLiteral(" %1=\"([-0-9.]+)").arg(aName));
        const auto match = re.match(element);
        if (match.hasMatch()) return match.captured(1).toDouble();
    }
    // Reports the missing attribute here, once, with the elements searched. The NAN returned then
    // fails every comparison, so a missing number cannot pass for a good one.
    ADD_FAILURE() << aTag.toStdString() << " " << aName.toStdString() << " not found in "
                  << aElements.join('\n').toStdString();
    return NAN;
}

TEST(Image, TwoGreyPicturesDefineTheFilterOnce) {
    TKindsLabel label;
    // Both pictures write into the same two lists, as the items of one document do; only then can
    // the second see that the filter is already defined.
    QStringList elements, defs;
    for (int i = 0; i < 2; ++i) {
        TImage* image = MakeImage(label, {0, 0}, {10000, 10000});
        image->SetFilter(TQDXImgFilter::ifGrayScale);
        LoadImageBytes(*image, FourColourPng());
        image->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, false);
    }
    // Three lines for one filter: a second definition would double them. Both pictures refer to it
    // by its id.
    EXPECT_EQ(defs.size(), 3);
    EXPECT_EQ(defs.first(), " <filter id=\"grayFilter\">");
    EXPECT_EQ(elements.filter("filter=\"url(#grayFilter)\"").size(), 2);
}

// The size comes from the picture's header, never drawn: bytes that declare none write only the
// filter; a picture's own bytes write it whatever size was stored.
TEST(Image, WithoutAPixelSizeOnlyTheFilterIsWritten) {
    TKindsLabel label;
    for (const bool picture : {false, true}) {
        // A stored size of 0 × 0, so a size can come only from the bytes themselves.
        TImage* image = MakeImage(label, {0, 0}, {10000, 10000}, 0, 0);
        image->SetFilter(TQDXImgFilter::ifBlackWhite);
        // A frame is set too, to show that it is not written either while the size is unknown.
        image->SetFrame(TQDXFrame::pfCropCircle);
        LoadImageBytes(*image, picture ? FourColourPng() : QByteArray("not a picture"));
        QStringList elements, defs;
        image->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
        EXPECT_EQ(elements.isEmpty(), !picture);
        EXPECT_EQ(image->ImgWidth(), picture ? 4 : 0);
        EXPECT_TRUE(defs.first().contains("bwFilter"));
    }
}

TEST(Image, ACircleFrameHoldsTheInscribedSquare) {
    TKindsLabel label;
    TImage* image = MakeImage(label, {10000, 5000}, {50000, 25000});
    image->SetFrame(TQDXFrame::pfCircle);
    image->SetPenWidth(0.5f);
    image->SetPadding(1);
    LoadImageBytes(*image, FourColourPng());
    const QStringList svg = Svg(*image);
    // The circle is centred in the 40 × 20 mm box that starts at (10, 5), and its radius is half
    // the shorter side.
    EXPECT_NEAR(SvgNumber(svg, "<circle", "cx"), 30, 1e-3);
    EXPECT_NEAR(SvgNumber(svg, "<circle", "cy"), 15, 1e-3);
    EXPECT_NEAR(SvgNumber(svg, "<circle", "r"), 10, 1e-3);
    // A square inscribed in a circle of radius 10 has a side of 14.14 mm. The pen width of 0.5 and
    // a padding of 1 on each side come off, leaving 11.64, centred on the circle.
    const double side = 10 * std::sqrt(2.0) - 0.5 - 2 * 1;
    // Numbers are written with two decimals.
    EXPECT_NEAR(SvgNumber(svg, "<image", "width"), side, 0.006);
    EXPECT_NEAR(SvgNumber(svg, "<image", "height"), side, 0.006);
    EXPECT_NEAR(SvgNumber(svg, "<image", "x"), 30 - side / 2, 0.006);
    EXPECT_NEAR(SvgNumber(svg, "<image", "y"), 15 - side / 2, 0.006);
}

TEST(Image, ACropCircleClipsThePictureByItsOwnPath) {
    TKindsLabel label;
    TImage* image = MakeImage(label, {10000, 5000}, {50000, 25000});
    image->SetFrame(TQDXFrame::pfCropCircle);
    LoadImageBytes(*image, FourColourPng());
    QStringList elements, defs;
    image->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
    // The clip path's id contains the item's own number, so several cropped pictures in one
    // document do not share a path.
    const QString id = QStringLiteral("circle%1").arg(image->InID());
    // The opening tag, the shape and the closing tag. No filter is set, so nothing else may appear
    // among the definitions.
    ASSERT_EQ(defs.size(), 3);
    EXPECT_EQ(defs[0], QStringLiteral("<clipPath id=\"%1\">").arg(id));
    EXPECT_EQ(defs[2], "</clipPath>");
    EXPECT_TRUE(elements.last().contains(QStringLiteral(" clip-path=\"url(#%1)\"").arg(id)));
}

TEST(Image, AspectFittingPlacesTheSpareRoomByTheAlignment) {
    // A square picture in a 40 × 10 mm box from x 10 mm: 30 mm to spare.
    const struct {
        TQDXImgAlign align;
        // The left edge of the picture, which is 10 mm wide once fitted to the height. It starts
        // at 10 with no spare room before it, at 10 + 15 = 25 when centred and at 10 + 30 = 40
        // against the right.
        double x;
    } cases[] = {{TQDXImgAlign::iaLeftTop, 10},
                 {TQDXImgAlign::iaCenter, 25},
                 {TQDXImgAlign::iaRightBottom, 40}};
    for (const auto& c : cases) {
        TKindsLabel label;
        TImage* image = MakeImage(label, {10000, 5000}, {50000, 15000});
        image->SetImageAlign(c.align);
        LoadImageBytes(*image, FourColourPng());
        const QStringList svg = Svg(*image);
        EXPECT_NEAR(SvgNumber(svg, "<image", "x"), c.x, 1e-3) << Ord(c.align);
        EXPECT_NEAR(SvgNumber(svg, "<image", "width"), 10, 1e-3);
    }
    // A box of no height keeps its rectangle.
    TKindsLabel label;
    // Fitting by the aspect to a height of 0 would shrink the width to nothing as well, so the
    // full 40 mm is expected instead.
    TImage* flat = MakeImage(label, {10000, 5000}, {50000, 5000});
    LoadImageBytes(*flat, FourColourPng());
    EXPECT_NEAR(SvgNumber(Svg(*flat), "<image", "width"), 40, 1e-3);
}

TEST(Image, HrefIsADataUrlOrTheFolderFile) {
    TKindsLabel label;
    // A relative folder that need not exist: the reference is put together from the folder and the
    // name alone, without opening a file.
    label.SetImageFolder("pics");
    TNamedImage* image = MakeImage(label, {0, 0}, {10000, 10000});
    image->StoreFileName("my logo.PNG");
    LoadImageBytes(*image, FourColourPng());
    // The bytes stay loaded, so this setting alone decides between the two forms of reference.
    image->SetEmbeded(false);
    EXPECT_TRUE(Svg(*image).last().contains(" href=\"pics/my%20logo.PNG\""));
    image->SetEmbeded(true);
    EXPECT_TRUE(Svg(*image).last().contains(
        " href=\"data:image/png;base64," + QString::fromLatin1(FourColourPng().toBase64()) + "\""));
}

// --- the picture as librsvg shows it

TEST(Image, RenderedPictureShowsItsColoursAndGreyUnderTheFilter) {
    TImageFolders dirs;
    // A 40 × 20 mm box: the square picture fits 20 × 20 mm in the middle, from x 10 mm.
    TImage* image = MakeImage(dirs.label, {0, 0}, {40000, 20000});
    image->SetFileName(dirs.SourceFile("four.png", FourColourPng()));
    LoadImageBytes(*image, FourColourPng());
    // The centres of the four quarters in millimetres: the picture covers x 10 to 30 and y 0 to
    // 20, so they lie at 15 and 25 across and at 5 and 15 down.
    const struct {
        double x, y;
        QColor colour;
    } quarters[] = {{15, 5, Qt::red}, {25, 5, Qt::green}, {15, 15, Qt::blue}, {25, 15, Qt::yellow}};

    QStringList elements, defs;
    image->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
    QImage shown = RenderSvg(elements, 40, 20, defs);
    ASSERT_FALSE(shown.isNull());
    EXPECT_FALSE(Inked(shown, 5, 10)) << "the spare room stays empty";
    EXPECT_FALSE(Inked(shown, 35, 10));
    for (const auto& q : quarters) {
        const QColor c = shown.pixelColor(int(q.x * kPxPerMM), int(q.y * kPxPerMM));
        // Some tolerance is left because four pixels are stretched over 20 mm, which may blend
        // neighbouring colours.
        EXPECT_NEAR(c.red(), q.colour.red(), 24) << q.x << "," << q.y;
        EXPECT_NEAR(c.green(), q.colour.green(), 24) << q.x << "," << q.y;
        EXPECT_NEAR(c.blue(), q.colour.blue(), 24) << q.x << "," << q.y;
    }

    image->SetFilter(TQDXImgFilter::ifGrayScale);
    // WriteSVG appends to its lists, so without clearing them the coloured picture would still be
    // in the page.
    elements.clear();
    defs.clear();
    image->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
    shown = RenderSvg(elements, 40, 20, defs);
    ASSERT_FALSE(shown.isNull());
    for (const auto& q : quarters) {
        const QColor c = shown.pixelColor(int(q.x * kPxPerMM), int(q.y * kPxPerMM));
        // An empty pixel has equal channels too; asking for a high alpha makes sure that a picture
        // is really there.
        EXPECT_GT(c.alpha(), 200);
        EXPECT_NEAR(c.red(), c.green(), 3) << q.x << "," << q.y;
        EXPECT_NEAR(c.green(), c.blue(), 3) << q.x << "," << q.y;
    }
}

// A quarter turn turns the picture inside its box as the screen and the printer do: a wide
// picture turned across stands upright in a square box, fitted by its turned size.
TEST(Image, TurnedPictureTurnsInsideItsBox) {
    // The four quarters of the picture (red, green / blue, yellow) where the turn puts them, and
    // two points of the spare room.
    const struct {
        // The turn runs anticlockwise: at ag90 the green quarter moves from top right to top left
        // and the red one from top left to bottom left.
        TQDXAngle turn;
        QColor shown[4];
        QPointF spare[2];
    } cases[] = {
        {TQDXAngle::ag90, {Qt::green, Qt::yellow, Qt::red, Qt::blue}, {{5, 20}, {35, 20}}},
        {TQDXAngle::ag180, {Qt::yellow, Qt::blue, Qt::green, Qt::red}, {{20, 5}, {20, 35}}},
        {TQDXAngle::ag270, {Qt::blue, Qt::red, Qt::yellow, Qt::green}, {{5, 20}, {35, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Ord(c.turn));
        TImageFolders dirs;
        // Twice as wide as high, in a square box. Turned across it fits as 20 × 40 mm from x 10,
        // upside down as 40 × 20 mm from y 10, so the spare room changes sides with the turn.
        TImage* image = MakeImage(dirs.label, {0, 0}, {40000, 40000}, 8, 4);
        image->SetFileName(dirs.SourceFile("wide.png", FourColourPng(8, 4)));
        LoadImageBytes(*image, FourColourPng(8, 4));
        image->SetAngle(c.turn);
        QStringList elements, defs;
        image->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
        EXPECT_EQ(XmlError(elements), "");
        const QImage shown = RenderSvg(elements, 40, 40, defs);
        ASSERT_FALSE(shown.isNull());
        // Upright (10 to 30 mm across) or lying (10 to 30 mm down), quarter by quarter.
        const bool across = c.turn != TQDXAngle::ag180;
        // The centres of the quarters: 15 and 25 along the side that is 20 mm long, 10 and 30
        // along the one that fills the box.
        const double near = across ? 15 : 10, far = across ? 25 : 30;
        const double top = across ? 10 : 15, bottom = across ? 30 : 25;
        const QPointF centres[] = {{near, top}, {far, top}, {near, bottom}, {far, bottom}};
        for (int q = 0; q < 4; ++q) {
            const QColor pixel =
                shown.pixelColor(int(centres[q].x() * kPxPerMM), int(centres[q].y() * kPxPerMM));
            EXPECT_NEAR(pixel.red(), c.shown[q].red(), 24) << q;
            EXPECT_NEAR(pixel.green(), c.shown[q].green(), 24) << q;
            EXPECT_NEAR(pixel.blue(), c.shown[q].blue(), 24) << q;
        }
        for (const QPointF& spare : c.spare)
            EXPECT_FALSE(Inked(shown, spare.x(), spare.y())) << spare.x() << "," << spare.y();
    }
}

// The crop circle stays where the box puts it, whatever the picture's turn: a turned picture
// set against the circle's left side keeps its lower part inside it.
TEST(Image, TurnedPictureIsCroppedByTheOvalOfItsPlace) {
    TImageFolders dirs;
    TImage* image = MakeImage(dirs.label, {0, 0}, {20000, 20000}, 8, 4);
    image->SetFileName(dirs.SourceFile("wide.png", FourColourPng(8, 4)));
    LoadImageBytes(*image, FourColourPng(8, 4));
    image->SetFrame(TQDXFrame::pfCropCircle);
    // Neither fill nor pen, so any ink found below belongs to the picture itself.
    image->SetFilled(false);
    image->SetPenWidth(0);
    image->SetImageAlign(TQDXImgAlign::iaLeftTop);
    image->SetAngle(TQDXAngle::ag90);
    QStringList elements, defs;
    image->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, true);
    EXPECT_EQ(XmlError(elements), "");
    const QImage shown = RenderSvg(elements, 20, 20, defs);
    ASSERT_FALSE(shown.isNull());
    // Picture from x 0 to 10 mm, cropped as on screen and paper to the oval about (5, 10) mm,
    // 5 mm across and 10 mm down: (9.5, 1) is inside the box's circle but not in the oval.
    EXPECT_TRUE(Inked(shown, 5, 18));
    EXPECT_TRUE(Inked(shown, 5, 2));
    EXPECT_FALSE(Inked(shown, 1, 1));
    EXPECT_FALSE(Inked(shown, 9.5, 1));
    EXPECT_FALSE(Inked(shown, 15, 10));
}

TEST(Image, AHostileFileNameStillGivesWellFormedSvg) {
    TKindsLabel label;
    label.SetImageFolder("pics & <more>");
    TNamedImage* image = MakeImage(label, {0, 0}, {10000, 10000});
    // Contains characters that would end the attribute or open a tag, and others with a meaning of
    // their own in a URL. It is stored directly, since no such file exists.
    image->StoreFileName("a\"b'<c>&d%20#e?.png");
    image->SetEmbeded(false);
    const QStringList svg = Svg(*image);
    ASSERT_EQ(svg.size(), 1);
    QTemporaryDir dir;
    const QString file = dir.filePath("item.svg");
    WriteImageFile(
        file,
        ("<svg xmlns=\"http://www.w3.org/2000/svg\">" + svg.join('\n') + "</svg>\n").toUtf8());
    // An independent parser judges the text: exit code 0 means that it is well formed.
    EXPECT_EQ(QProcess::execute("xmllint", {"--noout", file}), 0);
    // Captures up to the next quotation mark, so an unescaped one in the name would cut the value
    // short and fail the comparison.
    const QRegularExpression href(" href=\"([^\"]*)\"");
    const auto match = href.match(svg.first());
    ASSERT_TRUE(match.hasMatch());
    // The slash between folder and file stays as it is, while a percent sign in the name is itself
    // encoded: "%20" becomes "%2520", so that decoding gives back the literal name and not a
    // space.
    EXPECT_EQ(match.captured(1), "pics%20%26%20%3Cmore%3E/a%22b%27%3Cc%3E%26d%2520%23e%3F.png");
}

} // namespace
} // namespace qdx::test
