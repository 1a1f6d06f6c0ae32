#pragma once

// SVG elements rendered by librsvg (rsvg-convert), for checks of where the ink lands.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::test {

inline constexpr int kPxPerMM = 10;

// The elements on a transparent sheet of aWidth × aHeight mm, kPxPerMM pixels to the mm, with
// the definitions they refer to; a null image when rsvg-convert refuses the document.
inline QImage RenderSvg(const QStringList& aElements, int aWidth, int aHeight,
                        const QStringList& aDefs = {}) {
    QTemporaryDir dir;
    const QString svgPath = dir.filePath(QStringLiteral("item.svg"));
    const QString pngPath = dir.filePath(QStringLiteral("item.png"));
    QFile file(svgPath);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" "
                              "height=\"%2mm\" viewBox=\"0 0 %1 %2\">")
                   .arg(aWidth)
                   .arg(aHeight)
                   .toUtf8());
    if (!aDefs.isEmpty()) file.write(("<defs>\n" + aDefs.join(QChar('\n')) + "</defs>\n").toUtf8());
    file.write(aElements.join(QChar('\n')).toUtf8());
    file.write("</svg>\n");
    file.close();
    const QString dpi = QString::number(kPxPerMM * 25.4);
    if (QProcess::execute(QStringLiteral(QDX_RSVG_CONVERT),
                          {"--dpi-x", dpi, "--dpi-y", dpi, "--output", pngPath, svgPath}) != 0)
        return {};
    return QImage(pngPath);
}

// Ink at (x, y) mm: a mostly opaque pixel.
inline bool Inked(const QImage& aImage, double aX, double aY) {
    return aImage.pixelColor(int(aX * kPxPerMM), int(aY * kPxPerMM)).alpha() > 128;
}

// A number written as NaN ("nan", "-nan"), not the letters inside a word such as "dominant".
inline bool WritesNaN(const QString& aSvg) {
    static const QRegularExpression nan(QStringLiteral("\\bnan\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return aSvg.contains(nan);
}

inline int InkedPixels(const QImage& aImage) {
    int n = 0;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            n += aImage.pixelColor(x, y).alpha() > 0;
    return n;
}

} // namespace qdx::test
