#include "visual/print/printer_setup.h"

#include "runtime/core/units.h"
#include "runtime/model/measure.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

namespace qdx::vcl {

namespace {

// Base units (micrometres) in millimetres, kept to whole tenths as printer drivers take them.
double TenthsMM(int64_t aBase) {
    return static_cast<double>(RoundHalfEven(static_cast<double>(aBase) / 100.0)) / 10.0;
}

// The options Qt's CUPS engine adds to a job (pairs of name and value), as its print dialog
// sets them.
const auto kCupsOptions = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);

// The scheduler turns a custom page size into whole points; the driver's own custom size option
// in millimetres keeps the paper exact.
void SetCupsPaper(QPrinter& aPrinter, QSizeF aMillimetres) {
    QPrintEngine* engine = aPrinter.printEngine();
    if (aPrinter.outputFormat() != QPrinter::NativeFormat || engine == nullptr) return;
    QStringList options = engine->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < options.size();)
        if (options[i] == QLatin1String("PageSize"))
            options.remove(i, 2);
        else
            i += 2;
    options << QStringLiteral("PageSize")
            << QStringLiteral("Custom.%1x%2mm")
                   .arg(QString::number(aMillimetres.width()),
                        QString::number(aMillimetres.height()));
    engine->setProperty(kCupsOptions, options);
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
    const QSizeF paper(TenthsMM(aSheet.GetSize(TQDXMeasureType::mtPaperWidth, false)),
                       TenthsMM(aSheet.GetSize(TQDXMeasureType::mtPaperHeight, false)));
    if (paper.width() > 0 && paper.height() > 0) {
        // The page is the paper as the sheet lays it out. A portrait size turned by the
        // orientation would have a queue turn the drawing onto portrait media.
        aPrinter.setPageSize(
            QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        aPrinter.setPageOrientation(QPageLayout::Portrait);
        SetCupsPaper(aPrinter, paper);
    }
    // Positions are measured from the paper's corner; the unprintable area is the user's to
    // leave free through the sheet's margins, never an offset added here.
    aPrinter.setFullPage(true);
    aPrinter.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    if (aCopies > 0) aPrinter.setCopyCount(aCopies);
}

} // namespace qdx::vcl
