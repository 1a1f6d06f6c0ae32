#pragma once

// SVG elements rendered by librsvg (rsvg-convert): what checks of where the ink lands look at.
// Programs that include it define QDX_RSVG_CONVERT (tests/runtime/describe/deps.cmake).

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace qdx::test {

// Elements and their definitions on an aWidth × aHeight mm sheet (one SVG unit a millimetre),
// rendered at aDpi on a transparent or a white background; a null image when rsvg-convert
// refuses the document.
inline QImage RenderSvgSheet(const QStringList& aElements, const QStringList& aDefs,
                             const QString& aWidth, const QString& aHeight, int aDpi,
                             bool aWhite = false) {
    QTemporaryDir dir;
    const QString svgPath = dir.filePath(QStringLiteral("item.svg"));
    const QString pngPath = dir.filePath(QStringLiteral("item.png"));
    QFile file(svgPath);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" "
                              "height=\"%2mm\" viewBox=\"0 0 %1 %2\"><defs>%3</defs>%4</svg>")
                   .arg(aWidth, aHeight, aDefs.join(QString()), aElements.join(QString()))
                   .toUtf8());
    file.close();
    const QString dpi = QString::number(aDpi);
    QStringList arguments{"--dpi-x", dpi, "--dpi-y", dpi, "--output", pngPath, svgPath};
    if (aWhite)
        arguments << "--background-color"
                  << "white";
    if (QProcess::execute(QStringLiteral(QDX_RSVG_CONVERT), arguments) != 0) return {};
    return QImage(pngPath).convertToFormat(QImage::Format_ARGB32);
}

} // namespace qdx::test
