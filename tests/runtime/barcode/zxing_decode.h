#pragma once

#include <ZXing/BarcodeFormat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qdx::test {

// A two-dimensional symbol as rows of dark (true) and light modules.
using ModuleRows = std::vector<std::vector<bool>>;

struct Decoded {
    std::string text;        // decoded content as UTF-8
    std::string symbologyId; // "]C1" and the like
    std::string ecLevel;     // error-correction level where the symbology has one
};

// Rasterises the modules (aScale pixels a module, aQuiet light modules around) and reads the
// image with ZXing; nothing when the reader finds no symbol of the format.
std::optional<Decoded> DecodeModules(const ModuleRows& aRows, ZXing::BarcodeFormat aFormat,
                                     int aScale = 3, int aQuiet = 4);

// A one-dimensional symbol as element widths in modules, starting with a bar.
std::optional<Decoded> DecodeBars(const std::vector<int>& aWidths, ZXing::BarcodeFormat aFormat,
                                  int aScale = 3, int aQuiet = 10, int aHeight = 40);

// Reads an 8-bit grey image (aStride bytes a row); for pictures rendered elsewhere.
std::optional<Decoded> DecodeImage(const uint8_t* aPixels, int aWidth, int aHeight, int aStride,
                                   ZXing::BarcodeFormat aFormat);

} // namespace qdx::test
