#pragma once

// Reading an XPS file back: its zipped parts through QuaZip and its page rendered by xpstopng.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace qdx::vcl::test {

// Every part by its name in the zip, in no particular order; empty when the zip cannot be read.
inline QMap<QString, QByteArray> ReadXpsParts(const QString& aFile) {
    QMap<QString, QByteArray> parts;
    QuaZip zip(aFile);
    if (!zip.open(QuaZip::mdUnzip)) return parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile part(&zip);
        if (!part.open(QIODevice::ReadOnly)) return {};
        parts.insert(zip.getCurrentFileName(), part.readAll());
    }
    return parts;
}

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
