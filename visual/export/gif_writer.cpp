/*
 * Writes an image as a single-frame GIF through giflib. WriteGif first brings the image to 32-bit
 * RGB, on which both palette builders rely, and tries ExactPalette; when that runs out of entries,
 * it starts afresh with QuantizedPalette. Either one fills a TGifPixels, which WriteFile sends out
 * in the order the format needs: screen and palette, transparency, then the rows. giflib hands its
 * bytes to WriteToDevice, and its errors become EQDXError.
 */
#include "visual/export/gif_writer.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"

#include <QHash>
#include <QIODevice>
#include <gif_lib.h>
#include <vector>

namespace qdx::vcl {

namespace {

constexpr int kMaxColors = 256;
// Matches a pixel only with alpha 255, which is what the RGB32 format stores.
constexpr QRgb kWhite = 0xFFFFFFFFu;

// One palette index per pixel, row by row without padding. The transparent index stays at giflib's
// "none" value unless a palette builder sets it.
struct TGifPixels {
    std::vector<GifByteType> indices;
    std::vector<GifColorType> palette;
    int transparent = NO_TRANSPARENT_COLOR;
};

GifColorType ColorOf(QRgb aColor) {
    return {static_cast<GifByteType>(qRed(aColor)), static_cast<GifByteType>(qGreen(aColor)),
            static_cast<GifByteType>(qBlue(aColor))};
}

// Nothing when the image has more colours than a palette holds.
bool ExactPalette(const QImage& aImage, bool aWhiteTransparent, TGifPixels& aPixels) {
    // Colours get their index in the order they first appear, so the map and the palette grow in
    // step.
    QHash<QRgb, int> indexOf;
    aPixels.indices.resize(static_cast<size_t>(aImage.width()) * aImage.height());
    size_t at = 0;
    for (int y = 0; y < aImage.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(aImage.constScanLine(y));
        for (int x = 0; x < aImage.width(); ++x, ++at) {
            auto found = indexOf.constFind(line[x]);
            if (found == indexOf.constEnd()) {
                // Reached at the 257th colour; exactly 256 still fit. The indices and palette are
                // left half filled, so the caller has to discard them.
                if (indexOf.size() == kMaxColors) return false;
                found = indexOf.insert(line[x], static_cast<int>(aPixels.palette.size()));
                aPixels.palette.push_back(ColorOf(line[x]));
            }
            aPixels.indices[at] = static_cast<GifByteType>(*found);
        }
    }
    // An image without pure white gets no transparent index at all.
    if (aWhiteTransparent) aPixels.transparent = indexOf.value(kWhite, NO_TRANSPARENT_COLOR);
    return true;
}

// With aWhiteTransparent one entry is kept for pure white, so that white stays exact.
void QuantizedPalette(const QImage& aImage, bool aWhiteTransparent, TGifPixels& aPixels) {
    const size_t count = static_cast<size_t>(aImage.width()) * aImage.height();
    // giflib's quantizer takes each colour channel as a separate plane.
    std::vector<GifByteType> red(count), green(count), blue(count);
    size_t at = 0;
    for (int y = 0; y < aImage.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(aImage.constScanLine(y));
        for (int x = 0; x < aImage.width(); ++x, ++at) {
            red[at] = static_cast<GifByteType>(qRed(line[x]));
            green[at] = static_cast<GifByteType>(qGreen(line[x]));
            blue[at] = static_cast<GifByteType>(qBlue(line[x]));
        }
    }
    // Goes in as the most colours allowed and comes back as the number used. Asking for 255 leaves
    // room for the white entry, whose index then still fits in a byte.
    int size = aWhiteTransparent ? kMaxColors - 1 : kMaxColors;
    aPixels.indices.resize(count);
    aPixels.palette.resize(kMaxColors);
    if (GifQuantizeBuffer(static_cast<unsigned>(aImage.width()),
                          static_cast<unsigned>(aImage.height()), &size, red.data(), green.data(),
                          blue.data(), aPixels.indices.data(), aPixels.palette.data()) != GIF_OK)
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("GifColours")));
    aPixels.palette.resize(static_cast<size_t>(size));
    if (!aWhiteTransparent) return;
    // The index of the entry appended next: if the quantizer used 200 colours, 0 to 199, white
    // becomes 200.
    aPixels.transparent = size;
    aPixels.palette.push_back(ColorOf(kWhite));
    // Compares the original channels, not the quantized colours, so a near-white pixel stays
    // opaque even if it was merged into a white entry.
    for (size_t i = 0; i < count; ++i)
        if (red[i] == 255 && green[i] == 255 && blue[i] == 255)
            aPixels.indices[i] = static_cast<GifByteType>(size);
}

// giflib takes only whole powers of two as palette sizes.
int PaletteSize(size_t aColors) {
    // One colour gives 2, three give 4 and 200 give 256.
    int size = 2;
    while (static_cast<size_t>(size) < aColors)
        size *= 2;
    return size;
}

// UserData is the device passed to EGifOpen. A failed or short write returns -1 or a smaller
// count, by which giflib notices the error.
int WriteToDevice(GifFileType* aGif, const GifByteType* aBytes, int aLength) {
    auto* out = static_cast<QIODevice*>(aGif->UserData);
    return static_cast<int>(out->write(reinterpret_cast<const char*>(aBytes), aLength));
}

// Reads the error from aGif, so it has to run before the file is closed and aGif is freed.
void Check(int aResult, const GifFileType* aGif) {
    if (aResult != GIF_OK)
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("GifWrite"))
                            .arg(QString::fromLatin1(GifErrorString(aGif->Error))));
}

void WriteFile(GifFileType* aGif, const QImage& aImage, TGifPixels& aPixels) {
    // Pads with black entries that no pixel refers to: 200 colours get 56 of them.
    aPixels.palette.resize(static_cast<size_t>(PaletteSize(aPixels.palette.size())),
                           GifColorType{0, 0, 0});
    ColorMapObject* map =
        GifMakeMapObject(static_cast<int>(aPixels.palette.size()), aPixels.palette.data());
    if (map == nullptr) throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("GifPalette")));
    // Selects GIF89a, the version that knows transparency. It has to be set before the screen
    // descriptor, since the header is written with that.
    EGifSetGifVersion(aGif, true);
    const int written =
        EGifPutScreenDesc(aGif, aImage.width(), aImage.height(), map->BitsPerPixel, 0, map);
    // giflib keeps its own copy of the map. Freeing ours before the check avoids a leak when the
    // check throws.
    GifFreeMapObject(map);
    Check(written, aGif);
    // The control block applies to the image that follows it, so it goes out before the image
    // descriptor.
    if (aPixels.transparent != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, aPixels.transparent};
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        Check(EGifPutExtension(aGif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
              aGif);
    }
    // Without a palette of its own the image uses the one from the screen descriptor; rows follow
    // from top to bottom, not interlaced.
    Check(EGifPutImageDesc(aGif, 0, 0, aImage.width(), aImage.height(), false, nullptr), aGif);
    for (int y = 0; y < aImage.height(); ++y)
        Check(EGifPutLine(aGif, aPixels.indices.data() + static_cast<size_t>(y) * aImage.width(),
                          aImage.width()),
              aGif);
}

} // namespace

void WriteGif(const QImage& aImage, bool aWhiteTransparent, QIODevice& aOut) {
    const QImage image = aImage.convertToFormat(QImage::Format_RGB32);
    TGifPixels pixels;
    if (!ExactPalette(image, aWhiteTransparent, pixels)) {
        // Clears what the failed attempt left behind.
        pixels = {};
        QuantizedPalette(image, aWhiteTransparent, pixels);
    }
    int error = 0;
    GifFileType* gif = EGifOpen(&aOut, WriteToDevice, &error);
    if (gif == nullptr)
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("GifStart"))
                            .arg(QString::fromLatin1(GifErrorString(error))));
    try {
        WriteFile(gif, image, pixels);
    } catch (...) {
        // Releases giflib's state; its result is dropped so that the first error is the one
        // reported.
        EGifCloseFile(gif, &error);
        throw;
    }
    // Closing writes the end of the file, so a failure here means an incomplete picture.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("GifFinish"))
                            .arg(QString::fromLatin1(GifErrorString(error))));
}

} // namespace qdx::vcl
