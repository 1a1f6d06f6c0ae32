// Checks a PDF of the main job's merge, whoever printed it: the page count for the number of
// records, the names on the first and last pages, and every EAN-13 and QR Code of those pages
// read back by ZXing-C++. The peer benchmark runs it on the other program's PDF before it
// reports a figure. Exits non-zero when any check fails.
//
//   label_sheet_check <pdf> <records>

#include "label_sheet_checks.h"
#include "label_sheet_job.h"
#include "visual/component/label_vcl.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace qdx;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if (records <= 0) {
        std::fprintf(stderr, "usage: label_sheet_check <pdf> <records>\n");
        return 2;
    }
    const QString pdf = QString::fromLocal8Bit(argv[1]);
    constexpr int kPerPage = example::kColumns * example::kRows;
    const int pages = (records + kPerPage - 1) / kPerPage;
    const int lastLabels = records - (pages - 1) * kPerPage;
    // The sheet's cells as the job lays them out.
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("articles.csv"));
    if (!example::WriteArticles(csv, 1)) return 2;
    vcl::TQDXLabelVCL label;
    example::BuildLabelSheet(label, csv);

    QStringList failures = example::CheckPages(pdf, pages, 210 * 72 / 25.4, 297 * 72 / 25.4);
    failures += example::CheckNames(pdf, 1, 1, std::min(records, kPerPage));
    failures += example::CheckCodes(pdf, 1, 1, std::min(records, kPerPage), *label.Measure());
    if (pages > 1) {
        failures += example::CheckNames(pdf, pages, records - lastLabels + 1, records);
        failures +=
            example::CheckCodes(pdf, pages, records - lastLabels + 1, lastLabels, *label.Measure());
    }
    for (const QString& failure : failures)
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    std::printf("%s: %d pages, first and last %s\n", qPrintable(pdf), pages,
                failures.isEmpty() ? "read back" : "FAILED");
    return failures.isEmpty() ? 0 : 1;
}
