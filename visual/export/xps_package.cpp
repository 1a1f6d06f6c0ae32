/*
 * Builds the parts of a one-page XPS package in memory and zips them. XpsParts lists them so that
 * a reader can follow the chain from the package relationships to the sequence, the document, the
 * page and its pictures. The small parts are written by XmlPart with a callback for the children,
 * while the page wraps markup that is already finished. ZipXpsParts then stores the list in order
 * and stops at the first part that fails.
 */
#include "visual/export/xps_package.h"

#include "runtime/core/msg.h"
#include "visual/export/xps_markup.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace qdx::vcl {

namespace {

const QString kXpsNamespace = QStringLiteral("http://schemas.microsoft.com/xps/2005/06");
const QString kRelationshipsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kContentTypesNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
// Part names are absolute here because other parts refer to them this way; XpsParts drops the
// leading '/' with mid(1) for the zip entry.
const QString kDocumentPart = QStringLiteral("/Documents/1/FixedDocument.fdoc");
const QString kPagePart = QStringLiteral("/Documents/1/Pages/1.fpage");

struct TXpsRelationship {
    QString target;
    QString type;
};

// A part written through a QXmlStreamWriter, which escapes every value it is given.
template <typename TBody>
QByteArray XmlPart(const QString& aRoot, const QString& aNamespace, TBody aBody) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(aRoot);
    xml.writeDefaultNamespace(aNamespace);
    // The root's start tag and namespace are already written, so aBody adds only children and must
    // close each element it opens; otherwise the end tag below would close the wrong one.
    aBody(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QByteArray ContentTypes() {
    return XmlPart(QStringLiteral("Types"), kContentTypesNamespace, [](QXmlStreamWriter& aXml) {
        // Covers the extension of each part XpsParts lists besides [Content_Types].xml itself. A
        // part with a new extension needs an entry here, or a reader cannot tell its type.
        const std::pair<const char*, const char*> types[] = {
            {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
            {"fdseq", "application/vnd.ms-package.xps-fixeddocumentsequence+xml"},
            {"fdoc", "application/vnd.ms-package.xps-fixeddocument+xml"},
            {"fpage", "application/vnd.ms-package.xps-fixedpage+xml"},
            {"png", "image/png"},
        };
        for (const auto& [extension, type] : types) {
            // An empty element takes the attributes that follow and needs no writeEndElement; the
            // next element or the root's end finishes it.
            aXml.writeEmptyElement(QStringLiteral("Default"));
            aXml.writeAttribute(QStringLiteral("Extension"), QLatin1String(extension));
            aXml.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        }
    });
}

QByteArray Relationships(const QList<TXpsRelationship>& aRelationships) {
    return XmlPart(
        QStringLiteral("Relationships"), kRelationshipsNamespace, [&](QXmlStreamWriter& aXml) {
            // Ids need to be unique only within one relationships part, so each call starts again
            // at R1.
            int id = 0;
            for (const TXpsRelationship& r : aRelationships) {
                aXml.writeEmptyElement(QStringLiteral("Relationship"));
                aXml.writeAttribute(QStringLiteral("Id"), QStringLiteral("R%1").arg(++id));
                aXml.writeAttribute(QStringLiteral("Type"), r.type);
                aXml.writeAttribute(QStringLiteral("Target"), r.target);
            }
        });
}

QByteArray DocumentSequence() {
    return XmlPart(QStringLiteral("FixedDocumentSequence"), kXpsNamespace,
                   [](QXmlStreamWriter& aXml) {
                       aXml.writeEmptyElement(QStringLiteral("DocumentReference"));
                       aXml.writeAttribute(QStringLiteral("Source"), kDocumentPart);
                   });
}

// The size goes through XpsNumber as it does in Page, so the document and the page state the same
// width and height.
QByteArray Document(const QSizeF& aSize) {
    return XmlPart(QStringLiteral("FixedDocument"), kXpsNamespace, [&](QXmlStreamWriter& aXml) {
        aXml.writeEmptyElement(QStringLiteral("PageContent"));
        aXml.writeAttribute(QStringLiteral("Source"), kPagePart);
        aXml.writeAttribute(QStringLiteral("Width"), XpsNumber(aSize.width()));
        aXml.writeAttribute(QStringLiteral("Height"), XpsNumber(aSize.height()));
    });
}

// The body is markup the paint engine wrote; it goes in as it stands.
QByteArray Page(const TXpsPageContent& aContent) {
    // Joined as text because a stream writer would escape the '<' and '>' of the body. The body
    // has no namespace of its own and takes the default one declared on FixedPage.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FixedPage xmlns=\"" +
           kXpsNamespace.toLatin1() + "\" Width=\"" + XpsNumber(aContent.size.width()) +
           "\" Height=\"" + XpsNumber(aContent.size.height()) + "\" xml:lang=\"und\">" +
           aContent.body + "</FixedPage>\n";
}

} // namespace

QList<TXpsPart> XpsParts(const TXpsPageContent& aContent) {
    const QString xps = kXpsNamespace;
    QList<TXpsPart> parts = {
        {QStringLiteral("[Content_Types].xml"), ContentTypes()},
        {QStringLiteral("_rels/.rels"),
         Relationships({{QStringLiteral("/FixedDocumentSequence.fdseq"),
                         xps + QStringLiteral("/fixedrepresentation")}})},
        {QStringLiteral("FixedDocumentSequence.fdseq"), DocumentSequence()},
        {kDocumentPart.mid(1), Document(aContent.size)},
        {kPagePart.mid(1), Page(aContent)},
    };
    // A page without pictures gets no relationships part, as it would have nothing to list.
    if (!aContent.images.isEmpty()) {
        QList<TXpsRelationship> resources;
        // Pictures count from 1 but the list from 0, so images.at(0) is "/Resources/Images/1.png".
        // The same XpsImagePart names the ImageSource in the markup, which keeps page,
        // relationship and zip entry in step.
        for (qsizetype i = 1; i <= aContent.images.size(); ++i)
            resources.append(
                {QString::fromLatin1(XpsImagePart(i)), xps + QStringLiteral("/required-resource")});
        // The name follows from kPagePart: a _rels folder beside the page, and the page's file
        // name with ".rels" added. If kPagePart changes, this has to change with it.
        parts.append(
            {QStringLiteral("Documents/1/Pages/_rels/1.fpage.rels"), Relationships(resources)});
        for (qsizetype i = 1; i <= aContent.images.size(); ++i)
            parts.append({QString::fromLatin1(XpsImagePart(i)).mid(1), aContent.images.at(i - 1)});
    }
    return parts;
}

// aZip is emptied first and filled as the parts are written, so after a failure it may hold an
// unfinished archive; use it only when the result is true.
bool ZipXpsParts(const QList<TXpsPart>& aParts, QByteArray& aZip, QString* aError) {
    aZip.clear();
    // Declared before the zip so that it outlives it: the archive writes through this buffer until
    // it is closed or destroyed.
    QBuffer buffer(&aZip);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return XpsFail(aError,
                       TQDXMsg::GetErrorValue(QStringLiteral("XpsStart")).arg(zip.getZipError()));
    for (const TXpsPart& part : aParts) {
        QuaZipFile file(&zip);
        const bool written = file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.name)) &&
                             file.write(part.data) == part.data.size();
        // Closing finishes the compressed entry and can fail itself, so the zip error is read only
        // afterwards. The flag covers a refused open and a short write.
        file.close();
        if (!written || file.getZipError() != UNZ_OK)
            return XpsFail(aError, TQDXMsg::GetErrorValue(QStringLiteral("XpsAdd"))
                                       .arg(part.name)
                                       .arg(file.getZipError()));
    }
    // Writes the zip's central directory, without which the entries cannot be found, so its error
    // is checked too.
    zip.close();
    if (zip.getZipError() != UNZ_OK)
        return XpsFail(aError,
                       TQDXMsg::GetErrorValue(QStringLiteral("XpsFinish")).arg(zip.getZipError()));
    return true;
}

// Returns false so that a caller can set the reason and leave in one statement. A null aError
// means the caller does not want the reason.
bool XpsFail(QString* aError, const QString& aReason) {
    if (aError) *aError = aReason;
    return false;
}

} // namespace qdx::vcl
