#pragma once

// Poppler's rasteriser reading a page that a test wrote as PDF.

#include <QImage>
#include <QProcess>
#include <QString>

namespace qdx::test {

// Page aPage of aPdf rasterised in grey by pdftoppm at aDpi; a null image when that fails.
inline QImage PdfPageInGrey(const QString& aPdf, int aPage, int aDpi) {
    QProcess tool;
    const QString page = QString::number(aPage);
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(aDpi),
                QStringLiteral("-f"), page, QStringLiteral("-l"), page, aPdf});
    if (!tool.waitForFinished(60000)) return {};
    return QImage::fromData(tool.readAllStandardOutput(), "PGM");
}

} // namespace qdx::test
