/*
 * Reads bar patterns independently of the encoder and connects them to two outside libraries.
 * PatternWidths is the base: it checks the alternation and measures the elements, PatternModules
 * narrows the result to integers, and ReadBars paints those as an image for ZXing. ZintEncode
 * reduces zint's bitmap to the same width and height form, and Code128Values goes back from bars
 * to symbol numbers. Failures come back as empty or missing results, which the calling test has to
 * check.
 */
#include "barcode1d_peers.h"

#include "runtime/barcode/barcode1d_tables.h"

// Must come before the ZXing header, where it makes Result::text() return UTF-8 in a std::string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <zint.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace qdx::test {

namespace {

// Anything that is not a capital or '9' counts as a space, unknown characters included.
bool IsBar(char c) {
    return (c >= 'A' && c <= 'Z') || c == '9';
}

double Modules(char c, double aFactor) {
    switch (c) {
    case 'M':
    case 'B':
    case '6':
        return aFactor;
    case 'F':
    case '7':
        return 1.5;
    case 'D':
    case 'C':
    case '2':
        return 2;
    case 'T':
    case '3':
    case '8':
        return 3;
    case 'W':
    case '4':
        return 4;
    // One module for 'N', 'A', '9', '1', '5' and 'e', but also for a character outside the
    // notation.
    default:
        return 1;
    }
}

} // namespace

std::vector<double> PatternWidths(const QByteArray& aPattern, double aFactor) {
    std::vector<double> widths;
    for (qsizetype i = 0; i < aPattern.size(); ++i) {
        // Even positions must be bars and odd ones spaces; a single misfit discards the whole
        // result.
        if (IsBar(aPattern[i]) != (i % 2 == 0)) return {};
        widths.push_back(Modules(aPattern[i], aFactor));
    }
    return widths;
}

std::vector<int> PatternModules(const QByteArray& aPattern, int aFactor) {
    std::vector<int> modules;
    for (double w : PatternWidths(aPattern, aFactor)) {
        // With a whole factor only 'F' and '7', at 1.5 modules, end up here.
        if (w != std::floor(w)) return {};
        modules.push_back(static_cast<int>(w));
    }
    return modules;
}

std::string PatternBarHeights(const QByteArray& aPattern) {
    std::string heights;
    for (char c : aPattern)
        if (IsBar(c)) heights += (c == 'A' || c == 'B' || c == 'C') ? 'S' : 'T';
    return heights;
}

ZintBars ZintEncode(int aSymbology, const QByteArray& aData, int aOption2) {
    ZintBars r;
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = aSymbology;
    symbol->option_2 = aOption2;
    r.error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(aData.constData()),
                              static_cast<int>(aData.size()));
    // Warnings lie below ZINT_ERROR and still leave a drawn symbol, so only real errors skip the
    // measuring.
    if (r.error < ZINT_ERROR) {
        auto dark = [symbol](int row, int col) {
            // Modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
            return (symbol->encoded_data[row][col >> 3] >> (col & 7)) & 1;
        };
        int run = 0;
        // Starting on dark keeps the widths bar first; a light first column would show as a bar of
        // width 0.
        bool runDark = true;
        bool tall = false;
        for (int col = 0; col < symbol->width; ++col) {
            // A column counts as a bar if it is dark in any row, so short bars that miss the first
            // row are still measured.
            bool any = false;
            for (int row = 0; row < symbol->rows; ++row)
                any = any || dark(row, col);
            if (any != runDark) {
                r.widths.push_back(run);
                if (runDark) r.heights += tall ? 'T' : 'S';
                run = 0;
                runDark = any;
                tall = false;
            }
            ++run;
            tall = tall || dark(0, col);
        }
        // The loop records a run only when the colour changes, so the last one is added here.
        r.widths.push_back(run);
        if (runDark) r.heights += tall ? 'T' : 'S';
    }
    ZBarcode_Delete(symbol);
    return r;
}

std::optional<Decoded> ReadBars(const std::vector<int>& aModules, ZXing::BarcodeFormat aFormat,
                                const ReadOptions& aOptions) {
    constexpr int scale = 3, quiet = 10, height = 40;
    // The quiet zone of 10 light modules on each side lets the reader find where the symbol begins
    // and ends.
    std::vector<bool> row(quiet, false);
    bool dark = true;
    for (int w : aModules) {
        row.insert(row.end(), static_cast<size_t>(w), dark);
        dark = !dark;
    }
    row.insert(row.end(), quiet, false);
    const int width = static_cast<int>(row.size()) * scale;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 255);
    for (int y = 0; y < height; ++y)
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x]) std::memset(&pixels[static_cast<size_t>(y) * width + x * scale], 0, scale);

    ZXing::DecodeHints hints;
    hints.setFormats(aFormat);
    hints.setTryHarder(true);
    hints.setTryCode39ExtendedMode(aOptions.code39Extended);
    hints.setValidateCode39CheckSum(aOptions.code39CheckSum);
    // Code 128's own character set; left to guess, the reader takes some short runs of
    // accented letters for a multi-byte encoding.
    hints.setCharacterSet("ISO-8859-1");
    // The view only points at pixels, which therefore has to stay alive during the call.
    const ZXing::Result result =
        ZXing::ReadBarcode({pixels.data(), width, height, ZXing::ImageFormat::Lum}, hints);
    if (!result.isValid()) return std::nullopt;
    return Decoded{result.text(), result.symbologyIdentifier(), result.ecLevel()};
}

std::vector<int> Code128Values(const QByteArray& aPattern) {
    static constexpr std::string_view starts[] = {"D1N4N2", "D1N2N4", "D1N2T2"};
    std::vector<int> values;
    // 13 is the start of 6 elements plus the stop of 7; anything shorter or without the stop gives
    // an empty list.
    if (aPattern.size() < 13 || !aPattern.endsWith("D3T1N1D")) return values;
    // The starts are in the order A, B, C, so the index plus 103 is the value. An unknown start
    // adds nothing, leaving the list one short.
    for (int s = 0; s < 3; ++s)
        if (aPattern.left(6) == QByteArray(starts[s].data(), 6)) values.push_back(103 + s);
    // The bound leaves out the stop: a pattern of 19 elements has one chunk, at 6, and 12 + 7 is
    // no longer below 19.
    for (qsizetype i = 6; i + 7 < aPattern.size(); i += 6) {
        const QByteArray chunk = aPattern.mid(i, 6);
        // Stays -1 for a chunk not in the table, which no expected list contains.
        int value = -1;
        for (int v = 0; v < static_cast<int>(Code128Table.size()); ++v)
            if (chunk == QByteArray(Code128Table[v].data.data(), 6)) value = v;
        values.push_back(value);
    }
    return values;
}

} // namespace qdx::test
