/*
 * Turns barcode modules into an 8-bit grey image and reads it back with ZXing. DecodeModules and
 * DecodeBars paint dark modules as 0 on a background of 255, with a light quiet zone, while
 * DecodeImage takes finished pixels. All three end in Read, which looks for the one given format.
 */
#include "zxing_decode.h"

// Has to stand before the ZXing include, because it makes text() return UTF-8 in a std::string,
// the type Decoded holds.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <cstdint>

namespace qdx::test {

namespace {

std::optional<Decoded> Read(const uint8_t* aPixels, int aWidth, int aHeight, int aStride,
                            ZXing::BarcodeFormat aFormat) {
    ZXing::ImageView image(aPixels, aWidth, aHeight, ZXing::ImageFormat::Lum, aStride);
    ZXing::DecodeHints hints;
    hints.setFormats(aFormat);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(image, hints);
    if (!result.isValid()) return std::nullopt;
    return Decoded{result.text(), result.symbologyIdentifier(), result.ecLevel()};
}

} // namespace

std::optional<Decoded> DecodeModules(const ModuleRows& aRows, ZXing::BarcodeFormat aFormat,
                                     int aScale, int aQuiet) {
    const int rows = static_cast<int>(aRows.size());
    // The first row sets the width: longer rows are cut and shorter ones stay light at the end.
    // With the default scale and quiet zone, 21 columns give (21 + 8) x 3 = 87 pixels.
    const int cols = rows ? static_cast<int>(aRows[0].size()) : 0;
    const int width = (cols + 2 * aQuiet) * aScale;
    const int height = (rows + 2 * aQuiet) * aScale;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 255);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols && c < static_cast<int>(aRows[r].size()); ++c)
            if (aRows[r][c])
                for (int dy = 0; dy < aScale; ++dy)
                    for (int dx = 0; dx < aScale; ++dx)
                        pixels[static_cast<size_t>((r + aQuiet) * aScale + dy) * width +
                               (c + aQuiet) * aScale + dx] = 0;
    return Read(pixels.data(), width, height, width, aFormat);
}

std::optional<Decoded> DecodeBars(const std::vector<int>& aWidths, ZXing::BarcodeFormat aFormat,
                                  int aScale, int aQuiet, int aHeight) {
    std::vector<bool> row(static_cast<size_t>(aQuiet), false);
    bool dark = true;
    // Colours alternate from a bar, so widths 2, 1, 1 give two dark modules, one light and one
    // dark. A width of 0 adds nothing but still switches the colour.
    for (int w : aWidths) {
        row.insert(row.end(), static_cast<size_t>(w), dark);
        dark = !dark;
    }
    row.insert(row.end(), static_cast<size_t>(aQuiet), false);
    const int width = static_cast<int>(row.size()) * aScale;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * aHeight, 255);
    for (int y = 0; y < aHeight; ++y)
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x])
                for (int dx = 0; dx < aScale; ++dx)
                    pixels[static_cast<size_t>(y) * width + x * aScale + dx] = 0;
    return Read(pixels.data(), width, aHeight, width, aFormat);
}

std::optional<Decoded> DecodeImage(const uint8_t* aPixels, int aWidth, int aHeight, int aStride,
                                   ZXing::BarcodeFormat aFormat) {
    return Read(aPixels, aWidth, aHeight, aStride, aFormat);
}

} // namespace qdx::test
