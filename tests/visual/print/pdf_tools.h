#pragma once

// Poppler's command-line tools reading what a print job wrote.

#include "support/visual/pdf_raster.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace qdx::vcl::test {

struct TPdfInfo {
    int pages = 0;
    // Points of the first page.
    double width = 0;
    double height = 0;
};

inline QString RunTool(const QString& aTool, const QStringList& aArguments) {
    QProcess tool;
    tool.start(aTool, aArguments);
    if (!tool.waitForFinished(60000)) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

inline TPdfInfo PdfInfo(const QString& aFile) {
    const QString text = RunTool(QStringLiteral("pdfinfo"), {aFile});
    TPdfInfo info;
    const auto pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(text);
    if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
    const auto size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+))")).match(text);
    if (size.hasMatch()) {
        info.width = size.captured(1).toDouble();
        info.height = size.captured(2).toDouble();
    }
    return info;
}

// Points of a millimetre length.
inline double Points(double aMM) {
    return aMM * 72 / 25.4;
}

// Page aPage of aPdf rasterised in grey by pdftoppm at aDpi.
inline QImage RasterPage(const QString& aPdf, int aPage, int aDpi) {
    return qdx::test::PdfPageInGrey(aPdf, aPage, aDpi);
}

// The box of the pixels darker than mid grey; empty without any.
inline QRect InkBox(const QImage& aImage) {
    const QImage grey = aImage.convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (grey.constScanLine(y)[x] < 128) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace qdx::vcl::test
