/*
 * Verifies finished PDFs and pictures by running poppler's tools as child processes and by reading
 * barcodes back with ZXing. Text checks parse the standard output that Run captures; pixel checks
 * let pdftoppm write one page into a temporary folder and load that raster. The expected names,
 * numbers and URLs come from Article, the function that also fills the CSV, so no record file is
 * read. A tool that fails ends its check with that one error, while wrong page data, names and
 * codes are gathered and returned together. An empty list means the check passed.
 */
#include "label_sheet_checks.h"

#include "label_sheet_job.h"
#include "runtime/model/measure.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Must stand before the ZXing header: it selects the Result::text() that returns UTF-8 in a
// std::string, which Decode passes to QString::fromStdString.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace qdx::example {

namespace {

// What aTool wrote to its standard output; empty, with aError set, when it failed.
QString Run(const QString& aTool, const QStringList& aArguments, QString& aError) {
    QProcess tool;
    tool.start(aTool, aArguments);
    // waitForFinished also returns false when the tool cannot be started, so a missing program is
    // reported like a run of over 120 seconds, a crash or a non-zero exit code. Success leaves
    // aError untouched, so callers must pass it in empty.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        aError =
            QStringLiteral("%1 failed: %2%3")
                .arg(aTool, tool.errorString(), QString::fromUtf8(tool.readAllStandardError()));
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// What ZXing reads of aFormat in aImage; empty when it finds no symbol.
QString Decode(const QImage& aImage, ZXing::BarcodeFormat aFormat) {
    const QImage grey = aImage.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into grey's pixels, so grey has to live until ReadBarcode returns.
    // QImage pads its rows to four bytes, hence the explicit row stride.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(aFormat);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// The cell of aIndex (0-based, row by row) in pixels at aDpi.
QRect Cell(const TQDXMeasure& aSheet, int aIndex, int aDpi) {
    const auto size = [&](TQDXMeasureType aType) { return aSheet.GetSize(aType, false); };
    // Micrometres to pixels, rounded down: at 200 dpi the 7.2 mm left margin is 7200 * 200 / 25400
    // = 56.
    const auto px = [aDpi](int64_t aBase) { return static_cast<int>(aBase * aDpi / 25400); };
    const int64_t width = size(TQDXMeasureType::mtLabelWidth);
    const int64_t height = size(TQDXMeasureType::mtLabelHeight);
    const int64_t left = size(TQDXMeasureType::mtMarginLeft) +
                         aIndex % kColumns * (width + size(TQDXMeasureType::mtGapHorz));
    const int64_t top = size(TQDXMeasureType::mtMarginTop) +
                        aIndex / kColumns * (height + size(TQDXMeasureType::mtGapVert));
    // Each edge is converted from its full distance to the sheet's corner, so rounding does not
    // add up across cells. QRect's corners are inclusive, hence the - 1: the first column at 200
    // dpi runs from 56 to 555, 500 pixels for 63.5 mm.
    return QRect(QPoint(px(left), px(top)), QPoint(px(left + width) - 1, px(top + height) - 1));
}

// Page 1 of aPdf in grey at aDpi; a null image, with aError set, when it cannot be made.
QImage FirstPage(const QString& aPdf, int aDpi, QString& aError) {
    QTemporaryDir raster;
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(aDpi), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
         QStringLiteral("-singlefile"), aPdf, raster.filePath(QStringLiteral("page"))},
        aError);
    if (!aError.isEmpty()) return {};
    // With -gray and -singlefile, pdftoppm names its output page.pgm, without a page number. The
    // pixels are in memory before the temporary folder is deleted on return.
    const QImage image(raster.filePath(QStringLiteral("page.pgm")));
    if (image.isNull()) aError = QStringLiteral("pdftoppm: no raster of %1").arg(aPdf);
    return image;
}

// The box of the pixels darker than mid grey.
QRect InkBox(const QImage& aImage) {
    const QImage grey = aImage.convertToFormat(QImage::Format_Grayscale8);
    // Starts as a null rectangle, which uniting ignores, so the first dark pixel sets the box. A
    // blank or null image returns it still empty.
    QRect box;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (grey.constScanLine(y)[x] < 128) box |= QRect(x, y, 1, 1);
    return box;
}

QString BoxText(const QRect& aBox) {
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(aBox.left())
        .arg(aBox.top())
        .arg(aBox.right())
        .arg(aBox.bottom());
}

} // namespace

QStringList CheckPages(const QString& aPdf, int aPages, double aWidth, double aHeight) {
    QString error;
    const QString info = Run(QStringLiteral("pdfinfo"), {aPdf}, error);
    if (!error.isEmpty()) return {error};
    QStringList failures;
    const auto pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    if (!pages.hasMatch() || pages.captured(1).toInt() != aPages)
        failures << QStringLiteral("pdfinfo: %1 pages, not %2").arg(pages.captured(1)).arg(aPages);
    const auto size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+))")).match(info);
    // pdfinfo prints rounded sizes, such as 595.276 for A4's 595.2756 points, so an exact
    // comparison would fail.
    constexpr double kTolerance = 0.01;
    if (!size.hasMatch() || std::abs(size.captured(1).toDouble() - aWidth) > kTolerance ||
        std::abs(size.captured(2).toDouble() - aHeight) > kTolerance)
        failures << QStringLiteral("pdfinfo: pages of %1 x %2 pts, not %3 x %4")
                        .arg(size.captured(1), size.captured(2))
                        .arg(aWidth)
                        .arg(aHeight);
    return failures;
}

QStringList CheckPicture(const QString& aFile, int aWidth, int aHeight) {
    const QImage picture(aFile);
    if (picture.isNull()) return {QStringLiteral("%1 cannot be read").arg(aFile)};
    if (picture.width() == aWidth && picture.height() == aHeight) return {};
    return {QStringLiteral("%1 is %2 x %3 pixels, not %4 x %5")
                .arg(aFile)
                .arg(picture.width())
                .arg(picture.height())
                .arg(aWidth)
                .arg(aHeight)};
}

QStringList CheckNames(const QString& aPdf, int aPage, int aFirst, int aLast) {
    QString error;
    const QString page = QString::number(aPage);
    // The final "-" sends the text to standard output, where Run collects it; -f and -l limit it
    // to the one page.
    const QString text = Run(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), page, QStringLiteral("-l"), page, aPdf, QStringLiteral("-")}, error);
    if (!error.isEmpty()) return {error};
    QStringList failures;
    for (int record = aFirst; record <= aLast; ++record) {
        const QString name = Article(record).name;
        if (!text.contains(name))
            failures << QStringLiteral("pdftotext: page %1 lacks \"%2\"").arg(page, name);
    }
    return failures;
}

QStringList CheckSameInk(const QString& aPrinted, const QString& aExported) {
    constexpr int kDpi = 300;
    // 0.2 mm at 300 dpi.
    constexpr int kTolerance = 2;
    QString error;
    const QRect printed = InkBox(FirstPage(aPrinted, kDpi, error));
    // Checked before the second raster, because a successful run would not clear the first one's
    // error.
    if (!error.isEmpty()) return {error};
    const QRect exported = InkBox(FirstPage(aExported, kDpi, error));
    if (!error.isEmpty()) return {error};
    // Two blank pages would have equal boxes, so the printed page must hold some ink.
    const bool same = !printed.isEmpty() &&
                      std::abs(printed.left() - exported.left()) <= kTolerance &&
                      std::abs(printed.top() - exported.top()) <= kTolerance &&
                      std::abs(printed.right() - exported.right()) <= kTolerance &&
                      std::abs(printed.bottom() - exported.bottom()) <= kTolerance;
    if (same) return {};
    return {
        QStringLiteral("ink of the printed page 1 at %1, of the export at %2 (pixels at %3 dpi)")
            .arg(BoxText(printed), BoxText(exported))
            .arg(kDpi)};
}

QStringList CheckCodes(const QString& aPdf, int aPage, int aFirst, int aLabels,
                       const TQDXMeasure& aSheet) {
    // 200 dpi gives the 0.33 mm modules of the EAN-13 more than two pixels each.
    constexpr int kDpi = 200;
    QTemporaryDir raster;
    QString error;
    const QString page = QString::number(aPage);
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"),
         page, QStringLiteral("-l"), page, QStringLiteral("-singlefile"), aPdf,
         raster.filePath(QStringLiteral("page"))},
        error);
    if (!error.isEmpty()) return {error};
    const QImage image(raster.filePath(QStringLiteral("page.pgm")));
    if (image.isNull()) return {QStringLiteral("pdftoppm: no raster of page %1").arg(page)};

    QStringList failures;
    // Visits every cell of the sheet, including those past aLabels, so a label printed where none
    // belongs is reported too. Page 48 of 1,000 records has 13 labels, 988 to 1000, and its
    // remaining 8 cells must be empty.
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        // Cropping to one cell keeps a neighbour's code from being read as this label's.
        const QImage label = image.copy(Cell(aSheet, cell, kDpi));
        const bool printed = cell < aLabels;
        const TArticle article = Article(aFirst + cell);
        const QString ean = Decode(label, ZXing::BarcodeFormat::EAN13);
        const QString qr = Decode(label, ZXing::BarcodeFormat::QRCode);
        const QString where = QStringLiteral("page %1, label %2").arg(page).arg(cell + 1);
        // The record holds twelve digits but the reader returns thirteen, so Ean13 completes the
        // number: 400000000001 becomes 4000000000013. For an unused cell the expected text is
        // empty, which is also what Decode returns when it finds no symbol.
        if (ean != (printed ? Ean13(article.number) : QString()))
            failures << QStringLiteral("%1: EAN-13 reads \"%2\"").arg(where, ean);
        if (qr != (printed ? article.url : QString()))
            failures << QStringLiteral("%1: QR Code reads \"%2\"").arg(where, qr);
    }
    return failures;
}

} // namespace qdx::example
