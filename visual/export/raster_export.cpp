/*
 * Encodes a drawn page as BMP, PNG, JPEG or GIF, dropping alpha first except for a transparent
 * PNG, whose white pixels are cleared instead.
 */
#include "visual/export/raster_export.h"

#include "runtime/core/errors.h"
#include "visual/export/gif_writer.h"

#include <QImageWriter>

namespace qdx::vcl {

namespace {

// Only exact opaque white is cleared; edge pixels blended with white keep their colour and stay
// opaque.
QImage WhiteTransparent(const QImage& aPage) {
    QImage image = aPage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == 0xFFFFFFFFu) line[x] = 0;
    }
    return image;
}

void Encode(const QImage& aImage, const char* aFormat, int aQuality, QIODevice& aOut) {
    QImageWriter writer(&aOut, aFormat);
    // Minus one selects Qt's default for the format; of the calls here only JPEG passes a chosen
    // quality.
    writer.setQuality(aQuality);
    if (!writer.write(aImage)) throw EQDXError(writer.errorString());
}

} // namespace

void SaveRaster(const QImage& aPage, TQDXExport aType, uint16_t aQuality, bool aTransparent,
                QIODevice& aOut) {
    const QImage opaque = aPage.convertToFormat(QImage::Format_RGB32);
    switch (aType) {
    case TQDXExport::exBMP:
        Encode(opaque, "bmp", -1, aOut);
        break;
    case TQDXExport::exPNG:
        Encode(aTransparent ? WhiteTransparent(aPage) : opaque, "png", -1, aOut);
        break;
    case TQDXExport::exJPEG:
        Encode(opaque, "jpeg", aQuality, aOut);
        break;
    case TQDXExport::exGIF:
        WriteGif(opaque, aTransparent, aOut);
        break;
    // PDF and XPS end up here, as they have writers of their own.
    default:
        throw EQDXError(QStringLiteral("Not a picture type"));
    }
}

} // namespace qdx::vcl
