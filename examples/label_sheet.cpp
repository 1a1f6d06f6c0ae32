// A host program's main job: 1,000 article records merged into a sheet of labels. It writes the
// records as CSV, builds a 3 x 7 A4 label sheet with each article's name, EAN-13 and QR Code
// bound to them, prints the whole run into one PDF through the print thread, exports the first
// page as PDF and PNG through the export thread, and checks the files with poppler's tools and
// a barcode reader. Exits non-zero when any check fails.
//
//   label_sheet [output folder]     (default: label-sheet-output)

#include "label_sheet_checks.h"
#include "label_sheet_job.h"
#include "runtime/core/errors.h"
#include "visual/component/label_vcl.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

using namespace qdx;

namespace {

constexpr int kRecords = 1000;
constexpr int kLabelsPerPage = example::kColumns * example::kRows;
constexpr int kPages = (kRecords + kLabelsPerPage - 1) / kLabelsPerPage;
constexpr int kLastPageLabels = kRecords - (kPages - 1) * kLabelsPerPage;
// A4 in points, and in pixels at 96 dpi.
constexpr double kA4Width = 210 * 72 / 25.4;
constexpr double kA4Height = 297 * 72 / 25.4;
constexpr int kA4WidthPx = 794;
constexpr int kA4HeightPx = 1123;

void Report(const char* aCheck, const QStringList& aFailures, int& aFailed) {
    std::printf("  %-44s %s\n", aCheck, aFailures.isEmpty() ? "ok" : "FAILED");
    for (const QString& failure : aFailures)
        std::printf("    %s\n", qPrintable(failure));
    aFailed += aFailures.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Runs without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1])
                            : QStringLiteral("label-sheet-output"));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    const QString csv = out.filePath(QStringLiteral("articles.csv"));
    const QString pdf = out.filePath(QStringLiteral("labels.pdf"));
    const QString pagePdf = out.filePath(QStringLiteral("page1.pdf"));
    const QString pagePng = out.filePath(QStringLiteral("page1.png"));
    try {
        if (!example::WriteArticles(csv, kRecords))
            throw EWriteError(QStringLiteral("cannot write ") + csv);
        vcl::TQDXLabelVCL label;
        example::BuildLabelSheet(label, csv);
        const QString error = example::PrintToPdf(label, pdf);
        if (!error.isEmpty()) throw EQDXError(QStringLiteral("printing failed: ") + error);
        std::printf("%s: %d records\n%s: printed\n", qPrintable(csv), kRecords, qPrintable(pdf));
        for (const auto& [type, file] :
             {std::pair{TQDXExport::exPDF, pagePdf}, std::pair{TQDXExport::exPNG, pagePng}}) {
            const QString exportError = example::ExportFirstPage(label, type, file);
            if (!exportError.isEmpty())
                throw EQDXError(QStringLiteral("exporting %1 failed: %2").arg(file, exportError));
            std::printf("%s: exported\n", qPrintable(file));
        }

        int failed = 0;
        Report("pdfinfo: 48 A4 pages", example::CheckPages(pdf, kPages, kA4Width, kA4Height),
               failed);
        Report("pdftotext: page 1 names records 1 to 21",
               example::CheckNames(pdf, 1, 1, kLabelsPerPage), failed);
        Report("ZXing: page 1 codes of records 1 to 21",
               example::CheckCodes(pdf, 1, 1, kLabelsPerPage, *label.Measure()), failed);
        Report("ZXing: page 48 codes of records 988 to 1000",
               example::CheckCodes(pdf, kPages, kRecords - kLastPageLabels + 1, kLastPageLabels,
                                   *label.Measure()),
               failed);
        Report("pdfinfo: page 1 exported as one A4 page",
               example::CheckPages(pagePdf, 1, kA4Width, kA4Height), failed);
        Report("pdftotext: the export names records 1 to 21",
               example::CheckNames(pagePdf, 1, 1, kLabelsPerPage), failed);
        Report("ZXing: the export's codes of records 1 to 21",
               example::CheckCodes(pagePdf, 1, 1, kLabelsPerPage, *label.Measure()), failed);
        Report("pdftoppm: printed page 1 inks as the export", example::CheckSameInk(pdf, pagePdf),
               failed);
        Report("PNG: page 1 exported at 794 x 1123 pixels",
               example::CheckPicture(pagePng, kA4WidthPx, kA4HeightPx), failed);
        std::printf("%s\n", failed == 0 ? "All checks passed." : "Some checks FAILED.");
        return failed == 0 ? 0 : 2;
    } catch (const EQDXError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Text()));
        return 1;
    }
}
