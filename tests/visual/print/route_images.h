#pragma once

// One label through the three routes a user takes: the picture export (Draw at 300 dpi), the
// print to Qt's PDF printer (Print, rasterised by poppler) and the items' SVG (librsvg), and
// the measures that compare what lands on them.

#include "pdf_tools.h"
#include "print_doubles.h"
#include "runtime/model/print_info.h"
#include "support/svg_sheet.h"
#include "support/visual/pdf_raster.h"
#include "visual/export/export_fixture.h"
#include "visual/print/printer_setup.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qdx::vcl::test {

constexpr int kRouteDpi = 300;
// 96 dpi times the scale: 300 dpi.
constexpr float kRouteExportScale = 3.125f;

inline QImage ExportedImage(TQDXLabelVCL& aLabel, const QTemporaryDir& aDir) {
    const QString file = aDir.filePath(QStringLiteral("export.png"));
    const TExportEnd end =
        RunExport(aLabel, {.type = TQDXExport::exPNG, .file = file, .scale = kRouteExportScale});
    EXPECT_TRUE(end.ok) << end.error.toStdString();
    return QImage(file);
}

inline QImage PrintedImage(TQDXLabelVCL& aLabel, const QTemporaryDir& aDir) {
    const QString pdf = aDir.filePath(QStringLiteral("print.pdf"));
    aLabel.SetPdfFileName(pdf);
    aLabel.PrintInfo()->SetPrinterIndex(PrinterCount());
    aLabel.Print();
    const TPrintEnd end = WaitForPrint(aLabel);
    EXPECT_TRUE(end.finished && end.ok) << end.error.toStdString();
    return qdx::test::PdfPageInGrey(pdf, 1, kRouteDpi);
}

inline QImage SvgImage(TQDXLabelVCL& aLabel, float aPaperW, float aPaperH) {
    QStringList elements, defs;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        aLabel.GetItem(i)->WriteSVG(elements, defs, TQDXExportSVG::svCurrentUnit, 1, false);
    return qdx::test::RenderSvgSheet(elements, defs, QString::number(aPaperW),
                                     QString::number(aPaperH), kRouteDpi, true);
}

// The pixels darker than a light grey: a thin mid-grey line is ink on every route.
constexpr int kInkLevel = 192;

inline std::vector<bool> InkMask(const QImage& aImage) {
    const QImage grey = aImage.convertToFormat(QImage::Format_Grayscale8);
    std::vector<bool> mask(static_cast<size_t>(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            mask[static_cast<size_t>(y) * grey.width() + x] = grey.constScanLine(y)[x] < kInkLevel;
    return mask;
}

// How many ink pixels of aImage have no ink of aOther within aReach pixels: the ink that one
// route puts where the other puts none. Both images have one size.
inline int StrayInk(const QImage& aImage, const QImage& aOther, int aReach) {
    if (aImage.size() != aOther.size()) return aImage.width() * aImage.height();
    const int w = aImage.width(), h = aImage.height();
    const std::vector<bool> ink = InkMask(aImage), other = InkMask(aOther);
    const auto at = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
    int stray = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!ink[at(x, y)]) continue;
            bool near = false;
            for (int v = std::max(0, y - aReach); v <= std::min(h - 1, y + aReach) && !near; ++v)
                for (int u = std::max(0, x - aReach); u <= std::min(w - 1, x + aReach) && !near;
                     ++u)
                    near = other[at(u, v)];
            if (!near) ++stray;
        }
    return stray;
}

// The box of the ink; empty without any.
inline QRect InkBounds(const QImage& aImage) {
    const QImage grey = aImage.convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (grey.constScanLine(y)[x] < kInkLevel) box |= QRect(x, y, 1, 1);
    return box;
}

// The darkness of the whole image, in full-black pixels: how heavy its lines are.
inline double InkWeight(const QImage& aImage) {
    const QImage grey = aImage.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            sum += (255 - grey.constScanLine(y)[x]) / 255.0;
    return sum;
}

} // namespace qdx::vcl::test
