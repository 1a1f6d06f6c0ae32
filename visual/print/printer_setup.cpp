#include "visual/print/printer_setup.h"

#include "runtime/core/units.h"
#include "runtime/model/measure.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace qdx::vcl {

namespace {

// Base units (micrometres) in millimetres, kept to whole tenths as printer drivers take them.
double TenthsMM(int64_t aBase) {
    return static_cast<double>(RoundHalfEven(static_cast<double>(aBase) / 100.0)) / 10.0;
}

} // namespace

int32_t PrinterCount() {
    return static_cast<int32_t>(QPrinterInfo::availablePrinters().size());
}

std::unique_ptr<QPrinter> MakePrinter(int32_t aIndex, const QString& aPdfFile) {
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (aIndex >= 0 && aIndex < printers.size())
        return std::make_unique<QPrinter>(printers.at(aIndex), QPrinter::HighResolution);
    if (aIndex != printers.size() || aPdfFile.isEmpty()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(aPdfFile);
    return printer;
}

void SetupPrinter(QPrinter& aPrinter, const TQDXMeasure& aSheet, int32_t aCopies) {
    const int64_t width = aSheet.GetSize(TQDXMeasureType::mtPaperWidth, false);
    const int64_t height = aSheet.GetSize(TQDXMeasureType::mtPaperHeight, false);
    const bool landscape = width > height;
    const QSizeF portrait(TenthsMM(std::min(width, height)), TenthsMM(std::max(width, height)));
    if (portrait.width() > 0 && portrait.height() > 0) {
        const QPageLayout::Orientation orientation =
            landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        aPrinter.setPageSize(QPageSize(portrait, QPageSize::Millimeter));
        aPrinter.setPageOrientation(orientation);
    }
    if (aCopies > 0) aPrinter.setCopyCount(aCopies);
}

} // namespace qdx::vcl
