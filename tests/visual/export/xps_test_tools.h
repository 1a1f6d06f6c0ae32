#pragma once

// Reading an XPS file back: its zipped parts through QuaZip and its page rendered by xpstopng.

#include "visual/export/xps_page.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace qdx::vcl::test {

// Every part by its name in the zip; empty when the zip cannot be read.
inline QMap<QString, QByteArray> ReadXpsParts(QuaZip& zip) {
    QMap<QString, QByteArray> parts;
    if (!zip.open(QuaZip::mdUnzip)) return parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile part(&zip);
        if (!part.open(QIODevice::ReadOnly)) return {};
        parts.insert(zip.getCurrentFileName(), part.readAll());
    }
    return parts;
}

inline QMap<QString, QByteArray> ReadXpsParts(const QString& aFile) {
    QuaZip zip(aFile);
    return ReadXpsParts(zip);
}

// The parts of aPage saved into memory.
inline QMap<QString, QByteArray> SavedXpsParts(const TXpsPage& aPage) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    if (!aPage.Save(out, &error)) return {};
    out.close();
    QuaZip zip(&out);
    return ReadXpsParts(zip);
}

struct TXpsElement {
    QString name;
    QString namespaceUri;
    QMap<QString, QString> attributes;
    int canvases = 0; // Canvas elements around it
};

// Every element of an XML part in document order; empty when the part is not well formed.
inline QList<TXpsElement> XpsElements(const QByteArray& aXml) {
    QList<TXpsElement> elements;
    QXmlStreamReader xml(aXml);
    int canvases = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            TXpsElement element{xml.name().toString(), xml.namespaceUri().toString(), {}, canvases};
            for (const QXmlStreamAttribute& a : xml.attributes())
                element.attributes.insert(a.qualifiedName().toString(), a.value().toString());
            elements.append(element);
            if (element.name == QStringLiteral("Canvas")) ++canvases;
        } else if (token == QXmlStreamReader::EndElement &&
                   xml.name() == QStringLiteral("Canvas")) {
            --canvases;
        }
    }
    if (xml.hasError()) return {};
    return elements;
}

// The elements named aName of an XML part.
inline QList<TXpsElement> XpsElementsNamed(const QByteArray& aXml, const QString& aName) {
    QList<TXpsElement> named;
    for (const TXpsElement& element : XpsElements(aXml))
        if (element.name == aName) named.append(element);
    return named;
}

inline const QString kXpsPagePart = QStringLiteral("Documents/1/Pages/1.fpage");

// The first page of aFile at aDpi, as xpstopng renders it on white; null when it cannot.
inline QImage RenderXpsPage(const QString& aFile, int aDpi) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess tool;
    tool.start(QStringLiteral("xpstopng"),
               {QStringLiteral("-r"), QString::number(aDpi), aFile, prefix});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    const QStringList pngs =
        QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    if (pngs.isEmpty()) return {};
    return QImage(dir.filePath(pngs.first())).convertToFormat(QImage::Format_ARGB32);
}

} // namespace qdx::vcl::test
