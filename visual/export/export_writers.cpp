/*
 * Turns a page drawn by a callback into a PDF, an XPS document or an image in memory. Both
 * document writers go through PaintDocument, which prepares the painter, runs the callback with
 * unit factor 1 and turns a failed start or end into EQDXError. DrawRaster sets up its own painter
 * on a white image and passes unit factor 0. In each case the painter is scaled before the
 * callback runs, while the page's size already includes that scale.
 */
#include "visual/export/export_writers.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "visual/export/export_page.h"
#include "visual/export/xps_page.h"
#include "visual/print/pdf_page_box.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace qdx::vcl {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kXpsUnitsPerInch = 96.0;
constexpr double kMetresPerInch = 0.0254;
// At four bytes per pixel this allows 16384 x 16384 pixels exactly, as the check accepts a size
// equal to the limit.
constexpr qint64 kMaxPictureBytes = qint64{1} << 30;
constexpr qint64 kBytesPerPixel = 4;

// Rounds just as CheckRasterSize does, so the size checked there is the size allocated.
QSize RasterPixels(const TQDXExportPage& aPage) {
    return {ClampToInt32(RoundHalfEven(aPage.size.width())),
            ClampToInt32(RoundHalfEven(aPage.size.height()))};
}

// Documents draw at full resolution on white; aTop moves the drawing down, in device pixels.
void PaintDocument(QPaintDevice& aDevice, const TQDXExportPage& aPage,
                   const TQDXPagePainter& aPaint, double aTop, const QString& aKind) {
    QPainter painter;
    if (!painter.begin(&aDevice))
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("PageStart")).arg(aKind));
    // Filled before the painter is moved and scaled: the page's size is in final device pixels, so
    // a later fill would apply the scale a second time.
    painter.fillRect(QRectF(QPointF(), aPage.size), Qt::white);
    painter.translate(0, aTop);
    painter.scale(aPage.scale, aPage.scale);
    try {
        aPaint(painter, 1.0f);
    } catch (...) {
        // The result is ignored here so that the drawing's own error reaches the caller.
        painter.end();
        throw;
    }
    if (!painter.end())
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("PageEnd")).arg(aKind));
}

} // namespace

void WritePdf(const TQDXExportPage& aPage, const TQDXPagePainter& aPaint, QIODevice& aOut) {
    // A width of 2480.3 pixels at 300 dpi becomes 595.28 points.
    const QSizeF points = aPage.size * kPointsPerInch / aPage.dpi;
    // The PDF is built in memory because SetExactPageBoxes changes the finished bytes before they
    // go to aOut.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(aPage.dpi);
    // ExactMatch keeps a size close to a standard paper from being replaced by that paper.
    const QPageLayout layout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                             QPageLayout::Portrait, QMarginsF());
    if (!writer.setPageLayout(layout))
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("PdfPageSize")));
    // If 841.89 points were written as 842, the drawing would move down by 0.11 * 300 / 72, about
    // 0.46 pixels at 300 dpi.
    const QSizeF written = writer.pageLayout().fullRectPoints().size();
    // The writer places its page from the top of its rounded height; the drawing starts at the
    // top of the exact one.
    PaintDocument(writer, aPage, aPaint,
                  (written.height() - points.height()) * aPage.dpi / kPointsPerInch,
                  QStringLiteral("PDF"));
    // Complete only now: the writer finishes the document when PaintDocument ends the painter.
    QByteArray pdf = buffer.data();
    SetExactPageBoxes(pdf, written, points);
    if (aOut.write(pdf) != pdf.size()) throw EQDXError(aOut.errorString());
}

void WriteXps(const TQDXExportPage& aPage, const TQDXPagePainter& aPaint, QIODevice& aOut) {
    TXpsPage page(aPage.size * kXpsUnitsPerInch / aPage.dpi, aPage.dpi);
    PaintDocument(page, aPage, aPaint, 0, QStringLiteral("XPS"));
    QString error;
    if (!page.Save(aOut, &error)) throw EQDXError(error);
}

void CheckRasterSize(const TQDXExportPage& aPage) {
    // Whole pixels as the picture would have them, before any clamp to the 32-bit range.
    const int64_t width = RoundHalfEven(aPage.size.width());
    const int64_t height = RoundHalfEven(aPage.size.height());
    // Multiplied as doubles, so that huge sides cannot overflow. 40000 x 40000 pixels need 6.4e9
    // bytes, reported as 6104 against a limit of 1024.
    const double bytes = static_cast<double>(width) * static_cast<double>(height) * kBytesPerPixel;
    if (bytes <= static_cast<double>(kMaxPictureBytes)) return;
    throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("PictureMemory"))
                        .arg(width)
                        .arg(height)
                        .arg(QString::number(bytes / (1024.0 * 1024.0), 'f', 0))
                        .arg(kMaxPictureBytes / (1024 * 1024)));
}

QImage DrawRaster(const TQDXExportPage& aPage, const TQDXPagePainter& aPaint) {
    CheckRasterSize(aPage);
    const QSize pixels = RasterPixels(aPage);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("PictureSize"))
                            .arg(pixels.width())
                            .arg(pixels.height()));
    // The scale counts towards the density, so a larger scale adds pixels without changing the
    // declared physical size: 96 dpi gives 3780 dots per metre at scale 1 and 7559 at scale 2.
    const int dotsPerMetre =
        static_cast<int>(std::lround(aPage.dpi * aPage.scale / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds uninitialised pixels, so the fill cannot be left out.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::NoBrush);
    painter.scale(aPage.scale, aPage.scale);
    aPaint(painter, 0.0f);
    painter.end();
    return image;
}

} // namespace qdx::vcl
