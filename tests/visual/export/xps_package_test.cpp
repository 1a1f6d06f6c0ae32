/*
 * Saves small painted pages as XPS packages and reads the zip back to check its parts, the links
 * between them and the failures of saving. A page goes from a QPainter through Save to a file or a
 * buffer, is unzipped into a map from part name to bytes, and its XML is parsed into a flat list
 * of elements. Painting must have ended before Save, which the last test checks from both sides.
 */
#include "support/visual/gui.h"
#include "visual/export/xps_page.h"
#include "xps_test_tools.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {
namespace {

const QString kXpsNs = QStringLiteral("http://schemas.microsoft.com/xps/2005/06");

// An A4 page at 300 dpi with a rectangle and a picture.
std::unique_ptr<TXpsPage> XpsPackagePage(bool aWithPicture) {
    // The size is in units of 1/96 inch, whatever the resolution: 210 mm / 25.4 * 96 gives 793.7.
    // The painter below works in pixels of 300 dpi instead.
    auto page = std::make_unique<TXpsPage>(QSizeF(793.7, 1122.52), 300);
    // The painter is destroyed when the function returns, which ends the painting, so callers get
    // a page that Save accepts.
    QPainter painter(page.get());
    painter.fillRect(QRectF(100, 100, 500, 300), Qt::darkCyan);
    if (aWithPicture) {
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        painter.drawImage(QPointF(50, 50), picture);
    }
    return page;
}

// aAttribute of every aElement in aXml.
QStringList XpsAttributes(const QByteArray& aXml, const QString& aElement,
                          const QString& aAttribute) {
    // Values keep document order, and an element without the attribute adds an empty string, so
    // the list has one entry per element and lists of two attributes can be matched by position.
    QStringList values;
    for (const TXpsElement& e : XpsElementsNamed(aXml, aElement))
        values.append(e.attributes.value(aAttribute));
    return values;
}

TEST(XpsPackageTest, PackageLeadsFromItsRelationshipsToThePageAndItsPicture) {
    qdx::test::UseGui();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.xps"));
    {
        QSaveFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QString error;
        ASSERT_TRUE(XpsPackagePage(true)->Save(out, &error)) << error.toStdString();
        // QSaveFile puts the content under its final name only on commit, so the file cannot be
        // read back before this.
        ASSERT_TRUE(out.commit());
    }
    const QMap<QString, QByteArray> parts = ReadXpsParts(file);
    // QMap sorts its keys, so the order of parts in the zip does not matter here, but a missing or
    // an extra part fails.
    EXPECT_EQ(parts.keys(),
              QStringList({"Documents/1/FixedDocument.fdoc", "Documents/1/Pages/1.fpage",
                           "Documents/1/Pages/_rels/1.fpage.rels", "FixedDocumentSequence.fdseq",
                           "Resources/Images/1.png", "[Content_Types].xml", "_rels/.rels"}));
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        // The picture is the one part that is not XML; its content is checked at the end by
        // decoding it.
        if (it.key().endsWith(".png")) continue;
        EXPECT_FALSE(XpsElements(it.value()).isEmpty())
            << "not well formed: " << it.key().toStdString();
    }

    const QByteArray types = parts.value("[Content_Types].xml");
    EXPECT_EQ(XpsElements(types).value(0).namespaceUri,
              "http://schemas.openxmlformats.org/package/2006/content-types");
    // Extensions and content types are compared as two parallel lists: the third extension, fdoc,
    // belongs to the third type, fixeddocument.
    EXPECT_EQ(XpsAttributes(types, "Default", "Extension"),
              QStringList({"rels", "fdseq", "fdoc", "fpage", "png"}));
    EXPECT_EQ(XpsAttributes(types, "Default", "ContentType"),
              QStringList({"application/vnd.openxmlformats-package.relationships+xml",
                           "application/vnd.ms-package.xps-fixeddocumentsequence+xml",
                           "application/vnd.ms-package.xps-fixeddocument+xml",
                           "application/vnd.ms-package.xps-fixedpage+xml", "image/png"}));

    // From here the checks follow the links a reader takes: package relationships, document
    // sequence, document, page, picture. Targets start with a slash, while the names in the zip do
    // not.
    const QByteArray rels = parts.value("_rels/.rels");
    EXPECT_EQ(XpsElements(rels).value(0).namespaceUri,
              "http://schemas.openxmlformats.org/package/2006/relationships");
    EXPECT_EQ(XpsAttributes(rels, "Relationship", "Type"),
              QStringList({kXpsNs + "/fixedrepresentation"}));
    EXPECT_EQ(XpsAttributes(rels, "Relationship", "Target"),
              QStringList({"/FixedDocumentSequence.fdseq"}));
    EXPECT_EQ(
        XpsAttributes(parts.value("FixedDocumentSequence.fdseq"), "DocumentReference", "Source"),
        QStringList({"/Documents/1/FixedDocument.fdoc"}));
    const QByteArray document = parts.value("Documents/1/FixedDocument.fdoc");
    EXPECT_EQ(XpsAttributes(document, "PageContent", "Source"),
              QStringList({"/Documents/1/Pages/1.fpage"}));

    const QByteArray page = parts.value(kXpsPagePart);
    EXPECT_EQ(XpsAttributes(page, "FixedPage", "Width"), QStringList({"793.7"}));
    EXPECT_EQ(XpsAttributes(page, "FixedPage", "Height"), QStringList({"1122.52"}));
    for (const TXpsElement& e : XpsElements(page))
        EXPECT_EQ(e.namespaceUri, kXpsNs) << e.name.toStdString();
    // The relationships of a part live in a _rels folder beside it, under its own name with .rels
    // added.
    const QByteArray pageRels = parts.value("Documents/1/Pages/_rels/1.fpage.rels");
    EXPECT_EQ(XpsAttributes(pageRels, "Relationship", "Type"),
              QStringList({kXpsNs + "/required-resource"}));
    EXPECT_EQ(XpsAttributes(pageRels, "Relationship", "Target"),
              QStringList({"/Resources/Images/1.png"}));
    EXPECT_EQ(QImage::fromData(parts.value("Resources/Images/1.png"), "PNG").size(), QSize(8, 4));
}

TEST(XpsPackageTest, PageWithoutPicturesHasNoResources) {
    qdx::test::UseGui();
    const QMap<QString, QByteArray> parts = SavedXpsParts(*XpsPackagePage(false));
    // SavedXpsParts returns an empty map when saving or unzipping fails, and the loop below would
    // then pass without checking anything.
    ASSERT_TRUE(parts.contains(kXpsPagePart));
    for (const QString& name : parts.keys())
        EXPECT_FALSE(name.startsWith("Resources/") || name.contains("1.fpage.rels"))
            << name.toStdString();
}

TEST(XpsPackageTest, OutputThatCannotBeWrittenFailsWithAReason) {
    qdx::test::UseGui();
    const auto page = XpsPackagePage(true);
    QTemporaryDir dir;
    QFile missingFolder(dir.filePath(QStringLiteral("no/such/folder/page.xps")));
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // On Linux this device opens normally and refuses the data with a disk full error. QFile
    // buffers small writes, so the error may only show when the buffer is flushed.
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    const std::pair<const char*, QIODevice*> cases[] = {
        {"missing folder", &missingFolder},
        {"read-only device", &readOnly},
        {"full disk", &full},
    };
    for (const auto& [name, device] : cases) {
        QString error;
        EXPECT_FALSE(page->Save(*device, &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
}

TEST(XpsPackageTest, PageStillBeingPaintedIsNotSaved) {
    qdx::test::UseGui();
    TXpsPage page(QSizeF(96, 96), 96);
    QPainter painter(&page);
    painter.fillRect(QRectF(0, 0, 10, 10), Qt::red);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_FALSE(page.Save(out, &error));
    EXPECT_FALSE(error.isEmpty());
    // The refusal must come before the first byte is written; the same open buffer then takes the
    // second save from its start.
    EXPECT_TRUE(out.data().isEmpty());
    // Ending the painter is the only change between the refused save and the one that succeeds.
    painter.end();
    EXPECT_TRUE(page.Save(out, &error)) << error.toStdString();
    EXPECT_FALSE(out.data().isEmpty());
}

} // namespace
} // namespace qdx::vcl::test
