#pragma once

#include "runtime/barcode/bit_array.h"
#include "runtime/barcode/byte_matrix.h"
#include "runtime/barcode/module_line.h"
#include "runtime/barcode/qr_version.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qdx {

// Alignment pattern centres (row and column coordinates) by version; -1 where there is none.
extern const std::array<std::array<int32_t, 7>, 40> POSITION_ADJUSTMENT_PATTERN_COORDINATE_TABLE;

class TMaskUtil {
public:
    // Whether the data module at column aX, row aY is inverted by the mask; mask -1 (and any
    // number outside 0 to 7) inverts nothing.
    static bool GetDataMaskBit(int32_t aMaskPattern, int32_t aX, int32_t aY);
};

// What every symbol of one version shares: the function patterns and version information, the
// data cells in placement order (numbered y * Dimension + x), and the modules each mask
// inverts, all by rows and by columns. The eight masked symbols of one text are drawn from it
// without building each from scratch.
struct TSymbolLayout {
    int32_t Dimension = 0;
    // Function modules as they stand; data and format modules light.
    std::vector<TModuleLine> Rows;
    std::vector<TModuleLine> Columns;
    std::vector<int32_t> DataCells;
    std::array<std::vector<TModuleLine>, 8> MaskRows;
    std::array<std::vector<TModuleLine>, 8> MaskColumns;
    // The two cells of each format bit k (k = 0 the least significant).
    std::array<std::array<int32_t, 2>, 15> FormatCells{};
};

// Builds a complete symbol matrix. MatrixUtilError is set when a step finds a cell in a state
// it does not expect; with the encoder's sizes that never happens.
class TMatrixUtil {
public:
    bool MatrixUtilError() const { return FMatrixUtilError; }

    // Fills a matrix of the version's size completely; a matrix of another size is left alone.
    void BuildMatrix(const TBitArray& aDataBits, const TErrorCorrectionLevel& aECLevel,
                     int32_t aVersion, int32_t aMaskPattern, TByteMatrix& aMatrix);

    // The remainder of aValue shifted by the polynomial's degree, divided by aPoly.
    static int32_t CalculateBCHCode(int32_t aValue, int32_t aPoly);
    static int32_t FindMSBSet(int32_t aValue);
    // The 15 format-information bits of the level and mask (bit 14 first); false for a mask
    // outside 0 to 7.
    static bool MakeTypeInfoBits(const TErrorCorrectionLevel& aECLevel, int32_t aMaskPattern,
                                 TBitArray& aBits);
    // The 18 version-information bits (bit 17 first).
    static bool MakeVersionInfoBits(int32_t aVersion, TBitArray& aBits);
    // The layout of a version 1 to 40, built once and shared by every thread.
    static const TSymbolLayout& Layout(int32_t aVersion);

private:
    void EmbedBasicPatterns(int32_t aVersion, TByteMatrix& aMatrix);
    void EmbedPositionDetectionPatternsAndSeparators(TByteMatrix& aMatrix);
    void EmbedDarkDotAtLeftBottomCorner(TByteMatrix& aMatrix);
    void EmbedPositionAdjustmentPatterns(int32_t aVersion, TByteMatrix& aMatrix);
    void EmbedTimingPatterns(TByteMatrix& aMatrix);
    void EmbedTypeInfo(const TErrorCorrectionLevel& aECLevel, int32_t aMaskPattern,
                       TByteMatrix& aMatrix);
    void MaybeEmbedVersionInfo(int32_t aVersion, TByteMatrix& aMatrix);
    void EmbedDataBits(const TBitArray& aDataBits, int32_t aMaskPattern, TByteMatrix& aMatrix);
    static TSymbolLayout BuildLayout(int32_t aVersion);
    void EmbedPattern(const uint8_t* aPattern, int32_t aSize, int32_t aXStart, int32_t aYStart,
                      TByteMatrix& aMatrix);
    void SetEmpty(int32_t aX, int32_t aY, bool aValue, TByteMatrix& aMatrix);

    bool FMatrixUtilError = false;
};

} // namespace qdx
