#include "visual/export/export_writers.h"

#include "runtime/core/errors.h"
#include "runtime/core/units.h"
#include "visual/export/export_page.h"
#include "visual/export/xps_page.h"
#include "visual/print/pdf_page_box.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace qdx::vcl {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kXpsUnitsPerInch = 96.0;

// Documents draw at full resolution on white; aTop moves the drawing down, in device pixels.
void PaintDocument(QPaintDevice& aDevice, const TQDXExportPage& aPage,
                   const TQDXPagePainter& aPaint, double aTop, const QString& aKind) {
    QPainter painter;
    if (!painter.begin(&aDevice))
        throw EQDXError(QStringLiteral("The %1 page cannot be started").arg(aKind));
    painter.fillRect(QRectF(QPointF(), aPage.size), Qt::white);
    painter.translate(0, aTop);
    painter.scale(aPage.scale, aPage.scale);
    try {
        aPaint(painter, 1.0f);
    } catch (...) {
        painter.end();
        throw;
    }
    if (!painter.end()) throw EQDXError(QStringLiteral("The %1 page cannot be ended").arg(aKind));
}

} // namespace

void WritePdf(const TQDXExportPage& aPage, const TQDXPagePainter& aPaint, QIODevice& aOut) {
    const QSizeF points = aPage.size * kPointsPerInch / aPage.dpi;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(aPage.dpi);
    const QPageLayout layout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                             QPageLayout::Portrait, QMarginsF());
    if (!writer.setPageLayout(layout))
        throw EQDXError(QStringLiteral("The PDF page size cannot be set"));
    const QSizeF written = writer.pageLayout().fullRectPoints().size();
    // The writer places its page from the top of its rounded height; the drawing starts at the
    // top of the exact one.
    PaintDocument(writer, aPage, aPaint,
                  (written.height() - points.height()) * aPage.dpi / kPointsPerInch,
                  QStringLiteral("PDF"));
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

QImage DrawRaster(const TQDXExportPage& aPage, const TQDXPagePainter& aPaint) {
    const QSize pixels(ClampToInt32(RoundHalfEven(aPage.size.width())),
                       ClampToInt32(RoundHalfEven(aPage.size.height())));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw EQDXError(QStringLiteral("The picture of %1 x %2 pixels cannot be made")
                            .arg(pixels.width())
                            .arg(pixels.height()));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::NoBrush);
    painter.scale(aPage.scale, aPage.scale);
    aPaint(painter, 0.0f);
    painter.end();
    return image;
}

} // namespace qdx::vcl
